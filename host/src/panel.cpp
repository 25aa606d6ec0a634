/*
 * Runs the gauge modules of one panel: it loads each from a file, hands it a table of services,
 * drives it through install, init, update, draw and kill, and collects the key events, shared
 * variables and sound calls it makes on the way. The services get no panel argument, so they find
 * the panel and the gauge through state that a scope guard sets around each call into a module and
 * restores afterwards. Modules are loaded first, then started; cycle() does the regular work, and
 * stop() must come before the modules are unloaded.
 */
#include "host/panel.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <stdexcept>

#include "host/conventions.h"
#include "host/elf_file.h"
#include "host/utf8.h"
#include "sound/gauge_sound.h"

namespace host {
namespace {

// One pointer for the whole process, not one per thread, so two threads must not call into gauges
// at the same time, even on different panels. It is null outside such calls, and the services
// below then do nothing.
Panel* active_panel = nullptr;

// The service table's entries: plain functions, so they reach the panel being called.
void service_send_key_event(std::uint32_t event, std::uint32_t value) {
    if (Panel* p = Panel::active()) p->send_key_event(event, value);
}
void service_register_shared_var(std::int32_t* storage, std::uint32_t type, const char* name) {
    if (Panel* p = Panel::active()) p->register_shared_var(storage, type, name);
}
void service_link_shared_var(frame::SharedVarLink* link, const char* name) {
    if (Panel* p = Panel::active()) p->link_shared_var(link, name);
}
void service_refresh_token_var(frame::TokenVar* var) {
    if (Panel* p = Panel::active()) p->refresh_token_var(var);
}
void service_unregister_shared_var(const char* name) {
    if (Panel* p = Panel::active()) p->unregister_shared_var(name);
}

// Any call that is neither play nor stop is logged as Terminate.
void sound_listener(void*, GaugeSoundCall call, const char* file) {
    if (Panel* p = Panel::active())
        p->sound_called(call == GAUGE_SOUND_PLAY   ? SoundCall::Play
                        : call == GAUGE_SOUND_STOP ? SoundCall::Stop
                                                   : SoundCall::Terminate,
                        file);
}

// "libclock.so" has the stem "libclock" and becomes "clock"; "clock.so" gives the same name, so
// the two cannot be loaded together. The prefix goes only at the very start of the stem.
std::string gauge_name(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    if (name.rfind("lib", 0) == 0) name.erase(0, 3);
    return name;
}

// True when the symbol at `address` is a function (or a function chosen at load time).
bool is_function(void* address) {
    Dl_info info{};
    void* entry = nullptr;
    // An address that matches no symbol leaves `entry` null and counts as no function.
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    const int type = ELF64_ST_TYPE(symbol->st_info);
    return type == STT_FUNC || type == STT_GNU_IFUNC;
}

}  // namespace

// Marks the panel and gauge the host is calling into, for the services the gauge calls.
class Panel::Calling {
public:
    // The initialisers save the old panel and gauge before the body overwrites them, so calls can
    // nest: a gauge called while another is being called hands the marks back when it returns.
    Calling(Panel& panel, const Gauge* gauge)
        : previous_panel_(active_panel), previous_gauge_(panel.calling_), panel_(panel) {
        active_panel = &panel;
        panel.calling_ = gauge;
    }
    // Running in a destructor, this restores the marks on an exception too.
    ~Calling() {
        panel_.calling_ = previous_gauge_;
        active_panel = previous_panel_;
    }
    // The destructor of a copy would put the old marks back a second time, perhaps while a later
    // call is still running.
    Calling(const Calling&) = delete;
    Calling& operator=(const Calling&) = delete;

private:
    Panel* previous_panel_;
    const Gauge* previous_gauge_;
    Panel& panel_;
};

Panel* Panel::active() { return active_panel; }

// ---------------------------------------------------------------------------
// Life cycle

Panel::Panel(Simulator& simulator) : simulator_(&simulator) {
    // Loaded modules hold the address of services_ itself, so the table has to stay where it is
    // for as long as they are mapped.
    services_.send_key_event = service_send_key_event;
    services_.register_shared_var = service_register_shared_var;
    services_.link_shared_var = service_link_shared_var;
    services_.refresh_token_var = service_refresh_token_var;
    services_.unregister_shared_var = service_unregister_shared_var;
    // Reserved once, so cycles append without allocating.
    events_.reserve(MAX_EVENTS_PER_CYCLE);
    queued_.reserve(MAX_EVENTS_PER_CYCLE);
    sounds_.reserve(MAX_SOUNDS_PER_CYCLE);
}

Panel::~Panel() {
    // The kill calls run module code, so they must come while the modules are still loaded.
    stop();
    gauges_.clear();  // unload the modules before the sound library they may hold
    // The listener stays: it hears for whichever panel is being called, and other
    // panels may still hold the library.
    if (sound_library_) dlclose(sound_library_);
}

Gauge& Panel::load(const std::filesystem::path& file) { return load(file, nullptr); }

Gauge& Panel::load(const std::filesystem::path& file, const ImageStore& images) { return load(file, &images); }

// All failures come out as exceptions before the gauge joins gauges_, so a refused file leaves the
// list as it was. The gauge is not started here; that takes a call to start().
Gauge& Panel::load(const std::filesystem::path& file, const ImageStore* read_before) {
    std::optional<ElfFile> elf;
    try {
        elf.emplace(file);  // read once, checked before anything of it is mapped
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
    auto library = std::make_unique<ModuleLibrary>(*elf);
    const std::string name = gauge_name(file);
    // find() returns the first match, so names have to be unique, even between files from
    // different folders.
    if (find(name)) throw LoadError(file.string() + ": a gauge named '" + name + "' is already loaded");
    ImageStore images = read_before ? *read_before : ImageStore::read(*elf);
    // The parsed file goes here, so nothing kept below may point into it.
    elf.reset();
    // This has to be filled in before start() makes the first call into the module, since the
    // module reaches the services through it.
    library->import_table().entries[0].table = &services_;
    gauges_.push_back(std::make_unique<Gauge>(name, std::move(library), std::move(images)));
    return *gauges_.back();
}

void Panel::service(Gauge& gauge, std::int32_t code) {
    Calling calling(*this, &gauge);
    frame::GaugeHeader& header = gauge.header();
    header.callback(&header, code, 0);
}

// Only gauges not yet started are touched, so start() may be called again after further loads.
// Install goes to all of them before the first init: with A and B the order is install A, install
// B, init A, init B. What B registers at install can therefore be linked by A at init, whatever
// the load order.
void Panel::start() {
    std::vector<Gauge*> fresh;
    for (auto& g : gauges_)
        if (!g->started_) fresh.push_back(g.get());
    for (Gauge* g : fresh) service(*g, frame::GAUGE_SERVICE_INSTALL);
    for (Gauge* g : fresh) {
        service(*g, frame::GAUGE_SERVICE_INIT);
        g->started_ = true;
    }
}

void Panel::stop() {
    release();
    for (auto& g : gauges_) {
        // Gauges never started get no kill call, and a second stop(), such as the destructor's,
        // kills none twice.
        if (!g->started_ || g->killed_) continue;
        service(*g, frame::GAUGE_SERVICE_KILL);
        g->killed_ = true;
    }
}

void Panel::restart() {
    stop();
    queued_.clear();  // what the old modules sent is theirs
    for (auto& g : gauges_) {
        // Variables a module left registered at its kill live in the image that goes.
        shared_.remove_owned_by(g.get());
        auto library = std::make_unique<ModuleLibrary>(g->library().file());
        library->import_table().entries[0].table = &services_;
        // The new Gauge is assigned into the old object, so references from load() and the
        // pointers a PanelPicture holds stay valid. The assignment would also reset the revision,
        // so it is saved first.
        const std::uint64_t revision = g->revision_;
        *g = Gauge(g->name_, std::move(library), std::move(g->images_));
        g->revision_ = revision + 1;  // all it shows may change
    }
    start();
}

// Token records in the modules already hold slot numbers from the old simulator, so the new one
// must give each catalogued token the same slot. The check comes before the switch, so a refusal
// leaves the old simulator in place.
void Panel::set_simulator(Simulator& simulator) {
    for (const frame::TokenInfo& token : frame::token_catalogue)
        if (simulator.slot(token.id) != simulator_->slot(token.id))
            throw std::invalid_argument(std::string("the new simulator serves other slots (token ") + token.name +
                                        ") than the ones the token records hold");
    simulator_ = &simulator;
}

// An event sent in one cycle's update reaches the simulator at the start of the next, before the
// tick. The event and sound logs are emptied in each round, so after cycle(3) they hold only what
// came in the third, plus anything sent since.
void Panel::cycle(int count) {
    for (int n = 0; n < count; ++n) {
        for (const KeyEvent& e : queued_) simulator_->key_event(e);
        queued_.clear();
        events_.clear();
        sounds_.clear();
        // Read before this cycle's updates, so the simulator sees the value the gauges left in the
        // cycle before.
        simulator_->panel_systems({.apu_available = shared(frame::var::AVAIL) == 2});
        simulator_->advance_tick();
        ++cycles_;
        // All updates run before the first draw, so no gauge draws from variables that another has
        // yet to update in this cycle.
        for (auto& g : gauges_)
            if (g->started_ && !g->killed_) service(*g, frame::GAUGE_SERVICE_UPDATE);
        for (auto& g : gauges_)
            if (g->started_ && !g->killed_) draw(*g);
        // A click from here comes after the drawing, so its key events wait for the next cycle.
        fire(mouse_.cycled());
    }
}

void Panel::draw(Gauge& gauge) {
    // The module's own draw call comes first, so that evaluation sees the records as it left them.
    service(gauge, frame::GAUGE_SERVICE_DRAW);
    evaluate(gauge);
}

// ---------------------------------------------------------------------------
// Element evaluation and mouse: decided by their own classes, called here

void Panel::evaluate(Gauge& gauge) {
    Calling calling(*this, &gauge);
    evaluator_.evaluate(gauge, *simulator_);
}

bool Panel::press(Gauge& gauge, frame::Point point) {
    const std::optional<Click> click = mouse_.press(gauge, point);
    fire(click);
    // True means that the press hit an area, even one without a handler, where fire() does
    // nothing.
    return click.has_value();
}

void Panel::move(frame::Point point) { fire(mouse_.move(point)); }

void Panel::release() { mouse_.release(); }

void Panel::fire(std::optional<Click> click) {
    if (!click || !click->area->click) return;
    Calling calling(*this, click->gauge);
    click->area->click(&click->point, click->area->trigger_flags);
}

// ---------------------------------------------------------------------------
// Services

void Panel::send_key_event(std::uint32_t event, std::uint32_t value) {
    // queued_ empties at the start of a cycle, so events from clicks between cycles count towards
    // the limit as well. A dropped event is missing from the log too.
    if (queued_.size() == MAX_EVENTS_PER_CYCLE)
        return warn_once("more than " + std::to_string(MAX_EVENTS_PER_CYCLE) +
                         " key events in one cycle; the rest of the cycle's are dropped");
    events_.push_back({calling_, event, value});
    queued_.push_back({event, value});
}

void Panel::register_shared_var(std::int32_t* storage, std::uint32_t type, const char* name) {
    const std::string who = calling_ ? calling_->name() : "?";
    if (!storage || !name) return warn(who + ": registration without storage or name ignored");
    if (!writable_record(storage, sizeof *storage, "register_shared_var")) return;
    // add() returns the reason for a refusal, or an empty string on success.
    if (const std::string refused = shared_.add(storage, type, name, calling_); !refused.empty())
        warn(who + ": " + refused);
}

void Panel::link_shared_var(frame::SharedVarLink* link, const char* name) {
    if (!link || !name || !writable_record(link, sizeof *link, "link_shared_var")) return;
    if (!shared_.link(*link, name))
        warn_once("shared variable '" + std::string(name) + "' is not registered; it reads 0 and ignores writes");
}

void Panel::refresh_token_var(frame::TokenVar* var) {
    if (var && writable_record(var, sizeof *var, "refresh_token_var")) refresh_token(*var, *simulator_);
}

void Panel::unregister_shared_var(const char* name) {
    if (name) shared_.remove(name);
}

// A call without a file name is logged with an empty one.
void Panel::sound_called(SoundCall call, const char* file) {
    PlayedSound sound{calling_, call, {}};
    if (file) {
        // strnlen keeps the read within the array's size, and the cut leaves room for the
        // terminating zero that `{}` put there. For an array of 8 bytes and a name of 10 letters,
        // 8 are looked at, 7 are copied and the last byte stays zero.
        const std::string_view name =
            cut_utf8(std::string_view(file, strnlen(file, sound.file.size())), sound.file.size() - 1);
        std::memcpy(sound.file.data(), name.data(), name.size());
    }
    if (sounds_.size() == MAX_SOUNDS_PER_CYCLE)
        return warn_once("more than " + std::to_string(MAX_SOUNDS_PER_CYCLE) +
                         " sound calls in one cycle; the rest of the cycle's are not logged");
    sounds_.push_back(sound);
}

bool Panel::attach_sound_library(const std::filesystem::path& file) {
    // The first library attached stays; a later call with another file changes nothing and still
    // returns true.
    if (sound_library_) return true;
    if (file.has_parent_path()) {  // a file, not a name for the loader to search: check it first
        try {
            ElfFile checked(file, "library");
        } catch (const std::runtime_error& e) {
            warn(std::string(e.what()) + "; the sound library is not used");
            return false;
        }
    }
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, and not at the
    // first sound.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        warn(file.string() + ": the sound library will not load (" + (reason ? reason : "unknown") + ")");
        return false;
    }
    // What the modules look up and what the host calls must be functions: a data object
    // of that name would be called, and crash.
    bool offers = false;
    for (const char* name : {"GaugePlaySound", "GaugeStopSound", "TerminateSounds", "GaugeSoundListen"}) {
        void* symbol = dlsym(library, name);
        // A missing function is allowed; only one of the wrong type turns the library down.
        if (!symbol) continue;
        if (!is_function(symbol)) {
            warn(file.string() + ": '" + name + "' of the sound library is not a function; the library is not used");
            dlclose(library);
            return false;
        }
        // GaugeSoundListen is the host's own hook and makes no sound, so it does not count as an
        // offer.
        offers |= std::string_view(name) != "GaugeSoundListen";
    }
    if (!offers)
        warn(file.string() +
             ": the sound library offers none of GaugePlaySound, GaugeStopSound and "
             "TerminateSounds; every gauge stays silent");
    if (void* listen = dlsym(library, "GaugeSoundListen"))
        reinterpret_cast<decltype(&GaugeSoundListen)>(listen)(sound_listener, nullptr);
    sound_library_ = library;
    return true;
}

// ---------------------------------------------------------------------------
// Look-ups

Gauge* Panel::find(std::string_view name) const {
    for (const auto& g : gauges_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void Panel::warn(std::string message) { warnings_.push_back(std::move(message)); }

// Caller and text together are the key, so two gauges with the same trouble get one warning each,
// and one that repeats it in later cycles adds none.
void Panel::warn_once(const std::string& what) {
    const std::string who = calling_ ? calling_->name() : "host";
    if (warned_.insert({who, what}).second) warn(who + ": " + what);
}

bool Panel::writable_record(const void* record, std::size_t size, const char* service) {
    // The host writes into records that the module supplies, and a write to read-only memory would
    // crash the process. With no gauge being called there is no module to ask, and the record
    // passes.
    if (!calling_ || calling_->library().writable(record, size)) return true;
    warn_once(std::string(service) + " was handed a record in read-only memory; the call is ignored");
    return false;
}

}  // namespace host

// The system's asynchronous file sound, for the modules that call it: heard by the
// panel being called, like the sound library's calls.
extern "C" __attribute__((visibility("default"))) int PlaySoundA(const char* sound, void*, std::uint32_t) {
    if (host::Panel* p = host::Panel::active()) p->sound_called(host::SoundCall::System, sound);
    // The caller gets 1 even when no panel was there to log the sound.
    return 1;
}
