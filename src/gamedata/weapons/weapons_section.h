#pragma once

#include "gamedata/design/type_info.h"
#include "gamedata/progression/tier.h"
#include "gamedata/weapons/weapon_data.h"

namespace gamedata {

/// All modules share one upgrade table; these percents say how much of a row's price and stats each one takes.
struct ModulePercents {
    struct TriggerPercents {
        static void Describe(TypeBuilder<TriggerPercents>& type);
        int8_t Price = 0, Damage = 0, BulletSpeed = 0, UseTime = 0;
    };
    struct ScopePercents {
        static void Describe(TypeBuilder<ScopePercents>& type);
        int8_t Price = 0, ZoomMax = 0;
    };
    struct StockPercents {
        static void Describe(TypeBuilder<StockPercents>& type);
        int8_t Price = 0, RecoilDecrease = 0, Shake = 0;
    };
    struct MagazinePercents {
        static void Describe(TypeBuilder<MagazinePercents>& type);
        int8_t Price = 0, Capacity = 0;
    };
    struct BarrelPercents {
        static void Describe(TypeBuilder<BarrelPercents>& type);
        int8_t Price = 0, Damage = 0, BulletSpeed = 0;
    };

    static void Describe(TypeBuilder<ModulePercents>& type);

    /// The module's share of a row's price, as a factor.
    float GetPricePercentSingle(EWeaponModule module) const;

    TriggerPercents Trigger;
    ScopePercents Scope;
    StockPercents Stock;
    MagazinePercents Magazine;
    BarrelPercents Barrel;
};

/// Turns battle stats into the figures that the arsenal shows.
struct WeaponMainStatsCoeffs {
    static void Describe(TypeBuilder<WeaponMainStatsCoeffs>& type);

    float Range = 40000;
    float Shake = 100;
    float Recoil = 1000;
    float VisualRecoilX = 50;
    float VisualRecoilY = 50;
    float VisualRecoilZ = 50;
    float Reload = 60;
};

/// All rifles, and the rules that they share.
class WeaponsGdInfoSection final : public GdInfoSection {
public:
    /// The temporary weapons that players of one tier are lent.
    struct PerTierData {
        static void Describe(TypeBuilder<PerTierData>& type);

        uint8_t GetRandomUseCount() const;
        // Both log an error and answer `None` when the tier has no weapons.
        EntityType GetRandomWeapon() const;
        EntityType GetTempWeapon(int index) const;

        uint8_t UseMin = 10;
        uint8_t UseMax = 10;
        std::vector<EntityType> TemporaryWeapons;
        int UsesLeftToAbleProlong = 0;
        Price ProlongPrice;
        int MaxProlongCount = 0;
        float KProlongPrice = 0;  // each prolonging costs this many times the one before
    };

    static void Describe(TypeBuilder<WeaponsGdInfoSection>& type);

    /// The player tier from which the weapon is within reach. Throws for a record that is no rifle.
    ETier GetWeaponAccessTier(const TypeInfo& info) const;
    // Each throws when the document left the object out.
    const gamedata::WeaponMainStatsCoeffs& StatsCoeffs() const;
    const PerTierData& TempWeaponsOf(ETier tier) const;

    ModulePercents ModulesPercents;
    std::unique_ptr<gamedata::WeaponMainStatsCoeffs> WeaponMainStatsCoeffs;
    std::vector<std::unique_ptr<PerTierData>> TempWeaponsPerTier =
        std::vector<std::unique_ptr<PerTierData>>(ETierExt::kTableSize);  // by player tier

    // What the best weapon reaches, and how much each figure weighs in a weapon's power.
    int BestPower = 4295;
    int BestDamage = 300;
    int BestMaxZoom = 24;
    int BestOptimalRange = 550;
    int BestStability = 90;
    int BestMagazineSize = 5;
    int BestRateOfFire = 120;
    float KPowerDamage = 0.35f;
    float KPowerMaxZoom = 0.15f;
    float KPowerOptimalRange = 0.2f;
    float KPowerStability = 0.1f;
    float KPowerMagazineSize = 0.5f;
    float KPowerRateOfFire = 0.15f;
};

}  // namespace gamedata
