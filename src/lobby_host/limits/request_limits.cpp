/*
 * Turns a client's address, and its account where one is known, into Redis counter keys, and
 * answers whether one more request or new account fits under their limits. A check runs one script
 * that tests every counter before it raises any, so a refusal leaves them all unchanged. When no
 * limit applies, the answer is a finished task that never touches Redis.
 */
#include "lobby_host/limits/request_limits.h"

#include <arpa/inet.h>

#include "engine/platform/deployment.h"

namespace lobby_host {
namespace {

constexpr int kAccountWindowSeconds = 3600;
// Eight bytes are the 64 bits of the "/64" that ClientPart writes.
constexpr size_t kIpv6ClientBytes = 8;

/// KEYS are counters and ARGV[1] their window in seconds; ARGV[1 + i] is the limit of KEYS[i], 0 for none. Counts
/// nothing and answers 0 when any counter is at its limit already.
constexpr std::string_view kCountScript = R"(
for i = 1, #KEYS do
  local limit = tonumber(ARGV[i + 1])
  if limit > 0 and tonumber(redis.call('GET', KEYS[i]) or '0') >= limit then return 0 end
end
for i = 1, #KEYS do
  if tonumber(ARGV[i + 1]) > 0 and redis.call('INCR', KEYS[i]) == 1 then redis.call('EXPIRE', KEYS[i], ARGV[1]) end
end
return 1)";

Task<bool> Ready(bool answer) {
    co_return answer;
}

}  // namespace

RequestLimits::RequestLimits(RedisAddress redis, Settings settings)
    : _redis(std::move(redis)), _count(std::string(kCountScript)), _settings(settings) {}

RequestLimits::Settings RequestLimits::Settings::FromDeployment() {
    Settings settings;
    settings.RequestsPerAddress = Deployment::GetInt("LOBBY_REQUESTS_PER_ADDRESS");
    settings.RequestsPerAccount = Deployment::GetInt("LOBBY_REQUESTS_PER_ACCOUNT");
    settings.NewAccountsPerAddress = Deployment::GetInt("LOBBY_NEW_ACCOUNTS_PER_ADDRESS");
    // At least one second: EXPIRE with zero or less deletes a key at once, so no count would ever
    // build up to its limit.
    settings.WindowSeconds = std::max(1, Deployment::GetInt("LOBBY_LIMIT_SECONDS", settings.WindowSeconds));
    return settings;
}

RedisAddress RequestLimits::LocationFromDeployment(const RedisAddress& main) {
    const std::string location = Deployment::Get("LOBBY_LIMITS_LOCATION");
    if (location.empty()) return main;
    RedisAddress address = RedisAddress::Parse(location);
    address.Password = main.Password;
    return address;
}

// The script answers 1 once it has counted, and 0 when a counter was full.
Task<bool> RequestLimits::IsAdmitted(Task<RedisReply> reply) {
    co_return (co_await reply).Integer == 1;
}

// The window starts with the first request counted, and later ones do not extend it. With a limit
// of 3, three requests raise the counter to 3; the fourth finds 3 >= 3 and is refused until the
// key expires.
Task<bool> RequestLimits::Admit(std::string_view address, std::optional<PublicId> player) {
    const bool countsAccount = player && _settings.RequestsPerAccount > 0;
    if (_settings.RequestsPerAddress <= 0 && !countsAccount) return Ready(true);  // nothing to count: no round trip
    const std::string window = std::to_string(_settings.WindowSeconds);
    const std::string addressKey = "limit:address:" + ClientPart(address);
    // May be 0 here when only the account is limited; the script then skips this key.
    const std::string addressLimit = std::to_string(_settings.RequestsPerAddress);
    if (!countsAccount) {
        const std::array<std::string_view, 1> keys{addressKey};
        const std::array<std::string_view, 2> arguments{window, addressLimit};
        return IsAdmitted(_redis.Run(_count, keys, arguments));
    }
    const std::string accountKey = "limit:account:" + std::to_string(player->Raw());
    const std::string accountLimit = std::to_string(_settings.RequestsPerAccount);
    const std::array<std::string_view, 2> keys{addressKey, accountKey};
    // The limits follow the window in the order of the keys, since the script pairs KEYS[i] with
    // ARGV[i + 1].
    const std::array<std::string_view, 3> arguments{window, addressLimit, accountLimit};
    return IsAdmitted(_redis.Run(_count, keys, arguments));
}

Task<bool> RequestLimits::AdmitNewAccount(std::string_view address) {
    if (_settings.NewAccountsPerAddress <= 0) return Ready(true);
    const std::string key = "limit:accounts:" + ClientPart(address);
    const std::string window = std::to_string(kAccountWindowSeconds);
    const std::string limit = std::to_string(_settings.NewAccountsPerAddress);
    const std::array<std::string_view, 1> keys{key};
    const std::array<std::string_view, 2> arguments{window, limit};
    return IsAdmitted(_redis.Run(_count, keys, arguments));
}

std::string RequestLimits::ClientPart(std::string_view address) {
    in6_addr bytes{};
    std::string text(address);
    if (text.find(':') == std::string::npos || inet_pton(AF_INET6, text.c_str(), &bytes) != 1) return text;
    // A mapped IPv4 address written with dots is cut to its dotted part, so it shares a counter
    // with the plain form.
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) return text.substr(text.rfind(':') + 1);
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string part;
    // Built from the parsed bytes, two digits each, so that every spelling of one network gives
    // the same key.
    for (size_t i = 0; i < kIpv6ClientBytes; ++i) {
        part += kDigits[bytes.s6_addr[i] >> 4];
        part += kDigits[bytes.s6_addr[i] & 0xf];
    }
    return part + "::/64";
}

}  // namespace lobby_host
