// Every key event of the catalogue acts on the aircraft, or says why it cannot.
#include <cstring>
#include <set>
#include <variant>
#include <vector>

#include "events.h"
#include "rig.h"

namespace model_test {
namespace {

using aircraft_model::event_effects;

struct Situation {
    const char* name;
    void (*make)(Rig& rig);
};

// Between them they give every event something to act on.
const Situation SITUATIONS[] = {
    {"cold and dark", [](Rig&) {}},
    {"on battery", [](Rig& rig) { rig.press(evt::MASTER_BATTERY_TOGGLE); }},
    {"ready to taxi, flaps 20, feeding from the right",
     [](Rig& rig) {
         rig.start_engines();
         rig.send(evt::FLAP_DETENT_20);
         rig.press(evt::FUEL_SELECTOR_RIGHT);
         rig.seconds(12);
     }},
    {"cruise", [](Rig& rig) { rig.model.start("cruise"); }},
};

// Every token's value, to compare two aircraft by.
using Value = std::variant<double, std::uint32_t, std::string>;
std::vector<Value> tokens_of(Rig& rig) {
    std::vector<Value> values;
    for (const frame::TokenInfo& info : frame::token_catalogue) {
        const host::TokenSlot* slot = rig.tokens.slot(info.id);
        switch (info.form) {
            case frame::Form::Number: values.emplace_back(slot->value.number); break;
            case frame::Form::Packed: values.emplace_back(slot->value.packed); break;
            case frame::Form::Text: values.emplace_back(std::string(slot->value.text)); break;
        }
    }
    return values;
}

// The lever events carry a position; the others go with 0, as the panel sends them.
std::uint32_t value_for(std::uint32_t event) {
    if (event == evt::FLAP_LEVER) return 0x3000;
    if (event == evt::SPEED_BRAKE_LEVER) return 0x2000;
    return 0;
}

TEST(Events, TheTableHoldsTheCatalogueInItsOrder) {
    ASSERT_EQ(event_effects().size(), std::size(frame::event_catalogue));
    for (std::size_t i = 0; i < event_effects().size(); ++i) {
        EXPECT_EQ(event_effects()[i].event, frame::event_catalogue[i].id) << frame::event_catalogue[i].name;
        EXPECT_EQ(aircraft_model::event_effect(frame::event_catalogue[i].id), &event_effects()[i]);
    }
    EXPECT_EQ(aircraft_model::event_effect(0x10000), nullptr);
}

TEST(Events, EachChangesWhatAPilotWouldSeeOrSaysWhyItCannot) {
    // The aircraft one step on from each situation, with no event.
    std::vector<std::vector<Value>> untouched;
    for (const Situation& s : SITUATIONS) {
        Rig rig;
        s.make(rig);
        rig.tick();
        untouched.push_back(tokens_of(rig));
    }
    for (const frame::EventInfo& event : frame::event_catalogue) {
        SCOPED_TRACE(event.name);
        const aircraft_model::EventEffect* effect = aircraft_model::event_effect(event.id);
        ASSERT_NE(effect, nullptr);
        std::vector<const char*> acted_in;
        for (std::size_t i = 0; i < std::size(SITUATIONS); ++i) {
            Rig rig;
            SITUATIONS[i].make(rig);
            rig.press(event.id, value_for(event.id));
            if (tokens_of(rig) != untouched[i]) acted_in.push_back(SITUATIONS[i].name);
        }
        if (effect->inert) {
            EXPECT_TRUE(acted_in.empty()) << "said to change nothing, changed tokens in " << acted_in.front();
            EXPECT_GT(std::strlen(effect->inert), 20u);
        } else {
            EXPECT_FALSE(acted_in.empty()) << "changed no token in any situation";
        }
    }
}

// The panel sends both valve events as it starts; a toggle would shut down a running
// aircraft's engines. Together in one step they open both valves instead.
TEST(FuelValves, EachEventTogglesItsValveAndBothTogetherOpenBoth) {
    for (const char* state : {"cold-and-dark", "cruise"}) {
        SCOPED_TRACE(state);
        Rig rig(state);
        rig.send(evt::ENG1_FUEL_VALVE);
        rig.press(evt::ENG2_FUEL_VALVE);
        EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG1), 1);
        EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG2), 1);
        rig.press(evt::ENG1_FUEL_VALVE);
        EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG1), 0);
        EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG2), 1);
        rig.press(evt::ENG1_FUEL_VALVE);
        EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG1), 1);
    }
    Rig cruise("cruise");
    cruise.send(evt::ENG1_FUEL_VALVE);
    cruise.press(evt::ENG2_FUEL_VALVE);
    cruise.seconds(5);
    EXPECT_GT(cruise.number(tok::N2_ENG1), 80);  // still running
}

}  // namespace
}  // namespace model_test
