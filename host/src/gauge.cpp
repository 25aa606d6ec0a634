/*
 * Turns the records of a loaded module into a checked gauge that the host can draw. The
 * constructor does the heavy work: it flattens the element chain into a vector, refuses records it
 * could not write to, fills in needle angles, gives each string element a text buffer and works
 * out which elements lie beside or over a string. The accessors then answer by element index, the
 * same index in every per-element vector, and evaluated() joins a state with its image and text.
 */
#include "host/gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/conventions.h"
#include "host/kinds.h"
#include "host/utf8.h"

namespace host {

Gauge::Gauge(std::string name, std::unique_ptr<ModuleLibrary> library, ImageStore images)
    : name_(std::move(name)), library_(std::move(library)), images_(std::move(images)) {
    const frame::GaugeHeader& gauge = library_->gauge();
    // Only children[0] is followed, so the records form one chain with the root at index 0. The
    // length is tested before each push, so a chain that loops back on itself ends in an error.
    for (frame::ElementHeader* e = *gauge.elements; e; e = e->children ? e->children[0] : nullptr) {
        if (elements_.size() == MAX_ELEMENTS)
            throw LoadError(library_->file().string() + ": element chain does not end");
        // Later code dereferences kind_row(e->kind) without a test, which rests on unknown kinds
        // being refused here.
        if (!kind_row(e->kind))
            throw LoadError(library_->file().string() + ": element " + std::to_string(elements_.size()) +
                            " has unknown kind " + std::to_string(e->kind));
        elements_.push_back(e);
    }
    if (elements_.front()->kind != frame::KIND_STATIC_IMAGE)
        throw LoadError(library_->file().string() + ": root element is not a static image");
    // The host writes into element records (token slots, text buffers, needle angles):
    // they must lie where it can.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const frame::ElementHeader* e = elements_[i];
        const std::string element = library_->file().string() + ": element " + std::to_string(i);
        const KindRow& kind = *kind_row(e->kind);
        if (kind.slots > 0 && !library_->writable(e, kind.record_size))
            throw LoadError(element + " lies in read-only memory, where the host cannot keep its values");
        const auto* needle = frame::element_as<frame::Needle>(e);
        if (!needle) continue;
        if (needle->point_count > MAX_NEEDLE_POINTS)
            throw LoadError(element + " has " + std::to_string(needle->point_count) + " needle points (at most " +
                            std::to_string(MAX_NEEDLE_POINTS) + ")");
        if (needle->points && !library_->writable(needle->points, needle->point_count * sizeof(frame::NeedlePoint)))
            throw LoadError(element + ": needle points lie in read-only memory, where the host cannot keep angles");
    }
    // width() and height() dereference the root image without a null test, so it has to be there
    // before the code below calls them.
    if (!images_.holds(elements_.front()->resource_id)) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%X", elements_.front()->resource_id);
        throw LoadError(library_->file().string() + ": root image " + id + " is missing");
    }
    states_.resize(elements_.size());
    for (frame::ElementHeader* e : elements_) {
        auto* needle = frame::element_as<frame::Needle>(e);
        if (!needle) continue;
        for (std::uint32_t i = 0; needle->points && i < needle->point_count; ++i) {
            frame::NeedlePoint& p = needle->points[i];
            // The angle runs from the pivot to the point, in whole degrees. With y growing
            // downwards, a point 10 right of and 10 below the pivot gets atan2(10, 10) = 45, and
            // one straight above it gets -90.
            const double dx = static_cast<double>(p.x) - e->position.x, dy = static_cast<double>(p.y) - e->position.y;
            p.angle = static_cast<std::int32_t>(std::lround(std::atan2(dy, dx) * 180.0 / M_PI));
        }
    }

    // One block holds the text of all elements, so that of element 2 starts at 2 *
    // TEXT_BUFFER_SIZE. The records keep raw pointers into it, and resizing the vector afterwards
    // would leave them dangling.
    text_buffers_.assign(elements_.size() * TEXT_BUFFER_SIZE, '\0');
    evaluated_text_.assign(text_buffers_.size(), '\0');
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        auto* string = frame::element_as<frame::String>(elements_[i]);
        if (!string) continue;
        string->text = text_buffers_.data() + i * TEXT_BUFFER_SIZE;
        string->text_capacity = TEXT_BUFFER_SIZE;
    }

    text_neighbours_.resize(elements_.size());
    text_covers_.resize(elements_.size());
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const auto* s = frame::element_as<frame::String>(elements_[i]);
        if (!s) continue;
        const std::int64_t x = s->header.position.x, y = s->header.position.y;
        const std::int64_t right = std::min<std::int64_t>(x + s->width, width()), bottom = y + s->height;
        std::vector<std::uint32_t>& near = text_neighbours_[i];
        std::vector<std::uint32_t>& covers = text_covers_[i];
        for (std::size_t j = 0; j < elements_.size(); ++j) {
            const frame::ElementHeader& e = *elements_[j];
            const std::int64_t ex = e.position.x, ey = e.position.y;
            if (const auto* o = frame::element_as<frame::String>(&e)) {
                // A neighbour starts strictly right of this string but before its right edge, and
                // shares some rows with it. For a string at x 10 and 50 wide, one at x 59 can
                // count and one at x 60 cannot.
                if (ex > x && ex < right && o->width > 0 && o->height > 0 && ey < bottom && y < ey + o->height)
                    near.push_back(static_cast<std::uint32_t>(j));
            } else if ((e.kind == frame::KIND_STATIC_IMAGE || e.kind == frame::KIND_ICON) && j > i && ex <= x &&
                       ey <= y && covers.size() < MAX_TEXT_COVERS) {
                covers.push_back(static_cast<std::uint32_t>(j));
            }
        }
        // Nearest first, so the cut below drops the farthest; strings at the same x stay in chain
        // order.
        std::stable_sort(near.begin(), near.end(), [this](std::uint32_t a, std::uint32_t b) {
            return elements_[a]->position.x < elements_[b]->position.x;
        });
        if (near.size() > MAX_TEXT_NEIGHBOURS) near.resize(MAX_TEXT_NEIGHBOURS);
        near.shrink_to_fit();
    }

    for (frame::MouseArea* a = gauge.mouse_areas; a && a->type != frame::AREA_END_OF_LIST; ++a) {
        // Every entry counts towards the limit, though only AREA_CHILD entries are kept.
        if (static_cast<std::size_t>(a - gauge.mouse_areas) == MAX_MOUSE_AREAS)
            throw LoadError(library_->file().string() + ": mouse-area list does not end");
        if (a->type == frame::AREA_CHILD) areas_.push_back(a);
    }
}

int Gauge::width() const { return images_.find(elements_.front()->resource_id)->width(); }
int Gauge::height() const { return images_.find(elements_.front()->resource_id)->height(); }

std::span<const std::uint32_t> Gauge::text_neighbours(std::size_t element) const {
    if (element >= text_neighbours_.size()) return {};
    return text_neighbours_[element];
}

std::span<const std::uint32_t> Gauge::text_covers(std::size_t element) const {
    if (element >= text_covers_.size()) return {};
    return text_covers_[element];
}

std::string_view Gauge::text(std::size_t element) const {
    if (element >= elements_.size() || elements_[element]->kind != frame::KIND_STRING) return {};
    const char* buffer = text_buffers_.data() + element * TEXT_BUFFER_SIZE;
    const std::string_view text{buffer, strnlen(buffer, TEXT_BUFFER_SIZE)};
    // A text that fills its buffer was cut where the buffer ends: never inside a character.
    return text.size() + 1 >= TEXT_BUFFER_SIZE ? without_cut_character(text) : text;
}

Evaluated Gauge::evaluated(std::size_t element) const {
    const ElementState& state = states_[element];
    return {state, state.image >= 0 ? images_.find(static_cast<std::uint32_t>(state.image)) : nullptr, text(element),
            images_, elements_[element]->resource_id};
}

}  // namespace host
