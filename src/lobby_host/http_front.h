#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lobby_host/layer.h"

namespace lobby_host {

/// `Results` is the battle servers' route, behind the results secret; `PlayerResults` is a player's, who reports the
/// battles that ran in the game's own process under the session.
enum class ERoute : uint8_t { Profile, MatchMaker, Results, PlayerResults };

struct HttpAnswer {
    static constexpr int kOk = 200;
    static constexpr int kBadRequest = 400;
    static constexpr int kForbidden = 403;
    static constexpr int kNotFound = 404;
    static constexpr int kTooManyRequests = 429;
    static constexpr int kUnavailable = 503;

    static HttpAnswer Ok(std::string body) { return {kOk, std::move(body)}; }

    int Status = kUnavailable;
    std::string Body;
};

/// Takes HTTP requests on threads of its own, and hands them to the game's thread, which may answer them in any order.
class HttpFront : Pinned {
public:
    struct Settings {
        std::string Address;
        int Port = 0;
        std::string PublicUrl;
        std::string ResultsSecret;  // empty closes the results route
        std::string CertificateFile;
        std::string KeyFile;
        /// The address of a proxy in front, which appends the address that it saw to X-Forwarded-For; empty for none.
        std::string Proxy;
        /// What the proxy writes into X-Lobby-Proxy-Key of each request; with it, a request without it is the client's
        /// own, even from the proxy's address.
        std::string ProxyKey;
        bool IsPortShared = false;  // with the other workers of this host, which take turns at new connections
    };

    struct Request {
        ERoute Route;
        std::string Body;
        std::string Address;                    // of the client, as the connection came
        std::function<void(HttpAnswer)> Reply;  // call it once
    };

    /// Throws when it cannot listen.
    explicit HttpFront(const Settings& settings);
    /// Whether nothing listens on that port yet; workers that share a port check first, since they would share it
    /// with another host as well.
    static bool IsPortFree(const std::string& address, int port);
    ~HttpFront();

    std::optional<Request> Take();
    /// A descriptor that can be read while requests wait to be taken, for the game's thread to sleep on.
    int Arrivals() const;

private:
    struct State;

    std::unique_ptr<State> _state;
};

}  // namespace lobby_host
