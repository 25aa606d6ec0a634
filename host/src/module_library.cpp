#include "host/module_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "host/elf_file.h"

namespace host {
namespace {

#if defined(__x86_64__)
constexpr std::uint16_t HOST_MACHINE = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t HOST_MACHINE = EM_AARCH64;
#else
#error "unknown machine: name its ELF machine code"
#endif

// dlopen hands out one instance per file name; a private in-memory copy of the file,
// opened as /proc/self/fd/<fd>, is a file of its own, so each load starts from the
// module's zeroed state. The copy is sealed, so that nothing can cut it short under the
// mapping, and its descriptor stays open while the library is loaded (`fd_out`
// receives it): were it closed, the next copy would get the same number, hence the
// same name, and dlopen would hand back the instance already loaded.
void* open_fresh_copy(const ElfFile& file, std::string& error, int& fd_out) {
    const std::string& bytes = file.bytes();
    const int fd = memfd_create(file.file().filename().c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        error = "cannot make an in-memory copy";
        return nullptr;
    }
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    written = written && fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
    void* handle = nullptr;
    if (!written) {
        error = "cannot make an in-memory copy";
    } else {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            error = std::string("not a loadable shared library (") + (reason ? reason : "unknown") + ")";
        }
    }
    if (handle)
        fd_out = fd;
    else
        close(fd);
    return handle;
}

ElfFile read_module_file(const std::filesystem::path& file) {
    try {
        return ElfFile(file);
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
}

// The export's symbol, when it is a data object of at least `size` bytes.
bool is_record(void* address, std::size_t size) {
    Dl_info info{};
    void* entry = nullptr;
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    return ELF64_ST_TYPE(symbol->st_info) == STT_OBJECT && symbol->st_size >= size;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) : ModuleLibrary(read_module_file(file)) {}

ModuleLibrary::ModuleLibrary(const ElfFile& elf) : file_(elf.file()) {
    if (elf.type() != ET_DYN) throw LoadError(file_.string() + ": not a shared library");
    if (elf.machine() != HOST_MACHINE)
        throw LoadError(file_.string() + ": built for another machine (ELF machine " + std::to_string(elf.machine()) +
                        ")");
    std::string error;
    handle_ = open_fresh_copy(elf, error, copy_fd_);
    if (!handle_) throw LoadError(file_.string() + ": " + error);
    map_image(elf);

    import_table_ = static_cast<frame::ImportTableRecord*>(dlsym(handle_, "ImportTable"));
    linkage_ = static_cast<frame::ModuleLinkage*>(dlsym(handle_, "Linkage"));
    if (!import_table_) refuse("no export 'ImportTable'");
    if (!linkage_) refuse("no export 'Linkage'");
    if (!is_record(import_table_, sizeof *import_table_)) refuse("'ImportTable' is not an import table record");
    if (!is_record(linkage_, sizeof *linkage_)) refuse("'Linkage' is not a linkage record");
    if (import_table_->entries[0].id != frame::IMPORT_PANEL_SERVICES)
        refuse("import table does not ask for the panel services");
    if (!writable(&import_table_->entries[0].table, sizeof import_table_->entries[0].table))
        refuse("'ImportTable' lies in read-only memory, where the host cannot hand over its services");
    if (linkage_->module_id != frame::MODULE_ID) refuse("wrong module identifier");
    if (linkage_->version != frame::LINKAGE_VERSION) refuse("wrong linkage version");
    if (!linkage_->gauges || !linkage_->gauges[0] || linkage_->gauges[1]) refuse("does not declare exactly one gauge");
    const frame::GaugeHeader& gauge = *linkage_->gauges[0];
    if (!gauge.callback) refuse("gauge has no gauge callback");
    if (!gauge.elements || !*gauge.elements) refuse("gauge has no element chain");
}

// The image's place in memory and its writable parts, from the load address and the
// segments, as the loader maps them: whole pages of each writable segment, less the
// pages it makes read-only again after relocation (the RELRO range, rounded down at
// both ends).
void ModuleLibrary::map_image(const ElfFile& elf) {
    link_map* map = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map) refuse("cannot find the loaded image");
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto down = [&](std::uintptr_t a) { return a & ~(page - 1); };
    const auto up = [&](std::uintptr_t a) { return (a + page - 1) & ~(page - 1); };
    Range relro{};
    bool first = true;
    for (const ElfFile::Segment& s : elf.segments()) {
        const std::uintptr_t begin = map->l_addr + s.vaddr, end = begin + s.memory_size;
        if (s.type == PT_GNU_RELRO) relro = {down(begin), down(end)};
        if (s.type != PT_LOAD) continue;
        image_ = first ? Range{down(begin), up(end)}
                       : Range{std::min(image_.begin, down(begin)), std::max(image_.end, up(end))};
        first = false;
        if (s.flags & PF_W) writable_.push_back({down(begin), up(end)});
    }
    // Take the RELRO pages out of the writable ranges.
    std::vector<Range> left;
    for (const Range& r : writable_) {
        if (relro.end <= r.begin || relro.begin >= r.end) {
            left.push_back(r);
            continue;
        }
        if (r.begin < relro.begin) left.push_back({r.begin, relro.begin});
        if (relro.end < r.end) left.push_back({relro.end, r.end});
    }
    writable_ = std::move(left);
}

bool ModuleLibrary::writable(const void* record, std::size_t size) const {
    const auto begin = reinterpret_cast<std::uintptr_t>(record);
    if (begin + size < begin) return false;
    const std::uintptr_t end = begin + size;
    if (end <= image_.begin || begin >= image_.end) return true;
    return std::any_of(writable_.begin(), writable_.end(),
                       [&](const Range& r) { return begin >= r.begin && end <= r.end; });
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_) dlclose(handle_);
    if (copy_fd_ >= 0) close(copy_fd_);
}

void ModuleLibrary::refuse(const std::string& reason) {
    dlclose(handle_);
    handle_ = nullptr;
    close(copy_fd_);
    copy_fd_ = -1;
    throw LoadError(file_.string() + ": " + reason);
}

}  // namespace host
