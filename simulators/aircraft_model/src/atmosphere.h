#pragma once
// The International Standard Atmosphere up to 20 km, and the airspeeds it relates.
namespace aircraft_model::atmosphere {

inline constexpr double SEA_LEVEL_PRESSURE = 101325.0;  // pascals
inline constexpr double SEA_LEVEL_DENSITY = 1.225;      // kg/m3
inline constexpr double SEA_LEVEL_SOUND = 340.294;      // m/s
inline constexpr double GRAVITY = 9.80665;              // m/s2

// The air at a geometric altitude in metres (taken as geopotential), clamped to
// -1 km .. 20 km.
struct Air {
    double temperature = 288.15;  // kelvin
    double pressure = SEA_LEVEL_PRESSURE;
    double density = SEA_LEVEL_DENSITY;
    double speed_of_sound = SEA_LEVEL_SOUND;
};
Air air(double altitude);
double temperature(double altitude);
double pressure(double altitude);
double density(double altitude);
double speed_of_sound(double altitude);

// Calibrated airspeed from true airspeed and back, subsonic, m/s.
double cas_from_tas(double tas, const Air& air);
double tas_from_cas(double cas, const Air& air);
inline double cas_from_tas(double tas, double altitude) { return cas_from_tas(tas, atmosphere::air(altitude)); }
inline double tas_from_cas(double cas, double altitude) { return tas_from_cas(cas, atmosphere::air(altitude)); }

// The altitude an altimeter set to `setting` (inches of mercury) reads at a static
// pressure, in metres.
double indicated_altitude(double static_pressure, double setting);

}  // namespace aircraft_model::atmosphere
