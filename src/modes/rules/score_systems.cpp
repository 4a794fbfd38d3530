#include "modes/rules/score_systems.h"

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "modes/session/game_mode_data.h"

namespace modes {
namespace {

constexpr float kForgetStepSeconds = 1;

}  // namespace

void GM_DistributeDamageScoresOfMob::OnExecute(const MobDeathEvent& death) {
    const MobData* victim = EntitiesWorld::TryGetMobData(death.Victim);
    // A victim that is gone has no records to share, and reading them would bring the server down.
    if (death.FakeDeath || !victim) return;

    // Hits by mobs that no longer exist are left out: their slots read as no mob. So do slots without damage, which
    // the walks pass over.
    float total = 0;
    victim->HitRecords.ForEachSlotWithDamage([&](int slot) {
        const HitRecords::Entry hit = victim->HitRecords[slot];
        if (!hit.HitterMob.IsNull()) total += hit.Damage;
    });

    const BattleInfo& rules = Game::Info().BattleInfo();
    auto& session = GetComponent<GameModeData>(EntitiesWorld::GetGameSessionEntity(death.Victim.SessionId()));
    victim->HitRecords.ForEachSlotWithDamage([&](int slot) {
        const HitRecords::Entry hit = victim->HitRecords[slot];
        if (hit.HitterMob.IsNull() || !TryGetComponent<MobData>(hit.HitterMob)) return;
        auto& player = GetComponent<PlayerData>(EntitiesWorld::GetPlayerFromMob(hit.HitterMob));
        const auto share = Truncate<uint16_t>(hit.Damage / total * rules.DamageScore);
        session.Score.Table.AddScore(player.Id, share, session.PlayTimeSynced());
        session.Score.AddTeamScore(player.TeamId, share);
        if (death.Killer != MobId(player.Id)) {
            Debug::Log("[{0}] - {1}: Assist: {2}", "GM_DistributeScoresOfKiller", "OnExecute", rules.Assist);
            player.SetKillStreak(EKillStreak::Assist);
        }
        player.SetLastDamageScore(share);
    });
}

void GM_DistributeDamageScoresOfMob::OnExecuteNpc(const NpcDeathEvent& death) {
    if (!death.Killer.HasPlayer()) return;
    const int16_t score = GetEntityType(death.Victim).RequiredInfo<NpcInfo>().Score;
    // Changed in place, not through a copy written after the update: two targets that fall in one tick would
    // otherwise both start from the same old score, and the first one's points would be lost.
    auto& session = GetComponent<GameModeData>(GetComponent<NpcData>(death.Victim).Session);
    session.Score.Table.ChangeScore(PlayerId(death.Killer), score, session.PlayTimeSynced());
}

void GM_MobHitRecordsSystem::OnCreate() {
    const MobsGdInfoSection& rules = Game::Info().Mobs();
    _forgetSpeed = rules.HitRecordForgetSpeed() / 100.0f;
    _forgetTime = rules.HitRecordForgetStartTime();
}

void GM_MobHitRecordsSystem::OnUpdateProfiled() {
    const float now = Time::UnscaledNow();
    World().ForEach<MobData>([&](MobData& mob) { OnExecute(mob, now); });
}

void GM_MobHitRecordsSystem::OnExecute(MobData& mob, float now) const {
    const float seconds = now - mob.HitRecords.LastForgetHpTime;
    if (!mob.HitRecords.HasHits || seconds < kForgetStepSeconds) return;
    // Held at the top: wrapped round, the damage to forget after a long quiet spell would come out next to nothing.
    mob.HitRecords.Forget(Truncate<uint16_t>(seconds * _forgetSpeed * mob.Stats.MaxHitPoints()), _forgetTime);
}

void GM_DistributeDamageScoresOfMob::OnUpdateProfiled() {
    World().ForEach<MobDeathEvent>(&OnExecute);
    World().ForEach<NpcDeathEvent>(&OnExecuteNpc);
}

}  // namespace modes
