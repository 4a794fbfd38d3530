#pragma once

#include <memory>
#include <variant>

#include "gamedata/design/type_info.h"
#include "gamedata/perks/per_level.h"

namespace gamedata {

/// Percent coefficients on the sway while breath is held and while it comes back, for character and weapon.
struct HoldBreathCoeffs {
    static void Describe(TypeBuilder<HoldBreathCoeffs>& type);

    int8_t HoldCoeff = 0;
    int8_t HoldRollbackCoeff = 0;
    int8_t HoldWeaponCoeff = 0;
    int8_t HoldWeaponRollbackCoeff = 0;
};

struct ConcentrationCoeffs {
    static void Describe(TypeBuilder<ConcentrationCoeffs>& type);

    float SlowMoMult = 0;
};

/// One coefficient object for each perk level, owned by its perk record; a level the document leaves out has none.
template <class T>
struct PerLevelObjects {
    /// None for `Off` and for a level without an entry; throws for levels above the last.
    const T* GetParams(BuffLevel level) const {
        switch (level) {
            case BuffLevel::Off: return nullptr;
            case BuffLevel::BaseLevel: return BaseLevel.get();
            case BuffLevel::Level1: return Level1.get();
            case BuffLevel::Level2: return Level2.get();
            case BuffLevel::Level3: return Level3.get();
            case BuffLevel::Level4: return Level4.get();
            case BuffLevel::Level5: return Level5.get();
            default: throw std::out_of_range("level: " + std::to_string(static_cast<int>(level)));
        }
    }

    std::unique_ptr<T> BaseLevel;
    std::unique_ptr<T> Level1;
    std::unique_ptr<T> Level2;
    std::unique_ptr<T> Level3;
    std::unique_ptr<T> Level4;
    std::unique_ptr<T> Level5;
};

/// The figures that a perk's description shows, in the order of its placeholders.
using Characteristic = std::variant<float, uint8_t, const ConcentrationCoeffs*>;
using Characteristics = std::vector<Characteristic>;

/// Base of the design records of perks and consumables.
class BuffSettings : public TypeInfo {
public:
    static void Describe(TypeBuilder<BuffSettings>& type);

    /// Levels above the last read as the last.
    Characteristics GetCharacteristic(BuffLevel level) const {
        return ListCharacteristics(std::min(level, BuffLevel::Level5));
    }
    bool Equals(const BuffSettings* other) const { return other && other->Kind == Kind; }

    BuffKind Kind = BuffKind::None;
    gamedata::Condition Condition = gamedata::Condition::Permanent;
    BuffTimers Timers;

private:
    virtual Characteristics ListCharacteristics(BuffLevel) const { return {}; }
};

/// A perk that the player sets off.
class ActivePerkSettings : public BuffSettings {
public:
    static void Describe(TypeBuilder<ActivePerkSettings>& type);
    void OnValidate() override;
};

/// Steadies the aim.
class HoldBreathPerkSettings final : public ActivePerkSettings, public PerLevelObjects<HoldBreathCoeffs> {
public:
    static void Describe(TypeBuilder<HoldBreathPerkSettings>& type);

    void OnValidate() override;
};

/// Multiplies the damage of a shot.
class KillerShotPerkSettings final : public ActivePerkSettings, public PerLevel<float> {
public:
    static void Describe(TypeBuilder<KillerShotPerkSettings>& type);

    float GetDamageMultiplier(BuffLevel level) const { return AtOrZero(level); }
    void OnValidate() override;

private:
    Characteristics ListCharacteristics(BuffLevel level) const override;
};

/// Slows the world down.
class ConcentrationPerkSettings final : public ActivePerkSettings, public PerLevelObjects<ConcentrationCoeffs> {
public:
    static void Describe(TypeBuilder<ConcentrationPerkSettings>& type);

    void OnValidate() override;

private:
    Characteristics ListCharacteristics(BuffLevel level) const override;
};

/// Battle rage needs nothing but its timers.
class BattleRagePerkSettings final : public ActivePerkSettings {
public:
    static void Describe(TypeBuilder<BattleRagePerkSettings>& type);
    void OnValidate() override;

private:
    Characteristics ListCharacteristics(BuffLevel level) const override;
};

/// Makes the character hard to see.
class ChameleonPerkSettings final : public ActivePerkSettings, public PerLevel<float> {
public:
    static void Describe(TypeBuilder<ChameleonPerkSettings>& type);

    float GetTransparency(BuffLevel level) const { return AtOrZero(level); }
    void OnValidate() override;

private:
    Characteristics ListCharacteristics(BuffLevel level) const override;
};

/// A perk that works by itself.
class PassivePerkSettings : public BuffSettings {
public:
    static void Describe(TypeBuilder<PassivePerkSettings>& type);
};

/// A passive perk with one value of type T for each level.
template <class T>
class LeveledPassivePerk : public PassivePerkSettings, public PerLevel<T> {
public:
    T GetSettings(BuffLevel level) const { return this->AtOrZero(level); }

protected:
    explicit LeveledPassivePerk(const PerLevel<T>& defaults) : PerLevel<T>(defaults) {}

private:
    Characteristics ListCharacteristics(BuffLevel level) const override {
        if constexpr (std::is_arithmetic_v<T>) {
            return {GetSettings(level)};
        } else {
            return GetSettings(level).AsObjectArray();
        }
    }
};

struct StunShotParams {
    static void Describe(TypeBuilder<StunShotParams>& type);
    Characteristics AsObjectArray() const { return {StunTime, ActivateChance}; }

    uint8_t ActivateChance = 0;  // percent
    uint8_t StunTime = 0;        // seconds
};

/// A hit may stun its target.
class StunShotPerkSettings final : public LeveledPassivePerk<StunShotParams> {
public:
    using Params = StunShotParams;
    static void Describe(TypeBuilder<StunShotPerkSettings>& type);
    StunShotPerkSettings() : LeveledPassivePerk({{50, 5}, {50, 5}, {50, 5}, {50, 5}, {50, 5}, {50, 5}}) {}
};

struct FraudDeathParams {
    static void Describe(TypeBuilder<FraudDeathParams>& type);
    Characteristics AsObjectArray() const { return {ActivateChance, HealthLeft}; }

    uint8_t ActivateChance = 0;  // percent
    uint8_t HealthLeft = 0;      // percent of the maximum
};

/// A deadly hit may leave the character alive.
class FraudDeathPerkSettings final : public LeveledPassivePerk<FraudDeathParams> {
public:
    using Params = FraudDeathParams;
    static void Describe(TypeBuilder<FraudDeathPerkSettings>& type);
    FraudDeathPerkSettings() : LeveledPassivePerk({{5, 5}, {10, 5}, {15, 5}, {20, 5}, {25, 5}, {30, 5}}) {}
};

/// Makes a consumable stronger by a percent.
class ImproveConsumablePerkSettings final : public LeveledPassivePerk<uint8_t> {
public:
    static void Describe(TypeBuilder<ImproveConsumablePerkSettings>& type);
    ImproveConsumablePerkSettings() : LeveledPassivePerk({10, 20, 30, 40, 50, 60}) {}
    void OnValidate() override { Condition = gamedata::Condition::Permanent; }
};

/// Lets the character carry more of a consumable.
class MoreConsumablesPerkSettings final : public LeveledPassivePerk<uint8_t> {
public:
    static void Describe(TypeBuilder<MoreConsumablesPerkSettings>& type);
    MoreConsumablesPerkSettings() : LeveledPassivePerk({1, 2, 3, 4, 5, 6}) {}
    void OnValidate() override { Condition = gamedata::Condition::Permanent; }
};

/// A percent whose meaning follows from the perk's kind.
class PercentPerkSettings final : public LeveledPassivePerk<uint8_t> {
public:
    static void Describe(TypeBuilder<PercentPerkSettings>& type);
    PercentPerkSettings() : LeveledPassivePerk({10, 20, 30, 40, 50, 60}) {}
};

/// A factor whose meaning follows from the perk's kind.
class MultiplierPerkSettings final : public LeveledPassivePerk<float> {
public:
    static void Describe(TypeBuilder<MultiplierPerkSettings>& type);
    MultiplierPerkSettings() : LeveledPassivePerk({1, 1.5f, 2, 2.5f, 3, 3.5f}) {}
};

}  // namespace gamedata
