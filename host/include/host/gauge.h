#pragma once
// A loaded gauge: its module, its images, its element chain and mouse areas as checked
// at load, and what the last evaluation of its elements made of them (ElementState,
// the texts, the revision). The panel (host/panel.h) runs it; the element evaluator
// (host/evaluation.h) records its evaluation.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/abi.h"
#include "host/images.h"
#include "host/kinds.h"
#include "host/module_library.h"

namespace host {

class Gauge {
public:
    // Throws LoadError when the declaration is malformed or its root image is missing.
    Gauge(std::string name, std::unique_ptr<ModuleLibrary> library, ImageStore images);

    const std::string& name() const { return name_; }
    ModuleLibrary& library() const { return *library_; }
    frame::GaugeHeader& header() const { return library_->gauge(); }
    const ImageStore& images() const { return images_; }
    // The gauge's size: its root image's size.
    int width() const;
    int height() const;

    // The element chain, root first, and what the last draw made of each element.
    const std::vector<frame::ElementHeader*>& elements() const { return elements_; }
    const std::vector<ElementState>& states() const { return states_; }
    // The child areas, in hit-test order.
    const std::vector<frame::MouseArea*>& areas() const { return areas_; }

    // The element's text (string elements), empty for other kinds.
    std::string_view text(std::size_t element) const;
    // For a string element, from its declaration: the string elements whose boxes start
    // to the right of its box, within it and the gauge, on rows it shares (the texts its
    // own may run into, the MAX_TEXT_NEIGHBOURS nearest, nearest first); and the first
    // MAX_TEXT_COVERS static images and icons after it in the chain that stand at or
    // above and left of its box (the images that may hide it). Empty for other kinds.
    std::span<const std::uint32_t> text_neighbours(std::size_t element) const;
    std::span<const std::uint32_t> text_covers(std::size_t element) const;
    // The element as the last evaluation left it, for drawing.
    Evaluated evaluated(std::size_t element) const;

    // Grows by one at every evaluation that changes what the gauge shows: an element's
    // values, image, hidden or bright bit, or text (a hidden element changes nothing
    // while it stays hidden); a text changes too when a text beside it or an image that
    // may hide it changes, since its size follows from them. Drawings compare it with the
    // revision they drew.
    std::uint64_t revision() const { return revision_; }

private:
    friend class Panel;             // starts and kills it
    friend class ElementEvaluator;  // records its evaluation
    std::string name_;
    std::unique_ptr<ModuleLibrary> library_;
    ImageStore images_;
    std::vector<frame::ElementHeader*> elements_;
    std::vector<ElementState> states_;
    std::vector<frame::MouseArea*> areas_;
    std::vector<std::vector<std::uint32_t>> text_neighbours_, text_covers_;  // per element
    std::vector<char> text_buffers_;                                         // TEXT_BUFFER_SIZE bytes per element
    std::vector<char> evaluated_text_;  // the texts as the last evaluation left them
    std::uint64_t revision_ = 0;
    bool started_ = false;
    bool killed_ = false;
};

}  // namespace host
