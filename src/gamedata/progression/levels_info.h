#pragma once

#include "gamedata/economy/loot_item.h"

namespace gamedata {

struct TierInfo {
    static void Describe(TypeBuilder<TierInfo>& type);

    int32_t XpMultiplier = 0;  // percent by which each level of the tier costs more than the one before
    LootItem LevelUpLootBox;
    LootItem TierUpLootBox;
};

/// The experience curve, and what each level brings.
class LevelsInfo {
public:
    static constexpr int TierCount = 6;
    static constexpr int LevelsCount = 100;

    static void Describe(TypeBuilder<LevelsInfo>& type);

    int HpStartPoint() const { return _hpStartPoint; }
    int HpAddPerLevel() const { return _hpAddPerLevel; }
    int FirstLevelExperience() const { return _level1Experience; }
    int GetHealth(uint32_t level) const { return static_cast<int>(_hpStartPoint + level * _hpAddPerLevel); }
    /// The total that a level needs; the level is clamped to those there are.
    int GetExperience(int level) const;
    uint8_t GetLevelByXp(uint32_t xp) const;
    // The tier number is the index; tiers beyond the table get its last entry.
    LootItem GetCommonBox(uint8_t tier) const { return TierEntry(tier).LevelUpLootBox; }
    LootItem GetTierBox(uint8_t tier) const { return TierEntry(tier).TierUpLootBox; }

    void RecomputeLevelsXp() const;
    /// Once the loaded tree is initialised.
    void OnEnable() const { RecomputeLevelsXp(); }

private:
    const TierInfo& TierEntry(size_t index) const;

    int32_t _hpStartPoint = 100;
    int32_t _hpAddPerLevel = 2;
    int32_t _level1Experience = 10000;
    int32_t _level1ExperienceChange = 10000;
    std::vector<TierInfo> _perTierXpMultipliers{TierCount - 1};

    mutable std::vector<int32_t> _xpOfLevel;  // built on first use
};

}  // namespace gamedata
