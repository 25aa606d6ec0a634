/*
 * Packs pixels into zlib streams appended to a string. Each encode takes its room in begin,
 * compresses through feed and trims the string in end; when feed fails, the string goes back to
 * the length noted in start_. One z_stream is reset for each call, so calls on an encoder must not
 * overlap. append_difference prepares the change between two rows of pixels in the same byte
 * order.
 */
#include "server/pixels.h"

#include <cstdint>

namespace server {

PixelEncoder::PixelEncoder(int level) { ready_ = deflateInit(&z_, level) == Z_OK; }

PixelEncoder::~PixelEncoder() {
    if (ready_) deflateEnd(&z_);
}

bool PixelEncoder::begin(std::size_t bytes, std::string& out) {
    if (!ready_ || deflateReset(&z_) != Z_OK) return false;
    start_ = out.size();
    // The worst case is reserved at once, because feed does not grow the output.
    out.resize(start_ + deflateBound(&z_, static_cast<uLong>(bytes)));
    z_.next_out = reinterpret_cast<Bytef*>(out.data() + start_);
    z_.avail_out = static_cast<uInt>(out.size() - start_);
    return true;
}

bool PixelEncoder::feed(const unsigned char* bytes, std::size_t size, bool last) {
    z_.next_in = const_cast<Bytef*>(bytes);
    z_.avail_in = static_cast<uInt>(size);
    const int status = deflate(&z_, last ? Z_FINISH : Z_NO_FLUSH);
    // Before the end, input left over counts as failure, as the row buffer is about to be
    // overwritten.
    return last ? status == Z_STREAM_END : status == Z_OK && z_.avail_in == 0;
}

bool PixelEncoder::end(std::string& out) {
    out.resize(out.size() - z_.avail_out);
    return true;
}

bool PixelEncoder::encode(cairo_surface_t* surface, std::span<const FrameRect> rects, std::string& out) {
    std::size_t raw = 0;
    for (const FrameRect& r : rects) raw += std::size_t{r.width} * r.height * 4;
    if (!begin(raw, out)) return false;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::size_t k = 0; k < rects.size(); ++k) {
        const FrameRect& r = rects[k];
        row_.resize(std::size_t{r.width} * 4);
        for (int y = r.y; y < r.y + r.height; ++y) {
            // The stride counts bytes, so it is applied before the cast and r.x, in pixels, after
            // it.
            const auto* p =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + r.x;
            for (std::size_t x = 0; x < r.width; ++x) {
                // Shifts give red, green, blue whatever the machine's byte order: 0x00102030
                // becomes 10 20 30 FF.
                row_[4 * x] = static_cast<unsigned char>(p[x] >> 16);
                row_[4 * x + 1] = static_cast<unsigned char>(p[x] >> 8);
                row_[4 * x + 2] = static_cast<unsigned char>(p[x]);
                row_[4 * x + 3] = 0xFF;
            }
            if (!feed(row_.data(), row_.size(), k + 1 == rects.size() && y + 1 == r.y + r.height)) {
                out.resize(start_);
                return false;
            }
        }
    }
    // Without a rectangle no row closed the stream, so it is finished here, empty but valid.
    if (rects.empty() && !feed(nullptr, 0, true)) {
        out.resize(start_);
        return false;
    }
    return end(out);
}

bool PixelEncoder::encode(std::span<const unsigned char> bytes, std::string& out) {
    if (!begin(bytes.size(), out)) return false;
    if (!feed(bytes.data(), bytes.size(), true)) {
        out.resize(start_);
        return false;
    }
    return end(out);
}

void append_difference(const std::uint32_t* now, const std::uint32_t* was, std::size_t pixels,
                       std::vector<unsigned char>& out) {
    const std::size_t start = out.size();
    out.resize(start + 4 * pixels);
    unsigned char* p = out.data() + start;
    for (std::size_t x = 0; x < pixels; ++x, p += 4) {
        // Equal pixels give zeros, which pack well, and XOR with the old pixel gives the new one
        // back.
        const std::uint32_t d = now[x] ^ was[x];
        p[0] = static_cast<unsigned char>(d >> 16);
        p[1] = static_cast<unsigned char>(d >> 8);
        p[2] = static_cast<unsigned char>(d);
        p[3] = 0;  // opaque stays opaque
    }
}

}  // namespace server
