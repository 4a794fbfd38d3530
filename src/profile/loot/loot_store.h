#pragma once

#include "profile/loot/box_store.h"
#include "profile/loot/reward_box.h"

namespace gamedata {
enum class ESpecialOfferTriggerType : int32_t;
}

namespace profile {

/// The player's boxes, offers, free bundles and daily reward, and the way by which all loot reaches the profile.
/// An operation that takes a profile must be called on that profile's own store.
class LootStore : public Loadable<LootStore> {
public:
    using BoxStore = profile::BoxStore;

    struct FreeBundleTimer {
        bool operator==(const FreeBundleTimer&) const = default;

        EntityType Type;
        uint32_t NextFreeTime = 0;  // time stamp
    };

    /// The same operations, and the shop's, as functions of a profile.
    struct Internal {
        static LootReward OpenBox(PlayerProfile& profile, ELootBoxType boxGroup, uint8_t boxIndex);
        static LootReward OpenBox(PlayerProfile& profile, BoxStore box);
        static void SetData(PlayerProfile& profile, const profile::RewardBox& box, uint8_t boughtTimerSlots);
        /// Delivers one shop box that is already paid for.
        static LootReward BuyShopLootBox(PlayerProfile& profile, EntityType boxId);
        /// Puts on the reward's skins and takes its last weapon in hand.
        static void TryEquipResultLoot(PlayerProfile& profile, const LootReward& reward);
    };

    static constexpr int kDailyRewardDays = 7;

    void SetupFreshProfileState();

    // Slots. An index beyond a group reads as an empty box and ignores writes; an unknown group throws.
    BoxStore GetBox(ELootBoxType boxGroup, uint8_t index) const;
    void SetBox(ELootBoxType boxGroup, uint8_t index, BoxStore box);
    BoxStore GetTimerBox(uint8_t index) const { return GetBox(ELootBoxType::Timer, index); }
    BoxStore GetPayBox(uint8_t index) const { return GetBox(ELootBoxType::Pay, index); }
    BoxStore GetImmediatelyBox(uint8_t index) const { return GetBox(ELootBoxType::Immediately, index); }
    BoxStore GetSpecialOfferBox(uint8_t index) const { return GetBox(ELootBoxType::SpecialOffer, index); }
    void SetTimerBox(uint8_t index, BoxStore box) { SetBox(ELootBoxType::Timer, index, box); }
    void SetPayBox(uint8_t index, BoxStore box) { SetBox(ELootBoxType::Pay, index, box); }
    void SetImmediatelyBox(uint8_t index, BoxStore box) { SetBox(ELootBoxType::Immediately, index, box); }
    void SetSpecialOfferBox(uint8_t index, BoxStore box) { SetBox(ELootBoxType::SpecialOffer, index, box); }
    static constexpr int TimerBoxCount() { return decltype(TimerBoxes)::Capacity(); }
    static constexpr int PayBoxesCount() { return decltype(PayBoxes)::Capacity(); }
    static constexpr int ImmediatelyBoxesCount() { return decltype(ImmediatelyBoxes)::Capacity(); }
    static constexpr int SpecialOfferBoxesCount() { return decltype(SpecialOfferBoxes)::Capacity(); }

    uint8_t AvailableTimerSlots() const;
    bool HaveAvailableTimerLootboxSlot() const;
    /// The open timer slots and the pay boxes.
    uint8_t TotalBoxesCount() const;
    uint8_t UnopenedBoxesCount() const;
    void AddTimerSlot(int slotsCount);
    void SetTimerBoxOpenTime(uint8_t index, DateTime time);

    // Granting. Each answers what the player gained, the content of boxes that opened at once included.
    LootReward AddLoot(PlayerProfile& profile, LootItem loot);
    LootReward AddLootBox(PlayerProfile& profile, EntityType boxType);
    LootReward ApplyLoot(PlayerProfile& profile, LootReward oneBoxLoot);
    /// Answers the placed box, or an empty one when there was no room.
    BoxStore AddBox(PlayerProfile& profile, LootItem loot, LootReward& resultLoot);
    static BoxStore CreateBox(LootItem lootReward);

    /// Empties the slot; an offer stays there, spent.
    LootReward OpenBox(PlayerProfile& profile, ELootBoxType boxGroup, uint8_t boxIndex);
    LootReward OpenBox(PlayerProfile& profile, BoxStore box);
    std::vector<std::pair<BoxStore, LootReward>> OpenAllImmediatelyBoxes(PlayerProfile& profile);

    // The shop. An offer is running while it has time left, and spent from then on.
    /// False for a box of another level band, or with a weapon, armour or skins that the player already has.
    static bool IsLootBoxBuyAvailable(const PlayerProfile& profile, EntityType lootBoxId);
    bool IsLootBoxCanBeAdded(const PlayerProfile& profile, EntityType lootBoxId) const;
    /// Proposes one of the trigger's offers that fit the player.
    bool TryAddSpecialOffer(PlayerProfile& profile, ESpecialOfferTriggerType eventType,
                            EntityType tempWeaponOver = EntityType::None);
    bool HaveAvailableSpecialOfferSlot() const { return TryFindRoom(ELootBoxType::SpecialOffer).has_value(); }
    /// Running or spent.
    std::optional<uint8_t> TryFindSpecialOfferBoxIndex(EntityType boxType) const;
    /// None for a box that is never free.
    std::optional<DateTime> TryGetNextFreeBundleTime(EntityType boxType) const;
    bool IsBundleFreeNow(EntityType boxType) const;
    /// Starts a bundle's timer of that many seconds, if there is an entry to spare.
    void SetNextFreeTime(EntityType boxType, int time);

    DateTime LastGetDailyRewardTime() const;
    void SetLastGetDailyRewardTime(DateTime time);
    DateTime NextGetDailyRewardTime() const;

    /// Takes up to `lootDelta` timer boxes of an offline profile into the same slots, where those are empty.
    void ApplyOfflineGame(const LootStore& offlineLoot, uint8_t lootDelta);

    void Save(ISerializer& out, bool isTimeRelative = false) const;
    void Load(ISerializer& in, bool isTimeRelative = false);
    bool operator==(const LootStore&) const = default;

    uint16_t Version = 0;
    profile::RewardBox RewardBox;
    StructArray10<BoxStore> TimerBoxes;
    StructArray5<BoxStore> PayBoxes;
    StructArray10<BoxStore> ImmediatelyBoxes;  // a box is here only while it is being opened
    StructArray5<BoxStore> SpecialOfferBoxes;
    uint8_t DailyRewardIndex = 0;
    StructArray5<FreeBundleTimer> NextFreeBundleTimers;

private:
    static void Fields(auto io, auto& self, const auto& boxGroup);
    std::span<BoxStore> Slots(ELootBoxType boxGroup);
    std::span<const BoxStore> Slots(ELootBoxType boxGroup) const {
        return const_cast<LootStore&>(*this).Slots(boxGroup);
    }
    /// The slot that a new box of this group would take.
    std::optional<uint8_t> TryFindRoom(ELootBoxType boxGroup) const;

    uint8_t _boughtTimerSlots = 0;
    uint32_t _lastGetDailyRewardTime = 0;  // time stamp
};

}  // namespace profile
