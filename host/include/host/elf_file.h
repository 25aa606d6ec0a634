#pragma once
// Reads the parts of a 64-bit ELF shared library that the host needs without loading
// it: a named section's bytes and the dynamic symbols it defines.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ElfFile {
public:
    // Throws std::runtime_error naming the file when it is not a readable ELF64 file.
    explicit ElfFile(const std::filesystem::path& file);

    std::optional<std::vector<std::uint8_t>> section(const std::string& name) const;
    // Names of the symbols the library exports (defined, global or weak, default visibility).
    std::vector<std::string> exported_symbols() const;

private:
    struct Section {
        std::string name;
        std::uint32_t type;
        std::uint64_t offset, size, link, entry_size;
    };
    std::vector<std::uint8_t> bytes_;
    std::vector<Section> sections_;
    std::filesystem::path file_;
};

}  // namespace host
