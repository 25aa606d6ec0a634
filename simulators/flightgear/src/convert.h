#pragma once
// Conversions between FlightGear's units and the panel's token forms. A conversion that
// cannot give a value the panel can show gives none. The radios' bands, limits and steps
// are the shared radio rules (radio/radio.h); FlightGear gives the frequencies as
// megahertz and kilohertz and the transponder code as a number whose decimal digits are
// its octal ones (1200).
#include <cstdint>
#include <optional>
#include <string>

#include "radio/radio.h"

namespace flightgear_link {

using radio::AdfWords;
using radio::Band;

// Megahertz to the radio's word (118.10 is 0x1810, 118.025 is 0x1802). None outside the band.
std::optional<std::uint32_t> radio_word(double megahertz, Band band);
std::optional<AdfWords> adf_words(double kilohertz);
std::optional<std::uint32_t> squawk_word(double code);
// Up to seven 7-bit characters, the first in the highest bits (character i at
// 2^(7*(6-i))); zero characters are padding. None unless all are printable.
std::optional<std::string> packed_text(double value);
double text_value(const std::string& text);  // the inverse, for recordings made by tests

// The flap surface, 0 up to 1 full (FlightGear's flap-pos-norm; our aircraft's detents 0,
// 8, 20 and 45 degrees at 0, 8/45, 20/45 and 1), to the flap token: each detent at a value
// that the engine display's readout and the flap lever's frames both read as that detent,
// linear between detents while the flaps run, clamped outside.
struct FlapDetent {
    double surface;  // flap-pos-norm
    double token;
};
inline constexpr FlapDetent FLAP_DETENTS[] = {{0, 0}, {8.0 / 45, 4096}, {20.0 / 45, 9557}, {1, 16383}};
double flap_token(double surface);

// Tuning, by the radio rules; a value the panel cannot show stays as it is.
double step_megahertz(double megahertz, Band band, int steps);
double step_fraction(double megahertz, Band band, int steps);
double step_adf(double kilohertz, int step);  // step in tenths of a kilohertz
int step_squawk(int code, int digit);         // digit 0 is the thousands

}  // namespace flightgear_link
