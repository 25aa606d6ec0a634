#pragma once
// Loading a gauge module file. Every load is a fresh instance of the module, with all of
// its state zeroed, even when the same file is loaded twice in one process.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/abi.h"

namespace host {

class ElfFile;

// A module file refused by the loader; the message names the file and the reason.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModuleLibrary {
public:
    // Reads, checks, loads and validates; throws LoadError.
    explicit ModuleLibrary(const std::filesystem::path& file);
    // Loads a file already read and checked.
    explicit ModuleLibrary(const ElfFile& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const std::filesystem::path& file() const { return file_; }
    frame::ImportTableRecord& import_table() const { return *import_table_; }
    frame::ModuleLinkage& linkage() const { return *linkage_; }
    frame::GaugeHeader& gauge() const { return *linkage_->gauges[0]; }

    // False when [record, record + size) reaches into the module's image where it is
    // not writable (code, constants, relocated read-only data, gaps): the host must not
    // write there. Memory outside the module's image is not the module's to judge.
    bool writable(const void* record, std::size_t size) const;

private:
    [[noreturn]] void refuse(const std::string& reason);
    void map_image(const ElfFile& file);

    struct Range {
        std::uintptr_t begin, end;
    };
    std::filesystem::path file_;
    void* handle_ = nullptr;
    int copy_fd_ = -1;  // the in-memory copy the library was loaded from
    frame::ImportTableRecord* import_table_ = nullptr;
    frame::ModuleLinkage* linkage_ = nullptr;
    Range image_{};                // the module's loaded image
    std::vector<Range> writable_;  // its writable parts once relocated
};

}  // namespace host
