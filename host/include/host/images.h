#pragma once
// A module's images, read from the image section of its file when it is loaded.
// Pixels are premultiplied 32-bit ARGB, ready to draw; every pure black pixel has
// been made transparent (the panel's transparency key).
//
// Each image comes drawn at several scales (frame::IMAGE_SCALES). Loading checks every
// PNG's header against the declared size; the pixels stay compressed until something
// draws at their size, so that start-up decodes nothing and a panel drawn at one size
// holds the pixels of that size only. Artwork that then will not decode is passed over
// (for a larger one, the next smaller is drawn; at scale 1, nothing).
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

// One image at one scale: a surface ready to paint, `scale` pixels per gauge pixel, the
// box of its pixels that are not transparent (its own pixels; empty when none), and
// whether every pixel is fully opaque (so that it hides whatever lies below).
struct Artwork {
    int scale = 1;
    cairo_surface_t* surface = nullptr;
    int ink_x0 = 0, ink_y0 = 0, ink_x1 = 0, ink_y1 = 0;
    bool opaque = false;
};
class ElfFile;

class Image {
public:
    // The scale-1 artwork, width x height: PNG data that `keep` keeps alive, decoded when
    // first used, or pixels already decoded.
    Image(int width, int height, const std::uint8_t* png, std::size_t size, std::shared_ptr<const void> keep);
    Image(int width, int height, std::vector<std::uint32_t> pixels);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Gauge pixels, at every scale.
    int width() const { return width_; }
    int height() const { return height_; }
    // 0xAARRGGBB, premultiplied, of the scale-1 artwork (0 when it will not decode).
    std::uint32_t pixel(int x, int y) const;
    // The scale-1 artwork; null when it will not decode.
    cairo_surface_t* surface() const { return fit(1).surface; }

    // The artwork to draw with at `scale` device pixels per gauge pixel: the smallest
    // drawn at that scale or above, else the largest. Decoded on first use; artwork that
    // will not decode is passed over.
    Artwork fit(double scale) const;
    // The scales the image was drawn at, in increasing order.
    std::vector<int> scales() const;

    // Artwork drawn at `scale` > 1: PNG data that `keep` keeps alive, decoded when first used.
    void add_scale(int scale, const std::uint8_t* png, std::size_t size, std::shared_ptr<const void> keep);

private:
    struct Scaled {
        int scale;
        const std::uint8_t* png;
        std::size_t size;
        std::shared_ptr<const void> keep;
        std::once_flag decoded;
        std::vector<std::uint32_t> pixels;
        Artwork art;
    };

    const Artwork& decoded(Scaled& s) const;

    int width_;
    int height_;
    std::vector<std::unique_ptr<Scaled>> scaled_;  // increasing scale, scale 1 first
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
