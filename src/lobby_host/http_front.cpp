#include "lobby_host/http_front.h"

#include <deque>
#include <future>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/eventfd.h>

#include "engine/text/strings.h"
#include "framework/log/throttled_log.h"

namespace lobby_host {
namespace {

constexpr size_t kMaxBodyBytes = 128 * 1024;
constexpr size_t kHttpThreads = 64;
constexpr std::chrono::seconds kLongestWait{9};  // a client gives up after ten

/// Takes as long for a near miss as for a far one.
bool IsSameSecret(std::string_view given, std::string_view secret) {
    if (secret.empty() || given.size() != secret.size()) return false;
    volatile char difference = 0;
    for (size_t i = 0; i < secret.size(); ++i) difference = static_cast<char>(difference | (given[i] ^ secret[i]));
    return difference == 0;
}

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

    /// The address that the client's connection came from; behind the proxy, the one that the proxy saw, which is the
    /// last: what comes before it is the client's own word.
    std::string ClientOf(const httplib::Request& in) const {
        if (Proxy.empty() || in.remote_addr != Proxy || !in.has_header("X-Forwarded-For")) return in.remote_addr;
        const std::string forwarded = in.get_header_value("X-Forwarded-For");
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
};

HttpFront::HttpFront(const Settings& settings) : _state(std::make_unique<State>()) {
    if (_state->Arrivals < 0) throw std::runtime_error("No descriptor to wait for requests on");
    httplib::Server& server = *(_state->Server = MakeServer(settings));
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
