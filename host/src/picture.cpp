/*
 * Keeps an image of a panel view up to date by repainting only the rectangles where elements
 * changed. Placing works out the surface size and each gauge's matrix and visible rectangle; a
 * full drawing then records the box and revision of what it drew, and later drawings compare
 * against those records to find the damage. Damage is widened until a partial redraw gives the
 * same pixels as a full one, then painted box by box. When lighting, layout or the number of
 * gauges has changed, the picture is placed and drawn whole again.
 */
#include "host/picture.h"

#include <algorithm>
#include <cmath>

#include "host/kinds.h"

namespace host {
namespace {

// The result also takes in the gap between boxes that lie apart. A box from +infinity to -infinity
// is neutral, which is why the loops here start from one.
Box unite(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes apart from each other give crossed edges: 0..10 and 20..30 become x0 = 20, x1 = 10.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest box of whole device pixels that holds the box's corners.
Box transformed(const cairo_matrix_t& m, const Box& b) {
    // All four corners are needed, because under a turn any of them can end up outermost. At scale
    // 1.5 an edge pair 1..3 becomes 1.5..4.5 and is widened to 1..5.
    Box out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (double x : {b.x0, b.x1})
        for (double y : {b.y0, b.y1}) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            out = {std::min(out.x0, dx), std::min(out.y0, dy), std::max(out.x1, dx), std::max(out.y1, dy)};
        }
    return {std::floor(out.x0), std::floor(out.y0), std::ceil(out.x1), std::ceil(out.y1)};
}

}  // namespace

PanelPicture::PanelPicture(const PanelView& view, double scale) : view_(view), scale_(scale) { place(); }

PanelPicture::PanelPicture(const PanelView& view, const Box& part, double scale, DrawOptions options)
    : view_(view), scale_(scale), part_(part), own_options_(options) {
    place();
}

PanelPicture::~PanelPicture() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The caller owns the surface from here on and must destroy it; the picture has none until place()
// creates another.
cairo_surface_t* PanelPicture::release() {
    cairo_surface_t* s = surface_;
    surface_ = nullptr;
    return s;
}

// The gauge count matters because a module loaded later may be one that the layout names and
// place() had to skip.
bool PanelPicture::stale() const {
    return !drawn_ || lit_by(view_.panel(), options()) != drawn_options_ || view_.revision() != drawn_layout_ ||
           view_.panel().gauges().size() != drawn_gauges_;
}

void PanelPicture::place() {
    layout_ = view_.shown();
    // An empty part stands for the whole layout.
    const Box part = part_.empty() ? Box{0, 0, double(layout_.width), double(layout_.height)} : part_;
    // A part 101 wide at scale 1.5 is 151.5 and rounds to 152. The lower bound keeps a tiny scale
    // from giving a surface without pixels.
    const int width = std::max(1, static_cast<int>(std::lround((part.x1 - part.x0) * scale_)));
    const int height = std::max(1, static_cast<int>(std::lround((part.y1 - part.y0) * scale_)));
    // A surface of the right size is kept with its old pixels; the full drawing that follows
    // paints over them.
    if (!surface_ || width != width_ || height != height_) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        width_ = width;
        height_ = height;
    }
    // As repaint() sets it for the backdrop.
    cairo_matrix_t panel_to_device;
    cairo_matrix_init_scale(&panel_to_device, scale_, scale_);
    // The translation applies before the scaling: with a part starting at x = 100 and scale 2,
    // panel x 130 lands on device x 60.
    cairo_matrix_translate(&panel_to_device, -part_.x0, -part_.y0);
    placed_.clear();
    missing_ = false;
    std::size_t elements = 0;
    for (const Placement& p : layout_.gauges) {
        const Gauge* gauge = view_.panel().find(p.module);
        if (!gauge) {
            // A missing gauge keeps complete_ false in each drawing until the picture is placed
            // again with it there.
            missing_ = true;  // reported when the layout was loaded
            continue;
        }
        Placed placed{gauge, gauge_to_device(panel_to_device, p), {}, 0, std::vector<Box>(gauge->elements().size())};
        placed.rect = intersect(transformed(placed.to_device, {0, 0, double(gauge->width()), double(gauge->height())}),
                                {0, 0, double(width_), double(height_)});
        elements += placed.drawn.size();
        placed_.push_back(std::move(placed));
    }
    // Room for every element's old and new box: drawing never allocates.
    damage_.clear();
    damage_.reserve(2 * elements + 1);
    changed_.clear();
    changed_.reserve(2 * elements + 1);
    covered_.clear();
    covered_.reserve(placed_.size());
    // The state that stale() compares with, taken at the moment the placement was made from it.
    drawn_options_ = lit_by(view_.panel(), options());
    drawn_layout_ = view_.revision();
    drawn_gauges_ = view_.panel().gauges().size();
}

Box PanelPicture::device_box(const Placed& p, const Box& gauge_box) const {
    if (gauge_box.empty()) return {};
    // One device pixel more for the resampling of fractional scales.
    Box b = transformed(p.to_device, gauge_box);
    // With the edges 1..5 from the example at transformed() this gives 0..6, cut to the gauge's
    // visible rectangle, which nothing of the gauge is drawn beyond.
    return intersect({b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}, p.rect);
}

std::span<const PixelRect> PanelPicture::draw_all() {
    if (stale()) place();
    drawn_ = true;
    // Starts true unless a gauge is missing; repaint() can only lower it.
    complete_ = !missing_;
    const Box whole{0, 0, double(width_), double(height_)};
    for (Placed& p : placed_) {
        p.drawn_revision = p.gauge->revision();
        for (std::size_t i = 0; i < p.drawn.size(); ++i) p.drawn[i] = device_box(p, Renderer::bounds(*p.gauge, i));
    }
    repaint(whole);
    changed_.assign(1, {0, 0, width_, height_});
    // The span points into changed_ and is good until the next drawing.
    return changed_;
}

std::span<const PixelRect> PanelPicture::draw_changed() {
    if (stale()) return draw_all();
    complete_ = !missing_;
    damage_.clear();
    for (Placed& p : placed_) {
        // The gauge's revision rules out whole gauges cheaply, then each element's own is checked.
        // If the gauge was drawn at 7 and is now at 9, an element last changed at 6 is passed over
        // and one changed at 8 is redrawn.
        if (p.gauge->revision() == p.drawn_revision) continue;
        const std::vector<ElementState>& states = p.gauge->states();
        for (std::size_t i = 0; i < p.drawn.size(); ++i) {
            if (states[i].revision <= p.drawn_revision) continue;
            const Box now = device_box(p, Renderer::bounds(*p.gauge, i));
            // The old box has to be repainted as well, to bring back what a moved element no
            // longer covers. For an element now hidden the new box is empty and only the old one
            // counts.
            add_damage(p.drawn[i]);
            add_damage(now);
            p.drawn[i] = now;
        }
        p.drawn_revision = p.gauge->revision();
    }
    close_damage();
    changed_.clear();
    for (const Box& b : damage_) {
        repaint(b);
        // Boxes lie on whole pixels by now, so the conversions lose nothing.
        changed_.push_back({int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)});
    }
    return changed_;
}

// Cairo resamples a turned, shifted or scaled image with a fixed-point matrix that it
// rounds about the middle of what it draws, so that such an image drawn in part differs
// in the last bit from the same image drawn whole. Every box to redraw therefore takes in
// the whole of each such element it reaches; images copied pixel for pixel need not be.
bool PanelPicture::copied_exactly(const Placed& p, std::size_t index) const {
    return visit_kind(*p.gauge->elements()[index], [&](auto kind, const auto& record) {
        using Kind = decltype(kind);
        if constexpr (Kind::lands == Lands::Glyphs) {
            return true;
        } else if constexpr (Kind::lands == Lands::Resampled) {
            return false;
        } else {
            const Evaluated e = p.gauge->evaluated(index);
            // Without an image nothing is drawn, so there is nothing to differ.
            if (!e.image) return true;
            const double scale =
                std::sqrt(std::fabs(p.to_device.xx * p.to_device.yy - p.to_device.xy * p.to_device.yx));
            if (e.image->fit(scale).scale != scale) return false;
            auto [x, y] = Kind::at(record, e.state.values);
            cairo_matrix_transform_point(&p.to_device, &x, &y);
            // For a gauge at the origin and scale 1.5, an image at x = 4 lands on 6 and can be
            // copied; one at x = 3 lands on 4.5 and is resampled.
            return x == std::floor(x) && y == std::floor(y);
        }
    });
}

void PanelPicture::close_damage() {
    // A widened box can reach further elements, including ones already passed, so the search
    // repeats until a round changes nothing. It ends because boxes only grow or join, within the
    // surface.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t d = 0; d < damage_.size() && !grown; ++d) {
            Box box = damage_[d];
            for (const Placed& p : placed_) {
                if (!p.rect.meets(box)) continue;
                for (std::size_t i = 0; i < p.drawn.size(); ++i) {
                    const Box& e = p.drawn[i];
                    // An element wholly inside the box is redrawn whole anyway. One at 5..30 under
                    // damage 0..10 stretches it to 0..30, unless it is copied exactly.
                    if (!e.meets(box) || (e.x0 >= box.x0 && e.y0 >= box.y0 && e.x1 <= box.x1 && e.y1 <= box.y1))
                        continue;
                    if (copied_exactly(p, i)) continue;
                    box = unite(box, e);
                    grown = true;
                }
            }
            if (grown) {
                // Order does not matter, so the last entry fills the gap. add_damage() then joins
                // the widened box with others it now overlaps, which shifts the indices and is why
                // the loop over `d` stops.
                damage_[d] = damage_.back();
                damage_.pop_back();
                add_damage(box);
            }
        }
    }
}

// Joins overlapping boxes, so that no pixel is drawn twice.
void PanelPicture::add_damage(Box box) {
    if (box.empty()) return;
    for (std::size_t i = 0; i < damage_.size();) {
        if (damage_[i].meets(box)) {
            box = unite(box, damage_[i]);
            damage_[i] = damage_.back();
            damage_.pop_back();
            // The joined box also covers corners that neither box had, so it may now meet one that
            // was already passed.
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(box);
}

void PanelPicture::repaint(const Box& rect) {
    cairo_t* cr = cairo_create(surface_);
    cairo_rectangle(cr, rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    // Pixels outside the rectangle stay as they are. Its edges lie on whole pixels, so the clip
    // has no half-covered border.
    cairo_clip(cr);
    covered_.clear();
    for (const Placed& p : placed_)
        if (p.rect.meets(rect))
            if (const Box b = intersect(Renderer::opaque_cover(*p.gauge, p.to_device), p.rect); !b.empty())
                covered_.push_back(b);
    cairo_scale(cr, scale_, scale_);
    cairo_translate(cr, -part_.x0, -part_.y0);
    paint_backdrop(cr, layout_, drawn_options_, covered_);
    for (const Placed& p : placed_) {
        if (!p.rect.meets(rect)) continue;
        cairo_save(cr);
        // Replaces the panel's matrix, which to_device already contains. The clip set above
        // survives, as Cairo keeps it in device space.
        cairo_set_matrix(cr, &p.to_device);
        cairo_rectangle(cr, 0, 0, p.gauge->width(), p.gauge->height());
        cairo_clip(cr);
        // The rectangle in gauge pixels, for the renderer to pass over what lies outside.
        cairo_matrix_t to_gauge = p.to_device;
        cairo_matrix_invert(&to_gauge);
        Box within{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (double x : {rect.x0, rect.x1})
            for (double y : {rect.y0, rect.y1}) {
                double gx = x, gy = y;
                cairo_matrix_transform_point(&to_gauge, &gx, &gy);
                within = unite(within, {gx, gy, gx, gy});
            }
        // `&=` does not short-circuit, so each gauge's faults are reported even after one has
        // failed.
        complete_ &= view_.report(*p.gauge, view_.renderer().draw(cr, *p.gauge, drawn_options_, &within));
        cairo_restore(cr);
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) complete_ = false;
    cairo_destroy(cr);
    // Finishes pending drawing, so that code reading the surface's memory directly sees the new
    // pixels.
    cairo_surface_flush(surface_);
}

}  // namespace host
