#pragma once

#include "gamedata/rewards/quest_kinds.h"
#include "profile/stores/stored_form.h"

namespace gamedata {
class QuestCondition;
}

namespace profile {

/// One contract slot: a contract with its progress or, after the claim, the end of the cooldown.
class QuestData {
public:
    /// Up to three conditions, to loop over.
    using QuestsCondEnumerator = std::array<BattleScoreTypeId, 3>;

    bool IsActive() const { return !IsOnCooldown(); }
    bool IsOnCooldown() const { return _uid >= kCooldownMark; }
    void SetIsOnCooldown(bool on);
    engine::Guid Guid() const { return _guid; }

    // These are zero or none during the cooldown.
    uint16_t Uid() const { return IsActive() ? _uid : 0; }
    uint16_t Score() const { return IsActive() ? _score : 0; }
    BattleScoreTypeId Condition() const;
    uint16_t TargetScore() const;
    uint16_t ScoreReward() const;
    EQuestComplexity Complexity() const;
    /// Whether a single battle must reach the target: the contract keeps the best battle, not the sum.
    bool TakesOneBattle() const;
    bool IsDoneWaitClaim() const { return IsActive() && _score >= TargetScore(); }
    uint16_t GetScoreByCondition(BattleScoreTypeId type) const { return type == Condition() ? Score() : 0; }

    // Both leave a contract of another condition, or one that is done, as it is.
    void CollectScoreByCondition(BattleScoreTypeId type, uint16_t value);
    void SetScoreByCondition(BattleScoreTypeId type, uint16_t value);
    /// Makes this a new contract.
    void SetCondition(uint16_t uid);

    /// For as long as the contract's complexity asks.
    void StartCooldown() { StartCooldown(Complexity()); }
    void StartCooldown(EQuestComplexity complexity);
    /// A day ago for an active slot.
    DateTime CooldawnEndTime() const;
    void SetCooldawnEndTime(DateTime time);
    bool IsCooldownComplete() const { return IsOnCooldown() && DateTime::UtcNow() > CooldawnEndTime(); }

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const QuestData&) const = default;

private:
    static constexpr uint16_t kCooldownMark = 0xFF00;

    static void Fields(auto io, auto& self);
    const QuestCondition& Record() const;
    bool Collects(BattleScoreTypeId type) const { return IsActive() && !IsDoneWaitClaim() && type == Condition(); }

    engine::Guid _guid;
    // During the cooldown the low byte of `_uid` and `_score` are its end, in minutes since GameCore::UtcRefPoint.
    uint16_t _uid = 0;
    uint16_t _score = 0;
};

}  // namespace profile
