/*
 * Fixes the kind and trigger of each active perk when its record is validated, whatever they held
 * before, and lists the figures for its description.
 */
#include "gamedata/perks/buff_settings.h"

namespace gamedata {

BuffTimer BuffTimers::GetTimers(BuffLevel level) const {
    // Off and levels above the last get the base timers. Through GetCharacteristic such a high
    // level arrives already capped, and so shows those of Level5.
    return level == BuffLevel::Off || level > BuffLevel::Level5 ? BaseLevel : At(level);
}

void ActivePerkSettings::OnValidate() {
    // Qualified because the member Condition hides the enum of the same name.
    Condition = gamedata::Condition::ManualActivate;
}

void HoldBreathPerkSettings::OnValidate() {
    ActivePerkSettings::OnValidate();
    Kind = BuffKind::Active_HoldBreath;
}

void KillerShotPerkSettings::OnValidate() {
    ActivePerkSettings::OnValidate();
    Kind = BuffKind::Active_DeadlyShot;
}

Characteristics KillerShotPerkSettings::ListCharacteristics(BuffLevel level) const {
    // The order must match the description's placeholders: time first, then multiplier.
    return {Timers.GetTimers(level).ActiveTime, GetDamageMultiplier(level)};
}

void ConcentrationPerkSettings::OnValidate() {
    ActivePerkSettings::OnValidate();
    Kind = BuffKind::Active_Concentration;
}

Characteristics ConcentrationPerkSettings::ListCharacteristics(BuffLevel level) const {
    // A pointer into this record, null for Off or a level without an entry.
    return {GetParams(level)};
}

void BattleRagePerkSettings::OnValidate() {
    ActivePerkSettings::OnValidate();
    Kind = BuffKind::Active_BattleRage;
}

Characteristics BattleRagePerkSettings::ListCharacteristics(BuffLevel level) const {
    return {Timers.GetTimers(level).ActiveTime};
}

void ChameleonPerkSettings::OnValidate() {
    ActivePerkSettings::OnValidate();
    Kind = BuffKind::Active_Chameleon;
}

Characteristics ChameleonPerkSettings::ListCharacteristics(BuffLevel level) const {
    return {Timers.GetTimers(level).ActiveTime, GetTransparency(level)};
}

}  // namespace gamedata
