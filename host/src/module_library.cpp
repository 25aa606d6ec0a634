#include "host/module_library.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace host {
namespace {

// dlopen hands out one instance per file name; a private in-memory copy of the file,
// opened as /proc/self/fd/<fd>, is a file of its own, so each load starts from the
// module's zeroed state. The copy's descriptor stays open while the library is loaded
// (`fd_out` receives it): were it closed, the next copy would get the same number, hence
// the same name, and dlopen would hand back the instance already loaded.
void* open_fresh_copy(const std::filesystem::path& file, std::string& error, int& fd_out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    const int fd = memfd_create(file.filename().c_str(), MFD_CLOEXEC);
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

}  // namespace

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) : file_(file) {
    std::string error;
    handle_ = open_fresh_copy(file, error, copy_fd_);
    if (!handle_) throw LoadError(file.string() + ": " + error);

    import_table_ = static_cast<frame::ImportTableRecord*>(dlsym(handle_, "ImportTable"));
    linkage_ = static_cast<frame::ModuleLinkage*>(dlsym(handle_, "Linkage"));
    if (!import_table_) refuse("no export 'ImportTable'");
    if (!linkage_) refuse("no export 'Linkage'");
    if (import_table_->entries[0].id != frame::IMPORT_PANEL_SERVICES)
        refuse("import table does not ask for the panel services");
    if (linkage_->module_id != frame::MODULE_ID) refuse("wrong module identifier");
    if (linkage_->version != frame::LINKAGE_VERSION) refuse("wrong linkage version");
    if (!linkage_->gauges || !linkage_->gauges[0] || linkage_->gauges[1])
        refuse("does not declare exactly one gauge");
    const frame::GaugeHeader& gauge = *linkage_->gauges[0];
    if (!gauge.callback) refuse("gauge has no gauge callback");
    if (!gauge.elements || !*gauge.elements) refuse("gauge has no element chain");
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
