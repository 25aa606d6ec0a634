// The loader: module files it must refuse, and what it must leave working when it does;
// the exports of every built module.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "host/conventions.h"
#include "host/elf_file.h"
#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// Feeds bad module files to throwaway panels and compares the text of the resulting LoadError with
// expected wording. Two tables drive most of it: prebuilt broken modules, and edits applied to the
// bytes of one good module. Both go through refusal(), which makes a new token store and panel for
// each file, so one case cannot influence the next. The ELF helpers work on a file image held in a
// std::string, before it is written to disk. Other tests keep one panel across several loads, or
// read files with ElfFile alone.
struct Refusal {
    const char* module;
    // A fragment looked for anywhere in the message, so the text around it may change without
    // touching the table.
    const char* reason;
};

// Some reasons carry numbers in their text, such as image 0x100 or the limit of 16777216 pixels
// (4096 x 4096), so a change to such a value has to be repeated here.
const Refusal refusals[] = {
    {"broken_no_linkage", "no export 'Linkage'"},
    {"broken_no_import_table", "no export 'ImportTable'"},
    {"broken_wrong_import_id", "import table does not ask for the panel services"},
    {"broken_wrong_module_id", "wrong module identifier"},
    {"broken_wrong_linkage_version", "wrong linkage version"},
    {"broken_two_gauges", "does not declare exactly one gauge"},
    {"broken_no_gauge_callback", "gauge has no gauge callback"},
    {"broken_no_elements", "gauge has no element chain"},
    {"broken_root_not_static", "root element is not a static image"},
    {"broken_no_root_image", "root image 0x100 is missing"},
    {"broken_junk_image", "image 0x100: PNG data does not decode"},
    {"broken_stray_image", "image 0x100: data lies outside the image section"},
    {"broken_huge_png", "image 0x100: PNG is 23000x23000, declared 10x10"},
    {"broken_over_budget", "image 0x100: the images take more than the 16777216 pixels a module may have"},
    {"broken_readonly_import_table", "'ImportTable' lies in read-only memory"},
    {"broken_readonly_element", "element 1 lies in read-only memory"},
    {"not_a_module", "not an ELF file"},
    {"no_such_file", "cannot open the module file"},
};

// Why a panel of its own refuses the file, which leaves it with no gauge; fails the test
// when the file loads.
std::string refusal(const fs::path& file) {
    // Declared before the panel built on it: locals are destroyed in reverse order, so the store
    // outlives the panel.
    host::TokenStore tokens;
    host::Panel panel(tokens);
    std::string message;
    try {
        panel.load(file);
        // Records the failure and carries on, so the message stays empty and the callers' searches
        // in it fail as well.
        ADD_FAILURE() << "loaded";
    } catch (const host::LoadError& e) {
        // Copied, because the exception is gone when the handler ends. Any exception other than a
        // LoadError leaves this function and fails the calling test.
        message = e.what();
    }
    // Stands behind the handler so that it also catches a load that throws halfway and leaves a
    // gauge behind.
    EXPECT_TRUE(panel.gauges().empty());
    return message;
}

TEST(Loader, RefusesABrokenModuleNamingTheFileAndTheReason) {
    for (const Refusal& r : refusals) {
        // Adds the module's name to failures raised inside refusal() too, which does not know the
        // table row.
        SCOPED_TRACE(r.module);
        const fs::path file = test_module_file(r.module);
        const std::string message = refusal(file);
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(r.reason), std::string::npos) << message;
    }
}

// A module file damaged on its way: cut short, or with offsets and addresses that point
// outside it. Each is refused by name before anything of it is mapped.
struct Damage {
    const char* what;
    // Edits the whole file image in place and may change its length. Each row gets its own copy,
    // so edits do not add up.
    std::function<void(std::string& bytes)> apply;
    const char* reason;
};

// Views the bytes at an offset as an ELF record; assigning through the reference edits the image.
// The caller must pass an offset with room for a whole T, and must not use the reference after
// resizing the string.
template <class T>
T& at(std::string& bytes, std::uint64_t offset) {
    return *reinterpret_cast<T*>(bytes.data() + offset);
}
Elf64_Ehdr& header(std::string& bytes) { return at<Elf64_Ehdr>(bytes, 0); }
// Returns the first program header of the given type, so PT_LOAD means the load segment listed
// first. Throws when there is none: a damage that cannot be applied then fails the test instead of
// leaving the file intact.
Elf64_Phdr& segment(std::string& bytes, std::uint32_t type) {
    for (unsigned i = 0; i < header(bytes).e_phnum; ++i) {
        // Steps by the size of the 64-bit record. With the table right behind the 64-byte ELF
        // header, entry 2 starts at 64 + 2 * 56 = 176.
        auto& p = at<Elf64_Phdr>(bytes, header(bytes).e_phoff + i * sizeof(Elf64_Phdr));
        if (p.p_type == type) return p;
    }
    throw std::runtime_error("no such segment");
}
// Scans the dynamic segment where it lies in the file and returns the first entry with the tag, by
// reference so that callers can change it. The segment's file size bounds the scan, which does not
// stop at a DT_NULL entry.
Elf64_Dyn& dynamic_entry(std::string& bytes, std::int64_t tag) {
    const Elf64_Phdr& d = segment(bytes, PT_DYNAMIC);
    for (std::uint64_t o = d.p_offset; o < d.p_offset + d.p_filesz; o += sizeof(Elf64_Dyn))
        if (at<Elf64_Dyn>(bytes, o).d_tag == tag) return at<Elf64_Dyn>(bytes, o);
    throw std::runtime_error("no such dynamic entry");
}
// The file offset of an address inside a loaded segment.
std::uint64_t file_offset(std::string& bytes, std::uint64_t address) {
    for (unsigned i = 0; i < header(bytes).e_phnum; ++i) {
        auto& p = at<Elf64_Phdr>(bytes, header(bytes).e_phoff + i * sizeof(Elf64_Phdr));
        // Bounded by p_filesz and not p_memsz, since the zero-filled tail of a segment has no
        // bytes in the file. For a segment at file offset 0x2000 and address 0x3000, address
        // 0x3010 gives 0x2010.
        if (p.p_type == PT_LOAD && address >= p.p_vaddr && address < p.p_vaddr + p.p_filesz)
            return p.p_offset + (address - p.p_vaddr);
    }
    throw std::runtime_error("address not in the file");
}
// The minimum keeps this from growing the image: resize alone would pad a shorter file with zero
// bytes.
void cut(std::string& bytes, std::size_t size) { bytes.resize(std::min(size, bytes.size())); }

TEST(Loader, RefusesADamagedModuleFileBeforeMappingIt) {
    // The first cut, 40 bytes, is shorter than the 64-byte ELF header and has a message of its
    // own. The later cuts ask just for "truncated", because which part is found missing first
    // depends on how the module was laid out.
    const Damage damages[] = {
        {"cut inside the ELF header", [](std::string& b) { cut(b, 40); }, "truncated: the ELF header is cut short"},
        {"cut after 1.5 KB", [](std::string& b) { cut(b, 1536); }, "truncated"},
        {"cut after 4 KB", [](std::string& b) { cut(b, 4096); }, "truncated"},
        {"cut after 15 KB", [](std::string& b) { cut(b, 15 * 1024); }, "truncated"},
        {"last byte missing", [](std::string& b) { b.pop_back(); }, "truncated"},
        {"program headers beyond the end", [](std::string& b) { header(b).e_phoff = b.size() - 8; },
         "truncated: the program headers lie outside the file"},
        {"a segment beyond the end", [](std::string& b) { segment(b, PT_LOAD).p_filesz = b.size() + 1; },
         "lies outside the file"},
        {"a segment's offset wrapping past 2^64",
         [](std::string& b) { segment(b, PT_LOAD).p_offset = ~std::uint64_t{0} - 8; }, "lies outside the file"},
        {"section headers beyond the end", [](std::string& b) { header(b).e_shoff = b.size(); },
         "truncated: the section headers lie outside the file"},
        {"section names wrapping past 2^64",
         [](std::string& b) {
             // e_shstrndx is the index of the section that holds the section names, in the table
             // starting at e_shoff.
             auto& names = at<Elf64_Shdr>(b, header(b).e_shoff + header(b).e_shstrndx * sizeof(Elf64_Shdr));
             // Offset plus size wraps: 2^64 - 17 + 64 comes out as 47, which a bounds check on the
             // plain sum would accept.
             names.sh_offset = ~std::uint64_t{0} - 16;
             names.sh_size = 64;
         },
         "lies outside the file"},
        {"the string table's address outside the image",
         [](std::string& b) { dynamic_entry(b, DT_STRTAB).d_un.d_ptr = 0x7FFF00000000; },
         "points outside the loaded segments"},
        {"a relocation outside the image",
         [](std::string& b) {
             // DT_RELA holds an address, not a file offset, so it is translated before the first
             // relocation can be edited in the image.
             const std::uint64_t rela = file_offset(b, dynamic_entry(b, DT_RELA).d_un.d_ptr);
             at<Elf64_Rela>(b, rela).r_offset = 0x7FFF00000000;
         },
         "a relocation at 0x7FFF00000000 lies outside the loaded segments"},
        {"the dynamic section outside the image", [](std::string& b) { segment(b, PT_DYNAMIC).p_vaddr += 1 << 30; },
         "lies outside the loaded segments"},
        {"a program, not a library", [](std::string& b) { header(b).e_type = ET_EXEC; }, "not a shared library"},
        {"another machine", [](std::string& b) { header(b).e_machine = EM_AARCH64; }, "built for another machine"},
        {"32-bit", [](std::string& b) { header(b).e_ident[EI_CLASS] = ELFCLASS32; }, "not a 64-bit ELF file"},
    };
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("damaged_modules." + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ifstream in(module_file("fuel_panel"), std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(in), {}};
    // A stream that did not open yields an empty string, and the edits below would then index
    // bytes that do not exist.
    ASSERT_GT(original.size(), sizeof(Elf64_Ehdr)) << "no built module file to damage";
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bytes = original;
        d.apply(bytes);
        const fs::path file = dir / "fuel_panel.so";
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before refusal() opens the file. Truncating matters because each row reuses the same
        // path.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const std::string message = refusal(file);
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the path.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(d.reason), std::string::npos) << message;
    }
    fs::remove_all(dir);
}

TEST(Loader, OnlyARegularFileOfBoundedSizeIsReadAsAModule) {
    const fs::path big = fs::temp_directory_path() / ("too_large." + std::to_string(getpid()) + ".so");
    // Creates the empty file and closes it at once; resize_file needs an existing file.
    std::ofstream{big};
    // One byte over the limit, the smallest size that has to be refused.
    fs::resize_file(big, host::MAX_MODULE_FILE_BYTES + 1);
    // /dev/zero never reaches an end, so a loader that read first and looked at the file type
    // later would not return.
    const std::pair<fs::path, std::string> cases[] = {
        {"/dev/zero", "is a device or other special file, not a module file"},
        {fs::temp_directory_path(), "is a directory, not a module file"},
        {big, "larger than the " + std::to_string(host::MAX_MODULE_FILE_BYTES) + " bytes a module file may have"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(refusal(file), file.string() + ": " + reason);
    }
    fs::remove(big);
}

TEST(Loader, RecordsInReadOnlyMemoryHandedToTheServicesAreNotWritten) {
    host::TokenStore tokens;
    host::Panel panel(tokens);
    panel.load(module_file("panel_state"));
    panel.load(test_module_file("broken_readonly_records"));
    panel.start();
    // Two cycles repeat the update, and with it the refresh call, yet each service must have
    // warned exactly once.
    panel.cycle(2);
    EXPECT_FALSE(panel.shared("constant")) << "registered";
    for (const char* service : {"register_shared_var", "link_shared_var", "refresh_token_var"})
        EXPECT_EQ(
            count_containing(panel.warnings(), std::string("broken_readonly_records: ") + service, "read-only memory"),
            1u)
            << service;
}

TEST(Loader, ARefusedModuleDoesNotStopTheOthers) {
    host::TokenStore tokens;
    host::Panel panel(tokens);
    // Good and bad files alternate, so a refusal has loads both before and after it that it could
    // disturb.
    const fs::path files[] = {module_file("panel_state"),       test_module_file("broken_two_gauges"),
                              test_module_file("not_a_module"), module_file("panel_state"),
                              test_module_file("probe"),        test_module_file("broken_no_linkage")};
    int refused = 0;
    for (const fs::path& file : files) {
        try {
            panel.load(file);
        } catch (const host::LoadError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 4) << "three broken files and a second gauge of one name";
    // Stops the test here if the count is off, since the next lines index both gauges.
    ASSERT_EQ(panel.gauges().size(), 2u);
    EXPECT_EQ(panel.gauges()[0]->name(), "panel_state");
    EXPECT_EQ(panel.gauges()[1]->name(), "probe");

    panel.start();
    // With the battery on at 24 volts, panel_state is expected to set "power" to 1 during the
    // cycles.
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    panel.cycle(2);
    EXPECT_EQ(panel.shared("power"), 1);
    EXPECT_EQ(panel.shared(probe::UPDATES.text), 2);
    // The string prints power, avail and the unregistered variable. The leading 1 shows that the
    // probe, loaded after refused files, still reads a variable panel_state provides.
    EXPECT_EQ(std::string(panel.gauges()[1]->text(probe::LINKS)), "1 0 0");
}

TEST(Loader, EveryBuiltModuleExportsExactlyItsTwoRecords) {
    std::vector<fs::path> files{test_module_file("probe")};
    for (const auto& entry : fs::directory_iterator(PANEL_MODULE_DIR))
        if (entry.path().extension() == ".so") files.push_back(entry.path());
    // The probe is already in the list, so two files mean at least one came from the directory; an
    // empty directory would otherwise pass unnoticed.
    ASSERT_GE(files.size(), 2u) << "no module in " << PANEL_MODULE_DIR;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::vector<std::string> symbols = host::ElfFile(file).exported_symbols();
        // Sorted because the order of a symbol table carries no meaning here; the expected names
        // are in alphabetical order.
        std::sort(symbols.begin(), symbols.end());
        EXPECT_EQ(symbols, (std::vector<std::string>{"ImportTable", "Linkage"}));
    }
}

TEST(Loader, TheElfReaderRefusesAFileThatIsNoElfNamingIt) {
    const fs::path file = test_module_file("not_a_module");
    try {
        // No panel is involved, so the path in the message has to come from the reader itself.
        host::ElfFile elf(file);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
