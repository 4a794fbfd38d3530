/*
 * Fills a player's three perk slots, packs the figures of a perk's level into one 32-bit value and
 * decides whether a perk may start. AddPerk builds the perk from its timers and packed figures,
 * then files it by kind. A later start looks at all the slots and at the shared cooldown, and
 * moves only the perk's buff; ActivePerksSystem applies the effects.
 */
#include "battle/buffs/active_perks_data.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/perks/buff_settings.h"

namespace battle {
namespace {

template <class T>
T Or(const T* present, T absent) {
    return present ? *present : absent;
}

uint32_t PackParams(const BuffSettings& settings, BuffLevel level) {
    switch (settings.Kind) {
        case BuffKind::Active_HoldBreath: {
            // A level without coefficients packs as no effect: reading through the absent object would stop the
            // player's set-up, and with it the join.
            const HoldBreathCoeffs hold =
                Or(dynamic_cast<const HoldBreathPerkSettings&>(settings).GetParams(level), HoldBreathCoeffs{});
            // Passing through uint8_t keeps a negative figure within its byte: -1 becomes 0xFF,
            // where direct widening would fill the higher bytes and spoil the neighbours.
            // Coefficients of -1, 2, 0 and 0 pack to 0x000002FF.
            const auto at = [](int8_t coeff, int byte) { return uint32_t{static_cast<uint8_t>(coeff)} << 8 * byte; };
            return at(hold.HoldCoeff, 0) | at(hold.HoldRollbackCoeff, 1) | at(hold.HoldWeaponCoeff, 2) |
                   at(hold.HoldWeaponRollbackCoeff, 3);
        }
        case BuffKind::Active_DeadlyShot:
            return ByteMult(dynamic_cast<const KillerShotPerkSettings&>(settings).GetDamageMultiplier(level))
                .GetRawData();
        case BuffKind::Active_Concentration:
            return ByteMult(Or(dynamic_cast<const ConcentrationPerkSettings&>(settings).GetParams(level),
                               ConcentrationCoeffs{})
                                .SlowMoMult)
                .GetRawData();
        default: return 1;
    }
}

}  // namespace

void ActivePerksData::AddPerk(const BuffSettings& settings, BuffLevel level, bool startOnCooldown) {
    const BuffKind kind = settings.Kind;
    ActivePerkData perk;
    // Kinds past Active_Chameleon leave the perk empty, so AssignPerk refuses it and no slot
    // changes. The test relies on the order of BuffKind.
    if (kind != BuffKind::None && kind <= BuffKind::Active_Chameleon) {
        const BuffTimer timer = settings.Timers.GetTimers(level);
        const bool rollsBack = kind == BuffKind::Active_HoldBreath || kind == BuffKind::Active_Concentration;
        perk = {kind, PackParams(settings, level)};
        perk.Buff = {timer.ActiveTime, rollsBack ? timer.RollBackTime : 0, timer.CooldownTime};
    }
    if (startOnCooldown) {
        IsOnGlobalCooldown = true;
        perk.Buff.State = BuffState::Cooldown;
    }
    if (!AssignPerk(perk)) {
        Debug::LogError("[{0}] - {1}: To many active perks selected, skipped {2}", "ActivePerksData", "AddPerk",
                        EnumName(kind));
    }
}

bool ActivePerksData::AssignPerk(const ActivePerkData& perk) {
    switch (perk.Kind) {
        case BuffKind::None:
            Debug::LogError("[ActivePerksData] - AssignPerk: Trying to assign -None- Perk");
            return false;
        case BuffKind::Active_HoldBreath: Perk1 = perk; break;
        case BuffKind::Active_Concentration: Perk2 = perk; break;
        // All other kinds share this slot, so adding a second one replaces the first.
        default: Perk3 = perk; break;
    }
    return true;
}

void ActivePerksData::StartPerk(ActivePerkData& perk) {
    // A refused start changes no perk. IsAllInactive speaks for the other two slots, since this
    // one must itself be Ready.
    if (IsOnGlobalCooldown || perk.Kind == BuffKind::None || perk.Buff != BuffState::Ready || !IsAllInactive()) {
        Debug::LogWarning("[{0}] - {1}: Perk {2} cant be started", "ActivePerksData", "StartPerk", EnumName(perk.Kind));
        return;
    }
    Debug::Log("[{0}] - {1}: Started perk {2}", "ActivePerksData", "StartPerk", EnumName(perk.Kind));
    perk.Buff.Start();
}

void ActivePerksData::ForceTerminatePerks() {
    for (ActivePerkData* perk : Slots()) perk->Buff.ForceFinish(true);
}

bool ActivePerksData::IsAllReady() const {
    return Perk1.Buff == BuffState::Ready && Perk2.Buff == BuffState::Ready && Perk3.Buff == BuffState::Ready;
}

const ActivePerkData* ActivePerksData::TryGetActivePerk() const {
    for (const ActivePerkData* perk : {&Perk1, &Perk2, &Perk3}) {
        if (perk->IsRunning()) return perk;
    }
    return nullptr;
}

float ActivePerksData::GetCooldown(const ActivePerkData& perk) const {
    // The cooldown further from its end is given: 0.8 of the slot's own and 0.3 of the shared one
    // make 0.3. Once run out, the shared progress rests at 1, so the slot's own figure wins.
    if (perk.Buff.IsCooldown()) return std::min(perk.Buff.Progress, GlobalCooldownProgress);
    return IsOnGlobalCooldown ? GlobalCooldownProgress : 0;
}

}  // namespace battle
