#include "protocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace flightgear_link {
namespace {

std::string file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The protocol files FlightGear loads are the table's: regenerate them with
// `panelhost-flightgear-protocols flightgear/Protocol` after changing the table.
TEST(ProtocolFiles, InTheTreeMatchTheTable) {
    EXPECT_EQ(file(FLIGHTGEAR_DATA_DIR "/Protocol/regional-twin-out.xml"), output_protocol_xml());
    EXPECT_EQ(file(FLIGHTGEAR_DATA_DIR "/Protocol/regional-twin-in.xml"), input_protocol_xml());
}

}  // namespace
}  // namespace flightgear_link
