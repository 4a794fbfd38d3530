#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "net/layer.h"

namespace net {

/// The battle host's answer to a connect that has not yet shown it comes from where it says: a cookie, keyed by a
/// secret of the host's own and the sender's address, port and time, that only a sender at that address receives.
/// The client connects again with the cookie in place of the application id, and only that connect may take a place;
/// so a connect from a forged address costs the host the reply alone, and the host keeps no record of whom it asked.
class ConnectChallenge final {
public:
    static constexpr size_t kDatagramBytes = 12;
    using Datagram = std::array<uint8_t, kDatagramBytes>;

    /// What a challenge says: the cookie, and the id of the connect that it answers, as that connect carried it.
    struct Challenge {
        uint32_t Cookie = 0;
        uint32_t ConnectId = 0;
    };

    /// With a random secret.
    ConnectChallenge();

    /// The cookie for a sender, in the current window of time; never the application id.
    uint32_t CookieFor(uint32_t host, uint16_t port, uint32_t nowMs) const;
    /// Whether the cookie is the sender's, of this window or the last.
    bool Checks(uint32_t cookie, uint32_t host, uint16_t port, uint32_t nowMs) const;

    static Datagram Write(Challenge challenge);
    /// None for any datagram but a challenge.
    static std::optional<Challenge> Read(std::span<const uint8_t> datagram);

private:
    uint32_t CookieIn(uint32_t window, uint32_t host, uint16_t port) const;

    std::array<uint64_t, 2> _key{};
};

}  // namespace net
