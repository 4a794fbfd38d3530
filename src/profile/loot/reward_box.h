#pragma once

#include "profile/loot/loot_reward.h"

namespace gamedata {
class LootBoxInfo;
class LootGdInfoSection;
}  // namespace gamedata

namespace profile {

class PlayerProfile;

/// Decides what a box gives. For boxes that do not bypass them it keeps a pool of pieces for each resource: giving
/// drains the pool, and a resource whose pool is fuller than the others is picked more often.
class RewardBox {
public:
    static constexpr int PIECE_FIELDS_COUNT = 11;
    static constexpr std::array TrackedResources{EResource::MoneySoft,
                                                 EResource::MoneyHard,
                                                 EResource::PointsPerk,
                                                 EResource::PointsQuality,
                                                 EResource::SkinWeapon,
                                                 EResource::SkinCharacter,
                                                 EResource::ConsumablePiercingAmmo,
                                                 EResource::ConsumableMedKit};
    using Weights = StructArray10<float>;

    RewardBox() = default;
    /// Every pool starts twice full.
    explicit RewardBox(const LootGdInfoSection& lootSection);

    /// Draws from the mandatory lists and then from the box's own table, `rewardsLeft` picks in all. Applies nothing.
    LootReward OpenBox(const PlayerProfile& profile, const LootBoxInfo& lootBoxInfo, int rewardsLeft,
                       const LootGdInfoSection& lootSection, bool isPrem);

    // Both throw for a resource that is not tracked.
    uint8_t GetPieces(EResource type) const { return const_cast<RewardBox&>(*this).Pool(type); }
    void SetPieces(EResource type, int value);
    /// By how much the pools are fuller than full, on average.
    float ComputeAverageFill(const LootGdInfoSection& lootSection) const;
    void ReplenishPool(const LootGdInfoSection& lootSection);
    /// Refills the pools when this one is low.
    void CheckPool(const LootGdInfoSection& lootSection, EResource resource);

    /// How full each tracked resource is, with a little noise.
    Weights CalcResourceWeights(const LootGdInfoSection& lootSection) const;
    static EResource GetMostValuedResource(const Weights& weights);

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const RewardBox&) const = default;

    uint16_t PiecesRewardedRaw = 0;
    uint8_t SoftMoneyPieces = 0;
    uint8_t HardMoneyPieces = 0;
    uint8_t PerkPointsPieces = 0;
    uint8_t QualityPointsPieces = 0;
    uint8_t SkinWeaponPieces = 0;
    uint8_t SkinCharacterPieces = 0;
    uint8_t ConsumablesAmmoPieces = 0;
    uint8_t ConsumablesMedKitPieces = 0;

private:
    uint8_t& Pool(EResource type);
};

}  // namespace profile
