// The layout reader on any text: a layout, or an error naming the file and line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        host::parse_layout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
