/*
 * Turns a Cairo image surface into an 8-bit RGB PNG appended to a string. The public method checks
 * the size, prepares the row buffer and owns the libpng structs; the inner function sets libpng up
 * and feeds it one converted row at a time. libpng hands its output to a callback that extends the
 * string. The split keeps cleanup in one place, whether writing ends normally or by a jump.
 */
#include "png.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace server {
namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void flush(png_structp) {}

// Kept free of C++ objects with destructors: libpng leaves it by longjmp on failure.
bool write(png_structp png, png_infop info, cairo_surface_t* surface, bool filter, unsigned char* row,
           std::string* out) {
    // A libpng error in a later call comes back here with a non-zero value, so this must precede
    // them all.
    if (setjmp(png_jmpbuf(png))) return false;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    png_set_write_fn(png, out, append, flush);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, filter ? PNG_FILTER_SUB : PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            // Shifting the native 32-bit pixel gives R, G, B on either byte order: 0xFF102030
            // becomes 0x10, 0x20, 0x30.
            row[3 * x] = static_cast<unsigned char>(p >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(p);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool PngEncoder::encode(cairo_surface_t* surface, std::string& out) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    if (width <= 0 || cairo_image_surface_get_height(surface) <= 0) return false;
    // Sized out here because write() may hold no vector of its own; a width of 100 needs 300
    // bytes.
    row_.resize(static_cast<std::size_t>(width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const bool ok = info && write(png, info, surface, filter_, row_.data(), &out);
    // Reached on success and failure alike, even when info is null.
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace server
