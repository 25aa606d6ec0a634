#pragma once
// The panel: it loads the gauges' modules, serves them the service table, runs their life
// cycle and keeps the logs of what they sent, composing the parts that do the rest:
// the shared-variable registry (host/shared_variables.h), element evaluation
// (host/evaluation.h) and mouse dispatch (host/mouse.h). Every call into a module goes
// through the panel, which marks the gauge being called for the services it calls back.
// The rules it follows are in host/conventions.h.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/abi.h"
#include "host/evaluation.h"
#include "host/gauge.h"
#include "host/images.h"
#include "host/module_library.h"
#include "host/mouse.h"
#include "host/shared_variables.h"
#include "host/simulator.h"

namespace host {

struct SentEvent {
    const Gauge* gauge;  // null when sent by nobody the host was calling
    std::uint32_t id;
    std::uint32_t value;
};

enum class SoundCall { Play, Stop, Terminate, System };

struct PlayedSound {
    const Gauge* gauge;
    SoundCall call;
    std::array<char, 64> file;  // zero-terminated, cut to fit
};

class Panel {
public:
    explicit Panel(Simulator& simulator);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Loads a module file; its gauge is named after the file ("fuel_panel.so" is
    // "fuel_panel"). Throws LoadError, naming the file and the reason.
    Gauge& load(const std::filesystem::path& file);
    // The same, with the file's images read before (ImageStore::read): a module loaded
    // again and again need not decode them every time.
    Gauge& load(const std::filesystem::path& file, const ImageStore& images);
    // Installs, then initialises, every gauge loaded since the last start.
    void start();
    // Runs panel cycles.
    void cycle(int count = 1);
    // Kills every started gauge (once).
    void stop();
    // Kills every gauge, loads each from its file again, fresh as at its first load (its
    // state zeroed, its first draw to come), and starts them all. Throws LoadError when
    // a file will no longer load.
    void restart();

    // Sends one service code to one gauge's callback, as the life cycle does.
    void service(Gauge& gauge, std::int32_t code);
    // The draw service call followed by the evaluation of the gauge's element chain.
    void draw(Gauge& gauge);

    // Mouse, in gauge pixels. press returns false when no area holds the point.
    bool press(Gauge& gauge, frame::Point point);
    void move(frame::Point point);
    void release();

    // The sound library the modules find by name: absent until the host loads it from
    // a file; then present until the panel ends. Returns false (the library stays
    // absent) when the file will not load.
    bool attach_sound_library(const std::filesystem::path& file);
    bool sound_library_attached() const { return sound_library_ != nullptr; }

    // Shared variables, in registration order.
    const std::vector<SharedVariable>& shared() const { return shared_.all(); }
    std::optional<std::int32_t> shared(std::string_view name) const { return shared_.value(name); }
    std::optional<std::int32_t> shared(frame::SharedName name) const { return shared(std::string_view(name.text)); }
    bool set_shared(std::string_view name, std::int32_t value) { return shared_.set(name, value); }
    bool set_shared(frame::SharedName name, std::int32_t value) {
        return set_shared(std::string_view(name.text), value);
    }

    Gauge* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Gauge>>& gauges() const { return gauges_; }

    std::uint64_t cycles() const { return cycles_; }
    Simulator& simulator() const { return *simulator_; }
    // Puts another simulator behind the tokens, from the next cycle on. Token records keep
    // the slots they resolved, so it must serve the very slots the present one serves (a
    // simulator that moves the same token store); throws std::invalid_argument otherwise.
    void set_simulator(Simulator& simulator);

    // Sent since the last cycle began.
    const std::vector<SentEvent>& events() const { return events_; }
    const std::vector<PlayedSound>& sounds() const { return sounds_; }
    // Everything the host warned about, oldest first.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Entry points of the service table and of the sound listener.
    void send_key_event(std::uint32_t event, std::uint32_t value);
    void register_shared_var(std::int32_t* storage, std::uint32_t type, const char* name);
    void link_shared_var(frame::SharedVarLink* link, const char* name);
    void refresh_token_var(frame::TokenVar* var);
    void unregister_shared_var(const char* name);
    void sound_called(SoundCall call, const char* file);

    // The panel whose gauge is being called, if any.
    static Panel* active();

private:
    class Calling;

    Gauge& load(const std::filesystem::path& file, const ImageStore* read_before);
    void evaluate(Gauge& gauge);
    // Calls the click function due, if any.
    void fire(std::optional<Click> click);
    void warn(std::string message);
    // Warns of `what` once per gauge being called (the host when none is).
    void warn_once(const std::string& what);
    // False, with a warning, when a module hands a service a record to write that lies
    // in its own read-only memory.
    bool writable_record(const void* record, std::size_t size, const char* service);

    Simulator* simulator_;
    frame::PanelServices services_{};
    std::vector<std::unique_ptr<Gauge>> gauges_;
    SharedVariables shared_;
    ElementEvaluator evaluator_;
    MouseDispatch mouse_;
    std::set<std::pair<std::string, std::string>> warned_;  // (gauge, what) warned of once
    std::vector<SentEvent> events_;
    std::vector<KeyEvent> queued_;
    std::vector<PlayedSound> sounds_;
    std::vector<std::string> warnings_;
    void* sound_library_ = nullptr;
    std::uint64_t cycles_ = 0;
    const Gauge* calling_ = nullptr;
};

}  // namespace host
