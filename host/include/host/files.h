#pragma once
// Reading the files the host is handed (module files, scripts, layouts): only regular
// files, and only up to a size limit, so that a directory, a device or a runaway file is
// refused by name instead of being read until memory runs out.
#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

// The whole file. Throws std::runtime_error "<file>: <reason>" when the file cannot be
// opened, is not a regular file, or holds more than `limit` bytes; `what` names the kind
// of file in the message ("script", "layout", "module file").
std::string read_file(const std::filesystem::path& file, std::uint64_t limit, const char* what);

}  // namespace host
