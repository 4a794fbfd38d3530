#pragma once

#include "battle/layer.h"

namespace battle {

/// Names a player seat: one of sixteen in a battle session. Session 0 is the client's mirror of its battle.
class PlayerId {
public:
    static constexpr int PlayerMaxIndex = 15;
    static constexpr int PlayersCapacity = 16;
    static constexpr int SessionsCapacity = 4093;
    static constexpr int SessionsMaxIndex = 4094;
    static constexpr uint16_t ClientSessionId = 0;
    static const PlayerId Null;

    constexpr PlayerId() = default;
    /// Throws `std::out_of_range` for a session or seat that an id cannot hold.
    PlayerId(int session, int player);
    /// Takes the value as it came over the wire, unchecked.
    constexpr explicit PlayerId(uint16_t rawData) : _data(rawData) {}

    /// On a client, the server's id of the same seat.
    static PlayerId GetHostId(PlayerId id);
    static PlayerId GetClientId(PlayerId id) { return {ClientSessionId, id.Player()}; }

    // The parts of the null id throw.
    // A raw value below the first session, which only the wire can bring, reads as session 65535.
    uint16_t SessionId() const { return static_cast<uint16_t>(RequireRaw() / PlayersCapacity - 1); }
    uint8_t Player() const { return RequireRaw() % PlayersCapacity; }
    /// Session × 16 + index, in 16 bits.
    uint16_t RawIndex() const { return static_cast<uint16_t>(RequireRaw() - PlayersCapacity); }
    bool IsClientId() const { return SessionId() == ClientSessionId; }
    bool IsServerId() const { return !IsClientId(); }

    constexpr bool IsNull() const { return _data == 0; }
    constexpr uint16_t Raw() const { return _data; }
    constexpr explicit operator uint16_t() const { return _data; }
    std::string ToString() const;

    constexpr auto operator<=>(const PlayerId&) const = default;

private:
    friend class MobId;
    uint16_t RequireRaw() const {
        if (IsNull()) ThrowNull();
        return _data;
    }
    [[noreturn]] static void ThrowNull();

    uint16_t _data = 0;  // (session + 1) * 16 + seat
};

inline constexpr PlayerId PlayerId::Null;

}  // namespace battle

template <>
struct std::hash<battle::PlayerId> {
    size_t operator()(battle::PlayerId id) const noexcept { return id.Raw(); }
};
