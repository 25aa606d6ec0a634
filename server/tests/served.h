#pragma once
// `panelhost serve` as a child process on a free port, and raw clients for it: HTTP
// requests with the headers a test chooses and WebSocket browsers. The child's log
// (standard error) is collected as it comes, so that it never blocks on a full pipe.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace served {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs one asynchronous operation to its end, or cancels it after `timeout`.
template <class Start>
beast::error_code await(asio::io_context& io, tcp::socket& socket, std::chrono::milliseconds timeout, Start start) {
    std::optional<beast::error_code> result;
    start([&](beast::error_code ec, auto&&...) { result = ec; });
    io.restart();
    io.run_for(timeout);
    if (result) return *result;
    beast::error_code ignored;
    socket.cancel(ignored);
    io.restart();
    io.run();
    return asio::error::timed_out;
}

class Server {
public:
    // `panelhost <command> --port 0 --no-sound <arguments>`; `max_files` lowers its limit
    // of open descriptors. Throws when it does not say where it serves within 20 s.
    explicit Server(const std::vector<std::string>& arguments, std::optional<rlim_t> max_files = std::nullopt,
                    const std::string& command = "serve") {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        std::vector<std::string> words{PANELHOST, command, "--port", "0", "--no-sound"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            if (max_files) {
                const rlimit limit{*max_files, *max_files};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        err_reader_ = std::jthread([this, fd = err[0]] { collect(fd, log_); });
        out_reader_ = std::jthread([this, fd = out[0]] { collect(fd, out_); });
        const auto give_up = Clock::now() + 20s;
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (const std::size_t at = out_.find("http://127.0.0.1:");
                    at != std::string::npos && out_.find('/', at + 17) != std::string::npos) {
                    port_ = static_cast<unsigned short>(std::stoi(out_.substr(at + 17)));
                    break;
                }
            }
            if (Clock::now() > give_up) throw std::runtime_error("panelhost serve did not start: " + log());
            std::this_thread::sleep_for(10ms);
        }
    }
    ~Server() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    unsigned short port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string log() const {
        const std::lock_guard lock(mutex_);
        return log_;
    }
    // Waits up to `timeout` for the log to hold `text`.
    bool logged(const std::string& text, std::chrono::milliseconds timeout = 5000ms) const {
        for (const auto give_up = Clock::now() + timeout; Clock::now() < give_up; std::this_thread::sleep_for(10ms))
            if (log().find(text) != std::string::npos) return true;
        return log().find(text) != std::string::npos;
    }

private:
    void collect(int fd, std::string& into) {
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            const std::lock_guard lock(mutex_);
            into.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
    }

    pid_t pid_ = -1;
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::string log_, out_;
    std::jthread err_reader_, out_reader_;
};

// panelhost run to its end: its exit status and what it wrote to standard output and error.
inline std::pair<int, std::string> panelhost(const std::string& arguments) {
    FILE* pipe = popen((std::string(PANELHOST) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run panelhost");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// One HTTP request on a connection of its own; the status, or 0 when none came.
inline int request(unsigned short port, const std::string& target,
                   const std::vector<std::pair<http::field, std::string>>& fields,
                   std::chrono::milliseconds timeout = 5000ms) {
    asio::io_context io;
    tcp::socket socket(io);
    if (await(io, socket, timeout, [&](auto done) {
            socket.async_connect({asio::ip::make_address("127.0.0.1"), port}, done);
        }))
        return 0;
    http::request<http::empty_body> req(http::verb::get, target, 11);
    for (const auto& [field, value] : fields) req.set(field, value);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    if (await(io, socket, timeout, [&](auto done) { http::async_write(socket, req, done); }) ||
        await(io, socket, timeout, [&](auto done) { http::async_read(socket, buffer, response, done); }))
        return 0;
    return response.result_int();
}

// The headers of a browser's WebSocket request, with its Host and Origin.
inline std::vector<std::pair<http::field, std::string>> upgrade(const std::string& host, const std::string& origin) {
    return {{http::field::host, host},
            {http::field::origin, origin},
            {http::field::connection, "Upgrade"},
            {http::field::upgrade, "websocket"},
            {http::field::sec_websocket_version, "13"},
            {http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ=="}};
}

// A browser's WebSocket on the page's own origin.
class Browser {
public:
    explicit Browser(const Server& server) : ws_(io_) {
        if (await(io_, socket(), 5000ms, [&](auto done) {
                socket().async_connect({asio::ip::make_address("127.0.0.1"), server.port()}, done);
            }))
            throw std::runtime_error("cannot connect");
        ws_.set_option(websocket::stream_base::decorator(
            [origin = "http://" + server.host()](websocket::request_type& r) { r.set(http::field::origin, origin); }));
        if (auto ec = await(io_, socket(), 5000ms, [&](auto done) { ws_.async_handshake(server.host(), "/ws", done); }))
            throw std::runtime_error("no WebSocket: " + ec.message());
    }
    void send(const std::string& text) {
        ws_.text(true);
        if (await(io_, socket(), 5000ms, [&](auto done) { ws_.async_write(asio::buffer(text), done); }))
            throw std::runtime_error("cannot send");
    }
    // The next message, text or binary; nullopt after `timeout` or when the connection ends.
    std::optional<std::string> read(std::chrono::milliseconds timeout = 5000ms) {
        beast::flat_buffer buffer;
        if (await(io_, socket(), timeout, [&](auto done) { ws_.async_read(buffer, done); })) return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }
    // Reads until a text message holds `text`, for up to `timeout`.
    bool read_until(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
        for (const auto give_up = Clock::now() + timeout; Clock::now() < give_up;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
            const auto message = read(std::max(left, 1ms));
            if (!message) return false;
            if (ws_.got_text() && message->find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Whether the last message read was text (else a frame).
    bool text() const { return ws_.got_text(); }

private:
    tcp::socket& socket() { return beast::get_lowest_layer(ws_); }
    asio::io_context io_;
    websocket::stream<tcp::socket> ws_;
};

}  // namespace served
