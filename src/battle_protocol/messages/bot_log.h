#pragma once

#include <span>
#include <vector>

#include "battle_protocol/layer.h"
#include "framework/serialization/serializer_interface.h"

namespace battle_protocol {

/// One entry of a bot's debug log.
struct BotLog {
    enum class EEvent : uint8_t {
        Dead = 0,
        SearchTarget = 1,
        AimTarget = 2,
        Aimed = 3,
        Shoot = 4,
        Run = 5,
        Off = 6,
        FirstLog = 10,
        LastTragetShots = 11,
        Cover = 14,
        Uncover = 15,
        ChangePositionTo = 100,  // and above: the byte names a shoot point
    };

    /// Times travel as steps in fifths of a second, and come back counted from the first entry.
    static void SaveAll(ISerializer& out, std::span<const BotLog> logs);
    static std::vector<BotLog> LoadAll(ISerializer& in);

    bool IsShotCount() const { return Event == EEvent::LastTragetShots; }

    EEvent Event = EEvent::Dead;
    float Data = 0;  // a time, or a number of shots
};

}  // namespace battle_protocol
