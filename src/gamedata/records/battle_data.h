#pragma once

#include "engine/platform/guid.h"
#include "gamedata/matches/battle_match_setting.h"
#include "gamedata/records/battle_player_data.h"

namespace gamedata {

/// The record of one match, which the match maker writes and the battle server reads when a player joins.
class BattleData {
public:
    EntityType MatchId() const { return MatchSetting.MatchId(); }
    bool IsMatchStarted() const { return _matchEndTime != 0; }
    DateTime MatchEndTime() const;
    void SetMatchEndTime(DateTime time);

    void AddPlayer(BattlePlayerData data);
    /// The empty entry for a player who is not in the match. Throws for the id 0 and for a match without players.
    BattlePlayerData GetPlayer(PublicId uid) const;

    void Save(auto& out) const;
    void Load(auto& in);

    BattleMatchSetting MatchSetting;
    Guid BattleKey;
    uint32_t SessionId = 0;
    uint8_t Tier = 0;
    bool IsTest = false;  // not saved
    StructList16Managed<BattlePlayerData> Players;

private:
    static void Fields(auto io, auto& self);

    uint32_t _matchEndTime = 0;  // seconds since the game's epoch
};

}  // namespace gamedata
