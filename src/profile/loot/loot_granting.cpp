// How loot reaches the profile: applying items, placing boxes and opening them.

#include "gamedata/economy/loot_section.h"
#include "gamedata/weapons/weapons_section.h"
#include "profile/loot/box_records.h"
#include "profile/player/player_profile.h"

namespace profile {
namespace {

// The resource store is asked first; the two match resources are reached only when it answers
// false, so an amount is never added twice.
void GrantResource(PlayerProfile& player, const LootItem& item) {
    // A negative amount adds nothing: taken as unsigned it would fill the resource to its limit.
    const auto amount = static_cast<uint32_t>(std::max(item.Value, 0));
    if (player.ResourcesMut().TryAdd(item.Resource(), amount)) return;
    if (item.Resource() == EResource::PveEnergy) player.MatchesMut().PveEnergy_Add(static_cast<uint16_t>(amount));
    if (item.Resource() == EResource::PvpTickets) player.MatchesMut().PvpTickets_Add(static_cast<uint16_t>(amount));
}

/// Answers the item as the player sees it: the chosen weapon and its uses.
LootItem GrantTempWeapon(PlayerProfile& player, int indexInTier) {
    // The index an item carries means something only within the player's current tier, so the same
    // item can lend different weapons to different players.
    const auto& tier = GameCore::Info().Weapons().TempWeaponsOf(player.Stats().Tier());
    const EntityType weapon = tier.GetTempWeapon(indexInTier);
    // A tier that lends no weapon lends nothing: an empty weapon stored here would push a held one out of a full list.
    if (weapon.IsNone()) return {};
    const uint8_t uses = tier.GetRandomUseCount();
    player.ArsenalMut().AddTempWeapon(weapon, uses);
    return {EReward::TempWeapon, weapon, uses};
}

/// Byte arithmetic would wrap the count, or reach or leave the 255 that marks an unlocked weapon: it stops short.
void GrantWeaponCards(ArsenalStore& arsenal, int index, uint8_t cards) {
    const WeaponData held = arsenal.Weapon(index);
    if (!held.CardsLocked()) return;
    // With 250 cards held, 10 more give 254 and not 260: one below the mark, so collecting cards
    // alone never unlocks a weapon here.
    arsenal.SetWeaponCards(index, static_cast<uint8_t>(std::min(held.Cards() + cards, WeaponData::kUnlockedCards - 1)));
}

// Merges a granted weapon into the held entry. A bought weapon is left untouched; otherwise the
// entry is replaced by the granted one, which first takes over the cards already held, so 40 held
// and 30 granted are stored as 70.
void GrantWeapon(ArsenalStore& arsenal, int index, WeaponData granted) {
    const WeaponData held = arsenal.Weapon(index);
    if (held.IsBought()) return;
    // Byte arithmetic would wrap the sum and lose the cards already collected.
    granted.SetCards(static_cast<uint8_t>(std::min(held.Cards() + granted.Cards(), UINT8_MAX)));
    arsenal.SetWeapon(index, granted);
}

/// All kinds but boxes.
void GrantItem(PlayerProfile& player, LootItem& item) {
    ArsenalStore& arsenal = player.ArsenalMut();
    const EntityType type = item.EntityType;
    const auto cards = static_cast<uint8_t>(item.Value);
    switch (item.Reward) {
        case EReward::Resource: GrantResource(player, item); break;
        // The item is a reference into the reward, so the index is overwritten with the weapon
        // that was really lent, and later steps such as TryEquipResultLoot can look it up by type.
        // If the tier lends nothing, the item turns empty and ApplyLoot closes the gap.
        case EReward::TempWeapon: item = GrantTempWeapon(player, item.Value); break;
        case EReward::WeaponCard:
            GrantWeaponCards(arsenal, type.Element(), cards);
            // The goal counts the cards in the item, even those the arsenal did not keep because
            // the weapon is unlocked or near its limit.
            player.QuestsMut().DailyGoalAdd(EDailyGoal::Blueprint, cards);
            break;
        case EReward::SkinCard:
            player.CharactersMut().AddSkinCards(type, cards);
            player.QuestsMut().DailyGoalAdd(EDailyGoal::Blueprint, cards);
            break;
        case EReward::Weapon: GrantWeapon(arsenal, type.Element(), WeaponData::FromRaw(item.Value)); break;
        case EReward::Equipment:
            // Wear only goes up: with level 3 worn, an item of level 2 changes nothing.
            if (item.Value > arsenal.Wear(type)) arsenal.Wear(type) = static_cast<uint8_t>(item.Value);
            break;
        case EReward::Skin: player.CharactersMut().BuySkin(type, false); break;
        case EReward::BonusWeapon: arsenal.SetWeaponCards(type.Element(), 1); break;
        default: break;
    }
}

// The offer check comes first because an offer is known by its ShopLootBoxType, while the switch
// looks only at LootboxType and would put it in one of the other groups.
ELootBoxType SlotGroupOf(EntityType boxType) {
    if (FindSpecialOffer(boxType)) return ELootBoxType::SpecialOffer;
    switch (boxType.RequiredInfo<LootBoxInfo>().LootboxType) {
        case ELootboxType::Timer: return ELootBoxType::Timer;
        case ELootboxType::Pay: return ELootBoxType::Pay;
        case ELootboxType::ImmediatelyOpen: return ELootBoxType::Immediately;
    }
    throw std::out_of_range("There is no such type of box");
}

}  // namespace

// Wraps one item in a reward and applies it. A box that may not be added ends the call with an
// empty reward before anything in the profile has changed.
LootReward LootStore::AddLoot(PlayerProfile& profile, LootItem loot) {
    LootReward reward;
    if (loot.Reward == EReward::Lootbox) {
        if (!IsLootBoxCanBeAdded(profile, loot.EntityType)) return {};
        reward.Lootbox = loot.EntityType;
    }
    reward.Add(loot);
    return ApplyLoot(profile, reward);
}

// Takes the reward count from the shop record; a box without one counts as a single reward.
LootReward LootStore::AddLootBox(PlayerProfile& profile, EntityType boxType) {
    const ShopLootBoxInfo* shopBox = FindShopBox(boxType);
    return AddLoot(profile, BoxStore(boxType, shopBox ? shopBox->RewardsCount : 1).LootReward());
}

// Works in two passes: first all plain items are granted, then the boxes are placed. An immediate
// box is opened while it is placed, which comes back here through AddBox and OpenBox, so boxes
// inside boxes are resolved by recursion. The result lists what the player got, not what was
// passed in.
LootReward LootStore::ApplyLoot(PlayerProfile& profile, LootReward oneBoxLoot) {
    for (LootItem& item : oneBoxLoot.Items) GrantItem(profile, item);

    // What a nested box gives is already applied, so it is kept apart until all boxes are placed.
    LootReward nested;
    for (LootItem& item : oneBoxLoot.Items) {
        if (item.Reward != EReward::Lootbox || item.EntityType.IsNone()) continue;
        LootReward content;
        AddBox(profile, item, content);
        nested += content;
        const ELootBoxType group = SlotGroupOf(item.EntityType);
        // An immediate box is replaced in the result by its content, and an offer is not reported
        // as loot at all. Timer and pay boxes stay listed.
        if (group == ELootBoxType::Immediately || group == ELootBoxType::SpecialOffer) item = {};
    }
    // A reward is saved only up to its first gap.
    std::ranges::fill(std::ranges::remove_if(oneBoxLoot.Items, &LootItem::IsEmpty), LootItem());
    // Only the items are appended; Lootbox keeps the value of the outer reward. Nested items that
    // find no room among the 32 slots are missing from the result, yet the profile already has
    // them.
    return oneBoxLoot += nested;
}

// Builds the box without storing it. The time stamp depends on the kind: an offer gets its end, a
// timer box the moment it can be opened, and a pay box the moment it was added, which TryFindRoom
// later uses to find the oldest. Other boxes keep 0.
BoxStore LootStore::CreateBox(LootItem lootReward) {
    const EntityType type = lootReward.EntityType;
    if (type.Element() == 0) return {};
    const auto& info = type.RequiredInfo<LootBoxInfo>();
    const ShopLootBoxInfo* shopBox = FindShopBox(type);
    const DateTime now = DateTime::UtcNow();

    BoxStore box(type, static_cast<uint8_t>(lootReward.Value));
    if (const auto* offer = shopBox ? shopBox->ExtensionAs<ShopLootBoxInfoExtSpecialOffer>() : nullptr) {
        box.SetTargetTime(now.AddSeconds(offer->TimeAvailable));
    } else if (info.LootboxType == ELootboxType::Timer) {
        box.SetTargetTime(now.AddSeconds(info.TimeToOpen));
    } else if (info.LootboxType == ELootboxType::Pay) {
        box.SetTargetTime(now);
    }
    return box;
}

// Puts a box in a slot of its group and answers it, or an empty box when the type is empty or the
// group has no room. The content in resultLoot is filled only for an immediate box, whose slot
// serves just as a passage.
BoxStore LootStore::AddBox(PlayerProfile& profile, LootItem loot, LootReward& resultLoot) {
    resultLoot = {};
    const BoxStore box = CreateBox(loot);
    if (box.IsNone()) return {};
    const ELootBoxType group = SlotGroupOf(box.Type);
    const auto slot = TryFindRoom(group);
    if (!slot) return {};
    SetBox(group, *slot, box);
    if (group == ELootBoxType::Immediately) resultLoot = OpenBox(profile, group, *slot);
    return box;
}

LootReward LootStore::OpenBox(PlayerProfile& profile, ELootBoxType boxGroup, uint8_t boxIndex) {
    const BoxStore box = GetBox(boxGroup, boxIndex);
    BoxStore remains;
    if (boxGroup == ELootBoxType::SpecialOffer) {
        remains = box;
        remains.SetTargetTime(DateTime::UtcNow());
    }
    // The slot is updated before the content is granted, since the content may hold boxes that
    // need a slot themselves. A spent offer stays in its slot with its time run out: it still
    // counts for its tag, but TryFindRoom may give the slot away.
    SetBox(boxGroup, boxIndex, remains);
    return OpenBox(profile, box);
}

// Rolls the content and applies it, without touching the slots. The box must have a type with a
// design record, as an empty one has nothing to roll from.
LootReward LootStore::OpenBox(PlayerProfile& profile, BoxStore box) {
    const auto& info = box.Type.RequiredInfo<LootBoxInfo>();
    LootReward applied =
        ApplyLoot(profile, RewardBox.OpenBox(profile, info, box.RewardsCount(), GameCore::Info().Loot(), false));
    if (applied.Lootbox.IsNone()) applied.Lootbox = box.Type;
    return applied;
}

std::vector<std::pair<BoxStore, LootReward>> LootStore::OpenAllImmediatelyBoxes(PlayerProfile& profile) {
    std::vector<std::pair<BoxStore, LootReward>> opened;
    for (uint8_t index = 0; index < ImmediatelyBoxesCount(); ++index) {
        // Copied first, because opening empties the slot and the caller still needs to know which
        // box gave the reward.
        const BoxStore box = ImmediatelyBoxes[index];
        if (!box.IsNone()) opened.emplace_back(box, OpenBox(profile, ELootBoxType::Immediately, index));
    }
    return opened;
}

LootReward LootStore::Internal::OpenBox(PlayerProfile& profile, ELootBoxType boxGroup, uint8_t boxIndex) {
    return profile.LootMut().OpenBox(profile, boxGroup, boxIndex);
}

LootReward LootStore::Internal::OpenBox(PlayerProfile& profile, BoxStore box) {
    return profile.LootMut().OpenBox(profile, box);
}

// Overwrites the number of bought slots, where AddTimerSlot adds to it.
void LootStore::Internal::SetData(PlayerProfile& profile, const profile::RewardBox& box, uint8_t boughtTimerSlots) {
    profile.LootMut().RewardBox = box;
    profile.LootMut()._boughtTimerSlots = boughtTimerSlots;
}

}  // namespace profile
