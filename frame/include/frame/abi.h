#pragma once
// The records a gauge module and its panel host exchange.
//
// A module exports two data symbols, `ImportTable` and `Linkage`; everything else the
// host learns by following their pointers. Each field says in one line who fills it
// and when: "module" fields are static declaration data, "host" fields are the host's
// bookkeeping, written while it runs the module.
//
// Records are plain C layouts on purpose: the host and the modules are built
// separately and meet only here.
#include <cstddef>
#include <cstdint>

namespace frame {

// ---------------------------------------------------------------------------
// Token variables and shared-variable links

// A token value field. For Number tokens the float; for Packed tokens the 32-bit
// packed-decimal word (low bits); for Text tokens a pointer to the host's
// zero-terminated text (the whole 8-byte field on a 64-bit machine).
union TokenValue {
    double number;
    std::uint32_t packed;
    const char* text;
};
static_assert(sizeof(TokenValue) == 8);

// Token id of a variable slot that names no token: the host never refreshes it and
// its value stays 0.
inline constexpr std::uint32_t TOKEN_NONE = 0xFFFFFFFF;

// The host's variable record. Declared by the module with only `id` set.
struct TokenVar {
    std::uint32_t id;     // module: token id (catalogue), or TOKEN_NONE for an unset slot
    const void* pointer;  // host: its own slot for this token, resolved on the first refresh
    std::uint32_t type;   // host: the token's value form (frame::Form), set on refresh
    TokenValue value;     // host: current value, written by refresh_token_var
    TokenValue previous;  // host: value before the last refresh

    double number() const { return value.number; }
    std::uint32_t packed() const { return value.packed; }
    const char* text() const { return value.text ? value.text : ""; }
};

// A module's link to a named shared variable: the same layout as TokenVar, declared
// all zero. link_shared_var stores the owner's storage address in `storage`.
struct SharedVarLink {
    std::uint32_t id;       // module: 0
    std::int32_t* storage;  // host: owner's 32-bit storage, or null when not linked
    std::uint32_t type;     // host: type code of the registration (0x13)
    TokenValue value;       // unused
    TokenValue previous;    // unused
};
static_assert(sizeof(SharedVarLink) == sizeof(TokenVar));
static_assert(offsetof(SharedVarLink, storage) == offsetof(TokenVar, pointer));

// Type code of every shared variable: a 32-bit integer.
inline constexpr std::uint32_t SHARED_VAR_INT32 = 0x13;

// ---------------------------------------------------------------------------
// Panel services: the host's table, handed over in ImportTable before any callback.

using SendKeyEvent = void (*)(std::uint32_t event, std::uint32_t value);
using RegisterSharedVar = void (*)(std::int32_t* storage, std::uint32_t type, const char* name);
using LinkSharedVar = void (*)(SharedVarLink* link, const char* name);
using RefreshTokenVar = void (*)(TokenVar* var);
using UnregisterSharedVar = void (*)(const char* name);

// Entries sit at the slot of their byte offset divided by four in the host's table.
struct PanelServices {
    void* unused_0[0x90 / 4];
    SendKeyEvent send_key_event;            // slot 0x90/4: the simulator acts on the event
    RegisterSharedVar register_shared_var;  // slot 0x94/4: name becomes linkable by every gauge
    void* unused_0x98;
    LinkSharedVar link_shared_var;              // slot 0x9C/4: fills the link's storage pointer
    RefreshTokenVar refresh_token_var;          // slot 0xA0/4: writes the token's current value
    UnregisterSharedVar unregister_shared_var;  // slot 0xA4/4: withdraws the name
    void* unused_0xA8[22];
};
static_assert(offsetof(PanelServices, send_key_event) == 0x90 / 4 * sizeof(void*));
static_assert(offsetof(PanelServices, register_shared_var) == 0x94 / 4 * sizeof(void*));
static_assert(offsetof(PanelServices, link_shared_var) == 0x9C / 4 * sizeof(void*));
static_assert(offsetof(PanelServices, refresh_token_var) == 0xA0 / 4 * sizeof(void*));
static_assert(offsetof(PanelServices, unregister_shared_var) == 0xA4 / 4 * sizeof(void*));

// ---------------------------------------------------------------------------
// Gauge declaration

struct GaugeHeader;
struct ElementHeader;

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Rect {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

// Element kind codes.
enum ElementKind : std::uint32_t {
    KIND_STATIC_IMAGE = 0,
    KIND_NEEDLE = 1,
    KIND_STRING = 2,
    KIND_SLIDER = 3,
    KIND_ICON = 4,
    KIND_MOVING_IMAGE = 5,
    KIND_SPRITE = 6,
};

// Image flag bits; callbacks change only HIDDEN and BRIGHT.
inline constexpr std::uint32_t IMAGE_FLAG_HIDDEN = 0x40000000;
inline constexpr std::uint32_t IMAGE_FLAG_BRIGHT = 0x4;
inline constexpr std::uint32_t IMAGE_FLAGS_DECLARED = 0x83;

// Resource id of string elements, which draw no image.
inline constexpr std::uint32_t NO_RESOURCE = 0xFFFFFFFF;

// Every element record starts with this header.
struct ElementHeader {
    std::uint32_t kind;                   // module: ElementKind
    std::uint32_t resource_id;            // module: first image id; NO_RESOURCE for strings
    Point position;                       // module: gauge pixels; pivot of a needle; 0,0 for sprites
    Point previous_position;              // host
    Point image_offset;                   // module: needle pivot in its image; sprite texture centre
    GaugeHeader* gauge;                   // module: the owning gauge (set when the chain is linked)
    ElementHeader* previous;              // host
    ElementHeader** children;             // module: {next, null}; null on the last element
    const void* const* failures;          // module: empty list (end marker only)
    std::uint32_t image_flags;            // module declares 0x83; callbacks toggle HIDDEN/BRIGHT
    std::uint32_t instrumentation_flags;  // module: 0
    std::uint32_t reserved;               // module: 0
};

struct StaticImage;
struct Needle;
struct String;
struct Slider;
struct Icon;
struct MovingImage;
struct Sprite;

using NeedleCallback = double (*)(Needle*);
using StringCallback = double (*)(String*);
using SliderCallback = double (*)(Slider*);
using IconCallback = double (*)(Icon*);
using MovingImageCallback = double (*)(MovingImage*);
using SpriteCallback = double (*)(Sprite*);

struct NeedlePoint {
    std::int32_t x;      // module: gauge pixels
    std::int32_t y;      // module: gauge pixels
    double value;        // module: value at this point; the table rises in value
    std::int32_t angle;  // host: computed direction, declared 0
};

struct StaticImage {
    ElementHeader header;
};

struct Needle {
    ElementHeader header;
    TokenVar var;               // module: token id or TOKEN_NONE; host refreshes before the callback
    NeedleCallback callback;    // module: returns a value in the units of the point table
    NeedlePoint* points;        // module: 2 to 7 points
    std::uint32_t point_count;  // module
    double max_turn;            // module: 0 (no limit)
};

struct String {
    ElementHeader header;
    TokenVar vars[3];                 // module: only vars[0] is ever set
    StringCallback callback;          // module: writes `text`, returns 0
    std::int32_t width;               // module: text box, gauge pixels
    std::int32_t height;              // module
    std::uint32_t text_colour;        // module: 0x00BBGGRR
    std::uint32_t background_colour;  // module: 0x00BBGGRR
    std::uint32_t highlight_colour;   // module: 0x00BBGGRR
    const char* font;                 // module: "Arial" or "Arial Narrow"
    std::int32_t weight;              // module: 100 .. 900
    std::uint32_t charset;            // module: 1
    std::int32_t size;                // module: 0, the size the host chooses
    std::uint32_t text_flags;         // module: 0x4240
    char* text;                       // host: the text buffer, before the first draw
    std::uint32_t text_capacity;      // host: bytes in `text`, terminator included
};

struct Slider {
    ElementHeader header;
    TokenVar x_var;             // module
    TokenVar y_var;             // module
    SliderCallback x_callback;  // module, or null (value 0)
    SliderCallback y_callback;  // module, or null (value 0)
    double x_scale;             // module: pixels per unit
    double y_scale;             // module: pixels per unit
};

struct Icon {
    ElementHeader header;
    TokenVar var;               // module
    IconCallback callback;      // module: returns k; image resource_id + k is drawn
    std::uint32_t switch_type;  // module: 3
    std::uint32_t count;        // module: 1 to 9 images
    double scale;               // module: 0
    double offset;              // module: 0
};

struct MovingImage {
    ElementHeader header;            // resource_id: the moving image; resource_id + 1: its window
    TokenVar x_var;                  // module
    TokenVar y_var;                  // module
    MovingImageCallback x_callback;  // module, or null
    MovingImageCallback y_callback;  // module, or null
    double x_min, x_max;             // module: value range of the horizontal travel
    double y_min, y_max;             // module: value range of the vertical travel
};

struct Sprite {
    ElementHeader header;              // resource_id: the texture; resource_id + 1: its window
    TokenVar x_var;                    // module
    TokenVar y_var;                    // module
    TokenVar rotation_var;             // module
    SpriteCallback x_callback;         // module, or null
    SpriteCallback y_callback;         // module, or null
    SpriteCallback rotation_callback;  // module, or null
    double x_scale;                    // module: pixels per unit
    double y_scale;                    // module: pixels per unit
    double rotation_scale;             // module: -1 or +1 (degrees per unit)
    float texture_scale_x;             // module: 1.0
    float texture_scale_y;             // module: 1.0
};

// The kind code of each element record.
template <class E>
inline constexpr std::uint32_t kind_of = 0xFFFFFFFF;
template <>
inline constexpr std::uint32_t kind_of<StaticImage> = KIND_STATIC_IMAGE;
template <>
inline constexpr std::uint32_t kind_of<Needle> = KIND_NEEDLE;
template <>
inline constexpr std::uint32_t kind_of<String> = KIND_STRING;
template <>
inline constexpr std::uint32_t kind_of<Slider> = KIND_SLIDER;
template <>
inline constexpr std::uint32_t kind_of<Icon> = KIND_ICON;
template <>
inline constexpr std::uint32_t kind_of<MovingImage> = KIND_MOVING_IMAGE;
template <>
inline constexpr std::uint32_t kind_of<Sprite> = KIND_SPRITE;

// An element header seen as its whole record, checked by kind: null when the element
// is of another kind. Every record starts with its header, so the view is exact.
template <class E>
E* element_as(ElementHeader* header) {
    return header && header->kind == kind_of<E> ? reinterpret_cast<E*>(header) : nullptr;
}
template <class E>
const E* element_as(const ElementHeader* header) {
    return header && header->kind == kind_of<E> ? reinterpret_cast<const E*>(header) : nullptr;
}

// ---------------------------------------------------------------------------
// Mouse areas

using ClickFunction = std::int32_t (*)(Point* point, std::uint32_t mouse_flags);

enum MouseAreaType : std::uint32_t {
    AREA_END_OF_LIST = 0,
    AREA_PARENT = 1,
    AREA_CHILD = 2,
    AREA_END_OF_PARENT = 3,
};

// Cursor codes.
inline constexpr std::int32_t CURSOR_NONE = -1;
inline constexpr std::int32_t CURSOR_UP_ARROW = 1;
inline constexpr std::int32_t CURSOR_DOWN_ARROW = 2;
inline constexpr std::int32_t CURSOR_HAND = 5;

// Trigger flags.
inline constexpr std::uint32_t TRIGGER_LEFT_SINGLE = 0x20000000;  // fires once on press
inline constexpr std::uint32_t TRIGGER_LEFT_REPEAT = 0x20200000;  // press, then repeatedly while held
inline constexpr std::uint32_t TRIGGER_LEFT_DRAG = 0x00800000;    // press and every move while down
inline constexpr std::uint32_t TRIGGER_REPEAT_BIT = 0x00200000;

struct MouseArea {
    std::uint32_t type;           // module: MouseAreaType
    Rect box;                     // module: gauge pixels (child areas)
    std::int32_t cursor;          // module
    std::uint32_t help_id;        // module: 0
    std::uint32_t trigger_flags;  // module
    std::uint32_t event_id;       // module: 0
    ClickFunction click;          // module: child areas
    void* extra;                  // module: null
};

// ---------------------------------------------------------------------------
// Gauge header, linkage and import table

// Gauge callback service codes.
enum ServiceCode : std::int32_t {
    GAUGE_SERVICE_INSTALL = 2,
    GAUGE_SERVICE_INIT = 4,
    GAUGE_SERVICE_UPDATE = 6,
    GAUGE_SERVICE_DRAW = 10,
    GAUGE_SERVICE_KILL = 12,
};

using GaugeCallback = void (*)(GaugeHeader* gauge, std::int32_t service, std::uint32_t extra);
using GaugeRoutine = void (*)();

inline constexpr std::uint32_t GAUGE_HEADER_VERSION = 800;

struct GaugeHeader {
    std::uint32_t header_version;                                           // module: 800
    const char* name;                                                       // module: "KARVELO"
    ElementHeader** elements;                                               // module: variable holding the root element
    GaugeRoutine query, install, initialize, update, generate, draw, kill;  // module: all null
    std::uint32_t reserved_0;                                               // module: 0
    std::uint32_t width_mm;                                                 // module: 100
    std::uint32_t height_mm;                                                // module: 0
    MouseArea* mouse_areas;                                                 // module: the gauge's area list
    GaugeCallback callback;                                                 // module: the only entry point
    std::uint32_t user_data;                                                // module: 0
    void* reserved[8];                                                      // host
};

inline constexpr std::uint32_t MODULE_ID = 0x13;
inline constexpr std::uint32_t LINKAGE_VERSION = 0x800;

struct ModuleLinkage {
    std::uint32_t module_id;     // module: MODULE_ID
    void (*init)();              // module: does nothing
    void (*deinit)();            // module: does nothing
    std::uint32_t reserved[2];   // module: 0
    std::uint32_t version;       // module: LINKAGE_VERSION
    GaugeHeader* const* gauges;  // module: exactly one gauge header, then null
};

inline constexpr std::uint32_t IMPORT_PANEL_SERVICES = 0x0F;

struct ImportEntry {
    std::uint32_t id;      // module: IMPORT_PANEL_SERVICES; 0 ends the table
    PanelServices* table;  // host: its service table, before any callback
};

struct ImportTableRecord {
    ImportEntry entries[2];  // module: {IMPORT_PANEL_SERVICES, null}, {0, null}
};

}  // namespace frame

// The two exports of every module.
extern "C" {
extern frame::ImportTableRecord ImportTable;
extern frame::ModuleLinkage Linkage;
}
