#pragma once
// PNG encoding of opaque Cairo pictures, tuned for speed over size: the pictures go out
// many times a second and compress well anyway (flat panels, few colours).
#include <cairo.h>

#include <string>
#include <vector>

namespace server {

class PngEncoder {
public:
    // With the Sub filter, or none.
    explicit PngEncoder(bool filter = true) : filter_(filter) {}
    // Appends the PNG of an image surface (ARGB32 or RGB24, alpha ignored) to `out`.
    // Returns false (appending nothing usable) when libpng fails.
    bool encode(cairo_surface_t* surface, std::string& out);

private:
    bool filter_;
    std::vector<unsigned char> row_;  // one row as RGB, reused
};

}  // namespace server
