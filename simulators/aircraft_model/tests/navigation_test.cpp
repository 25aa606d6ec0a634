// The receivers and the GPS at known places around the home airport, and an ILS
// approach flown by the autopilot down to the runway.
#include <cmath>

#include "geo.h"
#include "navdata.h"
#include "rig.h"

namespace model_test {
namespace {

using aircraft_model::geo::LatLon;
using aircraft_model::geo::moved;
namespace navdata = aircraft_model::navdata;

constexpr double NM = 1852;
const LatLon THRESHOLD = navdata::HOME.threshold;
constexpr double FIELD = navdata::HOME.elevation;

// Puts the aircraft at a place and height (metres above the field) and steps once.
void place(Rig& rig, LatLon where, double height, double heading) {
    rig.write(tok::LATITUDE, where.lat * 40007000.0 / 360);
    rig.write(tok::LONGITUDE, where.lon * 281474976710656.0 / 360);
    rig.write(tok::ALTITUDE_METRES, FIELD + height);
    rig.write(tok::HEADING, heading);
    rig.tick();
}

double glide_height(double metres_from_glideslope, double degrees) {
    return metres_from_glideslope * std::tan(degrees * 3.14159265358979323846 / 180);
}

struct Powered : ::testing::Test {
    Powered() { rig.press(evt::MASTER_BATTERY_TOGGLE); }
    Rig rig;
};

TEST_F(Powered, LocalizerAndGlideslopeOnTheApproach) {
    // 5 NM out on the centreline, the great circle from the localizer antenna through the
    // threshold; the glideslope antenna stands 300 m past the threshold, the localizer's
    // 2700 m, at the far end.
    const LatLon localizer = navdata::NAVAIDS[0].position;
    const LatLon on_centreline = moved(localizer, aircraft_model::geo::bearing(localizer, THRESHOLD), 2700 + 5 * NM);
    const double to_glideslope = 5 * NM + 300, to_localizer = 5 * NM + 2700;
    struct Case {
        const char* name;
        double north, degrees;  // metres north of the centreline; angle above the runway
        double course, glideslope;
    };
    for (const Case& c :
         {Case{"on both beams", 0, 3.0, 0, 0},
          Case{"half a degree right of the course", to_localizer * std::tan(0.5 * 3.14159265 / 180), 3.0, -25.4, 0},
          Case{"half a scale above the path", 0, 3.35, 0, 63.5}, Case{"a full scale below", 0, 2.0, 0, -127}}) {
        SCOPED_TRACE(c.name);
        place(rig, moved(on_centreline, 0, c.north), glide_height(to_glideslope, c.degrees), 270);
        EXPECT_EQ(rig.text(tok::NAV1_IDENT), "IKVL");
        EXPECT_NEAR(rig.number(tok::COURSE_DEVIATION), c.course, 1);
        EXPECT_EQ(rig.number(tok::GLIDESLOPE_AVAILABLE), 1);
        EXPECT_NEAR(rig.number(tok::GLIDESLOPE_DEVIATION), c.glideslope, 1.5);
        EXPECT_NEAR(rig.number(tok::RADIO_DISTANCE),
                    std::hypot(to_glideslope, glide_height(to_glideslope, c.degrees)) / NM, 0.02);
    }
    // Beyond the glideslope's 10 NM the localizer alone; abeam the airport neither.
    place(rig, moved(THRESHOLD, 90, 15 * NM), 1000, 270);
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "IKVL");
    EXPECT_EQ(rig.number(tok::GLIDESLOPE_AVAILABLE), 0);
    place(rig, moved(THRESHOLD, 0, 5 * NM), 1000, 270);
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "");
    EXPECT_EQ(rig.number(tok::COURSE_DEVIATION), 0);
    EXPECT_EQ(rig.number(tok::RADIO_DISTANCE), 0);
}

TEST_F(Powered, VorCourseDeviationAndDistance) {
    rig.write_packed(tok::NAV1_FREQUENCY, 0x1340);  // KVL
    rig.write(tok::SELECTED_COURSE, 90);
    const LatLon kvl = navdata::NAVAIDS[1].position;
    place(rig, moved(kvl, 90, 10 * NM), 1000, 90);
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "KVL");
    EXPECT_NEAR(rig.number(tok::COURSE_DEVIATION), 0, 0.5);
    EXPECT_NEAR(rig.number(tok::RADIO_DISTANCE), 10, 0.05);
    EXPECT_EQ(rig.number(tok::GLIDESLOPE_AVAILABLE), 0);
    // A mile right of the outbound course: the needle shows the course to the left.
    place(rig, moved(moved(kvl, 90, 10 * NM), 180, NM), 1000, 90);
    EXPECT_NEAR(rig.number(tok::COURSE_DEVIATION), -std::asin(1 / std::hypot(10.0, 1.0)) * 180 / 3.14159265 / 10 * 127,
                2);
    // Flying toward the station on the same course, the sense holds: right of it, course to the left.
    place(rig, moved(moved(kvl, 270, 10 * NM), 180, NM), 1000, 90);
    EXPECT_LT(rig.number(tok::COURSE_DEVIATION), -50);
}

TEST_F(Powered, BearingPointersAndTheirStations) {
    // At the threshold the NDB stands 4 NM behind; DOR, 40 NM away, is below the horizon.
    rig.write(tok::HEADING, 270);
    rig.tick();
    EXPECT_NEAR(rig.number(tok::ADF_BEARING), 180, 0.5);
    EXPECT_EQ(rig.number(tok::VOR2_BEARING), 90);
    rig.write(tok::HEADING, 180);
    rig.tick();
    EXPECT_NEAR(rig.number(tok::ADF_BEARING), 270, 0.5);
    rig.send(evt::ADF_TUNE_STRIP3);  // 375.5 kHz: no station
    rig.tick();
    EXPECT_EQ(rig.number(tok::ADF_BEARING), 90);

    place(rig, THRESHOLD, 1800, 270);
    const double to_dor = aircraft_model::geo::bearing(THRESHOLD, navdata::NAVAIDS[2].position);
    EXPECT_NEAR(rig.number(tok::VOR2_BEARING), to_dor - 270, 0.5);
}

TEST_F(Powered, FlightPlanLegsAndSequencing) {
    rig.tick();
    const LatLon ermin = navdata::FLIGHT_PLAN[0].position;
    EXPECT_EQ(rig.number(tok::WAYPOINT_VALID), 1);
    EXPECT_EQ(rig.text(tok::WAYPOINT_IDENT), "ERMIN");
    EXPECT_EQ(rig.text(tok::NEXT_WAYPOINT_IDENT), "ERMIN");
    EXPECT_NEAR(rig.number(tok::WAYPOINT_DISTANCE), aircraft_model::geo::distance(THRESHOLD, ermin) / NM, 1e-6);
    EXPECT_NEAR(rig.number(tok::GPS_WAYPOINT_DISTANCE), rig.number(tok::WAYPOINT_DISTANCE) * NM, 1e-6);
    EXPECT_NEAR(rig.number(tok::WAYPOINT_BEARING), 270, 0.5);
    EXPECT_NEAR(rig.number(tok::LEG_TRACK), 270, 0.5);
    EXPECT_NEAR(rig.number(tok::CROSS_TRACK), 0, 1);
    EXPECT_EQ(rig.number(tok::NEXT_WAYPOINT_LATITUDE), ermin.lat);
    EXPECT_EQ(rig.number(tok::NEXT_WAYPOINT_LONGITUDE), ermin.lon);

    // A mile north of the westbound leg is right of it.
    place(rig, moved(moved(THRESHOLD, 270, 6 * NM), 0, NM), 1000, 270);
    EXPECT_NEAR(rig.number(tok::CROSS_TRACK), -NM, 5);
    // Within a mile of ERMIN the next leg becomes active.
    place(rig, moved(ermin, 90, 0.9 * NM), 1000, 270);
    EXPECT_EQ(rig.text(tok::WAYPOINT_IDENT), "FOLKA");
    EXPECT_NEAR(rig.number(tok::LEG_TRACK), aircraft_model::geo::bearing(ermin, navdata::FLIGHT_PLAN[1].position),
                1e-9);
}

TEST(Receivers, NeedTheBus) {
    Rig rig;
    rig.tick();
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "");
    EXPECT_EQ(rig.text(tok::WAYPOINT_IDENT), "");
    EXPECT_EQ(rig.number(tok::WAYPOINT_VALID), 0);
    EXPECT_EQ(rig.number(tok::ADF_BEARING), 90);
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "IKVL");
    EXPECT_EQ(rig.number(tok::WAYPOINT_VALID), 1);
}

// From 12 NM out, south of the centreline at 3000 ft with flaps 20 and the gear down,
// APP captures the localizer and the glideslope and the autopilot flies to the runway.
TEST(Approach, CapturesBothBeamsAndLandsOnTheRunway) {
    Rig rig("cruise");
    rig.press(evt::NAV_SOURCE_TOGGLE);  // from the GPS to the NAV radio
    rig.write_packed(tok::NAV1_FREQUENCY, 0x1030);
    rig.write(tok::SELECTED_ALTITUDE, 3000);
    place(rig, moved(moved(THRESHOLD, 90, 12 * NM), 180, 1.5 * NM), 3000 * 0.3048 - FIELD, 300);
    rig.write(tok::AIRSPEED, 160);
    rig.write(tok::SELECTED_SPEED, 150);
    rig.send(evt::SPD_BUTTON);
    rig.send(evt::FLAP_DETENT_20);
    rig.send(evt::GEAR_LEVER);
    rig.press(evt::APP_BUTTON);
    ASSERT_EQ(rig.number(tok::APP_MODE), 1);
    ASSERT_EQ(rig.number(tok::NAV_SOURCE), 0);

    double lowest_speed = 1e9;
    bool established = false, descending = false;
    int ticks = 0;
    for (; ticks < 12 * 60 * TICKS_PER_SECOND && rig.number(tok::CABIN_RATE_AUTO_FLAP_FLAG) != 1; ++ticks) {
        rig.tick();
        lowest_speed = std::min(lowest_speed, rig.number(tok::AIRSPEED));
        established |= std::fabs(rig.number(tok::COURSE_DEVIATION)) < 5 && rig.number(tok::GLIDESLOPE_AVAILABLE) == 1;
        descending |= established && rig.number(tok::VERTICAL_SPEED) * 60 < -500;
    }
    ASSERT_EQ(rig.number(tok::CABIN_RATE_AUTO_FLAP_FLAG), 1) << "not on the ground after 12 minutes";
    EXPECT_TRUE(established);
    EXPECT_TRUE(descending);
    EXPECT_GT(lowest_speed, 140);
    // On the runway: within its half width of the centreline, past the threshold and
    // well short of the far end.
    const LatLon here{rig.number(tok::LATITUDE) / (40007000.0 / 360),
                      rig.number(tok::LONGITUDE) / (281474976710656.0 / 360)};
    const double along = aircraft_model::geo::along_track(THRESHOLD, moved(THRESHOLD, 270, 2400), here);
    EXPECT_NEAR(aircraft_model::geo::cross_track(THRESHOLD, moved(THRESHOLD, 270, 2400), here), 0, 15);
    EXPECT_GT(along, 0);
    EXPECT_LT(along, 1200);
    EXPECT_EQ(rig.number(tok::AP_ENGAGED), 0);  // the autopilot lets go at touchdown
}

}  // namespace
}  // namespace model_test
