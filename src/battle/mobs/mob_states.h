/*
 * Packs a mob's movement state, use state and flags into one 16-bit word. The low four bits hold
 * the movement state, the next four the use state, and the flags start at bit 8. The setters for
 * single parts go through SetBits, so changing one part leaves the others as they were, while
 * SetValue replaces the whole word at once.
 */
#pragma once

#include "battle/layer.h"

namespace battle {

// A declaration is enough for the reference below; mob_data.h includes this header, so including
// it here would make a cycle.
class MobData;

/// What a character's legs and hands are doing.
struct Mob {
    enum class EState : uint8_t {
        Idle = 0,
        Sneak = 1,
        Walk = 2,
        Run = 3,
        Sprint = 4,
        Jump = 9,
        Fly = 10,
        Fall = 11,
        Evasion = 14,
        Dead = 15,
    };
    enum class EUseState : uint8_t { None = 0, Use = 2, Block = 4, Ready = 6, Draw = 7, Reload = 8, BoltAction = 9 };
};

/// A character's state in the one word that snapshots carry.
class MobStates {
public:
    static constexpr uint16_t MoveBitmask = 0x0F;
    static constexpr uint16_t TorsoBitmask = 0xF0;

    MobStates() = default;
    explicit MobStates(bool isInCover) { SetIsInCover(isInCover); }

    uint16_t Value() const { return _value; }
    void SetValue(uint16_t value) { _value = value; }

    Mob::EState MobState() const { return static_cast<Mob::EState>(_value & MoveBitmask); }
    void SetMobState(Mob::EState state) { SetBits(MoveBitmask, static_cast<int>(state)); }
    Mob::EUseState UseState() const { return static_cast<Mob::EUseState>((_value & TorsoBitmask) >> kTorsoShift); }
    void SetUseState(Mob::EUseState state) { SetBits(TorsoBitmask, static_cast<int>(state) << kTorsoShift); }

    bool IsAim() const { return GetFlag(kAim); }
    void SetIsAim(bool value) { SetFlag(kAim, value); }
    bool IsWantsAim() const { return GetFlag(kWantsAim); }
    void SetIsWantsAim(bool value) { SetFlag(kWantsAim, value); }
    bool IsInCover() const { return GetFlag(kInCover); }
    void SetIsInCover(bool value) { SetFlag(kInCover, value); }
    bool IsSeekingCover() const { return GetFlag(kSeekingCover); }
    /// Who seeks cover no longer wants to aim.
    void SetIsSeekingCover(bool value) {
        SetFlag(kSeekingCover, value);
        // Clearing the flag does not bring the wish to aim back.
        if (value) SetIsWantsAim(false);
    }

    bool GetFlag(int index) const { return _value & FlagMask(index); }
    void SetFlag(int index, bool value) { SetBits(FlagMask(index), value ? FlagMask(index) : 0); }

    /// Enters or leaves cover by the rules: a change restarts the mob's cover cooldown.
    void Internal_SetIsInCover(bool state, MobData& mob);
    void Internal_SetIsAim(bool state) { SetIsAim(state); }

    bool operator==(const MobStates&) const = default;

private:
    // The order fixes each flag's bit in the word: kAim is bit 8, kInCover bit 10.
    enum Flag { kAim, kWantsAim, kInCover, kSeekingCover };
    static constexpr int kTorsoShift = 4;
    static constexpr int kFlagsShift = 8;

    static int FlagMask(int index) { return 1 << (index + kFlagsShift); }
    // Bits outside the mask are cut off, so a value can't spill into its neighbour. Setting Reload
    // (8, shifted to 0x80) on 0x0402 gives 0x0482: walking, reloading, in cover.
    void SetBits(int mask, int bits) { _value = (_value & ~mask) | (bits & mask); }

    uint16_t _value = 0;
};

}  // namespace battle
