/*
 * Keeps a contract slot in two 16-bit numbers whose meaning changes with the slot's state. Below
 * the cooldown mark, `_uid` finds the contract's record in the game data and `_score` is its
 * progress; from the mark up, the two together hold the minute the cooldown ends. Target, reward
 * and condition check the state first and fall back to zero or none, while the complexity is read
 * straight from the record and so needs an active slot. Scores change only while the contract is
 * active, unfinished and of the given condition.
 */
#include "profile/quests/quest_data.h"

#include "gamedata/rewards/quests_info.h"
#include "profile/stores/time_stamps.h"

namespace profile {
namespace {

constexpr int kScoreBits = 16;

int CooldownHours(EQuestComplexity complexity) {
    const QuestsInfo& quests = GameCore::Info().Quests();
    switch (complexity) {
        case EQuestComplexity::Easy: return quests.ContractsResetEasyHours();
        case EQuestComplexity::Middle: return quests.ContractsResetMidHours();
        case EQuestComplexity::Hard: return quests.ContractsResetHardHours();
    }
    throw std::out_of_range("There is no such complexity");
}

}  // namespace

const QuestCondition& QuestData::Record() const {
    return GameCore::Info().Quests().GetCondition(_uid);
}

void QuestData::SetIsOnCooldown(bool on) {
    _uid = on ? kCooldownMark : Uid();
}

BattleScoreTypeId QuestData::Condition() const {
    return IsActive() ? Record().BattleScoreType : BattleScoreTypeId::None;
}

uint16_t QuestData::TargetScore() const {
    return IsActive() ? Record().TargetScore : 0;
}

uint16_t QuestData::ScoreReward() const {
    return IsActive() ? Record().RewardScore : 0;
}

bool QuestData::TakesOneBattle() const {
    return IsActive() && Record().ApplyMethod == EApplyScoreMethod::ReplaceByMax;
}

EQuestComplexity QuestData::Complexity() const {
    return Record().Complexity;
}

void QuestData::CollectScoreByCondition(BattleScoreTypeId type, uint16_t value) {
    if (!Collects(type)) return;
    switch (Record().ApplyMethod) {
        case EApplyScoreMethod::Add: _score += value; break;
        case EApplyScoreMethod::Override: _score = value; break;
        case EApplyScoreMethod::ReplaceByMax: _score = std::max(_score, value); break;
    }
}

void QuestData::SetScoreByCondition(BattleScoreTypeId type, uint16_t value) {
    if (Collects(type)) _score = value;
}

// Leaves `_score` as it was, so the slot must be cleared first, as `ResetCondition` does.
void QuestData::SetCondition(uint16_t uid) {
    _uid = uid;
    _guid = engine::Guid::NewGuid();
}

void QuestData::StartCooldown(EQuestComplexity complexity) {
    const DateTime end = DateTime::UtcNow().AddHours(CooldownHours(complexity));
    // The mark has to be set before the end time: `SetCooldawnEndTime` ignores an active slot.
    SetIsOnCooldown(true);
    SetCooldawnEndTime(end);
}

DateTime QuestData::CooldawnEndTime() const {
    if (IsActive()) return DateTime::UtcNow().AddDays(-1);
    return GameCore::UtcRefPoint.AddMinutes((_uid - kCooldownMark) << kScoreBits | _score);
}

void QuestData::SetCooldawnEndTime(DateTime time) {
    constexpr uint32_t kSecondsPerMinute = 60;
    if (IsActive()) return;
    const uint32_t minutes = ToStamp(time) / kSecondsPerMinute;
    // The low 16 bits go to `_score`, the next 8 to the low byte of `_uid`: minute 70000 is 1 *
    // 65536 + 4464, stored as 0xFF01 and 4464.
    _score = static_cast<uint16_t>(minutes);
    _uid = kCooldownMark | static_cast<uint8_t>(minutes >> kScoreBits);
}

void QuestData::Fields(auto io, auto& self) {
    io.Align4();
    io.Field("Uid", self._uid);
    io.Field("Score", self._score);
    io.Field("Guid", self._guid);
}

void QuestData::Save(ISerializer& out) const {
    Fields(Saving(out), *this);
}

void QuestData::Load(ISerializer& in) {
    Fields(Loading(in), *this);
    if (_guid.IsEmpty()) _guid = engine::Guid::NewGuid();
}

}  // namespace profile
