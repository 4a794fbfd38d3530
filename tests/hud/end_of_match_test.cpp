/*
 * Plays offline matches from the lobby to their end and checks the windows that follow: the
 * verdict banner, the kill cam, the summary, the scoreboard, the loot and the new level. The
 * fixture boots the game, lets a test change the host's profile, enters the match, and then
 * decides it by writing scores and play time into the server's session. The client shows such a
 * change after further frames, so tests step until a named object is in view. Time::Scale is
 * shared by the banner, the kill cam and the summary, and many tests check that it is back at 1. A
 * few tests need no match and check the accuracy, the setting marks, the reward bytes and the
 * ladder bar directly.
 */
#include <gmock/gmock.h>

#include "battle/map/surface.h"
#include "battle/players/player_data.h"
#include "battle/projectiles/projectile_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "engine/animation/timeline_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/type_dump.h"
#include "engine/types/type_makers.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "hud/results/ladder_bar.h"
#include "hud/results/match_outcome.h"
#include "hud/results/match_summary_window.h"
#include "hud/results/match_victory_window.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "lobby_service/host/game.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "pve/npc/ai_actions.h"
#include "pve/triggers/trigger_base.h"
#include "scene/camera/player_controller.h"
#include "scene/game/game_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/weapons/weapon_view.h"
#include "services/outside/outside_services.h"
#include "support/client_boot/offline_game.h"
#include "ui/binding/data_store.h"

namespace hud {
namespace {

using testing::HasSubstr;

// A test calls Play first, then Decide or WinByAKill, and follows the windows with Sees.
class EndOfMatch : public boot::OfflineGame {
public:
    static constexpr EntityType kDuel{0xC005};
    static constexpr EntityType kRace{0xC007};      // won by the first team to a score
    static constexpr EntityType kScramble{0xC004};  // everyone for themselves, with a goal of a final score
    static constexpr uint16_t kServerSession = 1;

    // The order matters: beforehand runs once the lobby is up and before the match is entered, so
    // changes it makes to the profile are in place when the battle starts.
    void Play(EntityType match, const std::function<void()>& beforehand = {}) {
        BootToLobby();
        if (beforehand) beforehand();
        EnterMatch(match);
        ASSERT_TRUE(StepUntil([] { return LocalGame().State() == GameMode::EState::GameLoop && IsShown("Hud"); }, 60));
        StepSeconds(6);  // to the first cover
    }

    /// Puts the local player, or the other team, far ahead and lets the clock run out.
    static void Decide(bool isWon) {
        GameModeData& game = *EntitiesWorld::TryGetGameSession(kServerSession);
        // Teams are numbered 0 and 1, so 1 - team is the other one.
        const int team = LocalWorld().LocalPlayerTeam();
        if (isWon) game.Score.Table.AddScore({kServerSession, LocalWorld().LocalPlayerId().Player()}, 3000, 0, 9);
        game.Score.AddTeamScore(isWon ? team : 1 - team, 3000);
        // Setting the play time to the whole duration ends the match without waiting for the
        // clock.
        game.UpdatePlayTime(game.Settings().Duration());
    }

    // The kill cam needs a victim, so another player is recorded as the last one damaged before
    // the match is decided. With several others, the last in the enumeration stays recorded.
    static void WinByAKill() {
        for (const Entity player : EntitiesWorld::EnumeratePlayers(GameWorldView::LocalSessionId())) {
            if (player != LocalWorld().LocalPlayer()) LocalWorld().LocalPlayerData().LastDamagedPlayer = player;
        }
        Decide(true);
    }

    // Steps the game until the named object is shown or the seconds run out, and returns whether
    // it was seen.
    bool Sees(std::string_view name, float seconds = 20) {
        return StepUntil([name] { return IsShown(name); }, seconds);
    }
};

TEST_F(EndOfMatch, ADefeatLeadsThroughTheSummaryToTheLobby) {
    Play(kTeamMatch);
    PressKey(Key::Tab);
    ASSERT_TRUE(Sees("StatsWindow"));
    EXPECT_THAT(TextOf("StatsWindow/Allies"), HasSubstr(LocalWorld().LocalPlayerData().Nickname()));
    // Noted before the match is decided, so that the difference at the end is what the battle
    // paid.
    const uint32_t coins = Game::ProfileCache().Resources().SoftMoney();

    Decide(false);
    ASSERT_TRUE(Sees("MatchVictoryWindow/Defeat"));
    EXPECT_EQ(Scenes::Find<MatchVictoryWindow>()->WinState(), static_cast<int>(EWinState::Defeat));
    ASSERT_TRUE(Sees("MatchSummaryWindow/Won"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(IsShown("MatchSummaryWindow/Victory"));
    // The result counts places from 0 and the window from 1: a stored 2 reads as Place 3.
    EXPECT_EQ(TextOf("MatchSummaryWindow/Place"),
              Format("Place {0}", Game::BattleDistributor().BattleResults()->Place + 1));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Flags/Missed")) << "a defeat marks the main goal, and unmet";
    // The coins come in to the top of their panel, however the panel was laid out when the window was made.
    StepSeconds(1);
    const Rect earnings = RectTransform::Of(Shown("MatchSummaryWindow/Earnings")).ScreenRect();
    const Rect won = RectTransform::Of(Shown("MatchSummaryWindow/Coins")).ScreenRect();
    EXPECT_LT(earnings.Max().y - won.Max().y, 64) << won.y << " in " << earnings.y << ".." << earnings.Max().y;
    EXPECT_FALSE(IsShown("MatchSummaryWindow/Flags/Met"));
    // The profile's gain must equal the figure shown, thousands separated: 1500 reads as +1,500.
    EXPECT_EQ(TextOf("MatchSummaryWindow/Won"),
              Format("+{0:N0}", Game::ProfileCache().Resources().SoftMoney() - coins));

    // Coming back from the scores, the window's clip is not played again.
    auto& clip = Scenes::Find<MatchSummaryWindow>()->Owner().Add<TimelinePlayer>();
    PressKey(Key::Escape);
    Click("MatchSummaryWindow/Scores");
    ASSERT_TRUE(Sees("StatsWindow"));
    Click("CloseScores");
    ASSERT_TRUE(Sees("MatchSummaryWindow"));
    EXPECT_FALSE(clip.Enabled());

    const auto isInLobby = [] { return static_cast<bool>(GameView::Meta()); };
    // The number of windows on the way to the lobby is not fixed here. Space is pressed after each
    // second without the lobby, eight times at the most.
    for (int presses = 0; presses < 8 && !StepUntil(isInLobby, 1); ++presses) PressKey(Key::Space);
    EXPECT_TRUE(isInLobby());
}

TEST(MatchOutcome, AccuracyIsTheWholePercentOfHitsInShots) {
    // No shots give 0 without dividing by nought, and 2 of 3 gives 66, cut down and not rounded to
    // 67.
    struct Case {
        uint16_t Hits, Shoots;
        int Percent;
    };
    // 29 of 100 is 29, where a product in floating point would fall a hair short and truncate to 28.
    for (const Case& each : {Case{0, 0, 0}, Case{3, 4, 75}, Case{2, 3, 66}, Case{29, 100, 29}, Case{57, 100, 57}}) {
        MatchOutcome outcome;
        outcome.Results.Hits = each.Hits;
        outcome.Results.Shoots = each.Shoots;
        EXPECT_EQ(outcome.Accuracy(), each.Percent) << each.Hits << " of " << each.Shoots;
    }
}

/// Opened before the battle is over, the banner has no results to wait for: it says nothing and goes.
TEST_F(EndOfMatch, TheBannerWithoutResultsShowsNeitherVerdictAndClosesWithinItsPatience) {
    Play(kTeamMatch);
    // Opened by hand with the match undecided, so no results exist for it to show.
    LocalWorld().UI().MatchVictoryWindow().Open();
    ASSERT_TRUE(Sees("MatchVictoryWindow", 1));
    const auto& banner = *Scenes::Find<MatchVictoryWindow>();
    // The three seconds run on the unscaled clock, which a change of Time::Scale does not stretch.
    // The state is checked on every frame, so a verdict that flashes up briefly fails too.
    for (const float end = Time::UnscaledNow() + 3; Time::UnscaledNow() < end;) {
        Step();
        ASSERT_EQ(banner.WinState(), MatchVictoryWindow::kUndecided);
        ASSERT_FALSE(IsShown("MatchVictoryWindow/Victory") || IsShown("MatchVictoryWindow/Defeat"));
    }
    // With the loop above, this puts the closing between three and four seconds after the banner
    // was seen.
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchVictoryWindow"); }, 1));
    EXPECT_EQ(Time::Scale(), 1);
}

/// A banner that cannot play says why and gets out of the way, rather than standing over the rest of the battle's end.
TEST_F(EndOfMatch, TheBannerClosesWhenItsRoutineFails) {
    Play(kTeamMatch);
    Decide(true);
    ASSERT_TRUE(Sees("MatchVictoryWindow"));
    // Destroyed at once and not at the frame's end, so the routine finds its player missing while
    // it is running.
    Scenes::Find<MatchVictoryWindow>()->Owner().Require<TimelinePlayer>().DestroyImmediate();
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchVictoryWindow"); }, 1));
    // Exactly one report is expected: the failure has to be told, and not again on later frames.
    EXPECT_EQ(Errors.Take("TimelinePlayer"), 1);
}

/// A win banner set to last less than its backdrop stays says so once the backdrop has gone, and closes then.
TEST_F(EndOfMatch, AWinBannerTooShortForItsBackdropFailsAndCloses) {
    Play(kTeamMatch);
    Decide(true);
    ASSERT_TRUE(Sees("MatchVictoryWindow/Victory"));
    auto& banner = *Scenes::Find<MatchVictoryWindow>();
    // The wait is reached through the type's field table, by name and offset. The write below
    // treats the field as a float, so a change of its type in the window has to be followed here.
    const engine::MetaField* wait = engine::TypeOf<MatchVictoryWindow>().FindField("_winAnimWait");
    ASSERT_TRUE(wait);
    *reinterpret_cast<float*>(reinterpret_cast<char*>(&banner) + wait->Offset) = 2;
    // Shown again so that the routine runs with the shortened wait of 2 seconds.
    banner.Show(false);
    StepSeconds(1.9);
    EXPECT_TRUE(IsShown("MatchVictoryWindow")) << "the backdrop still stands";
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchVictoryWindow"); }, 0.5f));
    EXPECT_EQ(Errors.Take("win banner's wait of 2 s"), 1);
}

/// The results wait holds its blackout by a ticket, which ending the blackout gives back; a ticket that names no
/// slot is left as it stands.
TEST_F(EndOfMatch, EndingABlackoutGivesBackOnlyATicketThatHeldOne) {
    BootToLobby();
    // The ticket is passed by reference: showing the blackout fills it with a slot of 0 or more,
    // and ending the blackout sets it back to kNoTicket.
    int ticket = Blackouts::kNoTicket;
    GameView::ShowBlackoutWithMessage(60, "Wait", ticket, EAlphaChanel::Opaque);
    ASSERT_GE(ticket, 0);
    GameView::DisableBlackout(ticket, 0.001f);
    EXPECT_EQ(ticket, Blackouts::kNoTicket);
    // Three tickets that name no slot: the marker for none, another negative number, and one past
    // the slots.
    for (const int none : {Blackouts::kNoTicket, -7, 30}) {
        int held = none;
        GameView::DisableBlackout(held);
        EXPECT_EQ(held, none);
    }
}

/// A player on his way out can click nothing more in the battle, and the cover goes with the battle, not after its
/// patience of 15 seconds.
TEST_F(EndOfMatch, LeavingCoversTheScreenUntilTheBattleIsGone) {
    constexpr float kCoverPatience = 15;
    Play(kDuel);
    PressKey(Key::Escape);
    StepSeconds(0.3);
    Click("PauseMenu/Leave");
    const float asked = Time::Now();
    Click("LeaveOffline/Right");
    // Checked with no step after the click, so the cover has to be up at once.
    EXPECT_TRUE(IsShown("GameView/Overlay/Blackout"));
    ASSERT_TRUE(StepUntil([] { return !GameWorldView::Current(); }, 10));
    Step();
    // Leaves a second in hand below the patience. Otherwise the cover might be gone because its
    // time ran out and not because the battle ended.
    ASSERT_LT(Time::Now() - asked, kCoverPatience - 1);
    EXPECT_FALSE(IsShown("GameView/Overlay/Blackout"));
}

/// A quit that no menu asked for finds the mouse still captured, and it lets its finger go after the HUD has gone.
TEST_F(EndOfMatch, AQuitWhileTheMouseLooksAroundLeavesWithoutAFault) {
    Play(kDuel);
    ASSERT_TRUE(Input::IsMouseCaptured());
    LocalWorld().RequestOnlineQuit();
    // The mouse moves on every frame of the way out, so look input keeps arriving while the battle
    // is taken down. The limit of 600 frames ends the loop if it never goes.
    for (int frame = 0; frame < 600 && GameWorldView::Current(); ++frame) {
        MoveMouseBy({3, 1});
        Step();
    }
    ASSERT_FALSE(GameWorldView::Current());
    // One more second lets anything that still acts after the battle come to light within the
    // test.
    StepSeconds(1);
}

/// Fractions and floors of the settings reach the tools as they are written, not rounded to whole numbers.
TEST(SettingMarks, LimitsAreWrittenForTheToolsAsTheyStand) {
    const struct {
        const engine::MetaType& Type;
        std::string_view Field;
        std::string Written;
    } cases[] = {
        {engine::TypeOf<MatchVictoryWindow>(), "TimeScale", R"({"kind":"RangeAttribute","Min":0.1,"Max":1})"},
        {engine::TypeOf<Hud>(), "_sliderZoomThreshold", R"({"kind":"RangeAttribute","Min":0.02,"Max":0.95})"},
        {engine::TypeOf<pve::AttackPlayerAction>(), "HitChanceInCover", R"({"kind":"RangeAttribute","Min":0,"Max":1})"},
        {engine::TypeOf<pve::AttackPlayerAction>(), "FireRate", R"({"kind":"MinAttribute","Min":0.5})"},
        {engine::TypeOf<pve::TriggerBase>(), "Delay", R"({"kind":"MinAttribute","Min":0})"},
    };
    for (const auto& each : cases) {
        // A name that the type does not have fails here, so renaming one of these fields shows up
        // in this test.
        const engine::MetaField* field = each.Type.FindField(each.Field);
        ASSERT_TRUE(field) << each.Field;
        std::vector<std::string> written;
        for (const std::any& mark : field->Attributes)
            written.push_back(engine::AttributeWriters::Current().Write(mark));
        // A field may carry other marks as well; the expected text has to be one of those written.
        EXPECT_THAT(written, testing::Contains(each.Written)) << each.Field;
    }
}

/// A draw wins neither side, yet the scoreboard reckons the other team's bonuses as a win's.
TEST_F(EndOfMatch, ADrawPaysTheOtherTeamsListAsWonOnTheScoreboard) {
    Play(kTeamMatch);
    GameModeData& game = *EntitiesWorld::TryGetGameSession(kServerSession);
    const int first = TeamScore(game, 0), second = TeamScore(game, 1);
    // The side behind gets the difference: at 300 to 500, team 0 gains 200. At equal scores team 1
    // gains 0, which leaves the draw as it is.
    game.Score.AddTeamScore(first < second ? 0 : 1, std::abs(first - second));
    game.UpdatePlayTime(game.Settings().Duration());
    ASSERT_TRUE(Sees("MatchSummaryWindow"));
    Click("MatchSummaryWindow/Scores");
    ASSERT_TRUE(Sees("StatsWindow"));
    // The draw was made on the server, so the client's scores are checked before its scoreboard is
    // read.
    ASSERT_EQ(TeamScore(LocalGame(), 0), TeamScore(LocalGame(), 1));
    const auto wins = [](std::string_view list) {
        std::vector<bool> each;
        for (BindableDataStore* row : Shown(list).GetAllInChildren<BindableDataStore>()) {
            // The lists hold other data stores besides the players' rows, so rows are told apart
            // by the name of their object.
            if (row->Owner().Name() == "Player") each.push_back(row->GetBoolean("IsWin"));
        }
        return each;
    };
    const std::vector<bool> allies = wins("StatsWindow/Allies"), enemies = wins("StatsWindow/Enemies");
    // Each holds for an empty list, so without these two checks a scoreboard with no rows would
    // pass.
    ASSERT_FALSE(allies.empty());
    ASSERT_FALSE(enemies.empty());
    EXPECT_THAT(allies, testing::Each(false));
    EXPECT_THAT(enemies, testing::Each(true));

    // Each row holds its board place from 0 and shows it from 1.
    int place = 0;
    for (BindableDataStore* row : Shown("StatsWindow/Allies").GetAllInChildren<BindableDataStore>()) {
        if (row->Owner().Name() != "Player") continue;
        EXPECT_EQ(row->GetInt64("BoardPlace"), place);
        EXPECT_EQ(TextOf(*row->Owner().FindDeep("Figure")), std::to_string(place + 1));
        ++place;
    }
}

/// A battle decided before its time was up has no time left on its clock.
TEST_F(EndOfMatch, AWinBeforeTheTimeIsUpLeavesNoTimeOnTheClock) {
    Play(kRace, [this] {
        // The match is locked below a level, so the host's profile is given the experience for it
        // first.
        const int level = kRace.RequiredInfo<MatchInfo>().LevelLock();
        lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(level));
        // The change is made on the host; the sync brings it to the client before the match is
        // entered.
        Await(Game::ProfileApi().SyncProfile());
    });
    GameModeData& game = *EntitiesWorld::TryGetGameSession(kServerSession);
    ASSERT_GT(game.Settings().WinScore(), 0);
    // The match ends on its score here and the play time is left alone, unlike in Decide.
    game.Score.AddTeamScore(LocalWorld().LocalPlayerTeam(), static_cast<int>(game.Settings().WinScore()));
    ASSERT_TRUE(Sees("MatchVictoryWindow/Victory"));
    StepSeconds(2);
    ASSERT_TRUE(IsShown("Hud"));
    // The bar parts the clock's two texts, the minutes with their colon and the seconds.
    EXPECT_EQ(TextOf("Clock/Time"), "0:|00");
}

TEST_F(EndOfMatch, TheWinnerRidesTheLastBulletAndCollectsTheLoot) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("MatchVictoryWindow/Victory"));
    ASSERT_TRUE(Sees("FinalShotWindow"));
    Step(2);
    EXPECT_TRUE(TextOf("Overlay/PublicId").ends_with(Game::ProfileCache().PublicId()))
        << "the ride is a window of its own, which the id labels as every screen but the two main ones";
    ASSERT_TRUE(StepUntil([] { return Time::Scale() > 0.0005f && Time::Scale() < 0.002f; }, 20));  // beside the bullet
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    EXPECT_EQ(Time::Scale(), 1);
    const SimpleRewards& pay = *kDuel.RequiredInfo<MatchInfo>().Rewards().Simple;
    // With one coin per condition, a sum that left out the multiplication could still come out
    // right.
    ASSERT_GT(pay.SoftMoneyPerCondition(), 1u);
    // For example, 50 from the score and 20 for each of 3 conditions make 50 + 20 * 3 = 110.
    EXPECT_EQ(Scenes::Find<MatchSummaryWindow>()->CoinsRewarded().MaxValue,
              pay.SoftMoneyFromBattleScore() + pay.SoftMoneyPerCondition() * pay.SoftMoneyFromConditions())
        << "each goal pays its coins as often as it can be reached";
    EXPECT_TRUE(StepUntil([] { return TextOf("Overlay/PublicId").ends_with(Game::ProfileCache().PublicId()); }, 1))
        << "the summary is a screen of its own, which the id labels";
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Flags/Met"));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Body/StreaksNote"))
        << "the bonuses, more than the kills, say what they count";

    Click("MatchSummaryWindow/Continue");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow"));
    // The won crate opens later in Boxes, so it is not shown opening: its card is the reward.
    Step(2);
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow/OpenBox"));
    EXPECT_TRUE(IsShown("LootBoxRewardsWindow/Collect"));
    EXPECT_EQ(TextOf("LootBoxRewardsWindow/Reward/Title"),
              Game::LocalizerFunc(Game::ProfileCache().Loot().GetTimerBox(0).Type.LocalizeNameKey()));
    EXPECT_EQ(TextOf("LootBoxRewardsWindow/Title"), "Your rewards");
    EXPECT_TRUE(Game::ProfileCache().Loot().GetTimerBox(0).Type.IsSubCategory(ELoot::Match));
}

/// Whether the fixed scenery, not a body, stands between the two points.
bool IsSceneryBetween(Vec3 from, Vec3 to) {
    const Ray line{from, Normalized(to - from)};
    // The ray is as long as the distance between the points, so scenery beyond the far one does
    // not count. All hits are taken, since a body may stand in front of a wall.
    const auto hits = engine::Physics::RaycastAll(line, Distance(from, to), BattleLayers::kObstaclesMask);
    // A collider attached to a rigidbody belongs to something that moves and is passed over.
    return std::ranges::any_of(hits, [](const engine::RaycastHit& hit) { return !hit.Collider->AttachedRigidbody(); });
}

TEST_F(EndOfMatch, TheKillCamWatchesTheFallingVictimFromASpotThatAWallDoesNotHide) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    ASSERT_TRUE(StepUntil([] { return Time::Scale() > 0.0005f && Time::Scale() < 0.002f; }, 20));  // beside it
    const auto* bullet = Scenes::Find<FinalShotBulletView>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->Owner().GetInChildren<MeshRenderer>()->OwnMaterials().front()->GetTexture(
        shader_property::kBulletTexture))
        << "a skin of the bullet";
    // The speed returns to 1 at the kill, so this wait ends as the victim is hit.
    ASSERT_TRUE(StepUntil([] { return Time::Scale() == 1; }, 20));  // the kill
    Step(2);
    const Entity killer = EntitiesWorld::GetMobFromId(LocalWorld().LocalPlayerId());
    // The victim is found as a mob that is not the local player's, who is the killer after
    // WinByAKill.
    const auto victim =
        std::ranges::find_if(MobView::AllMobViews(), [&](const auto& view) { return view->Entity() != killer; });
    ASSERT_NE(victim, MobView::AllMobViews().end());
    // A handle and not a reference, as the body may be removed while the frames below run; the
    // loop tests it on each turn.
    const Handle<MobView> body = *victim;
    const CameraController& camera = LocalWorld().MainPlayerController()->GameCamera();
    EXPECT_EQ(camera.Camera().Far, 500);
    // The head's blood goes with the head as the body falls.
    Object& head = *body->HeadBone();
    for (const char* effect : {"Impact", "BloodStream"}) {
        const Object* placed = head.Find(effect);
        ASSERT_NE(placed, nullptr) << effect;
        EXPECT_EQ(placed->LocalPosition(), Vec3());
    }

    // A wall drops in between the camera and the body.
    const Vec3 eye = camera.Owner().Position(), centre = body->Bounds().Center;
    Object& wall = Object::Create("Wall");
    // Two fifths of the way from the camera to the body, turned to face along the line, so its 8
    // by 8 side covers the view.
    wall.SetPositionAndRotation(Lerp(eye, centre, 0.4f), LookRotation(centre - eye));
    wall.Add<engine::BoxCollider>().SetSize({8, 8, 0.2f});
    // The wall was placed in this same frame; without the sync the raycast below could miss it.
    engine::Physics::SyncTransforms();
    // Makes sure that the wall hides the body from where the camera is now, or the final check
    // would hold without the camera doing anything.
    ASSERT_TRUE(IsSceneryBetween(centre, eye));

    for (const float end = Time::Now() + 4; Time::Now() < end && body; Step()) {
        // Viewport coordinates run from 0 to 1 across the picture, and a positive z lies in front
        // of the camera. The body's centre has to stay inside on each frame while the camera
        // changes its spot.
        const Vec3 shown = camera.Camera().WorldToViewportPoint(body->Bounds().Center);
        ASSERT_TRUE(shown.z > 0 && shown.x > 0 && shown.x < 1 && shown.y > 0 && shown.y < 1)
            << shown.x << " " << shown.y << " " << shown.z;
    }
    ASSERT_TRUE(body);
    EXPECT_FALSE(IsSceneryBetween(body->Bounds().Center, camera.Owner().Position()));
}

TEST_F(EndOfMatch, ADefeatMarksNoGoalThatAnEarlierWinPaidOut) {
    Play(kDuel, [this] {
        MatchStore& matches = lobby_service::Game::LocalHostProfile().MatchesMut();
        // A copy: the counts are raised on it and reach the profile through Set below.
        MatchData duel = matches[kDuel];
        const SimpleReward& win = kDuel.RequiredInfo<MatchInfo>().Rewards().GetRewards().front();
        // A met goal pays in every battle, so its count can pass the count at which it is done.
        while (duel.GetCounter(0) <= win.MaxDoneCount) duel.IncreaseDoneCount(0);
        matches.Set(kDuel, duel);
        Await(Game::ProfileApi().SyncProfile());
    });
    Decide(false);
    ASSERT_TRUE(Sees("MatchSummaryWindow/Defeat"));
    EXPECT_TRUE(IsShown("MatchSummaryWindow/Matches/PaidOut")) << TextOf("MatchSummaryWindow/Matches");
    EXPECT_FALSE(IsShown("MatchSummaryWindow/Flags/Met"));
    const int max = kDuel.RequiredInfo<MatchInfo>().Rewards().GetRewards().front().MaxDoneCount;
    // The loop before the battle stopped one past the limit, and the window shows the count uncut:
    // with a limit of 3 it reads 4/3.
    EXPECT_EQ(TextOf("MatchSummaryWindow/Matches/PaidOut"), Format("{0}/{1}", max + 1, max));
}

/// An advert service that plays every advert to its end.
struct WatchedAds : IAdsService {
    void Init(const std::string&) override { Noticed(ENotice::Initialized, ""); }
    void SetPaused(bool) override {}
    bool IsRewardedVideoAvailable() override { return true; }
    // The closing is reported before the reward, so the game has to accept a reward that comes
    // after the advert has closed.
    void ShowRewardedVideo(const std::string& placement) override {
        Noticed(ENotice::Closed, "");
        Noticed(ENotice::Rewarded, placement);
    }
};

TEST_F(EndOfMatch, AnAdvertWatchedThroughTheAdvertWindowTriplesTheBattlesCoins) {
    // Put in place before the game boots, so that the adverts are available from the start.
    Service<OutsideServices>().Ads = std::make_shared<WatchedAds>();
    Play(kDuel);
    Decide(true);
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    const auto& summary = *Scenes::Find<MatchSummaryWindow>();
    // The coins before the advert, against which the tripled sum is measured: 40 have to become
    // 120.
    const uint32_t coins = summary.Rewards().Soft;
    ASSERT_GT(coins, 0u);
    ASSERT_TRUE(Sees("MatchSummaryWindow/ShowAds", 10));
    Click("MatchSummaryWindow/ShowAds");
    EXPECT_TRUE(StepUntil([] { return IsShown("AdsWindow"); }, 1)) << "the advert plays in its window";
    ASSERT_TRUE(StepUntil([&] { return summary.Rewards().Soft == 3 * coins; }, 5));
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchSummaryWindow/ShowAds"); }, 1)) << "it is offered once";
    Service<OutsideServices>().Ads = nullptr;
}

TEST_F(EndOfMatch, ALoanThatRanOutIsToldOnceTheSummaryHasFilled) {
    Play(kDuel, [this] {
        auto& profile = lobby_service::Game::LocalHostProfile();
        // The loan gets a slot in the arsenal, and that slot is equipped in the lobby, so the
        // battle is played with the lent weapon.
        const uint8_t slot = profile.ArsenalMut().AddTempWeapon(lobby_ui::TempWeaponRules().GetTempWeapon(0), 1);
        profile.CharactersMut().EquippedWeaponIndex = slot;
        Await(Game::ProfileApi().SyncProfile());
    });
    Decide(true);
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    EXPECT_TRUE(StepUntil([] { return IsShown("TempWeaponWindow"); }, 10)) << "over the summary, its bars full";
    // The notice comes while the summary is still open, ahead of the loot.
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow"));
}

TEST_F(EndOfMatch, AReachedGoalReadsAsItsTargetOnTheSummaryAndOnTheScoreboard) {
    Play(kScramble);
    Decide(true);
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    // Decide adds 3000 points, yet the goal reads 2000: a goal that has been passed is shown at
    // its target and not at the score reached.
    EXPECT_THAT(TextOf("MatchSummaryWindow/Matches"), HasSubstr("Final score: 2000"));
    Click("MatchSummaryWindow/Scores");
    ASSERT_TRUE(Sees("StatsWindow"));
    EXPECT_THAT(TextOf("StatsWindow/Goals"), HasSubstr("Final score 2000"));
}

TEST_F(EndOfMatch, AWinThatBringsALevelShowsTheLootAndThenTheNewLevel) {
    Play(kDuel, [this] {
        // One point short of level 2, so whatever experience the win brings lifts the player over
        // it.
        lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(2) - 1);
        Await(Game::ProfileApi().SyncProfile());
    });
    WinByAKill();
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    Click("MatchSummaryWindow/Continue");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow"));
    // The loot comes first; the new level has to wait until it is collected.
    EXPECT_FALSE(IsShown("LevelUpWindow"));
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    ASSERT_TRUE(Sees("LevelUpWindow"));
    EXPECT_GT(Game::ProfileCache().Stats().Level(), 1);
    EXPECT_EQ(TextOf("LevelUpWindow/Level"), std::to_string(Game::ProfileCache().Stats().Level()));
    EXPECT_THAT(TextOf("LevelUpWindow/Rewards"), HasSubstr(Game::LocalizerFunc("Rewards/Health")));
    // What the level brings reads as a gain.
    EXPECT_THAT(TextOf("LevelUpWindow/Rewards"), HasSubstr(Format("+{0}", Game::Info().Levels().HpAddPerLevel())));
}

TEST_F(EndOfMatch, AWinThatBringsSeveralLevelsShowsOneLevelsHealthCard) {
    const uint8_t levels = 3;
    Play(kDuel, [this] {
        // One point short of level 3, so the win completes that level. The known stats are set
        // back to level 1 below, which makes the gain two levels or more.
        lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(levels) - 1);
        Await(Game::ProfileApi().SyncProfile());
    });
    // As if the battle had begun a level lower.
    Game::StateManager().LastKnownStatsStore.SetXp(Game::Info().Levels().GetExperience(levels - 2));
    const int before = Game::StateManager().LastKnownStatsStore.Level();
    WinByAKill();
    ASSERT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
    Click("MatchSummaryWindow/Continue");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    ASSERT_TRUE(Sees("LevelUpWindow"));
    const int now = Game::ProfileCache().Stats().Level();
    // With a gain of a single level, the health for one level and for the whole gain would be the
    // same figure, and the check below could not tell them apart.
    ASSERT_GT(now - before, 1);
    const int health = Game::Info().Levels().HpAddPerLevel();
    EXPECT_THAT(TextOf("LevelUpWindow/Rewards"), HasSubstr(Format("Health a level|+{0}", health)))
        << "the health card is a level's, and says so, as the line above it does";
}

TEST_F(EndOfMatch, SkippingTheKillCamLeavesTheGameAtFullSpeed) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    // The skip has to come while the game is slowed, or a speed of 1 afterwards would show
    // nothing.
    ASSERT_TRUE(StepUntil([] { return Time::Scale() < 0.9f; }, 5));
    Click("FinalShotWindow/Skip");
    ASSERT_TRUE(Sees("MatchSummaryWindow/Won"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(EndOfMatch, AKillCamClosedDuringItsFadeLeavesTheFadeToRunToBlackOnGameTime) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    // Turns the log on in full for the capture below, as the kill cam's messages are counted at
    // the end. LoadSettings puts the settings back.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Trace);
    const CanvasGroup& cover = Scenes::FindObject("FinalShotWindow")->Find("Blackout")->Require<CanvasGroup>();
    ASSERT_TRUE(StepUntil([] { return Time::Scale() < 0.002f; }, 30));  // beside the bullet
    ASSERT_TRUE(StepUntil([] { return Time::Scale() == 1; }, 30));      // the kill
    // The fade has not begun at the kill, so the rise in alpha awaited next is its start.
    ASSERT_EQ(cover.Alpha(), 0);
    ASSERT_TRUE(StepUntil([&] { return cover.Alpha() > 0; }, 10));  // after the follow

    // At this speed one second brings 0.01 of game time, about 0.002 of a fade that takes five
    // seconds. On unscaled time it would be about 0.2, far over the limit checked below.
    Time::SetScale(0.01f);
    const float from = cover.Alpha();
    StepSeconds(1);
    EXPECT_LT(cover.Alpha() - from, 0.01f) << "five seconds of game time to black, which has nearly stood still";
    Click("FinalShotWindow/Skip");
    ASSERT_TRUE(StepUntil([] { return !IsShown("FinalShotWindow"); }, 1));
    EXPECT_EQ(Time::Scale(), 1);
    // The window is closed with the cover still part of the way, so the rest of the fade runs
    // without it.
    EXPECT_LT(cover.Alpha(), 1);
    // Half a second more than the whole fade, now that game time runs at full speed again.
    StepSeconds(5.5);
    EXPECT_EQ(cover.Alpha(), 1);
    EXPECT_EQ(log.Take("[FinalShotWindow]-[FinalPVPShotLogic] cancelled..."), 1);
    EXPECT_EQ(log.Take("[FinalShotWindow]-[FinalPVPShotLogic] closing..."), 1) << "closed once, by the tap";
    Debug::LoadSettings();
}

/// The rifle's close-up is played in the world where the rifle stood as it began, and the shot leaves from the muzzle
/// as it stood then: the rifle moving meanwhile takes neither along.
TEST_F(EndOfMatch, TheKillCamsCloseUpAndShotStayWhereTheRifleStoodAsTheCloseUpBegan) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    ASSERT_TRUE(StepUntil([] { return Scenes::FindObject("RifleCloseUp") != nullptr; }, 20));
    // A handle, since the close-up may end and be destroyed during the steps below; its place is
    // compared only if it is still there.
    const Handle<Object> closeUp = Scenes::FindObject("RifleCloseUp");
    EXPECT_EQ(closeUp->Parent(), nullptr) << "not on the rifle";
    const Vec3 placed = closeUp->Position();
    const auto rifles = Scenes::FindAll<ShootEntityView>();
    // The killer's rifle is taken to be the one nearest to the close-up, which was placed where
    // that rifle stood.
    const auto rifle = std::ranges::min_element(
        rifles, {}, [&](const ShootEntityView* view) { return Distance(view->Owner().Position(), placed); });
    ASSERT_NE(rifle, rifles.end());
    // Read before the rifle is moved. Its later place differs by 0.3, far more than the 0.001
    // allowed for the shot's origin.
    const Vec3 muzzle = (*rifle)->ShootPoint();
    (*rifle)->Owner().SetPosition((*rifle)->Owner().Position() + Vec3(0, 0.3f, 0));
    Step(3);
    if (closeUp) EXPECT_EQ(closeUp->Position(), placed);

    const SafeEntityManager world = LocalWorld().ClientEntityManager();
    // Searches the bullets afresh at each call and returns null until there is a final shot. The
    // pointer leads into the entity's component, so it is used at once and not kept over a step.
    const auto shot = [&]() -> const ProjectileData* {
        for (const Entity bullet : world.CreateEntityQuery<ProjectileData>().ToEntityArray()) {
            if (world.GetComponentData<ProjectileData>(bullet).IsFinalShot()) {
                return &world.GetComponentData<ProjectileData>(bullet);
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return shot() != nullptr; }, 20));
    EXPECT_LT(Distance(shot()->SourceRay.Origin, muzzle), 0.001f) << "from the muzzle as the close-up began";
}

TEST_F(EndOfMatch, AKillCamBulletThatIsGoneGivesEachOfItsStagesAFrame) {
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    constexpr float kStartTimeScale = 0.01f;                                      // the scene's
    ASSERT_TRUE(StepUntil([] { return Time::Scale() == kStartTimeScale; }, 30));  // the bullet is out of the barrel
    const SafeEntityManager world = LocalWorld().ClientEntityManager();
    // Removes every projectile on the client, the ridden bullet among them, while the ride is
    // still in slow motion.
    world.DestroyEntity(world.CreateEntityQuery<ProjectileData>());
    int frames = 0;
    // Counts the frames until full speed returns. The limit of 10 ends the loop if the ride hangs,
    // and the count then fails the check.
    for (; Time::Scale() != 1 && frames < 10; ++frames) Step();
    EXPECT_EQ(frames, 3) << "start, close look and look out; the finish has no bullet to follow";
    EXPECT_TRUE(IsShown("FinalShotWindow")) << "the kill and the fall follow as usual";
}

// The battle server ends its session a second after the battle, and the killer's character goes with it, however far
// the ride has come: in the close-up of the rifle, or as the trigger is pulled once the close-up has slowed the game.
// His rifle goes too, and with it the bullet the camera would ride: the replay says so and gives way to the summary.
class KillCamLosingItsKiller : public EndOfMatch, public testing::WithParamInterface<bool> {};

TEST_P(KillCamLosingItsKiller, GivesWayToTheSummaryWithoutABulletToRide) {
    const bool isAfterCloseUp = GetParam();
    Play(kDuel);
    WinByAKill();
    ASSERT_TRUE(Sees("FinalShotWindow"));
    // The two moments differ in speed: below 0.9 the close-up has begun to slow the game, and at
    // exactly 0.5 it has finished doing so.
    ASSERT_TRUE(StepUntil([&] { return isAfterCloseUp ? Time::Scale() == 0.5f : Time::Scale() < 0.9f; }, 20));
    // Destroyed in the client's world by the local player's mob id, as the replay is played there.
    EntitiesWorld::DestroyMob(LocalWorld().ClientEntityManager(), MobId(LocalWorld().LocalPlayerId()));
    ASSERT_TRUE(StepUntil([] { return !IsShown("FinalShotWindow"); }, 30));
    EXPECT_EQ(Errors.Take("[FinalShotWindow] There is no kill-cam bullet to follow"), 1);
    EXPECT_EQ(Time::Scale(), 1) << "the speed the window found";
    EXPECT_TRUE(Sees("MatchSummaryWindow/Victory", 60));
}

// False is the loss during the close-up and true the one as the trigger is pulled; the names make
// a failure readable in the test's output.
INSTANTIATE_TEST_SUITE_P(EndOfMatch, KillCamLosingItsKiller, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AtTheTrigger" : "InTheCloseUp";
                         });

TEST_F(EndOfMatch, RewardsThatAreCutShortCountAsNone) {
    BattleRewards paid;
    paid.Soft = 70;
    Bytes bytes = paid.ToBytes();
    EXPECT_EQ(MatchOutcome::ReadRewards(bytes).Soft, 70u);
    // Six bytes are too few for the rewards. The reader must then return empty rewards and not the
    // part it managed to read.
    bytes.resize(6);
    EXPECT_EQ(MatchOutcome::ReadRewards(bytes).Soft, 0u);
    Errors.Take("cannot be read");
}

TEST(LadderBar, StepsUntilThePointsOrTheLadderRunOut) {
    // The points are totals from the foot of the ladder: 100, 200 and 300 for steps 1 to 3. Past
    // step 3 the total no longer grows, which is where the ladder ends.
    const LadderBar::PointsOfStep hundredEach = [](int step) { return std::min(step, 3) * 100; };
    const struct {
        int Gain, Step;
        float Share;
    } cases[] = {{0, 0, 0.4f}, {60, 1, 0}, {185, 2, 0.25f}, {9000, 3, 1}};
    for (const auto& each : cases) {
        // The bar starts on step 0 with 40 points. A gain of 60 makes 100, which is step 1 with an
        // empty bar; 185 makes 225, step 2 and a quarter; 9000 stops at step 3 with the bar full.
        LadderBar bar(hundredEach, 0, 40);
        bar.Gain(each.Gain);
        while (bar.CanStep()) bar.TakeStep();
        EXPECT_EQ(bar.Step(), each.Step) << each.Gain;
        // The bar's fill is compared as a share of the step, so a gain of 0 stays at 40 of 100.
        EXPECT_FLOAT_EQ(bar.Shown().NewValue() / bar.Shown().MaxValue, each.Share) << each.Gain;
    }
}

}  // namespace
}  // namespace hud
