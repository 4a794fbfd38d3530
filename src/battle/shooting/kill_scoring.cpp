/*
 * Turns one kill into points for the killer and the killer's team. DistributeScoresOfKiller first
 * grades the kill by damage share, then adds extras for a headshot, a kill series, revenge and
 * rescue. Each award goes through one lambda that keeps the score table, the team score, the
 * returned flags and the killer's own streak in step. The point values come from BattleInfo.
 */
#include "battle/shooting/kill_scoring.h"

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

/// By the killer's share of the damage.
std::pair<EKillStreak, uint16_t> KindOfKill(const MobKillEvent& kill, const BattleInfo& scores) {
    constexpr float kAlmostAlone = 0.75f;
    constexpr float kMostly = 0.5f;
    // The bounds belong to the higher grade: a share of 0.5 is already a Kill, and 0.75 is a
    // Liquidation to the head or a ClearKill elsewhere.
    if (kill.DamagePercent < kMostly) return {EKillStreak::FinishHim, scores.Finish};
    if (kill.DamagePercent < kAlmostAlone) return {EKillStreak::Kill, scores.Kill};
    if (kill.BodyParts == EBodyPart::Head) return {EKillStreak::Liquidation, scores.Liquidation};
    return {EKillStreak::ClearKill, scores.ClearKill};
}

/// In this life the victim has killed somebody of the killer's team.
bool CheckRevengeState(const PlayerData& killer, const MobData& victim) {
    const auto manager = EntitiesWorld::GetEntityManager(killer.Id.SessionId());
    return std::ranges::any_of(victim.KillPlayerRecords, [&](Entity entity) {
        const auto* fallen = manager.TryGetComponent<PlayerData>(entity);
        // A recorded entity that no longer has player data is passed over. The killer's own
        // earlier death counts too, as only the team is compared.
        return fallen && fallen->TeamId == killer.TeamId;
    });
}

/// The victim has taken at least half the hit points of one of the killer's team mates.
bool CheckRescueState(const PlayerData& killer, MobId victim) {
    const auto manager = EntitiesWorld::GetEntityManager(killer.Id.SessionId());
    return std::ranges::any_of(EntitiesWorld::EnumerateMobs(killer.Id.SessionId()), [&](Entity entity) {
        const auto& mate = manager.GetComponentData<MobData>(entity);
        // Damage to the killer does not count as a rescue. Doubling the damage avoids halving the
        // maximum: of 101 hit points, 50 taken is too little (100), 51 is enough (102).
        return mate.TeamId == killer.TeamId && mate.Id() != killer.Id &&
               2 * mate.HitRecords.GetDamageForMobEntity(victim) >= mate.Stats.MaxHitPoints();
    });
}

/// Revenge and rescue go unlogged.
void LogScore(EKillStreak streak, uint16_t score) {
    const auto log = [&](std::string_view line) {
        Debug::Log(line, "GM_DistributeScoresOfKiller", "OnExecute", score);
    };
    switch (streak) {
        case EKillStreak::ClearKill: return log("[{0}] - {1}: ClearKill: {2}");
        case EKillStreak::Liquidation: return log("[{0}] - {1}: Liquidation: {2}");
        case EKillStreak::Kill: return log("[{0}] - {1}: Kill: {2}");
        case EKillStreak::FinishHim: return log("[{0}] - {1}: FinishHim: {2}");
        case EKillStreak::Headshot: return log("[{0}] - {1}: HeadHit: {2}");
        case EKillStreak::KillSeries: return log("[{0}] - {1}: KillSeries: {2}");
        default: return;
    }
}

}  // namespace

// Returns a flag for each streak awarded, and none if the kill has no killer. Several can be set
// by one kill.
Int16Flags DistributeScoresOfKiller(GameModeData& session, PlayerData& killer, const MobKillEvent& kill) {
    ScoreTable& table = session.Score.Table;
    const float time = session.PlayTimeSynced();
    Int16Flags streaks;
    // Comes before the check for a killer, so that a player's death without one still reaches the
    // table.
    if (kill.Victim.HasPlayer()) table.AddScore(PlayerId(kill.Victim), 0, time, 0, 0, 1);
    if (kill.killer.IsNull()) return streaks;

    const auto award = [&](EKillStreak streak, uint16_t score) {
        table.AddScore(killer.Id, score, time);
        session.Score.AddTeamScore(killer.TeamId, score);
        streaks.Set(static_cast<int>(streak), true);
        killer.SetKillStreak(streak);
        LogScore(streak, score);
    };
    const BattleInfo& scores = GDInfo::Current().BattleInfo();
    const bool isHeadShot = kill.BodyParts == EBodyPart::Head;
    // Adds no points by itself; those come from the awards below.
    table.AddScore(killer.Id, 0, time, 1, isHeadShot);
    std::apply(award, KindOfKill(kill, scores));
    // Comes on top of the grade: a head kill with a share of 0.8 earns both Liquidation and
    // Headshot.
    if (isHeadShot) award(EKillStreak::Headshot, scores.Headshot);
    // Grows with the series: a first kill earns nothing here, the second twice KillSeries, the
    // third three times.
    if (killer.CurrentKillSeries() >= 2) award(EKillStreak::KillSeries, scores.KillSeries * killer.CurrentKillSeries());

    // Revenge and rescue are only for victims with player data, so an NPC ends here.
    if (!EntitiesWorld::TryGetPlayerData(kill.Victim)) return streaks;
    const MobData* victim = EntitiesWorld::TryGetMobData(kill.Victim);
    // Needs the victim's mob for its kill records. Rescue does not, as it searches the mates' hit
    // records by the victim's id.
    if (victim && CheckRevengeState(killer, *victim)) award(EKillStreak::Revenge, scores.Revange);
    if (CheckRescueState(killer, kill.Victim)) award(EKillStreak::Rescue, scores.Rescue);
    return streaks;
}

}  // namespace battle
