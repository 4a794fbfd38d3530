#include "profile/loot/loot_reward.h"

#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "gamedata/economy/loot_box_info.h"
#include "gamedata/records/record_fields.h"

namespace profile {
namespace {

void LootItemFields(auto io, auto& item) {
    io.Align4();
    io.Field("value", item.Value);
    IdField(io, "entityType", item.EntityType);
    io.Field("rewardType", item.Reward);
}

}  // namespace

bool LootReward::HaveImmediatelyLootboxInLoot() const {
    return std::ranges::any_of(Items, [](const LootItem& item) {
        // A box item without a type has no record to ask, and asking would throw.
        return item.Reward == EReward::Lootbox && !item.EntityType.IsNone() &&
               item.EntityType.RequiredInfo<LootBoxInfo>().LootboxType == ELootboxType::ImmediatelyOpen;
    });
}

int LootReward::GetCount() const {
    return static_cast<int>(std::ranges::find(Items, 0, &LootItem::Value) - Items.begin());
}

std::vector<LootItem> LootReward::GetEnumerator() const {
    std::vector<LootItem> items = Items.ToArray();
    std::erase_if(items, std::mem_fn(&LootItem::IsEmpty));
    return items;
}

void LootReward::Add(LootItem item) {
    // The value of a temporary weapon that is not yet chosen is an index, for which 0 is as good as any: its slot is
    // not free, or the next item would take the place of that weapon.
    LootItem* free = std::ranges::find_if(
        Items, [](const LootItem& slot) { return slot.Value == 0 && slot.Reward != EReward::TempWeapon; });
    if (free == Items.end()) return Debug::LogError("[Loot] - Add: There is no place in LootBox for new item");
    *free = item;
}

bool LootReward::TrySum(LootItem item) {
    if (item.Reward > EReward::BonusWeapon) throw std::out_of_range("There is no such kind of reward");
    if (item.Reward != EReward::WeaponCard) return false;
    LootItem* held = std::ranges::find(Items, item.EntityType, &LootItem::EntityType);
    if (held == Items.end()) return false;
    held->Value += item.Value;
    return true;
}

void LootReward::Insert(LootItem item, uint8_t index) {
    std::shift_right(&Items[index], Items.end(), 1);
    Items[index] = item;
}

LootReward& LootReward::operator+=(const LootReward& other) {
    for (const LootItem& item : other.GetEnumerator()) Add(item);
    return *this;
}

void LootReward::Save(ISerializer& out, std::string_view name) const {
    const Saving io(out);
    const std::span stored(Items.begin(), std::ranges::find_if(Items, &LootItem::IsEmpty));
    if (!name.empty()) out.StartObject(name);
    out.SetByte("count", static_cast<uint8_t>(stored.size()));
    if (stored.empty()) return;
    io.Align2();
    IdField(io, "lootboxType", Lootbox);
    io.Array("loot", stored, [&](const LootItem& item) { LootItemFields(io, item); });
    if (!name.empty()) out.EndObject();
}

void LootReward::Load(ISerializer& in, std::string_view name) {
    const Loading io(in);
    if (!name.empty()) in.StartObject(name);
    const int count = in.GetByte("count");
    if (count == 0) return;
    io.Align2();
    IdField(io, "lootboxType", Lootbox);
    if (count > kCapacity)
        Debug::LogError("[LootReward] - Load: Trying to load more than 32 rewards: {0} strip to 32", count);
    int index = 0;
    // Every entry is read and those past 32 dropped: reading 32 alone would read the rest as the fields that follow.
    LoadEntries(in, "loot", count, [&] {
        LootItem item;
        LootItemFields(io, item);
        if (index < kCapacity) Items[index++] = item;
    });
    if (!name.empty()) in.EndObject();
}

std::string LootReward::ToString() const {
    std::vector<std::string> texts;
    for (const LootItem& item : GetEnumerator()) texts.push_back(item.ToString());
    return Join(", ", texts);
}

}  // namespace profile
