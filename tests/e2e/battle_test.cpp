#include "battle/map/map.h"
#include "battle/map/shoot_point.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text.h"
#include "engine/frame/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/rewards/battle_score_types.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "lobby_ui/quests/goals_window.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "modes/session/mode_components.h"
#include "pve/npc/ai_actions.h"
#include "pve/npc/npc_view.h"
#include "pve/triggers/battle_triggers.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/projectiles/shoot_mark.h"
#include "scene/views/entity_view.h"
#include "support/client_boot/played_battle.h"
#include "ui/binding/data_store.h"

namespace boot {
namespace {

/// Plays the real client's battles by keys and mouse alone.
class Battle : public PlayedBattle {
protected:
    Battle() { BootToLobby(); }

    void ReachTheLevelOf(EntityType match) {
        PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
        FillHostProfile(profile, Game::ProfileCache());
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(match.RequiredInfo<MatchInfo>().LevelLock()));
        Await(Game::ProfileApi().SyncProfile());
    }

    /// The server lets an enemy's bullet hit the player's chest.
    static void TakeAHit(float damage) {
        const MobView* enemy = nullptr;
        for (const MobView* view : MobView::AllMobViews()) {
            const auto* mob = TryGetComponent<MobData>(view->Entity());
            if (mob && mob->TeamId != Player().PlayerData().TeamId) enemy = view;
        }
        ASSERT_TRUE(enemy);
        const auto onServer = [](const MobData& mob) {
            return MobId(hud::LocalWorld().RemoteSessionId(), mob.Id().Mob());
        };
        const MobData& shooter = GetComponent<MobData>(enemy->Entity());
        HitComponent hit(onServer(shooter), EntitiesWorld::GetMobFromId(onServer(Pawn())), damage);
        hit.BodyParts = EBodyPart::Chest;
        hit.Item = shooter.GetItemInHand;
        hit.Point = Pawn().GetHeadPosition();
        hit.Dir = Normalized(Pawn().Position - shooter.Position);
        EntitiesWorld::Raise(hud::LocalWorld().ServerEntityManager(), hit);
    }

    /// The server puts the player's hit points back to full.
    static void StandFirm() {
        const MobId onServer(hud::LocalWorld().RemoteSessionId(), Pawn().Id().Mob());
        // Between a death and the next life the server has no pawn.
        if (auto* pawn = TryGetComponent<MobData>(EntitiesWorld::GetMobFromId(onServer)))
            pawn->SetHitPoints(pawn->Stats.MaxHitPoints());
    }

    /// The names of a match's map and intensity, as the screens give them.
    static std::pair<std::string, std::string> MapAndIntensity(EntityType match) {
        const MatchInfo& info = match.RequiredInfo<MatchInfo>();
        return {Game::LocalizerFunc(info.MapId().LocalizeNameKey()),
                Game::LocalizerFunc(EIntencityExt::GetNameLocalizationKey(info.Intencity()))};
    }

    static constexpr float kKillingTime = 150;  // s of the match
    static constexpr float kLeadingTime = 60;   // s of the match, to play on for the lead
    static constexpr float kDeadly = 5000;
};

/// Draws on the chances that the lobby has drawn from, so it seeds its battle as a mission does.
class EveryMode : public Battle, public testing::WithParamInterface<std::pair<EGameMode, uint16_t>> {
protected:
    EveryMode() { MatchSeed = 1; }
};

TEST_P(EveryMode, IsPlayedFromTheHubToItsRewardsWhichSurviveARestart) {
    const EntityType match(GetParam().second);
    ReachTheLevelOf(match);
    const uint32_t experience = Game::ProfileCache().Stats().Xp();
    const uint32_t coins = Game::ProfileCache().Resources().SoftMoney();
    ChooseInTheHub(match);
    ASSERT_EQ(hud::LocalGame().Mode(), GetParam().first);
    ASSERT_TRUE(StepUntil([] { return IsShown("Standings/Clock") && IsMatchOn() && CanMove(); }));

    // Look, aim and zoom.
    PressKey(Key::MouseRight);
    StepSeconds(1.5);
    EXPECT_TRUE(Pawn().States.IsAim());
    TurnWheel(3);
    StepSeconds(0.5);
    EXPECT_GT(Pawn().Zoom, Pawn().Stats.ZoomMin);

    // Fire until a kill. A duel ends at its first death, which the bot's drawn aim may deal first: there the player
    // stands until it has killed.
    const bool isDuel = GetParam().first == EGameMode::Duel;
    for (const float end = Time::Now() + kKillingTime; IsMatchOn() && Time::Now() < end;) {
        if (Kills() > 0) break;
        if (isDuel && IsAlive()) StandFirm();
        PlayAMoment();
    }
    EXPECT_GT(Kills(), 0);
    ASSERT_TRUE(StepUntil([] { return IsMatchOn() && CanMove(); }, 30));

    // Cover, another group by the map, and the next point of that group, which nobody else holds, by key.
    if (Pawn().States.IsAim()) PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil(CanMove, 5));
    PressKey(Key::Space);
    EXPECT_TRUE(StepUntil([] { return Pawn().States.IsInCover(); }, 3));
    ASSERT_TRUE(StepUntil(CanMove, 5));
    PressKey(Key::M);
    StepSeconds(0.3);
    const ShootGroupId group = Move().ShootPointId.Group();
    // A bot may take the group first, and the pin then stops being free.
    for (int tries = 0; tries < 5 && IsShown("MapPanel"); ++tries) {
        ASSERT_TRUE(IsShown("MapPanel/Free"));
        Click("MapPanel/Free");
        StepSeconds(0.3);
    }
    EXPECT_TRUE(StepUntil([&] { return Move().ShootPointId.Group() != group; }, 5)) << "by the map";
    ASSERT_TRUE(StepUntil([] { return CanMove() && Rig().CameraType() != ECameraType::MoveAlongSegment; }, 20));
    const ShootPointId before = Move().ShootPointId;
    const auto hasMoved = [&] { return Move().ShootPointId != before; };
    for (const Key side : {Key::D, Key::A}) {
        if (!hasMoved()) PressKey(side);
        if (StepUntil(hasMoved, 2)) break;
    }
    EXPECT_TRUE(hasMoved()) << "by key";
    StepSeconds(0.5);

    // A hit, the medkit, a death and the next life.
    TakeAHit(40);
    Step(4);
    const uint16_t hurt = Pawn().HitPoints();
    ASSERT_LT(hurt, Pawn().Stats.MaxHitPoints());
    PressKey(Key::E);
    EXPECT_TRUE(StepUntil([&] { return Pawn().HitPoints() > hurt; }, 8)) << "the medkit";
    TakeAHit(kDeadly);
    ASSERT_TRUE(StepUntil([] { return IsShown("DeathWindow"); }, 5));
    ASSERT_TRUE(StepUntil([] { return IsShown("DeathWindow/Respawn"); }, 30));
    Click("DeathWindow/Respawn");
    ASSERT_TRUE(StepUntil([] { return IsAlive() && !IsShown("DeathWindow"); }, 30)) << "respawned";

    // The scores, and the pause menu.
    PressKey(Key::Tab);
    StepSeconds(0.3);
    EXPECT_TRUE(IsShown("StatsWindow"));
    PressKey(Key::Tab);
    StepSeconds(0.3);
    EXPECT_FALSE(IsShown("StatsWindow"));
    PressKey(Key::Escape);
    StepSeconds(0.3);
    ASSERT_TRUE(IsShown("PauseMenu"));
    Click("PauseMenu/Resume");
    StepSeconds(0.3);
    EXPECT_FALSE(IsShown("PauseMenu"));
    EXPECT_TRUE(Input::IsMouseCaptured());

    // The end: the winner's kill-cam, the summary, and the way back.
    for (const float end = Time::Now() + kLeadingTime; IsMatchOn() && !Leads() && Time::Now() < end;) PlayAMoment();
    RunTheClockDown();
    bool killCam = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            killCam |= IsShown("FinalShotWindow");
            return IsShown("MatchSummaryWindow");
        },
        120));
    const auto& results = battle::Game::BattleClientDistributor().BattleResults();
    ASSERT_TRUE(results);
    if (results->WinState == EWinState::Win && results->Place == 0) EXPECT_TRUE(killCam);
    // The summary heads with the map and the intensity, by the names that the briefing gave them.
    const auto [map, intensity] = MapAndIntensity(match);
    EXPECT_EQ(TextOf("MatchSummaryWindow/Match"), map + ":" + intensity);
    EXPECT_EQ(Briefed.Map, map);
    EXPECT_EQ(Briefed.Intensity, intensity);
    EXPECT_EQ(TextOf("MatchSummaryWindow/Description"), Game::LocalizerFunc(match.LocalizeDescriptionKey()));
    // Through the loot and the level-up.
    for (int presses = 0; presses < 12 && !StepUntil(IsBackInTheLobby, 1); ++presses) PressKey(Key::Space);
    ASSERT_TRUE(IsBackInTheLobby());
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
    EXPECT_GT(Game::ProfileCache().Resources().SoftMoney(), coins);

    StepSeconds(2);  // while the lobby fades in
    // The lobby comes back to the list of matches; the way back to the hub is the way back from it.
    for (int presses = 0; presses < 4 && !lobby_ui::MetaGameView::Current().IsOnDesktop(); ++presses) {
        PressKey(Key::Escape);
        StepSeconds(0.5);
    }
    Click("Hub/Quit");
    EXPECT_TRUE(Application::QuitRequested());
    Restart();
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
    EXPECT_GT(Game::ProfileCache().Resources().SoftMoney(), coins);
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

/// Its panel is headed by what is being loaded: a match, a mission or a lesson.
TEST_F(Battle, TheLoadingScreenListsTheGoalsOfTheBattleInTheirPanel) {
    for (const EntityType id : {kTeamMatch, EntityType(0xC901), EntityType(0xC801)}) {
        SCOPED_TRACE(id.ToString());
        const MatchInfo& match = id.RequiredInfo<MatchInfo>();
        const size_t goals = match.Rewards().GetRewards().size();
        ASSERT_GT(goals, 0u);
        bool isRead = false;  // every row fully drawn while the battle still loads
        std::string title;
        Game::StartOfflineMatch(match);
        ASSERT_TRUE(StepUntil([&] {
            const bool isLoaded = Game::World() && !Game::StateManager().IsLoading();
            if (const Object* rows = FindShown("MatchGoals/Rows"); rows && !isLoaded) {
                const std::vector<CanvasGroup*> shown = rows->GetAllInChildren<CanvasGroup>();
                isRead = isRead || (shown.size() == goals && std::ranges::all_of(shown, [](const CanvasGroup* row) {
                                        return row->Alpha() == 1;
                                    }));
                title = TextOf("MatchGoals/Title");
            }
            return isLoaded;
        }));
        EXPECT_TRUE(isRead);
        EXPECT_EQ(ToLower(title), "goals");
        hud::LocalWorld().HardQuit();
        ASSERT_TRUE(StepUntil(IsBackInTheLobby));
    }
}

/// Asked for no match in particular, the next battle is the one after the last played in its lessons' order; after the
/// last of them there is none, and the battle is left.
TEST_F(Battle, TheNextMatchFollowsTheLastPlayedAndNoneFollowsTheLastOfItsGroup) {
    const MatchGroupInfo& lessons = *EntityType(0xC801).RequiredInfo<MatchInfo>().Group();
    const int last = lessons.MatchesCount() - 1;
    ASSERT_GT(last, 0);
    const auto isPlaying = [](const MatchInfo& match) {
        return [&match] {
            return Game::World() && !Game::StateManager().IsLoading() &&
                   Game::StateManager().WorldData.MatchId == match.Type();
        };
    };
    Game::StartOfflineMatch(lessons[last - 1]);
    ASSERT_TRUE(StepUntil(isPlaying(lessons[last - 1])));

    hud::LocalWorld().LoadNextMatch();
    ASSERT_TRUE(StepUntil(isPlaying(lessons[last])));
    hud::LocalWorld().LoadNextMatch();
    EXPECT_TRUE(StepUntil(IsBackInTheLobby));
}

/// A battle's loading names the open contracts of the pack that its intensity selects, in a mission as in a team
/// match; a contract that waits for its claim is not named.
TEST_F(Battle, TheLoadingScreenNamesTheOpenContractsOfItsPack) {
    constexpr BattleScoreTypeId kKills{14}, kRevenges{20}, kDrones{32};
    const auto& conditions = Game::Info().Quests().GetContractPack(EQuestGroup::Cuba).Conditions();
    PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
    FillHostProfile(profile, Game::ProfileCache());
    profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(Game::Info().Quests().EnableOnLevel() + 1));
    std::vector<std::string> names;  // kills, revenges, drones, kills in one battle
    auto& pack = profile.QuestsMut()[EQuestGroup::Cuba].Items;
    for (size_t slot = 0; slot < pack.size(); ++slot) {
        const BattleScoreTypeId count = std::array{kKills, kRevenges, kDrones, kKills}[std::min<size_t>(slot, 3)];
        const bool inOneBattle = slot >= 3;
        const auto condition = std::ranges::find_if(conditions, [&](const auto& c) {
            return c.BattleScoreType == count && (c.ApplyMethod == EApplyScoreMethod::ReplaceByMax) == inOneBattle;
        });
        ASSERT_NE(condition, conditions.end());
        pack[slot].SetCondition(condition->Uid);
        if (slot < 4) names.push_back(Game::LocalizerFunc(condition->LocalizationKey()));
        if (slot >= 4) pack[slot].SetScoreByCondition(count, condition->TargetScore);  // done, waits for its claim
    }
    Await(Game::ProfileApi().SyncProfile());

    const auto namedWhileLoading = [this](EntityType match) {
        std::set<std::string> named;
        Game::StartOfflineMatch(match.RequiredInfo<MatchInfo>());
        EXPECT_TRUE(StepUntil([&] {
            if (FindShown("Loading/Contracts")) {
                for (auto* card : Shown("Loading/Contracts").GetAllInChildren<lobby_ui::ContractViewModel>())
                    named.insert(card->Owner().GetInChildren<Text>()->GetText());
            }
            return Game::World() && !Game::StateManager().IsLoading();
        }));
        return named;
    };
    EXPECT_THAT(namedWhileLoading(EntityType(0xC901)), testing::UnorderedElementsAreArray(names));
    hud::LocalWorld().HardQuit();
    ASSERT_TRUE(StepUntil(IsBackInTheLobby));
    EXPECT_THAT(namedWhileLoading(kTeamMatch), testing::UnorderedElementsAreArray(names));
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

TEST_F(Battle, ABottleOfTheMapBreaksIntoABurstAndTheFencesFollowTheSceneDetails) {
    EnterMatch(kTeamMatch);
    ASSERT_TRUE(StepUntil(IsMatchOn));
    BreakableProp* bottle = Scenes::Find<BreakableProp>();
    ASSERT_TRUE(bottle);
    const Vec3 middle = bottle->Owner().Position() + Vec3(0, 0.1f, 0);
    const auto hits = engine::Physics::RaycastAll({middle + kUp, -kUp}, 1, ViewLayers::kBreakablesMask);
    ASSERT_EQ(hits.size(), 1u) << "a bottle stands alone, on the layer that the shots of the views look at";
    ASSERT_EQ(hits[0].Collider->Owner().Get<BreakableProp>(), bottle);
    const Handle<Object> burst = bottle->ActivateOnBreak;
    bottle->Break();
    EXPECT_FALSE(bottle->Owner().ActiveInHierarchy());
    EXPECT_TRUE(burst && burst->ActiveInHierarchy());

    const Object* fences = Scenes::FindObject("Fence");
    ASSERT_TRUE(fences);
    Game::Settings()->SceneDetails.Set(
        static_cast<ESceneDetails>(static_cast<int>(ESceneDetails::All) & ~static_cast<int>(ESceneDetails::Fence)));
    EXPECT_FALSE(fences->ActiveInHierarchy());
    Game::Settings()->SceneDetails.Set(ESceneDetails::All);
    EXPECT_TRUE(fences->ActiveInHierarchy());
}

/// Plays a mission from the portico: the rifle is raised, turned on a man of the cast and fired, as a player would.
class EveryMission : public Battle, public testing::WithParamInterface<uint16_t> {
protected:
    // The mission draws on the chances that the lobby has drawn its contracts from: with a seed of its own, how many
    // draws the lobby took does not move it.
    EveryMission() { MatchSeed = 1; }

    static constexpr float kSteadyAim = 0.08f;  // degrees
    using EMissionStatus = NpcData::EMissionStatus;

    static const modes::PveSimpleGameModeData& Mission() {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        return server.GetComponentData<modes::PveSimpleGameModeData>(EntitiesWorld::GetGameSessionEntity(1));
    }
    static EWinState Result() { return Mission().BattleResult; }
    /// The mission's player as the server keeps it.
    static const PlayerData& MissionPlayer() {
        return EntitiesWorld::GetEntityManager(1).GetComponentData<PlayerData>(Mission().Player);
    }
    static bool HasATargetFled() {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        return std::ranges::any_of(Scenes::FindAll<NpcView>(), [&](NpcView* view) {
            const auto* npc =
                server.TryGetComponent<NpcData>(EntitiesWorld::GetNpcFromId(MobId(1, view->Data().Id.Mob())));
            return npc && npc->Status == EMissionStatus::MainTarget && npc->IsInFleeZone();
        });
    }

    /// The view of the first living man of the cast with that part.
    static NpcView* Living(EMissionStatus part) {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        for (NpcView* view : Scenes::FindAll<NpcView>()) {
            const auto* npc =
                server.TryGetComponent<NpcData>(EntitiesWorld::GetNpcFromId(MobId(1, view->Data().Id.Mob())));
            if (view->IsValid() && npc && npc->Health > 0 && npc->Status == part) return view;
        }
        return nullptr;
    }

    /// The chest of a living man of the cast with one of these parts, who can be seen from the player's eyes; of those,
    /// only the men that `whom` takes when it is given.
    static std::optional<Vec3> Sighted(std::initializer_list<EMissionStatus> parts, bool onlyInKillZone,
                                       const std::function<bool(NpcView&)>& whom = {}) {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        for (NpcView* view : Scenes::FindAll<NpcView>()) {
            if (!view->IsValid() || (whom && !whom(*view))) continue;
            // Only the server knows who is who.
            const auto* npc =
                server.TryGetComponent<NpcData>(EntitiesWorld::GetNpcFromId(MobId(1, view->Data().Id.Mob())));
            if (!npc || npc->Health <= 0 || std::ranges::find(parts, npc->Status) == parts.end()) continue;
            const bool isJudgedByZone = npc->Status == EMissionStatus::MainTarget && Mission().HasKillZone();
            if (onlyInKillZone && isJudgedByZone && !npc->IsInKillZone()) continue;
            const Vec3 chest = view->Owner().FindDeep("Chest")->TransformPoint({0, 0.15f, 0});
            if (!engine::Physics::Linecast(Player().CameraPosition(), chest, BattleLayers::kObstaclesMask))
                return chest;
        }
        return std::nullopt;
    }

    /// Aims and fires at whoever of them shows, until the mission is decided or it may stop.
    void ShootAt(
        std::initializer_list<EMissionStatus> parts, double seconds,
        const std::function<bool()>& isDone = [] { return false; }, const std::function<bool(NpcView&)>& whom = {}) {
        for (const float end = Time::Now() + static_cast<float>(seconds);
             Result() == EWinState::None && Time::Now() < end && !isDone(); Step()) {
            const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
            if (!pawn) continue;
            if (pawn->GetItemInHand.ValueByteLo() == 0) {
                if (!pawn->IsReloading()) PressKey(Key::R);
            } else if (!pawn->States.IsAim()) {
                PressKey(Key::MouseRight);
            } else if (const auto chest = Sighted(parts, true, whom); chest && TurnTowards(*chest, kSteadyAim)) {
                PressKey(Key::MouseLeft);
            }
        }
    }

    /// Through the kill-cam, from the hit on: the body of the target stays in the picture, with no wall before it.
    void ExpectTheFallToBeSeen() {
        const Handle<NpcView> target = NpcView::FindView(MobId::GetClientId(Mission().WinByKilledTarget));
        ASSERT_TRUE(target);
        ASSERT_TRUE(StepUntil([] { return Time::Scale() < 0.002f; }, 20));  // beside the bullet
        ASSERT_TRUE(StepUntil([] { return Time::Scale() == 1; }, 20));
        const auto body = [&] { return target->Owner().GetInChildren<Rigidbody>()->Owner().Position(); };
        Step(2);
        for (int frame = 0; IsShown("FinalShotWindow") && target; ++frame, Step()) {
            const Vec3 shown = Rig().Camera().WorldToViewportPoint(body());
            ASSERT_TRUE(shown.z > 0 && shown.x > 0 && shown.x < 1 && shown.y > 0 && shown.y < 1)
                << "frame " << frame << ": " << shown.x << " " << shown.y << " " << shown.z;
            const Vec3 eye = Rig().Owner().Position();
            engine::PhysicsFilter walls(BattleLayers::kObstaclesMask | BattleLayers::kScreensMask);
            walls.HitTriggers = true;
            for (const auto& hit :
                 engine::Physics::RaycastAll({eye, Normalized(body() - eye)}, Distance(eye, body()), walls)) {
                const Object& wall = hit.Collider->Owner();
                ASSERT_TRUE(hit.Collider->AttachedRigidbody() ||
                            (hit.Collider->IsTrigger() && wall.Layer() != BattleLayers::kScreens))
                    << "frame " << frame << ": behind " << wall.Name();
            }
        }
    }

    /// One shot at somebody other than the targets, and the time it takes them to hide.
    void WarnTheCast() {
        const uint8_t rounds = Pawn().GetItemInHand.ValueByteLo();
        ShootAt({EMissionStatus::Neutral, EMissionStatus::SideTarget1}, 60,
                [&] { return Pawn().GetItemInHand.ValueByteLo() < rounds; });
        ASSERT_LT(Pawn().GetItemInHand.ValueByteLo(), rounds) << "nobody but the targets showed";
        constexpr float kTimeToHide = 15;  // seconds
        for (const float end = Time::Now() + kTimeToHide; Result() == EWinState::None && Time::Now() < end;) Step();
    }

    void EnterTheMission() {
        EnterMatch(EntityType(GetParam()));
        ASSERT_EQ(hud::LocalGame().Mode(), EGameMode::PveSimple);
        ASSERT_TRUE(StepUntil([] { return IsMatchOn() && Player().Pawn() != Entity::Null; }));
        StepSeconds(2);
        ASSERT_EQ(Result(), EWinState::None);
    }

    /// The actions of the cast end with their man: none of them acts on him once the server has removed him. Only a
    /// state that his removal cut short fails, as it cannot be put back on a man who is gone.
    void TearDown() override {
        std::vector<std::string> failed;
        std::ranges::copy_if(_brains.Lines(), std::back_inserter(failed), [](const std::string& line) {
            const bool isLostRestore = line.find("action PlayStateAction") != std::string::npos &&
                                       line.find("no component battle::NpcData") != std::string::npos;
            return line.find("process ai action") != std::string::npos && !isLostRestore;
        });
        EXPECT_THAT(failed, testing::IsEmpty());
    }

private:
    engine::LogCapture _brains{engine::ELogSeverity::Info};
};

TEST_P(EveryMission, IsWonByShootingItsTargetsAndEndsInTheKillCamAndItsPay) {
    const uint32_t experience = Game::ProfileCache().Stats().Xp();
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));
    ExpectTheFallToBeSeen();

    // Through the summary and the loot, to the episode of the mission, inside the battle still.
    for (int presses = 0; presses < 12 && !StepUntil([] { return IsShown("Episodes"); }, 1); ++presses) {
        PressKey(Key::Space);
    }
    ASSERT_TRUE(IsShown("Episodes"));
    EXPECT_GT(Game::ProfileCache().Stats().Xp(), experience);
    EXPECT_GT(Game::ProfileCache().Matches()[EntityType(GetParam())].GetConditionsCount(), 0);
}

/// The player's character may be gone before the kill-cam has fired, in the close-up of the rifle: killed once the
/// mission is won, or taken with the session that the battle server ends a second after it. Its rifle, dropped, is
/// still there, and the shot still has a bullet to ride.
TEST_P(EveryMission, KeepsTheKillCamBulletWhenThePlayersCharacterGoesBeforeTheShot) {
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));
    ASSERT_TRUE(StepUntil([] { return Time::Scale() < 0.9f; }, 10));  // in the close-up
    const float map = Pawn().Position.y + 50;                         // the barrel's set is 100 m above the rifle
    const MobId me(hud::LocalWorld().LocalPlayerId());
    const SafeEntityManager client = hud::LocalWorld().ClientEntityManager();
    EntitiesWorld::Raise(client, MobDeathEvent{me, me, Pawn().GetItemInHand, Pawn().GetHeadPosition(), Vec3(0, -1, 0)});
    Step(2);
    EntitiesWorld::DestroyMob(client, me);
    // Beside the bullet, in the close look; the barrel's close-up, before it, holds the game still.
    ASSERT_TRUE(StepUntil([] { return Time::Scale() > 0.0001f && Time::Scale() < 0.002f; }, 20));
    const auto bullets = Scenes::FindAll<FinalShotBulletView>();
    EXPECT_TRUE(std::ranges::any_of(bullets, [map](const FinalShotBulletView* bullet) {
        return bullet->Owner().ActiveInHierarchy() && bullet->Owner().Position().y < map;
    })) << "no bullet flies over the map";
    ASSERT_TRUE(StepUntil([] { return Time::Scale() == 1; }, 20));  // the kill
}

/// A warned cast runs and hides, but never where it can no longer be taken: the mission is won, or lost by a flight.
TEST_P(EveryMission, IsStillDecidedAtTheRifleOnceAShotHasWarnedTheCast) {
    EnterTheMission();
    WarnTheCast();
    if (HasFatalFailure()) return;

    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 200);
    EXPECT_TRUE(Result() == EWinState::Win || HasATargetFled())
        << "a target stayed out of reach until the clock ran out";
}

/// The triangles of the scenery that is drawn with the details the player has on (all of them, as a new player has
/// them), in the world. Much of it stops no bullet (a palm's crown, a lamp's head, the pennants), yet hides a man all
/// the same.
std::vector<std::array<Vec3, 3>> SceneryDrawn() {
    std::vector<std::array<Vec3, 3>> triangles;
    for (const engine::Model* model : Scenes::FindAll<engine::Model>()) {
        if (!model->Owner().ActiveInHierarchy()) continue;
        const Object* parent = model->Owner().Parent();
        if (parent && parent->Name() != "Scenery") parent = parent->Parent();  // the details hang a level deeper
        if (!parent || parent->Name() != "Scenery") continue;
        for (const engine::MeshRenderer* renderer : model->Owner().GetAllInChildren<engine::MeshRenderer>()) {
            const engine::Mesh& mesh = *renderer->SharedMesh();
            const Mat4& world = renderer->Owner().WorldMatrix();
            const auto corner = [&](size_t index) {
                return Vec3(world * Vec4(mesh.Vertices.at(mesh.Indices[index]).Position, 1));
            };
            for (size_t index = 0; index + 2 < mesh.Indices.size(); index += 3) {
                triangles.push_back({corner(index), corner(index + 1), corner(index + 2)});
            }
        }
    }
    return triangles;
}

/// Whether the line from `from` to `to` passes through a triangle, from either side.
bool Crosses(std::span<const std::array<Vec3, 3>> triangles, Vec3 from, Vec3 to) {
    constexpr float kParallel = 1e-7f;
    const Vec3 along = to - from;
    for (const auto& [a, b, c] : triangles) {
        const Vec3 ab = b - a, ac = c - a, p = Cross(along, ac);
        const float det = Dot(ab, p);
        if (std::abs(det) < kParallel) continue;
        const Vec3 s = from - a;
        const float u = Dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 q = Cross(s, ab);
        const float v = Dot(along, q) / det, t = Dot(ac, q) / det;
        if (v >= 0 && u + v <= 1 && t > 0 && t < 1) return true;
    }
    return false;
}

/// Wherever a warned target runs to hide, the player can still reach him: from the point where the mission put him,
/// and from a point of every post, the head of the hiding man is within the turn that the point allows and behind
/// nothing, neither cover nor drawn scenery. A newcomer stays where he was put and looks about, and what he cannot
/// see there he does not look for; so from that point the head is also in sight all along the target's stroll before
/// the warning, since a goal of these missions is a head shot. (The missions whose targets run for a way out are lost
/// by the flight, and are left out.)
using Warned = EveryMission;

TEST_P(Warned, HidesItsTargetsOnlyWhereEveryPostOfThePlayerSeesThem) {
    EnterTheMission();
    const Vec3 eye = Pawn().GetFireOrigin() - Pawn().Position;  // the same on every point
    const std::vector<std::array<Vec3, 3>> scenery = SceneryDrawn();
    ASSERT_FALSE(scenery.empty());
    const auto sees = [&](const ShootPoint& point, Vec3 head) {
        const Vec3 from = point.ShootPosition() + eye;
        const float turn = DeltaAngle(point.YRotation(), EulerAngles(LookRotation(head - from)).y);
        return turn >= -point.MaxLeftAngle() && turn <= point.MaxRightAngle() &&
               !engine::Physics::Linecast(from, head, BattleLayers::kObstaclesMask) && !Crosses(scenery, from, head);
    };
    const EShootingLine playerLines = EntitiesWorld::GetGameSession(1).Settings().LinesTeamR();
    const ShootPoint* start = nullptr;
    for (const auto& post : Map::Current().GetTeamPoints(playerLines, false)) {
        for (const auto& point : *post) {
            if (!start ||
                Distance(point->ShootPosition(), Pawn().Position) < Distance(start->ShootPosition(), Pawn().Position)) {
                start = &*point;
            }
        }
    }
    ASSERT_TRUE(start);
    const auto npcOf = [](NpcView& view) -> const NpcData& {
        return EntitiesWorld::GetEntityManager(1).GetComponentData<NpcData>(
            EntitiesWorld::GetNpcFromId(MobId(1, view.Data().Id.Mob())));
    };
    const auto isTarget = [&](NpcView& view) {
        const EMissionStatus status = npcOf(view).Status;
        return status == EMissionStatus::MainTarget || status == EMissionStatus::SecondaryTarget;
    };
    int strolling = 0;
    for (NpcView* view : Scenes::FindAll<NpcView>()) {
        Object* calm = view->IsValid() ? view->Owner().FindDeep("Calm") : nullptr;
        if (!calm || !isTarget(*view)) continue;
        // The stroll goes from one of its points to the next and round again, on the open ground between them. A
        // lamp post or the fountain's bowl may hide the head for a stride or two; what hangs over the way must not.
        std::vector<Vec3> stops;
        for (const auto* move : calm->GetAllInChildren<pve::MoveToShootPointAction>(true)) {
            if (move->Destination) stops.push_back(move->Destination->Owner().Position());
        }
        if (stops.size() < 2) continue;
        ++strolling;
        const Vec3 head = view->Owner().FindDeep("Head")->Position() - view->Owner().Position();
        const auto glimpsed = [&](Vec3 at) {  // the middle of the head or either side of it
            const Vec3 across = Normalized(Cross(Vec3(0, 1, 0), at - start->ShootPosition())) * 0.1f;
            return sees(*start, at) || sees(*start, at + across) || sees(*start, at - across);
        };
        for (size_t leg = 0; leg < stops.size(); ++leg) {
            const Vec3 from = stops[leg], to = stops[(leg + 1) % stops.size()];
            constexpr float kStep = 0.5f;  // metres
            std::string hidden;
            int steps = 0, unseen = 0;
            for (float along = 0; along <= Distance(from, to); along += kStep, ++steps) {
                if (glimpsed(from + Normalized(to - from) * along + head)) continue;
                ++unseen;
                hidden += Format(" {0:N1}", along);
            }
            EXPECT_LE(unseen, steps / 10) << view->Owner().Name() << "'s head is out of sight of the point where the "
                                          << "player was put for more than a tenth of his way from " << from.x << " "
                                          << from.z << " to " << to.x << " " << to.z << ", at metres" << hidden;
        }
    }
    EXPECT_GT(strolling, 0) << "no target strolls";
    WarnTheCast();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Result(), EWinState::None);
    int hiding = 0;
    for (NpcView* view : Scenes::FindAll<NpcView>()) {
        if (!view->IsValid() || !view->Owner().GetInChildren<pve::PanicAction>(true)) continue;
        if (!isTarget(*view)) continue;
        EXPECT_EQ(npcOf(*view).State(), NpcData::EState::Fear) << view->Owner().Name() << " was not warned";
        ++hiding;
        // He ran for the nearest of his hiding places; a shot at another moment sends him to any of the others, where
        // he cowers as he does here.
        const Vec3 head = view->Owner().FindDeep("Head")->Position();
        const auto& places = view->Owner().GetInChildren<pve::PanicAction>(true)->DestinationPoints;
        const auto here = std::ranges::min_element(places, {}, [&](const Handle<Object>& place) {
            return Distance(place->Position(), view->Owner().Position());
        });
        ASSERT_NE(here, places.end());
        for (const Handle<Object>& place : places) {
            const Vec3 hidden = head + place->Position() - (*here)->Position();
            const std::string where = view->Owner().Name() + " hides at " + place->Name();
            EXPECT_TRUE(sees(*start, hidden)) << where << ", out of sight of the point where the player was put";
            for (const auto& post : Map::Current().GetTeamPoints(playerLines, false)) {
                EXPECT_TRUE(std::ranges::any_of(*post, [&](const auto& point) { return sees(*point, hidden); }))
                    << where << ", out of sight of " << post->Owner().Name();
            }
        }
    }
    EXPECT_GT(hiding, 0) << "nobody hides";
}

INSTANTIATE_TEST_SUITE_P(Battle, Warned, testing::Values(0xC901, 0xC903, 0xC911, 0xC913),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

TEST_P(EveryMission, IsLostWithItsHostageAndSaysSo) {
    EnterTheMission();
    ShootAt({EMissionStatus::Hostage}, 150);
    ASSERT_EQ(Result(), EWinState::Defeat);
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchSummaryWindow"); }, 30));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Defeat"));
    // Headed as any battle is, and told what it was about.
    const auto [map, intensity] = MapAndIntensity(EntityType(GetParam()));
    EXPECT_EQ(TextOf("MatchSummaryWindow/Match"), map + ":" + intensity);
    EXPECT_EQ(TextOf("MatchSummaryWindow/Description"),
              Game::LocalizerFunc(EntityType(GetParam()).LocalizeDescriptionKey()));
    // Only its main goal is marked, and unmet.
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Flags/Missed"));
    EXPECT_FALSE(IsShown("MatchSummaryWindow/Flags/Met"));
}

/// A player who stays up in the open after the first shot is taken down, and the men who fired at him stand by
/// without a fault, for nobody is left to look for: the fixture's end fails on any action of theirs that threw.
using InTheOpen = EveryMission;

TEST_P(InTheOpen, IsLostWithAPlayerWhoStaysUpAndTheCastStandsBy) {
    // A guard's shot is shown on his own figure: its rifle flashes.
    const auto isAGuardsRifleFlashing = [] {
        return std::ranges::any_of(Scenes::FindAll<NpcWeaponView>(), [](const NpcWeaponView* rifle) {
            return std::ranges::any_of(rifle->Owner().GetAllInChildren<ParticleSystem>(),
                                       [](const ParticleSystem* flash) { return flash->IsPlaying(); });
        });
    };
    EnterTheMission();
    EXPECT_FALSE(isAGuardsRifleFlashing());
    const uint8_t rounds = Pawn().GetItemInHand.ValueByteLo();
    PressKey(Key::MouseRight);
    // One round wide of them all, which warns the cast.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Pawn().States.IsAim()) PressKey(Key::MouseLeft);
            return Pawn().GetItemInHand.ValueByteLo() < rounds;
        },
        10));
    EXPECT_TRUE(StepUntil(isAGuardsRifleFlashing, 30));
    ASSERT_TRUE(StepUntil([] { return Result() != EWinState::None; }, 150));
    ASSERT_GT(MissionPlayer().TotalDeaths, 0) << "the mission was lost before the guards shot";
    StepSeconds(10);  // the cast goes on until the session closes
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchSummaryWindow"); }, 30));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Defeat"));
}

// The lookout's men have no way out to run for, so that only the rifles decide it.
INSTANTIATE_TEST_SUITE_P(Battle, InTheOpen, testing::Values(0xC901),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

/// A player who keeps to cover: he rises, takes a moment to settle the reticle on a dealer, fires once and ducks
/// again while the bolt works, as a newcomer who has read the lesson would; one who knows the courier runs shoots him
/// first, and one who does not takes the buyer first.
using FromCover = EveryMission;

TEST_P(FromCover, IsWonByAPlayerWhoDucksBetweenShotsWhicheverDealerHeTakesFirst) {
    constexpr float kSettle = 1.2f;   // seconds from the raised scope to the shot
    constexpr float kDuck = 1.5f;     // seconds in cover after each shot
    constexpr uint8_t kCourier = 16;  // the first man the player is sent for, who runs
    using enum EMissionStatus;
    for (const bool courierFirst : {true, false}) {
        if (!courierFirst) Restart();
        const auto first = [&](NpcView& view) { return (view.Data().Id.Mob() == kCourier) == courierFirst; };
        EnterTheMission();
        float raisedAt = -1, duckedAt = Time::Now() - kDuck;
        for (const float end = Time::Now() + 170; Result() == EWinState::None && Time::Now() < end; Step()) {
            const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
            if (!pawn) continue;
            if (!pawn->States.IsAim()) {
                raisedAt = -1;
                if (pawn->GetItemInHand.ValueByteLo() == 0) {
                    if (!pawn->IsReloading()) PressKey(Key::R);
                } else if (Time::Now() - duckedAt > kDuck) {
                    PressKey(Key::MouseRight);
                }
                continue;
            }
            if (raisedAt < 0) raisedAt = Time::Now();
            auto chest = Sighted({MainTarget, SecondaryTarget}, true, first);
            if (!chest) chest = Sighted({MainTarget, SecondaryTarget}, true);
            if (!chest && Time::Now() - raisedAt > 2 * kSettle) {
                PressKey(Key::MouseRight);
                duckedAt = Time::Now();
            } else if (chest && TurnTowards(*chest, kSteadyAim) && Time::Now() - raisedAt > kSettle) {
                PressKey(Key::MouseLeft);
                StepSeconds(0.3);
                PressKey(Key::MouseRight);
                duckedAt = Time::Now();
            }
        }
        EXPECT_EQ(Result(), EWinState::Win)
            << "lost with " << MissionPlayer().TotalDeaths << " deaths and " << MissionPlayer().TotalShoots
            << " rounds fired, with " << (courierFirst ? "the courier" : "the buyer") << " first";
    }
}

/// The handover happens at every round: the courier and the buyer stand at the fountain together each time the
/// courier comes back, so that a player who lets the first meeting pass gets another.
using Handover = EveryMission;

TEST_P(Handover, HasItsDealersMeetAtTheFountainAtEveryRound) {
    EnterTheMission();
    const auto pointAt = [](std::string_view name) {
        for (const ShootPoint* point : Scenes::FindAll<ShootPoint>()) {
            if (point->Owner().Name() == name) return point->Owner().Position();
        }
        throw std::runtime_error("no point " + std::string(name));
    };
    const auto standsAt = [](uint8_t mob, Vec3 point) {
        return std::ranges::any_of(Scenes::FindAll<NpcView>(), [&](NpcView* view) {
            return view->IsValid() && view->Data().Id.Mob() == mob && Distance(view->Owner().Position(), point) < 1.5f;
        });
    };
    const Vec3 courierAt = pointAt("Fountain"), buyerAt = pointAt("FountainWest");
    int meetings = 0;
    bool together = false;
    for (const float end = Time::Now() + 170; Time::Now() < end; Step()) {
        const bool now = standsAt(16, courierAt) && standsAt(17, buyerAt);
        if (now && !together) ++meetings;
        together = now;
    }
    EXPECT_GE(meetings, 3);
}

INSTANTIATE_TEST_SUITE_P(Battle, Handover, testing::Values(0xC902),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

/// A mission with two men to take is won only once both are down: with one of them standing when the time is up, it
/// is lost, and its main goal is not met on any screen.
using TwoMarks = EveryMission;

TEST_P(TwoMarks, IsLostWhenTheTimeRunsOutWithOneOfThemStanding) {
    // The first of them, who in a mission with a way out is the one who runs for it: the other only hides.
    constexpr uint8_t kFirstMark = 16;
    EnterTheMission();
    ShootAt(
        {EMissionStatus::MainTarget}, 150, [] { return Mission().MainTargetsKilled > 0; },
        [](NpcView& view) { return view.Data().Id.Mob() == kFirstMark; });
    ASSERT_EQ(Mission().MainTargetsKilled, 1);
    ASSERT_EQ(Result(), EWinState::None);
    // Into cover, to sit out the clock.
    if (Pawn().States.IsAim()) PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Result() != EWinState::None; }, 240));
    EXPECT_EQ(Result(), EWinState::Defeat);
    // Lost to the clock: the player stands, with rounds to spare.
    EXPECT_EQ(MissionPlayer().TotalDeaths, 0);
    EXPECT_LT(MissionPlayer().TotalShoots, Mission().ShootsToLose);

    ASSERT_TRUE(StepUntil([] { return Game::BattleDistributor().BattleResults().has_value(); }, 30));
    EXPECT_FALSE(hud::IsMissionGoalDone(BattleScoreTypeId::PveMainGoal, *Game::BattleDistributor().BattleResults()));
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchSummaryWindow"); }, 30));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Defeat"));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Flags/Missed")) << "the main goal, unmet";
    EXPECT_FALSE(IsShown("MatchSummaryWindow/Flags/Met"));
}

/// A side goal's man who falls while the mission goes on is ticked off on the HUD then, not only on the summary.
using SideGoal = EveryMission;

TEST_P(SideGoal, IsTickedOnTheHudAsItsManFalls) {
    EnterTheMission();
    ShootAt({EMissionStatus::SideTarget1}, 150, [] { return Mission().SideGoal1Completed(); });
    ASSERT_TRUE(Mission().SideGoal1Completed());
    ASSERT_EQ(Result(), EWinState::None);
    StepSeconds(1.5);  // for the goals' rebinder
    std::vector<bool> ticked;
    Shown("Goals").Visit(
        [&](Object& row) {
            if (row.Name() == "Goal") ticked.push_back(row.Require<BindableDataStore>().GetBoolean("IsDone"));
        },
        false);
    const auto& goals = EntityType(GetParam()).RequiredInfo<MatchInfo>().Rewards().GetRewards();
    ASSERT_EQ(ticked.size(), goals.size());
    for (size_t index = 0; index < goals.size(); ++index) {
        EXPECT_EQ(ticked[index], goals[index].ScoreType == BattleScoreTypeId::PveSideGoal_1) << "goal " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, SideGoal, testing::Values(0xC901, 0xC902),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

/// The advice to move comes to a player who stands in the open without a shot for long, even one who watches the cast
/// through the scope, waiting for the handover; a shot starts the count again.
using MoveAdvice = EveryMission;

TEST_P(MoveAdvice, ComesToAPlayerWhoHasNotFiredForLongWhateverHeWatches) {
    using enum EMissionStatus;
    EnterTheMission();
    auto* advice = Scenes::Find<pve::AdviceMoveTrigger>();
    ASSERT_TRUE(advice);
    int fired = 0;
    advice->Fired().Connect(advice, [&fired] { ++fired; });
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 3));
    const auto watch = [this](float seconds) {
        for (const float end = Time::Now() + seconds; Time::Now() < end; Step()) {
            if (const auto chest = Sighted({MainTarget, Neutral, SideTarget1}, false)) TurnTowards(*chest);
        }
    };
    watch(advice->TimeWithoutAction - 5);
    EXPECT_EQ(fired, 0) << "too early";
    watch(10);
    EXPECT_EQ(fired, 1) << "he has watched the cast without a shot for long";
}

INSTANTIATE_TEST_SUITE_P(Battle, MoveAdvice, testing::Values(0xC902),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

INSTANTIATE_TEST_SUITE_P(Battle, TwoMarks, testing::Values(0xC902, 0xC911, 0xC912, 0xC913, 0xC914),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

INSTANTIATE_TEST_SUITE_P(Battle, FromCover, testing::Values(0xC901, 0xC902),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

/// The server judges a bullet against the pose of the figure that the player sees. A head shot from the portico at
/// the lookout, while he stands by the bench, kills him every time; the flinch that the first bullet to land (the
/// player's own, a frame ahead of the server's) would set off must not turn the head away from the server's.
class AimedAtTheHead : public EveryMission {
protected:
    /// The kill that ends the mission is its one head shot, which the HUD counts as the results do.
    void ExpectTheHudToTickTheHeadShots() {
        ASSERT_TRUE(StepUntil([] { return Game::BattleDistributor().BattleResults().has_value(); }, 30));
        ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));
        StepSeconds(0.2);  // a button takes clicks a tenth of a second after it shows
        PressKey(Key::Space);
        ASSERT_TRUE(StepUntil([] { return !IsShown("FinalShotWindow") && IsShown("Goals/Goal"); }, 10));
        StepSeconds(1.5);  // the rows are bound again every second
        std::vector<std::pair<std::string, bool>> rows;
        for (BindableDataStore* row : Shown("Goals").GetAllInChildren<BindableDataStore>()) {
            rows.emplace_back(row->GetString("Description"), row->GetBoolean("IsDone"));
        }
        const auto headShots = std::ranges::find_if(
            rows, [](const auto& row) { return row.first.find("head shots") != std::string::npos; });
        ASSERT_NE(headShots, rows.end());
        EXPECT_TRUE(headShots->second) << headShots->first;
    }
};

TEST_P(AimedAtTheHead, KillsTheLookoutAtEveryTry) {
    constexpr int kTries = 4;  // each a frame later than the one before, against the server's ticks
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) Restart();
        EnterTheMission();
        bool fired = false;
        for (const float end = Time::Now() + 60; !fired && Time::Now() < end; Step()) {
            const NpcView* lookout = Living(EMissionStatus::MainTarget);
            if (!lookout) continue;
            if (!Pawn().States.IsAim()) {
                PressKey(Key::MouseRight);
                continue;
            }
            const Vec3 head = lookout->Owner().FindDeep("Head")->Position();
            if (engine::Physics::Linecast(Player().CameraPosition(), head, BattleLayers::kObstaclesMask)) continue;
            if (TurnTowards(head, kSteadyAim)) {
                StepSeconds(1);  // the sway settles, the reticle held on the head
                Step(attempt);
                if (!TurnTowards(head, kSteadyAim)) continue;
                PressKey(Key::MouseLeft);
                fired = true;
            }
        }
        ASSERT_TRUE(fired) << "try " << attempt << ": the lookout never stood in sight";
        StepSeconds(1);
        EXPECT_EQ(Result(), EWinState::Win) << "try " << attempt << ": the head shot did not count";
        if (attempt == 0) ExpectTheHudToTickTheHeadShots();
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, AimedAtTheHead, testing::Values(0xC901),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

/// A mission's goals are flags of how it ended, which the battle's results bring a moment after the win: the HUD ticks
/// the won goal from them, though the battle counted nothing for it.
using WonMission = EveryMission;

TEST_P(WonMission, TicksItsGoalOnTheHudOnceTheResultsHaveCome) {
    const auto isMainGoalTicked = [] { return Shown("Goals/Goal").Require<BindableDataStore>().GetBoolean("IsDone"); };
    EnterTheMission();
    ASSERT_TRUE(StepUntil([] { return IsShown("Goals/Goal"); }, 5));
    ASSERT_FALSE(isMainGoalTicked());
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    ASSERT_TRUE(StepUntil([] { return Game::BattleDistributor().BattleResults().has_value(); }, 30));
    // The kill cam hides the HUD; past it the goals show again under the verdict, until the summary comes.
    ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));
    StepSeconds(0.2);  // a button takes clicks a tenth of a second after it shows
    PressKey(Key::Space);
    ASSERT_TRUE(StepUntil([] { return !IsShown("FinalShotWindow") && IsShown("Goals/Goal"); }, 10));
    EXPECT_TRUE(isMainGoalTicked());
}

/// Between the winning kill and the verdict the kill cam replays the shot.
TEST_P(WonMission, ReplaysTheShotBeforeTheVerdict) {
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    ASSERT_TRUE(StepUntil([] { return hud::LocalGame().State() >= GameMode::EState::Ending; }, 1));
    ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 1)) << "the replay follows the kill at once";
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchVictoryWindow/Victory"); }, 30));
    EXPECT_FALSE(IsShown("FinalShotWindow"));
}

/// The camera follows the fall of the target's ragdoll: a target without one leaves it nothing to follow, and the
/// replay says so and closes.
TEST_P(WonMission, ClosesTheReplayWithAnErrorWhenTheTargetHasNoRagdoll) {
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    ASSERT_TRUE(StepUntil([] { return IsShown("FinalShotWindow"); }, 10));
    const Handle<NpcView> target = NpcView::FindView(MobId::GetClientId(Mission().WinByKilledTarget));
    ASSERT_TRUE(target);
    for (Rigidbody* bone : target->Owner().GetAllInChildren<Rigidbody>(true)) bone->DestroyImmediate();
    ASSERT_TRUE(StepUntil([] { return !IsShown("FinalShotWindow"); }, 20));
    EXPECT_EQ(Errors.Take("[FinalShotWindow] The NPC whose death won the mission has no ragdoll to follow"), 1);
}

/// The missions that follow the summary open over it: the way back returns to the screen beneath, and their LOBBY
/// button leaves the finished battle.
TEST_P(WonMission, GoesBackFromItsEpisodeToTheScreenBeneathAndLeavesByTheLobbyButton) {
    EnterTheMission();
    ShootAt({EMissionStatus::MainTarget, EMissionStatus::SecondaryTarget}, 150);
    ASSERT_EQ(Result(), EWinState::Win);
    for (int presses = 0; presses < 12 && !StepUntil([] { return IsShown("Episodes"); }, 1); ++presses) {
        PressKey(Key::Space);
    }
    ASSERT_TRUE(IsShown("Episodes"));
    PressKey(Key::Escape);
    ASSERT_TRUE(StepUntil([] { return !IsShown("Episodes"); }, 2));
    EXPECT_TRUE(IsShown("MatchSummaryWindow"));
    EXPECT_FALSE(IsBackInTheLobby());

    for (int presses = 0; presses < 12 && !StepUntil([] { return IsShown("Episodes"); }, 1); ++presses) {
        PressKey(Key::Space);
    }
    ASSERT_TRUE(IsShown("Episodes"));
    Click("Episodes/ExitToHq");
    EXPECT_TRUE(StepUntil(IsBackInTheLobby));
}

INSTANTIATE_TEST_SUITE_P(Battle, WonMission, testing::Values(0xC901),
                         [](const auto& test) { return Format("{0:X4}", test.param); });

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

/// A mission of few rounds, which a player who spends them on the sky loses with the last.
class MissionOfFewRounds : public EveryMission {
protected:
    /// Half a minute in the open after the alarm is more than a player lives through; here only the rounds count.
    static void KeepTheGuardsFromKilling() {
        const SafeEntityManager server = EntitiesWorld::GetEntityManager(1);
        if (auto* pawn = server.TryGetComponent<MobData>(EntitiesWorld::GetMobFromId(MobId(1, Pawn().Id().Mob())))) {
            pawn->SetHitPoints(pawn->Stats.MaxHitPoints());
        }
    }
};

TEST_P(MissionOfFewRounds, IsLostWithItsLastRoundAndNotBefore) {
    EnterTheMission();
    const int rounds = Mission().ShootsToLose;
    ASSERT_LT(rounds, 100);
    const auto fired = [] {
        return EntitiesWorld::GetEntityManager(1).GetComponentData<PlayerData>(Mission().Player).TotalShoots;
    };
    StepSeconds(0.5);
    const Vec3 sky = Player().CameraPosition() + Vec3{0, 40, 0} + Player().Forward() * 60.0f;  // above every roof
    for (const float end = Time::Now() + 120; fired() < rounds && Result() == EWinState::None && Time::Now() < end;
         Step()) {
        if (Pawn().GetItemInHand.ValueByteLo() == 0) {
            if (!Pawn().IsReloading()) PressKey(Key::R);
        } else if (!Pawn().States.IsAim()) {
            PressKey(Key::MouseRight);
        } else if (TurnTowards(sky, 3)) {
            PressKey(Key::MouseLeft);
        }
        if (fired() == rounds - 1) EXPECT_EQ(Result(), EWinState::None) << "one round is left";
        KeepTheGuardsFromKilling();
    }
    ASSERT_EQ(fired(), rounds);
    StepSeconds(1.5);
    EXPECT_EQ(Result(), EWinState::Defeat);
    EXPECT_EQ(MissionPlayer().TotalDeaths, 0) << "lost to the guards, not to the rounds";
}

INSTANTIATE_TEST_SUITE_P(Battle, MissionOfFewRounds, testing::Values(0xC913),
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

/// Once a shot has raised the alarm, the guards of a mission take a good part of the health of a player who stands
/// in the open for ten seconds, and leave one who has taken cover whole. Each mission is one draw of chance; the
/// average over all of them is what a player feels.
TEST_F(Battle, AMissionIsDangerousInTheOpenOnceTheAlarmIsUpAndSafeInCover) {
    constexpr std::array kMissions{0xC901, 0xC902, 0xC903, 0xC904, 0xC911, 0xC912, 0xC913, 0xC914};
    constexpr float kExposure = 10;  // seconds
    float lostInTheOpen = 0, lostInCover = 0;
    for (const bool takesCover : {false, true}) {
        for (const int mission : kMissions) {
            if (takesCover || mission != kMissions.front()) Restart();
            EnterMatch(EntityType(static_cast<uint16_t>(mission)));
            ASSERT_TRUE(StepUntil([] { return IsMatchOn() && Player().Pawn() != Entity::Null; }));
            StepSeconds(2);
            const int rounds = Pawn().GetItemInHand.ValueByteLo();
            const Vec3 sky = Player().CameraPosition() + Vec3{0, 40, 0} + Player().Forward() * 60.0f;
            for (const float end = Time::Now() + 10; Pawn().GetItemInHand.ValueByteLo() == rounds && Time::Now() < end;
                 Step()) {
                if (!Pawn().States.IsAim()) {
                    PressKey(Key::MouseRight);
                } else if (TurnTowards(sky, 3)) {
                    PressKey(Key::MouseLeft);
                }
            }
            ASSERT_LT(Pawn().GetItemInHand.ValueByteLo(), rounds) << mission;
            if (takesCover) {
                StepSeconds(0.3);
                if (Pawn().States.IsAim()) PressKey(Key::MouseRight);
                StepSeconds(0.3);
                PressKey(Key::Space);
                ASSERT_TRUE(StepUntil([] { return Pawn().States.IsInCover(); }, 3)) << mission;
            }
            const float before = Pawn().HitPoints();
            StepSeconds(kExposure);
            ASSERT_EQ(Pawn().States.IsInCover(), takesCover) << mission;
            const float lost = (before - Pawn().HitPoints()) / Pawn().Stats.MaxHitPoints();
            (takesCover ? lostInCover : lostInTheOpen) += lost / kMissions.size();
        }
    }
    EXPECT_GT(lostInTheOpen, 0.2f) << "the guards are hardly a threat";
    EXPECT_LT(lostInTheOpen, 0.6f) << "a player who is caught in the open has no time to reach cover";
    EXPECT_LT(lostInCover, 0.05f) << "cover does not shelter the player";
}

TEST_F(Battle, IsLeftThroughTheMenu) {
    const SerializeData& pipelines = Game::Settings()->SerializedData;
    EnterMatch(kTeamMatch);
    EXPECT_EQ(Graphics::Current().RenderPipeline, pipelines.CoreGame);
    StepSeconds(2);
    PressKey(Key::Escape);
    StepSeconds(0.3);
    Click("PauseMenu/Leave");
    Click("LeaveOffline/Right");
    EXPECT_TRUE(StepUntil(IsBackInTheLobby));
    EXPECT_FALSE(Input::IsMouseCaptured());
    EXPECT_EQ(Graphics::Current().RenderPipeline, pipelines.MetaGame);
}

}  // namespace
}  // namespace boot
