/*
 * Serves the page and carries its WebSockets, all on one io_context run by one thread, so nothing
 * here takes locks. Impl's accept loop makes an HttpSession for each connection; it checks the
 * host name, answers from files held in memory, and on an upgrade hands its socket to a
 * WebSocketSession, which the Cockpit then knows as a Client. Beside that, tick drives
 * Cockpit::step at a fixed rate, and a browser's queue running empty asks for more frames.
 * Sessions live by the shared pointers in their pending handlers, so a session with no operation
 * waiting is gone.
 */
#include "server/server.h"

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "bindings.h"
#include "channel.h"
#include "cockpit.h"
#include "host/conventions.h"
#include "server/hosts.h"
#include "server/log_limit.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// The library buffers no more of one page message than this; a page sending more is
// cut off. Messages below it but above MAX_COMMAND_BYTES are dropped one by one.
constexpr std::size_t MAX_MESSAGE_BYTES = 64 * 1024;
// Text messages waiting for a slow browser beyond this are dropped (frames never wait:
// they are only made when the browser can take them).
constexpr std::size_t MAX_QUEUED = 64;

std::string_view view(beast::string_view s) { return {s.data(), s.size()}; }

// A header value for the log: quoted, cut short, bytes outside printable ASCII escaped.
std::string for_log(std::string_view text) {
    constexpr std::size_t MAX = 80;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < MAX; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            constexpr char HEX[] = "0123456789abcdef";
            // One byte becomes four characters, a newline '\x0a'. Quotes and backslashes take this
            // way too, so the closing quote is the only bare one after the first.
            out += {'\\', 'x', HEX[c >> 4], HEX[c & 15]};
        }
    }
    return out + (text.size() > MAX ? "'..." : "'");
}

struct File {
    std::string type;
    std::string body;
};

// What every HTTP session serves and checks.
struct Site {
    std::map<std::string, File> files;
    HostNames hosts;
    std::ostream& log;
    LogLimit budget{};  // of the lines about connections and requests, whoever causes them
};

// The page's files, read once: the only paths served.
std::map<std::string, File> read_page(const std::filesystem::path& dir) {
    const std::pair<const char*, const char*> table[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"cockpit.js", "text/javascript; charset=utf-8"},
        {"controls.js", "text/javascript; charset=utf-8"},
        {"flight.js", "text/javascript; charset=utf-8"},
        {"cockpit.css", "text/css; charset=utf-8"},
        {"click.wav", "audio/wav"},
        {"switch.wav", "audio/wav"},
    };
    std::map<std::string, File> files;
    for (const auto& [name, type] : table) {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) throw std::runtime_error((dir / name).string() + ": the page's file is missing");
        std::ostringstream body;
        body << in.rdbuf();
        files["/" + std::string(name)] = {type, body.str()};
    }
    files["/"] = files["/index.html"];
    return files;
}

// One browser's connection after the upgrade. Two chains of handlers run side by side, read
// calling itself after every message and write_next after a write while messages wait, and each
// holds a shared pointer to the session. The Cockpit knows it between connected and disconnected
// by plain reference, so close must have told it before the session is destroyed; open_ marks that
// span.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>, public Client {
public:
    WebSocketSession(tcp::socket socket, Cockpit& cockpit) : ws_(std::move(socket)), cockpit_(cockpit) {}
    // Reached still open when the io context is destroyed with handlers pending, so the Cockpit
    // must still exist then.
    ~WebSocketSession() override { close(); }

    void run(http::request<http::string_body> request) {
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.idle_timeout = std::chrono::seconds(20);
        // A quiet browser that answers the pings stays connected; one silent for the whole 20
        // seconds is dropped.
        timeouts.keep_alive_pings = true;
        ws_.set_option(timeouts);
        ws_.read_message_max(MAX_MESSAGE_BYTES);
        // A frame goes out as one message frame: in small fragments, each a trip through
        // the event loop, a big view's whole frame would wait behind many cycles.
        ws_.auto_fragment(false);
        // The HTTP session has already read the request, so the handshake answers that one rather
        // than reading another. If it fails, open_ stays false and the Cockpit never hears of the
        // browser.
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->open_ = true;
            self->cockpit_.connected(*self);
            self->read();
        });
    }

    void send(std::shared_ptr<const std::string> message, bool binary) override {
        if (!open_ || (!binary && queue_.size() >= MAX_QUEUED)) return;
        queue_.push_back({std::move(message), binary});
        // The stream allows one write at a time: while one runs, its handler takes up the new
        // message.
        if (!writing_) write_next();
    }
    bool writing() const override { return writing_ || !queue_.empty(); }

private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            const auto data = self->buffer_.cdata();
            // The Cockpit sees the bytes in place, so they may be consumed only after it returns.
            self->cockpit_.received(*self, {static_cast<const char*>(data.data()), data.size()}, !self->ws_.got_text());
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void write_next() {
        writing_ = true;
        ws_.text(!queue_.front().second);
        // The front message stays queued until its write ends, because the write reads from its
        // string.
        ws_.async_write(asio::buffer(*queue_.front().first),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (!self->queue_.empty()) self->queue_.pop_front();
                            if (ec || !self->open_) {
                                // Cleared first, so that close sees no write running and empties
                                // the whole queue.
                                self->writing_ = false;
                                return self->close();
                            }
                            if (!self->queue_.empty()) return self->write_next();
                            self->writing_ = false;
                            // With the queue empty this browser can take a frame again; waiting
                            // for the next step would delay it by up to a cycle.
                            if (self->open_) self->cockpit_.serve_frames();
                        });
    }

    void close() {
        if (!open_) return;
        // Cleared before the Cockpit is told, so that anything it sends back is dropped and a
        // second close does nothing. From the destructor a new write could not start, as
        // shared_from_this would throw.
        open_ = false;
        // The message being written stays until its write ends.
        queue_.erase(writing_ && !queue_.empty() ? queue_.begin() + 1 : queue_.begin(), queue_.end());
        cockpit_.disconnected(*this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    Cockpit& cockpit_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<std::shared_ptr<const std::string>, bool>> queue_;
    bool writing_ = false;
    bool open_ = false;
};

// One connection's requests, one after another: read, handle, respond, and read again while the
// connection is kept alive. Returning without starting another operation lets the last shared
// pointer go, which closes the socket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, Site& site, Cockpit& cockpit)
        : stream_(std::move(socket)), site_(site), cockpit_(cockpit) {}

    void read() {
        // A parser takes a single message, so each request gets a new one; buffer_ stays, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(8 * 1024);
        // The deadline is not renewed before the response, so it covers waiting for the request,
        // reading it and answering it.
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                beast::error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            self->handle(self->parser_->release());
        });
    }

private:
    void handle(http::request<http::string_body> request) {
        const std::string_view target = view(request.target());
        // The query is cut off: '/cockpit.js?v=2' finds '/cockpit.js'.
        const std::string path(target.substr(0, target.find('?')));
        if (!known_host(request)) {
            site_.budget.write(site_.log,
                               "refused a request for the host name " + for_log(view(request[http::field::host])));
            return respond(request, http::status::forbidden, "text/plain",
                           "forbidden: this server does not answer to that host name (see panelhost serve "
                           "--allow-host)\n");
        }
        if (websocket::is_upgrade(request)) {
            if (path != "/ws" || !same_origin(request)) {
                site_.budget.write(site_.log, "refused a WebSocket for " + for_log(path) + " from origin " +
                                                  for_log(view(request[http::field::origin])));
                return respond(request, http::status::forbidden, "text/plain", "forbidden\n");
            }
            // The socket leaves this session, whose deadline must not touch it any more; the
            // WebSocket session sets its own timeouts.
            stream_.expires_never();
            std::make_shared<WebSocketSession>(stream_.release_socket(), cockpit_)->run(std::move(request));
            return;
        }
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return respond(request, http::status::method_not_allowed, "text/plain", "GET only\n");
        const auto file = site_.files.find(path);
        if (file == site_.files.end()) return respond(request, http::status::not_found, "text/plain", "not found\n");
        respond(request, http::status::ok, file->second.type, file->second.body);
    }

    // A browser sends the name it looked up: only the names of this server are served.
    bool known_host(const http::request<http::string_body>& request) {
        beast::error_code ec;
        // The address this connection came in on, which says more than the bound one when the
        // server listens on all interfaces.
        asio::ip::address local = stream_.socket().local_endpoint(ec).address();
        if (ec) return false;
        // An IPv4 connection to an IPv6 socket shows a mapped address; the browser wrote the IPv4
        // form, so compare with that.
        if (local.is_v6() && local.to_v6().is_v4_mapped())
            local = asio::ip::make_address_v4(asio::ip::v4_mapped, local.to_v6());
        return site_.hosts.accepts(view(request[http::field::host]), local.to_string(), local.is_loopback());
    }

    // A browser sends its page's origin; only the page this server served may connect.
    static bool same_origin(const http::request<http::string_body>& request) {
        const std::string_view origin = view(request[http::field::origin]);
        // A request without an origin passes, as programs other than browsers usually send none.
        // Otherwise scheme, host and port must all match, since the Host header carries any port
        // but the default.
        return origin.empty() || origin == "http://" + std::string(view(request[http::field::host]));
    }

    void respond(const http::request<http::string_body>& request, http::status status, std::string_view type,
                 const std::string& body) {
        // async_write does not copy the response, so the handler keeps it alive through the shared
        // pointer.
        auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::content_type, beast::string_view(type.data(), type.size()));
        response->set(http::field::cache_control, "no-cache");
        response->keep_alive(request.keep_alive());
        if (request.method() != http::verb::head) response->body() = body;
        response->prepare_payload();
        // HEAD gets the headers of a GET without its body. prepare_payload has just set the length
        // from the empty body, so the true one must be set after it.
        if (request.method() == http::verb::head) response->content_length(body.size());
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
            if (ec || !response->keep_alive()) {
                beast::error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            self->read();
        });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Site& site_;
    Cockpit& cockpit_;
};

}  // namespace

// The order of the members matters, as they are destroyed from the last to the first: io goes
// before cockpit and site, which the sessions in its handlers refer to, and after the acceptor,
// timers and signals that use it.
struct Server::Impl {
    Impl(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, const ServeOptions& options,
         std::ostream& log_stream)
        : log(log_stream),
          site{read_page(options.web), HostNames(options.allow_hosts), log_stream},
          cockpit(panel, view, simulator, log_stream, options.flights),
          acceptor(io),
          timer(io),
          backoff(io),
          signals(io, SIGINT, SIGTERM) {
        beast::error_code ec;
        const auto address = asio::ip::make_address(options.bind, ec);
        if (ec) throw std::runtime_error("--bind " + options.bind + ": not an IP address");
        const tcp::endpoint endpoint(address, options.port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint, ec);
        if (ec)
            throw std::runtime_error("cannot serve on " + options.bind + " port " + std::to_string(options.port) +
                                     ": " + ec.message());
        acceptor.listen();
        // These two are made from the controls once, at the start, and served like the files.
        site.files["/controls.json"] = {"application/json", cockpit.controls().json()};
        std::vector<std::string> passed_over;
        site.files["/bindings.json"] = {"application/json",
                                        options.bindings.empty()
                                            ? std::string("{\"keys\":{},\"buttons\":{},\"axes\":{}}")
                                            : bindings_json(options.bindings, cockpit.controls(), &passed_over)};
        for (const std::string& line : passed_over) log << "note: " << line << "\n";
        for (const std::string& problem : cockpit.controls().problems()) log << "warning: " << problem << "\n";
        for (const std::string& spec : options.controls)
            channels.push_back(std::make_unique<Channel>(io, cockpit, spec, log));
    }

    void accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (!ec) {
                // Frames follow small messages (a click's sound) at once, not after the
                // browser's delayed acknowledgement.
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                if (starved) site.budget.write(log, "accepting connections again");
                starved = false;
                std::make_shared<HttpSession>(std::move(socket), site, cockpit)->read();
            } else if (out_of_descriptors(ec)) {
                // The connection waits in the backlog and would fail again at once: try
                // again later, serving the connections already open meanwhile.
                if (!starved)
                    site.budget.write(log, "cannot accept connections (" + ec.message() + "): waiting for descriptors");
                starved = true;
                backoff.expires_after(ACCEPT_BACKOFF);
                backoff.async_wait([this](beast::error_code wait) {
                    if (!wait && acceptor.is_open()) accept();
                });
                return;
            }
            if (acceptor.is_open()) accept();
        });
    }

    static bool out_of_descriptors(const beast::error_code& ec) {
        // The error numbers have this meaning only in the system category.
        if (ec.category() != boost::system::system_category()) return false;
        const int e = ec.value();
        return e == EMFILE || e == ENFILE || e == ENOBUFS || e == ENOMEM;
    }

    // Sets the timer for one step and, from its handler, for the next, so steps never overlap. The
    // deadline moves on from the last deadline, not from now, so small delays do not add up. With
    // a period of 50 ms, say, and the last deadline at 0, next becomes 50: at 90 the timer fires
    // at once and the rhythm is kept; at 120, past 100, next starts anew from 120.
    void tick() {
        next += PERIOD;
        const auto now = Clock::now();
        if (now > next + PERIOD) next = now;  // fell behind: skip, never rush to catch up
        timer.expires_at(next);
        timer.async_wait([this](beast::error_code ec) {
            if (ec) return;
            cockpit.step(Clock::now());
            for (auto& channel : channels) channel->cycled();
            tick();
        });
    }

    static constexpr auto ACCEPT_BACKOFF = std::chrono::milliseconds(100);
    static constexpr auto PERIOD =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / host::CYCLES_PER_SECOND));

    std::ostream& log;
    Site site;
    Cockpit cockpit;  // outlives the sessions the io context holds
    asio::io_context io{1};
    tcp::acceptor acceptor;
    asio::steady_timer timer;
    asio::steady_timer backoff;  // accepting again after running out of descriptors
    bool starved = false;
    asio::signal_set signals;
    std::vector<std::unique_ptr<Channel>> channels;
    Clock::time_point next;
};

Server::Server(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator,
               const ServeOptions& options, std::ostream& log)
    : impl_(std::make_unique<Impl>(panel, view, simulator, options, log)) {}

Server::~Server() = default;

// Asked of the socket, since with port 0 the system picks one.
unsigned short Server::port() const { return impl_->acceptor.local_endpoint().port(); }

std::string Server::url() const {
    const auto address = impl_->acceptor.local_endpoint().address();
    const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return "http://" + host + ":" + std::to_string(port()) + "/";
}

bool Server::loopback() const { return impl_->acceptor.local_endpoint().address().is_loopback(); }

void Server::run() {
    impl_->signals.async_wait([this](beast::error_code ec, int) {
        if (!ec) stop();
    });
    impl_->accept();
    // tick counts on from next, so it must hold the present time first.
    impl_->next = Clock::now();
    impl_->tick();
    impl_->io.run();
}

// Makes run return without running what is still pending; those handlers and their sessions go
// when Impl is destroyed.
void Server::stop() {
    impl_->log << "stopping\n";
    impl_->io.stop();
}

}  // namespace server
