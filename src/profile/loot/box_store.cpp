/*
 * Gives meaning to the two raw numbers a box slot holds, a reward count and a time stamp, and
 * carries them to and from a serializer. The design record of the box's type decides the reading:
 * it can replace the stored count, and it tells whether the time is shifted when saved. Save and
 * Load need the same isTimeRelative on both ends, since one subtracts the clock that the other
 * adds.
 */
#include "profile/loot/box_store.h"

#include "framework/util/math_utils.h"
#include "profile/loot/box_records.h"
#include "profile/stores/time_stamps.h"

namespace profile {

bool BoxStore::IsTimer() const {
    const LootBoxInfo* box = FindBox(Type);
    return box && box->LootboxType == ELootboxType::Timer;
}

bool BoxStore::IsSpecialOffer() const {
    return FindSpecialOffer(Type) != nullptr;
}

uint8_t BoxStore::RewardsCount() const {
    const ShopLootBoxInfo* offer = FindSpecialOffer(Type);
    return offer ? offer->RewardsCount : static_cast<uint8_t>(_value1);
}

LootItem BoxStore::LootReward() const {
    LootItem item(EReward::Lootbox, Type, _value1);
    item.Weight = 0;
    return item;
}

DateTime BoxStore::TargetTime() const {
    return FromStamp(_value2);
}

void BoxStore::SetTargetTime(DateTime time) {
    _value2 = ToStamp(time);
}

TimeSpan BoxStore::LeftTime() const {
    return std::max(TargetTime() - DateTime::UtcNow(), TimeSpan());
}

void BoxStore::Save(ISerializer& out, uint8_t index, bool isTimeRelative) const {
    const BoxStore box = Type.Exists() ? *this : BoxStore();
    const uint32_t origin = isTimeRelative && box.IsTimer() ? GameCore::UtcNowTime() : 0;
    out.SetByte("Index", index);
    out.Align4();
    out.SetUInt16("Type", box.Type.RawUid());
    out.SetUInt16("Count", static_cast<uint8_t>(box._value1));
    // A timer box due at 1000 and saved at 940 travels as 60; loaded where the clock shows 2000,
    // it becomes due at 2060.
    out.SetUInt32("OpenValue", MathUtils::SafeSubstraction(box._value2, origin));
}

void BoxStore::Load(ISerializer& in, bool isTimeRelative, uint8_t& index) {
    index = in.GetByte("Index");
    in.Align4();
    Type = EntityType(in.GetUInt16("Type"));
    if (!FindBox(Type)) Type = EntityType::None;
    _value1 = std::max<uint16_t>(in.GetUInt16("Count"), 1);
    _value2 = in.GetUInt32("OpenValue");
    if (isTimeRelative && IsTimer()) UInt32Extensions::SafeIncrease(_value2, GameCore::UtcNowTime());
}

BoxStore BoxStore::CreateAndLoad(ISerializer& in, bool isTimeRelative, uint8_t& index) {
    BoxStore box;
    box.Load(in, isTimeRelative, index);
    return box;
}

}  // namespace profile
