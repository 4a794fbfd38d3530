#pragma once

#include "battle/buffs/temporary_buff.h"
#include "framework/util/byte_mult.h"
#include "gamedata/perks/buff_kinds.h"

namespace gamedata {
class BuffSettings;
}

namespace battle {

/// One perk that a player starts by hand, with the figures of its level packed into `Params`.
struct ActivePerkData {
    ActivePerkData() = default;
    ActivePerkData(BuffKind kind, uint32_t params) : Params(params), Kind(kind) {}

    // Whole multiples of the shake: -1 takes it away.
    int8_t GetHoldBreathMult() const { return static_cast<int8_t>(Params); }
    int8_t GetHoldBreathRollbackMult() const { return static_cast<int8_t>(Params >> 8); }
    int8_t GetHoldBreathWeaponMult() const { return static_cast<int8_t>(Params >> 16); }
    int8_t GetHoldBreathWeaponRollbackMult() const { return static_cast<int8_t>(Params >> 24); }
    ByteMult GetKillerShotDamageMult() const { return ByteMult::FromRawData(static_cast<uint8_t>(Params)); }
    ByteMult GetSlowTimeMult() const { return ByteMult::FromRawData(static_cast<uint8_t>(Params)); }

    /// Started, and not yet cooling down.
    bool IsRunning() const { return Buff != BuffState::Ready && Buff != BuffState::Cooldown; }

    TemporaryBuff Buff;
    uint32_t Params = 0;
    BuffKind Kind = BuffKind::None;
};

/// A player's three active perks. One runs at a time, and its end starts a cooldown that holds all three.
class ActivePerksData {
public:
    /// Hold breath takes the first slot, concentration the second, any other the third.
    void AddPerk(const BuffSettings& settings, BuffLevel level, bool startOnCooldown);

    void StartPerk1() { StartPerk(Perk1); }
    void StartPerk2() { StartPerk(Perk2); }
    void StartPerk3() { StartPerk(Perk3); }
    void ForceTerminatePerks();

    std::array<ActivePerkData*, 3> Slots() { return {&Perk1, &Perk2, &Perk3}; }
    bool IsAllReady() const;
    bool IsAllInactive() const { return TryGetActivePerk() == nullptr; }
    const ActivePerkData* TryGetActivePerk() const;

    // The progress, 0 to 1, of whichever cooldown holds the slot.
    float GetPerk1Cooldown() const { return GetCooldown(Perk1); }
    float GetPerk2Cooldown() const { return GetCooldown(Perk2); }
    float GetPerk3Cooldown() const { return GetCooldown(Perk3); }

    ActivePerkData Perk1;
    ActivePerkData Perk2;
    ActivePerkData Perk3;
    bool IsOnGlobalCooldown = false;
    float GlobalCooldownProgress = 0;

private:
    bool AssignPerk(const ActivePerkData& perk);
    void StartPerk(ActivePerkData& perk);
    float GetCooldown(const ActivePerkData& perk) const;
};

}  // namespace battle
