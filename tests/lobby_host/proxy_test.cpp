#include <functional>

#include <nlohmann/json.hpp>

#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "gamedata/runtime/system_message.h"
#include "support/core/core_test.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/lobby_host/game_requests.h"
#include "support/net/server_process.h"

namespace lobby_host {
namespace {

using Document = nlohmann::json;
using Headers = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kProxy = "127.0.0.1";
constexpr std::string_view kProxyKey = "the-proxy-writes-this";
constexpr int kAccountsPerAddress = 4;

/// A lobby host that believes the X-Forwarded-For of the proxy at 127.0.0.1 alone, asked straight on loopback from
/// the proxy's address and from others.
class HostBehindAProxy : public core::CoreTest {
protected:
    HostBehindAProxy() {
        _host = std::make_unique<net::ChildProcess>(
            Folders::Program() + "/brasswhistle-lobby", std::vector<std::string>{},
            net::ChildProcess::Settings{{"LOBBY_PORT", std::to_string(_port)},
                                        {"LOBBY_WORKERS", "1"},
                                        {"LOBBY_PROXY", std::string(kProxy)},
                                        {"LOBBY_PROXY_KEY", std::string(kProxyKey)},
                                        {"LOBBY_NEW_ACCOUNTS_PER_ADDRESS", std::to_string(kAccountsPerAddress)},
                                        {"LOBBY_LIMIT_SECONDS", "300"},
                                        {"BATTLE_HOST", "127.0.0.1"},
                                        {"BATTLE_STORAGE_TYPE", "db"},
                                        {"BATTLE_STORAGE_LOCATION", _redis.Location()}});
        EXPECT_TRUE(WaitReallyUntil([&] { return PostToLoopback(_port, "/profile/x", "").Status != 0; }, 120));
    }

    struct SignIns {
        int Opened = 0;
        int Waits = 0;
    };

    /// Signs in that many new devices of a group from that address, each with the headers that it is given.
    SignIns SignInFrom(const std::string& from, int group, int devices, const std::function<Headers(int)>& headersOf) {
        SignIns seen;
        for (int device = 0; device < devices; ++device) {
            const HttpResult answer = PostToLoopback(
                _port, "/profile/x", GameRequests::SignIn(Format("DeviceId:{0}-{1}-{2}", from, group, device)), from,
                headersOf(device));
            const Document reply = Document::parse(answer.Body, nullptr, false);
            if (reply.is_discarded() || !reply.is_array() || reply.empty()) continue;
            const Document& header = reply.at(0).at("Header");
            if (reply.at(0).at("Data").contains("session")) {
                ++seen.Opened;
            } else if (header.at("MessageType") == static_cast<int>(ESystemMessage::SessionNotReady)) {
                ++seen.Waits;
            }
        }
        return seen;
    }

private:
    gamedata::RedisServer _redis;
    const uint16_t _port = FindFreePort();
    std::unique_ptr<net::ChildProcess> _host;
};

TEST_F(HostBehindAProxy, CountsTheConnectingAddressOfARequestThatItsProxyDidNotSend) {
    constexpr int kDevices = kAccountsPerAddress + 3;
    const auto forged = [](int form, int device) { return Format("198.51.100.{0}", form * 10 + device); };
    const std::string key(kProxyKey);
    struct Form {
        std::string From;
        std::function<Headers(int)> HeadersOf;
        int Opened;
    };
    const std::vector<Form> forms{
        {"127.0.3.1", [&](int device) { return Headers{{"X-Forwarded-For", forged(1, device)}}; }, kAccountsPerAddress},
        // The proxy's key does not make another address the proxy.
        {"127.0.3.2",
         [&](int device) { return Headers{{"X-Forwarded-For", forged(2, device)}, {"X-Lobby-Proxy-Key", key}}; },
         kAccountsPerAddress},
        {"127.0.3.3",
         [&](int device) {
             return Headers{{"X-Forwarded-For", forged(3, device)},
                            {"X-Forwarded-For", "127.0.0.1, " + forged(4, device)},
                            {"X-Lobby-Proxy-Key", key}};
         },
         kAccountsPerAddress},
        // The proxy's own address without its key.
        {"127.0.0.1", [&](int device) { return Headers{{"X-Forwarded-For", forged(5, device)}}; }, kAccountsPerAddress},
        // And the proxy itself is believed: each of these names a client of its own.
        {"127.0.0.1",
         [&](int device) { return Headers{{"X-Forwarded-For", forged(6, device)}, {"X-Lobby-Proxy-Key", key}}; },
         kDevices},
        // What the client wrote comes first, in its own line or before the comma; the proxy's entry ends the last
        // line, and it alone counts.
        {"127.0.0.1",
         [&](int device) {
             return Headers{{"X-Forwarded-For", forged(7, device)},
                            {"X-Forwarded-For", "203.0.113.7"},
                            {"X-Lobby-Proxy-Key", key}};
         },
         kAccountsPerAddress},
        {"127.0.0.1",
         [&](int device) {
             return Headers{{"X-Forwarded-For", forged(8, device) + ", 203.0.113.8"}, {"X-Lobby-Proxy-Key", key}};
         },
         kAccountsPerAddress},
    };
    for (size_t group = 0; group < forms.size(); ++group) {
        const Form& form = forms[group];
        const SignIns seen = SignInFrom(form.From, static_cast<int>(group), kDevices, form.HeadersOf);
        EXPECT_EQ(seen.Opened, form.Opened) << "from " << form.From << ", " << form.HeadersOf(0).size() << " headers";
        EXPECT_EQ(seen.Opened + seen.Waits, kDevices) << "from " << form.From;
    }
}

}  // namespace
}  // namespace lobby_host
