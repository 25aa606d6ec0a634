// A test gauge of known geometry, one element of each drawn kind.
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace render_probe;

namespace {

// Builds a gauge whose elements are each driven by a token of their own, so a test can move one
// element without disturbing the others. The callbacks turn token values into needle, tape, sprite
// and icon values or into printed text. The chain joins the elements in drawing order, and the
// module lists the tokens to be refreshed.
Token needle_value{tok::AIRSPEED};
Token tape_value{tok::ALTITUDE};
Token shift_x{tok::PITCH};
Token shift_y{tok::BANK};
Token turn{tok::HEADING};
Token icon_index{tok::SELECTED_HEADING};
Token flag{tok::SELECTED_ALTITUDE};
Token ident_text{tok::NAV1_IDENT};

// Each entry is a point on the dial followed by its value. With y growing downwards the three
// points lie 90 degrees apart clockwise, so one unit of value is 9 degrees and value 5 points at
// 45 degrees.
NeedlePoint points[] = {
    {PIVOT.x + 30, PIVOT.y, 0, 0},
    {PIVOT.x, PIVOT.y + 30, 10, 0},
    {PIVOT.x - 30, PIVOT.y, 20, 0},
};

double needle_cb(Needle*) { return needle_value.number(); }
double tape_cb(MovingImage*) { return tape_value.number(); }
double sprite_x(Sprite*) { return shift_x.number(); }
double sprite_y(Sprite*) { return shift_y.number(); }
double sprite_turn(Sprite*) { return turn.number(); }
double icon_cb(Icon*) { return icon_index.number(); }
// Returns index 0 in every case, the one index a count of 1 allows. The token acts through the
// hidden state and the bright flag instead, both set anew on each call, so going from 1 back to 0
// shows the square again.
double flag_cb(Icon* e) {
    hide_if(e, flag.number() == 1.0);
    set_flag(e->header, IMAGE_FLAG_BRIGHT, flag.number() == 2.0);
    return 0;
}
double ident_cb(String* e) {
    print(e, "%s", ident_text.text());
    return 0;
}
double label_cb(String* e) {
    print(e, "%s", "WWWWWWWWWWWWWWWW");  // longer than its box, at any size
    return 0;
}

StaticImage background = static_image(0x100);
Sprite ball = sprite(0x400, TEXTURE_CENTRE, {1, 1, 1}, {sprite_x, sprite_y, sprite_turn});
Needle pointer = needle(0x200, PIVOT, {0, 1}, points, needle_cb);
MovingImage tape = moving_image({.image = 0x300, .at = TAPE_AT, .y = {TAPE_MIN, TAPE_MAX}, .y_callback = tape_cb});
MovingImage small = moving_image({.image = 0x310, .at = SMALL_AT, .y = {TAPE_MIN, TAPE_MAX}, .y_callback = tape_cb});
Icon selector = icon(0x500, ICON_AT, 3, icon_cb);
Icon flag_square = icon(0x600, FLAG_AT, 1, flag_cb);
String ident = text(IDENT_AT, {28, 12}, {.colour = 0x00FFFFFF}, ident_cb);
String label = text({60, 100}, {30, 12}, {.colour = 0x00FFFFFF}, label_cb);

// Tests rely on this order: ident is element 6 counting from 0, and flag_square and label come
// after the elements fed with extreme values.
Chain<9> chain{background, ball, pointer, tape, small, selector, ident, flag_square, label};
MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&needle_value, &tape_value, &shift_x, &shift_y, &turn, &icon_index, &flag, &ident_text},
    .sound = SoundBinding::None,
}};

}  // namespace
