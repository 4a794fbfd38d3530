/*
 * Turns battle events into progress on the player's quest conditions and on the goals of the
 * current match and its group. Each CollectQuestsEvent method hands ForEachGoal a visitor, which
 * receives every tracked goal as a score type paired with its counter box. Goal::Count then
 * matches the event, judges world filters itself and leaves the others to the event's own
 * CheckFilterPass method. Boxes count in runs, which reset events end without losing the best. The
 * Sync methods bypass all this and overwrite the boxes.
 */
#include "battle/map/map.h"
#include "battle/players/player_data.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/records/battle_results.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

/// The score types below it are filled in by the results, not counted.
constexpr uint8_t kFirstCountedAtBattleEnd = 10;

/// One tracked quest condition or match goal.
struct Goal {
    /// Counts an event, of whose own filters `passes(filter, score)` is the judge. Returns whether it counted.
    template <class Test>
    bool Count(EBattleScoreEvent event, const GameModeData& session, const Test& passes) const {
        if (Type.Event != event) return false;
        int score = 0;
        // The filters share one score and are judged in order, stopping at the first that fails.
        const bool passed = std::ranges::all_of(Type.Filters, [&](const FilterByProp& filter) {
            return filter.IsWorldProp() ? PlayerData::CheckFilterPass_World(filter, session, score)
                                        : passes(filter, score);
        });
        // Filters that only compare leave the score at 0, so an event that passes them, or a goal
        // with no filters at all, counts as 1.
        if (passed) score = std::max(1, score);
        if (score < 1) return false;
        Box.Add(static_cast<uint16_t>(score));
        // A goal that resets on use ends its run at each counted event, so it keeps its best
        // single event and not a sum: scores of 30 and then 20 leave Max at 30 and Current at 0.
        if (event != EBattleScoreEvent::BattleEnd) ResetOn(EBattleScoreReset::Use);
        return true;
    }

    void ResetOn(EBattleScoreReset event) const {
        if (Type.ResetEvent == event) Box.Reset();
    }

    BattleScoreTypeId Id;
    const BattleScoreType& Type;
    BattleScoreBox& Box;
};

// False when the map has no such group, so a line filter then fails.
bool IsOnLines(ShootGroupId groupId, uint16_t lines) {
    const auto group = Map::Current().GetShootGroup(groupId);
    return group && group->ShootingLine()->IsAmong(static_cast<EShootingLine>(lines));
}

template <int N>
void SyncCounters(const StructArray<uint16_t, N>& received, StructArray<BattleScoreBox, N>& boxes,
                  StructArray<uint16_t, N>& deltas) {
    for (int slot = 0; slot < N; ++slot) {
        // Taken before Sync, which overwrites Current and Max and would leave every delta at 0.
        // The subtraction is done in int, so a lower counter does not wrap: against a best of 5,
        // receiving 7 or 3 gives 2.
        deltas[slot] = std::abs(received[slot] - boxes[slot].AccumulatedValue());
        boxes[slot].Sync(received[slot]);
    }
}

}  // namespace

/// `visit(goal)` returns whether the goal has advanced, which the client must then be told.
template <class Visit>
void PlayerData::ForEachGoal(const GameModeData& session, const Visit& visit) {
    // Resets are skipped here as well as counts, so the boxes stay as they were.
    if (HasBot() || session.Settings().PrivateMode() == EPrivateMode::Private) return;
    const GDInfo& info = GDInfo::Current();
    const auto advances = [&](BattleScoreTypeId id, BattleScoreBox& box) {
        return id != BattleScoreTypeId::None && visit(Goal{id, info.BattleScoreTypes().GetConditionById(id.Id), box});
    };

    for (int slot = 0; slot < kConditions; ++slot) {
        if (advances(InterestedConditions[slot], ConditionsCounters[slot])) SetIsMadeQuestCondition(true);
    }

    // The quest conditions have been visited by now, so they count even without a match, or with
    // one the design data lacks.
    if (MatchId.IsNone()) return;
    const auto* match = info.Matches().Get<MatchInfo>(MatchId);
    if (!match) return Debug::LogError("[PlayerData] - CollectQuest: event with id {0} not found", MatchId);
    const auto visitGoalsOf = [&](const RewardedActivityInfo& activity, int firstSlot) {
        const auto& goals = activity.Rewards().GetRewards();
        // A list longer than its eight boxes would count into the group's boxes, or past the last of them.
        for (int i = 0; i < std::min<int>(goals.size(), kMatchGoals); ++i) {
            if (advances(goals[i].ScoreType, MatchCounters[firstSlot + i])) SetIsMadeEventCondition(true);
        }
    };
    // The match's goals use boxes 0 to 7 and its group's 8 to 15, so the group's third goal counts
    // in box 10.
    visitGoalsOf(*match, 0);
    if (match->Group()) visitGoalsOf(*match->Group(), kMatchGoals);
}

// The kill series, kill times and last shoot point are read from the player, not from the report,
// so they must be up to date before this call.
void PlayerData::CollectQuestsEvent_Hit(const GameModeData& session, const HitReport& report) {
    ForEachGoal(session, [&](const Goal& goal) {
        return goal.Count(EBattleScoreEvent::Hit, session, [&](const FilterByProp& filter, int& score) {
            return !filter.IsHitProp() || CheckFilterPass_Hit(filter, report, score);
        });
    });
}

void PlayerData::CollectQuestsEvent_MiscAction(const GameModeData& session, EMiscActionProps miscAction, uint16_t value,
                                               BuffKind buffKind) {
    ForEachGoal(session, [&](const Goal& goal) {
        // Old runs end before the count below, so an action that both resets and counts opens the
        // new run: with Current at 4, entering cover moves the 4 to Max, if that is lower, and
        // then leaves 1 in Current. Goals of other events are reset too, as Count has not yet
        // turned them away.
        if (miscAction == EMiscActionProps::Flags_CoverEntered) goal.ResetOn(EBattleScoreReset::EnterCover);
        if (miscAction == EMiscActionProps::Flags_PosChanged) goal.ResetOn(EBattleScoreReset::Run);
        return goal.Count(EBattleScoreEvent::MiscAction, session, [&](const FilterByProp& filter, int& score) {
            return !filter.IsMiscActionProp() || CheckFilterPass_MiscAction(filter, miscAction, score, value, buffKind);
        });
    });
}

void PlayerData::CollectQuestsEvent_BattleEnd(const GameModeData& session, const BattleResults& results) {
    ForEachGoal(session, [&](const Goal& goal) {
        if (goal.Id.Id < kFirstCountedAtBattleEnd) return false;
        return goal.Count(EBattleScoreEvent::BattleEnd, session, [&](const FilterByProp& filter, int& score) {
            return !filter.IsBattleEndProp() || CheckFilterPass_BattleEnd(filter, results, score);
        });
    });
}

void PlayerData::CollectQuestsEvent_Reset(const GameModeData& session, EBattleScoreReset resetEvent) {
    ForEachGoal(session, [&](const Goal& goal) {
        goal.ResetOn(resetEvent);
        // Ending a run leaves the box's AccumulatedValue unchanged, so the goal has not advanced.
        return false;
    });
}

// Map, appearance and mode must equal the filter's value, whatever its comparator; only the play
// time goes through Passes.
bool PlayerData::CheckFilterPass_World(const FilterByProp& filter, const GameModeData& session, int& score) {
    switch (static_cast<EWorldProps>(filter.Prop)) {
        case EWorldProps::Map: return filter.Value == session.MapId().RawUid();
        case EWorldProps::MapAppearence: return filter.Value == static_cast<int>(session.Appearance());
        case EWorldProps::GameMode: return filter.Value == static_cast<int>(session.Mode());
        case EWorldProps::GameTime: return filter.Passes(Truncate<uint16_t>(session.PlayTimeSynced()), score);
    }
    return true;
}

bool PlayerData::KilledWithin(int kills, int seconds) const {
    // The number of kills comes from the design data, so it is checked before it becomes an index.
    if (kills < 1 || kills > _lastKillTimesStack.Length()) return false;
    // The oldest of the kills asked for. With times 100, 97 and 91, three kills within 10 seconds
    // pass, as 100 - 91 is 9, but within 8 they fail. The span ends at the newest kill, not at the
    // present moment.
    const float first = _lastKillTimesStack[kills - 1];
    return first != 0 && _lastKillTimesStack[0] - first <= seconds;
}

bool PlayerData::CheckFilterPass_Hit(const FilterByProp& filter, const HitReport& report, int& score) const {
    // Compares for equality and ignores the comparator. A bool becomes 1 or 0, so a Kill filter
    // with the value 0 accepts only hits that did not kill.
    const auto is = [&](auto value) { return filter.Value == static_cast<int>(value); };
    switch (static_cast<EHitProps>(filter.Prop)) {
        case EHitProps::Kill: return is(report.IsKill);
        case EHitProps::HitTarget: return is(report.HitTarget);
        case EHitProps::BodyPart: return is(report.Hit.BodyParts);
        case EHitProps::ThroughCover: return is(report.Hit.Bullet == EBullet::CoverPiercedBullet);
        case EHitProps::HpPercentSelf: return filter.Passes(report.SourceMobHpPercent, score);
        case EHitProps::HpPercentTarget: return filter.Passes(report.TargetMobHpPercent, score);
        case EHitProps::Damage: return filter.Passes(report.Hit.Damage, score);
        case EHitProps::DamagePercent: return filter.Passes(report.DamagePercent, score);
        case EHitProps::MobStateTarget: return is(report.TargetMobState);
        case EHitProps::KillStreak: return PassesKillStreak(filter.Value, report.KillStreaks);
        case EHitProps::KillSeries: return filter.Passes(_currentKillSeries, score);
        // This filter keeps the number of kills where the others have their comparator.
        case EHitProps::KillNWithin:
            return KilledWithin(static_cast<int>(filter.Comparator), static_cast<uint8_t>(filter.Value));
        case EHitProps::SelfLine: return IsOnLines(LastShootPoint.Group(), filter.Value);
        case EHitProps::SelfAim: return is(report.SelfAim);
        case EHitProps::TargetSkin: return report.TargetSkinData.HaveSkin(EntityType::FromUid(filter.Value));
        case EHitProps::TargetLine: return IsOnLines(report.TargetLine, filter.Value);
    }
    return true;
}

bool PlayerData::PassesKillStreak(uint16_t streak, Int16Flags streaks) const {
    constexpr int kBits = std::numeric_limits<uint16_t>::digits;
    // Values 0 to 15 have a bit, which this hit must have earned. A larger one would index past
    // the flags, so it skips this test.
    if (streak < kBits && !streaks[streak]) return false;
    // At a named length only the filter of that name passes; the named series have no bit of their own.
    const EKillStreak series = SeriesName(_currentKillSeries);
    return series == EKillStreak::None || streak == static_cast<uint16_t>(series);
}

bool PlayerData::CheckFilterPass_MiscAction(const FilterByProp& filter, EMiscActionProps miscAction, int& score,
                                            uint16_t value, BuffKind buff) {
    const bool isThisAction = filter.Prop == static_cast<uint8_t>(miscAction);
    switch (miscAction) {
        case EMiscActionProps::Use_Perk:
            // Value 0 accepts any perk, another value only the buff of that number.
            return isThisAction && (filter.Value == 0 || filter.Value == static_cast<int>(buff));
        case EMiscActionProps::Use_MedKit:
        case EMiscActionProps::Use_PiercingBullet:
        case EMiscActionProps::Use_Drone:
        case EMiscActionProps::Flags_PosChanged:
        case EMiscActionProps::Flags_CoverEntered: return isThisAction;
        case EMiscActionProps::Misc_RestoredHp: return filter.Passes(value, score);  // whatever the filter's property
    }
    return true;
}

bool PlayerData::CheckFilterPass_BattleEnd(const FilterByProp& filter, const BattleResults& results, int& score) {
    switch (static_cast<EBattleEndProps>(filter.Prop)) {
        case EBattleEndProps::WinState: return filter.Value == static_cast<int>(results.WinState);
        // Place counts from 0, so first place is compared as 1.
        case EBattleEndProps::Position: return filter.Passes(results.Place + 1, score);
        case EBattleEndProps::BattleScore: return filter.Passes(results.BattleScore, score);
        case EBattleEndProps::Xp: return filter.Passes(results.Reward.Xp, score);
        case EBattleEndProps::Glory: return filter.Passes(results.Reward.GloryPoints, score);
        case EBattleEndProps::DeathCount: return filter.Passes(results.Deaths, score);
        // Only the profile knows these, once it has applied the results.
        case EBattleEndProps::LevelUp:
        case EBattleEndProps::RankUp:
        case EBattleEndProps::RewardCount:
        case EBattleEndProps::WinSeries:
        case EBattleEndProps::MatchResource: return false;
    }
    return true;
}

void PlayerData::SyncQuestConditionCounters(const StructArray<uint16_t, kConditions>& counters) {
    SyncCounters(counters, ConditionsCounters, ConditionsCountersDelta);
}

void PlayerData::SyncMatchConditionCounters(const StructArray<uint16_t, kMatchCounters>& counters) {
    SyncCounters(counters, MatchCounters, MatchCountersDelta);
}

}  // namespace battle
