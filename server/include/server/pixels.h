#pragma once
// Frame pixels as the page applies them: RGBA row by row, rectangle after rectangle, in
// one zlib stream, either the pixels themselves or their difference (XOR) against what
// the canvas shows. The page inflates them with the browser's own DecompressionStream
// and puts them as they are (putImageData): a small fraction of the cost of decoding
// as many PNGs. Measured on recorded cruise frames (bench/frame_bench.cpp), deflate at
// level 1 of the differences takes a fifth of the bytes of PNGs and a third of the time.
#include <cairo.h>
#include <zlib.h>

#include <span>
#include <string>
#include <vector>

#include "server/protocol.h"

namespace server {

class PixelEncoder {
public:
    explicit PixelEncoder(int level = 1);
    ~PixelEncoder();
    PixelEncoder(const PixelEncoder&) = delete;
    PixelEncoder& operator=(const PixelEncoder&) = delete;

    // Appends the zlib stream of the rectangles' pixels of an image surface (ARGB32 or
    // RGB24, opaque) to `out`; false when zlib fails.
    bool encode(cairo_surface_t* surface, std::span<const FrameRect> rects, std::string& out);
    // Appends the zlib stream of bytes already laid out (differences) to `out`.
    bool encode(std::span<const unsigned char> bytes, std::string& out);

private:
    bool begin(std::size_t bytes, std::string& out);
    bool feed(const unsigned char* bytes, std::size_t size, bool last);
    bool end(std::string& out);

    z_stream z_{};
    bool ready_ = false;
    std::size_t start_ = 0;
    std::vector<unsigned char> row_;
};

// The difference of two opaque pixel rows as the page's XOR takes it: R, G, B, A bytes.
void append_difference(const std::uint32_t* now, const std::uint32_t* was, std::size_t pixels,
                       std::vector<unsigned char>& out);

}  // namespace server
