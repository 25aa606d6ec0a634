#include "host/panel.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/conventions.h"
#include "host/elf_file.h"
#include "host/utf8.h"
#include "sound/gauge_sound.h"

namespace host {
namespace {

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

void sound_listener(void*, GaugeSoundCall call, const char* file) {
    if (Panel* p = Panel::active())
        p->sound_called(call == GAUGE_SOUND_PLAY   ? SoundCall::Play
                        : call == GAUGE_SOUND_STOP ? SoundCall::Stop
                                                   : SoundCall::Terminate,
                        file);
}

std::string gauge_name(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    if (name.rfind("lib", 0) == 0) name.erase(0, 3);
    return name;
}

bool contains(const frame::Rect& box, frame::Point p) {
    // In 64 bits: a point and a box far apart must not wrap into each other.
    return p.x >= box.x && p.y >= box.y && std::int64_t{p.x} - box.x < box.width &&
           std::int64_t{p.y} - box.y < box.height;
}

// True when the symbol at `address` is a function (or a function chosen at load time).
bool is_function(void* address) {
    Dl_info info{};
    void* entry = nullptr;
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    const int type = ELF64_ST_TYPE(symbol->st_info);
    return type == STT_FUNC || type == STT_GNU_IFUNC;
}

std::size_t record_size(std::uint32_t kind) {
    switch (kind) {
        case frame::KIND_NEEDLE: return sizeof(frame::Needle);
        case frame::KIND_STRING: return sizeof(frame::String);
        case frame::KIND_SLIDER: return sizeof(frame::Slider);
        case frame::KIND_ICON: return sizeof(frame::Icon);
        case frame::KIND_MOVING_IMAGE: return sizeof(frame::MovingImage);
        case frame::KIND_SPRITE: return sizeof(frame::Sprite);
        default: return sizeof(frame::StaticImage);
    }
}

template <class E>
double call(double (*callback)(E*), E* element) {
    return callback ? callback(element) : 0.0;
}

}  // namespace

// Marks the panel and gauge the host is calling into, for the services the gauge calls.
class Panel::Calling {
public:
    Calling(Panel& panel, const Gauge* gauge)
        : previous_panel_(active_panel), previous_gauge_(panel.calling_), panel_(panel) {
        active_panel = &panel;
        panel.calling_ = gauge;
    }
    ~Calling() {
        panel_.calling_ = previous_gauge_;
        active_panel = previous_panel_;
    }
    Calling(const Calling&) = delete;
    Calling& operator=(const Calling&) = delete;

private:
    Panel* previous_panel_;
    const Gauge* previous_gauge_;
    Panel& panel_;
};

Panel* Panel::active() { return active_panel; }

// ---------------------------------------------------------------------------
// Gauges

Gauge::Gauge(std::string name, std::unique_ptr<ModuleLibrary> library, ImageStore images)
    : name_(std::move(name)), library_(std::move(library)), images_(std::move(images)) {
    const frame::GaugeHeader& gauge = library_->gauge();
    for (frame::ElementHeader* e = *gauge.elements; e; e = e->children ? e->children[0] : nullptr) {
        if (elements_.size() == MAX_ELEMENTS)
            throw LoadError(library_->file().string() + ": element chain does not end");
        if (e->kind > frame::KIND_SPRITE)
            throw LoadError(library_->file().string() + ": element " + std::to_string(elements_.size()) +
                            " has unknown kind " + std::to_string(e->kind));
        elements_.push_back(e);
    }
    if (elements_.front()->kind != frame::KIND_STATIC_IMAGE)
        throw LoadError(library_->file().string() + ": root element is not a static image");
    // The host writes into element records (token slots, text buffers, needle angles):
    // they must lie where it can.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const frame::ElementHeader* e = elements_[i];
        const std::string element = library_->file().string() + ": element " + std::to_string(i);
        if (e->kind != frame::KIND_STATIC_IMAGE && !library_->writable(e, record_size(e->kind)))
            throw LoadError(element + " lies in read-only memory, where the host cannot keep its values");
        if (e->kind != frame::KIND_NEEDLE) continue;
        const auto* needle = reinterpret_cast<const frame::Needle*>(e);
        if (needle->point_count > MAX_NEEDLE_POINTS)
            throw LoadError(element + " has " + std::to_string(needle->point_count) + " needle points (at most " +
                            std::to_string(MAX_NEEDLE_POINTS) + ")");
        if (needle->points && !library_->writable(needle->points, needle->point_count * sizeof(frame::NeedlePoint)))
            throw LoadError(element + ": needle points lie in read-only memory, where the host cannot keep angles");
    }
    if (!images_.holds(elements_.front()->resource_id)) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%X", elements_.front()->resource_id);
        throw LoadError(library_->file().string() + ": root image " + id + " is missing");
    }
    states_.resize(elements_.size());
    for (frame::ElementHeader* e : elements_) {
        if (e->kind != frame::KIND_NEEDLE) continue;
        auto* needle = reinterpret_cast<frame::Needle*>(e);
        for (std::uint32_t i = 0; needle->points && i < needle->point_count; ++i) {
            frame::NeedlePoint& p = needle->points[i];
            const double dx = static_cast<double>(p.x) - e->position.x, dy = static_cast<double>(p.y) - e->position.y;
            p.angle = static_cast<std::int32_t>(std::lround(std::atan2(dy, dx) * 180.0 / M_PI));
        }
    }

    text_buffers_.assign(elements_.size() * TEXT_BUFFER_SIZE, '\0');
    evaluated_text_.assign(text_buffers_.size(), '\0');
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->kind != frame::KIND_STRING) continue;
        auto* string = reinterpret_cast<frame::String*>(elements_[i]);
        string->text = text_buffers_.data() + i * TEXT_BUFFER_SIZE;
        string->text_capacity = TEXT_BUFFER_SIZE;
    }

    for (frame::MouseArea* a = gauge.mouse_areas; a && a->type != frame::AREA_END_OF_LIST; ++a) {
        if (static_cast<std::size_t>(a - gauge.mouse_areas) == MAX_MOUSE_AREAS)
            throw LoadError(library_->file().string() + ": mouse-area list does not end");
        if (a->type == frame::AREA_CHILD) areas_.push_back(a);
    }
}

int Gauge::width() const { return images_.find(elements_.front()->resource_id)->width(); }
int Gauge::height() const { return images_.find(elements_.front()->resource_id)->height(); }

std::string_view Gauge::text(std::size_t element) const {
    if (element >= elements_.size() || elements_[element]->kind != frame::KIND_STRING) return {};
    const char* buffer = text_buffers_.data() + element * TEXT_BUFFER_SIZE;
    const std::string_view text{buffer, strnlen(buffer, TEXT_BUFFER_SIZE)};
    // A text that fills its buffer was cut where the buffer ends: never inside a character.
    return text.size() + 1 >= TEXT_BUFFER_SIZE ? without_cut_character(text) : text;
}

// ---------------------------------------------------------------------------
// Life cycle

Panel::Panel(Simulator& simulator) : simulator_(&simulator) {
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
    stop();
    gauges_.clear();  // unload the modules before the sound library they may hold
    // The listener stays: it hears for whichever panel is being called, and other
    // panels may still hold the library.
    if (sound_library_) dlclose(sound_library_);
}

Gauge& Panel::load(const std::filesystem::path& file) { return load(file, nullptr); }

Gauge& Panel::load(const std::filesystem::path& file, const ImageStore& images) { return load(file, &images); }

Gauge& Panel::load(const std::filesystem::path& file, const ImageStore* read_before) {
    std::optional<ElfFile> elf;
    try {
        elf.emplace(file);  // read once, checked before anything of it is mapped
    } catch (const std::runtime_error& e) {
        throw LoadError(e.what());
    }
    auto library = std::make_unique<ModuleLibrary>(*elf);
    const std::string name = gauge_name(file);
    if (find(name)) throw LoadError(file.string() + ": a gauge named '" + name + "' is already loaded");
    ImageStore images = read_before ? *read_before : ImageStore::read(*elf);
    elf.reset();
    library->import_table().entries[0].table = &services_;
    gauges_.push_back(std::make_unique<Gauge>(name, std::move(library), std::move(images)));
    return *gauges_.back();
}

void Panel::service(Gauge& gauge, std::int32_t code) {
    Calling calling(*this, &gauge);
    frame::GaugeHeader& header = gauge.header();
    header.callback(&header, code, 0);
}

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
        if (!g->started_ || g->killed_) continue;
        service(*g, frame::GAUGE_SERVICE_KILL);
        g->killed_ = true;
    }
}

void Panel::set_simulator(Simulator& simulator) {
    for (const frame::TokenInfo& token : frame::token_catalogue)
        if (simulator.slot(token.id) != simulator_->slot(token.id))
            throw std::invalid_argument(std::string("the new simulator serves other slots (token ") + token.name +
                                        ") than the ones the token records hold");
    simulator_ = &simulator;
}

void Panel::cycle(int count) {
    for (int n = 0; n < count; ++n) {
        for (const KeyEvent& e : queued_) simulator_->key_event(e);
        queued_.clear();
        events_.clear();
        sounds_.clear();
        simulator_->panel_systems({.apu_available = shared(frame::var::AVAIL) == 2});
        simulator_->advance_tick();
        ++cycles_;
        for (auto& g : gauges_)
            if (g->started_ && !g->killed_) service(*g, frame::GAUGE_SERVICE_UPDATE);
        for (auto& g : gauges_)
            if (g->started_ && !g->killed_) draw(*g);
        if (held_.area && (held_.area->trigger_flags & frame::TRIGGER_REPEAT_BIT) &&
            ++held_.cycles >= REPEAT_DELAY_CYCLES)
            fire(*held_.gauge, *held_.area, held_.point);
    }
}

void Panel::draw(Gauge& gauge) {
    service(gauge, frame::GAUGE_SERVICE_DRAW);
    evaluate(gauge);
}

// ---------------------------------------------------------------------------
// Element evaluation

void Panel::evaluate(Gauge& gauge) {
    Calling calling(*this, &gauge);
    auto refresh = [this](frame::TokenVar& var) {
        if (var.id != frame::TOKEN_NONE) refresh_token_var(&var);
    };
    const std::uint64_t revision = gauge.revision_ + 1;
    bool changed = false;
    for (std::size_t i = 0; i < gauge.elements_.size(); ++i) {
        frame::ElementHeader* e = gauge.elements_[i];
        ElementState& state = gauge.states_[i];
        const ElementState before = state;
        state.values = {};
        state.image = e->resource_id;
        switch (e->kind) {
            case frame::KIND_NEEDLE: {
                auto* n = reinterpret_cast<frame::Needle*>(e);
                refresh(n->var);
                state.values[0] = call(n->callback, n);
                break;
            }
            case frame::KIND_STRING: {
                auto* s = reinterpret_cast<frame::String*>(e);
                for (frame::TokenVar& var : s->vars) refresh(var);
                state.values[0] = call(s->callback, s);
                state.image = -1;
                break;
            }
            case frame::KIND_SLIDER: {
                auto* s = reinterpret_cast<frame::Slider*>(e);
                refresh(s->x_var);
                refresh(s->y_var);
                state.values[0] = call(s->x_callback, s);
                state.values[1] = call(s->y_callback, s);
                break;
            }
            case frame::KIND_ICON: {
                auto* icon = reinterpret_cast<frame::Icon*>(e);
                refresh(icon->var);
                const double k = call(icon->callback, icon);
                state.values[0] = k;
                // Truncated toward zero; nothing for a negative index, NaN or one past the count.
                state.image = k > -1.0 && std::trunc(k) < icon->count
                                  ? static_cast<std::int64_t>(e->resource_id) + static_cast<std::int64_t>(k)
                                  : -1;
                break;
            }
            case frame::KIND_MOVING_IMAGE: {
                auto* m = reinterpret_cast<frame::MovingImage*>(e);
                refresh(m->x_var);
                refresh(m->y_var);
                state.values[0] = call(m->x_callback, m);
                state.values[1] = call(m->y_callback, m);
                break;
            }
            case frame::KIND_SPRITE: {
                auto* s = reinterpret_cast<frame::Sprite*>(e);
                refresh(s->x_var);
                refresh(s->y_var);
                refresh(s->rotation_var);
                state.values[0] = call(s->x_callback, s);
                state.values[1] = call(s->y_callback, s);
                state.values[2] = call(s->rotation_callback, s);
                break;
            }
            default: break;  // static image: nothing to evaluate
        }
        if (state.image >= 0 && !gauge.images_.holds(static_cast<std::uint32_t>(state.image))) state.image = -1;
        state.flags = e->image_flags & (frame::IMAGE_FLAG_HIDDEN | frame::IMAGE_FLAG_BRIGHT);
        if (differs(gauge, i, before)) {
            state.revision = revision;
            changed = true;
        }
    }
    if (changed) gauge.revision_ = revision;
}

bool Panel::differs(Gauge& gauge, std::size_t index, const ElementState& before) {
    const ElementState& now = gauge.states_[index];
    const std::uint32_t kind = gauge.elements_[index]->kind;
    bool text_changed = false;
    if (kind == frame::KIND_STRING) {
        const char* text = gauge.text_buffers_.data() + index * TEXT_BUFFER_SIZE;
        char* last = gauge.evaluated_text_.data() + index * TEXT_BUFFER_SIZE;
        if (std::strncmp(text, last, TEXT_BUFFER_SIZE) != 0) {
            std::memcpy(last, text, TEXT_BUFFER_SIZE);
            text_changed = true;
        }
    }
    if (before.flags != now.flags) return true;
    if (now.flags & frame::IMAGE_FLAG_HIDDEN) return false;  // hidden before and now: nothing shows
    switch (kind) {
        case frame::KIND_STRING: return text_changed;  // its value is ignored
        case frame::KIND_STATIC_IMAGE:
        case frame::KIND_ICON: return before.image != now.image;  // the index only picks the image
        default:
            // Bit for bit: a value that stays NaN has not changed.
            return before.image != now.image || std::memcmp(&before.values, &now.values, sizeof now.values) != 0;
    }
}

// ---------------------------------------------------------------------------
// Mouse

bool Panel::press(Gauge& gauge, frame::Point point) {
    release();
    for (frame::MouseArea* area : gauge.areas_) {
        if (!contains(area->box, point)) continue;
        held_ = {&gauge, area, 0, point};
        fire(gauge, *area, point);
        return true;
    }
    return false;
}

void Panel::move(frame::Point point) {
    if (!held_.area || !(held_.area->trigger_flags & frame::TRIGGER_LEFT_DRAG)) return;
    held_.point = point;
    fire(*held_.gauge, *held_.area, point);
}

void Panel::release() { held_ = {}; }

void Panel::fire(Gauge& gauge, frame::MouseArea& area, frame::Point point) {
    if (!area.click) return;
    Calling calling(*this, &gauge);
    area.click(&point, area.trigger_flags);
}

// ---------------------------------------------------------------------------
// Services

void Panel::send_key_event(std::uint32_t event, std::uint32_t value) {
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
    if (type != frame::SHARED_VAR_INT32)
        return warn(who + ": shared variable '" + name + "' has unknown type " + std::to_string(type));
    if (shared(name)) return warn(who + ": shared variable '" + name + "' is already registered");
    shared_.push_back({name, storage, calling_});
}

void Panel::link_shared_var(frame::SharedVarLink* link, const char* name) {
    if (!link || !name || !writable_record(link, sizeof *link, "link_shared_var")) return;
    auto it = std::find_if(shared_.begin(), shared_.end(), [&](const SharedVariable& v) { return v.name == name; });
    if (it != shared_.end()) {
        link->storage = it->storage;
        link->type = frame::SHARED_VAR_INT32;
        return;
    }
    link->storage = nullptr;
    warn_once("shared variable '" + std::string(name) + "' is not registered; it reads 0 and ignores writes");
}

void Panel::refresh_token_var(frame::TokenVar* var) {
    if (!var || !writable_record(var, sizeof *var, "refresh_token_var")) return;
    auto* slot = static_cast<const TokenSlot*>(var->pointer);
    if (!slot) {
        slot = simulator_->slot(var->id);
        if (!slot) {
            var->previous = var->value;
            var->value = {};
            return;
        }
        var->pointer = slot;
        var->type = static_cast<std::uint32_t>(slot->form);
    }
    var->previous = var->value;
    var->value = slot->value;
}

void Panel::unregister_shared_var(const char* name) {
    if (!name) return;
    std::erase_if(shared_, [&](const SharedVariable& v) { return v.name == name; });
}

void Panel::sound_called(SoundCall call, const char* file) {
    PlayedSound sound{calling_, call, {}};
    if (file) {
        const std::string_view name = cut_utf8(std::string_view(file, strnlen(file, sound.file.size())),
                                               sound.file.size() - 1);
        std::memcpy(sound.file.data(), name.data(), name.size());
    }
    if (sounds_.size() == MAX_SOUNDS_PER_CYCLE)
        return warn_once("more than " + std::to_string(MAX_SOUNDS_PER_CYCLE) +
                         " sound calls in one cycle; the rest of the cycle's are not logged");
    sounds_.push_back(sound);
}

bool Panel::attach_sound_library(const std::filesystem::path& file) {
    if (sound_library_) return true;
    if (file.has_parent_path()) {  // a file, not a name for the loader to search: check it first
        try {
            ElfFile checked(file, "library");
        } catch (const std::runtime_error& e) {
            warn(std::string(e.what()) + "; the sound library is not used");
            return false;
        }
    }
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
        if (!symbol) continue;
        if (!is_function(symbol)) {
            warn(file.string() + ": '" + name + "' of the sound library is not a function; the library is not used");
            dlclose(library);
            return false;
        }
        offers |= std::string_view(name) != "GaugeSoundListen";
    }
    if (!offers)
        warn(file.string() + ": the sound library offers none of GaugePlaySound, GaugeStopSound and "
                             "TerminateSounds; every gauge stays silent");
    if (void* listen = dlsym(library, "GaugeSoundListen"))
        reinterpret_cast<decltype(&GaugeSoundListen)>(listen)(sound_listener, nullptr);
    sound_library_ = library;
    return true;
}

// ---------------------------------------------------------------------------
// Look-ups

std::optional<std::int32_t> Panel::shared(std::string_view name) const {
    for (const SharedVariable& v : shared_)
        if (v.name == name) return *v.storage;
    return std::nullopt;
}

bool Panel::set_shared(std::string_view name, std::int32_t value) {
    for (const SharedVariable& v : shared_)
        if (v.name == name) {
            *v.storage = value;
            return true;
        }
    return false;
}

Gauge* Panel::find(std::string_view name) const {
    for (const auto& g : gauges_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void Panel::warn(std::string message) { warnings_.push_back(std::move(message)); }

void Panel::warn_once(const std::string& what) {
    const std::string who = calling_ ? calling_->name() : "host";
    if (warned_.insert({who, what}).second) warn(who + ": " + what);
}

bool Panel::writable_record(const void* record, std::size_t size, const char* service) {
    if (!calling_ || calling_->library().writable(record, size)) return true;
    warn_once(std::string(service) + " was handed a record in read-only memory; the call is ignored");
    return false;
}

}  // namespace host

// The system's asynchronous file sound, for the modules that call it: heard by the
// panel being called, like the sound library's calls.
extern "C" __attribute__((visibility("default"))) int PlaySoundA(const char* sound, void*, std::uint32_t) {
    if (host::Panel* p = host::Panel::active()) p->sound_called(host::SoundCall::System, sound);
    return 1;
}
