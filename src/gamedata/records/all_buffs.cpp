#include "gamedata/records/all_buffs.h"

#include "engine/text/strings.h"
#include "framework/log/debug.h"

namespace gamedata {

AllBuffs::AllBuffs(std::span<const SelectedBuff> items) {
    if (items.size() > Capacity) throw std::out_of_range(Format("Incorrect count of items {0}", items.size()));
    for (const SelectedBuff& item : items) AddBuff(item.Type.Element(), item.Level);
}

void AllBuffs::AddBuff(uint8_t buffElem, BuffLevel level) {
    if (buffElem == 0 || level == BuffLevel::Off) return;
    // Slots set as a whole may leave a gap before the perk's own slot, so that one is looked for over all of them.
    const auto own = std::ranges::find(_buffs, buffElem, &Buff::Element);
    if (own != _buffs.end()) {
        if (level > own->Level) own->Level = level;
        return;
    }
    const auto free = std::ranges::find(_buffs, BuffLevel::Off, &Buff::Level);
    if (free == _buffs.end()) return Debug::LogError("Buff list is full, skipped");
    *free = {buffElem, level};
}

int AllBuffs::GetCount() const {
    return static_cast<int>(std::count_if(_buffs.begin(), _buffs.end(), std::mem_fn(&Buff::IsFilled)));
}

// The filled slots, wherever they stand: the first `GetCount()` slots would hand out an emptied slot and drop the perk
// behind it.
std::vector<SelectedBuff> AllBuffs::ToArray() const {
    std::vector<SelectedBuff> filled;
    for (const SelectedBuff buff : GetEnumerator()) filled.push_back(buff);
    return filled;
}

int AllBuffs::GetHashCode() const {
    constexpr int kShiftCycle = 32;
    uint32_t hash = 0;
    int shift = 0;
    for (const SelectedBuff buff : GetEnumerator()) {
        hash ^= static_cast<uint32_t>(buff.GetHashCode()) << shift++ % kShiftCycle;
    }
    return static_cast<int>(hash);
}

std::string AllBuffs::ToString() const {
    return EnumerableExtensions::JoinToString(
        ToArray(), [](const SelectedBuff& buff) { return buff.ToString(); }, ", ");
}

}  // namespace gamedata
