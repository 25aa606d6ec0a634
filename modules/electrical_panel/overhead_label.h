#pragma once
// Fixed captions of the overhead switch panels: a text element whose callback writes
// one constant caption and draws it bright. `label<"OFF">` reads like the panel's
// element table.
#include <algorithm>
#include <cstddef>

#include "frame/gauge.h"

namespace overhead {

// A caption as a template argument.
template <std::size_t N>
struct Caption {
    char text[N];
    constexpr Caption(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <Caption C>
double label(frame::String* element) {
    frame::bright(element);
    frame::print(element, "%s", C.text);
    return 0;
}

}  // namespace overhead
