// Benchmarks of the live cockpit on loopback (a timed program run, not a test). Starts
// `panelhost serve` and connects WebSocket clients that behave like the page (ask for a
// view of the whole panel at scale 1, acknowledge every frame):
//   - click to changed pixels: from the battery knob's press to the frame that carries
//     the electrical panel's new picture (cold and dark);
//   - bytes per second in steady cruise, against a full frame every cycle;
//   - the host's CPU with 0, 1 and 4 browsers connected in cruise.
// Usage: serve_bench [panelhost]
#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Served {
    pid_t pid = -1;
    unsigned short port = 0;
};

Served start(const std::string& program, const std::string& sim) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::freopen("/dev/null", "w", stderr);
        execl(program.c_str(), program.c_str(), "serve", "--port", "0", "--sim", sim.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const auto colon = line.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("panelhost serve did not start: " + line);
    return {pid, static_cast<unsigned short>(std::stoi(line.substr(colon + 1)))};
}

void finish(const Served& s) {
    kill(s.pid, SIGTERM);
    waitpid(s.pid, nullptr, 0);
}

double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15; ++i) {
        fields >> f;
        if (i == 14) utime = std::stoul(f);
        if (i == 15) stime = std::stoul(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A page: reads frames on its own thread, acknowledges them, counts bytes.
class Page {
public:
    explicit Page(unsigned short port) : ws_(io_) {
        tcp::resolver resolver(io_);
        asio::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/ws");
        send("view 1600 1000 1");
        reader_ = std::thread([this] { read(); });
    }
    ~Page() {
        beast::error_code ec;
        ws_.next_layer().shutdown(tcp::socket::shutdown_both, ec);
        reader_.join();
    }
    void send(const std::string& text) {
        std::lock_guard lock(write_);
        ws_.text(true);
        ws_.write(asio::buffer(text));
    }
    std::atomic<std::uint64_t> bytes{0}, frames{0};
    std::atomic<std::uint64_t> first_frame_bytes{0};
    // When a frame last carried a rectangle containing the point (nanoseconds since epoch).
    std::atomic<std::int64_t> touched{0};
    int watch_x = -1, watch_y = -1;

private:
    void read() {
        beast::flat_buffer buffer;
        for (;;) {
            beast::error_code ec;
            ws_.read(buffer, ec);
            if (ec) return;
            const auto data = buffer.cdata();
            const auto* p = static_cast<const unsigned char*>(data.data());
            bytes += data.size();
            if (!ws_.got_text() && data.size() >= 8) {
                auto u16 = [&](std::size_t at) { return static_cast<int>(p[at] | p[at + 1] << 8); };
                const std::uint32_t number = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
                const int count = u16(4);
                if (frames++ == 0) first_frame_bytes = data.size();
                for (int i = 0; i < count; ++i) {
                    const std::size_t at = 8 + 12 * static_cast<std::size_t>(i);
                    const int x = u16(at), y = u16(at + 2), w = u16(at + 4), h = u16(at + 6);
                    if (watch_x >= x && watch_x < x + w && watch_y >= y && watch_y < y + h)
                        touched = Clock::now().time_since_epoch().count();
                }
                send("ack " + std::to_string(number));
            }
            buffer.consume(buffer.size());
        }
    }
    asio::io_context io_;
    websocket::stream<tcp::socket> ws_;
    std::mutex write_;
    std::thread reader_;
};

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : PANELHOST;
    try {
        {  // click to changed pixels, cold and dark: the battery knob, on and off
            Served s = start(program, "cold-and-dark");
            Page page(s.port);
            page.watch_x = 1130 + 24;
            page.watch_y = 20 + 131;
            pause(1.0);
            std::vector<double> ms;
            for (int i = 0; i < 30; ++i) {
                const auto before = page.touched.load();
                const auto sent = Clock::now();
                page.send("down 1154 151");
                page.send("up");
                while (page.touched.load() == before && Clock::now() - sent < std::chrono::seconds(2)) pause(0.0005);
                ms.push_back(static_cast<double>(page.touched.load() - sent.time_since_epoch().count()) / 1e6);
                pause(0.25 + 0.013 * (i % 5));  // off the cycle's beat
            }
            std::sort(ms.begin(), ms.end());
            std::printf("click to changed pixels: median %.1f ms, min %.1f ms, max %.1f ms (%zu clicks)\n",
                        ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
            finish(s);
        }
        {  // steady cruise: bytes and CPU
            Served s = start(program, "cruise");
            pause(1.0);
            const double idle0 = cpu_seconds(s.pid);
            pause(5.0);
            const double idle = (cpu_seconds(s.pid) - idle0) / 5.0;
            std::vector<double> cpu{idle};
            std::uint64_t full = 0;
            double rate = 0;
            for (int browsers : {1, 4}) {
                std::vector<std::unique_ptr<Page>> pages;
                for (int i = 0; i < browsers; ++i) pages.push_back(std::make_unique<Page>(s.port));
                pause(2.0);
                const std::uint64_t b0 = pages[0]->bytes;
                const double c0 = cpu_seconds(s.pid);
                pause(5.0);
                cpu.push_back((cpu_seconds(s.pid) - c0) / 5.0);
                if (browsers == 1) {
                    rate = static_cast<double>(pages[0]->bytes - b0) / 5.0;
                    full = pages[0]->first_frame_bytes;
                }
            }
            const double full_rate = static_cast<double>(full) * 18.0;
            std::printf("steady cruise, one browser: %.0f bytes/s; a full frame (%llu bytes) every cycle: %.0f bytes/s; "
                        "%.1f %%\n",
                        rate, static_cast<unsigned long long>(full), full_rate, 100.0 * rate / full_rate);
            std::printf("host CPU in cruise: %.1f %% of a core with no browser, %.1f %% with 1, %.1f %% with 4 "
                        "(%.1f %% per browser)\n",
                        100 * cpu[0], 100 * cpu[1], 100 * cpu[2], 100 * (cpu[2] - cpu[0]) / 4);
            finish(s);
        }
    } catch (const std::exception& e) {
        std::cerr << "serve_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
