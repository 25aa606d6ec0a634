// NAV/GPS source button: a push button whose legend shows the navigation source the
// simulator reports (token 0x350: 0 NAV, 1 GPS; any other value shows neither). A
// click asks the simulator to change the source; the legend follows the token, not
// the click.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace gps_nav_selector;

namespace {

Token source{tok::NAV_SOURCE};  // refreshed at every update

bool nav_source() { return source.number() == 0.0; }
bool gps_source() { return source.number() == 1.0; }

// The declaration

const TextStyle legend{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};

StaticImage background = static_image(BACKGROUND);                             // 0
String nav_label = text(LEGEND_TEXT, legend, label_while<"NAV", nav_source>);  // 1
String gps_label = text(LEGEND_TEXT, legend, label_while<"GPS", gps_source>);  // 2

Chain<element::COUNT> chain{background, nav_label, gps_label};

MouseAreas mouse_areas{
    Area{AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::NAV_SOURCE_TOGGLE>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&source},
}};

}  // namespace
