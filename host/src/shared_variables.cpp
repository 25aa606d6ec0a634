/*
 * Keeps a registry of named 32-bit integers whose storage lies elsewhere: it holds only a pointer
 * to each, so reads, writes and links all reach the same memory. Lookups go through one linear
 * search by name, and registration refuses duplicates, so a name has one entry. The storage must
 * stay alive until its entry is removed.
 */
#include "host/shared_variables.h"

#include <algorithm>

namespace host {

const SharedVariable* SharedVariables::find(std::string_view name) const {
    const auto it =
        std::find_if(variables_.begin(), variables_.end(), [&](const SharedVariable& v) { return v.name == name; });
    // The pointer leads into variables_ itself, so don't hold it across an add or a removal.
    return it != variables_.end() ? &*it : nullptr;
}

// Returns an empty string on success, otherwise the reason for refusal, with the list unchanged.
std::string SharedVariables::add(std::int32_t* storage, std::uint32_t type, std::string_view name, const Gauge* owner) {
    if (type != frame::SHARED_VAR_INT32)
        return "shared variable '" + std::string(name) + "' has unknown type " + std::to_string(type);
    if (find(name)) return "shared variable '" + std::string(name) + "' is already registered";
    variables_.push_back({std::string(name), storage, owner});
    return {};
}

bool SharedVariables::link(frame::SharedVarLink& link, std::string_view name) const {
    const SharedVariable* v = find(name);
    if (!v) {
        // An unknown name clears the storage pointer but leaves link.type as it was.
        link.storage = nullptr;
        return false;
    }
    link.storage = v->storage;
    link.type = frame::SHARED_VAR_INT32;
    return true;
}

void SharedVariables::remove_owned_by(const Gauge* owner) {
    std::erase_if(variables_, [owner](const SharedVariable& v) { return v.owner == owner; });
}

void SharedVariables::remove(std::string_view name) {
    std::erase_if(variables_, [&](const SharedVariable& v) { return v.name == name; });
}

std::optional<std::int32_t> SharedVariables::value(std::string_view name) const {
    if (const SharedVariable* v = find(name)) return *v->storage;
    return std::nullopt;
}

bool SharedVariables::set(std::string_view name, std::int32_t value) {
    const SharedVariable* v = find(name);
    if (!v) return false;
    *v->storage = value;
    return true;
}

}  // namespace host
