#pragma once

#include "framework/containers/struct_buffers.h"
#include "gamedata/perks/buff_kinds.h"

namespace gamedata {

class BuffSettings;

/// A perk or consumable at a level.
struct SelectedBuff {
    constexpr SelectedBuff() = default;
    /// Throws for the type `None`.
    SelectedBuff(EntityType type, BuffLevel level);

    /// `None` when the type has no record.
    BuffKind Kind() const;
    int GetHashCode() const { return Type.GetHashCode() ^ (static_cast<int>(Level) << 16); }
    std::string ToString() const;
    bool operator==(const SelectedBuff&) const = default;

    EntityType Type;
    BuffLevel Level = BuffLevel::Off;
};

/// A perk at a level as the design data names it, where the type may be `None`.
struct SelectedBuffMutable {
    static void Describe(TypeBuilder<SelectedBuffMutable>& type);
    operator SelectedBuff() const { return {Type, Level}; }

    EntityType Type;
    BuffLevel Level = BuffLevel::Off;
};

/// A perk of a character that waits for its condition.
struct ConditionalBuff {
    static const ConditionalBuff None;

    constexpr ConditionalBuff() = default;
    ConditionalBuff(const BuffSettings& perk, BuffLevel level);

    bool IsNone() const { return Buff.Kind() == BuffKind::None; }

    SelectedBuff Buff;
    gamedata::Condition Condition = gamedata::Condition::Permanent;
    BuffState State = BuffState::Ready;
    float StateEndTime = 0;
};

inline constexpr ConditionalBuff ConditionalBuff::None{};

using StructList5ConditionalPerk = StructList<ConditionalBuff, 5>;

}  // namespace gamedata
