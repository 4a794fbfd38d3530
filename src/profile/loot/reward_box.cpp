/*
 * Draws the content of one loot box and keeps the piece pools that steer later draws. OpenBox
 * makes a BoxDraw for a single opening; it picks from a mandatory list first, then from the box's
 * own table, and both count down the same number of picks. A picked resource that has a pool
 * drains it at once, so it already shifts the weights for the next pick in the same box. The
 * profile is only read, but the pools do change, so opening a box just to preview it would alter
 * later ones.
 */
#include "profile/loot/reward_box.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/util/random_manager.h"
#include "gamedata/economy/loot_section.h"
#include "gamedata/weapons/weapon_info.h"
#include "profile/player/player_profile.h"

namespace profile {
namespace {

/// The picks of one opening.
class BoxDraw {
public:
    BoxDraw(RewardBox& pools, const PlayerProfile& player, const LootBoxInfo& box, const LootGdInfoSection& section)
        : _pools(pools), _player(player), _box(box), _section(section) {}

    /// Makes up to `attempts` picks and counts them off `picksLeft`. Says whether it picked anything.
    bool PickFrom(std::vector<LootItem> table, int attempts, int& picksLeft) {
        // The table is a copy, so entries can be dropped here without touching the design data.
        std::erase_if(table, [&](const LootItem& item) { return IsAboveTier(item); });
        if (table.empty()) return false;
        const int maxWeight = std::ranges::max(table, {}, &LootItem::Weight).Weight;
        const int picksBefore = picksLeft;
        std::vector<LootItem> unpicked;
        for (int attempt = 0; attempt < attempts && picksLeft > 0; ++attempt) {
            // Entries do not repeat until the table has had as many attempts as it has entries;
            // then all of them come back. With 3 entries the list is refilled at attempts 0, 3 and
            // 6.
            if (attempt % table.size() == 0) unpicked = table;
            const LootItem pick = TakeOne(unpicked, maxWeight);
            // A failed pick costs an attempt but not a pick: the loop still ends when nothing has
            // any weight, and the unused picks remain for the next table.
            if (pick.IsEmpty()) continue;
            --picksLeft;
            Reward.Add(ToReward(pick));
        }
        return picksLeft != picksBefore;
    }

    /// With no picks left, a list still gives its own number.
    bool PickFrom(const LootList& list, int& picksLeft) {
        // Counting down this local number leaves the caller's at 0, so the box's own table, drawn
        // afterwards, still gives nothing.
        int ownBudget = list.MaxLootToGet();
        return PickFrom(list.Loot, list.MaxLootToGet(), picksLeft == 0 ? ownBudget : picksLeft);
    }

    LootReward Reward;

private:
    static const ShootTypeInfo* WeaponOf(const LootItem& card) {
        return card.EntityType.Exists() ? card.EntityType.TypedInfo<ShootTypeInfo>() : nullptr;
    }

    bool IsAboveTier(const LootItem& item) const {
        if (_box.RewardOutOfTierLoot || item.Reward != EReward::WeaponCard) return false;
        const ShootTypeInfo* weapon = WeaponOf(item);
        // A card whose weapon is not found passes this filter, but IsUsefulCard then leaves it
        // without weight.
        return weapon && weapon->Tier > _player.Stats().Tier();
    }

    bool IsUsefulCard(const LootItem& card) const {
        if (!WeaponOf(card)) return false;
        const WeaponData held = _player.Arsenal().Weapon(card.EntityType.Element());
        return !held.IsBought() && held.CardsLocked();
    }

    // A maximum of 0 means that the resource has no pool. The check also keeps WeightOf from
    // dividing by that maximum.
    bool IsPooled(EResource resource) const { return !_box.BypassRewardBox() && _section.GetMaxPieces(resource) != 0; }

    int WeightOf(const LootItem& item, int maxWeight) const {
        // The card stays in the list, but the roll in TakeOne cannot land on it.
        if (item.Reward == EReward::WeaponCard && !IsUsefulCard(item)) return 0;
        if (item.Reward != EReward::Resource || !IsPooled(item.Resource())) return item.Weight;
        const float fill =
            static_cast<float>(_pools.GetPieces(item.Resource())) / _section.GetMaxPieces(item.Resource()) - 1;
        const float average = _pools.ComputeAverageFill(_section);
        // A pool no fuller than the average adds nothing. Example: two pools with a maximum of 10
        // hold 40 and 20 pieces, so their fills are 3 and 1 and the average is 2. The first has an
        // excess of 3 / 2 - 1 = 0.5 and, with a top weight of 60, gains 30; the second keeps its
        // plain weight.
        const float excess = average == 0 ? 0 : std::max(fill / average, 1.0f) - 1;
        return item.Weight + Truncate<int>(excess * static_cast<float>(maxWeight));
    }

    /// The empty item when nothing has any weight.
    LootItem TakeOne(std::vector<LootItem>& candidates, int maxWeight) const {
        int total = 0;
        for (const LootItem& item : candidates) total += WeightOf(item, maxWeight);
        int roll = RandomManager::Next(total);
        // The item that takes the roll below zero wins. With weights 5, 0 and 3 and a roll of 5,
        // the roll goes to 0, stays at 0, then falls to -3, so the third item is picked.
        for (auto item = candidates.begin(); item != candidates.end(); ++item) {
            roll -= WeightOf(*item, maxWeight);
            if (roll >= 0) continue;
            // Copied first, because erasing destroys the element.
            const LootItem picked = *item;
            candidates.erase(item);
            return picked;
        }
        return {};
    }

    LootItem ToReward(const LootItem& pick) {
        switch (pick.Reward) {
            case EReward::TempWeapon:  // the loot store chooses the weapon
                return {pick.Reward, EntityType::None, pick.Value};
            case EReward::Lootbox:
            case EReward::WeaponCard:
            case EReward::SkinCard:
            case EReward::Weapon:
            case EReward::Equipment:
            case EReward::Skin:
            case EReward::BonusWeapon: return {pick.Reward, pick.EntityType, pick.Value};
            default:
                if (IsPooled(pick.Resource())) Drain(pick.Resource(), pick.Value);
                return {pick.Resource(), pick.Value};
        }
    }

    void Drain(EResource resource, int amount) {
        // A piece that design data leaves at no amount would divide by zero: it counts as an amount of 1.
        const int pieces = amount / std::max<int>(_section.GetAmountPerPiece(resource), 1);
        // Only whole pieces count: 250 at 100 a piece drains 2, and 99 drains none. CheckPool has
        // to follow, since it judges the level that is left.
        _pools.SetPieces(resource, _pools.GetPieces(resource) - pieces);
        _pools.CheckPool(_section, resource);
        if (pieces > 2 * _section.GetMaxPieces(resource))
            Debug::LogError("[RewardBox] - OpenBox: Rewarded too many pieces {0} of resource {1}", pieces,
                            EnumName(resource));
    }

    // All four are references, so a draw must not outlive the call that made it.
    RewardBox& _pools;
    const PlayerProfile& _player;
    const LootBoxInfo& _box;
    const LootGdInfoSection& _section;
};

// Saving and loading share this list, so a field added here is both written and read under the
// same name.
void PoolFields(auto io, auto& box) {
    io.Align2();
    io.Field("PiecesRewarded", box.PiecesRewardedRaw);
    io.Field("SoftMoney", box.SoftMoneyPieces);
    io.Field("HardMoney", box.HardMoneyPieces);
    io.Field("QualityPoints", box.QualityPointsPieces);
    io.Field("PerkPoints", box.PerkPointsPieces);
    io.Field("ConsumablesAmmo", box.ConsumablesAmmoPieces);
    io.Field("ConsumablesMedKit", box.ConsumablesMedKitPieces);
    io.Field("SkinSchemesCharacter", box.SkinCharacterPieces);
    io.Field("SkinSchemesWeapon", box.SkinWeaponPieces);
}

}  // namespace

// Pools begin at 0 and each call adds one maximum. The cap in SetPieces still holds: a maximum of
// 150 ends at 250, not 300.
RewardBox::RewardBox(const LootGdInfoSection& lootSection) {
    ReplenishPool(lootSection);
    ReplenishPool(lootSection);
}

LootReward RewardBox::OpenBox(const PlayerProfile& profile, const LootBoxInfo& lootBoxInfo, int rewardsLeft,
                              const LootGdInfoSection& lootSection, bool isPrem) {
    constexpr int kMaxPicks = 20;
    if (rewardsLeft > kMaxPicks) {
        Debug::LogError("[RewardBox] - OpenBox: Incorrect count {0}. Cut to 20", rewardsLeft);
        rewardsLeft = kMaxPicks;
    }
    BoxDraw draw(*this, profile, lootBoxInfo, lootSection);
    if (lootBoxInfo.MandatoryTrySequential) {
        for (const LootList& list : lootBoxInfo.MandatoryLootLists) {
            // One pick is enough to stop. A list that gives nothing, for instance because all its
            // cards are above the tier, passes the turn to the next.
            if (draw.PickFrom(list, rewardsLeft)) break;
        }
    } else if (const LootList* list = lootBoxInfo.PickRandomMandatoryList(isPrem)) {
        draw.PickFrom(*list, rewardsLeft);
    }
    // The first count is passed by value and fixes the attempts, while the second goes down with
    // each pick. If 5 picks were asked for and the mandatory list gave 2, this table gets 3
    // attempts.
    draw.PickFrom(lootBoxInfo.Loot, rewardsLeft, rewardsLeft);
    return draw.Reward;
}

uint8_t& RewardBox::Pool(EResource type) {
    switch (type) {
        case EResource::MoneySoft: return SoftMoneyPieces;
        case EResource::MoneyHard: return HardMoneyPieces;
        case EResource::PointsPerk: return PerkPointsPieces;
        case EResource::PointsQuality: return QualityPointsPieces;
        case EResource::SkinWeapon: return SkinWeaponPieces;
        case EResource::SkinCharacter: return SkinCharacterPieces;
        case EResource::ConsumablePiercingAmmo: return ConsumablesAmmoPieces;
        case EResource::ConsumableMedKit: return ConsumablesMedKitPieces;
        default: throw std::out_of_range("The resource has no pool (type)");
    }
}

void RewardBox::SetPieces(EResource type, int value) {
    constexpr int kMaxPieces = 250;
    // Clamped before the cast, because a byte would turn 260 into 4.
    Pool(type) = static_cast<uint8_t>(std::clamp(value, 0, kMaxPieces));
}

float RewardBox::ComputeAverageFill(const LootGdInfoSection& lootSection) const {
    float sum = 0;
    float count = 0;
    for (const EResource resource : TrackedResources) {
        const float full = lootSection.GetMaxPieces(resource);
        // A resource without a maximum is left out of both the sum and the count, so it does not
        // pull the average down.
        if (full == 0) continue;
        sum += GetPieces(resource) / full - 1;
        ++count;
    }
    // NaN means that no resource has a maximum. WeightOf asks only for a pooled resource, so at
    // least one is counted there.
    return count == 0 ? std::numeric_limits<float>::quiet_NaN() : sum / count;
}

// Tops up all pools, not just a low one, and adds to what is left instead of resetting it.
void RewardBox::ReplenishPool(const LootGdInfoSection& lootSection) {
    constexpr int kBoxesCounted = 100;
    for (const EResource resource : TrackedResources)
        SetPieces(resource, GetPieces(resource) + lootSection.GetMaxPieces(resource));
    // The condition avoids a remainder by zero. With 30 pieces in a full box, a raw count of 3500
    // becomes 500.
    if (const int pieces = lootSection.TotalFullBoxPieces()) PiecesRewardedRaw %= kBoxesCounted * pieces;
}

void RewardBox::CheckPool(const LootGdInfoSection& lootSection, EResource resource) {
    // One refill is enough for a maximum up to 250. A pool with a higher maximum can never reach
    // it, so the limit of two is what ends the loop.
    for (int refills = 0; refills < 2 && GetPieces(resource) < lootSection.GetMaxPieces(resource); ++refills) {
        ReplenishPool(lootSection);
        Debug::Log("[RewardBox] - CheckPool: pool was low of {0} and refilled, pieces rewarded raw is {1}",
                   EnumName(resource), PiecesRewardedRaw);
    }
}

RewardBox::Weights RewardBox::CalcResourceWeights(const LootGdInfoSection& lootSection) const {
    constexpr float kNoise = 0.05f;
    Weights weights;
    for (size_t i = 0; i < TrackedResources.size(); ++i) {
        const float full = lootSection.GetMaxPieces(TrackedResources[i]);
        // The index ties a weight to its entry in TrackedResources, and GetMostValuedResource
        // relies on that.
        if (full != 0) weights[i] = GetPieces(TrackedResources[i]) / full + RandomManager::Next(-kNoise, kNoise);
    }
    return weights;
}

EResource RewardBox::GetMostValuedResource(const Weights& weights) {
    // The search stops at the tracked resources, since the array type may have spare entries. On a
    // tie the resource listed first wins.
    return TrackedResources[std::max_element(weights.begin(), weights.begin() + TrackedResources.size()) -
                            weights.begin()];
}

void RewardBox::Save(ISerializer& out) const {
    PoolFields(Saving(out), *this);
}

void RewardBox::Load(ISerializer& in) {
    PoolFields(Loading(in), *this);
}

}  // namespace profile
