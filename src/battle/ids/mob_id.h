#pragma once

#include "battle/ids/player_id.h"

namespace battle {

/// Names a character of a battle session. Indices below sixteen are the mobs of the seats, the rest are NPCs.
class MobId {
public:
    static constexpr int MobMaxIndex = 255;
    static constexpr int MobsCapacity = 256;
    static constexpr int SessionsMaxIndex = 255;
    static constexpr int SessionsCapacity = 255;
    static constexpr uint16_t ClientSessionId = 0;
    static const MobId Null;

    constexpr MobId() = default;
    /// Throws `std::out_of_range` for a session or index that an id cannot hold.
    MobId(int session, int player);
    /// The mob of a seat.
    MobId(PlayerId seat) : MobId(seat.SessionId(), seat.Player()) {}
    /// Takes the value as it came over the wire, unchecked.
    constexpr explicit MobId(uint16_t rawData) : _data(rawData) {}

    static MobId GetClientId(MobId id) { return {ClientSessionId, id.Mob()}; }

    // The parts of the null id throw.
    // A raw value below the first session, which only the wire can bring, reads as session 65535.
    uint16_t SessionId() const { return static_cast<uint16_t>(RequireRaw() / MobsCapacity - 1); }
    uint8_t Mob() const { return RequireRaw() % MobsCapacity; }
    /// Session × 256 + index, in 16 bits.
    uint16_t RawIndex() const { return static_cast<uint16_t>(RequireRaw() - MobsCapacity); }
    bool IsClientId() const { return SessionId() == ClientSessionId; }
    bool IsServerId() const { return !IsClientId(); }
    /// The seat that owns the mob; throws for an NPC.
    explicit operator PlayerId() const { return {SessionId(), Mob()}; }

    constexpr bool IsNull() const { return _data == 0; }
    bool HasPlayer() const { return !IsNull() && Mob() < PlayerId::PlayersCapacity; }
    constexpr uint16_t Raw() const { return _data; }
    std::string ToString() const;

    constexpr auto operator<=>(const MobId&) const = default;
    constexpr bool operator==(const MobId&) const = default;
    bool operator==(PlayerId seat) const;

private:
    uint16_t RequireRaw() const {
        if (IsNull()) PlayerId::ThrowNull();
        return _data;
    }

    uint16_t _data = 0;  // (session + 1) * 256 + index
};

inline constexpr MobId MobId::Null;

}  // namespace battle

template <>
struct std::hash<battle::MobId> {
    size_t operator()(battle::MobId id) const noexcept { return id.Raw(); }
};
