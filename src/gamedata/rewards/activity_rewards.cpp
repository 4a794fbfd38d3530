/*
 * Works out the tiers of a goal, cleans up goal lists and decides which leagues a standing
 * reaches. Both league queries share one comparison but treat the entry score and unknown league
 * types differently.
 */
#include "gamedata/rewards/activity_rewards.h"

#include <bit>

#include "engine/text/format.h"
#include "framework/util/math_utils.h"

namespace gamedata {

namespace {

constexpr uint8_t kMostDoneCount = 60;

void RequireKnownType(const ScoreGroup& group) {
    if (group.Type > EScoreGroup::TopPlace) throw std::out_of_range("Type");
}

bool Reaches(const ScoreGroup& group, int score, int place, int totalPlaces) {
    switch (group.Type) {
        case EScoreGroup::Score: return static_cast<float>(score) >= group.Value;
        // Place 5 of 200 is 2.5 percent, which reaches a league of 3 but not one of 2. Multiplying
        // as float keeps the fraction.
        case EScoreGroup::TopPercent:
            return static_cast<float>(place) * 100 / static_cast<float>(totalPlaces) <= group.Value;
        case EScoreGroup::TopPlace: return static_cast<float>(place) <= group.Value;
    }
    return false;
}

}  // namespace

// The four stored bytes are read as two pairs of factors; `bit_cast` compiles only while both
// sides have the same size.
StructArray2<SimpleReward::KR> SimpleReward::Ks() const {
    return std::bit_cast<StructArray2<KR>>(_ks);
}

// A zero first `KScore` ends the tiers at one, even if the second pair is filled.
int SimpleReward::Length() const {
    const StructArray2<KR> ks = Ks();
    if (ks[0].KScore == ByteMult::Zero) return 1;
    return ks[1].KScore == ByteMult::Zero ? 2 : 3;
}

// Tier 0 is the goal as stored, and tiers 1 and 2 use pairs 0 and 1; `tier` must stay below
// `Length()`, as nothing here checks it.
RewardStep SimpleReward::operator[](uint8_t tier) const {
    if (tier == 0) return {TargetScore, Reward};
    const float factor = Ks()[tier - 1].KReward;
    return {Truncate<uint16_t>(static_cast<float>(TargetScore) * factor), Reward.GetPoweredUp(factor)};
}

uint32_t SimpleRewards::SoftMoneyFromConditions() const {
    uint32_t count = 0;
    for (const SimpleReward& goal : _goals) count += goal.MaxDoneCount;
    return count;
}

void SimpleRewards::OnValidate(int maxRewards) {
    _goals = ValidationUtils::LimitArray(std::move(_goals), 0, maxRewards);
    for (SimpleReward& goal : _goals) {
        if (goal.ScoreType.Id < BattleScoreTypeId::HARDCODED_COUNT) goal.ScoreType = BattleScoreTypeId::None;
        // A count of 0 becomes 1 and 200 becomes 60.
        goal.MaxDoneCount = Clamp(goal.MaxDoneCount, 1, kMostDoneCount);
    }
}

std::string ScoreGroup::Title() const {
    RequireKnownType(*this);
    if (Type == EScoreGroup::TopPercent) return Format("{0} %", Value);
    return Format(Type == EScoreGroup::Score ? "score - {0}" : "Place - {0}", Value);
}

std::string ScoreGroup::ValueString() const {
    RequireKnownType(*this);
    return Format(Type == EScoreGroup::TopPercent ? "{0}%" : "{0}", Value);
}

// The first match wins, so the result depends on `Rewards` being ordered best first. The pointer
// refers into that vector and lasts only until it changes.
const ScoreGroup* LeaderboardReward::GetReachedGroup(int score, int place, int totalPlaces) const {
    for (const ScoreGroup& group : Rewards) {
        if (Reaches(group, score, place, totalPlaces)) return &group;
    }
    return nullptr;
}

// Tests one league by itself, so it also holds for leagues below the best one reached. The index
// is checked before it is used, and an unknown type throws here, whereas `GetReachedGroup` passes
// over it.
bool LeaderboardReward::IsGroupReached(int group, int score, int place, int totalPlaces) const {
    if (group < 0 || group >= std::ssize(Rewards) || MinScoreToEnter > static_cast<float>(score)) return false;
    RequireKnownType(Rewards[group]);
    return Reaches(Rewards[group], score, place, totalPlaces);
}

}  // namespace gamedata
