#include "battle/map/shoot_point.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/frame/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/quests/goals_window.h"
#include "modes/session/mode_components.h"
#include "pve/npc/npc_view.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

/// Plays the real client's battles by keys and mouse alone.
class Battle : public OfflineGame {
protected:
    Battle() { BootToLobby(); }

    void EnterAtItsLevel(EntityType match) {
        PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
        FillHostProfile(profile, Game::ProfileCache());
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(match.RequiredInfo<MatchInfo>().LevelLock()));
        Await(Game::ProfileApi().SyncProfile());
        EnterMatch(match);
    }

    static PlayerController& Player() { return *hud::LocalWorld().MainPlayerController(); }
    static bool IsMatchOn() { return hud::LocalGame().State() == GameMode::EState::GameLoop; }
    static bool IsBackInTheLobby() { return GameView::Meta() && !Game::StateManager().IsLoading(); }

    static void RunTheClockDown() {
        GameModeData* session = EntitiesWorld::TryGetGameSession(hud::LocalWorld().RemoteSessionId());
        if (session) session->UpdatePlayTime(session->MatchTimeLeft().TotalSeconds());
    }

    /// The neck of an enemy who stands in the open.
    static std::optional<Vec3> Target() {
        for (const MobView* view : MobView::AllMobViews()) {
            const auto* mob = TryGetComponent<MobData>(view->Entity());
            if (!mob || mob->TeamId == Player().PlayerData().TeamId || mob->States.IsInCover()) continue;
            const Vec3 neck = view->NeckBone()->Position();
            const bool isHidden =
                engine::Physics::Linecast(Player().CameraPosition(), neck, BattleLayers::kObstaclesMask).has_value();
            if (!isHidden && mob->States.MobState() == Mob::EState::Idle) return neck;
        }
        return std::nullopt;
    }

    /// True when the reticle is on the point, to that many degrees.
    static bool TurnTowards(Vec3 point, float within = 0.2f) {
        constexpr float kPixelsPerDegreeAndFov = 500;  // less than it takes, so that it closes in without overshooting
        const Vec3 wanted = EulerAngles(LookRotation(point - Player().CameraPosition()));
        const Vec3 seen = EulerAngles(LookRotation(Player().Forward()));
        const Vec2 turn{DeltaAngle(seen.y, wanted.y), -DeltaAngle(seen.x, wanted.x)};
        MoveMouseBy(turn * kPixelsPerDegreeAndFov / Player().MainCamera().FieldOfView);
        return Length(turn) < within;
    }

    void PlayAMoment() {
        const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
        if (!pawn) {
            PressKey(Key::Space);
        } else if (!pawn->States.IsAim()) {
            PressKey(Key::MouseRight);
        } else if (const auto target = Target()) {
            if (TurnTowards(*target)) PressKey(Key::MouseLeft);
            _lastSighting = Time::Now();
        } else if (Time::Now() - _lastSighting > kPatience) {
            PressKey(Player().GetCurrentShootPoint()->Id().Index() == 0 ? Key::D : Key::A);
            _lastSighting = Time::Now();
        }
        Step();
    }

private:
    static constexpr float kPatience = 10;  // seconds without a target before it tries the next point

    float _lastSighting = 0;
};

class EveryMode : public Battle, public testing::WithParamInterface<std::pair<EGameMode, uint16_t>> {};

TEST_P(EveryMode, IsPlayedToItsRewardsWhichSurviveARestart) {
    EnterAtItsLevel(EntityType(GetParam().second));
    ASSERT_EQ(hud::LocalGame().Mode(), GetParam().first);
    const uint32_t experience = Game::ProfileCache().Stats().Xp();
    ASSERT_TRUE(StepUntil([] { return IsShown("Standings/Clock") && IsMatchOn(); }));

    while (IsMatchOn() && Player().PlayerData().TotalHits == 0) PlayAMoment();
    EXPECT_GT(Player().PlayerData().TotalHits, 0);
    RunTheClockDown();

    ASSERT_TRUE(StepUntil([] { return IsShown("MatchSummaryWindow"); }, 120));
    // Through the loot and the level-up.
    for (int presses = 0; presses < 12 && !StepUntil(IsBackInTheLobby, 1); ++presses) PressKey(Key::Space);
    ASSERT_TRUE(IsBackInTheLobby());
    Restart();
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
}

using enum EGameMode;
INSTANTIATE_TEST_SUITE_P(Battle, EveryMode,
                         testing::Values(std::pair(TeamDeathMatch, 0xC001), std::pair(DeathMatch, 0xC004),
                                         std::pair(Duel, 0xC005), std::pair(ScoredDeathMatch, 0xC006),
                                         std::pair(ScoredTeamDeathMatch, 0xC007),
                                         std::pair(TeamDeathMatchLastStand, 0xC008),
                                         std::pair(DeathMatchLastStand, 0xC009), std::pair(RoyalSandbox, 0xC106)),
                         [](const auto& test) { return EnumName(test.param.first); });

TEST_F(Battle, LeadsThroughItsSettingsToTheEditorsAndBack) {
    EnterMatch(kTeamMatch);
    StepSeconds(2);
    PressKey(Key::Escape);
    StepSeconds(0.3);
    Click("PauseMenu/Settings");
    Click("EditScope");
    Click("Reticle3");
    EXPECT_EQ(Game::Settings()->CrossOverlay, 3);
    Click("EditScopeWindow/Close");
    Click("EditHud");
    for (const char* window : {"EditHudWindow", "EditHud", "PauseMenu"}) {
        StepSeconds(0.3);
        EXPECT_TRUE(IsShown(window)) << window;
        PressKey(Key::Escape);
    }
    StepSeconds(0.3);
    EXPECT_TRUE(Input::IsMouseCaptured());
}

TEST_F(Battle, APracticeTargetIsShownAndFallsToAShot) {
    EnterMatch(EntityType(0xC102));
    const auto visibleTarget = []() -> std::optional<Vec3> {
        for (const NpcView* target : Scenes::FindAll<NpcView>()) {
            const Vec3 middle = target->Owner().Position() + Vec3(0, 1.2f, 0);
            if (!engine::Physics::Linecast(Player().CameraPosition(), middle, BattleLayers::kObstaclesMask))
                return middle;
        }
        return std::nullopt;
    };
    const auto hasScored = [] {
        for (const ScoreRecord& record : hud::LocalGame().Score.Table.GetScores()) {
            if (record.Kills > 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(StepUntil([] { return IsMatchOn() && Scenes::Find<NpcView>(); }));
    ASSERT_FALSE(hasScored());
    for (const float end = Time::Now() + 60; !hasScored() && Time::Now() < end; Step()) {
        const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
        if (!pawn) continue;
        if (!pawn->States.IsAim()) {
            PressKey(Key::MouseRight);
        } else if (const auto target = visibleTarget(); target && TurnTowards(*target)) {
            PressKey(Key::MouseLeft);
        }
    }
    EXPECT_TRUE(hasScored());
}

/// Plays a mission from the portico: the rifle is raised, turned on a man of the cast and fired, as a player would.
class EveryMission : public Battle, public testing::WithParamInterface<uint16_t> {
protected:
    static constexpr float kSteadyAim = 0.08f;  // degrees
    using EMissionStatus = NpcData::EMissionStatus;

    static const modes::PveSimpleGameModeData& Mission() {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        return server.GetComponentData<modes::PveSimpleGameModeData>(EntitiesWorld::GetGameSessionEntity(1));
    }
    static EWinState Result() { return Mission().BattleResult; }

    /// The chest of a living man of the cast with one of these parts, who can be seen from the player's eyes.
    static std::optional<Vec3> Sighted(std::initializer_list<EMissionStatus> parts, bool onlyInKillZone) {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        for (NpcView* view : Scenes::FindAll<NpcView>()) {
            if (!view->IsValid()) continue;
            // Only the server knows who is who.
            const auto* npc =
                server.TryGetComponent<NpcData>(EntitiesWorld::GetNpcFromId(MobId(1, view->Data().Id.Mob())));
            if (!npc || npc->Health <= 0 || std::ranges::find(parts, npc->Status) == parts.end()) continue;
            if (onlyInKillZone && Mission().HasKillZone() && !npc->IsInKillZone()) continue;
            const Vec3 chest = view->Owner().FindDeep("Chest")->TransformPoint({0, 0.15f, 0});
            if (!engine::Physics::Linecast(Player().CameraPosition(), chest, BattleLayers::kObstaclesMask))
                return chest;
        }
        return std::nullopt;
    }

    /// Aims and fires at whoever of them shows, until the mission is decided.
    void ShootAt(std::initializer_list<EMissionStatus> parts, double seconds) {
        for (const float end = Time::Now() + static_cast<float>(seconds);
             Result() == EWinState::None && Time::Now() < end; Step()) {
            const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
            if (!pawn) continue;
            if (pawn->GetItemInHand.ValueByteLo() == 0) {
                if (!pawn->IsReloading()) PressKey(Key::R);
            } else if (!pawn->States.IsAim()) {
                PressKey(Key::MouseRight);
            } else if (const auto chest = Sighted(parts, true); chest && TurnTowards(*chest, kSteadyAim)) {
                PressKey(Key::MouseLeft);
            }
        }
    }

    void EnterTheMission() {
        EnterMatch(EntityType(GetParam()));
        ASSERT_EQ(hud::LocalGame().Mode(), EGameMode::PveSimple);
        ASSERT_TRUE(StepUntil([] { return IsMatchOn() && Player().Pawn() != Entity::Null; }));
        StepSeconds(2);
        ASSERT_EQ(Result(), EWinState::None);
    }
};

TEST_P(EveryMission, IsWonByShootingItsTargetsAndEndsInTheKillCamAndItsPay) {
    const uint32_t experience = Game::ProfileCache().Stats().Xp();
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    EXPECT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));

    // Through the summary and the loot, to the episode of the mission, inside the battle still.
    for (int presses = 0; presses < 12 && !StepUntil([] { return IsShown("Episodes"); }, 1); ++presses) {
        PressKey(Key::Space);
    }
    ASSERT_TRUE(IsShown("Episodes"));
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
    EXPECT_GT(Game::ProfileCache().Matches()[EntityType(GetParam())].GetConditionsCount(), 0);
}

TEST_P(EveryMission, IsLostWithItsHostage) {
    EnterTheMission();
    ShootAt({EMissionStatus::Hostage}, 150);
    EXPECT_EQ(Result(), EWinState::Defeat);
}

/// The career that a won mission moves on, and that is claimed in the lobby afterwards.
using CareerInAMission = EveryMission;

TEST_P(CareerInAMission, AdvancesAContractAndADailyGoalWhichAreClaimedInTheLobby) {
    constexpr BattleScoreTypeId kHits{15};
    constexpr int kContractsLevel = 5;
    const auto& pack = Game::Info().Quests().GetContractPack(EQuestGroup::Cuba).Conditions();
    const auto hits =
        std::ranges::find_if(pack, [&](const auto& c) { return c.BattleScoreType == kHits && !c.Disabled; });
    ASSERT_NE(hits, pack.end());
    PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
    FillHostProfile(profile, Game::ProfileCache());
    profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(kContractsLevel));
    profile.StatsMut().Wins = 1;
    QuestData& contract = profile.QuestsMut()[EQuestGroup::Cuba].Items[0];
    contract.SetCondition(hits->Uid);
    contract.SetScoreByCondition(kHits, hits->TargetScore - 1);
    profile.QuestsMut().DailyGoalAdd(EDailyGoal::WinAny, 1);
    Await(Game::ProfileApi().SyncProfile());
    const auto& quests = Game::ProfileCache().Quests();
    ASSERT_FALSE(quests[EQuestGroup::Cuba].Items[0].IsDoneWaitClaim());

    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    for (int presses = 0; presses < 12 && !StepUntil([] { return IsShown("Episodes"); }, 1); ++presses) {
        PressKey(Key::Space);
    }
    Click("ExitToHq");
    ASSERT_TRUE(StepUntil(IsBackInTheLobby));
    EXPECT_TRUE(quests[EQuestGroup::Cuba].Items[0].IsDoneWaitClaim());
    const int goalsDone = lobby_ui::GoalsWindow::DailyTaskCompletedCount();

    StepSeconds(3);  // the lobby's blackout
    Click("Hub/Contracts");
    StepSeconds(1);
    Click("ClaimContract");
    StepSeconds(1);
    EXPECT_TRUE(quests[EQuestGroup::Cuba].Items[0].IsOnCooldown());
    for (int presses = 0; presses < 4 && !IsShown("Hub"); ++presses) {  // the reward, then the contracts
        PressKey(Key::Escape);
        StepSeconds(1);
    }
    Click("Hub/Goals");
    StepSeconds(1);
    Click("ClaimGoal");
    StepSeconds(1);
    EXPECT_EQ(lobby_ui::GoalsWindow::DailyTaskCompletedCount(), goalsDone + 1);
}

INSTANTIATE_TEST_SUITE_P(Battle, CareerInAMission, testing::Values(0xC901),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

TEST_F(Battle, AManWhoStandsInAKillZoneFromTheStartIsMarkedOnceTheServerHasHim) {
    constexpr uint16_t kPoolMission = 0xC903;
    constexpr uint8_t kBodyguardOnTheDeck = 17;
    EnterMatch(EntityType(kPoolMission));
    EXPECT_TRUE(StepUntil(
        [] {
            const auto* npc = EntitiesWorld::GetEntityManager(1).TryGetComponent<NpcData>(
                EntitiesWorld::GetNpcFromId(MobId(1, kBodyguardOnTheDeck)));
            return npc && npc->IsInKillZone();
        },
        10));
}

INSTANTIATE_TEST_SUITE_P(Battle, EveryMission,
                         testing::Values(0xC901, 0xC902, 0xC903, 0xC904, 0xC911, 0xC912, 0xC913, 0xC914),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

TEST_F(Battle, IsLeftThroughTheMenu) {
    EnterMatch(kTeamMatch);
    StepSeconds(2);
    PressKey(Key::Escape);
    StepSeconds(0.3);
    Click("PauseMenu/Leave");
    Click("LeaveOffline/Right");
    EXPECT_TRUE(StepUntil(IsBackInTheLobby));
    EXPECT_FALSE(Input::IsMouseCaptured());
}

}  // namespace
}  // namespace boot
