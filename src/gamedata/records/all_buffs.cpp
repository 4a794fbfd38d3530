#include "gamedata/records/all_buffs.h"

#include "engine/text/strings.h"
#include "framework/log/debug.h"

namespace gamedata {

AllBuffs::AllBuffs(std::span<const SelectedBuff> items) {
    if (items.size() > Capacity) throw std::out_of_range(Format("Incorrect count of items {0}", items.size()));
    for (const SelectedBuff& item : items) AddBuff(item.Type.Element(), item.Level);
}

void AllBuffs::AddBuff(uint8_t buffElem, BuffLevel level) {
    if (!Buff{buffElem, level}.IsFilled()) return;
    // Slots fill from the front and are never emptied, so the perk's own slot comes before any free one.
    for (Buff& slot : _buffs) {
        if (slot.Element != buffElem && slot.IsFilled()) continue;
        slot = {buffElem, std::max(slot.Level, level)};
        return;
    }
    Debug::LogError("Buff list is full, skipped");
}

int AllBuffs::GetCount() const {
    return static_cast<int>(std::count_if(_buffs.begin(), _buffs.end(), std::mem_fn(&Buff::IsFilled)));
}

std::vector<SelectedBuff> AllBuffs::ToArray() const {
    std::vector<SelectedBuff> filled;
    for (const SelectedBuff buff : GetEnumerator()) filled.push_back(buff);
    return filled;
}

int AllBuffs::GetHashCode() const {
    uint32_t hash = 0;
    int shift = 0;
    for (const SelectedBuff& buff : ToArray()) hash ^= static_cast<uint32_t>(buff.GetHashCode()) << shift++;
    return static_cast<int>(hash);
}

std::string AllBuffs::ToString() const {
    return EnumerableExtensions::JoinToString(
        ToArray(), [](const SelectedBuff& buff) { return buff.ToString(); }, ", ");
}

}  // namespace gamedata
