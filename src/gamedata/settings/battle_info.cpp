/*
 * Looks up aim helper and radar settings by intensity index, and brings both lists to
 * kIntensityCount entries on validation.
 */
#include "gamedata/settings/battle_info.h"

#include "gamedata/design/clamped_at.h"

namespace gamedata {

const FlareTierSettings& BattleInfo::GetAimHelperSettings(int index) const {
    return ClampedAt(AimHelperSettingsIntensity, index);
}

const RadarTierSettings& BattleInfo::GetRadarSettings(int index) const {
    return ClampedAt(RadarSettingsIntensity, index);
}

// Resizing drops surplus entries from the end and appends default ones when a list is short.
void BattleInfo::OnValidate() {
    AimHelperSettingsIntensity.resize(kIntensityCount);
    RadarSettingsIntensity.resize(kIntensityCount);
}

}  // namespace gamedata
