#pragma once
// Reads the parts of a 64-bit ELF shared library that the host needs without loading
// it: a named section's bytes, the dynamic symbols it defines and its segments. The
// whole file is checked when it is read: every segment, every section and every table
// the dynamic linker follows lies inside the file (or inside the loaded image), with
// every offset-plus-size sum checked without overflow. A file that passes can be
// mapped without reading past its end.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

class ElfFile {
public:
    struct Segment {
        std::uint32_t type, flags;
        std::uint64_t offset, vaddr, file_size, memory_size;
    };

    // Reads the file (at most MAX_MODULE_FILE_BYTES); throws std::runtime_error naming
    // it and the reason when it is not a sound 64-bit little-endian ELF file. `what`
    // names the kind of file in messages.
    explicit ElfFile(const std::filesystem::path& file, const char* what = "module file");
    // The same checks on bytes already read; `file` names them in messages.
    ElfFile(std::filesystem::path file, std::string bytes);

    const std::filesystem::path& file() const { return file_; }
    const std::string& bytes() const { return bytes_; }
    std::uint16_t type() const { return type_; }
    std::uint16_t machine() const { return machine_; }
    const std::vector<Segment>& segments() const { return segments_; }

    // The section's bytes, a view into bytes(); none for a missing or empty-in-file one.
    std::optional<std::span<const std::uint8_t>> section(const std::string& name) const;
    // Names of the symbols the library exports (defined, global or weak, default visibility).
    std::vector<std::string> exported_symbols() const;

private:
    struct Section {
        std::string name;
        std::uint32_t type;
        std::uint64_t offset, size, link, entry_size;
    };
    void check();
    void check_image() const;

    std::string bytes_;
    std::filesystem::path file_;
    std::uint16_t type_ = 0, machine_ = 0;
    std::vector<Segment> segments_;
    std::vector<Section> sections_;
};

}  // namespace host
