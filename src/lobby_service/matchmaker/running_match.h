#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/calendar/date_time.h"
#include "gamedata/ids/public_id.h"
#include "gamedata/matches/battle_match_setting.h"
#include "lobby_service/layer.h"

namespace framework {
class ISerializer;
}

namespace lobby_service {

enum class EMatchState : uint8_t { Prepare, Starting, Run, Closed };

/// An open match, as the match maker lists it.
struct RunningMatch {
    static constexpr size_t kMaxPlayers = 16;

    struct Player {
        enum class EState : uint8_t { NotReady, Ready };

        PublicId Id;
        std::string Nickname;
        EState State = EState::NotReady;
    };

    /// The two times travel as seconds from now, up to 255, so the clocks of the two sides need not agree.
    void Save(ISerializer& out) const;
    void Load(ISerializer& in);

    std::string Leader;
    std::vector<Player> Players;
    EntityType MatchType;
    uint32_t MatchId = 0;
    EMatchState State = EMatchState::Prepare;
    uint8_t SeatsLeft = 0;
    uint8_t Level = 0;
    DateTime TimeToJoin;
    DateTime StartTime;
    BattleMatchSetting::CustomSettings CustomSettings;
};

/// A match by day or by night.
struct MatchAppearance {
    bool IsNone() const { return Match.IsNone(); }
    MatchAppearance SetNight() const { return {Match, EMapAppearance::Night}; }
    MatchAppearance SetDay() const { return {Match, EMapAppearance::Day}; }
    bool operator==(const MatchAppearance&) const = default;
    int GetHashCode() const { return Match.GetHashCode() * 397 ^ static_cast<int>(Appearance); }
    /// `index` goes into the keys, so that several can share one object.
    void Save(ISerializer& out, int index) const;
    static MatchAppearance Load(ISerializer& in, int index);

    EntityType Match;
    EMapAppearance Appearance = EMapAppearance::Day;
};

}  // namespace lobby_service
