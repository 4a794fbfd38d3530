#pragma once

#include "framework/containers/struct_buffers.h"
#include "lobby_service/layer.h"
#include "profile/loot/loot_reward.h"
#include "profile/stores/arsenal_store.h"

namespace framework {
class ISerializer;
}

namespace lobby_service {

/// What one battle brought one player, for the screens at its end.
struct BattleRewards {
    /// The group's goals follow the match's, here and in the battle's scores.
    static constexpr uint8_t kGroupOffset = 8;

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    /// The binary form, in which the battle passes it on.
    Bytes ToBytes() const;
    static BattleRewards FromBytes(std::span<const uint8_t> bytes);

    uint32_t Soft = 0;
    uint32_t Xp = 0;
    ArsenalStore::TempWeapon EndedTempWeapon;  // if this battle was its last
    LootReward LevelUpReward;
    LootReward RankUpReward;
    StructArray16<LootReward> MatchRewards;  // by goal
};

}  // namespace lobby_service
