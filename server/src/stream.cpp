#include "server/stream.h"

#include <algorithm>
#include <ostream>

namespace server {
namespace {

bool meet(const FrameRect& a, const FrameRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

FrameRect unite(const FrameRect& a, const FrameRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x1 - x0),
            static_cast<std::uint16_t>(y1 - y0)};
}

// Adds a rectangle, joining those it meets, so that no pixel goes out twice.
void add(std::vector<FrameRect>& rects, FrameRect r) {
    for (std::size_t i = 0; i < rects.size();) {
        if (meet(rects[i], r)) {
            r = unite(r, rects[i]);
            rects[i] = rects.back();
            rects.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

}  // namespace

ViewStream::ViewStream(const host::PanelView& panel, const View& view, std::ostream& log)
    : view_(view), log_(log), picture_(panel, view.part(), view.scale(), host::DrawOptions{.night = view.night}) {}

void ViewStream::draw() {
    const int width = std::min(view_.width(), picture_.width()), height = std::min(view_.height(), picture_.height());
    std::vector<FrameRect> rects;
    for (const host::PixelRect& r : picture_.draw_changed()) {
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
        if (x1 > x0 && y1 > y0)
            rects.push_back({static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0),
                             static_cast<std::uint16_t>(x1 - x0), static_cast<std::uint16_t>(y1 - y0)});
    }
    if (rects.empty()) return;
    ++generation_;
    history_.push_back(std::move(rects));
    if (history_.size() > HISTORY) history_.pop_front();
    made_.clear();
}

std::shared_ptr<const std::string> ViewStream::frame(std::uint32_t from) {
    if (from == generation_ || generation_ == 0) return nullptr;
    for (const auto& [start, message] : made_)
        if (start == from) return message;
    std::vector<FrameRect> rects;
    if (from == 0 || from > generation_ || generation_ - from > history_.size()) {
        rects.push_back({0, 0, static_cast<std::uint16_t>(std::min(view_.width(), picture_.width())),
                         static_cast<std::uint16_t>(std::min(view_.height(), picture_.height()))});
    } else {
        for (std::size_t k = history_.size() - (generation_ - from); k < history_.size(); ++k)
            for (const FrameRect& r : history_[k]) add(rects, r);
    }
    auto message = encode(rects);
    made_.emplace_back(from, message);
    return message;
}

std::shared_ptr<const std::string> ViewStream::encode(const std::vector<FrameRect>& rects) {
    cairo_surface_t* s = picture_.surface();
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<std::string> pngs(rects.size());
    std::size_t bytes = FRAME_HEADER_BYTES;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const FrameRect& r = rects[i];
        cairo_surface_t* part = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(r.y) * stride + r.x * 4, CAIRO_FORMAT_RGB24,
            r.width, r.height, stride);
        const bool ok = png_.encode(part, pngs[i]);
        cairo_surface_destroy(part);
        if (!ok) {
            log_ << "a picture of " << r.width << "x" << r.height << " would not encode\n";
            return nullptr;
        }
        bytes += FRAME_RECT_BYTES + pngs[i].size();
    }
    auto message = std::make_shared<std::string>();
    message->reserve(bytes);
    write_frame_header(*message, generation_, rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        write_frame_rect(*message, rects[i], static_cast<std::uint32_t>(pngs[i].size()));
    for (const std::string& png : pngs) message->append(png);
    return message;
}

}  // namespace server
