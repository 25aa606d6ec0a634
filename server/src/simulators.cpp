#include "server/simulators.h"

#include <stdexcept>

namespace server {
namespace {

// The bare token store: nothing moves but what is written into it.
class Tokens final : public ServedSimulator {
public:
    explicit Tokens(host::TokenStore& tokens) : tokens_(tokens) {}
    host::Simulator& simulator() override { return tokens_; }
    std::string model() const override { return "token store"; }
    std::vector<std::string> states() const override { return {"tokens"}; }
    std::string state() const override { return "tokens"; }
    void reset(std::string_view state) override {
        if (state != "tokens") throw std::runtime_error("the token store has one state: tokens");
    }

private:
    host::TokenStore& tokens_;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

std::vector<std::string> simulator_names() { return {"tokens"}; }

std::unique_ptr<ServedSimulator> make_simulator(std::string_view name, host::TokenStore& tokens) {
    if (name == "tokens") return std::make_unique<Tokens>(tokens);
    throw std::runtime_error("unknown simulator '" + std::string(name) + "' (there are: " + joined(simulator_names()) +
                             ")");
}

}  // namespace server
