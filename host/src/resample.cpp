#include "resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

// Coordinates in fixed point, 32 bits of fraction: a pixel's place is the same integer
// whether it is reached from the start of its row or from anywhere else in it.
constexpr double ONE = 4294967296.0;
constexpr int WEIGHT_BITS = 7;  // weights in 1/128 of a pixel, as Cairo's bilinear filter
constexpr std::uint64_t WHOLE = 1u << WEIGHT_BITS;

std::int64_t fixed(double v) { return std::llround(v * ONE); }

#if defined(__SSE2__)
// The four pixels blended, 16 bits a channel: first down the columns, then along the row
// (two products summed per channel), so that every sum fits its lane. `top` holds the
// top left and top right pixels, `bottom` the two below.
std::uint32_t interpolate_rows(std::uint64_t top_pair, std::uint64_t bottom_pair, std::uint64_t wx, std::uint64_t wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(top_pair)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bottom_pair)), zero);
    // top * (1 - wy) + bottom * wy, as top * 128 + (bottom - top) * wy: within 16 bits
    const __m128i down =
        _mm_add_epi16(_mm_slli_epi16(top, WEIGHT_BITS),
                      _mm_mullo_epi16(_mm_sub_epi16(bottom, top), _mm_set1_epi16(static_cast<short>(wy))));
    const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
    const __m128i across = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(wx << 16 | (WHOLE - wx))));
    const __m128i channels = _mm_srli_epi32(across, 2 * WEIGHT_BITS);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(channels, zero), zero)));
}

std::uint32_t interpolate(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br, std::uint64_t wx,
                          std::uint64_t wy) {
    return interpolate_rows(std::uint64_t{tr} << 32 | tl, std::uint64_t{br} << 32 | bl, wx, wy);
}
#else
// A pixel's four channels two to a word, 32 bits apart: room for the weighted sums.
std::uint64_t alpha_green(std::uint32_t p) { return std::uint64_t{p >> 24} << 32 | ((p >> 8) & 0xFF); }
std::uint64_t red_blue(std::uint32_t p) { return std::uint64_t{(p >> 16) & 0xFF} << 32 | (p & 0xFF); }

std::uint32_t interpolate(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br, std::uint64_t wx,
                          std::uint64_t wy) {
    const std::uint64_t w_tl = (WHOLE - wx) * (WHOLE - wy), w_tr = wx * (WHOLE - wy);
    const std::uint64_t w_bl = (WHOLE - wx) * wy, w_br = wx * wy;
    const std::uint64_t ag =
        alpha_green(tl) * w_tl + alpha_green(tr) * w_tr + alpha_green(bl) * w_bl + alpha_green(br) * w_br;
    const std::uint64_t rb = red_blue(tl) * w_tl + red_blue(tr) * w_tr + red_blue(bl) * w_bl + red_blue(br) * w_br;
    constexpr int shift = 2 * WEIGHT_BITS;
    return static_cast<std::uint32_t>((ag >> (32 + shift)) << 24 | ((rb >> (32 + shift)) & 0xFF) << 16 |
                                      ((ag >> shift) & 0xFF) << 8 | ((rb >> shift) & 0xFF));
}

std::uint32_t interpolate_rows(std::uint64_t top_pair, std::uint64_t bottom_pair, std::uint64_t wx, std::uint64_t wy) {
    return interpolate(static_cast<std::uint32_t>(top_pair), static_cast<std::uint32_t>(top_pair >> 32),
                       static_cast<std::uint32_t>(bottom_pair), static_cast<std::uint32_t>(bottom_pair >> 32), wx, wy);
}
#endif

// d = s + d * (1 - alpha of s), premultiplied, rounded as Cairo rounds.
inline void over(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t keep = 255 - (s >> 24);
    if (keep == 0) {
        d = s;
        return;
    }
    std::uint32_t rb = (d & 0x00FF00FF) * keep + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((d >> 8) & 0x00FF00FF) * keep + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    d = s + (rb | ag);
}

// Narrows [first, last) to the pixels i where start + (i - from) * step may lie in
// [lo, hi), with a pixel's margin either side for the rounding.
void narrow(double start, double step, double lo, double hi, int from, int& first, int& last) {
    if (step == 0) {
        if (start < lo - 1 || start >= hi + 1) last = first;
        return;
    }
    double t0 = (lo - start) / step, t1 = (hi - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    const double lo_i = first, hi_i = last;  // kept within the row: no overflow
    first = static_cast<int>(std::clamp(std::floor(from + t0) - 1, lo_i, hi_i));
    last = static_cast<int>(std::clamp(std::ceil(from + t1) + 1, lo_i, hi_i));
}

}  // namespace

void resample_over(const PixelRows& target, PixelBox box, const PixelRows& source, PixelBox ink,
                   const cairo_matrix_t& m, const Cover* cover) {
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, target.width), std::min(box.y1, target.height)};
    if (box.x1 <= box.x0 || box.y1 <= box.y0 || ink.x1 <= ink.x0 || ink.y1 <= ink.y0) return;
    // Source place of the pixel (i, j): its centre mapped, less half a pixel, is the top
    // left of the four source pixels it blends.
    const std::int64_t ux = fixed(m.xx), uy = fixed(m.xy), vx = fixed(m.yx), vy = fixed(m.yy);
    const std::int64_t u00 = fixed(0.5 * (m.xx + m.xy) + m.x0 - 0.5);
    const std::int64_t v00 = fixed(0.5 * (m.yx + m.yy) + m.y0 - 0.5);
    // Pixels whose four reach into the ink: x in [ink.x0 - 1, ink.x1), likewise y.
    const double u_lo = ink.x0 - 1, u_hi = ink.x1, v_lo = ink.y0 - 1, v_hi = ink.y1;
    const int w = source.width, h = source.height;
    const std::ptrdiff_t stride = source.stride;
    const std::uint32_t* const pixels = source.data;
    const int ink_x0 = ink.x0, ink_y0 = ink.y0, ink_x1 = ink.x1, ink_y1 = ink.y1;
    // Blends the four source pixels at (x, y) over d; `at` fetches one.
    auto blend = [&](std::uint32_t& d, std::int64_t u, std::int64_t v, auto at) {
        const std::int64_t x = u >> 32, y = v >> 32;
        const std::uint32_t tl = at(x, y), tr = at(x + 1, y), bl = at(x, y + 1), br = at(x + 1, y + 1);
        if ((tl | tr | bl | br) == 0) return;
        const std::uint64_t wx = static_cast<std::uint32_t>(u) >> (32 - WEIGHT_BITS);
        const std::uint64_t wy = static_cast<std::uint32_t>(v) >> (32 - WEIGHT_BITS);
        if (const std::uint32_t s = interpolate(tl, tr, bl, br, wx, wy)) over(d, s);
    };
    auto at_edge = [&](std::int64_t x, std::int64_t y) {
        return x >= 0 && y >= 0 && x < w && y < h ? pixels[y * stride + x] : 0u;
    };
    for (int j = box.y0; j < box.y1; ++j) {
        const std::int64_t u_row = u00 + j * uy, v_row = v00 + j * vy;
        int first = box.x0, last = box.x1;
        narrow(static_cast<double>(u_row + box.x0 * ux) / ONE, m.xx, u_lo, u_hi, box.x0, first, last);
        narrow(static_cast<double>(v_row + box.x0 * vx) / ONE, m.yx, v_lo, v_hi, box.x0, first, last);
        if (first >= last) continue;
        // The pixels whose four all lie within the source: one run, since x and y move
        // steadily along the row. Found near where the arithmetic puts it, then exactly.
        auto within = [&](int i) {
            const std::int64_t x = (u_row + i * ux) >> 32, y = (v_row + i * vx) >> 32;
            return x >= 0 && y >= 0 && x + 1 < w && y + 1 < h;
        };
        int a = first, b = first;
        {
            int lo = first, hi = last;
            narrow(static_cast<double>(u_row + box.x0 * ux) / ONE, m.xx, 0, w - 1, box.x0, lo, hi);
            narrow(static_cast<double>(v_row + box.x0 * vx) / ONE, m.yx, 0, h - 1, box.x0, lo, hi);
            // The estimate is within a pixel or two of the run's ends.
            while (lo < hi && !within(lo)) ++lo;
            while (lo > first && within(lo - 1)) --lo;
            while (hi > lo && !within(hi - 1)) --hi;
            while (hi < last && within(hi)) ++hi;
            if (lo < hi)
                a = lo, b = hi;
            else
                a = b = first;
        }
        std::uint32_t* row = target.data + static_cast<std::ptrdiff_t>(j) * target.stride;
        // The cover's pixels on this row, indexed like the target's; none where it has none.
        const std::uint32_t* hidden = nullptr;
        int hidden_x0 = 0, hidden_x1 = 0;
        if (cover && j >= cover->y && j < cover->y + cover->pixels.height) {
            hidden = cover->pixels.data + static_cast<std::ptrdiff_t>(j - cover->y) * cover->pixels.stride;
            hidden_x0 = cover->x;
            hidden_x1 = cover->x + cover->pixels.width;
        }
        auto shows = [&](int i) {
            return !hidden || i < hidden_x0 || i >= hidden_x1 || hidden[i - hidden_x0] < 0xFF000000u;
        };
        auto run = [&](int from, int to, auto at) {
            std::int64_t u = u_row + from * ux, v = v_row + from * vx;
            for (int i = from; i < to; ++i, u += ux, v += vx) {
                const std::int64_t x = u >> 32, y = v >> 32;
                if (x < ink_x0 - 1 || x >= ink_x1 || y < ink_y0 - 1 || y >= ink_y1 || !shows(i)) continue;
                blend(row[i], u, v, at);
            }
        };
        run(first, a, at_edge);
        std::int64_t u = u_row + a * ux, v = v_row + a * vx;
        for (int i = a; i < b; ++i, u += ux, v += vx) {  // all four within: no checks
            if (!shows(i)) continue;
            const std::uint32_t* p = pixels + (v >> 32) * stride + (u >> 32);
            std::uint64_t top_pair, bottom_pair;
            std::memcpy(&top_pair, p, sizeof top_pair);
            std::memcpy(&bottom_pair, p + stride, sizeof bottom_pair);
            if ((top_pair | bottom_pair) == 0) continue;
            if (top_pair == bottom_pair && static_cast<std::uint32_t>(top_pair) == top_pair >> 32) {
                // four alike (a sphere's sky, a rose's face): the blend is that pixel
                over(row[i], static_cast<std::uint32_t>(top_pair));
                continue;
            }
            const std::uint64_t wx = static_cast<std::uint32_t>(u) >> (32 - WEIGHT_BITS);
            const std::uint64_t wy = static_cast<std::uint32_t>(v) >> (32 - WEIGHT_BITS);
            if (const std::uint32_t s = interpolate_rows(top_pair, bottom_pair, wx, wy)) over(row[i], s);
        }
        run(b, last, at_edge);
    }
}

}  // namespace host
