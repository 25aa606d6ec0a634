/*
 * Models the standard atmosphere in two layers: temperature falls linearly up to the tropopause
 * and stays constant above it. Pressure follows from temperature, and density and the speed of
 * sound from both. The airspeed conversions go through impact pressure, which is the same whether
 * expressed at sea level or at altitude.
 */
#include "atmosphere.h"

#include <algorithm>
#include <cmath>

namespace aircraft_model::atmosphere {

namespace {
constexpr double T0 = 288.15;         // K
constexpr double LAPSE = 0.0065;      // K/m
constexpr double TROPOPAUSE = 11000;  // m
constexpr double T11 = T0 - LAPSE * TROPOPAUSE;
constexpr double R = 287.053;  // J/(kg K)
// About 5.256.
constexpr double EXPONENT = GRAVITY / (LAPSE * R);
constexpr double HPA_PER_INHG = 33.8639;

double clamp_altitude(double altitude) { return std::clamp(altitude, -1000.0, 20000.0); }

// Impact pressure of a Mach number at a static pressure, and back.
double impact(double mach, double p) { return p * (std::pow(1 + 0.2 * mach * mach, 3.5) - 1); }
// Undoes impact() step by step: Mach 0.5 gives a ratio of 1.05 to the power 3.5, and the power 2/7
// returns 1.05, hence 0.5. A negative qc has no real root, so the callers keep speeds at zero or
// above.
double mach_from_impact(double qc, double p) { return std::sqrt(5 * (std::pow(qc / p + 1, 2.0 / 7.0) - 1)); }
}  // namespace

double temperature(double altitude) {
    const double h = clamp_altitude(altitude);
    return h < TROPOPAUSE ? T0 - LAPSE * h : T11;
}

double pressure(double altitude) {
    const double h = clamp_altitude(altitude);
    if (h < TROPOPAUSE) return SEA_LEVEL_PRESSURE * std::pow(temperature(h) / T0, EXPONENT);
    // Pressure at the tropopause, where both branches meet without a jump.
    const double p11 = SEA_LEVEL_PRESSURE * std::pow(T11 / T0, EXPONENT);
    return p11 * std::exp(-GRAVITY * (h - TROPOPAUSE) / (R * T11));
}

double density(double altitude) { return pressure(altitude) / (R * temperature(altitude)); }

double speed_of_sound(double altitude) { return std::sqrt(1.4 * R * temperature(altitude)); }

Air air(double altitude) {
    const double t = temperature(altitude), p = pressure(altitude);
    return {t, p, p / (R * t), std::sqrt(1.4 * R * t)};
}

double cas_from_tas(double tas, const Air& air) {
    const double qc = impact(std::max(tas, 0.0) / air.speed_of_sound, air.pressure);
    return SEA_LEVEL_SOUND * mach_from_impact(qc, SEA_LEVEL_PRESSURE);
}

double tas_from_cas(double cas, const Air& air) {
    const double qc = impact(std::max(cas, 0.0) / SEA_LEVEL_SOUND, SEA_LEVEL_PRESSURE);
    return air.speed_of_sound * mach_from_impact(qc, air.pressure);
}

double indicated_altitude(double static_pressure, double setting) {
    const double reference = std::clamp(setting, 25.0, 35.0) * HPA_PER_INHG * 100;
    // Inverts the lower layer's pressure formula from the set reference. At 101325 Pa a setting of
    // 29.92 reads about 0 m, and 30.92 about 276 m.
    return T0 / LAPSE * (1 - std::pow(std::max(static_pressure, 1.0) / reference, 1 / EXPONENT));
}

}  // namespace aircraft_model::atmosphere
