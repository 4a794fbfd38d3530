/*
 * Keeps a player's boxes in groups of fixed slots, next to the state for rolling rewards, bought
 * timer slots, free bundles and the daily reward. Code that handles a box names its group and
 * index: TryFindRoom picks the index, SetBox writes there and GetBox reads it back. How many slots
 * are usable comes from the design data at each call and is not stored. Saving and loading share
 * one list of fields, so both follow the same order.
 */
#include "profile/loot/loot_store.h"

#include "framework/log/debug.h"
#include "framework/util/math_utils.h"
#include "gamedata/economy/loot_section.h"
#include "gamedata/records/record_fields.h"
#include "profile/stores/time_stamps.h"

namespace profile {
namespace {

int CountBoxes(std::span<const BoxStore> slots) {
    return static_cast<int>(slots.size() - std::ranges::count_if(slots, &BoxStore::IsNone));
}

}  // namespace

void LootStore::SetupFreshProfileState() {
    RewardBox = profile::RewardBox(GameCore::Info().Loot());
}

// Lets the callers treat all groups alike. The span points at the store's own slots, so writing to
// it changes the store.
std::span<BoxStore> LootStore::Slots(ELootBoxType boxGroup) {
    switch (boxGroup) {
        case ELootBoxType::Timer: return TimerBoxes;
        case ELootBoxType::Pay: return PayBoxes;
        case ELootBoxType::Immediately: return ImmediatelyBoxes;
        case ELootBoxType::SpecialOffer: return SpecialOfferBoxes;
    }
    throw std::out_of_range("There is no such group of boxes (boxGroup)");
}

// An index past the group reads as an empty box, and SetBox ignores a write there, so neither
// reaches outside the slots.
BoxStore LootStore::GetBox(ELootBoxType boxGroup, uint8_t index) const {
    const auto slots = Slots(boxGroup);
    return index < slots.size() ? slots[index] : BoxStore();
}

void LootStore::SetBox(ELootBoxType boxGroup, uint8_t index, BoxStore box) {
    const auto slots = Slots(boxGroup);
    if (index < slots.size()) slots[index] = box;
}

// Answers the first usable slot of the group, or null when it is full. Pay boxes are the
// exception: they always get a slot, if need be that of a box already held.
std::optional<uint8_t> LootStore::TryFindRoom(ELootBoxType boxGroup) const {
    const bool isOffer = boxGroup == ELootBoxType::SpecialOffer;
    const auto slots = Slots(boxGroup);
    size_t open = slots.size();
    if (boxGroup == ELootBoxType::Timer) open = AvailableTimerSlots();
    if (isOffer) open = GameCore::Info().Loot().LimitSpecialOfferBoxes;

    // Never past the slots there are: reading those beyond as empty would promise room for a box that is then lost.
    for (uint8_t index = 0; index < std::min(open, slots.size()); ++index) {
        // An offer that has run out no longer blocks its slot. Testing for exactly zero is enough,
        // as LeftTime is never negative.
        if (slots[index].IsNone() || (isOffer && slots[index].LeftTime() == TimeSpan())) return index;
    }
    if (boxGroup != ELootBoxType::Pay) return std::nullopt;
    // A pay box is stamped with the time it was added, so the smallest stamp belongs to the
    // oldest.
    return std::ranges::min_element(slots, {}, &BoxStore::TargetTimeDelta) - slots.begin();  // the oldest gives way
}

// With a limit of 4 slots, 2 of them closed and 1 bought, 3 are open. Had 5 been bought, the sum
// of 7 would be cut to 4.
uint8_t LootStore::AvailableTimerSlots() const {
    const LootGdInfoSection& loot = GameCore::Info().Loot();
    return static_cast<uint8_t>(
        std::clamp<int>(loot.LimitTimerSlots - loot.ClosedTimerSlots + _boughtTimerSlots, 0, loot.LimitTimerSlots));
}

bool LootStore::HaveAvailableTimerLootboxSlot() const {
    return TryFindRoom(ELootBoxType::Timer).has_value();
}

// Timer slots count here whether they are filled or not, but pay slots only when filled.
// UnopenedBoxesCount counts filled slots for both.
uint8_t LootStore::TotalBoxesCount() const {
    return static_cast<uint8_t>(AvailableTimerSlots() + CountBoxes(PayBoxes));
}

uint8_t LootStore::UnopenedBoxesCount() const {
    return static_cast<uint8_t>(CountBoxes(TimerBoxes) + CountBoxes(PayBoxes));
}

// Each call adds at least one slot, even for 0 or a negative count, and at most the number of
// closed ones. The running total is not limited here; AvailableTimerSlots does that when it is
// read.
void LootStore::AddTimerSlot(int slotsCount) {
    _boughtTimerSlots += MathUtils::Clamp(slotsCount, 1, GameCore::Info().Loot().ClosedTimerSlots);
}

void LootStore::SetTimerBoxOpenTime(uint8_t index, DateTime time) {
    if (GetTimerBox(index).IsTimer()) return TimerBoxes[index].SetTargetTime(time);
    Debug::LogError("[LootStore] - SetBoxOpenTime: Error Trying to set time for not time box!!!");
}

DateTime LootStore::LastGetDailyRewardTime() const {
    return FromStamp(_lastGetDailyRewardTime);
}

void LootStore::SetLastGetDailyRewardTime(DateTime time) {
    _lastGetDailyRewardTime = ToStamp(time);
}

DateTime LootStore::NextGetDailyRewardTime() const {
    return NextDailyReset(LastGetDailyRewardTime());
}

// Takes over timer boxes won offline, at most lootDelta of them and only into slots that are empty
// here, so no held box is lost. With lootDelta 1, slot 0 filled here and slots 1 and 2 filled only
// offline, slot 1 is copied and slot 2 is not.
void LootStore::ApplyOfflineGame(const LootStore& offlineLoot, uint8_t lootDelta) {
    for (int index = 0; index < TimerBoxCount() && lootDelta > 0; ++index) {
        if (!TimerBoxes[index].IsNone() || offlineLoot.TimerBoxes[index].IsNone()) continue;
        TimerBoxes[index] = offlineLoot.TimerBoxes[index];
        --lootDelta;
    }
}

// One list serves both directions, so the order of these calls, alignment included, is the stored
// form itself: moving a line makes earlier saves unreadable. Only the box groups differ between
// saving and loading, and each side passes its own way to handle them.
void LootStore::Fields(auto io, auto& self, const auto& boxGroup) {
    io.Align2();
    VersionField(io, "Version", self.Version);
    io.Field("RewardBox", self.RewardBox);
    io.Field("BoughtTimerSlots", self._boughtTimerSlots);
    boxGroup("Box_Timer", self.TimerBoxes);
    boxGroup("Box_Pay", self.PayBoxes);
    boxGroup("Box_Immediately", self.ImmediatelyBoxes);
    boxGroup("Box_SpecialOffer", self.SpecialOfferBoxes);
    io.Array("FreeTimerBundles", self.NextFreeBundleTimers, [&](auto& timer) {
        io.Align4();
        io.Field("NextFreeTime", timer.NextFreeTime);
        IdField(io, "Type", timer.Type);
    });
    io.Align4();
    io.Field("LastGetDailyRewardTime", self._lastGetDailyRewardTime);
    io.Field("DailyRewardIndex", self.DailyRewardIndex);
}

// Only filled slots are written, each with its index, so that boxes return to the same slots
// despite the gaps.
void LootStore::Save(ISerializer& out, bool isTimeRelative) const {
    Fields(Saving(out), *this, [&](const std::string& name, std::span<const BoxStore> slots) {
        SaveSparse(
            out, name + "_count", name, static_cast<int>(slots.size()),
            [&](int index) { return !slots[index].IsNone(); },
            [&](uint8_t index) { slots[index].Save(out, index, isTimeRelative); });
    });
}

void LootStore::Load(ISerializer& in, bool isTimeRelative) {
    Fields(Loading(in), *this, [&](const std::string& name, std::span<BoxStore> slots) {
        // Empty slots are not part of the saved data, so without this a box held before loading
        // would survive in them.
        std::ranges::fill(slots, BoxStore());
        LoadEntries(in, name, in.GetByte(name + "_count"), [&] {
            uint8_t index = 0;
            // The box is read before its index is checked: skipping the read would leave its bytes
            // to be taken for the next entry.
            const BoxStore box = BoxStore::CreateAndLoad(in, isTimeRelative, index);
            if (index < slots.size()) {
                slots[index] = box;
            } else {
                Debug::Log(Modules::Profile,
                           "[LootStore]-[LoadBoxes] Wrong index {0} loading boxes {1}, box {2}. Store capacity is {3}. "
                           "Box is skipped",
                           index, name, box.Type.ToString(), slots.size());
            }
        });
    });
}

}  // namespace profile
