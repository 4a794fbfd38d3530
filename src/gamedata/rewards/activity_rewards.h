#pragma once

// The three kinds of reward that an activity offers: simple goals, a reward line and leaderboards.

#include "framework/containers/struct_buffers.h"
#include "framework/util/byte_mult.h"
#include "gamedata/economy/loot_item.h"
#include "gamedata/matches/period.h"
#include "gamedata/rewards/battle_score_types.h"

namespace gamedata {

/// How a counted score is compared with its target.
enum class EEquality : uint8_t { Ge, Gt, Eq, Ne, Le, Lt };

/// Loot for reaching a score.
struct RewardStep {
    static void Describe(TypeBuilder<RewardStep>& type);

    uint16_t TargetScore = 0;
    LootItem Reward;
};

/// The common base of the three kinds of reward for an activity; it holds nothing, and it has no equality: one would
/// make any two goals equal, so that a list of goals would read as unchanged and keep showing its old counts.
struct ActivityReward {};

/// A goal with up to three tiers of target and loot.
class SimpleReward : public ActivityReward {
public:
    /// The factors of a further tier, which exists when `KScore` is not zero.
    struct KR {
        ByteMult KScore;
        ByteMult KReward;
    };

    static void Describe(TypeBuilder<SimpleReward>& type);

    StructArray2<KR> Ks() const;
    /// The number of tiers.
    int Length() const;
    RewardStep operator[](uint8_t tier) const;
    RewardStep MaxReward() const { return (*this)[static_cast<uint8_t>(Length() - 1)]; }
    SimpleReward Clone() const { return *this; }

    BattleScoreTypeId ScoreType;
    EEquality Equality = EEquality::Ge;
    uint16_t TargetScore = 0;
    uint8_t MaxDoneCount = 0;  // how often it can be completed
    uint16_t Xp = 0;
    LootItem Reward;

private:
    uint32_t _ks = 0;  // two KR, a byte for each factor
};

/// The goals of an activity and the soft money that it pays.
class SimpleRewards {
public:
    static void Describe(TypeBuilder<SimpleRewards>& type);

    const std::vector<SimpleReward>& Goals() const { return _goals; }
    int Length() const { return static_cast<int>(_goals.size()); }
    uint32_t SoftMoneyFromBattleScore() const { return _softMoneyFromBattleScore; }
    uint32_t SoftMoneyPerCondition() const { return _softMoneyPerCondition; }
    /// How many times the goals pay `SoftMoneyPerCondition` in all.
    uint32_t SoftMoneyFromConditions() const;
    void OnValidate(int maxRewards);

private:
    uint32_t _softMoneyFromBattleScore = 0;
    uint32_t _softMoneyPerCondition = 0;
    std::vector<SimpleReward> _goals;
};

/// Loot at rising steps of one score.
class RewardLineReward : public ActivityReward {
public:
    using RewardLineItem = RewardStep;

    static void Describe(TypeBuilder<RewardLineReward>& type);

    BattleScoreTypeId ScoreType() const { return _scoreType; }
    const std::vector<RewardLineItem>& Items() const { return _rewardLine; }

private:
    BattleScoreTypeId _scoreType;
    std::vector<RewardLineItem> _rewardLine;
};

/// What a board ranks.
enum class EScoreType : uint8_t { Battle, Rank, Rating, Win };
enum class EScoreGroup : uint8_t { Score, TopPercent, TopPlace };
enum class ELeagueImage : int32_t {
    None,
    League1,
    League2,
    League3,
    League4,
    League5,
    League6,
    League7,
    League8,
    League9
};

/// A league of a board: who is in it and what they win.
struct ScoreGroup {
    static void Describe(TypeBuilder<ScoreGroup>& type);

    std::string Title() const;
    std::string ValueString() const;

    EScoreGroup Type = EScoreGroup::Score;
    float Value = 0;
    LootItem Reward1;
    LootItem Reward2;
    LootItem Reward3;
    std::string NameLocalizationKey;
    ELeagueImage LeagueImage = ELeagueImage::None;
};

/// A leaderboard's rules and leagues.
struct LeaderboardReward : ActivityReward {
    static void Describe(TypeBuilder<LeaderboardReward>& type);

    /// The best league that the standing reaches, whatever `MinScoreToEnter` says; null when it reaches none.
    const ScoreGroup* GetReachedGroup(int score, int place, int totalPlaces) const;
    bool IsGroupReached(int group, int score, int place, int totalPlaces) const;

    EScoreType ScoreType = EScoreType::Battle;
    float MinScoreToEnter = 0;
    uint32_t TopFakedScore = 1000;  // of the generated entries that fill the board
    float RatingClearKillMult = 1;
    float RatingLiquidationMult = 1;
    std::vector<ScoreGroup> Rewards;  // best first

    // Those of the owning activity, once it is initialised.
    EntityType Id;
    EPeriod Period = EPeriod::None;
};

}  // namespace gamedata
