#pragma once

#include "battle/buffs/temporary_buff.h"
#include "gamedata/records/battle_player_data.h"

namespace gamedata {
class AmmoConsumableSettings;
class DefenceRestoreConsumable;
class DroneConsumableSettings;
}  // namespace gamedata

namespace battle {

/// What a player may still use in this life: cover-piercing rounds, medkits and drones, each with its buff.
class ConsumablesData {
public:
    ConsumablesData() = default;
    ConsumablesData(uint16_t attackCount, uint16_t attackLimit, const AmmoConsumableSettings& ammo,
                    uint16_t medkitCount, uint16_t medkitLimit, const DefenceRestoreConsumable& medkit,
                    int medkitRestoreBonus, uint16_t droneCount, uint16_t droneLimit,
                    const DroneConsumableSettings& drone);

    // No stock exceeds its limit for a life.
    uint16_t CoverPiercingCount() const { return _coverPiecingCount; }
    void SetCoverPiercingCount(uint16_t count) { _coverPiecingCount = std::min(count, CoverPiercingCountForLife); }
    uint16_t MedkitCount() const { return _medkitCount; }
    void SetMedkitCount(uint16_t count) { _medkitCount = std::min(count, MedikitCountForLife); }
    uint16_t DronesCount() const { return _dronesCount; }
    void SetDronesCount(uint16_t count) { _dronesCount = std::min(count, DroneCountForLife); }
    Consumables ToConsumables() const;
    void SetFromConsumables(const Consumables& consumables);

    bool IsCoverPiercingAvailable() const { return CoverPiercingState == BuffState::Ready && _coverPiecingCount > 0; }
    bool IsMedikitAvailable() const { return MedikitState == BuffState::Ready && _medkitCount > 0; }
    bool IsDroneAvailable() const { return DroneState == BuffState::Ready && _dronesCount > 0; }

    /// Switches the rounds on, or off again.
    void UseCoverPiercing();
    void UseMedikit();
    void UseDrone();

    TemporaryBuff CoverPiercingState;
    uint16_t CoverPiercingCountForLife = 0;
    TemporaryBuff MedikitState;
    uint8_t MedikitValue = 0;  // percent of the maximum hit points
    uint16_t MedikitCountForLife = 0;
    float DefenceValueAccum = 0;  // hit points that the running medkit has given so far
    TemporaryBuff DroneState;
    uint16_t DroneCountForLife = 0;

private:
    uint16_t _coverPiecingCount = 0;
    uint16_t _medkitCount = 0;
    uint16_t _dronesCount = 0;
};

}  // namespace battle
