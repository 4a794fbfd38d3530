#pragma once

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

    AllBuffs() = default;
    /// Throws for more items than there are slots.
    explicit AllBuffs(std::span<const SelectedBuff> items);

    /// Ignores the empty perk and the level `Off`; logs an error when no slot is left.
    void AddBuff(uint8_t buffElem, BuffLevel level);
    int GetCount() const;
    const Buff& operator[](int index) const { return _buffs[index]; }
    /// The filled slots, in order.
    std::vector<SelectedBuff> ToArray() const;

    bool operator==(const AllBuffs&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

private:
    StructArray<Buff, Capacity> _buffs;
};

}  // namespace gamedata
