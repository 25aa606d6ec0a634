#include "host/elf_file.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace host {
namespace {

template <class T>
T read_at(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        throw std::runtime_error("truncated ELF data");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

std::string read_name(const std::vector<std::uint8_t>& bytes, std::uint64_t table,
                      std::uint64_t table_size, std::uint64_t index) {
    if (index >= table_size || table + table_size > bytes.size()) return {};
    const char* start = reinterpret_cast<const char*>(bytes.data() + table + index);
    return std::string(start, strnlen(start, table_size - index));
}

}  // namespace

ElfFile::ElfFile(const std::filesystem::path& file) : file_(file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    try {
        const auto header = read_at<Elf64_Ehdr>(bytes_, 0);
        if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
            throw std::runtime_error("not a 64-bit ELF file");
        std::vector<Elf64_Shdr> raw;
        for (unsigned i = 0; i < header.e_shnum; ++i)
            raw.push_back(read_at<Elf64_Shdr>(bytes_, header.e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr)));
        if (header.e_shstrndx >= raw.size()) throw std::runtime_error("no section names");
        const Elf64_Shdr& names = raw[header.e_shstrndx];
        for (const Elf64_Shdr& s : raw)
            sections_.push_back({read_name(bytes_, names.sh_offset, names.sh_size, s.sh_name), s.sh_type,
                                 s.sh_offset, s.sh_size, s.sh_link, s.sh_entsize});
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::optional<std::vector<std::uint8_t>> ElfFile::section(const std::string& name) const {
    for (const Section& s : sections_) {
        if (s.name != name) continue;
        if (s.type == SHT_NOBITS || s.offset > bytes_.size() || bytes_.size() - s.offset < s.size)
            return std::nullopt;
        return std::vector<std::uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(s.offset),
                                         bytes_.begin() + static_cast<std::ptrdiff_t>(s.offset + s.size));
    }
    return std::nullopt;
}

std::vector<std::string> ElfFile::exported_symbols() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (s.type != SHT_DYNSYM || s.link >= sections_.size() || s.entry_size != sizeof(Elf64_Sym)) continue;
        const Section& strings = sections_[s.link];
        for (std::uint64_t at = s.offset; at + sizeof(Elf64_Sym) <= s.offset + s.size; at += sizeof(Elf64_Sym)) {
            const auto sym = read_at<Elf64_Sym>(bytes_, at);
            const int bind = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) ||
                ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT)
                continue;
            names.push_back(read_name(bytes_, strings.offset, strings.size, sym.st_name));
        }
    }
    return names;
}

}  // namespace host
