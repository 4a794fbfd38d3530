#pragma once

#include "framework/containers/enumerable.h"
#include "gamedata/perks/selected_buff.h"

namespace gamedata {

/// The perks of a loadout, each once, at its highest level.
class AllBuffs {
public:
    struct Buff {
        bool IsFilled() const { return Element != 0 && Level != BuffLevel::Off; }
        bool operator==(const Buff&) const = default;

        uint8_t Element = 0;
        BuffLevel Level = BuffLevel::Off;
    };

    static constexpr int Capacity = 18;
    static constexpr int Length = Capacity;

    /// Walks a copy of the slots, passing over the empty ones.
    class FilledItemsEnumerator {
    public:
        explicit FilledItemsEnumerator(const StructArray18<Buff>& slots) : _slots(slots) {}

        bool MoveNext() {
            if (m_Index >= Capacity) return false;
            do {
                ++m_Index;
            } while (m_Index < Capacity && !_slots[m_Index].IsFilled());
            return m_Index < Capacity;
        }
        SelectedBuff Current() const {
            const Buff& slot = _slots[m_Index];
            return {EntityType::GetBuffType(slot.Element), slot.Level};
        }

    private:
        StructArray18<Buff> _slots;
        int m_Index = -1;
    };

    AllBuffs() = default;
    /// Throws for more items than there are slots.
    explicit AllBuffs(std::span<const SelectedBuff> items);

    /// Ignores the empty perk and the level `Off`; logs an error when no slot is left.
    void AddBuff(uint8_t buffElem, BuffLevel level);
    int GetCount() const;
    const Buff& operator[](int index) const { return _buffs[index]; }
    Buff& GetElement(int index) { return _buffs[index]; }
    /// The filled slots, in order.
    EnumerableWrapper<SelectedBuff, FilledItemsEnumerator> GetEnumerator() const {
        return EnumerableWrapper<SelectedBuff, FilledItemsEnumerator>::Get(FilledItemsEnumerator(_buffs));
    }
    std::vector<SelectedBuff> ToArray() const;

    bool operator==(const AllBuffs&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

private:
    StructArray18<Buff> _buffs;
};

}  // namespace gamedata
