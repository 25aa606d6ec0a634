// Whatever the events and their values, and whatever is written into the tokens, every
// token stays finite and within its range, and every packed word is one the radios take.
#include <cmath>
#include <cstring>
#include <limits>

#include "rig.h"
#include "tokens.h"

namespace model_test {
namespace {

using aircraft_model::number_tokens;
using aircraft_model::packed_tokens;
using aircraft_model::text_tokens;

// Fails once per token and returns false at the first failure.
bool tokens_sound(Rig& rig, const char* when) {
    for (const auto& t : number_tokens()) {
        const double v = rig.number(t.id);
        if (!std::isfinite(v) || v < t.low || v > t.high) {
            ADD_FAILURE() << when << ": token 0x" << std::hex << t.id << std::dec << " = " << v << ", range " << t.low
                          << " to " << t.high;
            return false;
        }
    }
    for (const auto& t : packed_tokens())
        if (!t.valid(rig.state(), rig.packed(t.id))) {
            ADD_FAILURE() << when << ": token 0x" << std::hex << t.id << " = 0x" << rig.packed(t.id);
            return false;
        }
    for (const auto& t : text_tokens())
        if (std::strlen(rig.tokens.slot(t.id)->value.text) > 15) {
            ADD_FAILURE() << when << ": token 0x" << std::hex << t.id;
            return false;
        }
    return true;
}

constexpr std::uint32_t EXTREME_VALUES[] = {0,      1,      0x1000,     0x3000,     0x4000,    0x4001,
                                            0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

TEST(Robustness, ExtremeEventValuesKeepEveryTokenInRange) {
    for (const char* state : {"cold-and-dark", "cruise"}) {
        SCOPED_TRACE(state);
        for (const frame::EventInfo& event : frame::event_catalogue) {
            Rig rig(state);
            rig.press(evt::MASTER_BATTERY_TOGGLE);
            for (std::uint32_t value : EXTREME_VALUES) {
                // Many times over, to drive every knob into its stops.
                for (int i = 0; i < 400; ++i) rig.send(event.id, value);
                rig.tick();
                ASSERT_TRUE(tokens_sound(rig, event.name)) << "value 0x" << std::hex << value;
            }
            rig.seconds(20);
            ASSERT_TRUE(tokens_sound(rig, event.name));
        }
    }
}

// A deterministic storm of events with extreme values and of wild writes into the
// tokens, twenty simulated minutes from each state.
TEST(Robustness, AStormOfEventsAndWritesKeepsEveryTokenInRange) {
    const double wild[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e300,
                           -1e300,
                           0,
                           -1,
                           1e9,
                           0.5};
    for (const char* state : {"cold-and-dark", "cruise"}) {
        SCOPED_TRACE(state);
        Rig rig(state);
        std::uint64_t seed = 0x2545F4914F6CDD1DULL;
        auto next = [&seed](std::uint64_t n) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::size_t>((seed >> 33) % n);
        };
        for (int tick = 0; tick < 20 * 60 * TICKS_PER_SECOND; ++tick) {
            if (next(4) == 0) {
                const frame::EventInfo& e = frame::event_catalogue[next(std::size(frame::event_catalogue))];
                rig.send(e.id, EXTREME_VALUES[next(std::size(EXTREME_VALUES))]);
            }
            if (next(50) == 0) {
                const auto& t = number_tokens()[next(number_tokens().size())];
                rig.write(t.id, wild[next(std::size(wild))]);
            }
            if (next(200) == 0)
                rig.write_packed(packed_tokens()[next(packed_tokens().size())].id,
                                 static_cast<std::uint32_t>(next(1ULL << 32)));
            rig.tick();
            ASSERT_TRUE(tokens_sound(rig, "storm")) << "at tick " << tick;
        }
    }
}

// Both engines out at cruise: the aircraft glides down and lands somewhere, every token
// sound all the way.
TEST(Robustness, AGlideToTheGroundStaysSound) {
    Rig rig("cruise");
    rig.send(evt::ENG1_FUEL_VALVE);
    rig.tick();
    rig.send(evt::ENG2_FUEL_VALVE);
    rig.tick();
    int ticks = 0;
    for (; ticks < 60 * 60 * TICKS_PER_SECOND && rig.number(tok::CABIN_RATE_AUTO_FLAP_FLAG) != 1; ++ticks) {
        rig.tick();
        ASSERT_TRUE(tokens_sound(rig, "gliding")) << "at tick " << ticks;
    }
    EXPECT_EQ(rig.number(tok::CABIN_RATE_AUTO_FLAP_FLAG), 1);
    EXPECT_GT(ticks, 10 * 60 * TICKS_PER_SECOND);  // from 31000 feet it takes a while
}

}  // namespace
}  // namespace model_test
