/*
 * Spends the shares of an address and an account request by request and expects a refusal at the
 * first one too many. Each test that admits requests starts its own Redis server, where the counts
 * live, so nothing carries over between tests. The last test needs no server, because reducing an
 * address to the client that is counted is a plain text conversion.
 */
#include "lobby_host/limits/request_limits.h"

#include <thread>

#include "support/engine/engine_test.h"
#include "support/gamedata/redis_server.h"

namespace lobby_host {
namespace {

using Limits = EngineTest;
constexpr PublicId kAnn{1}, kBob{2};

TEST_F(Limits, AnAddressAndAnAccountEachGetTheirShareAndTheRefusedDoNotCount) {
    const RedisServer redis;
    RequestLimits limits(redis.Address(), {.RequestsPerAddress = 5, .RequestsPerAccount = 3, .WindowSeconds = 1});
    for (int request = 0; request < 3; ++request) EXPECT_TRUE(Await(limits.Admit("203.0.113.9", kAnn)));
    EXPECT_FALSE(Await(limits.Admit("203.0.113.9", kAnn)));
    // The refusal took nothing of the address's share.
    EXPECT_TRUE(Await(limits.Admit("203.0.113.9", kBob)));
    // Ann's three, Bob's one and this nameless request make the address's five. Had Ann's refused
    // fourth counted, this would be the sixth and fail.
    EXPECT_TRUE(Await(limits.Admit("203.0.113.9", std::nullopt)));
    EXPECT_FALSE(Await(limits.Admit("203.0.113.9", kBob)));
    EXPECT_FALSE(Await(limits.Admit("203.0.113.9", std::nullopt)));
    // Bob has used one of his three, so the refusal above came from the address; from another
    // address he still gets in.
    EXPECT_TRUE(Await(limits.Admit("203.0.113.10", kBob)));

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // Redis's own clock ends the window
    EXPECT_TRUE(Await(limits.Admit("203.0.113.9", kAnn)));
}

TEST_F(Limits, NewAccountsAreCountedByTheHourAndNoLimitIsNone) {
    const RedisServer redis;
    RequestLimits limits(redis.Address(), {.NewAccountsPerAddress = 2});
    EXPECT_TRUE(Await(limits.AdmitNewAccount("203.0.113.9")));
    EXPECT_TRUE(Await(limits.AdmitNewAccount("203.0.113.9")));
    EXPECT_FALSE(Await(limits.AdmitNewAccount("203.0.113.9")));
    EXPECT_TRUE(Await(limits.AdmitNewAccount("2001:db8::1")));
    // The address has used up its new accounts, yet its ordinary requests pass: the two are
    // counted apart.
    for (int request = 0; request < 100; ++request) ASSERT_TRUE(Await(limits.Admit("203.0.113.9", kAnn)));
}

TEST_F(Limits, AClientIsAnIpv4AddressOrAnIpv6Network) {
    // Both IPv6 rows share the first four groups, 2001:db8:1:2, written out as sixteen hex digits,
    // so they are one client.
    const std::pair<const char*, const char*> cases[] = {
        {"203.0.113.9", "203.0.113.9"},
        {"2001:db8:1:2:3:4:5:6", "20010db800010002::/64"},
        {"2001:db8:1:2::9", "20010db800010002::/64"},
        {"::ffff:203.0.113.9", "203.0.113.9"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, client] : cases) EXPECT_EQ(RequestLimits::ClientPart(address), client) << address;
}

}  // namespace
}  // namespace lobby_host
