/*
 * Builds the three consumable buffs from their settings and keeps the stocks within the limits of
 * a life. The Use methods only change a buff's phase; ConsumableSystem lowers the stock when it
 * acts on that phase.
 */
#include "battle/buffs/consumables_data.h"

#include "framework/util/math_utils.h"
#include "gamedata/gear/consumable_info.h"

namespace battle {
namespace {

// Times become whole seconds within a byte, so 7.6 runs as 8. No rollback time is passed, so these
// buffs go from Finish straight to the cooldown.
TemporaryBuff BuffOf(const BuffSettings& settings) {
    const auto wholeSeconds = [](float seconds) -> float { return MathUtils::ClampByte(RoundToInt(seconds)); };
    const BuffTimer& timer = settings.Timers.BaseLevel;
    return {wholeSeconds(timer.ActiveTime), wholeSeconds(timer.CooldownTime)};
}

}  // namespace

ConsumablesData::ConsumablesData(uint16_t attackCount, uint16_t attackLimit, const AmmoConsumableSettings& ammo,
                                 uint16_t medkitCount, uint16_t medkitLimit, const DefenceRestoreConsumable& medkit,
                                 int medkitRestoreBonus, uint16_t droneCount, uint16_t droneLimit,
                                 const DroneConsumableSettings& drone)
    : CoverPiercingState(BuffOf(ammo)),
      CoverPiercingCountForLife(attackLimit),
      MedikitState(BuffOf(medkit)),
      MedikitValue(MathUtils::ClampByte(medkitRestoreBonus + medkit.RestoreCoeff)),
      MedikitCountForLife(medkitLimit),
      DroneState(BuffOf(drone)),
      DroneCountForLife(droneLimit) {
    // The setters cut each count to its limit, so the limits must be set first: 12 rounds under a
    // limit of 5 leave 5.
    SetFromConsumables({attackCount, medkitCount, droneCount});
}

Consumables ConsumablesData::ToConsumables() const {
    return {_coverPiecingCount, _medkitCount, _dronesCount};
}

void ConsumablesData::SetFromConsumables(const Consumables& consumables) {
    SetCoverPiercingCount(consumables.CoverPiercingCount);
    SetMedkitCount(consumables.MediKitCount);
    SetDronesCount(consumables.DroneCount);
}

void ConsumablesData::UseCoverPiercing() {
    if (IsCoverPiercingAvailable()) {
        CoverPiercingState.Start();
    } else {
        // Acts only on an Active buff, so a request during the cooldown or with no rounds changes
        // nothing.
        CoverPiercingState.Finish();
    }
}

void ConsumablesData::UseMedikit() {
    if (IsMedikitAvailable()) MedikitState.Start();
}

void ConsumablesData::UseDrone() {
    if (IsDroneAvailable()) DroneState.Start();
}

}  // namespace battle
