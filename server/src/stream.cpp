/*
 * Turns a changing panel picture into numbered frame messages. draw() renders, compares the
 * damaged areas with shown_, a copy of the picture as of the last generation, and encodes what
 * differs into a bounded history. frames() then brings a reader from its own generation up to
 * date, with the run of differences it lacks or with one whole picture. The copy, the generation
 * number and the history advance together in draw(), so a difference applies only on top of the
 * generation just before it.
 */
#include "server/stream.h"

#include <algorithm>
#include <ostream>

namespace server {
namespace {}  // namespace

// The stream covers the smaller of the view's and the picture's size, so the same coordinates are
// valid in both surfaces. shown_ is created from width_ and height_, which must therefore be
// initialised before it.
ViewStream::ViewStream(const host::PanelView& panel, const View& view, std::ostream& log)
    : view_(view),
      log_(log),
      picture_(panel, view.part(), view.scale(), host::DrawOptions{.night = view.night}),
      width_(std::min(view.width(), picture_.width())),
      height_(std::min(view.height(), picture_.height())),
      shown_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), cairo_surface_destroy) {}

namespace {

// Rows of unchanged pixels that a rectangle takes in rather than splitting: a
// rectangle costs the page a call and the frame a header.
constexpr int ROW_GAP = 4;
// The distance from one differing column to the next that still joins them: columns 10 and 26
// share a rectangle, columns 10 and 27 do not.
constexpr int COLUMN_GAP = 16;

// The stride counts bytes and may include padding, so the offset is applied before the cast to
// 32-bit pixels.
const std::uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                  static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// x1 and y1 are exclusive. Coordinates must be non-negative and fit 16 bits, since the casts would
// wrap silently.
FrameRect rect(int x0, int y0, int x1, int y1) {
    return {static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x1 - x0),
            static_cast<std::uint16_t>(y1 - y0)};
}

}  // namespace

// Appends rectangles covering each pixel of the area that differs between the new picture and the
// copy. The area must lie inside both surfaces; nothing is appended when they agree.
void ViewStream::differences(const FrameRect& area, std::vector<FrameRect>& out) {
    cairo_surface_t* now = picture_.surface();
    cairo_surface_t* was = shown_.get();
    const int ax0 = area.x, ax1 = area.x + area.width;
    auto row_differs = [&](int y, int x0, int x1) {
        const std::uint32_t *a = row(now, y), *b = row(was, y);
        for (int x = x0; x < x1; ++x)
            if (a[x] != b[x]) return true;
        return false;
    };
    // Bands of rows with differences, then within each band runs of columns with them,
    // each trimmed to its rows.
    for (int y = area.y, end = area.y + area.height; y < end;) {
        if (!row_differs(y, ax0, ax1)) {
            ++y;
            continue;
        }
        // last is the latest differing row found. With rows 10 and 14 differing, the scan reaches
        // 14 and the band is 10 to 14; with 10 and 15 it stops first and row 15 starts another
        // band.
        int last = y, y1 = y + 1;
        for (; y1 < end && y1 <= last + ROW_GAP; ++y1)
            if (row_differs(y1, ax0, ax1)) last = y1;
        const int y0 = y;
        y1 = last + 1;
        columns_.assign(static_cast<std::size_t>(area.width), 0);
        for (int r = y0; r < y1; ++r) {
            const std::uint32_t *a = row(now, r), *b = row(was, r);
            for (int x = ax0; x < ax1; ++x) columns_[static_cast<std::size_t>(x - ax0)] |= a[x] != b[x];
        }
        for (int x = ax0; x < ax1;) {
            if (!columns_[static_cast<std::size_t>(x - ax0)]) {
                ++x;
                continue;
            }
            int right = x;
            for (int c = x + 1; c < ax1 && c <= right + COLUMN_GAP; ++c)
                if (columns_[static_cast<std::size_t>(c - ax0)]) right = c;
            // Both loops end without a bounds check, because column x was marked by a difference
            // in at least one row of this band.
            int top = y0, bottom = y1;
            while (!row_differs(top, x, right + 1)) ++top;
            while (!row_differs(bottom - 1, x, right + 1)) --bottom;
            out.push_back(rect(x, top, right + 1, bottom));
            x = right + 1;
        }
        y = y1;
    }
}

void ViewStream::draw() {
    const auto damage = picture_.draw_changed();
    std::vector<FrameRect> rects;
    // Generation 0 means no frame exists yet, so the first one covers everything, whatever the
    // damage says.
    if (generation_ == 0) {
        rects.push_back(rect(0, 0, width_, height_));
    } else {
        for (const host::PixelRect& r : damage) {
            // Damage may reach past the streamed size; it is clipped, and dropped when nothing
            // remains.
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.width, width_), y1 = std::min(r.y + r.height, height_);
            if (x1 > x0 && y1 > y0) differences(rect(x0, y0, x1, y1), rects);
        }
    }
    if (rects.empty()) return;
    // The difference, then the copy takes the new pixels.
    cairo_surface_flush(shown_.get());
    // Pixels are gathered in the order of rects, the same order in which encode() writes the
    // rectangle headers.
    difference_.clear();
    for (const FrameRect& r : rects)
        for (int y = r.y; y < r.y + r.height; ++y) {
            const std::uint32_t* now = row(picture_.surface(), y) + r.x;
            auto* was = const_cast<std::uint32_t*>(row(shown_.get(), y)) + r.x;
            append_difference(now, was, r.width, difference_);
            std::copy_n(now, r.width, was);
        }
    cairo_surface_mark_dirty(shown_.get());
    // Raised before encoding, because the frame header carries the new number.
    ++generation_;
    changed_ = std::move(rects);
    // A failed encoding is stored as null rather than skipped, so that the last entry still
    // belongs to generation_ and the one before it to generation_ - 1.
    differences_.push_back(encode(changed_, true));
    if (differences_.size() > HISTORY) differences_.pop_front();
    whole_ = nullptr;
}

// At generation 10, a reader at 7 gets the last three differences. A reader at 0, ahead of the
// stream, too far behind or facing a failed entry needs the whole picture, which is added only if
// one is cached or make_whole allows making it.
void ViewStream::frames(std::uint32_t from, bool make_whole, std::vector<Message>& out) {
    if (from == generation_ || generation_ == 0) return;
    // This wraps when from is ahead; the from < generation_ test below rejects that case.
    const std::uint32_t behind = generation_ - from;
    if (from != 0 && from < generation_ && behind <= differences_.size() &&
        std::all_of(differences_.end() - behind, differences_.end(), [](const Message& m) { return m != nullptr; })) {
        out.insert(out.end(), differences_.end() - behind, differences_.end());
        return;
    }
    // Kept until the next draw() that changes something, so later calls share one encoding.
    if (!whole_ && make_whole) whole_ = encode({rect(0, 0, width_, height_)}, false);
    if (whole_) out.push_back(whole_);
}

// A difference is encoded from difference_, not from the surface, so rects must be the list that
// filled it.
ViewStream::Message ViewStream::encode(const std::vector<FrameRect>& rects, bool difference) {
    auto message = std::make_shared<std::string>();
    write_frame_header(*message, generation_, rects.size(), difference ? FRAME_DIFFERENCE : 0);
    for (const FrameRect& r : rects) write_frame_rect(*message, r);
    if (!(difference ? pixels_.encode(difference_, *message) : pixels_.encode(picture_.surface(), rects, *message))) {
        log_ << "a frame of " << rects.size() << " rectangles would not encode\n";
        return nullptr;
    }
    return message;
}

}  // namespace server
