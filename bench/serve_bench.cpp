// Benchmarks of the live cockpit on loopback (a timed program run, not a test). Starts
// `panelhost serve` and connects WebSocket clients that behave like the page (ask for a
// view, acknowledge every frame). Its targets come from the default layout and the
// modules' geometry headers, so that a moved gauge moves the click with it:
//   - click to changed pixels: from the battery knob's press to the first frame that
//     carries pixels of the knob (cold and dark, 1600 x 1000); a click that brings no
//     change within two seconds fails the run;
//   - the primary flight display's changes reaching a 2560 x 1440 x 2 view in cruise;
//   - bytes per cycle in cruise against a full frame of the view;
//   - the host's CPU with 0, 1, 4 and 16 browsers of one view, and their frames a second.
// Prints the figures as rows of a Markdown table. Exits non-zero when any figure could
// not be measured.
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
#include <regex>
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

std::string read_text(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot read");
    return {std::istreambuf_iterator<char>(in), {}};
}

// The numbers of the first match of `pattern` in `text`, its groups in order.
std::vector<double> numbers(const std::string& text, const std::string& pattern, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) throw std::runtime_error("cannot find " + what);
    std::vector<double> out;
    for (std::size_t i = 1; i < m.size(); ++i) out.push_back(std::stod(m[i].str()));
    return out;
}

// A rectangle in panel pixels.
struct Rect {
    double x, y, width, height;
};

struct Targets {
    Rect battery;  // the electrical panel's battery knob
    Rect pfd;      // the primary flight display
};

Targets targets() {
    const std::string top = PANEL_SOURCE_DIR;
    const std::string layout = read_text(top + "/layouts/cockpit.toml");
    auto placed = [&](const std::string& module) {
        return numbers(layout, "module = \"" + module + "\"\\s*\\nx = ([0-9.]+)\\s*\\ny = ([0-9.]+)",
                       module + " in the layout");
    };
    const std::string electrical = read_text(top + "/modules/electrical_panel/geometry.h");
    const auto e = placed("electrical_panel");
    const auto at = numbers(electrical, "BATTERY_KNOB_AT\\{(\\d+), (\\d+)\\}", "the battery knob's place");
    const auto size =
        numbers(electrical, "BATTERY_KNOB_W = (\\d+), BATTERY_KNOB_H = (\\d+)", "the battery knob's size");
    const std::string pfd = read_text(top + "/modules/pfd_display/geometry.h");
    const auto p = placed("pfd_display");
    const auto gauge = numbers(pfd, "GAUGE\\{(\\d+), (\\d+)\\}", "the primary flight display's size");
    return {{e[0] + at[0], e[1] + at[1], size[0], size[1]}, {p[0], p[1], gauge[0], gauge[1]}};
}

// A running `panelhost serve`, stopped when it goes out of scope.
struct Served {
    pid_t pid = -1;
    unsigned short port = 0;
    Served(pid_t p, unsigned short port_number) : pid(p), port(port_number) {}
    Served(const Served&) = delete;
    ~Served() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

std::unique_ptr<Served> start(const std::string& program, const std::string& sim) {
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
    return std::make_unique<Served>(pid, static_cast<unsigned short>(std::stoi(line.substr(colon + 1))));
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

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A page: asks for a view, reads frames on its own thread, acknowledges them, counts
// bytes and the frames that carry pixels of a watched panel rectangle.
class Page {
public:
    Page(unsigned short port, const std::string& view, Rect watched) : ws_(io_), watched_(watched) {
        tcp::resolver resolver(io_);
        asio::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        ws_.next_layer().set_option(tcp::no_delay(true));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/ws");
        ws_.read_message_max(std::size_t{1} << 30);  // a whole frame of a big view
        send("view " + view);
        reader_ = std::thread([this] { read(); });
        const auto asked = Clock::now();
        for (auto end = asked + std::chrono::seconds(10); !first_frame_bytes && Clock::now() < end;) pause(0.001);
        first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        if (!first_frame_bytes) {
            close();
            throw std::runtime_error("no first frame for a view of " + view);
        }
    }
    ~Page() { close(); }
    void close() {
        beast::error_code ec;
        ws_.next_layer().shutdown(tcp::socket::shutdown_both, ec);
        if (reader_.joinable()) reader_.join();
    }
    void send(const std::string& text) {
        std::lock_guard lock(write_);
        ws_.text(true);
        ws_.write(asio::buffer(text));
    }
    // The watched rectangle in canvas pixels.
    double canvas_x(double x) const { return x * scale_; }
    double canvas_y(double y) const { return y * scale_; }

    std::atomic<std::uint64_t> bytes{0}, frames{0}, touches{0};
    std::atomic<std::uint64_t> first_frame_bytes{0};
    double first_frame_ms = 0;
    std::atomic<std::int64_t> touched{0};  // when a frame last carried watched pixels (clock ticks)

private:
    void read() {
        beast::flat_buffer buffer;
        for (;;) {
            beast::error_code ec;
            ws_.read(buffer, ec);
            if (ec) {
                if (!first_frame_bytes) std::cerr << "serve_bench: " << ec.message() << "\n";
                return;
            }
            const auto data = buffer.cdata();
            const std::string_view text(static_cast<const char*>(data.data()), data.size());
            if (ws_.got_text()) {
                if (text.find("\"type\":\"view\"") != std::string_view::npos) {
                    std::cmatch m;
                    if (std::regex_search(text.begin(), text.end(), m, std::regex("\"scale\":([0-9.eE+-]+)")))
                        scale_ = std::stod(m[1].str());
                }
            } else {
                frame(reinterpret_cast<const unsigned char*>(text.data()), text.size());
            }
            buffer.consume(buffer.size());
        }
    }
    // u32 frame number, u16 rectangle count, u16 0; per rectangle u16 x, y, width, height;
    // then the pixels.
    void frame(const unsigned char* p, std::size_t size) {
        if (size < 8) return;
        auto u16 = [&](std::size_t at) { return static_cast<int>(p[at] | p[at + 1] << 8); };
        const std::uint32_t number =
            static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
        const int count = u16(4);
        bytes += size;
        if (frames++ == 0) first_frame_bytes = size;
        const double k = scale_, wx0 = watched_.x * k, wy0 = watched_.y * k;
        const double wx1 = (watched_.x + watched_.width) * k, wy1 = (watched_.y + watched_.height) * k;
        bool hit = false;
        for (int i = 0; i < count && 8 + RECT_BYTES * (i + 1) <= size; ++i) {
            const std::size_t at = 8 + RECT_BYTES * static_cast<std::size_t>(i);
            const int x = u16(at), y = u16(at + 2), w = u16(at + 4), h = u16(at + 6);
            hit |= x < wx1 && wx0 < x + w && y < wy1 && wy0 < y + h;
        }
        if (hit) {
            ++touches;
            touched = Clock::now().time_since_epoch().count();
        }
        send("ack " + std::to_string(number));
    }
    static constexpr std::size_t RECT_BYTES = 8;

    asio::io_context io_;
    websocket::stream<tcp::socket> ws_;
    std::mutex write_;
    std::thread reader_;
    Rect watched_;
    std::atomic<double> scale_{1};
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : PANELHOST;
    try {
        const Targets t = targets();
        {  // click to changed pixels, cold and dark: the battery knob, on and off
            const auto s = start(program, "cold-and-dark");
            Page page(s->port, "1600 1000 1", t.battery);
            pause(1.0);
            const std::string down = "down " + std::to_string(page.canvas_x(t.battery.x + t.battery.width / 2)) + " " +
                                     std::to_string(page.canvas_y(t.battery.y + t.battery.height / 2));
            std::vector<double> ms;
            for (int i = 0; i < 30; ++i) {
                const auto before = page.touched.load();
                const auto sent = Clock::now();
                page.send(down);
                page.send("up");
                while (page.touched.load() == before && Clock::now() - sent < std::chrono::seconds(2)) pause(0.0002);
                if (page.touched.load() == before)
                    throw std::runtime_error("click " + std::to_string(i + 1) + " on the battery knob changed nothing");
                ms.push_back(static_cast<double>(page.touched.load() - sent.time_since_epoch().count()) / 1e6);
                pause(0.25 + 0.013 * (i % 5));  // off the cycle's beat
            }
            std::printf("| click to changed pixels, battery knob, median / worst of %zu | %.0f / %.0f ms |\n",
                        ms.size(), median(ms), *std::max_element(ms.begin(), ms.end()));
        }
        {  // the primary flight display on a big screen in cruise
            const auto s = start(program, "cruise");
            Page page(s->port, "2560 1440 2", t.pfd);
            std::printf("| first whole frame of a 2560 x 1440 x 2 view | %.0f ms, %.1f MB |\n", page.first_frame_ms,
                        static_cast<double>(page.first_frame_bytes) / 1e6);
            pause(1.0);
            const std::uint64_t n0 = page.touches;
            pause(5.0);
            const double rate = static_cast<double>(page.touches - n0) / 5.0;
            std::printf("| primary flight display changes reaching the page in cruise, 2560 x 1440 x 2 | %.1f /s |\n",
                        rate);
            if (rate == 0) throw std::runtime_error("the primary flight display never changed in cruise");
        }
        {  // steady cruise at 1600 x 1000: bytes, CPU, frames
            const auto s = start(program, "cruise");
            pause(1.0);
            const double idle0 = cpu_seconds(s->pid);
            pause(5.0);
            const double idle = (cpu_seconds(s->pid) - idle0) / 5.0;
            std::vector<double> cpu;
            double share = 0, rate16 = 0;
            for (int browsers : {1, 4, 16}) {
                std::vector<std::unique_ptr<Page>> pages;
                for (int i = 0; i < browsers; ++i)
                    pages.push_back(std::make_unique<Page>(s->port, "1600 1000 1", t.pfd));
                pause(2.0);
                std::vector<std::uint64_t> f0;
                for (auto& p : pages) f0.push_back(p->frames);
                const std::uint64_t b0 = pages[0]->bytes;
                const double c0 = cpu_seconds(s->pid);
                const auto t0 = Clock::now();
                pause(5.0);
                const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
                cpu.push_back((cpu_seconds(s->pid) - c0) / seconds);
                if (browsers == 1) {
                    const double per_cycle = static_cast<double>(pages[0]->bytes - b0) / (seconds * 18.0);
                    share = per_cycle / static_cast<double>(pages[0]->first_frame_bytes);
                    std::printf(
                        "| cruise bytes per cycle, share of a full frame (%llu bytes), 1600 x 1000 | %.0f bytes, "
                        "%.1f %% |\n",
                        static_cast<unsigned long long>(pages[0]->first_frame_bytes.load()), per_cycle, 100 * share);
                }
                if (browsers == 16) {
                    std::vector<double> rates;
                    for (std::size_t i = 0; i < pages.size(); ++i)
                        rates.push_back(static_cast<double>(pages[i]->frames - f0[i]) / seconds);
                    rate16 = *std::min_element(rates.begin(), rates.end());
                    std::printf("| 16 pages of one view, frames a second each, least / median | %.1f / %.1f |\n",
                                rate16, median(rates));
                }
            }
            std::printf("| panelhost CPU in cruise, no page / one page, 1600 x 1000 | %.1f %% / %.1f %% of a core |\n",
                        100 * idle, 100 * cpu[0]);
            std::printf("| each further page of the same view (4 pages, 16 pages) | %.1f %%, %.1f %% of a core |\n",
                        100 * (cpu[1] - cpu[0]) / 3, 100 * (cpu[2] - cpu[0]) / 15);
            if (share == 0 || rate16 == 0) throw std::runtime_error("no frames in cruise");
        }
    } catch (const std::exception& e) {
        std::cerr << "serve_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
