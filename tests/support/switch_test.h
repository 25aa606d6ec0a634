#pragma once
// Toggle switches that keep no state: the picture follows a simulator token and a click
// sends one key event that asks the simulator to toggle. One table row per switch; the
// fixture checks both halves against the real module.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "panel_test.h"

namespace panel_test {

struct TokenSwitch {
    const char* name;
    std::size_t element;  // the switch's icon
    std::uint32_t token;  // the token it shows
    frame::Rect area;     // the area that toggles it
    std::uint32_t event;  // the event the click sends, with value 0
};

class SwitchPanelTest : public PanelFixture {
protected:
    // Starts the module alone (it links nothing) and runs past its first draw.
    void start_switches(const char* module) {
        module_ = module;
        start({module});
        panel.cycle(2);
    }
    host::Gauge& switches() { return gauge(module_); }

    // The picture follows the token at the next draw, with no click: the callback hands
    // the token's value on unchanged, and the host picks image id + value, truncated,
    // drawing nothing for a value outside the two images or for an image the module does
    // not hold (`held` of them, from the first).
    void expect_follows_token(const TokenSwitch& s, std::uint32_t first_image, std::uint32_t held = 2) {
        const std::int64_t second_image = held > 1 ? std::int64_t{first_image} + 1 : -1;
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        struct Case {
            double token;
            std::int64_t image;
        } const cases[] = {{1, second_image}, {0, first_image}, {0.5, first_image}, {1.9, second_image},
                           {2, -1},           {-1, -1},         {NaN, -1},          {0, first_image}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << s.name << " with its token at " << c.token);
            tokens.set_number(s.token, c.token);
            panel.cycle();
            EXPECT_EQ(image(module_, s.element), c.image);
            const double returned = value(module_, s.element);
            EXPECT_TRUE(returned == c.token || (std::isnan(c.token) && std::isnan(returned))) << returned;
            EXPECT_TRUE(panel.events().empty());
            EXPECT_TRUE(panel.sounds().empty());
        }
    }

    // Every element keeps the declared flags 0x83, drawn bright or not but never hidden;
    // each switch's icon shows its token, and its callback touches no flag.
    void expect_switch_declarations(std::span<const TokenSwitch> table) {
        for (const frame::ElementHeader* e : switches().elements())
            EXPECT_EQ(e->image_flags & ~frame::IMAGE_FLAG_BRIGHT, 0x83u);
        for (const TokenSwitch& s : table) {
            const auto& icon = element<frame::Icon>(switches(), s.element);
            EXPECT_EQ(icon.var.id, s.token) << s.name;
            EXPECT_EQ(icon.header.image_flags, 0x83u) << s.name << ": the switch callback touches no flag";
        }
    }

    // Each switch follows its own token (expect_follows_token), the others staying at
    // their first image.
    void expect_switches_follow_their_tokens(std::span<const TokenSwitch> table, std::uint32_t first_image) {
        for (const TokenSwitch& s : table) {
            expect_follows_token(s, first_image);
            for (const TokenSwitch& other : table) {
                if (other.element != s.element) {
                    EXPECT_EQ(image(module_, other.element), first_image) << other.name;
                }
            }
        }
    }

    // Every click sends the event once, whatever the lever shows, then plays the sound;
    // the lever stays where the token puts it.
    void expect_click_toggles(const TokenSwitch& s, const char* sound) {
        for (double position : {0.0, 1.0, 1.0, 0.0}) {
            SCOPED_TRACE(testing::Message() << s.name << " clicked with its token at " << position);
            tokens.set_number(s.token, position);
            panel.cycle();
            const std::int64_t shown = image(module_, s.element);
            click_middle(module_, s.area);
            EXPECT_EQ(events(panel), (Events{{s.event, 0}}));
            EXPECT_EQ(sounds(panel, host::SoundCall::Play), std::vector<std::string>{sound});
            EXPECT_EQ(panel.events().size() + panel.sounds().size(), 2u);
            panel.draw(switches());
            EXPECT_EQ(image(module_, s.element), shown) << "the simulator, not the click, moves the lever";
        }
    }

private:
    std::string module_;
};

}  // namespace panel_test
