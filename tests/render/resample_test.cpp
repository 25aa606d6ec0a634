// The renderer's own resampler for turned images, against Cairo's bilinear filter, and
// drawn in parts against drawn whole.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "resample.h"

namespace {

// The target's stride is SIDE pixels too. At scale 1 the source's diagonal is 50, so however it is
// turned about the middle it fits in 64.
constexpr int SIDE = 64;       // the target
constexpr int W = 40, H = 30;  // the source

// Premultiplied pixels with every kind of alpha: an opaque gradient, a translucent band,
// a clear hole, a flat patch, and clear margins round the ink.
std::vector<std::uint32_t> pattern() {
    // The margins left at zero are 3 columns left, 2 right, 2 rows above and 3 below.
    // resample_over is given the same bounds as {3, 2, W - 2, H - 3}, so change the loops and
    // those boxes together.
    std::vector<std::uint32_t> p(W * H, 0);
    for (int y = 2; y < H - 3; ++y)
        for (int x = 3; x < W - 2; ++x) {
            if (x > 15 && x < 20 && y > 10 && y < 16) continue;  // the hole
            const std::uint32_t a = y < 8 ? 0x80 : 0xFF;
            // Scaling by alpha keeps the pixels premultiplied: at x 10, y 5 red is 60 * 128 / 255
            // = 30. Before scaling the channels peak at 222, 208 and 189, so none spills into its
            // neighbour when packed.
            const std::uint32_t r = (x * 6) * a / 255, g = (y * 8) * a / 255, b = ((x + y) * 3) * a / 255;
            p[y * W + x] = x > 22 && y > 17 ? 0xFF3C78B4 : a << 24 | r << 16 | g << 8 | b;
        }
    return p;
}

std::vector<std::uint32_t> backdrop() { return std::vector<std::uint32_t>(SIDE * SIDE, 0xFF506070); }

// Source pixels to target pixels: turned by `degrees` about the target's middle, scaled.
cairo_matrix_t placing(double degrees, double scale, double dx) {
    // Cairo applies the call made last to a point first: the source's middle goes to the origin,
    // is scaled and turned there, then moved out. With dx 0.37 it lands at (32.37, 31.88).
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, SIDE / 2.0 + dx, SIDE / 2.0 - dx / 3);
    cairo_matrix_rotate(&m, degrees * M_PI / 180);
    cairo_matrix_scale(&m, scale, scale);
    cairo_matrix_translate(&m, -W / 2.0, -H / 2.0);
    return m;
}

// Boxes are half-open. A failed ASSERT here leaves only this helper, so the calling test would go
// on with an undrawn target.
void resample(std::vector<std::uint32_t>& target, std::vector<std::uint32_t>& source, const cairo_matrix_t& m,
              host::PixelBox box) {
    cairo_matrix_t to_source = m;
    ASSERT_EQ(cairo_matrix_invert(&to_source), CAIRO_STATUS_SUCCESS);
    host::resample_over({target.data(), SIDE, SIDE, SIDE}, box, {source.data(), W, H, W}, {3, 2, W - 2, H - 3},
                        to_source);
}

struct Placing {
    const char* what;
    double degrees, scale, dx;
};

class Resampler : public ::testing::TestWithParam<Placing> {};

TEST_P(Resampler, MatchesCairosBilinearFilter) {
    const Placing& c = GetParam();
    std::vector<std::uint32_t> source = pattern(), ours = backdrop(), cairos = backdrop();
    const cairo_matrix_t m = placing(c.degrees, c.scale, c.dx);
    resample(ours, source, m, {0, 0, SIDE, SIDE});

    // Cairo draws straight into the vectors' memory, so they must outlive the surfaces. Its
    // strides count bytes, where resample_over's count pixels.
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(cairos.data()),
                                                                  CAIRO_FORMAT_ARGB32, SIDE, SIDE, SIDE * 4);
    cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(source.data()),
                                                                 CAIRO_FORMAT_ARGB32, W, H, W * 4);
    cairo_t* cr = cairo_create(target);
    // The matrix has to be set before the source, because Cairo fixes a source to the user space
    // in force when it is set. The filter belongs to that source and so comes after it.
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    cairo_surface_destroy(target);

    int worst = 0, changed = 0;
    for (int i = 0; i < SIDE * SIDE; ++i) {
        changed += ours[i] != 0xFF506070;
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int(ours[i] >> shift & 0xFF) - int(cairos[i] >> shift & 0xFF)));
    }
    EXPECT_LE(worst, 2) << c.what;
    // Even shrunk to 0.8, the 35 by 25 ink less its hole covers about 547 pixels, well over the
    // 400 asked for.
    EXPECT_GT(changed, W * H / 3) << c.what << ": the image was drawn";
}

// The last column of boxes is 1 pixel wide and the last row 12 high. An overlap would blend
// translucent pixels twice, and exact equality means a pixel may not depend on where its box
// starts.
TEST_P(Resampler, DrawnInPartsIsDrawnWhole) {
    const Placing& c = GetParam();
    std::vector<std::uint32_t> source = pattern(), whole = backdrop(), parts = backdrop();
    const cairo_matrix_t m = placing(c.degrees, c.scale, c.dx);
    resample(whole, source, m, {0, 0, SIDE, SIDE});
    // Boxes of odd sizes that together tile the target.
    for (int y = 0; y < SIDE; y += 13)
        for (int x = 0; x < SIDE; x += 7)
            resample(parts, source, m, {x, y, std::min(x + 7, SIDE), std::min(y + 13, SIDE)});
    EXPECT_EQ(whole, parts) << c.what;
}

// A window with an opaque frame and a clear middle, copied over the result: leaving out
// what its frame hides changes nothing that shows.
TEST_P(Resampler, LeavesOutOnlyWhatTheCoverHides) {
    const Placing& c = GetParam();
    constexpr int side = 50, at = 5;
    // Columns 9 to 19 of the middle are half transparent rather than clear, so what lies under
    // them still shows and must be drawn.
    std::vector<std::uint32_t> window(side * side, 0xFF203040);
    for (int y = 12; y < 38; ++y)
        for (int x = 9; x < 41; ++x) window[y * side + x] = x < 20 ? 0x80102030 : 0;
    auto copy_window = [&](std::vector<std::uint32_t>& target) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                std::uint32_t& d = target[(y + at) * SIDE + x + at];
                const std::uint32_t s = window[y * side + x];
                const std::uint32_t keep = 255 - (s >> 24);
                std::uint32_t out = 0;
                // Premultiplied "over", rounded to nearest. An opaque window pixel replaces the
                // target's and a clear one leaves it exactly as it was; at alpha 0x80 a blue of
                // 112 becomes 48 + 56 = 104.
                for (int shift = 0; shift < 32; shift += 8)
                    out |= ((s >> shift & 0xFF) + ((d >> shift & 0xFF) * keep + 127) / 255) << shift;
                d = out;
            }
    };
    std::vector<std::uint32_t> source = pattern(), plain = backdrop(), covered = backdrop();
    const cairo_matrix_t m = placing(c.degrees, c.scale, c.dx);
    resample(plain, source, m, {0, 0, SIDE, SIDE});
    cairo_matrix_t to_source = m;
    ASSERT_EQ(cairo_matrix_invert(&to_source), CAIRO_STATUS_SUCCESS);
    const host::Cover cover{{window.data(), side, side, side}, at, at};
    host::resample_over({covered.data(), SIDE, SIDE, SIDE}, {0, 0, SIDE, SIDE}, {source.data(), W, H, W},
                        {3, 2, W - 2, H - 3}, to_source, &cover);
    // This has to come before the window is copied, which makes the two equal. Without it, a
    // resampler that ignored the cover would pass.
    EXPECT_NE(plain, covered) << c.what << ": the frame's pixels were left out";
    copy_window(plain);
    copy_window(covered);
    EXPECT_EQ(plain, covered) << c.what;
}

// Enlarged by 1.5 at 30 degrees, the image spans about 74 by 69 pixels and so runs past the
// target's edges, which tests clipping. The quarter turn puts its left and right edges at 17.5 and
// 47.5.
INSTANTIATE_TEST_SUITE_P(Placings, Resampler,
                         ::testing::Values(Placing{"turned a little, shifted by a fraction", 7, 1, 0.37},
                                           Placing{"turned a third of the way round", -123, 1, 0},
                                           Placing{"turned and enlarged", 30, 1.5, 0.25},
                                           Placing{"turned and shrunk by a fifth", 75, 0.8, -0.6},
                                           Placing{"a quarter turn, edges between pixels", 90, 1, 0.5}));

}  // namespace
