// A module file with one fault, chosen by a BROKEN_<fault> definition. Written with the
// bare records rather than the frame, so that each fault is exactly the one named.
#include "frame/abi.h"

using namespace frame;

// Builds a minimal gauge module as a chain of plain records: Linkage points to the gauge list, the
// list to a gauge header, and that to its root element and mouse areas. Each definition replaces
// one link of the chain or leaves out an export. ImportTable starts with a null service table, and
// the callback reaches the panel services through it once the host has filled it in. Only the
// read-only records variant calls any service; elsewhere the callback is empty.
#define EXPORT __attribute__((visibility("default")))

namespace {

#if defined(BROKEN_READONLY_RECORDS)
// Records handed to the services for the host to write, all in read-only memory.
const std::int32_t constant_storage = 0;
const SharedVarLink constant_link{};
const TokenVar constant_var{1, nullptr, 0, {}, {}};

// Makes one call per stage that asks the host to write: a registration at install, a link at init
// and a refresh at each update. The const_casts satisfy the parameter types and do not make the
// storage writable.
void gauge_callback(GaugeHeader*, std::int32_t service, std::uint32_t) {
    // Read at each call, not kept in a variable at load, when the pointer is still null.
    PanelServices* s = ImportTable.entries[0].table;
    if (service == GAUGE_SERVICE_INSTALL)
        s->register_shared_var(const_cast<std::int32_t*>(&constant_storage), SHARED_VAR_INT32, "constant");
    if (service == GAUGE_SERVICE_INIT) s->link_shared_var(const_cast<SharedVarLink*>(&constant_link), "power");
    if (service == GAUGE_SERVICE_UPDATE) s->refresh_token_var(const_cast<TokenVar*>(&constant_var));
}
#else
// Unused by some variants.
[[maybe_unused]] void gauge_callback(GaugeHeader*, std::int32_t, std::uint32_t) {}
#endif
[[maybe_unused]] void nothing() {}

const void* const no_failures[] = {nullptr};

// Fills the header fields the variants share. The third null pointer is the list of following
// elements, so a root made here stands alone.
constexpr ElementHeader element(std::uint32_t kind, std::uint32_t image) {
    return ElementHeader{
        kind, image, {0, 0}, {0, 0}, {0, 0}, nullptr, nullptr, nullptr, no_failures, IMAGE_FLAGS_DECLARED, 0, 0};
}

#if defined(BROKEN_ROOT_NOT_STATIC)
// An icon begins its data with the same header type, so it can be put where the gauge expects its
// root; the kind in the header tells them apart.
Icon root_element{element(KIND_ICON, 0x100), {TOKEN_NONE, nullptr, 0, {}, {}}, nullptr, 3, 1, 0, 0};
#elif defined(BROKEN_READONLY_ELEMENT)
// A constant icon after the root: relocated, then made read-only by the loader, while
// the host keeps its token slot in it.
const Icon constant_icon{element(KIND_ICON, 0x100), {TOKEN_NONE, nullptr, 0, {}, {}}, nullptr, 3, 1, 0, 0};
// The root counts as element 0, which makes this icon the "element 1" of the expected refusal.
ElementHeader* const after_root[] = {const_cast<ElementHeader*>(&constant_icon.header), nullptr};
StaticImage root_element{{KIND_STATIC_IMAGE,
                          0x100,
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          nullptr,
                          nullptr,
                          const_cast<ElementHeader**>(after_root),
                          no_failures,
                          IMAGE_FLAGS_DECLARED,
                          0,
                          0}};
#else
StaticImage root_element{element(KIND_STATIC_IMAGE, 0x100)};
#endif
// Points to the common header, so the gauge below is written the same way for an icon root and a
// static one.
[[maybe_unused]] ElementHeader* root = &root_element.header;

// A parent opened and closed at once, then the end of the list: a well-formed list with nothing to
// click.
MouseArea mouse_areas[] = {
    {AREA_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {AREA_END_OF_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {AREA_END_OF_LIST, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

// Takes the callback as a parameter so that one variant can pass null while the other fields stay
// equal.
GaugeHeader gauge(GaugeCallback callback) {
    // The empty braces zero the fields not assigned below.
    GaugeHeader g{};
    g.header_version = GAUGE_HEADER_VERSION;
    g.name = "KARVELO";
#if defined(BROKEN_NO_ELEMENTS)
    g.elements = nullptr;
#else
    g.elements = &root;
#endif
    g.width_mm = 100;
    g.mouse_areas = mouse_areas;
    g.callback = callback;
    return g;
}

#if defined(BROKEN_NO_GAUGE_CALLBACK)
GaugeHeader first = gauge(nullptr);
#else
GaugeHeader first = gauge(gauge_callback);
#endif
#if defined(BROKEN_TWO_GAUGES)
GaugeHeader second = gauge(gauge_callback);
// The closing null ends the list, so the host finds two gauges here and one in the other variants.
[[maybe_unused]] GaugeHeader* const gauges[] = {&first, &second, nullptr};
#else
[[maybe_unused]] GaugeHeader* const gauges[] = {&first, nullptr};
#endif

#if defined(BROKEN_WRONG_MODULE_ID)
[[maybe_unused]] constexpr std::uint32_t module_id = MODULE_ID + 1;
#else
[[maybe_unused]] constexpr std::uint32_t module_id = MODULE_ID;
#endif

#if defined(BROKEN_WRONG_LINKAGE_VERSION)
[[maybe_unused]] constexpr std::uint32_t linkage_version = 0x700;
#else
[[maybe_unused]] constexpr std::uint32_t linkage_version = LINKAGE_VERSION;
#endif

#if defined(BROKEN_WRONG_IMPORT_ID)
[[maybe_unused]] constexpr std::uint32_t import_id = 0x10;
#else
[[maybe_unused]] constexpr std::uint32_t import_id = IMPORT_PANEL_SERVICES;
#endif

}  // namespace

extern "C" {
#if !defined(BROKEN_NO_IMPORT_TABLE) && !defined(BROKEN_READONLY_IMPORT_TABLE)
EXPORT ImportTableRecord ImportTable = {{{import_id, nullptr}, {0, nullptr}}};
#endif
#if !defined(BROKEN_NO_LINKAGE)
// The two function slots get an empty function instead of null, so they can be called.
EXPORT ModuleLinkage Linkage = {module_id, nothing, nothing, {0, 0}, linkage_version, gauges};
#endif
}
