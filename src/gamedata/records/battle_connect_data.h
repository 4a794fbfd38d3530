#pragma once

#include "engine/platform/guid.h"
#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"

namespace gamedata {

/// What the match maker tells a client about the battle that it is to join.
struct BattleConnectData {
    /// What a battle server starts its world with.
    static const BattleConnectData HostStartData;

    void Save(auto& out) const;
    void Load(auto& in);
    static BattleConnectData CreateAndLoad(auto& in) {
        BattleConnectData data;
        data.Load(in);
        return data;
    }
    bool operator==(const BattleConnectData&) const = default;

    std::string PublicId;  // the local player's; not saved
    std::string Host;
    uint16_t Port = 0;
    EntityType MatchType;
    uint32_t SessionId = 0;
    EMapAppearance Environment = EMapAppearance::Day;
    uint8_t Level = 0;
    Guid BattleKey;
    uint8_t PrepareTime = 0;  // s
    /// The local player's proof of its seat, from its entry in the match record. Only its own record carries it.
    Guid JoinKey;
};

}  // namespace gamedata
