#pragma once
// A module's images, read from the image section of its file when it is loaded.
// Pixels are premultiplied 32-bit ARGB, ready to draw; every pure black pixel has
// been made transparent (the panel's transparency key).
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace host {

class ElfFile;

class Image {
public:
    Image(int width, int height, std::vector<std::uint32_t> pixels);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xAARRGGBB, premultiplied.
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    cairo_surface_t* surface() const { return surface_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    cairo_surface_t* surface_;
};

class ImageStore {
public:
    const Image* find(std::uint32_t id) const;
    bool holds(std::uint32_t id) const { return find(id) != nullptr; }
    std::size_t size() const { return images_.size(); }

    // Reads the image section of a module file; a file without one holds no images.
    // Throws LoadError, naming the file and the image id, for malformed data and for
    // images beyond MAX_IMAGE_SIDE or, together, beyond MAX_MODULE_IMAGE_PIXELS: sizes
    // are checked, declared and in the PNG header, before anything is decoded.
    static ImageStore read(const std::filesystem::path& file);
    static ImageStore read(const ElfFile& file);

private:
    // Images never change once read: copies of a store share them.
    std::map<std::uint32_t, std::shared_ptr<const Image>> images_;
};

}  // namespace host
