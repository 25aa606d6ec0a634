// Automatic flaps: a plain plate with no click area. At every update, while the flag
// token is on, the airspeed is between 40 and 60 knots and the flaps are beyond 10000,
// it sends the automatic flap event, once per cycle for as long as that holds. It never
// loads the sound library.
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace auto_flaps;

namespace {

// Refreshed at every update, in this order.
Token flag{tok::CABIN_RATE_AUTO_FLAP_FLAG};
Token airspeed{tok::AIRSPEED};
Token flaps{tok::FLAP_POSITION};

// Automatic flap rule; the bounds themselves do not count.
void update() {
    if (is_on(flag) && airspeed.number() > 40 && airspeed.number() < 60 && flaps.number() > 10000)
        send_key_event(evt::AUTO_FLAPS, 0);
}

// The declaration

StaticImage background = static_image(BACKGROUND);

Chain<1> chain{background};

MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&flag, &airspeed, &flaps},
    .sound = SoundBinding::None,
    .update = update,
}};

}  // namespace
