// Whatever a client sends the lobby host, under its own session, another's public id, a session or an account key
// of its own making, or a digest read from the host's store, no other player's profile changes.

#include <nlohmann/json.hpp>

#include "engine/platform/deployment.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/records/battle_results.h"
#include "gamedata/runtime/system_message.h"
#include "lobby_host/lobby_services.h"
#include "support/gamedata/design_data_test.h"
#include "support/gamedata/redis_server.h"

namespace lobby_host {
namespace {

using Document = nlohmann::json;

/// The identity that a forged request claims.
enum class EClaim : uint8_t {
    OwnSession,
    VictimsPublicId,
    VictimsSessionDigest,
    MadeUp,  // the input's own text
    None,
    Count,
};

class HostUnderFuzz final : public DesignDataTest {
public:
    HostUnderFuzz() {
        _redis.UseAsBattleStorage();
        // The limits have tests of their own; here they would only turn most inputs away.
        for (const char* limit :
             {"LOBBY_REQUESTS_PER_ADDRESS", "LOBBY_REQUESTS_PER_ACCOUNT", "LOBBY_NEW_ACCOUNTS_PER_ADDRESS"}) {
            Deployment::Set(limit, "0");
        }
        _services.emplace(_redis.Address());
        const std::string victimsSession = SignIn("DeviceId:" + Guid::NewGuid().ToString("N"));
        _victimsDigest = Digest(victimsSession);
        _victim = PlayerOf(victimsSession);
        _ownSession = SignIn("DeviceId:fuzz");
        _own = PlayerOf(_ownSession);
        constexpr uint16_t kTeamMatch = 0xC001;
        BattleResults results;
        results.MatchId = kTeamMatch;
        results.PlayerId = 1;
        results.BattleKey = Guid::NewGuid();
        results.WinState = EWinState::Win;
        // In the order that a battle server writes them.
        const auto record = nlohmann::ordered_json::parse(QuarnSerializableJsonExtensions::ToJson(results));
        for (const auto& [name, value] : record.items()) {
            _resultMembers.emplace_back(name, Member(name, value));
            _resultNames.insert(name);
        }
        const std::string victimsProfile = "profile:" + std::to_string(_victim.Raw());
        _resetArguments = {std::to_string(_own.Raw()), std::to_string(_victim.Raw()), victimsProfile};
        // Each input starts from the same player of its own, whatever the one before it made of that player. What the
        // store held after the sign-ins stays in it, so that a reset sends and receives no profile.
        std::vector<std::string> restored;
        for (const char* prefix : {"profile:", "version:"}) {
            const std::string key = prefix + std::to_string(_own.Raw());
            if (_client.Command({"EXISTS", key}).Integer == 1) restored.push_back(key);
        }
        restored.push_back(victimsProfile);
        for (const std::string& key : restored) {
            _client.Command({"HSET", kSetup, key, _client.Command({"GET", key}).Text.value()});
        }
        restored.pop_back();  // never written back: a change to it is the fault that this target looks for
        _resetArguments.push_back(std::to_string(restored.size()));
        _resetArguments.insert(_resetArguments.end(), restored.begin(), restored.end());
        for (std::string& key : _client.Command({"KEYS", "*"}).Elements) _resetArguments.push_back(std::move(key));
    }

    /// Byte 0: the route and whether the rest goes as it is; 1: the claim; 2: the message's type; 3: its number and
    /// whether it is a system message; the rest: the request's data, or the whole body.
    void Feed(std::span<const uint8_t> input) {
        constexpr size_t kHead = 4;
        if (input.size() < kHead) return;
        const std::string rest(reinterpret_cast<const char*>(input.data()) + kHead, input.size() - kHead);
        static constexpr std::array kRoutes{ERoute::Profile, ERoute::MatchMaker, ERoute::PlayerResults};
        const ERoute route = kRoutes[input[0] % kRoutes.size()];
        const bool isRaw = (input[0] & 0x80) != 0;
        const auto claim = static_cast<EClaim>(input[1] % static_cast<uint8_t>(EClaim::Count));
        const bool claimsTheVictim = (input[1] & 0x80) != 0;
        const std::string session = Claimed(claim, rest);

        std::string body = rest;
        if (!isRaw && route == ERoute::PlayerResults) {
            // The input's members go over a whole record, so that most reports can be read.
            const Document patch = Document::parse(rest, nullptr, false);
            body = R"({"Data":)" + Results(patch.is_object() ? patch : Document::object()) + R"(,"Session":)" +
                   Text(session) + R"(,"Uid":")" + std::to_string((claimsTheVictim ? _victim : _own).Raw()) + R"("})";
        } else if (!isRaw) {
            MessageHeader header = MessageHeader::Make(input[2], ENetworkEncoding::Json, 0, input[3] & 0x7f);
            header.SetIsSystemMessage((input[3] & 0x80) != 0);
            // The input's object goes as its own text, which the host reads as it would a client's.
            std::string data = IsObject(rest) ? rest : "{}";
            // A sign-in names an account: the victim's public id, or a key of the input's making. Of two members of
            // one name, the host keeps the last.
            if (header.IsSystemMessage()) {
                const std::string account = claimsTheVictim ? "PublicId:" + _victim.ToString() : "DeviceId:" + session;
                const size_t end = data.rfind('}');
                const bool isEmpty = data.find_first_not_of(kBlanks, data.find('{') + 1) == end;
                data.insert(end, (isEmpty ? "" : ",") + Member("connectionId", Document(account)));
            }
            body = R"({"Header":)" + header.ToString() + _envelopeMiddle + Text(session) + R"(,"Data":)" + data + "}";
        }
        try {
            Await(_services->Answer(route, body, "198.51.100.7"));
        } catch (const std::exception&) {
            ++_failures;  // as the host's loop would log them; what matters is what a request leaves behind
        }
        Errors.Take("");
        if (!ResetStore()) {
            std::fprintf(stderr, "A forged request changed another player's profile\n");
            std::abort();
        }
    }

private:
    void TestBody() override {}

    static constexpr std::string_view kBlanks = " \t\n\r";
    static constexpr std::string_view kSetup = "fuzz:setup";  // a key of no player's

    /// Whether the text is one JSON object and nothing more, as a parse would find it.
    static bool IsObject(const std::string& text) {
        const size_t first = text.find_first_not_of(kBlanks);
        return first != std::string::npos && text[first] == '{' && Document::accept(text);
    }

    static std::string Text(const Document& value) {
        return value.dump(-1, ' ', false, Document::error_handler_t::replace);
    }
    static std::string Member(const std::string& name, const auto& value) {
        return Text(name) + ":" + value.dump(-1, ' ', false, Document::error_handler_t::replace);
    }

    /// The record with the patch's members in the place of its own, and those that it lacks after them, as its text:
    /// what `update` and `dump` would give in the record's order, without copying its hundreds of members each time.
    std::string Results(const Document& patch) const {
        std::string text = "{";
        const auto put = [&](std::string_view member) {
            if (text.size() > 1) text += ',';
            text += member;
        };
        size_t replaced = 0;
        for (const auto& [name, member] : _resultMembers) {
            const auto over = patch.find(name);
            if (over == patch.end()) {
                put(member);
            } else {
                put(Member(name, *over));
                ++replaced;
            }
        }
        if (replaced < patch.size()) {
            for (const auto& [name, value] : patch.items()) {
                if (!_resultNames.contains(name)) put(Member(name, value));
            }
        }
        return text + "}";
    }

    std::string Claimed(EClaim claim, const std::string& text) {
        switch (claim) {
            case EClaim::OwnSession: return _ownSession;
            case EClaim::VictimsPublicId: return _victim.ToString();
            case EClaim::VictimsSessionDigest: return _victimsDigest;
            case EClaim::MadeUp: return text.substr(0, text.find('\n'));
            default: return {};
        }
    }

    std::string SignIn(const std::string& account) {
        MessageHeader header =
            MessageHeader::Make(static_cast<uint8_t>(ESystemMessage::CreateAccount), ENetworkEncoding::Json, 0);
        header.SetIsSystemMessage(true);
        const Document request{{"Header", Document::parse(header.ToString())},
                               {"GdInfoVersion", std::to_string(GameCore::InfoVersion())},
                               {"Data", {{"connectionId", account}}}};
        const HttpAnswer answer = Await(_services->Answer(ERoute::Profile, request.dump(), "198.51.100.7"));
        return Document::parse(answer.Body).at(0).at("Data").at("session");
    }

    std::string Digest(const std::string& text) {
        return _client.Command({"EVAL", "return redis.sha1hex(ARGV[1])", "0", text}).Text.value();
    }

    PublicId PlayerOf(const std::string& session) {
        return PublicId(std::stoull(_client.Command({"GET", "session:" + Digest(session)}).Text.value()));
    }

    /// Drops what the input added to the store (accounts, sessions, receipts, players online), so that it stays as
    /// small as it was after the first sign-ins however long the search runs, and puts back the own player's profile.
    /// Returns whether the victim's stored profile is still the one of the setup.
    bool ResetStore() {
        const std::vector<std::string_view> arguments(_resetArguments.begin(), _resetArguments.end());
        return _client.Run(_reset, std::array{kSetup}, arguments).Integer == 1;
    }

    RedisServer _redis;
    RedisClient _client{_redis.Address()};
    std::optional<LobbyServices> _services;
    std::string _victimsDigest;  // of the victim's session, as the host's store names it
    std::string _ownSession;
    PublicId _victim;
    PublicId _own;
    std::vector<std::pair<std::string, std::string>> _resultMembers;  // each name, and its member's text
    std::set<std::string, std::less<>> _resultNames;
    int _failures = 0;
    // KEYS[1]: the setup's values by key. ARGV: the two players of the setup, the victim's profile key, the number of
    // keys put back, each of those keys, then every key that the setup left.
    RedisScript _reset{R"(
local restored = tonumber(ARGV[4])
for i = 5, 4 + restored do
    local value = redis.call('HGET', KEYS[1], ARGV[i])
    if redis.call('GET', ARGV[i]) ~= value then redis.call('SET', ARGV[i], value) end
end
local kept = {}
for i = 5 + restored, #ARGV do kept[ARGV[i]] = true end
for _, key in ipairs(redis.call('KEYS', '*')) do
    if not kept[key] then redis.call('DEL', key) end
end
for _, player in ipairs(redis.call('ZRANGE', 'online', 0, -1)) do
    if player ~= ARGV[1] and player ~= ARGV[2] then redis.call('ZREM', 'online', player) end
end
return redis.call('GET', ARGV[3]) == redis.call('HGET', KEYS[1], ARGV[3]) and 1 or 0
)"};
    std::vector<std::string> _resetArguments;
    // What every envelope holds between its header and its session.
    const std::string _envelopeMiddle = R"(,"GdInfoVersion":")" + std::to_string(GameCore::InfoVersion()) +
                                        R"(","Run":"0123456789abcdef0123456789abcdef","Session":)";
};

}  // namespace
}  // namespace lobby_host

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: it would outlive the statics that it uses.
    static auto* const volatile host = new lobby_host::HostUnderFuzz;
    host->Feed({data, size});
    return 0;
}
