#pragma once

#include "gamedata/perks/buff_kinds.h"

namespace gamedata {

/// One value for each perk level.
template <class T>
struct PerLevel {
    /// Throws for `Off` and for levels above the last.
    const T& At(BuffLevel level) const {
        switch (level) {
            case BuffLevel::BaseLevel: return BaseLevel;
            case BuffLevel::Level1: return Level1;
            case BuffLevel::Level2: return Level2;
            case BuffLevel::Level3: return Level3;
            case BuffLevel::Level4: return Level4;
            case BuffLevel::Level5: return Level5;
            default: throw std::out_of_range("level: " + std::to_string(static_cast<int>(level)));
        }
    }

    /// As `At`, but a perk that is off has the zero value.
    T AtOrZero(BuffLevel level) const { return level == BuffLevel::Off ? T{} : At(level); }

    T BaseLevel{};
    T Level1{};
    T Level2{};
    T Level3{};
    T Level4{};
    T Level5{};
};

/// Seconds.
struct BuffTimer {
    static void Describe(TypeBuilder<BuffTimer>& type);

    float ActiveTime = 0;
    float RollBackTime = 0;
    float CooldownTime = 0;
};

struct BuffTimers : PerLevel<BuffTimer> {
    static void Describe(TypeBuilder<BuffTimers>& type);

    /// A level without an entry has the timers of the base level.
    BuffTimer GetTimers(BuffLevel level) const;
};

struct BuffPrice : PerLevel<int32_t> {
    static void Describe(TypeBuilder<BuffPrice>& type);

    int32_t GetPrice(BuffLevel level) const { return At(level); }
};

/// The player level, or the rank, that each perk level asks for.
struct UpgradeRequirements : PerLevel<uint8_t> {
    static void Describe(TypeBuilder<UpgradeRequirements>& type);

    uint8_t GetUpgradeRequirements(BuffLevel level) const { return At(level); }
};

}  // namespace gamedata
