// The HUD's answers to what happens: marks, vibration and notices.

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/rewards/quests_info.h"
#include "hud/screen/device_vibration.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/toasts/notification_queue.h"
#include "net/game/game.h"
#include "profile/player/player_profile.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "ui/windows/ui_manager.h"

namespace hud {
namespace {

int StreakPoints(EKillStreak streak, const PlayerData& player) {
    // Kills, finishes and assists add the last damage score to their fixed points; headshots,
    // revenge and rescues are flat. A series pays by length: three kills at 10 points each make
    // 30.
    const BattleInfo& points = core::Game::Info().BattleInfo();
    const int damage = player.GetLastDamageScore();
    switch (streak) {
        case EKillStreak::Assist: return points.Assist + damage;
        case EKillStreak::FinishHim: return points.Finish + damage;
        case EKillStreak::Kill: return points.Kill + damage;
        case EKillStreak::ClearKill: return points.ClearKill + damage;
        case EKillStreak::Liquidation: return points.Liquidation + damage;
        case EKillStreak::Headshot: return points.Headshot;
        case EKillStreak::KillSeries: return player.CurrentKillSeries() * points.KillSeries;
        case EKillStreak::Revenge: return points.Revange;
        case EKillStreak::Rescue: return points.Rescue;
        default: return 0;
    }
}

/// What the contract will read once the battle's count is added to it, as the results add it: a contract of the
/// best battle moves only when this battle beats its best. None when the battle does not move it, or once it is past
/// its target.
std::optional<std::string> ContractNotice(const QuestData& quest, int countedInBattle) {
    const QuestCondition& condition = core::Game::Info().Quests().GetCondition(quest.Uid());
    // The count is tried out on a copy, so the profile's own contract stays as it was.
    QuestData after = quest;
    // The clamp prevents wrapping in the 16-bit count: 70000 becomes 65535 instead of 4464.
    after.CollectScoreByCondition(quest.Condition(), static_cast<uint16_t>(std::clamp(countedInBattle, 0, UINT16_MAX)));
    const int value = after.Score();
    // With a target of 10, a value of 9 reads as 9/10, exactly 10 also gets the completed line,
    // and 11 gives no notice.
    if (value == quest.Score() || value > condition.TargetScore) return std::nullopt;
    std::string progress =
        Format("{0}: {1}/{2}", core::Game::LocalizerFunc(condition.LocalizationKey()), value, condition.TargetScore);
    if (value < condition.TargetScore) return progress;
    return progress + "\n" + core::Game::LocalizerFunc("Common/ContractViewModel/Completed");
}

void PlayIfSet(const AudioItem& sound, const Component* caller) {
    if (sound.HasValue()) sound.PlayOneShot(caller);
}

}  // namespace

void Hud::ShootHappened() {
    const MobView* view = Controller()->PawnView();
    // A shot without a visible gun or outside the running match neither widens the crosshair nor
    // vibrates.
    if (!view || !view->Gun() || LocalGame().State() != GameMode::EState::GameLoop) return;
    // UpdateCrosshair measures recency on this same unscaled clock, so the slowdown of a death
    // mark does not stretch the settling.
    _lastShootTime = Time::UnscaledNow();
    StartVibration(_shootDeviceVibration, core::Game::Info().DeviceVibrationSettings().ShootVibratePattern);
}

void Hud::OnMobHit(Entity victimPlayer, Entity killerPlayer, const HitComponent& hit) {
    const auto* target = TryGetComponent<MobData>(hit.TargetEntity);
    // A hit that leaves no hit points gets no hit mark, since the death mark answers it. A target
    // without mob data gets none either.
    if (killerPlayer == Controller()->PlayerEntity() && target && target->HitPoints() != 0) {
        _lastHitMarkPoint = hit.Point;
        ShowHitMark();
    }
    // Listeners hear of every reported hit, whoever fired it; only the mark is reserved for the
    // local player.
    MobHitted(victimPlayer, killerPlayer, hit);
}

void Hud::OnMobDie(Entity victimPlayer, Entity killerPlayer, Item, Vec3 point, const MobDeathEvent& mobDeathEvent) {
    if (killerPlayer == Controller()->PlayerEntity()) {
        // The victim has to be stored before ShowDeathMark, which rebinds LastVictimName.
        _lastVictimPlayer = victimPlayer;
        _lastDeathMarkPoint = point;
        ShowDeathMark(mobDeathEvent.HitPart == EBodyPart::Head);
        Debug::Log("[{0}] - {1}: death mark at {2}", "Hud", "OnMobHit", point);
    }
    MobDied(victimPlayer, killerPlayer, mobDeathEvent);
}

void Hud::ScheduleOnce(void (Hud::*action)(), float seconds) {
    // Dropping the pending call restarts the time: with hits at 0 and 1.5 seconds and a mark of 2
    // seconds, the mark goes at 3.5, not at 2. The unscaled clock matters because a death mark
    // slows the game, and at a scale of 0.1 two scaled seconds would last twenty.
    Manager().ActionTimeline().RemoveAllActionOccurrences({this, action});
    Manager().ActionTimeline().AddUnscaledAction({this, action}, seconds);
}

void Hud::ShowHitMark() {
    IsHitMarkActive = true;
    RebindProperty("IsHitMarkActive");
    PlayIfSet(_hitSound, this);
    ScheduleOnce(&Hud::HideHitMark, _hitMarkActiveTime);
}

void Hud::ShowDeathMark(bool isHeadShot) {
    IsHitMarkActive = false;
    IsDeathMarkActive = true;
    IsDeathMarkInHead = isHeadShot;
    // The mark names its victim: rebound with the whole window alone, a second kill while it shows would name the
    // first victim.
    RebindProperty({"IsDeathMarkActive", "IsDeathMarkInHead", "IsHitMarkActive", "LastVictimName"});
    PlayIfSet(isHeadShot ? _headshotSound : _killSound, this);
    Time::SetScale(_deathMarkTimeScale);
    // The hit mark was already taken down above, so its pending hide is no longer needed.
    Manager().ActionTimeline().RemoveAllActionOccurrences({this, &Hud::HideHitMark});
    ScheduleOnce(&Hud::HideDeathMark, _deathMarkActiveTime);
}

void Hud::HideHitMark() {
    IsHitMarkActive = false;
    RebindProperty("IsHitMarkActive");
}

void Hud::HideDeathMark() {
    // The scale returns to 1, not to an earlier value, so any other slowdown running at that
    // moment ends as well.
    Time::SetScale(1);
    IsDeathMarkActive = false;
    RebindProperty("IsDeathMarkActive");
}

void Hud::HideSelfHit() {
    IsSelfHitActive = false;
    RebindProperty("IsSelfHitActive");
}

void Hud::WatchHealth(const MobData& mob) {
    constexpr float kShake = 0.1f, kShakeWhileAiming = 0.01f, kShakeTime = 0.1f;
    const auto& vibrations = core::Game::Info().DeviceVibrationSettings();
    // This is tested on every frame, and StartVibration ignores calls while a pattern plays, so
    // the low-health pattern repeats for as long as health stays low. With a threshold of 0.3 and
    // 100 points at most, that is below 30.
    if (mob.HitPoints() < mob.Stats.MaxHitPoints() * core::Game::Info().BattleInfo().LowHealthThreshold) {
        StartVibration(_lowHpDeviceVibration, vibrations.LowHpVibratePattern);
    }
    // The exchange stores the new value even when nothing was lost, so a heal from 60 to 80 shows
    // no mark but a later drop to 70 does. The stored value starts at 0, so the first pawn's full
    // health is not taken for a hit.
    if (std::exchange(_oldHitpoints, mob.HitPoints()) <= mob.HitPoints()) return;

    IsSelfHitActive = true;
    RebindProperty("IsSelfHitActive");
    LocalWorld().MainPlayerController()->GameCamera().Shake(mob.States.IsAim() ? kShakeWhileAiming : kShake,
                                                            kShakeTime);
    StartVibration(_hitDeviceVibration, vibrations.HitVibratePattern);
    ScheduleOnce(&Hud::HideSelfHit, _selfHitActiveTime);
}

void Hud::StartVibration(Task<>& running, const std::vector<DeviceVibrationData>& pattern) {
    // A pattern still playing is left to finish and the new request is dropped. Each cause has its
    // own task, so a hit can vibrate while a shot's pattern still runs.
    if (core::Game::Settings()->DeviceVibration && running.IsDone()) running = PlayDeviceVibration(pattern);
}

void Hud::CollectKillStreaks(PlayerData& player) {
    for (int index = 0; index < static_cast<int>(EKillStreak::Count); ++index) {
        const auto streak = static_cast<EKillStreak>(index);
        if (!player.HasKillStreak(streak)) continue;
        // A series is announced under the name for its length, but its points are looked up by the
        // original streak, because StreakPoints gives 0 for the names that AnnounceKillSeries
        // returns.
        const EKillStreak kind =
            streak == EKillStreak::KillSeries ? AnnounceKillSeries(player.CurrentKillSeries()) : streak;
        _killStreaksNotify->AddInQ(
            kind,
            Format("{0} +{1} {2}", core::Game::LocalizerFunc(Format("PlayerUI/Hud/Killstreaks/{0}", EnumName(kind))),
                   StreakPoints(streak, player), core::Game::LocalizerFunc("PlayerUI/Hud/Killstreaks/Points")));
    }
    // Clearing after the loop keeps the same streaks from being announced again on the next frame.
    player.ClearKillStreaks();
}

EKillStreak Hud::AnnounceKillSeries(int length) {
    switch (length) {
        case 2: PlayIfSet(_doubleKill, this); return EKillStreak::DoubleKill;
        case 3: PlayIfSet(_triplekill, this); return EKillStreak::TripleKill;
        case 5: PlayIfSet(_ultrakill, this); return EKillStreak::UltraKill;
        // A length of 4, or one above 5, is called an ultra kill too, but without a sound.
        default: return EKillStreak::UltraKill;
    }
}

// The battle counts for the active contracts of the match's pack, in their order. Until the career opens the
// contracts, the results add nothing to them, so nothing is announced either.
void Hud::CollectContractProgress(PlayerData& player) {
    const PlayerProfile& profile = net::Game::ProfileCache();
    const bool opened =
        core::Game::Info().Quests().CheckQuestsEnable(profile.Stats().MatchPlayed(), profile.Stats().Level());
    const auto& contracts = profile.Quests()[static_cast<EQuestGroup>(_matchInfo->Intencity())].Items;
    // Counter slots number the active contracts only: for active, inactive, active they are 0,
    // none and 1. The step sits behind the activity test, so an inactive contract does not use up
    // a slot.
    int slot = -1;
    for (const QuestData& counted : contracts) {
        // The change is set to zero before the opened test, so changes made while contracts are
        // closed are discarded and not announced later.
        if (!counted.IsActive() || std::exchange(player.ConditionsCountersDelta[++slot], 0) == 0 || !opened) continue;
        for (const QuestData& quest : contracts) {
            if (!quest.IsActive() || quest.Condition() != counted.Condition()) continue;
            // The whole battle's count is passed, not the latest change, because ContractNotice
            // adds it to the score held in the profile.
            if (const auto notice = ContractNotice(quest, player.ConditionsCounters[slot].AccumulatedValue())) {
                _contractsNotify->AddInQ(*notice);
            }
        }
    }
}

}  // namespace hud
