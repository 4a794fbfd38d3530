#pragma once

#include <memory>

#include "engine/math/math.h"
#include "framework/util/range_int.h"
#include "gamedata/design/type_info.h"

namespace gamedata {

/// A weight that runs in a straight line between two inputs and is flat outside them.
struct StepWeight {
    static const StepWeight LinearUp;
    static const StepWeight LinearDown;

    static void Describe(TypeBuilder<StepWeight>& type);
    float Evaluate(float value) const;

    float StartInput = 0;
    float StartWeight = 0;
    float FinishInput = 0;
    float FinishWeight = 0;
};

inline constexpr StepWeight StepWeight::LinearUp{0, 0, 1, 1};
inline constexpr StepWeight StepWeight::LinearDown{0, 1, 1, 0};

/// One weight for no and one for yes.
struct BooleanWeight {
    static void Describe(TypeBuilder<BooleanWeight>& type);
    float Evaluate(bool state) const { return state ? TrueWeight : FalseWeight; }
    float Evaluate(float state) const { return Evaluate(state >= 0.5f); }

    float FalseWeight = 0;
    float TrueWeight = 0;
};

/// The weights with which a bot scores its actions, named Action_Consideration. Cooldowns are seconds.
struct BrainSettings {
    static void Describe(TypeBuilder<BrainSettings>& type);

    StepWeight GotoCover_HP = StepWeight::LinearDown;
    BooleanWeight GotoCover_HasTarget{1, 0};
    StepWeight GotoCover_SeeAttacker = StepWeight::LinearDown;
    BooleanWeight GotoCover_InReload{0, 1};
    float GotoCover_Cooldown = 3;
    StepWeight ChangePosition_HP = StepWeight::LinearDown;
    StepWeight ChangePosition_HasNoTargetTime = StepWeight::LinearUp;
    StepWeight UseMedkit_HP{0.5f, 1, 0.7f, 0};
    BooleanWeight SetTarget_HasTarget{1, 0};
    StepWeight SetTarget_SeeAttacker = StepWeight::LinearUp;
    StepWeight SetTarget_HasNoTargetTime = StepWeight::LinearUp;
    BooleanWeight SetTarget_TargetInCover{0, 1};
    StepWeight SetTarget_SeeEnemy = StepWeight::LinearUp;
    StepWeight SetTarget_RunTime{0, 0, 5, 1};
    float SetTarget_Cooldown = 3;
    StepWeight Attack_HP = StepWeight::LinearUp;
    BooleanWeight Attack_HasTarget{0, 1};
    BooleanWeight Attack_TargetInCover{1, 0};
    StepWeight Attack_LastAttackTime{0, 0, 10, 1};
    RangeInt Attack_MissShootsToDropTarget{3, 10};
    float Idle_Base = 1;
};

/// A kind of bot: how tough it is, how well it finds and hits, and how it decides.
class BotInfo final : public TypeInfo {
public:
    enum class EWeapon : uint8_t { SVD = 0, AWP = 1, G3sg = 3, M40 = 5 };

    static void Describe(TypeBuilder<BotInfo>& type);

    /// `Brain`, or a freshly made brain's weights for a record without one: reading through the absent object
    /// would bring the battle down at the bot's first decision.
    const BrainSettings& BrainOrDefaults() const { return Brain ? *Brain : FreshBrain(); }
    static const BrainSettings& FreshBrain();

    bool EnabledBrain = true;
    uint16_t Health = 150;
    uint16_t Armor = 150;
    uint8_t MedikitsPerLifeCount = 2;
    Vec2 SearchTimeMinMax{3, 5};    // s
    Vec2 SearchSpeedMinMax{3, 30};  // degrees per second
    float SearchViewAngle = 40;     // degrees
    float PlayerSearchMult = 2;
    StepWeight SearchDistanceMult{50, 2, 500, 1};  // over metres
    Vec2 AimSpeedMinMax{1, 10};                    // degrees per second
    float HitChance = 0.5f;
    float HeadshotChance = 0.5f;
    uint8_t CoverPiercingAmmoCount = 15;
    std::unique_ptr<BrainSettings> Brain;  // an object that the document may leave out

    // The personality, each from 0 to 1.
    float Agression = 0.5f;
    float Attention = 0.5f;
    float Reaction = 0.5f;
};

/// A kind of bot with its weight in a draw.
struct ProbableBot {
    static void Describe(TypeBuilder<ProbableBot>& type);
    const BotInfo* Bot() const { return BotType.TypedInfo<BotInfo>(); }

    EntityType BotType;
    uint16_t Probability = 0;
};

struct BotLimits {
    static void Describe(TypeBuilder<BotLimits>& type);

    uint16_t MaxDamage = 0;
};

/// How the bots' damage grows with the player.
class BotProgressionInfo {
public:
    /// Player levels for each entry of `BotLimit`.
    static constexpr int BotLimitLevelTier = 5;
    static constexpr size_t kLimitCount = 20;

    static void Describe(TypeBuilder<BotProgressionInfo>& type);

    /// The least (x) and greatest (y) change of the bots' rifle damage, in percent.
    Vec2 GetSvdDamagePercentFor(uint8_t tier) const;
    uint16_t GetMaxDamage(int level) const;
    void OnValidate();

    std::vector<BotLimits> BotLimit{kLimitCount};

private:
    Vec2 _tier1SvdDamage{-40, -30};
    Vec2 _tier2SvdDamage{-10, 10};
    Vec2 _tier3SvdDamage{20, 40};
    Vec2 _tier4SvdDamage{50, 80};
    Vec2 _tier5SvdDamage{80, 120};
    Vec2 _tier6SvdDamage{130, 160};
    Vec2 _tier7SvdDamage{170, 190};
};

}  // namespace gamedata
