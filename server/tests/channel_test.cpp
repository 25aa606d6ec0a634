// The hardware channels, on UDP over loopback and on a serial line through a
// pseudo-terminal, each driving the whole cockpit against the aircraft model: the
// battery on, COM1 tuned by turning, the AP light reported; bad lines answered and
// harmless.
#include <gtest/gtest.h>

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "../src/channel.h"
#include "../src/cockpit.h"
#include "host/layout.h"
#include "host/renderer.h"
#include "simulators/registry.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using server::Channel;

// One end of a channel, as the hardware sees it.
class Hardware {
public:
    virtual ~Hardware() = default;
    virtual void send(const std::string& text) = 0;
    // What came back since the last call; empty when nothing did.
    virtual std::string received() = 0;
};

// No board at all, while one is unplugged.
class NoHardware final : public Hardware {
public:
    void send(const std::string&) override {}
    std::string received() override { return {}; }
};

class UdpHardware final : public Hardware {
public:
    explicit UdpHardware(unsigned short port) : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
        to_.sin_family = AF_INET;
        to_.sin_port = htons(port);
        to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~UdpHardware() override { close(fd_); }
    void send(const std::string& text) override {
        ASSERT_EQ(sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to_), sizeof to_),
                  static_cast<ssize_t>(text.size()));
    }
    std::string received() override {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
        return all;
    }

private:
    int fd_;
    sockaddr_in to_{};
};

class SerialHardware final : public Hardware {
public:
    SerialHardware() {
        char name[256];
        EXPECT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        termios raw{};
        tcgetattr(master_, &raw);
        cfmakeraw(&raw);
        tcsetattr(master_, TCSANOW, &raw);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        device = name;
    }
    ~SerialHardware() override {
        close(master_);
        close(slave_);
    }
    void send(const std::string& text) override {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::string received() override {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<std::size_t>(n));
        return all;
    }
    std::string device;

private:
    int master_ = -1, slave_ = -1;
};

class ChannelTest : public ::testing::Test {
protected:
    // The cockpit names the controls of the panel it is given: the layout comes first.
    bool start() {
        view.load(std::filesystem::path(PANEL_SOURCE_DIR) / "layouts/cockpit.toml");
        panel.start();
        return true;
    }

    // Runs the server's loop, a cycle every 1/18 s, until `until` holds of what came back
    // (all of it so far) or two seconds pass; returns what came back.
    template <class F>
    std::string serve(Channel& channel, Hardware& hardware, F&& until) {
        std::string back;
        for (const auto end = Clock::now() + 2s; Clock::now() < end;) {
            io.poll();
            io.restart();
            back += hardware.received();
            if (until(back)) break;
            cockpit.step(Clock::now());
            channel.cycled();
            std::this_thread::sleep_for(10ms);
        }
        return back;
    }
    std::string serve_cycles(Channel& channel, Hardware& hardware, int cycles) {
        int n = 0;
        return serve(channel, hardware, [&](const std::string&) { return ++n > cycles; });
    }

    double token(std::uint32_t id) { return tokens.number(id); }
    std::uint32_t packed(std::uint32_t id) { return tokens.slot(id)->value.packed; }

    // The road every channel is driven along.
    void drive(Channel& channel, Hardware& hw) {
        using namespace frame::tok;
        hw.send("watch guidance_panel.AP_LIGHT\n");
        EXPECT_EQ(serve(channel, hw, [](const std::string& b) { return !b.empty(); }),
                  "light guidance_panel.AP_LIGHT 0\n");

        EXPECT_EQ(token(MASTER_BATTERY), 0);
        hw.send("click electrical_panel.BATTERY\n");
        EXPECT_EQ(serve_cycles(channel, hw, 3), "") << "good lines get no answer";
        EXPECT_EQ(token(MASTER_BATTERY), 1);

        const std::uint32_t before = packed(COM1_FREQUENCY_LOWER);
        hw.send("click radio_unit_1.COM_SELECT\r\nturn radio_unit_1.OUTER 2\nturn radio_unit_1.INNER -1\n");
        serve_cycles(channel, hw, 3);
        // Two megahertz up, 50 kHz down: 121.50 is 123.45.
        EXPECT_NE(packed(COM1_FREQUENCY_LOWER), before);
        EXPECT_EQ(packed(COM1_FREQUENCY_LOWER), radio_up_2_down_50(before));

        // Bad lines: one error line each, nothing changed, nothing sent to the simulator.
        const std::string bad[] = {"fly me to the moon",
                                   "click nowhere.NOTHING",
                                   "turn guidance_panel.HDG 9999",
                                   "press guidance_panel.AP_LIGHT",
                                   "watch electrical_panel.BATTERY",
                                   "click " + std::string(300, 'x'),
                                   std::string("click \x01 guidance_panel.AP")};
        for (const std::string& line : bad) {
            SCOPED_TRACE(line);
            hw.send(line + "\n");
            const std::string back = serve(channel, hw, [](const std::string& b) { return !b.empty(); });
            EXPECT_EQ(back.rfind("error ", 0), 0u) << back;
            EXPECT_EQ(std::count(back.begin(), back.end(), '\n'), 1) << back;
            EXPECT_TRUE(panel.events().empty());
        }
        EXPECT_EQ(token(MASTER_BATTERY), 1);

        // Into the air: the model's cruise, autopilot engaged; the light reports it.
        simulation->reset("cruise");
        EXPECT_EQ(serve(channel, hw, [](const std::string& b) { return !b.empty(); }),
                  "light guidance_panel.AP_LIGHT 1\n");
        hw.send("click guidance_panel.AP\n");
        EXPECT_EQ(serve(channel, hw, [](const std::string& b) { return !b.empty(); }),
                  "light guidance_panel.AP_LIGHT 0\n");
        hw.send("click guidance_panel.AP\n");
        EXPECT_EQ(serve(channel, hw, [](const std::string& b) { return !b.empty(); }),
                  "light guidance_panel.AP_LIGHT 1\n");
    }

    // COM1's standby word after two megahertz up and one 50 kHz step down.
    static std::uint32_t radio_up_2_down_50(std::uint32_t word) {
        auto digit = [&](int i) { return static_cast<int>((word >> (4 * i)) & 0xF); };
        int khz = 100000 + digit(3) * 10000 + digit(2) * 1000 + digit(1) * 100 + digit(0) * 10;
        khz += 2000;
        khz = (khz / 1000) * 1000 + ((khz % 1000) + 950) % 1000;
        std::uint32_t out = 0;
        for (int i = 0, rest = (khz % 100000) / 10; i < 4; ++i, rest /= 10)
            out |= static_cast<std::uint32_t>(rest % 10) << (4 * i);
        return out;
    }

    host::TokenStore tokens;
    std::unique_ptr<simulators::Simulation> simulation = simulators::make("cold-and-dark", tokens);
    host::Panel panel{simulation->simulator()};
    host::Renderer renderer;
    std::ostringstream log;
    host::PanelView view{panel, renderer, PANEL_MODULE_DIR, log};
    bool started = start();
    server::Cockpit cockpit{panel, view, *simulation, log};
    boost::asio::io_context io{1};
};

TEST_F(ChannelTest, UdpOnLoopback) {
    Channel channel(io, cockpit, "udp:0", log);
    const std::string where = channel.where();
    ASSERT_EQ(where.rfind("udp:127.0.0.1:", 0), 0u) << where;
    UdpHardware hw(static_cast<unsigned short>(std::stoi(where.substr(where.rfind(':') + 1))));
    drive(channel, hw);
}

TEST_F(ChannelTest, SerialLineThroughAPseudoTerminal) {
    SerialHardware hw;
    Channel channel(io, cockpit, "serial:" + hw.device + ",115200", log);
    drive(channel, hw);
}

TEST_F(ChannelTest, ASerialDeviceThatGoesAwayIsOpenedAgainAndToldItsLights) {
    const auto link = std::filesystem::temp_directory_path() / ("channel_test_tty_" + std::to_string(getpid()));
    std::filesystem::remove(link);
    auto board = std::make_unique<SerialHardware>();
    std::filesystem::create_symlink(board->device, link);
    Channel channel(io, cockpit, "serial:" + link.string(), log);
    board->send("watch guidance_panel.AP_LIGHT\n");
    EXPECT_EQ(serve(channel, *board, [](const std::string& b) { return !b.empty(); }),
              "light guidance_panel.AP_LIGHT 0\n");

    board.reset();  // unplugged; plugged in again, it is another terminal at the same name
    NoHardware unplugged;
    serve_cycles(channel, unplugged, 3);
    SerialHardware again;
    std::filesystem::remove(link);
    std::filesystem::create_symlink(again.device, link);
    EXPECT_EQ(serve(channel, again, [](const std::string& b) { return !b.empty(); }),
              "light guidance_panel.AP_LIGHT 0\n");
    again.send("click electrical_panel.BATTERY\n");
    serve_cycles(channel, again, 3);
    EXPECT_EQ(token(frame::tok::MASTER_BATTERY), 1);
    EXPECT_NE(log.str().find("opening it again"), std::string::npos) << log.str();
    std::filesystem::remove(link);
}

TEST_F(ChannelTest, MalformedSpecsAreRefused) {
    for (const char* spec :
         {"udp:", "udp:70000", "udp:nowhere:5000", "serial:", "serial:/dev/null,12345", "tcp:5000"}) {
        SCOPED_TRACE(spec);
        EXPECT_THROW(Channel(io, cockpit, spec, log), std::runtime_error);
    }
}

}  // namespace
