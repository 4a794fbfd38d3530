#include <optional>

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/world/entities_world.h"
#include "boot/screens/loader_view.h"
#include "core/game/state_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "modes/session/mode_components.h"
#include "pve/npc/npc_view.h"
#include "pve/tutorial/local_character.h"
#include "pve/tutorial/quarn_actions.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "support/client_boot/online_game.h"
#include "support/views/aiming.h"
#include "ui/binding/data_store.h"

namespace boot {
namespace {

constexpr EntityType kFirstLesson{0xC801};
constexpr EntityType kSecondLesson{0xC802};

bool IsIn(EntityType match) {
    return Game::World() && !Game::StateManager().IsLoading() && hud::LocalGame().MatchId() == match &&
           hud::LocalGame().State() == GameMode::EState::GameLoop;
}

bool IsOnTheHub() {
    return GameView::Meta() && !Game::StateManager().IsLoading() && IsShown("Hub");
}

/// How much of the lesson's words can be seen.
float LessonAlpha() {
    const CanvasGroup* group = Shown("Lesson").Get<CanvasGroup>();
    return group ? group->Alpha() : 1;
}

/// Whether the HUD ticks the match's first goal.
bool IsFirstGoalTicked() {
    return Shown("Goals/Goal").Require<BindableDataStore>().GetBoolean("IsDone");
}

/// The middle of a round board that the player sees: scenery that a bullet passes through.
std::optional<Vec3> SeenBoard(const PlayerController& player) {
    constexpr float kHalfHeight = 0.65f;  // of a board, 1.3 m square
    for (const SurfaceMaterialType* surface : Scenes::FindAll<SurfaceMaterialType>()) {
        const auto* board = surface->Owner().Get<engine::Collider>();
        if (surface->Density != MaterialDensity::Penetrable || !board) continue;
        const Bounds bounds = board->WorldBounds();
        if (std::abs(bounds.Extents.y - kHalfHeight) > 0.01f) continue;
        const auto seen =
            engine::Physics::Linecast(player.CameraPosition(), bounds.Center, BattleLayers::kObstaclesMask);
        if (seen && seen->Collider == board) return bounds.Center;
    }
    return std::nullopt;
}

/// Where a label's words are drawn on the screen, as wide as they are; `side` is where they keep to in its rectangle,
/// 0 at the left and 1 at the right.
Rect WordsAcross(std::string_view name, float side) {
    const Text& text = *Shown(name).GetInChildren<Text>();
    const RectTransform& place = RectTransform::Of(text.Owner());
    const Rect rect = place.ScreenRect();
    const float width = text.Shown().Size.x * rect.width / place.Size().x;
    const float left = side * (rect.width - width);
    return {rect.x + left, rect.y, width, rect.height};
}

bool IsOnboardingDone() {
    return Game::ProfileCache().Matches().IsGroupMatchesPartialDone(Game::Info().Matches().OnBoardingGroup());
}

/// What a new player meets: the lessons first, whatever happens in them. Offline it steps the frames, online it
/// waits for the servers.
template <class Client>
class Lessons : public Client {
protected:
    using Client::Client;

    bool Until(const std::function<bool()>& condition, double seconds = 60) {
        if constexpr (std::is_base_of_v<OnlineGame, Client>) return this->PlayUntil(condition, seconds);
        return this->StepUntil(condition, seconds);
    }

    /// As a player who leaves the mouse alone until the clock runs out. A lesson is won where its targets fell by then,
    /// which `won` arranges. `prize`, when given, is what a won lesson's prize reads beside its picture; empty for a
    /// box, which is named.
    void WaitOutTheMatch(bool won, std::optional<std::string_view> prize = {}) {
        const uint16_t id = hud::LocalWorld().RemoteSessionId();
        GameModeData* session = EntitiesWorld::TryGetGameSession(id);
        ASSERT_NE(session, nullptr);
        EXPECT_FALSE(IsFirstGoalTicked());
        if (won) {
            for (const auto& [entity, each] : EntitiesWorld::EnumerateSessions(false)) {
                const SafeEntityManager server = EntitiesWorld::GetEntityManager(each->SessionId());
                if (auto* mission = server.TryGetComponent<modes::PveSimpleGameModeData>(entity))
                    mission->MainTargetsKilled = mission->MainTargetsCount;
            }
            // A lesson between teams is won by the team ahead.
            const uint8_t team = hud::LocalWorld().LocalPlayerTeam();
            const auto scores = session->Score.TeamScores();
            if (team < 2 && scores[team] <= scores[1 - team])
                session->Score.AddTeamScore(team, static_cast<uint16_t>(scores[1 - team] - scores[team] + 1));
        }
        session->UpdatePlayTime(session->MatchTimeLeft().TotalSeconds());
        ASSERT_TRUE(Until([] { return hud::LocalGame().State() >= GameMode::EState::Ending; }));
        if (won) {
            EXPECT_TRUE(Until(IsFirstGoalTicked, 2)) << "the lesson is finished";
        } else {
            EXPECT_FALSE(Until(IsFirstGoalTicked, 2)) << "a lost lesson's goal is not met";
            ASSERT_TRUE(Until([] { return IsShown("MatchSummaryWindow"); }, 120));
            EXPECT_FALSE(IsShown("MatchSummaryWindow/Flags/Met")) << "nor is it on the summary, which pays nothing";
        }
        if (prize) {
            ASSERT_TRUE(Until([] { return IsShown("MatchSummaryWindow"); }, 120));
            EXPECT_TRUE(IsShown("MatchSummaryWindow/Matches/PaidOut")) << "a lesson's goals are done once";
            EXPECT_TRUE(IsShown("MatchSummaryWindow/Flags/Met")) << "a goal that the lesson has paid reads as met";
            if (prize->empty()) {
                EXPECT_TRUE(Until([] { return IsShown("Prize/Reward/Box"); }, 10));
                EXPECT_FALSE(IsShown("Prize/Reward/Amount"));
            } else {
                EXPECT_TRUE(Until([] { return IsShown("Prize/Reward/Amount"); }, 10));
                EXPECT_EQ(TextOf("Prize/Reward/Amount"), *prize);
            }
        }
        LeaveThroughTheSummary();
    }

    void LeaveThroughTheSummary() {
        ASSERT_TRUE(Until([] { return IsShown("MatchSummaryWindow"); }, 120));
        EXPECT_EQ(IsShown("MatchSummaryWindow/Victory"), !IsShown("MatchSummaryWindow/Defeat"));
        EXPECT_FALSE(IsShown("MatchSummaryWindow/ToLobby")) << "a lesson leads on, not back to the hub";
        for (int presses = 0; presses < 12 && !Until(IsOnTheHub, 1); ++presses) PressKey(Key::Space);
        ASSERT_TRUE(IsOnTheHub());
        constexpr float kGreetingSeconds = 2;  // for so long the lobby may take no clicks
        this->StepSeconds(kGreetingSeconds);
        ASSERT_TRUE(Until([] { return !IsShown("GameView/Overlay/Blackout"); })) << "the lobby takes clicks";
    }
};

class Onboarding : public Lessons<OfflineGame> {
protected:
    Onboarding() { PlaysOnboarding = true; }

    /// Through the first lesson as a player who waits, and into the second until its first words show.
    void ComeToTheSecondLesson() {
        BootToLobby();
        ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
        WaitOutTheMatch(true);
        Click("Battle");
        ASSERT_TRUE(StepUntil([] { return IsIn(kSecondLesson); }));
        ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Advice"); }));
    }
};

class OnlineOnboarding : public Lessons<OnlineGame> {
protected:
    OnlineOnboarding() : Lessons<OnlineGame>(true) {}
};

/// The keys of every tip that the loading screen may show now.
std::set<std::string> TipsOfTheLoading() {
    std::set<std::string> keys;
    std::vector<GameTipInfo> shown;
    for (GameTipInfo tip; std::ranges::count(shown, tip = Game::Info().GameTipsGdInfoSection().GetTip(
                                                        Game::ProfileCache().Stats().Level(), shown)) == 0;) {
        keys.insert(tip.LocalizationKey);
        shown.push_back(tip);
    }
    return keys;
}

TEST_F(Onboarding, TeachesTheKeysStepByStep) {
    BootToLobby();
    ASSERT_TRUE(StepUntil([] { return IsShown("Loading/Words/Match"); }));
    const std::set<std::string> tips = TipsOfTheLoading();
    EXPECT_TRUE(tips.contains(Scenes::Find<LoaderView>()->CurrentTipKey()));
    EXPECT_FALSE(tips.contains("Tips/Perk")) << "the lesson's loading speaks of nothing that it has not met";
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Look"); }));
    EXPECT_EQ(TextOf("Look/Keys/KeyCap"), "Mouse");
    PressKey(Key::Tab);
    StepSeconds(0.5);
    EXPECT_EQ(LessonAlpha(), 0) << "the scores are not drawn under the lesson's words";
    PressKey(Key::Tab);
    StepSeconds(0.5);
    EXPECT_EQ(LessonAlpha(), 1);

    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Aim"); }, 10)) << "looking around takes a moment";
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Zoom"); }, 5));
    TurnWheel(0.5);  // a smooth wheel's short turn
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Fire"); }, 5)) << "any zoom past the scope's rest counts";
    PlayerController& player = *hud::LocalWorld().MainPlayerController();
    const auto board = SeenBoard(player);
    ASSERT_TRUE(board);
    ASSERT_TRUE(StepUntil([&] { return scene::TurnTowards(player, *board); }, 5));
    StepSeconds(0.5);
    EXPECT_FALSE(IsShown("Fire/OnTarget")) << "a board is no target";
    const pve::NpcView& target = *Scenes::Find<pve::NpcView>();
    const Vec3 chest = target.Owner().FindDeep("Chest")->Require<engine::Collider>().WorldBounds().Center;
    ASSERT_TRUE(StepUntil([&] { return scene::TurnTowards(player, chest); }, 5));
    EXPECT_TRUE(StepUntil([] { return IsShown("Fire/OnTarget"); }, 1));
    ASSERT_TRUE(StepUntil([&] { return scene::TurnTowards(player, *board); }, 5));
    EXPECT_TRUE(StepUntil([] { return !IsShown("Fire/OnTarget"); }, 1)) << "the word goes with the target";

    for (int shot = 0; shot < 5 && !StepUntil([] { return IsShown("Lesson/Steps/Cover"); }, 2); ++shot) {
        PressKey(Key::MouseLeft);
    }
    ASSERT_TRUE(IsShown("Lesson/Steps/Cover"));
    PressKey(Key::Space);
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Move"); }, 5));
    // The lesson starts at the left end of the line, where A goes nowhere: only D is named.
    ASSERT_TRUE(StepUntil([] { return TextOf("Move/Keys/KeyCap") == "D"; }, 1));
    EXPECT_EQ(TextOf("Move/Text"), Game::LocalizerFunc("Lesson/MoveRight"));
    PressKey(Key::D);
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Heal"); }, 10));
    EXPECT_EQ(TextOf("Heal/Keys/KeyCap"), "E");
    // Once the hit has landed, the medkit stands alone above a shade, ringed.
    ASSERT_TRUE(StepUntil([] { return IsShown("HintBubble"); }, 3));
    EXPECT_EQ(TextOf("HintBubble/Content/Words/Text"), Game::LocalizerFunc("Hint/MedkitLesson"));
    EXPECT_TRUE(IsShown("Copy of Medkit/highlight"));
    StepSeconds(1);
    PressKey(Key::E);
    EXPECT_TRUE(StepUntil([] { return IsShown("Lesson/Steps/Finish"); }, 5)) << "the key still heals";
    EXPECT_TRUE(StepUntil([] { return !IsShown("HintBubble"); }, 2));
}

TEST_F(Onboarding, ALostLessonPaysNoGoalAndIsPlayedAgainAtTheNextStart) {
    BootToLobby();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    WaitOutTheMatch(false);
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), 1u) << "a lost lesson counts as played";
    EXPECT_FALSE(Game::ProfileCache().Matches()[kFirstLesson].IsPartialgDone(kFirstLesson.RequiredInfo<MatchInfo>()))
        << "a lost lesson is not done";

    Click("Battle");
    ASSERT_TRUE(StepUntil([] { return IsIn(kSecondLesson); })) << "the lobby goes on by the lessons played";
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/Advice"); }));
    // One box, whatever it holds: a count beside it would promise several.
    WaitOutTheMatch(true, "");
    EXPECT_FALSE(IsOnboardingDone()) << "the lost lesson is still to win";

    Restart();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); })) << "the start takes up the lost lesson";
    WaitOutTheMatch(true, "+150");
    EXPECT_TRUE(IsOnboardingDone());
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), 3u);

    Restart();
    EXPECT_TRUE(IsOnTheHub()) << "no lesson again";
}

/// Where the legs of the hub's hero stand on the screen: around his hips, knees and ankles as the hub's camera sees
/// them.
Rect HeroLegsOnScreen() {
    const lobby_ui::Hero3DModel& hero = lobby_ui::MetaGameView::Current().MainHero3DModel();
    Vec2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
    for (const std::string side : {"Left", "Right"}) {
        for (const char* bone : {"UpperLeg", "LowerLeg", "Foot"}) {
            const Object* joint = hero.GetBoneTransform(side + bone);
            if (!joint) throw std::runtime_error("the hero has no " + side + bone);
            const Vec2 seen(Camera::Main()->WorldToScreenPoint(joint->Position()));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    return Rect::FromCorners(low, high);
}

/// The hub's tip between the lessons and the one after them, on a 4:3, a short and a wide screen: the hero stands in
/// the middle at every size, and beside him on the right a 4:3 screen leaves no room. On the left the tip may reach
/// over the menu's buttons, but not over their words.
TEST_F(Onboarding, TheHubsTipsStandClearOfTheHerosLegsAndTheMenusWordsOnEveryScreen) {
    const auto meet = [](const Rect& a, const Rect& b) {
        return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
    };
    const auto expectClear = [&](std::string_view tip) {
        for (const auto [width, height] : {std::pair{960, 720}, std::pair{1024, 600}, std::pair{1280, 720}}) {
            engine::Screen::SetSize(width, height);
            StepSeconds(0.5);
            ASSERT_TRUE(IsShown(tip));
            const std::string where = Format("{0} at {1}x{2}", tip, width, height);
            const Rect legs = HeroLegsOnScreen(), bubble = RectTransform::Of(Shown(tip)).ScreenRect();
            EXPECT_GT(legs.width, 0);
            EXPECT_FALSE(meet(legs, bubble)) << where << ": the legs from x " << legs.x << " to " << legs.Max().x
                                             << ", the tip from x " << bubble.x << " to " << bubble.Max().x;
            for (const char* section :
                 {"Arsenal", "Wardrobe", "Contracts", "Goals", "Progress", "Leaderboards", "Shop", "Boxes"}) {
                EXPECT_FALSE(meet(WordsAcross(Format("Sections/{0}/Heading", section), 0), bubble))
                    << where << " covers " << section;
            }
        }
    };
    BootToLobby();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    WaitOutTheMatch(true);
    ASSERT_TRUE(StepUntil([] { return IsShown("NextLesson"); }, 5));
    expectClear("NextLesson");

    Click("Battle");
    ASSERT_TRUE(StepUntil([] { return IsIn(kSecondLesson); }));
    WaitOutTheMatch(true);
    ASSERT_TRUE(StepUntil([] { return IsShown("ToTheRifle"); }, 5));
    expectClear("ToTheRifle");
}

/// Deaths of the player's team mates, the player apart.
int AlliesDeaths() {
    const GameWorldView& world = hud::LocalWorld();
    int deaths = 0;
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(GameWorldView::LocalSessionId())) {
        const PlayerData& player = GetComponent<PlayerData>(entity);
        if (player.Id != world.LocalPlayerId() && player.TeamId == world.LocalPlayerTeam())
            deaths += player.TotalDeaths;
    }
    return deaths;
}

TEST_F(Onboarding, TheSecondLessonsAllyHoldsOnWhileTheNewPlayerLearns) {
    ASSERT_NO_FATAL_FAILURE(ComeToTheSecondLesson());
    PressKey(Key::Space);  // as the lesson says, and then nothing: the ally fights alone
    StepSeconds(100);
    EXPECT_LE(AlliesDeaths(), 1);
    EXPECT_TRUE(IsShown("Lesson/FireBack")) << "cover alone does not win the lesson, and the lesson says so";
}

TEST_F(Onboarding, ATakedownWhileTheSecondLessonsFirstWordsStandSparesThePushToFireBack) {
    ASSERT_NO_FATAL_FAILURE(ComeToTheSecondLesson());
    GameModeData* session = EntitiesWorld::TryGetGameSession(hud::LocalWorld().RemoteSessionId());
    ASSERT_NE(session, nullptr);
    session->Score.Table.AddScore(hud::LocalWorld().LocalPlayerId(), 100, 0, 1);
    ASSERT_TRUE(StepUntil([] { return !IsShown("Lesson/Advice"); }, 15));
    StepSeconds(15);  // past the while after the first words that a player without a takedown is given
    EXPECT_FALSE(IsShown("Lesson/FireBack")) << "the player has fired back already";
}

/// Whether the enemies are in the battle and the local player's body, as it is posed now, is out of their sight: its
/// middle, or with `headOnly` its head.
bool IsHiddenFromTheEnemies(bool headOnly = false) {
    const GameWorldView& world = hud::LocalWorld();
    const SafeEntityManager& entities = world.ClientEntityManager();
    const Entity pawn = world.MainPlayerController()->Pawn();
    const MobActor::Placement placed =
        MobActor::Placement::Of(entities.GetComponentData<MobData>(pawn), entities.GetComponentData<MoveData>(pawn));
    const Vec3 body = headOnly ? entities.GetComponentData<MobData>(pawn).GetHeadPosition()
                               : MobActor::GetAABB(placed.Position, placed.Rotation, placed.Pose).Center();
    int enemies = 0;
    for (const MobView* view : MobView::AllMobViews()) {
        const auto* enemy = entities.TryGetComponent<MobData>(view->Entity());
        if (!enemy || enemy->TeamId == world.LocalPlayerTeam()) continue;
        ++enemies;
        if (!engine::Physics::Linecast(enemy->GetHeadPosition(), body, BattleLayers::kObstaclesMask)) return false;
    }
    return enemies > 0;
}

TEST_F(Onboarding, TheSecondLessonOpensInCoverAsItsFirstWordsSay) {
    ASSERT_NO_FATAL_FAILURE(ComeToTheSecondLesson());
    const auto inCover = [] {
        const MobData* mob = pve::LocalCharacter::Data();
        return mob && mob->States.IsInCover();
    };
    EXPECT_TRUE(inCover());
    EXPECT_TRUE(StepUntil([] { return IsHiddenFromTheEnemies(); }, 10))
        << "behind the wall, once the riflemen stand at their posts";
    // Space takes the player out to shoot and back behind the wall, once its short wait between the two is over.
    PressKey(Key::Space);
    EXPECT_TRUE(StepUntil([&] { return !inCover(); }, 2));
    // The head: the middle of a standing body is level with the wall's top, seen or not by where a rifleman stands.
    EXPECT_FALSE(IsHiddenFromTheEnemies(true));
    for (int press = 0; press < 10 && !inCover(); ++press) {
        PressKey(Key::Space);
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(inCover());
}

TEST_F(Onboarding, TheSecondLessonTellsAPlayerLowOnHealthToPressE) {
    ASSERT_NO_FATAL_FAILURE(ComeToTheSecondLesson());
    const auto healthShare = [] {
        const MobData* mob = pve::LocalCharacter::Data();
        return mob ? static_cast<float>(mob->Health()) / mob->Stats.MaxHealth() : 0;
    };
    // Small hits, as the riflemen's, until the health runs low.
    for (int hits = 0; hits < 20 && healthShare() > 0.3f; ++hits) {
        pve::HitLocalCharacter(0, 5);
        Step();
    }
    ASSERT_GT(healthShare(), 0);
    ASSERT_TRUE(StepUntil([] { return IsShown("HintBubble"); }, 2)) << "the battle's own advice comes in a lesson too";
    EXPECT_NE(TextOf("HintBubble").find("press E"), std::string::npos);
}

/// The last target falls in the kill cam, with no lesson's bubble over the shot.
TEST_F(Onboarding, TheLastTargetOfTheFirstLessonFallsInAKillCamThatNoLessonCovers) {
    BootToLobby();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    PlayerController& player = *hud::LocalWorld().MainPlayerController();
    const auto standingTarget = [&]() -> std::optional<Vec3> {
        for (pve::NpcView* target : Scenes::FindAll<pve::NpcView>()) {
            if (!target->IsValid() || target->Data().State() == NpcData::EState::Dead) continue;
            const Vec3 middle = target->Owner().Position() + Vec3(0, 1.2f, 0);
            if (!engine::Physics::Linecast(player.CameraPosition(), middle, BattleLayers::kObstaclesMask))
                return middle;
        }
        return std::nullopt;
    };
    bool killCam = false, isCovered = false;
    for (const float end = Time::Now() + 120; !killCam && Time::Now() < end; Step()) {
        killCam = IsShown("FinalShotWindow");
        isCovered = killCam && IsShown("Lesson/Steps");
        const auto* pawn = TryGetComponent<MobData>(player.Pawn());
        if (killCam || !pawn) continue;
        if (pawn->GetItemInHand.ValueByteLo() == 0) {
            if (!pawn->IsReloading()) PressKey(Key::R);
        } else if (!pawn->States.IsAim()) {
            PressKey(Key::MouseRight);
        } else if (const auto target = standingTarget(); target && scene::TurnTowards(player, *target)) {
            PressKey(Key::MouseLeft);
        }
    }
    ASSERT_TRUE(killCam) << "the three targets fell";
    EXPECT_FALSE(isCovered) << "a bubble sits over the shot";
}

TEST_F(Onboarding, AnUnfinishedLessonIsTakenUpAgainAfterARestart) {
    BootToLobby();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    StepSeconds(20);
    Restart();
    ASSERT_TRUE(StepUntil([] { return IsIn(kFirstLesson); }));
    pve::HitLocalCharacter(UINT16_MAX, 0);
    LeaveThroughTheSummary();
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), 1u) << "a lost lesson counts";

    Restart();
    EXPECT_TRUE(StepUntil([] { return IsIn(kFirstLesson); })) << "a lost lesson is played again";
}

TEST_F(OnlineOnboarding, LeadsANewPlayerThroughTheLessonsToTheHub) {
    BootOnline();
    ASSERT_TRUE(Until([] { return IsIn(kFirstLesson); }));
    WaitOutTheMatch(true);
    Click("Battle");
    ASSERT_TRUE(Until([] { return IsIn(kSecondLesson); }));
    WaitOutTheMatch(true);

    ASSERT_EQ(StatusOf(Game::ProfileApi().SyncProfile()), EMessageStatus::Ok);
    EXPECT_TRUE(IsOnline());
    EXPECT_TRUE(IsOnboardingDone()) << "the service has booked both lessons";
}

}  // namespace
}  // namespace boot
