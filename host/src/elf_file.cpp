/*
 * Reads a 64-bit little-endian ELF file into memory and checks the ranges its headers give before
 * anything is looked up in it. The constructor loads the bytes and runs check(), which goes
 * through the ELF header, the program headers, the loaded image and then the section headers. The
 * first violation throws, so no object exists for a file that failed. section() and
 * exported_symbols() build on this: they use the recorded section ranges without testing them
 * against the file again.
 */
#include "host/elf_file.h"

#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/conventions.h"
#include "host/files.h"

namespace host {
namespace {

// The reason is given without the file's name; the constructor catches the exception and puts the
// path in front.
[[noreturn]] void damaged(const std::string& why) { throw std::runtime_error(why); }

// True when [offset, offset + size) lies inside a range of `total` bytes; no sum can wrap.
bool inside(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    // The first test keeps the subtraction from going below zero. With a total of 100 and an
    // offset of 90, a size of 10 fits and 20 does not; an offset of 100 fits with size 0.
    return offset <= total && size <= total - offset;
}

// Copies the bytes out instead of casting the pointer, since the offset may not be aligned for T.
// T must be a plain structure that can be copied bytewise.
template <class T>
T read_at(const std::string& bytes, std::uint64_t offset) {
    if (!inside(offset, sizeof(T), bytes.size())) damaged("truncated ELF data");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// A zero-terminated name in a string table that lies inside the file; "" past its end.
std::string read_name(const std::string& bytes, std::uint64_t table, std::uint64_t table_size, std::uint64_t index) {
    if (index >= table_size) return {};
    const char* start = bytes.data() + table + index;
    // The length stops at the end of the table, so a last name without a closing zero is cut there
    // instead of running on.
    return std::string(start, strnlen(start, table_size - index));
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

ElfFile::ElfFile(const std::filesystem::path& file, const char* what)
    : ElfFile(file, read_file(file, MAX_MODULE_FILE_BYTES, what)) {}

// Both constructors end here, so the check always runs, and its messages get the path of the file.
ElfFile::ElfFile(std::filesystem::path file, std::string bytes) : bytes_(std::move(bytes)), file_(std::move(file)) {
    try {
        check();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file_.string() + ": " + e.what());
    }
}

void ElfFile::check() {
    const std::uint64_t size = bytes_.size();
    // The magic is tested before the full header size, so a short file of another type is called
    // no ELF file, and a cut-off ELF file is called truncated.
    if (size < SELFMAG || std::memcmp(bytes_.data(), ELFMAG, SELFMAG) != 0) damaged("not an ELF file");
    if (size < sizeof(Elf64_Ehdr)) damaged("truncated: the ELF header is cut short");
    const auto header = read_at<Elf64_Ehdr>(bytes_, 0);
    if (header.e_ident[EI_CLASS] != ELFCLASS64) damaged("not a 64-bit ELF file");
    if (header.e_ident[EI_DATA] != ELFDATA2LSB) damaged("not a little-endian ELF file");
    type_ = header.e_type;
    machine_ = header.e_machine;

    // Program headers: what the dynamic linker maps.
    if (header.e_phnum && header.e_phentsize != sizeof(Elf64_Phdr)) damaged("unknown program header size");
    // The count is a 16-bit field, widened before the multiplication, so the product cannot wrap.
    if (!inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr), size))
        damaged("truncated: the program headers lie outside the file");
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        const auto p = read_at<Elf64_Phdr>(bytes_, header.e_phoff + std::uint64_t{i} * sizeof(Elf64_Phdr));
        const std::string which = "segment " + std::to_string(i);
        if (!inside(p.p_offset, p.p_filesz, size))
            damaged("truncated: " + which + " (" + hex(p.p_offset) + " + " + hex(p.p_filesz) +
                    ") lies outside the file of " + hex(size) + " bytes");
        // An unsigned sum is smaller than one of its parts only when it has wrapped.
        if (p.p_vaddr + p.p_memsz < p.p_vaddr) damaged(which + " wraps around the address space");
        // Memory beyond the file part is filled with zeros, so a loaded segment may need more
        // memory than file but not the reverse.
        if (p.p_type == PT_LOAD && p.p_filesz > p.p_memsz) damaged(which + " holds more file than memory");
        segments_.push_back({p.p_type, p.p_flags, p.p_offset, p.p_vaddr, p.p_filesz, p.p_memsz});
    }
    // Needs segments_ complete. It comes before the sections because a file without section
    // headers leaves this method early.
    check_image();

    // Section headers: where the image section and the symbols are.
    const std::uint64_t count = header.e_shoff ? header.e_shnum : 0;
    // A section count of 0 beside a table offset means that the real count is stored in the first
    // section header, a form that is refused here.
    if (header.e_shoff && count == 0) damaged("unsupported extended section numbering");
    if (count && header.e_shentsize != sizeof(Elf64_Shdr)) damaged("unknown section header size");
    if (!inside(header.e_shoff, count * sizeof(Elf64_Shdr), size))
        damaged("truncated: the section headers lie outside the file");
    std::vector<Elf64_Shdr> raw;
    for (std::uint64_t i = 0; i < count; ++i) {
        raw.push_back(read_at<Elf64_Shdr>(bytes_, header.e_shoff + i * sizeof(Elf64_Shdr)));
        const Elf64_Shdr& s = raw.back();
        // A NOBITS section such as .bss takes up no bytes in the file, so its range is not tested;
        // section() in turn does not hand out its contents.
        if (s.sh_type != SHT_NOBITS && !inside(s.sh_offset, s.sh_size, size))
            damaged("truncated: section " + std::to_string(i) + " (" + hex(s.sh_offset) + " + " + hex(s.sh_size) +
                    ") lies outside the file of " + hex(size) + " bytes");
    }
    // A file without section headers is accepted: section() then finds nothing and
    // exported_symbols() returns an empty list.
    if (raw.empty()) return;
    // The loop above has tested the range of this table against the file, which read_name relies
    // on.
    if (header.e_shstrndx >= raw.size() || raw[header.e_shstrndx].sh_type != SHT_STRTAB) damaged("no section names");
    const Elf64_Shdr& names = raw[header.e_shstrndx];
    for (const Elf64_Shdr& s : raw)
        sections_.push_back({read_name(bytes_, names.sh_offset, names.sh_size, s.sh_name), s.sh_type, s.sh_offset,
                             s.sh_size, s.sh_link, s.sh_entsize});
}

// What the dynamic linker reads from the loaded image rather than from the file (the
// dynamic section, notes, the thread-local image) must lie inside a loaded segment, and
// so must every table the dynamic section points at.
void ElfFile::check_image() const {
    // The whole range must lie in one loadable segment. from_file limits it to the part backed by
    // file bytes; otherwise the zero-filled rest of the segment counts too.
    auto loaded = [&](std::uint64_t address, std::uint64_t length, bool from_file) {
        for (const Segment& s : segments_)
            if (s.type == PT_LOAD && address >= s.vaddr &&
                inside(address - s.vaddr, length, from_file ? s.file_size : s.memory_size))
                return true;
        return false;
    };
    const Segment* dynamic = nullptr;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const bool read_by_loader =
            s.type == PT_DYNAMIC || s.type == PT_NOTE || s.type == PT_GNU_PROPERTY || s.type == PT_TLS;
        // A segment without file bytes gives nothing to read, so it is passed over.
        if (read_by_loader && s.file_size && !loaded(s.vaddr, s.file_size, true))
            damaged("segment " + std::to_string(i) + " lies outside the loaded segments");
        if (s.type == PT_DYNAMIC) dynamic = &s;
    }
    if (!dynamic) return;

    struct Table {
        std::int64_t address_tag, size_tag;  // size_tag 0: a table of unknown length, checked at its start
        std::uint64_t address = 0, size = 0;
        bool seen = false;
    };
    Table tables[] = {{DT_HASH, 0},
                      {DT_GNU_HASH, 0},
                      {DT_STRTAB, DT_STRSZ},
                      {DT_SYMTAB, 0},
                      {DT_RELA, DT_RELASZ},
                      {DT_REL, DT_RELSZ},
                      {DT_JMPREL, DT_PLTRELSZ},
                      {DT_INIT, 0},
                      {DT_FINI, 0},
                      {DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
                      {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
                      {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ},
                      {DT_VERSYM, 0},
                      {DT_VERDEF, 0},
                      {DT_VERNEED, 0},
                      {DT_PLTGOT, 0},
                      {DT_RELR, DT_RELRSZ}};
    // Stops at DT_NULL or when less than a whole entry is left: with entries of 16 bytes, a
    // segment of 40 holds two. A table's size may come before or after its address, so both are
    // collected here and checked after the loop.
    for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic->file_size; at += sizeof(Elf64_Dyn)) {
        const auto entry = read_at<Elf64_Dyn>(bytes_, dynamic->offset + at);
        if (entry.d_tag == DT_NULL) break;
        for (Table& t : tables) {
            if (entry.d_tag == t.address_tag) {
                t.address = entry.d_un.d_ptr;
                t.seen = true;
            }
            if (t.size_tag && entry.d_tag == t.size_tag) t.size = entry.d_un.d_val;
        }
    }
    // A size of at least 1 makes the check cover the first byte of a table whose length is unknown
    // or 0.
    for (const Table& t : tables)
        if (t.seen && !loaded(t.address, std::max<std::uint64_t>(t.size, 1), false))
            damaged("dynamic entry " + std::to_string(t.address_tag) + " points outside the loaded segments");

    // Each relocation writes one word of the image: it must land inside it.
    for (const Table& t : tables) {
        if (!t.seen || (t.address_tag != DT_RELA && t.address_tag != DT_JMPREL)) continue;
        // Finds the segment whose file part holds the whole table, because the entries are read
        // from the file and not from memory.
        for (const Segment& s : segments_) {
            if (s.type != PT_LOAD || t.address < s.vaddr || !inside(t.address - s.vaddr, t.size, s.file_size)) continue;
            for (std::uint64_t at = 0; at + sizeof(Elf64_Rela) <= t.size; at += sizeof(Elf64_Rela)) {
                // Turns the table's address into a file offset: with a segment at address 0x1000
                // and file offset 0x400, a table at 0x1200 starts at offset 0x600.
                const auto r = read_at<Elf64_Rela>(bytes_, s.offset + (t.address - s.vaddr) + at);
                // The target is measured against the memory size, since a relocation may write to
                // the zero-filled part of a segment.
                if (!loaded(r.r_offset, sizeof(std::uint64_t), false))
                    damaged("a relocation at " + hex(r.r_offset) + " lies outside the loaded segments");
            }
            break;
        }
    }
}

// The span points into bytes_ and must not be used after the ElfFile is gone. The first section of
// that name decides; nullopt stands for a missing section and for one without file contents.
std::optional<std::span<const std::uint8_t>> ElfFile::section(const std::string& name) const {
    for (const Section& s : sections_) {
        if (s.name != name) continue;
        if (s.type == SHT_NOBITS) return std::nullopt;
        return std::span(reinterpret_cast<const std::uint8_t*>(bytes_.data()) + s.offset, s.size);
    }
    return std::nullopt;
}

// Lists the names that other modules can bind to, read from the dynamic symbol table and not from
// the full one, which stripping may remove.
std::vector<std::string> ElfFile::exported_symbols() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        // The loop below steps by sizeof(Elf64_Sym), so a table with another entry size is
        // skipped, as is one whose link names no section.
        if (s.type != SHT_DYNSYM || s.link >= sections_.size() || s.entry_size != sizeof(Elf64_Sym)) continue;
        const Section& strings = sections_[s.link];
        if (strings.type != SHT_STRTAB) continue;
        for (std::uint64_t i = 0; i < s.size / sizeof(Elf64_Sym); ++i) {
            const auto sym = read_at<Elf64_Sym>(bytes_, s.offset + i * sizeof(Elf64_Sym));
            const int bind = ELF64_ST_BIND(sym.st_info);
            // Undefined symbols are imports, and local, hidden or protected ones are left out as
            // well.
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) ||
                ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT)
                continue;
            names.push_back(read_name(bytes_, strings.offset, strings.size, sym.st_name));
        }
    }
    return names;
}

}  // namespace host
