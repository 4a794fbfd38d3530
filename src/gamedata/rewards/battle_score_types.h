#pragma once

#include <compare>

#include "gamedata/layer.h"

namespace gamedata {

/// Names something that a battle counts for goals, quests and reward lines.
struct BattleScoreTypeId {
    static const BattleScoreTypeId None, Stars, Conditions, MatchResource;
    static const BattleScoreTypeId PveMainGoal, PveSideGoal_1, PveSideGoal_2, PveSideGoal_3, PveSecondaryGoal,
        KS_Assist;
    /// Ids below this have a fixed meaning and cannot be goals.
    static constexpr uint8_t HARDCODED_COUNT = 4;

    static void Describe(TypeBuilder<BattleScoreTypeId>& type);

    constexpr BattleScoreTypeId() = default;
    constexpr explicit BattleScoreTypeId(uint8_t id) : Id(id) {}
    constexpr explicit operator uint8_t() const { return Id; }

    /// Its name in the current design data, else its number.
    std::string ToString() const;
    constexpr int GetHashCode() const { return Id; }
    constexpr auto operator<=>(const BattleScoreTypeId&) const = default;

    uint8_t Id = 0;
};

inline constexpr BattleScoreTypeId BattleScoreTypeId::None{0};
inline constexpr BattleScoreTypeId BattleScoreTypeId::Stars{1};
inline constexpr BattleScoreTypeId BattleScoreTypeId::Conditions{2};
inline constexpr BattleScoreTypeId BattleScoreTypeId::MatchResource{3};
inline constexpr BattleScoreTypeId BattleScoreTypeId::PveMainGoal{4};
inline constexpr BattleScoreTypeId BattleScoreTypeId::PveSideGoal_1{5};
inline constexpr BattleScoreTypeId BattleScoreTypeId::PveSideGoal_2{6};
inline constexpr BattleScoreTypeId BattleScoreTypeId::PveSideGoal_3{7};
inline constexpr BattleScoreTypeId BattleScoreTypeId::PveSecondaryGoal{8};
inline constexpr BattleScoreTypeId BattleScoreTypeId::KS_Assist{17};

/// When a score is counted.
enum class EBattleScoreEvent : uint8_t { Hit = 1, BattleEnd = 2, MiscAction = 3 };
/// What resets a running count.
enum class EBattleScoreReset : uint8_t { Use, Death, Battle, Run, Hit, Reload, EnterCover };
/// `UseScore` compares nothing: it makes the property's value the score.
enum class EComparator : uint8_t { Equals = 0, NotEquals = 1, Greater = 2, Less = 3, UseScore = 5 };

// What a filter can look at. The four families share one range of codes.
enum class EWorldProps : uint8_t { Map = 1, MapAppearence = 2, GameMode = 3, GameTime = 4 };
enum class EMiscActionProps : uint8_t {
    Use_Perk = 25,
    Use_MedKit = 26,
    Use_PiercingBullet = 27,
    Use_Drone = 28,
    Flags_PosChanged = 35,
    Flags_CoverEntered = 36,
    Misc_RestoredHp = 45,
};
enum class EBattleEndProps : uint8_t {
    WinState = 50,
    Position = 51,
    BattleScore = 52,
    Xp = 53,
    Glory = 54,
    DeathCount = 58,
    LevelUp = 80,
    RankUp = 81,
    RewardCount = 82,
    WinSeries = 83,
    MatchResource = 84,
};
enum class EHitProps : uint8_t {
    Kill = 100,
    HitTarget,
    BodyPart,
    ThroughCover,
    HpPercentSelf,
    HpPercentTarget,
    Damage,
    DamagePercent,
    MobStateTarget,
    KillStreak,
    KillSeries,
    KillNWithin,
    SelfLine,
    SelfAim,
    TargetSkin,
    TargetLine,
};

// What a filter's value can mean.
enum class EHitTarget : uint8_t { Player = 0, Mob = 1, Glass = 3 };
enum class EMobState : uint8_t { Idle = 0, Run = 3 };
enum class EBuffKind : uint8_t {
    Any,
    Active_HoldBreath,
    Active_DeadlyShot,
    Active_Concentration,
    Active_BattleRage,
    Active_Chameleon
};
enum class EBodyPart : uint8_t { Head, Chest, Stomach, LLeg, RLeg, LArm, RArm, Heart, Total = 255 };
enum class EWinState : uint8_t { None = 0, Leave = 2, Defeat = 3, Win = 4 };

/// One test that an event must pass to be counted.
struct FilterByProp {
    static void Describe(TypeBuilder<FilterByProp>& type);

    bool IsWorldProp() const { return Prop < static_cast<uint8_t>(EMiscActionProps::Use_Perk); }
    bool IsMiscActionProp() const { return !IsWorldProp() && Prop < static_cast<uint8_t>(EBattleEndProps::WinState); }
    bool IsBattleEndProp() const { return Prop >= static_cast<uint8_t>(EBattleEndProps::WinState) && !IsHitProp(); }
    bool IsHitProp() const { return Prop >= static_cast<uint8_t>(EHitProps::Kill); }

    /// Compares `actual` with `Value`; a comparator that compares nothing passes.
    bool Passes(int actual) const;
    /// The same, and `UseScore` adds `actual` to `score`.
    bool Passes(int actual, int& score) const;
    std::string ToString() const;

    uint8_t Prop = 0;
    EComparator Comparator = EComparator::Equals;
    uint16_t Value = 0;
};

/// How one kind of score is counted.
struct BattleScoreType {
    static void Describe(TypeBuilder<BattleScoreType>& type);
    std::string ToString() const;

    EBattleScoreEvent Event{};
    EBattleScoreReset ResetEvent = EBattleScoreReset::Use;
    std::vector<FilterByProp> Filters;
};

struct BattleScoreTypeInfo {
    static void Describe(TypeBuilder<BattleScoreTypeInfo>& type);

    std::string Name;
    uint8_t Id = 0;
    BattleScoreType ScoreType;
};

/// The table of everything that a battle can count.
class BattleScoreTypes {
public:
    static void Describe(TypeBuilder<BattleScoreTypes>& type);
    void Init();

    const BattleScoreTypeInfo* TryGet(uint8_t id) const;
    // Both throw for an id that is not in the table.
    const std::string& GetConditionNameById(uint8_t id) const { return ScoreTypes.at(_idToIndex.at(id)).Name; }
    const BattleScoreType& GetConditionById(uint8_t id) const { return ScoreTypes.at(_idToIndex.at(id)).ScoreType; }

    std::vector<BattleScoreTypeInfo> ScoreTypes;

private:
    std::unordered_map<uint8_t, size_t> _idToIndex;
};

}  // namespace gamedata
