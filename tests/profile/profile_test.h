#pragma once

#include "framework/serialization/binary_serializer.h"
#include "profile/player/player_profile.h"
#include "support/gamedata/design_data_test.h"

namespace profile {

inline constexpr EntityType kWren{0x1101}, kKestrel{0x1102}, kDrover{0x1103}, kMagpie{0x1104}, kNightjar{0x1107};
inline constexpr EntityType kGraduationBox{0xB001}, kFieldCrate{0xB101}, kRations{0xB720}, kCoinPurse{0xB740};
inline constexpr EntityType kBeret{0xD202};

/// A new player, with the shipped design data.
class ProfileTest : public DesignDataTest {
public:
    ProfileTest() { Player.SetupFreshProfile(); }

    static void SetClock(DateTime time) { Time::UseSteppedClock(time.ToUnixSeconds()); }
    static void Pass(TimeSpan span) { SetClock(DateTime::UtcNow() + span); }

    /// A record of the design data, to change for this test alone.
    template <class Record>
    static Record& Edit(const Record& record) {
        MarkShippedDesignDataChanged();
        return const_cast<Record&>(record);
    }

    static Bytes Written(const std::function<void(ISerializer&)>& write) {
        Bytes body(UINT16_MAX);
        BinarySerializer out;
        out.StartMessage(body);
        write(out);
        body.resize(out.WriteEnd(body, false));
        return body;
    }
    /// Two profiles are the same when they store the same.
    static Bytes Stored(const PlayerProfile& player) {
        return Written([&](ISerializer& out) { player.Save(out); });
    }

    PlayerProfile Player;
};

}  // namespace profile
