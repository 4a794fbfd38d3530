#include "lobby_host/http_front.h"

#include <deque>
#include <future>
#include <map>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include "engine/text/strings.h"
#include "framework/log/throttled_log.h"

namespace lobby_host {
namespace {

constexpr size_t kMaxBodyBytes = 128 * 1024;
constexpr size_t kHttpThreads = 64;
constexpr std::chrono::seconds kLongestWait{9};  // a client gives up after ten
constexpr std::chrono::seconds kLongestHandshake{5};
constexpr std::chrono::milliseconds kHandshakeCheckInterval{250};
constexpr std::string_view kForwardedFor = "X-Forwarded-For";
/// What the proxy in front writes into each request it passes on, so that a request sent straight to the host from
/// the proxy's own address is not taken for one of the proxy's.
constexpr std::string_view kProxyKeyHeader = "X-Lobby-Proxy-Key";

/// Takes as long for a near miss as for a far one.
bool IsSameSecret(std::string_view given, std::string_view secret) {
    if (secret.empty() || given.size() != secret.size()) return false;
    volatile char difference = 0;
    for (size_t i = 0; i < secret.size(); ++i) difference = static_cast<char>(difference | (given[i] ^ secret[i]));
    return difference == 0;
}

/// Ends the TLS handshakes that are not over in time. The library's read timeout starts again at each byte, so a
/// client that sends its hello a byte every few seconds would hold one of the host's threads for as long as it liked,
/// and a few hundred such clients would hold them all.
class HandshakeDeadline : Pinned {
public:
    explicit HandshakeDeadline(SSL_CTX* context) : _context(context) {
        SSL_CTX_set_ex_data(context, ContextIndex(), this);
        SSL_CTX_set_info_callback(context, &OnHandshakeStep);
        _watch = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
    }

    /// Only once the server has stopped and its threads are gone.
    ~HandshakeDeadline() {
        _watch = {};
        SSL_CTX_set_info_callback(_context, nullptr);
        SSL_CTX_set_ex_data(_context, ContextIndex(), nullptr);
    }

private:
    struct Handshake {
        int Socket = -1;
        std::chrono::steady_clock::time_point Deadline;
    };

    static void OnHandshakeStep(const SSL* constSsl, int where, int /*value*/) {
        SSL* ssl = const_cast<SSL*>(constSsl);  // the library's callback hands a const connection
        auto* self = static_cast<HandshakeDeadline*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextIndex()));
        if (!self) return;
        const std::lock_guard lock(self->_mutex);
        if (where & SSL_CB_HANDSHAKE_START) {
            self->_handshakes[ssl] = {SSL_get_fd(ssl), std::chrono::steady_clock::now() + kLongestHandshake};
            SSL_set_ex_data(ssl, ConnectionIndex(), self);
        } else if (where & SSL_CB_HANDSHAKE_DONE) {
            self->_handshakes.erase(ssl);
        }
    }

    /// The connection is freed before its socket is closed, so a socket that the watch shuts down is still this
    /// connection's.
    static void Forget(void* parent, void* self, CRYPTO_EX_DATA*, int, long, void*) {
        if (!self) return;
        auto& deadline = *static_cast<HandshakeDeadline*>(self);
        const std::lock_guard lock(deadline._mutex);
        deadline._handshakes.erase(static_cast<SSL*>(parent));
    }

    static int ContextIndex() {
        static const int kIndex = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return kIndex;
    }

    static int ConnectionIndex() {
        static const int kIndex = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &Forget);
        return kIndex;
    }

    void Watch(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(kHandshakeCheckInterval);
            const auto now = std::chrono::steady_clock::now();
            const std::lock_guard lock(_mutex);
            for (auto each = _handshakes.begin(); each != _handshakes.end();) {
                if (each->second.Deadline > now) {
                    ++each;
                    continue;
                }
                // The thread that waits on it wakes to a closed connection and lets it go.
                shutdown(each->second.Socket, SHUT_RDWR);
                each = _handshakes.erase(each);
            }
        }
    }

    SSL_CTX* _context;
    std::mutex _mutex;
    std::map<SSL*, Handshake> _handshakes;
    std::jthread _watch;
};

std::unique_ptr<httplib::Server> MakeServer(const HttpFront::Settings& settings) {
    if (settings.CertificateFile.empty() && settings.KeyFile.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(settings.CertificateFile.c_str(), settings.KeyFile.c_str());
    if (!server->is_valid()) throw std::runtime_error("Cannot use the TLS certificate and key");
    return server;
}

std::string InitDocument(const std::string& url) {
    return nlohmann::json{{"active", true},
                          {"servers_status", "online"},
                          {"profile_url", url + "/profile/x"},
                          {"matchmaker_url", url + "/mm/x"}}
        .dump();
}

}  // namespace

struct HttpFront::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (Arrivals >= 0) close(Arrivals);
    }

    void AddRoutes(const Settings& settings) {
        Proxy = settings.Proxy;
        ProxyKey = settings.ProxyKey;
        using In = const httplib::Request&;
        using Out = httplib::Response&;
        Server->Get(R"(/\w{1,32}/[\w.-]{1,64}\.json)", [document = InitDocument(settings.PublicUrl)](In, Out out) {
            out.set_content(document, "application/json");
        });
        Server->Post("/profile/x", [this](In in, Out out) { Forward(ERoute::Profile, in, out); });
        Server->Post("/mm/x", [this](In in, Out out) { Forward(ERoute::MatchMaker, in, out); });
        Server->Post("/profile/x/apply-battle-results",
                     [this](In in, Out out) { Forward(ERoute::PlayerResults, in, out); });
        Server->Post(
            "/profile/x/([^/]{1,128})/apply-battle-results", [this, secret = settings.ResultsSecret](In in, Out out) {
                if (IsSameSecret(in.matches[1].str(), secret)) return Forward(ERoute::Results, in, out);
                Refusals.Error(ClientOf(in), "[HttpFront] - a battle's results with a wrong secret were refused");
                out.status = HttpAnswer::kNotFound;
            });
    }

    /// The address that the client's connection came from; behind the proxy, the one that the proxy saw. The proxy
    /// appends it, as the last entry of the last line: what comes before it is the client's own word. A request that
    /// does not carry the proxy's key came from elsewhere, whatever its address.
    std::string ClientOf(const httplib::Request& in) const {
        const std::string forwardedFor(kForwardedFor);
        const size_t lines = in.get_header_value_count(forwardedFor);
        if (Proxy.empty() || in.remote_addr != Proxy || lines == 0) return in.remote_addr;
        if (!ProxyKey.empty() && !IsSameSecret(in.get_header_value(std::string(kProxyKeyHeader)), ProxyKey)) {
            return in.remote_addr;
        }
        const std::string forwarded = in.get_header_value(forwardedFor, lines - 1);
        const size_t comma = forwarded.rfind(',');
        const std::string last = Trim(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1));
        return last.empty() ? in.remote_addr : last;
    }

    void Forward(ERoute route, const httplib::Request& in, httplib::Response& out) {
        out.status = HttpAnswer::kUnavailable;
        auto promise = std::make_shared<std::promise<HttpAnswer>>();
        std::future<HttpAnswer> future = promise->get_future();
        {
            const std::lock_guard lock(Mutex);
            if (IsClosed) return;
            Waiting.push_back({route, in.body, ClientOf(in),
                               [promise](HttpAnswer answer) { promise->set_value(std::move(answer)); }});
            eventfd_write(Arrivals, 1);
        }
        if (future.wait_for(kLongestWait) != std::future_status::ready) return;
        const HttpAnswer answer = future.get();
        out.status = answer.Status;
        out.set_content(answer.Body, "application/octet-stream");
    }

    std::unique_ptr<httplib::Server> Server;
    std::future<bool> Listener;
    int Socket = -1;
    std::mutex Mutex;
    std::deque<Request> Waiting;
    int Arrivals = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);  // readable while Waiting holds any
    bool IsClosed = false;
    ThrottledLog Refusals;
    std::string Proxy;
    std::string ProxyKey;
    std::unique_ptr<HandshakeDeadline> Handshakes;  // let go after the server's threads
};

HttpFront::HttpFront(const Settings& settings) : _state(std::make_unique<State>()) {
    if (_state->Arrivals < 0) throw std::runtime_error("No descriptor to wait for requests on");
    httplib::Server& server = *(_state->Server = MakeServer(settings));
    if (auto* secure = dynamic_cast<httplib::SSLServer*>(&server)) {
        _state->Handshakes = std::make_unique<HandshakeDeadline>(secure->ssl_context());
    }
    _state->AddRoutes(settings);
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_keep_alive_max_count(1);  // an idle connection would hold a thread
    server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
    // The library's own options would let a second host share the port.
    server.set_socket_options([this, isShared = settings.IsPortShared](int socket) {
        const int yes = 1;
        setsockopt(_state->Socket = socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (isShared) setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    });
    if (!server.bind_to_port(settings.Address, settings.Port)) {
        throw std::runtime_error("Cannot listen on " + settings.Address + ":" + std::to_string(settings.Port));
    }
    listen(_state->Socket, SOMAXCONN);  // the library's backlog of five drops a crowd
    _state->Listener = std::async(std::launch::async, [&server] { return server.listen_after_bind(); });
}

bool HttpFront::IsPortFree(const std::string& address, int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return false;
    const int yes = 1;
    setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    // A name rather than an address is left to the workers' own binding.
    const bool isFree = inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1 ||
                        bind(probe, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    close(probe);
    return isFree;
}

HttpFront::~HttpFront() {
    {
        const std::lock_guard lock(_state->Mutex);
        _state->IsClosed = true;
        for (const Request& request : _state->Waiting) request.Reply({});
    }
    // A stop that comes before the thread has begun to listen would be lost.
    while (!_state->Server->is_running() &&
           _state->Listener.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    }
    _state->Server->stop();
    _state->Listener.wait();
}

std::optional<HttpFront::Request> HttpFront::Take() {
    const std::lock_guard lock(_state->Mutex);
    if (_state->Waiting.empty()) return std::nullopt;
    Request request = std::move(_state->Waiting.front());
    _state->Waiting.pop_front();
    if (_state->Waiting.empty()) {
        eventfd_t count = 0;
        eventfd_read(_state->Arrivals, &count);
    }
    return request;
}

int HttpFront::Arrivals() const {
    return _state->Arrivals;
}

}  // namespace lobby_host
