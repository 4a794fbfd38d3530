// The shop side of the loot store: what may be sold, special offers and free bundles.

#include "framework/containers/list_extensions.h"
#include "gamedata/economy/loot_section.h"
#include "profile/loot/box_records.h"
#include "profile/player/player_profile.h"
#include "profile/stores/time_stamps.h"

namespace profile {
namespace {

const LootGdInfoSection::ShopBoxes& OffersFor(ESpecialOfferTriggerType eventType) {
    switch (eventType) {
        case ESpecialOfferTriggerType::OnLaunchGame: return GameCore::Info().Loot().SpecialOffersOnLaunchGame();
        case ESpecialOfferTriggerType::OnBattleEnd: return GameCore::Info().Loot().SpecialOffersOnBattleEnd();
    }
    throw std::out_of_range("There is no such trigger of offers (eventType)");
}

/// Running or spent.
int CountOffersWithTag(const LootStore& loot, const std::string& tag) {
    // Looks at the slots and not at the time left, so an offer keeps counting until another box
    // takes its slot.
    return static_cast<int>(std::ranges::count_if(loot.SpecialOfferBoxes, [&](const BoxStore& box) {
        const ShopLootBoxInfo* held = FindShopBox(box.Type);
        return held && held->Tag == tag;
    }));
}

// Tries the known kinds of filter one after the other, and the first that matches decides. A
// filter of a kind not listed here lets the offer pass.
bool PassesFilter(const PlayerProfile& player, const ShopLootBoxInfo& offer, const SpecialOfferFilter* filter,
                  EntityType tempWeaponOver) {
    if (const auto* losses = dynamic_cast<const SpecialOfferFilterLoseSequence*>(filter))
        return player.Stats().CurrentLoseSeries >= losses->Count;
    if (const auto* noMvp = dynamic_cast<const SpecialOfferFilterNoMvpFewTimes*>(filter))
        return player.Stats().CurrentNoMvpSeries >= noMvp->Count;
    // Passes only when the caller names the weapon that has just run out; a trigger without one
    // never meets this filter.
    if (const auto* over = dynamic_cast<const SpecialOfferFilterTempWeaponOver*>(filter))
        return !tempWeaponOver.IsNone() && tempWeaponOver == over->TempWeapon;
    if (const auto* owned = dynamic_cast<const SpecialOfferFilterWeaponExist*>(filter))
        return player.Arsenal().WeaponExists(owned->Weapon.Element());
    // With a MaxCount of 2, the offer passes while one slot holds its tag and is refused once two
    // do. An offer without a tag has nothing to count and passes.
    if (const auto* tagged = dynamic_cast<const SpecialOfferFilterWithTagExist*>(filter))
        return offer.Tag.empty() || CountOffersWithTag(player.Loot(), offer.Tag) < tagged->MaxCount;
    return true;
}

// All filters must agree. An offer without the extension, or with an empty list of filters,
// passes.
bool PassesFilters(const PlayerProfile& player, const ShopLootBoxInfo& offer, EntityType tempWeaponOver) {
    const auto* rules = offer.ExtensionAs<ShopLootBoxInfoExtSpecialOffer>();
    return !rules || std::ranges::all_of(rules->Filters, [&](const auto& filter) {
        return PassesFilter(player, offer, filter.get(), tempWeaponOver);
    });
}

/// The seconds after which a bundle is free again; below 1 for a box that never is.
// A box of another kind is simply no bundle: a stored timer whose box the design data has since changed must not
// fail every later purchase.
int FreeAfterTime(EntityType boxType) {
    const ShopLootBoxInfo* box = FindShopBox(boxType);
    const auto* bundle = box ? box->ExtensionAs<ShopLootBoxInfoBundleExt>() : nullptr;
    return bundle ? bundle->FreeAfterTime : 0;
}

}  // namespace

// Decides whether a box still has something to give this player. One weapon already owned, or one
// piece of equipment worn at the same or a higher level, rules out the whole box. Skins are judged
// together after the loop: with three skins of which two are bought the box stays on sale, and
// only when all three are bought is it refused. The level range counts both of its ends.
bool LootStore::IsLootBoxBuyAvailable(const PlayerProfile& profile, EntityType lootBoxId) {
    const LootBoxInfo* box = FindBox(lootBoxId);
    if (!box) return false;
    bool hasSkins = false;
    bool hasNewSkin = false;
    for (const LootItem& item : box->GetAllUniqueLootItems(profile.Stats().Tier())) {
        if (item.Reward == EReward::Equipment && profile.Arsenal().Wear(item.EntityType) >= item.Value) return false;
        if (item.Reward == EReward::Weapon && profile.Arsenal().WeaponExists(item.EntityType.Element())) return false;
        if (item.Reward != EReward::Skin) continue;
        hasSkins = true;
        hasNewSkin |= !profile.Characters().IsSkinBought(item.EntityType);
    }
    if (hasSkins && !hasNewSkin) return false;
    const ShopLootBoxInfo* shopBox = FindShopBox(lootBoxId);
    return !shopBox || shopBox->PlayerLevel.ContainsInclusive(profile.Stats().Level());
}

// Adds to the purchase check what holds for offers alone: there must be a free offer slot, and the
// same offer must not be running already. For other boxes a free slot is not checked here, so a
// true answer does not promise room.
bool LootStore::IsLootBoxCanBeAdded(const PlayerProfile& profile, EntityType lootBoxId) const {
    if (!IsLootBoxBuyAvailable(profile, lootBoxId)) return false;
    if (!FindSpecialOffer(lootBoxId)) return true;
    if (!HaveAvailableSpecialOfferSlot()) return false;
    const auto held = TryFindSpecialOfferBoxIndex(lootBoxId);
    // An offer with 10 seconds left blocks a second one of its type; at zero it no longer does.
    return !held || GetSpecialOfferBox(*held).LeftTime() <= TimeSpan();
}

// Collects the offers of this trigger that the player may get now, then places one of them at
// random. False means there was no candidate, and the profile is unchanged.
bool LootStore::TryAddSpecialOffer(PlayerProfile& profile, ESpecialOfferTriggerType eventType,
                                   EntityType tempWeaponOver) {
    std::vector<EntityType> candidates;
    for (const ShopLootBoxInfo* offer : OffersFor(eventType)) {
        if (IsLootBoxCanBeAdded(profile, offer->Type()) && PassesFilters(profile, *offer, tempWeaponOver))
            candidates.push_back(offer->Type());
    }
    if (candidates.empty()) return false;
    AddLootBox(profile, IListExtensions::Random(candidates));
    return true;
}

// Answers the first slot with this type, also when its offer is spent or has run out; callers that
// care must check LeftTime.
std::optional<uint8_t> LootStore::TryFindSpecialOfferBoxIndex(EntityType boxType) const {
    const BoxStore* held = std::ranges::find(SpecialOfferBoxes, boxType, &BoxStore::Type);
    if (held == SpecialOfferBoxes.end()) return std::nullopt;
    return held - SpecialOfferBoxes.begin();
}

// Null means the box is never free. A bundle without a timer entry has not been taken for free
// yet, or its entry was reused after it ran out, so it counts as free from this moment.
std::optional<DateTime> LootStore::TryGetNextFreeBundleTime(EntityType boxType) const {
    if (FreeAfterTime(boxType) < 1) return std::nullopt;
    DateTime nextFreeTime = DateTime::UtcNow();
    for (const FreeBundleTimer& timer : NextFreeBundleTimers) {
        if (timer.Type == boxType) nextFreeTime = FromStamp(timer.NextFreeTime);
    }
    return nextFreeTime;
}

bool LootStore::IsBundleFreeNow(EntityType boxType) const {
    const auto nextFreeTime = TryGetNextFreeBundleTime(boxType);
    // The clock is read again here, after the call above, so a bundle without a timer compares as
    // already due.
    return nextFreeTime && *nextFreeTime <= DateTime::UtcNow();
}

// Reuses the bundle's own entry if there is one, so that a type does not fill several. Otherwise
// it takes an entry that no longer matters: an empty one, one whose type is no bundle any more, or
// one whose bundle is free again. With the clock at 10000 and a time of 3600, the entry becomes
// 13600.
void LootStore::SetNextFreeTime(EntityType boxType, int time) {
    FreeBundleTimer* timer = std::ranges::find(NextFreeBundleTimers, boxType, &FreeBundleTimer::Type);
    if (timer == NextFreeBundleTimers.end()) {
        timer = std::ranges::find_if(NextFreeBundleTimers, [&](const FreeBundleTimer& entry) {
            return FreeAfterTime(entry.Type) < 1 || IsBundleFreeNow(entry.Type);
        });
    }
    if (timer != NextFreeBundleTimers.end()) *timer = {boxType, GameCore::UtcNowTime() + time};
}

// Opens the bought box; no price is taken here. An offer held in a slot is opened through that
// slot, which marks it as spent, while any other box is made on the spot and never occupies a
// slot.
LootReward LootStore::Internal::BuyShopLootBox(PlayerProfile& profile, EntityType boxId) {
    const auto& info = boxId.RequiredInfo<ShopLootBoxInfo>();
    LootStore& loot = profile.LootMut();
    if (const auto slot = loot.TryFindSpecialOfferBoxIndex(boxId); slot && FindSpecialOffer(boxId))
        return OpenBox(profile, ELootBoxType::SpecialOffer, *slot);
    // The wait starts again only when the bundle was free at this moment, so a purchase made
    // during the wait does not push the next free one back.
    if (loot.IsBundleFreeNow(boxId)) loot.SetNextFreeTime(boxId, FreeAfterTime(boxId));
    return OpenBox(profile, BoxStore(boxId, info.RewardsCount));
}

// Puts the new things on the player. It must run after the reward was applied, because weapons are
// looked up in the arsenal by type to get the index that the loadout needs. Items are taken in
// order, so of several weapons the last one found ends up in hand.
void LootStore::Internal::TryEquipResultLoot(PlayerProfile& profile, const LootReward& reward) {
    CharactersStore& characters = profile.CharactersMut();
    uint8_t& inHand = characters.EquippedWeaponIndex;
    const ArsenalStore& arsenal = profile.Arsenal();
    // A weapon that the arsenal does not list leaves the one in hand: index 0 is no weapon, and every later loadout
    // would fail on it.
    for (const LootItem& item : reward.Items) {
        if (item.Reward == EReward::Skin) {
            characters.TryEquipSkin(item.EntityType);
        } else if (item.Reward == EReward::TempWeapon) {
            const auto lent = arsenal.GetTempWeapons();
            const auto found =
                std::ranges::find(lent, item.EntityType, [](const auto& entry) { return entry.second.Weapon.Type(); });
            // The lookup gives pairs of index and weapon; the index is what is kept in hand, and
            // writing it through the reference changes the character store directly.
            if (found != lent.end()) inHand = found->first;
        } else if (item.Reward == EReward::Weapon) {
            const auto weapons = arsenal.GetAllWeaponsIndex(false, false);
            const auto found =
                std::ranges::find(weapons, item.EntityType, [](const auto& entry) { return entry.second.Type(); });
            if (found != weapons.end()) inHand = found->first;
        }
    }
}

}  // namespace profile
