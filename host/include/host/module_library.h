#pragma once
// Loading a gauge module file. Every load is a fresh instance of the module, with all of
// its state zeroed, even when the same file is loaded twice in one process.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "frame/abi.h"

namespace host {

// A module file refused by the loader; the message names the file and the reason.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModuleLibrary {
public:
    // Loads and validates; throws LoadError.
    explicit ModuleLibrary(const std::filesystem::path& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const std::filesystem::path& file() const { return file_; }
    frame::ImportTableRecord& import_table() const { return *import_table_; }
    frame::ModuleLinkage& linkage() const { return *linkage_; }
    frame::GaugeHeader& gauge() const { return *linkage_->gauges[0]; }

private:
    [[noreturn]] void refuse(const std::string& reason);

    std::filesystem::path file_;
    void* handle_ = nullptr;
    int copy_fd_ = -1;  // the in-memory copy the library was loaded from
    frame::ImportTableRecord* import_table_ = nullptr;
    frame::ModuleLinkage* linkage_ = nullptr;
};

}  // namespace host
