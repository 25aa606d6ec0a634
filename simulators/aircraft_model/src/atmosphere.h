#pragma once
// The International Standard Atmosphere up to 20 km, and the airspeeds it relates.
namespace aircraft_model::atmosphere {

inline constexpr double SEA_LEVEL_PRESSURE = 101325.0;  // pascals
inline constexpr double SEA_LEVEL_DENSITY = 1.225;      // kg/m3
inline constexpr double SEA_LEVEL_SOUND = 340.294;      // m/s
inline constexpr double GRAVITY = 9.80665;              // m/s2

// At a geometric altitude in metres (taken as geopotential), clamped to -1 km .. 20 km.
double temperature(double altitude);  // kelvin
double pressure(double altitude);     // pascals
double density(double altitude);      // kg/m3
double speed_of_sound(double altitude);

// Calibrated airspeed from true airspeed and back, subsonic, m/s.
double cas_from_tas(double tas, double altitude);
double tas_from_cas(double cas, double altitude);

// The altitude an altimeter set to `setting` (inches of mercury) reads at a static
// pressure, in metres.
double indicated_altitude(double static_pressure, double setting);

}  // namespace aircraft_model::atmosphere
