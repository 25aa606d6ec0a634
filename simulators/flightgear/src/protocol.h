#pragma once
// The FlightGear protocol files, generated from the link table.
#include <string>

namespace flightgear_link {

inline constexpr const char* OUTPUT_PROTOCOL = "regional-twin-out";  // file name without .xml
inline constexpr const char* INPUT_PROTOCOL = "regional-twin-in";
std::string output_protocol_xml();
std::string input_protocol_xml();

}  // namespace flightgear_link
