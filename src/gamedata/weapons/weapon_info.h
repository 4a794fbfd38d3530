#pragma once

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "framework/containers/enumerable.h"
#include "gamedata/design/type_info.h"
#include "gamedata/perks/buff_kinds.h"
#include "gamedata/progression/tier.h"
#include "gamedata/weapons/rarity.h"
#include "gamedata/weapons/weapon_data.h"

namespace gamedata {

/// One row of a weapon's upgrade table. Body rows hold stats; module rows hold what is added to them.
struct UpgradeLevelInfo {
    static void Describe(TypeBuilder<UpgradeLevelInfo>& type);

    // Both work on the stats alone and leave locks and price zero.
    UpgradeLevelInfo operator+(const UpgradeLevelInfo& other) const;
    UpgradeLevelInfo GetDeltaToOtherInfo(const UpgradeLevelInfo& other) const;

    uint8_t AccessLock = 0;  // player level
    uint8_t BodyLock = 0;    // body level
    gamedata::Price Price;
    uint16_t Damage = 0;
    uint16_t BulletSpeed = 0;  // m/s
    int16_t UseTime = 0;       // ms between shots
    int16_t BoltTime = 0;      // ms
    uint8_t Capacity = 0;
    int16_t ReloadTime = 0;  // ms
    uint8_t ZoomMax = 0;
    uint8_t RecoilDecrease = 0;  // percent
    int8_t Shake = 0;            // mm per 10 m
};

/// Base of the records of things that a character uses.
class UsableTypeInfo : public TypeInfo {
public:
    static void Describe(TypeBuilder<UsableTypeInfo>& type);

    uint16_t UseTime = 0;  // ms
    UseClassKind UseClass = UseClassKind::None;
    uint8_t UseClassLogic = 0;
};

/// A rifle: how it handles, which perks it brings and how it is upgraded.
class ShootTypeInfo final : public UsableTypeInfo {
public:
    /// A view of an upgrade table whose index is clamped to the rows there are.
    class SafeLevelInfo {
    public:
        explicit SafeLevelInfo(std::span<const UpgradeLevelInfo> rows) : _rows(rows) {}

        int Length() const { return static_cast<int>(_rows.size()); }
        /// Throws for an empty table.
        const UpgradeLevelInfo& operator[](int level) const;
        const UpgradeLevelInfo& Last() const { return (*this)[Length() - 1]; }

    private:
        std::span<const UpgradeLevelInfo> _rows;
    };

    /// `Perk1`, then `Perk2`, each only when it names a perk at a level that is not off.
    class PerksEnumerator {
    public:
        explicit PerksEnumerator(const ShootTypeInfo& info) : _info(&info) {}
        bool MoveNext();
        PerkAtLevel Current() const { return _current; }

    private:
        const ShootTypeInfo* _info;
        int _slot = 0;
        PerkAtLevel _current;
    };

    static constexpr size_t kPartLevels = 7;

    static void Describe(TypeBuilder<ShootTypeInfo>& type);

    SafeLevelInfo BodyLevels() const { return SafeLevelInfo(_bodyLevels); }
    SafeLevelInfo ModuleLevels() const { return SafeLevelInfo(_moduleLevels); }
    SafeLevelInfo LevelsOf(EWeaponModule module) const {
        return module == EWeaponModule::Body ? BodyLevels() : ModuleLevels();
    }
    uint8_t GetMaxModuleLevel(EWeaponModule module) const {
        return static_cast<uint8_t>(LevelsOf(module).Length() - 1);
    }

    // Body level 0 means "not bought", so row 1 describes the weapon as it is sold.
    uint8_t AccessLock() const { return BodyLevels()[1].AccessLock; }
    gamedata::Price Price() const { return BodyLevels()[1].Price; }
    bool IsBolt() const { return BodyLevels()[1].BoltTime > 0; }

    uint8_t TierNumber() const { return static_cast<uint8_t>(Tier); }
    uint16_t CardsToUnlock() const { return _cardsToUnlock; }
    /// Shots per minute.
    uint16_t RateOfFire() const;
    void SetRateOfFire(uint16_t shotsPerMinute);
    /// The perks that are set and not off.
    /// Allocates nothing; a loop walks it at once.
    EnumerableWrapper<PerkAtLevel, PerksEnumerator> GetPerks() const {
        return EnumerableWrapper<PerkAtLevel, PerksEnumerator>::Get(PerksEnumerator(*this));
    }
    void OnValidate() override;

    std::string Name;
    bool DontShowInArsenal = false;
    bool NotUbgradable = false;
    bool IsTempWeapon = false;
    bool AccessByRank = false;
    ETier Tier = ETier::None;
    ERarity Rarity = ERarity::Common;
    uint8_t K_ZoomMin = 2;
    AnimationCurve SprayX;       // mm per 10 m
    AnimationCurve SprayY;       // mm per 10 m
    uint16_t TakeOutTime = 500;  // ms
    AnimationCurve Dispersion;   // mm per 10 m
    float K_NotInAimDispersion = 5;
    float K_WindSail = 0.2f;
    float K_DamageOnZeroSpeed = 1;
    uint16_t DispersionFadeTime = 100;  // ms
    uint8_t DispersionShootCup = 5;     // shots in a row that widen the dispersion
    float CrosshairAnimCoef = 5;
    float ShakePeriaod = 1;  // s
    bool IsSwappableMagazin = true;
    uint16_t MaxRangeAddition = 100;                      // m beyond the optimal range
    uint16_t ShootRangeAngle = 30;                        // degrees
    float ShootRangeNear = 1;                             // m
    float ShootRangeFar = 20;                             // m
    Vec2 Recoil{10, 50};                                  // mm per 10 m
    float RecoilDeviation = 10;                           // mm per 10 m
    float VisualRecoilTime = 0.5f;                        // s
    Vec3 VisualRecoilTranslation{0.015f, 0.015f, -0.1f};  // m
    float VisualRecoilRotation = 15;                      // degrees
    float VisualRecoilCameraRotation = 15;                // degrees
    EntityType Perk1 = EntityType::EmptyPerk;
    BuffLevel Perk1Level = BuffLevel::BaseLevel;
    EntityType Perk2 = EntityType::EmptyPerk;
    BuffLevel Perk2Level = BuffLevel::BaseLevel;

    // The part that is shown at each module level.
    std::vector<EntityType> ScopeUpgrades{kPartLevels};
    std::vector<EntityType> BipodUpgrades{kPartLevels};
    std::vector<EntityType> SuppressorUpgrades{kPartLevels};  // by barrel level; elements above 100 are suppressors
    std::vector<EntityType> MagazinesUpgrades{kPartLevels};

private:
    uint16_t _cardsToUnlock = 0;
    std::vector<UpgradeLevelInfo> _bodyLevels;
    std::vector<UpgradeLevelInfo> _moduleLevels;
};

/// A thrown weapon such as a grenade.
class ThrowTypeInfo final : public UsableTypeInfo {
public:
    static void Describe(TypeBuilder<ThrowTypeInfo>& type);

    uint8_t HitDamage = 0;
    uint8_t BlowDamage = 0;
    float BlowRadius = 0;
    uint8_t Speed = 0;
    float MaxDistance = 0;
    uint16_t AimTime = 500;  // ms
    float BlowAfterTime = 0;
};

/// Base of weapons that wear out.
class WeaponTypeInfo : public UsableTypeInfo {
public:
    static void Describe(TypeBuilder<WeaponTypeInfo>& type);

    uint8_t Durability = 20;
    uint16_t ShootRangeAngle = 30;  // degrees
    float ShootRangeNear = 1;       // m
    float ShootRangeFar = 20;       // m
    std::vector<UpgradeLevelInfo> BodyLevels;
};

}  // namespace gamedata
