/*
 * Loads the images embedded in a module and hands out artwork for the scale it is drawn at.
 * ImageStore::read() copies the image section, checks its directory and builds one Image per id
 * from the scale 1 entry, to which the other scales are added. PNG pixels are decoded only when
 * pixel() or fit() first needs them: decoded() runs decode() once and lets ready() wrap the result
 * in a surface. The surface borrows the pixel vector, and the PNG bytes stay in a shared blob that
 * each image keeps alive.
 */
#include "host/images.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "frame/resources.h"
#include "host/conventions.h"
#include "host/elf_file.h"
#include "host/module_library.h"

namespace host {

namespace {

// The surface borrows the vector's memory: the vector must be neither resized nor freed while the
// surface lives. Its rows are packed at 4 bytes a pixel.
cairo_surface_t* surface_for(std::vector<std::uint32_t>& pixels, int width, int height) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                               width, height, width * 4);
}

std::vector<std::uint32_t> decode(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                                  std::string& error);

// The artwork ready to paint: its surface and the box of its visible pixels, so that
// painting it touches nothing beyond (a pointer's texture is mostly clear).
Artwork ready(int scale, std::vector<std::uint32_t>& pixels, int width, int height) {
    // The ink box starts inside out, from (width, height) to (0, 0), so that the first visible
    // pixel sets all four sides. A single visible pixel at (3, 2) gives a box from (3, 2) to (4,
    // 3), the far sides being exclusive.
    Artwork art{scale, surface_for(pixels, width, height), width, height, 0, 0, true};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = pixels[static_cast<std::size_t>(y) * width + x] >> 24;
            art.opaque &= alpha == 0xFF;
            if (alpha) {
                art.ink_x0 = std::min(art.ink_x0, x);
                art.ink_y0 = std::min(art.ink_y0, y);
                art.ink_x1 = std::max(art.ink_x1, x + 1);
                art.ink_y1 = std::max(art.ink_y1, y + 1);
            }
        }
    // With no visible pixel the box would stay inside out; zeroing the near sides makes it empty.
    if (art.ink_x1 == 0) art.ink_x0 = art.ink_y0 = 0;
    return art;
}

}  // namespace

Image::Image(int width, int height, const std::uint8_t* png, std::size_t size, std::shared_ptr<const void> keep)
    : width_(width), height_(height) {
    add_scale(1, png, size, std::move(keep));
}

// Ready-made pixels go in under the same once flag that decoded() uses, so decoded() finds the
// work done and never hands the null PNG to decode(). The move comes first because the surface
// must point at the vector's final memory.
Image::Image(int width, int height, std::vector<std::uint32_t> pixels) : width_(width), height_(height) {
    add_scale(1, nullptr, 0, nullptr);
    Scaled& s = *scaled_.front();
    std::call_once(s.decoded, [&] {
        s.pixels = std::move(pixels);
        s.art = ready(1, s.pixels, width, height);
    });
}

// The surfaces go while the pixel vectors they borrow still exist, as members are destroyed after
// this body. A scale that was never decoded has no surface to free.
Image::~Image() {
    for (auto& s : scaled_)
        if (s->art.surface) cairo_surface_destroy(s->art.surface);
}

// Keeps scaled_ in rising order, which pixel() and fit() rely on: adding 2 to 1 and 4 puts it
// between them. The entries sit behind unique_ptr because a once flag cannot be moved when the
// vector grows.
void Image::add_scale(int scale, const std::uint8_t* png, std::size_t size, std::shared_ptr<const void> keep) {
    auto scaled = std::make_unique<Scaled>();
    scaled->scale = scale;
    scaled->png = png;
    scaled->size = size;
    scaled->keep = std::move(keep);
    auto at = std::find_if(scaled_.begin(), scaled_.end(), [&](const auto& s) { return s->scale > scale; });
    scaled_.insert(at, std::move(scaled));
}

std::vector<int> Image::scales() const {
    std::vector<int> out;
    for (const auto& s : scaled_) out.push_back(s->scale);
    return out;
}

// Decodes at most once, even with several threads asking. A failure leaves the artwork without a
// surface, which the callers test, and is not tried again.
const Artwork& Image::decoded(Scaled& s) const {
    std::call_once(s.decoded, [&] {
        const auto w = static_cast<std::uint32_t>(width_ * s.scale), h = static_cast<std::uint32_t>(height_ * s.scale);
        std::string error;
        s.pixels = decode(s.png, s.size, w, h, error);
        if (error.empty()) s.art = ready(s.scale, s.pixels, static_cast<int>(w), static_cast<int>(h));
    });
    return s.art;
}

// The front entry is scale 1, the smallest. decoded() has to run before the pixels are read, x and
// y must lie inside the image, and an image that does not decode reads as 0.
std::uint32_t Image::pixel(int x, int y) const {
    Scaled& base = *scaled_.front();
    return decoded(base).surface ? base.pixels[static_cast<std::size_t>(y) * width_ + x] : 0;
}

// Walks up the scales to the first that is large enough and returns the last artwork that decoded
// on the way. With scales 1, 2 and 4 and a request for 1.5, it decodes 1 and 2 and stops, leaving
// 4 alone. The surface in the result still belongs to the image.
Artwork Image::fit(double scale) const {
    // A hair over a whole scale still draws with it: the layout's arithmetic rounds.
    constexpr double slack = 1e-6;
    Artwork best{};
    for (const auto& s : scaled_) {
        const Artwork& art = decoded(*s);
        if (art.surface) best = art;
        // While nothing has decoded yet, the walk goes on to larger scales, so one that fails does
        // not leave the image undrawn when a later one works.
        if (s->scale + slack >= scale && best.surface) break;
    }
    return best;
}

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
    // The position never passes size, so the subtraction cannot wrap. A request beyond the end
    // fails as a whole.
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

// The size a PNG says it has, from its header; false when the data does not start like a PNG.
bool png_size(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, then the first chunk: length, "IHDR", width, height (big-endian)
    if (size < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto big_endian = [&](std::size_t at) {
        return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
               std::uint32_t{data[at + 3]};
    };
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, hence offset
    // 16. Its bytes 00 00 01 2C would read as 300.
    width = big_endian(16);
    height = big_endian(20);
    return true;
}

// Decodes one PNG to premultiplied ARGB with the black key applied.
std::vector<std::uint32_t> decode(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                                  std::string& error) {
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
        // SOURCE copies colour and alpha as they are, instead of blending them over the cleared
        // pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(target);
        // The test looks at the colour bits alone: 0xFF000000 and 0x80000000 both become 0, while
        // 0xFF000001 stays. Pixels cleared here no longer count as ink in ready().
        for (std::uint32_t& p : pixels)
            if ((p & 0x00FFFFFFu) == 0) p = 0;  // pure black (or already clear): transparent
    }
    cairo_surface_destroy(png);
    return pixels;
}

}  // namespace

ImageStore ImageStore::read(const std::filesystem::path& file) {
    try {
        // A LoadError passes through unchanged, so its handler comes first; other runtime errors
        // are turned into one, which leaves callers a single type to catch.
        return read(ElfFile(file));
    } catch (const LoadError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
}

ImageStore ImageStore::read(const ElfFile& file) {
    ImageStore store;
    const auto section = file.section(frame::IMAGE_SECTION);
    if (!section) return store;
    // Kept for the images that decode when first drawn.
    const auto blob = std::make_shared<const std::vector<std::uint8_t>>(section->begin(), section->end());
    auto refuse = [&](const std::string& why) -> void { throw LoadError(file.file().string() + ": " + why); };

    frame::ImageDirectory directory{};
    if (blob->size() < sizeof directory) refuse("image section is truncated");
    std::memcpy(&directory, blob->data(), sizeof directory);
    if (directory.magic != frame::IMAGE_MAGIC || directory.version != frame::IMAGE_FORMAT_VERSION)
        refuse("image section has an unknown format");
    // Dividing the space that is left avoids multiplying a count from the file by the entry size,
    // which could overflow.
    if ((blob->size() - sizeof directory) / sizeof(frame::ImageEntry) < directory.count)
        refuse("image section is truncated");
    std::vector<frame::ImageEntry> entries(directory.count);
    std::memcpy(entries.data(), blob->data() + sizeof directory, entries.size() * sizeof(frame::ImageEntry));

    // Every size is checked before anything else. The budget counts gauge pixels: an
    // image's artwork at scale k holds k * k times as many, decoded only when drawn there.
    std::uint64_t pixels = 0;
    for (const frame::ImageEntry& entry : entries) {
        if (entry.scale != 1) continue;
        pixels += std::uint64_t{entry.width} * entry.height;
        if (pixels > MAX_MODULE_IMAGE_PIXELS)
            refuse("image " + hex(entry.id) + ": the images take more than the " +
                   std::to_string(MAX_MODULE_IMAGE_PIXELS) + " pixels a module may have");
    }

    // Scale 1 first: it makes the image, the other scales join it.
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::map<std::uint32_t, std::shared_ptr<Image>> made;
    for (const bool scale_one : {true, false}) {
        for (const frame::ImageEntry& entry : entries) {
            if ((entry.scale == 1) != scale_one) continue;
            const std::string image = "image " + hex(entry.id) + ": ";
            // The offset is tested first so that the subtraction after it cannot wrap.
            if (entry.offset > blob->size() || blob->size() - entry.offset < entry.size)
                refuse(image + "data lies outside the image section");
            if (std::find(std::begin(frame::IMAGE_SCALES), std::end(frame::IMAGE_SCALES), entry.scale) ==
                std::end(frame::IMAGE_SCALES))
                refuse(image + "drawn at scale " + std::to_string(entry.scale) + ", which the host does not know");
            // Entries declare their size in gauge pixels, so a 100x50 image at scale 2 needs a PNG
            // of 200x100, and the limit applies to that larger size. The 64-bit products keep a
            // huge declared size from wrapping past the check.
            const std::uint64_t width = std::uint64_t{entry.width} * entry.scale;
            const std::uint64_t height = std::uint64_t{entry.height} * entry.scale;
            if (entry.width == 0 || entry.height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
                refuse(image + "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range (1 to " +
                       std::to_string(MAX_IMAGE_SIDE) + ")");
            if (!seen.insert({entry.id, entry.scale}).second)
                refuse(image +
                       (entry.scale == 1 ? "appears twice" : "appears twice at scale " + std::to_string(entry.scale)));
            const std::uint8_t* png = blob->data() + entry.offset;
            std::uint32_t png_width = 0, png_height = 0;
            // Just the header is read here. A wrong size is refused at load, while damage further
            // in shows only when decoded() runs.
            if (!png_size(png, entry.size, png_width, png_height)) refuse(image + "PNG data does not decode");
            if (png_width != width || png_height != height)
                refuse(image + "PNG is " + std::to_string(png_width) + "x" + std::to_string(png_height) +
                       (entry.scale == 1 ? "" : " at scale " + std::to_string(entry.scale)) + ", declared " +
                       std::to_string(width) + "x" + std::to_string(height));
            if (entry.scale == 1) {
                // Passing blob along shares ownership of the bytes that png points into; without
                // it the pointer would dangle once this function returns.
                made[entry.id] = std::make_shared<Image>(static_cast<int>(entry.width), static_cast<int>(entry.height),
                                                         png, entry.size, blob);
                continue;
            }
            // The first pass has handled all scale 1 entries, so an id not found here has none,
            // whatever the order in the file.
            auto it = made.find(entry.id);
            if (it == made.end()) refuse(image + "drawn at scale " + std::to_string(entry.scale) + " only");
            Image& base = *it->second;
            if (static_cast<std::uint32_t>(base.width()) != entry.width ||
                static_cast<std::uint32_t>(base.height()) != entry.height)
                refuse(image + "is " + std::to_string(entry.width) + "x" + std::to_string(entry.height) + " at scale " +
                       std::to_string(entry.scale) + ", " + std::to_string(base.width()) + "x" +
                       std::to_string(base.height()) + " at scale 1");
            base.add_scale(static_cast<int>(entry.scale), png, entry.size, blob);
        }
    }
    for (auto& [id, image] : made) store.images_[id] = std::move(image);
    return store;
}

}  // namespace host
