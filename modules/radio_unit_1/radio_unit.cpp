// Radio management unit: the frequencies of one COM and one NAV radio (upper and lower
// rows), the transponder code and the ADF frequency, with fixed traffic legends.
//
// The line keys pick which field the tuning knob acts on (a frame marks it) or swap a
// radio's rows; the four strips across the knob then send that field's tuning events.
// One source serves both units: RADIO_UNIT (1 or 2) picks the COM and NAV radio. Both
// units tune the same transponder and ADF.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace radio_unit;

namespace {

// What differs between the two units.
struct Unit {
    Literal<12> com_label, nav_label;
    std::uint32_t com_upper, com_lower, nav_upper, nav_lower;  // packed-decimal frequency tokens
    std::uint32_t com_exchange, nav_exchange;
    std::uint32_t com_strips[4], nav_strips[4];
};

#if RADIO_UNIT == 1
constexpr Unit UNIT{
    "COM1%400.0f",
    "NAV1%400.0f",
    tok::COM1_FREQUENCY,
    tok::COM1_FREQUENCY_LOWER,
    tok::NAV1_FREQUENCY,
    tok::NAV1_FREQUENCY_LOWER,
    evt::COM1_EXCHANGE,
    evt::NAV1_EXCHANGE,
    {evt::COM1_TUNE_STRIP1, evt::COM1_TUNE_STRIP2, evt::COM1_TUNE_STRIP3, evt::COM1_TUNE_STRIP4},
    {evt::NAV1_TUNE_STRIP1, evt::NAV1_TUNE_STRIP2, evt::NAV1_TUNE_STRIP3, evt::NAV1_TUNE_STRIP4},
};
#elif RADIO_UNIT == 2
constexpr Unit UNIT{
    "COM2%400.0f",
    "NAV2%400.0f",
    tok::COM2_FREQUENCY,
    tok::COM2_FREQUENCY_LOWER,
    tok::NAV2_FREQUENCY,
    tok::NAV2_FREQUENCY_LOWER,
    evt::COM2_EXCHANGE,
    evt::NAV2_EXCHANGE,
    {evt::COM2_TUNE_STRIP1, evt::COM2_TUNE_STRIP2, evt::COM2_TUNE_STRIP3, evt::COM2_TUNE_STRIP4},
    {evt::NAV2_TUNE_STRIP1, evt::NAV2_TUNE_STRIP2, evt::NAV2_TUNE_STRIP3, evt::NAV2_TUNE_STRIP4},
};
#else
#error "RADIO_UNIT must be 1 or 2"
#endif

// Refreshed at every update: the ADF frequency's leading and tenths digits.
Token adf_extra{tok::ADF_FREQUENCY_EXTRA};

Shared power{var::POWER};

// The field the tuning knob acts on.
enum Selection : std::int32_t { NONE = 0, COM = 1, NAV = 2, ADF = 3, XPDR = 4 };
std::int32_t selection = NONE;

// Tuning events by selection and strip (strips 1 to 4, left to right); none without a
// selection.
constexpr std::uint32_t NO_EVENT = 0;
constexpr std::uint32_t TUNING[5][4] = {
    {NO_EVENT, NO_EVENT, NO_EVENT, NO_EVENT},
    {UNIT.com_strips[0], UNIT.com_strips[1], UNIT.com_strips[2], UNIT.com_strips[3]},
    {UNIT.nav_strips[0], UNIT.nav_strips[1], UNIT.nav_strips[2], UNIT.nav_strips[3]},
    {evt::ADF_TUNE_STRIP1, evt::ADF_TUNE_STRIP2, evt::ADF_TUNE_STRIP3, evt::ADF_TUNE_STRIP4},
    {evt::XPDR_TUNE_STRIP1, evt::XPDR_TUNE_STRIP2, evt::XPDR_TUNE_STRIP3, evt::XPDR_TUNE_STRIP4},
};

void first_draw() { selection = NONE; }

// Element callbacks

// A COM or NAV frequency: the reading of its packed word.
double frequency(const String* e) { return radio_frequency(e->vars[0].packed()); }

// The transponder code: its leading zeros are lost in the reading (0200 shows 200).
double transponder_code(const String* e) {
    const std::uint32_t v = e->vars[0].packed();
    return read_digits("%u%u%u%u", nibble(v, 3), nibble(v, 2), nibble(v, 1), nibble(v, 0));
}

// The ADF frequency: the leading digit and the tenths come from their own token.
double adf_frequency(const String* e) {
    const std::uint32_t v = e->vars[0].packed(), r = adf_extra.packed();
    return read_digits("%u%u%u%u.%u", nibble(r, 2), nibble(v, 2), nibble(v, 1), nibble(v, 0), nibble(r, 0));
}

// A frame shows round the field the knob tunes.
template <Selection S>
double selection_frame(Icon* e) {
    return light_while(e, selection == S);
}

// Click functions

// A strip sends its event for the selected field; it clicks in any case.
template <int Strip>
std::int32_t tuning_strip(Point*, std::uint32_t) {
    if (selection >= NONE && selection <= XPDR && TUNING[selection][Strip - 1] != NO_EVENT)
        send_key_event(TUNING[selection][Strip - 1], 0);
    play(Sound::Click);
    return 0;
}

// The declaration

const TextStyle green{0x00FF00, 0x00FF00};
const TextStyle white{0xFFFFFF, 0x80FFFF};
const TextStyle pale{0x80FFFF, 0x80FFFF};
const TextStyle yellow{0x00FFFF, 0x00FFFF};
const TextStyle pale_narrow{0x80FFFF, 0x80FFFF, ARIAL_NARROW};
const TextStyle yellow_narrow{0x00FFFF, 0x00FFFF, ARIAL_NARROW};
const TextStyle green_narrow{0x00FF00, 0x00FF00, ARIAL_NARROW};

StaticImage background = static_image(BACKGROUND);                                                              // 0
Icon screen = icon(SCREEN_FACE, SCREEN_AT, 2, bright_pass_through<Icon>);                                       // 1
Icon com_frame = icon(FRAME, COM_FRAME_AT, 2, selection_frame<COM>);                                            // 2
Icon nav_frame = icon(FRAME, NAV_FRAME_AT, 2, selection_frame<NAV>);                                            // 3
Icon xpdr_frame = icon(FRAME, XPDR_FRAME_AT, 2, selection_frame<XPDR>);                                         // 4
Icon adf_frame = icon(FRAME, ADF_FRAME_AT, 2, selection_frame<ADF>);                                            // 5
String com_lower = text({37, 38}, {119, 16}, green, readout<"%.2f", frequency>, UNIT.com_lower);                // 6
String com_upper = text({37, 22}, {119, 16}, white, readout<"%.2f", frequency>, UNIT.com_upper);                // 7
String nav_lower = text({86, 38}, {70, 16}, {0x00FF00, 0x80FFFF}, readout<"%.2f", frequency>, UNIT.nav_lower);  // 8
String nav_upper = text({86, 22}, {70, 16}, {0xFFFFFF, 0x80FF80}, readout<"%.2f", frequency>, UNIT.nav_upper);  // 9
String xpdr_code = text({38, 63}, {118, 16}, pale, readout<"%.0f", transponder_code>, tok::TRANSPONDER_CODE);   // 10
String adf = text({86, 65}, {70, 14}, yellow, readout<"%.2f", adf_frequency>, tok::ADF_FREQUENCY);              // 11
String com_label = text({37, 14}, {119, 12}, pale_narrow, label<UNIT.com_label>);                               // 12
String nav_label = text({85, 14}, {71, 12}, pale_narrow, label<UNIT.nav_label>);                                // 13
String atc_label = text({37, 54}, {119, 12}, pale_narrow, label<"ATC/TCAS%400.0f">);                            // 14
String adf_label = text({86, 54}, {70, 12}, pale_narrow, label<"ADF%400.0f">);                                  // 15
String stndby = text({38, 80}, {118, 13}, yellow_narrow, label<"STNDBY%400.0f">);                               // 16
String stndby_adf = text({94, 80}, {62, 14}, green, label<"ADF%400.0f">);                                       // 17
String tcas = text({36, 94}, {120, 11}, pale_narrow, label<"TCAS  DSPY1%400.0f">);                              // 18
String range = text({35, 105}, {121, 13}, green_narrow, label<"RANGE:%400.0f">);                                // 19
String range_value = text({63, 106}, {93, 16}, green, label<"12%400.0f">);                                      // 20
String above = text({35, 121}, {121, 16}, green_narrow, label<"ABOVE%400.0f">);                                 // 21
Icon screen_cover = power_cover<power>(COVER, COVER_AT);                                                        // 22

Chain<element::COUNT> chain{background, screen,    com_frame,   nav_frame, xpdr_frame,  adf_frame,
                            com_lower,  com_upper, nav_lower,   nav_upper, xpdr_code,   adf,
                            com_label,  nav_label, atc_label,   adf_label, stndby,      stndby_adf,
                            tcas,       range,     range_value, above,     screen_cover};

constexpr std::uint32_t HELD = TRIGGER_LEFT_REPEAT;

MouseAreas mouse_areas{
    Area{COM_SELECT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<selection, COM, CLICK>},
    Area{COM_EXCHANGE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<UNIT.com_exchange>},
    Area{NAV_EXCHANGE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<UNIT.nav_exchange>},
    Area{NAV_SELECT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<selection, NAV, CLICK>},
    Area{XPDR_SELECT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<selection, XPDR, CLICK>},
    Area{ADF_SELECT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<selection, ADF, CLICK>},
    Area{STRIP_1_AREA, CURSOR_HAND, HELD, tuning_strip<1>},
    Area{STRIP_2_AREA, CURSOR_HAND, HELD, tuning_strip<2>},
    Area{STRIP_3_AREA, CURSOR_HAND, HELD, tuning_strip<3>},
    Area{STRIP_4_AREA, CURSOR_HAND, HELD, tuning_strip<4>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power},
    .refreshed = {&adf_extra},
    .zero_at_first_draw = {&power},
    .first_draw = first_draw,
}};

}  // namespace
