#include "host/images.h"

#include <cstdio>
#include <cstring>

#include "frame/resources.h"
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

// Decodes one PNG to premultiplied ARGB with the black key applied.
std::vector<std::uint32_t> decode(const std::uint8_t* data, std::size_t size, std::uint32_t width,
                                  std::uint32_t height, std::string& error) {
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
    ImageStore store;
    std::optional<std::vector<std::uint8_t>> blob;
    try {
        blob = ElfFile(file).section(frame::IMAGE_SECTION);
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
    if (!blob) return store;
    auto refuse = [&](const std::string& why) -> void { throw LoadError(file.string() + ": " + why); };

    frame::ImageDirectory directory{};
    if (blob->size() < sizeof directory) refuse("image section is truncated");
    std::memcpy(&directory, blob->data(), sizeof directory);
    if (directory.magic != frame::IMAGE_MAGIC || directory.version != frame::IMAGE_FORMAT_VERSION)
        refuse("image section has an unknown format");
    if ((blob->size() - sizeof directory) / sizeof(frame::ImageEntry) < directory.count)
        refuse("image section is truncated");
    for (std::uint32_t i = 0; i < directory.count; ++i) {
        frame::ImageEntry entry{};
        std::memcpy(&entry, blob->data() + sizeof directory + i * sizeof entry, sizeof entry);
        const std::string image = "image " + hex(entry.id) + ": ";
        if (entry.offset > blob->size() || blob->size() - entry.offset < entry.size)
            refuse(image + "data lies outside the image section");
        if (entry.width == 0 || entry.height == 0 || entry.width > 32767 || entry.height > 32767)
            refuse(image + "size " + std::to_string(entry.width) + "x" + std::to_string(entry.height) +
                   " out of range");
        if (store.images_.count(entry.id)) refuse(image + "appears twice");
        std::string error;
        auto pixels = decode(blob->data() + entry.offset, entry.size, entry.width, entry.height, error);
        if (!error.empty()) refuse(image + error);
        store.images_[entry.id] = std::make_unique<Image>(static_cast<int>(entry.width),
                                                          static_cast<int>(entry.height), std::move(pixels));
    }
    return store;
}

}  // namespace host
