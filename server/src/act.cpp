// The cockpit's named actions: every input that names a control comes through here.
#include <cstdlib>

#include "cockpit.h"

namespace server {

std::string Cockpit::act(std::string_view line, Client* client) {
    try {
        const host::Action action = host::parse_action(line, controls_);
        // An ActionError from here or from parsing skips the button bookkeeping below, so a
        // refused action leaves `holder_` and `held_` as they were; its text becomes the return
        // value, empty meaning done.
        host::perform(panel_, action);
        if (action.verb == host::Action::Verb::Press) {
            holder_ = client;
            // Finds the placement by gauge pointer, since the action names a control and `held_`
            // is an index into `placements_`.
            for (std::size_t i = 0; i < placements_.size(); ++i)
                if (placements_[i].gauge == action.control->gauge) held_ = i;
        } else if (action.verb != host::Action::Verb::Event) {
            holder_ = nullptr;  // every other action ends with the button up
        }
        send_sounds();
        return {};
    } catch (const host::ActionError& e) {
        return e.what();
    }
}

void Cockpit::wheel(Client& client, std::size_t placed, frame::Point point, int notches) {
    host::Gauge& gauge = *placements_[placed].gauge;
    const auto& areas = gauge.areas();
    std::size_t index = 0;
    // Finds the first area containing the point, right and bottom edges excluded: x 10 with width
    // 5 takes 10 up to but not including 15. With no hit, `index` ends at `areas.size()`.
    while (index < areas.size() && !(point.x >= areas[index]->box.x && point.y >= areas[index]->box.y &&
                                     point.x - areas[index]->box.x < areas[index]->box.width &&
                                     point.y - areas[index]->box.y < areas[index]->box.height))
        ++index;
    for (const host::Knob& k : controls_.knobs())
        for (const host::Control* c : {k.down, k.up})
            if (c->gauge == &gauge && c->index == index) {
                const std::string line = "turn " + k.name + " " + std::to_string(notches);
                client.send(std::make_shared<const std::string>(action_message(line, act(line, &client))), false);
                return;
            }
    // Away from a knob each notch is a full click whatever its direction, so -3 clicks three
    // times.
    for (int i = 0; i < std::abs(notches); ++i) {
        panel_.press(gauge, point);
        panel_.release();
    }
}

}  // namespace server
