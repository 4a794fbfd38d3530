#pragma once

#include "engine/math/math.h"
#include "gamedata/design/type_info.h"

namespace gamedata {

/// Damage factors by hit zone.
struct CommonSettings {
    static void Describe(TypeBuilder<CommonSettings>& type);

    float K_HeadDamage = 0;
    float K_ChestDamage = 0;
    float K_StomachDamage = 0;
    float K_LegsDamage = 0;
};

/// Base of the records of everything that lives.
class MobInfo : public TypeInfo {
public:
    static void Describe(TypeBuilder<MobInfo>& type);

    Bounds BoundBox;
    Vec3 HeadPosition;
};

/// A scripted character of a PvE mission.
class NpcInfo final : public MobInfo {
public:
    static void Describe(TypeBuilder<NpcInfo>& type);

    float WalkSpeed = 2;
    float RunSpeed = 4;
    uint16_t Health = 100;
    int16_t Score = 100;  // for killing it
    float HeadDamageMult = 2;
};

/// A character that aims and shoots.
class CreatureInfo final : public MobInfo {
public:
    static void Describe(TypeBuilder<CreatureInfo>& type);

    Vec3 ShootOriginOffset;
    float ShakeXAmplitude = 3;   // mm per 10 m
    float ShakeYAmplitude = 20;  // mm per 10 m
    float ShakeXPeriod = 1;      // s
    float ShakeYPeriod = 6;      // s
};

/// All heroes and NPCs, and how hits on them count.
class MobsGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<MobsGdInfoSection>& type);

    const CommonSettings& Common() const { return _common; }
    /// How fast a mob forgets who hit it, in percent per second.
    uint8_t HitRecordForgetSpeed() const { return _hitRecordForgetSpeed; }
    /// Seconds after a hit until it begins to be forgotten.
    float HitRecordForgetStartTime() const { return _hitRecordForgetStartTime; }

private:
    uint8_t _hitRecordForgetSpeed = 5;
    float _hitRecordForgetStartTime = 5;
    CommonSettings _common;
};

}  // namespace gamedata
