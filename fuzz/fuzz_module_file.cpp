// The module file reader on whole files: the ELF checks that come before a file is
// mapped, its exported symbols and its image section, decoded. Nothing is loaded.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/elf_file.h"
#include "host/images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const host::ElfFile elf("fuzz.so", std::string(reinterpret_cast<const char*>(data), size));
        elf.exported_symbols();
        host::ImageStore::read(elf);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
