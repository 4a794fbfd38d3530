#pragma once

#include "engine/calendar/date_time.h"
#include "engine/platform/guid.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/ids/public_id.h"
#include "gamedata/records/battle_character_data.h"
#include "gamedata/rewards/battle_score_types.h"

namespace gamedata {

/// How many of each consumable a player has.
struct Consumables {
    bool operator==(const Consumables&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

    uint16_t CoverPiercingCount = 0;
    uint16_t MediKitCount = 0;
    uint16_t DroneCount = 0;
};

/// All that a battle needs to know of one player.
struct BattlePlayerData {
    bool IsEmpty() const { return PublicId.Raw() == 0; }

    /// The hash is saved along. A mismatch on loading is logged, and the entry is used as read.
    void Save(auto& out) const;
    void Load(auto& in);
    static BattlePlayerData CreateAndLoad(auto& in) {
        BattlePlayerData data;
        data.Load(in);
        return data;
    }

    bool operator==(const BattlePlayerData&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

    DateTime JoinBattleTime;
    gamedata::PublicId PublicId;
    std::string Name;

    // For analytics.
    std::string AppVersion;
    std::string InstallId;
    std::string SessionKey;
    std::string AppKey;
    std::string AdvertisingId;
    std::string AppsflyerId;
    uint32_t BattleNumber = 0;

    StructArray18<BattleScoreTypeId> InterestedConditions;  // what the player's quests count
    BattleCharacterData CharacterData;
    uint16_t Health = 0;
    uint32_t HardMoney = 0;
    uint32_t SoftMoney = 0;
    gamedata::Consumables Consumables;
    MobViewSkinData Skin;
    uint8_t Level = 0;
    uint8_t Rank = 0;

    /// The secret with which this player proves its seat to the battle server. The match maker draws it, and hands it
    /// to this player alone; it is never logged or shown.
    Guid JoinKey;
};

}  // namespace gamedata
