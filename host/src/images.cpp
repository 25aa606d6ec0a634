#include "host/images.h"

#include <cstdio>
#include <cstring>

#include "frame/resources.h"
#include "host/conventions.h"
#include "host/elf_file.h"
#include "host/module_library.h"

namespace host {

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
}

Image::~Image() { cairo_surface_destroy(surface_); }

const Image* ImageStore::find(std::uint32_t id) const {
    auto it = images_.find(id);
    return it == images_.end() ? nullptr : it->second.get();
}

namespace {

struct PngReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->size - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

std::string hex(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

// The size a PNG says it has, from its header, before decoding it; false when the
// data does not start like a PNG.
bool png_size(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, then the first chunk: length, "IHDR", width, height (big-endian)
    if (size < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto big_endian = [&](std::size_t at) {
        return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
               std::uint32_t{data[at + 3]};
    };
    width = big_endian(16);
    height = big_endian(20);
    return true;
}

// Decodes one PNG of the declared size to premultiplied ARGB with the black key applied.
std::vector<std::uint32_t> decode(const std::uint8_t* data, std::size_t size, std::uint32_t width,
                                  std::uint32_t height, std::string& error) {
    std::uint32_t png_width = 0, png_height = 0;
    if (!png_size(data, size, png_width, png_height)) {
        error = "PNG data does not decode";
        return {};
    }
    if (png_width != width || png_height != height) {
        error = "PNG is " + std::to_string(png_width) + "x" + std::to_string(png_height) + ", declared " +
                std::to_string(width) + "x" + std::to_string(height);
        return {};
    }
    PngReader reader{data, size};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(read_png, &reader);
    std::vector<std::uint32_t> pixels;
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        error = "PNG data does not decode";
    } else if (static_cast<std::uint32_t>(cairo_image_surface_get_width(png)) != width ||
               static_cast<std::uint32_t>(cairo_image_surface_get_height(png)) != height) {
        error = "PNG is " + std::to_string(cairo_image_surface_get_width(png)) + "x" +
                std::to_string(cairo_image_surface_get_height(png)) + ", declared " + std::to_string(width) + "x" +
                std::to_string(height);
    } else {
        // Draw into a surface of our own layout (ARGB32, no row padding).
        pixels.assign(static_cast<std::size_t>(width) * height, 0);
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
            static_cast<int>(height), static_cast<int>(width) * 4);
        cairo_t* cr = cairo_create(target);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(target);
        for (std::uint32_t& p : pixels)
            if ((p & 0x00FFFFFFu) == 0) p = 0;  // pure black (or already clear): transparent
    }
    cairo_surface_destroy(png);
    return pixels;
}

}  // namespace

ImageStore ImageStore::read(const std::filesystem::path& file) {
    try {
        return read(ElfFile(file));
    } catch (const LoadError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
}

ImageStore ImageStore::read(const ElfFile& file) {
    ImageStore store;
    const auto blob = file.section(frame::IMAGE_SECTION);
    if (!blob) return store;
    auto refuse = [&](const std::string& why) -> void { throw LoadError(file.file().string() + ": " + why); };

    frame::ImageDirectory directory{};
    if (blob->size() < sizeof directory) refuse("image section is truncated");
    std::memcpy(&directory, blob->data(), sizeof directory);
    if (directory.magic != frame::IMAGE_MAGIC || directory.version != frame::IMAGE_FORMAT_VERSION)
        refuse("image section has an unknown format");
    if ((blob->size() - sizeof directory) / sizeof(frame::ImageEntry) < directory.count)
        refuse("image section is truncated");
    std::vector<frame::ImageEntry> entries(directory.count);
    std::memcpy(entries.data(), blob->data() + sizeof directory, entries.size() * sizeof(frame::ImageEntry));

    // Every size is checked before the first image is decoded.
    std::uint64_t pixels = 0;
    for (const frame::ImageEntry& entry : entries) {
        const std::string image = "image " + hex(entry.id) + ": ";
        if (entry.offset > blob->size() || blob->size() - entry.offset < entry.size)
            refuse(image + "data lies outside the image section");
        if (entry.width == 0 || entry.height == 0 || entry.width > MAX_IMAGE_SIDE || entry.height > MAX_IMAGE_SIDE)
            refuse(image + "size " + std::to_string(entry.width) + "x" + std::to_string(entry.height) +
                   " out of range (1 to " + std::to_string(MAX_IMAGE_SIDE) + ")");
        pixels += std::uint64_t{entry.width} * entry.height;
        if (pixels > MAX_MODULE_IMAGE_PIXELS)
            refuse(image + "the images take more than the " + std::to_string(MAX_MODULE_IMAGE_PIXELS) +
                   " pixels a module may have");
    }
    for (const frame::ImageEntry& entry : entries) {
        const std::string image = "image " + hex(entry.id) + ": ";
        if (store.images_.count(entry.id)) refuse(image + "appears twice");
        std::string error;
        auto decoded = decode(blob->data() + entry.offset, entry.size, entry.width, entry.height, error);
        if (!error.empty()) refuse(image + error);
        store.images_[entry.id] = std::make_shared<const Image>(static_cast<int>(entry.width),
                                                          static_cast<int>(entry.height), std::move(decoded));
    }
    return store;
}

}  // namespace host
