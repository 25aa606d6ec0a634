#pragma once
// The shared-variable registry: the names gauges register on 32-bit storage of their
// own, in registration order, and the links other gauges make to them. No value is
// copied: every reader and writer reaches the owner's storage.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/abi.h"

namespace host {

class Gauge;

struct SharedVariable {
    std::string name;
    std::int32_t* storage;
    const Gauge* owner;
};

class SharedVariables {
public:
    // Registers the name on the owner's storage. Returns why it was refused (an unknown
    // type, a name already registered), empty when it was registered.
    std::string add(std::int32_t* storage, std::uint32_t type, std::string_view name, const Gauge* owner);
    // Points the link at the name's storage; false, with the link left empty (it reads 0
    // and drops writes), when nobody registered the name.
    bool link(frame::SharedVarLink& link, std::string_view name) const;
    // Withdraws the name, if registered.
    void remove(std::string_view name);
    // Withdraws every name the owner registered (a module going away with its storage).
    void remove_owned_by(const Gauge* owner);

    // In registration order.
    const std::vector<SharedVariable>& all() const { return variables_; }
    std::optional<std::int32_t> value(std::string_view name) const;
    // False when nobody registered the name.
    bool set(std::string_view name, std::int32_t value);

private:
    const SharedVariable* find(std::string_view name) const;
    std::vector<SharedVariable> variables_;
};

}  // namespace host
