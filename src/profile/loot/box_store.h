#pragma once

#include "gamedata/economy/loot_item.h"
#include "profile/stores/stored_form.h"

namespace profile {

/// The slot groups of the loot store.
enum class ELootBoxType : uint8_t { Timer, Pay, Immediately, SpecialOffer };

/// One box in a slot.
class BoxStore {
public:
    BoxStore() = default;
    BoxStore(EntityType type, uint8_t rewardsCount) : Type(type), _value1(rewardsCount) {}

    bool IsNone() const { return Type.IsNone(); }
    bool IsTimer() const;
    bool IsSpecialOffer() const;
    uint8_t RewardsCount() const;
    void SetRewardsCount(uint8_t count) { _value1 = count; }
    /// The box as an item.
    LootItem LootReward() const;

    /// When a timer box can be opened, a pay box was added, or an offer ends.
    DateTime TargetTime() const;
    void SetTargetTime(DateTime time);
    uint32_t TargetTimeDelta() const { return _value2; }
    /// Never negative.
    TimeSpan LeftTime() const;

    /// With `isTimeRelative` a timer box travels with the seconds left, so that the two clocks need not agree.
    void Save(ISerializer& out, uint8_t index, bool isTimeRelative) const;
    /// A type that is no box loads as an empty slot.
    void Load(ISerializer& in, bool isTimeRelative, uint8_t& index);
    static BoxStore CreateAndLoad(ISerializer& in, bool isTimeRelative, uint8_t& index);
    bool operator==(const BoxStore&) const = default;

    EntityType Type;

private:
    uint16_t _value1 = 0;  // reward count
    uint32_t _value2 = 0;  // time stamp
};

}  // namespace profile
