/*
 * Checks the cookie that a host hands to a connecting address, and the datagram that carries it.
 * One cookie is made and then tried against other times, addresses and ports, against a second
 * challenge object, and after a round trip through Write and Read.
 */
#include "net/udp/connect_challenge.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(ConnectChallenges, ACookieHoldsForItsSenderAloneAndForAWindowOrTwo) {
    constexpr uint32_t kHost = 0x0100007F, kPort = 40'000, kWindowMs = 8'000;
    const ConnectChallenge challenge;
    const uint32_t cookie = challenge.CookieFor(kHost, kPort, kWindowMs);
    // With windows of 8000 ms, a cookie made at 8000 holds through 23999 and is refused from 24000
    // on.
    const struct {
        uint32_t Host, Port, NowMs;
        bool Holds;
    } cases[] = {
        {kHost, kPort, kWindowMs, true},      {kHost, kPort, 2 * kWindowMs - 1, true},
        {kHost, kPort, 2 * kWindowMs, true},  // the next window takes the last one's too
        {kHost, kPort, 3 * kWindowMs, false}, {kHost, kPort + 1, kWindowMs, false},
        {kHost + 1, kPort, kWindowMs, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(challenge.Checks(cookie, each.Host, static_cast<uint16_t>(each.Port), each.NowMs), each.Holds)
            << each.Host << ":" << each.Port << " at " << each.NowMs;
    }
    EXPECT_FALSE(ConnectChallenge().Checks(cookie, kHost, kPort, kWindowMs)) << "another host has another secret";

    const auto read = ConnectChallenge::Read(ConnectChallenge::Write({.Cookie = cookie, .ConnectId = 0xA1B2C3D4}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Cookie, cookie);
    EXPECT_EQ(read->ConnectId, 0xA1B2C3D4u);
    ConnectChallenge::Datagram garbled = ConnectChallenge::Write({cookie, 1});
    // A single flipped bit is enough for Read to refuse the datagram instead of giving back a
    // wrong cookie.
    garbled[2] ^= 1;
    EXPECT_FALSE(ConnectChallenge::Read(garbled));
    EXPECT_FALSE(ConnectChallenge::Read(std::span(garbled).first(ConnectChallenge::kDatagramBytes - 1)));
}

}  // namespace
}  // namespace net
