#pragma once
// A module's images, carried inside its library file like the bitmap resources of the
// host's own platform: the section ".gauge_images" of the file, read by the host from
// the file when it loads the module. Nothing is exported for them.
//
// The section is one little-endian blob:
//   header   ImageDirectory
//   entries  ImageEntry[count]
//   data     one PNG file per entry, at its offset from the start of the blob
//
// Each image is drawn at several scales (IMAGE_SCALES), one entry each, so that a host
// drawing the gauge larger shows artwork drawn for that size instead of stretched
// pixels. An image too large to be drawn at some scale has no entry for it.
#include <cstdint>

namespace frame {

inline constexpr const char* IMAGE_SECTION = ".gauge_images";
inline constexpr std::uint32_t IMAGE_MAGIC = 0x474D4947;  // "GIMG"
inline constexpr std::uint32_t IMAGE_FORMAT_VERSION = 2;
// Image pixels per gauge pixel that the artwork is drawn at.
inline constexpr std::uint32_t IMAGE_SCALES[] = {1, 2, 3};

struct ImageDirectory {
    std::uint32_t magic;    // IMAGE_MAGIC
    std::uint32_t version;  // IMAGE_FORMAT_VERSION
    std::uint32_t count;    // entries that follow
};

struct ImageEntry {
    std::uint32_t id;      // resource id the declaration names
    std::uint32_t width;   // gauge pixels, the same at every scale
    std::uint32_t height;  // gauge pixels
    std::uint32_t scale;   // the PNG is width * scale by height * scale pixels
    std::uint32_t offset;  // of the PNG data, from the start of the blob
    std::uint32_t size;    // bytes of PNG data
};

}  // namespace frame
