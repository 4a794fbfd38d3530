#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "battle_protocol/messages/battle_api_transcoder.h"
#include "net/udp/reliable_udp.h"

namespace net {

/// Battle clients on the game's own transport, each with a socket of its own on one loopback address, at a battle
/// server on loopback. Once connected, each claims a seat, when it is given one, until it is welcomed, and then stays
/// silent; each connects again whenever the server lets it go. They move only while they are pumped.
class SeatClaimants final : Pinned {
public:
    struct Claim {
        PublicId Player;
        uint32_t Session = 0;
        Guid Key;
    };

    SeatClaimants(uint16_t serverPort, const std::string& address, int count, std::optional<Claim> claim);
    ~SeatClaimants();

    void Pump();

    /// How many are connected now.
    int Connected() const;
    /// How many have been welcomed into a seat since they began.
    int Welcomes() const { return _welcomes; }
    /// Connections that the server has accepted, in all.
    int Connections() const { return _connections; }
    /// Seconds from the start to the first welcome; none before it.
    std::optional<double> SecondsToWelcome() const { return _firstWelcome; }

private:
    class Claimant;

    std::vector<std::unique_ptr<Claimant>> _claimants;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::optional<double> _firstWelcome;
    int _welcomes = 0;
    int _connections = 0;
};

}  // namespace net
