#include "net/udp/connect_challenge.h"

#include <bit>
#include <cstring>
#include <random>

#include "net/udp/reliable_udp.h"

namespace net {
namespace {

// Long enough for a round trip and a few lost connects; a cookie holds for one or two windows.
constexpr uint32_t kWindowMs = 8'000;
// A challenge begins as no datagram of a connection does: ENet's header with the peer id that only a connect names,
// and both of its flags.
constexpr std::array<uint8_t, 4> kMark{0xFF, 0xFF, 'B', 'W'};

/// SipHash-2-4 of one 16-byte block: a keyed hash whose output tells nothing of its key.
uint64_t SipHash(const std::array<uint64_t, 2>& key, uint64_t first, uint64_t second) {
    uint64_t v0 = key[0] ^ 0x736f6d6570736575ULL, v1 = key[1] ^ 0x646f72616e646f6dULL;
    uint64_t v2 = key[0] ^ 0x6c7967656e657261ULL, v3 = key[1] ^ 0x7465646279746573ULL;
    const auto round = [&] {
        v0 += v1, v1 = std::rotl(v1, 13), v1 ^= v0, v0 = std::rotl(v0, 32);
        v2 += v3, v3 = std::rotl(v3, 16), v3 ^= v2;
        v0 += v3, v3 = std::rotl(v3, 21), v3 ^= v0;
        v2 += v1, v1 = std::rotl(v1, 17), v1 ^= v2, v2 = std::rotl(v2, 32);
    };
    constexpr uint64_t kLengthByte = uint64_t{16} << 56;
    for (const uint64_t word : {first, second, kLengthByte}) {
        v3 ^= word;
        round(), round();
        v0 ^= word;
    }
    v2 ^= 0xFF;
    for (int at = 0; at < 4; ++at) round();
    return v0 ^ v1 ^ v2 ^ v3;
}

}  // namespace

ConnectChallenge::ConnectChallenge() {
    std::random_device source;
    for (uint64_t& word : _key) word = (uint64_t{source()} << 32) | source();
}

uint32_t ConnectChallenge::CookieIn(uint32_t window, uint32_t host, uint16_t port) const {
    const auto cookie = static_cast<uint32_t>(SipHash(_key, (uint64_t{host} << 16) | port, window));
    return cookie == ReliableUdpProtocol::kApplicationId ? cookie ^ 1 : cookie;
}

uint32_t ConnectChallenge::CookieFor(uint32_t host, uint16_t port, uint32_t nowMs) const {
    return CookieIn(nowMs / kWindowMs, host, port);
}

bool ConnectChallenge::Checks(uint32_t cookie, uint32_t host, uint16_t port, uint32_t nowMs) const {
    const uint32_t window = nowMs / kWindowMs;
    return cookie == CookieIn(window, host, port) || cookie == CookieIn(window - 1, host, port);
}

ConnectChallenge::Datagram ConnectChallenge::Write(Challenge challenge) {
    Datagram datagram{};
    std::memcpy(datagram.data(), kMark.data(), kMark.size());
    std::memcpy(datagram.data() + kMark.size(), &challenge.ConnectId, sizeof challenge.ConnectId);
    for (size_t at = 0; at < sizeof challenge.Cookie; ++at)  // in network order, as the connect that echoes it
        datagram[kDatagramBytes - 1 - at] = static_cast<uint8_t>(challenge.Cookie >> (8 * at));
    return datagram;
}

std::optional<ConnectChallenge::Challenge> ConnectChallenge::Read(std::span<const uint8_t> datagram) {
    if (datagram.size() != kDatagramBytes || std::memcmp(datagram.data(), kMark.data(), kMark.size()) != 0)
        return std::nullopt;
    Challenge challenge;
    std::memcpy(&challenge.ConnectId, datagram.data() + kMark.size(), sizeof challenge.ConnectId);
    for (size_t at = 0; at < sizeof challenge.Cookie; ++at)
        challenge.Cookie |= uint32_t{datagram[kDatagramBytes - 1 - at]} << (8 * at);
    return challenge;
}

}  // namespace net
