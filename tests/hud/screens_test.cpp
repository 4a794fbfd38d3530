#include "battle/buffs/active_perks_data.h"
#include "battle/register_types.h"
#include "battle_protocol/register_types.h"
#include "core/game/game.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/refraction_plane.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/text.h"
#include "engine/frame/time.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/gear/consumable_info.h"
#include "hud/game_menu/game_menu_window.h"
#include "hud/hud_test.h"
#include "hud/input/input_stick.h"
#include "hud/instruments/game_mode_views.h"
#include "hud/instruments/radar.h"
#include "hud/register_types.h"
#include "hud/screen/match_goals.h"
#include "hud/widgets/blood_splatters.h"
#include "hud/widgets/drone_marks.h"
#include "hud/widgets/floating_damage.h"
#include "hud/widgets/screen_effects.h"
#include "lobby_ui/register_types.h"
#include "modes/register_types.h"
#include "scene/register_types.h"
#include "support/ui/ui_test.h"

namespace hud {
namespace {

class Screens : public HudTest {
protected:
    /// They stand up, and no wall hides them.
    void ExposeEnemies() {
        for (auto* collider : Scenes::FindAll<engine::Collider>()) collider->SetEnabled(false);
        for (const MobView* enemy : Enemies())
            OnServer(GetComponent<MobData>(enemy->Entity())).States.SetIsSeekingCover(false);
        StepSeconds(1);
    }

    /// Within that many seconds a hint that has the word shows while the scope is up, lies whole on the screen, and
    /// has room for all its words at their size.
    void ExpectAHintOnTheScreen(std::string_view word, double seconds) {
        const auto isShown = [&] {
            return IsShown("HintBubble") && TextOf("HintBubble").find(word) != std::string::npos;
        };
        ASSERT_TRUE(StepUntil(isShown, seconds)) << word;
        ASSERT_TRUE(Pawn().States.IsAim());
        const Rect rect = RectTransform::Of(Shown("HintBubble/Content")).ScreenRect();
        EXPECT_TRUE(rect.x >= -0.5f && rect.x + rect.width <= static_cast<float>(engine::Screen::Width()) + 0.5f &&
                    rect.y >= -0.5f && rect.y + rect.height <= static_cast<float>(engine::Screen::Height()) + 0.5f)
            << word << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        const RectTransform& words = RectTransform::Of(Shown("HintBubble/Content/Text"));
        EXPECT_LE(engine::Layout::Measure(words, engine::kVertical).Preferred, words.GetRect().height + 0.5f)
            << word << ": the words are cut off";
    }

    /// The rectangle of screen pixels lies on the screen, beyond the rim of a raised scope's lens.
    static void ExpectClearOfTheLens(const Rect& rect, std::string_view what) {
        const Vec2 centre = Vec2(engine::Screen::Width(), engine::Screen::Height()) / 2.0f;
        const Vec2 nearest(std::clamp(centre.x, rect.x, rect.x + rect.width),
                           std::clamp(centre.y, rect.y, rect.y + rect.height));
        constexpr float kLensRim = 0.93f;  // of half the screen's height
        EXPECT_GT(Distance(nearest, centre), kLensRim * centre.y) << what;
        EXPECT_TRUE(rect.x >= 0 && rect.x + rect.width <= static_cast<float>(engine::Screen::Width()))
            << what << " on the screen";
    }
};

TEST_F(Screens, AKillSlowsTheGameForTwoRealSecondsAndIsAnnounced) {
    EnterQuietBattle();
    Strike(Enemy(), Pawn(), kDeadly);
    EXPECT_TRUE(IsShown("DeathMark"));
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
    StepSeconds(2.1);
    EXPECT_FALSE(IsShown("DeathMark"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(StepUntil([] { return TextOf("KillStreaks").find(" +") != std::string::npos; }, 2));
    EXPECT_NE(TextOf("Teams/Left/Value"), "0");
}

TEST_F(Screens, ASecondKillWhileTheDeathMarkShowsNamesTheSecondVictim) {
    EnterQuietBattle();
    const Entity second = Enemies().at(1)->Entity();
    const std::string name = GetComponent<PlayerData>(GetComponent<MobData>(second).Player).NameString();
    Strike(Enemy(), Pawn(), kDeadly);
    ASSERT_TRUE(IsShown("DeathMark"));
    Strike(GetComponent<MobData>(second), Pawn(), kDeadly);
    ASSERT_TRUE(IsShown("DeathMark"));
    EXPECT_EQ(TextOf("DeathMark/Victim"), name);
}

/// A hit on an enemy whom a team mate then kills: the notice's points are what the player's score gained.
TEST_F(Screens, AnAssistIsAnnouncedWithThePointsThatItAddsToTheScore) {
    EnterQuietBattle();
    const MobData* mate = nullptr;
    for (MobView* view : MobView::AllMobViews()) {
        const auto* mob = TryGetComponent<MobData>(view->Entity());
        if (mob && mob->TeamId == LocalWorld().LocalPlayerTeam() && view->Entity() != Player().Pawn()) mate = mob;
    }
    ASSERT_NE(mate, nullptr);
    const auto myScore = [] { return StandingOf(LocalWorld().LocalPlayerData()).Score; };
    const int before = myScore();

    Strike(Enemy(), Pawn(), 90);
    Strike(Enemy(), *mate, 200);  // the kill; the shares of the damage score follow the damage
    ASSERT_TRUE(StepUntil([] { return TextOf("KillStreaks").find("Assist +") != std::string::npos; }, 4));
    const std::string notice = TextOf("KillStreaks");
    const int announced = std::stoi(notice.substr(notice.find('+') + 1));
    EXPECT_GT(myScore(), before);
    EXPECT_EQ(announced, myScore() - before) << notice;
}

/// A new career's contracts open at a level and after a match; before that a battle adds nothing to them, and the
/// HUD must not count a hit on one.
class ContractNotices : public Screens, public testing::WithParamInterface<bool> {};

TEST_P(ContractNotices, CountAHitOnlyOnceTheCareerHasOpenedTheContracts) {
    const bool opened = GetParam();
    if (opened) {
        Arrange([](PlayerProfile& profile) {
            profile.StatsMut().SetXp(20'000);
            profile.StatsMut().Wins = 1;
        });
    }
    int slot = 0;
    for (const QuestData& contract : Profile().Quests().ContractsEasyCuba.Items)
        if (contract.IsActive()) Conditions[slot++] = contract.Condition();
    ASSERT_GT(slot, 0);
    EnterQuietBattle();
    Strike(Enemy(), Pawn(), 40);  // a contract asks for more damage than that
    const auto notice = [] { return TextOf("Hud/Contracts").find('/') != std::string::npos; };
    EXPECT_EQ(StepUntil(notice, 4), opened) << TextOf("Hud/Contracts");
}

INSTANTIATE_TEST_SUITE_P(Screens, ContractNotices, testing::Bool(),
                         [](const auto& info) { return info.param ? "Opened" : "NotYetOpened"; });

/// A contract of the best battle moves only once this battle beats that best: its notice waits for it and then reads
/// the battle's own count, as the contracts screen will.
TEST_F(Screens, AContractOfTheBestBattleIsAnnouncedOnlyOnceTheBattleBeatsItsBest) {
    constexpr uint16_t kMostKillsInABattle = 15;  // of the first pack, with a best of one battle's kills so far
    Arrange([](PlayerProfile& profile) {
        profile.StatsMut().SetXp(20'000);
        profile.StatsMut().Wins = 1;
        QuestData& contract = profile.QuestsMut().ContractsEasyCuba.Items[0];
        contract.SetCondition(kMostKillsInABattle);
        contract.CollectScoreByCondition(contract.Condition(), 1);
        // The other slots would hold whatever contracts were drawn for the profile, perhaps this one again.
        auto& slots = profile.QuestsMut().ContractsEasyCuba.Items;
        for (int index = 1; index < slots.Length(); ++index) slots[index].StartCooldown();
    });
    int slot = 0;
    for (const QuestData& contract : Profile().Quests().ContractsEasyCuba.Items)
        if (contract.IsActive()) Conditions[slot++] = contract.Condition();
    ASSERT_EQ(Profile().Quests().ContractsEasyCuba.Items[0].Score(), 1);
    EnterQuietBattle();
    const auto notice = [] { return TextOf("Hud/Contracts").find("in one battle") != std::string::npos; };
    const Entity second = Enemies().at(1)->Entity();

    Strike(Enemy(), Pawn(), kDeadly);
    EXPECT_FALSE(StepUntil(notice, 3)) << TextOf("Hud/Contracts");
    Strike(GetComponent<MobData>(second), Pawn(), kDeadly);
    ASSERT_TRUE(StepUntil(notice, 4));
    EXPECT_THAT(TextOf("Hud/Contracts"), testing::HasSubstr("Kill enemies in one battle: 2/12"));
}

TEST_F(Screens, AnEnemyInTheScopeIsNamedFillsTheRadarAndShowsTheDamageOfAHit) {
    EnterQuietBattle();
    ExposeEnemies();
    PressKey(Key::MouseRight);
    StepSeconds(1.5);
    LookAt(Enemy().Position + kUp * 1.3f);
    ASSERT_TRUE(StepUntil([] { return Scenes::Find<Radar>()->RadarFillAmount == 1; }));
    EXPECT_THAT(TextOf("Plates"), testing::HasSubstr(GetComponent<PlayerData>(Enemy().Player).NameString()));

    PressKey(Key::MouseLeft);
    ASSERT_TRUE(StepUntil([] { return IsShown("DamageFigure"); }, 1));
    EXPECT_NE(TextOf("DamageFigure"), "0");
    EXPECT_TRUE(IsShown("HitMark") || IsShown("DeathMark"));
    // The figure fades from its first frame to the end of its life.
    const Handle<Text> figure = &Shown("DamageFigure").Require<Text>();
    const float lifetime = Scenes::Find<FloatingDamage>()->Lifetime, shownAt = Time::Now();
    StepSeconds(lifetime / 4);
    EXPECT_LT(figure->Alpha(), 1);
    EXPECT_NEAR(figure->Alpha(), 1 - (Time::Now() - shownAt) / lifetime, 0.05f);
    StepSeconds(2);
    EXPECT_FALSE(IsShown("DamageFigure"));
}

TEST_F(Screens, TheMedkitHintLiesUnderTheMapWindow) {
    EnterQuietBattle();
    Strike(Pawn(), Enemy(), Pawn().HitPoints() * 0.8f);
    ASSERT_TRUE(StepUntil([] { return IsShown("HintBubble"); }, 2)) << "low on health";
    const auto hints = [] { return Shown("Hud/Hints").Require<CanvasGroup>().Alpha(); };
    EXPECT_EQ(hints(), 1);
    PressKey(Key::M);
    ASSERT_TRUE(StepUntil([] { return IsShown("MapPanel"); }, 1));
    EXPECT_TRUE(StepUntil([&] { return hints() == 0; }, 1)) << "the map covers the HUD and its hints";
    StepSeconds(0.5);  // buttons ignore hasty presses
    PressKey(Key::M);
    EXPECT_TRUE(StepUntil([&] { return hints() == 1; }, 1));
}

/// The drone is offered to one who has gone half a minute without a shot, whatever he has in sight, and its offer goes
/// at his shot.
TEST_F(Screens, TheDroneIsOfferedAfterLongWithoutAShotAndGoesAtTheShot) {
    const auto offered = [] {
        return IsShown("HintBubble") && TextOf("HintBubble").find("drone") != std::string::npos;
    };
    EnterQuietBattle();
    SetCover(false);
    LookAt(Enemies().at(0)->GetHeadPosition(0));
    EXPECT_FALSE(StepUntil(offered, 15)) << "before half a minute";
    ASSERT_TRUE(StepUntil(offered, 20)) << "with an enemy in sight, after so long without a shot";
    StepSeconds(0.6f);         // a bubble hears no press in its first half second
    PressKey(Key::MouseLeft);  // the shot's press takes the bubble away
    EXPECT_TRUE(StepUntil([&] { return !offered(); }, 1));
}

std::string ScreenSizeName(const testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

/// The drone is offered to one who has not fired for long, a move to one who stands about in the open and the medkit
/// to one low on health, mostly while the player looks through the scope: each bubble can be read whole, on a wide
/// screen or a squarer one.
class HintsOnTheScreen : public Screens, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        Screens::SetUp();
        engine::Screen::SetSize(GetParam().first, GetParam().second);
        EnterQuietBattle();
        PressKey(Key::MouseRight);
        ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 2));
    }
};

TEST_P(HintsOnTheScreen, TheDrones) {
    ExpectAHintOnTheScreen("drone", 45);  // after half a minute without a shot
}

TEST_P(HintsOnTheScreen, TheMoves) {
    ExpectAHintOnTheScreen("move", 60);  // to one who stands in the open, after the drone's
}

TEST_P(HintsOnTheScreen, TheMedkits) {
    Strike(Pawn(), Enemy(), Pawn().HitPoints() * 0.8f);
    ExpectAHintOnTheScreen("medkit", 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, HintsOnTheScreen,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(1024, 600)),
                         ScreenSizeName);

/// The second lesson pushes a player who has taken nobody down to fire back, mostly while he looks through the scope
/// for the riflemen: its words stand beside the lens then, keys and all, and go back over the middle of the screen
/// when the scope comes down.
class LessonBesideTheLens : public Screens, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LessonBesideTheLens, WhileTheScopeIsUp) {
    engine::Screen::SetSize(GetParam().first, GetParam().second);
    EnterQuietBattle(EntityType(0xC802));
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 2));
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/FireBack"); }, 30));
    StepSeconds(0.5);  // it has grown to its full size
    const Rect bubble = RectTransform::Of(Shown("Lesson/FireBack")).ScreenRect();
    ExpectClearOfTheLens(bubble, "the push to fire back");
    for (Object* key : Shown("FireBack/Keys").Children()) {
        const Rect cap = RectTransform::Of(*key).ScreenRect();
        EXPECT_TRUE(cap.x >= bubble.x && cap.x + cap.width <= bubble.x + bubble.width) << key->Name() << " in it";
    }

    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return !Pawn().States.IsAim(); }, 2));
    StepSeconds(0.5);
    const Rect back = RectTransform::Of(Shown("Lesson/FireBack")).ScreenRect();
    EXPECT_NEAR(back.Center().x, engine::Screen::Width() / 2.0f, 1) << "over the middle again";
    EXPECT_GT(back.width, bubble.width);
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonBesideTheLens,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 600), std::pair(1920, 1080)),
                         ScreenSizeName);

/// The score and the clock stand in the top right corner while the scope is up, whole and clear of the lens, and go
/// back over the middle of the top when it comes down.
class StandingsBesideTheLens : public Screens, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StandingsBesideTheLens, WhileTheScopeIsUp) {
    engine::Screen::SetSize(GetParam().first, GetParam().second);
    EnterQuietBattle();
    const Rect authored = RectTransform::Of(Shown("Standings")).ScreenRect();
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 2));
    StepSeconds(0.5);
    const Rect aside = RectTransform::Of(Shown("Standings")).ScreenRect();
    ExpectClearOfTheLens(aside, "the score and the clock");
    EXPECT_GT(aside.Center().x, engine::Screen::Width() / 2.0f) << "at the right";
    EXPECT_GE(aside.width, 0.6f * authored.width - 0.5f) << "big enough to read";
    const Rect buttons = RectTransform::Of(Shown("Pause")).ScreenRect();
    EXPECT_TRUE(aside.y >= buttons.y + buttons.height || aside.y + aside.height <= buttons.y) << "under the buttons";

    StepSeconds(1);
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return !Pawn().States.IsAim(); }, 2));
    StepSeconds(0.5);
    const Rect back = RectTransform::Of(Shown("Standings")).ScreenRect();
    EXPECT_NEAR(back.x, authored.x, 0.5f);
    EXPECT_NEAR(back.y, authored.y, 0.5f);
    EXPECT_NEAR(back.width, authored.width, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, StandingsBesideTheLens,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(1024, 600)),
                         ScreenSizeName);

/// Low on health under the push, the player hears of the medkit from the HUD, whose bubble stands apart from the
/// lesson's, on a squarer screen too.
class MedkitBesideTheLesson : public LessonBesideTheLens {};

TEST_P(MedkitBesideTheLesson, WhileTheScopeIsUp) {
    engine::Screen::SetSize(GetParam().first, GetParam().second);
    EnterQuietBattle(EntityType(0xC802));
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 2));
    ASSERT_TRUE(StepUntil([] { return IsShown("Lesson/FireBack"); }, 30));
    Strike(Pawn(), Enemy(), Pawn().HitPoints() * 0.8f);
    ExpectAHintOnTheScreen("medkit", 2);
    StepSeconds(0.5);
    const Rect lesson = RectTransform::Of(Shown("Lesson/FireBack")).ScreenRect();
    const Rect hint = RectTransform::Of(Shown("HintBubble/Content")).ScreenRect();
    const bool apart = hint.x >= lesson.x + lesson.width || lesson.x >= hint.x + hint.width ||
                       hint.y >= lesson.y + lesson.height || lesson.y >= hint.y + hint.height;
    EXPECT_TRUE(apart) << "the lesson at " << lesson.x << "," << lesson.y << " " << lesson.width << "x" << lesson.height
                       << ", the hint at " << hint.x << "," << hint.y << " " << hint.width << "x" << hint.height;
}

INSTANTIATE_TEST_SUITE_P(Screens, MedkitBesideTheLesson,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(1024, 600)),
                         ScreenSizeName);

/// The power through the scope is read in the lens, and only there: the zoom slider's chip keeps its sign, with the
/// lens up, through a reload (the scope held up, the lens down) and with the scope lowered.
TEST_F(Screens, TheBattlesOwnScreensAreDrawnForThePlayersCamera) {
    EnterQuietBattle();
    const Canvas& screens = LocalWorld().UI().Owner().Require<Canvas>();
    EXPECT_EQ(screens.WorldCamera(), &LocalWorld().MainPlayerController()->GameCamera().Camera());
}

TEST_F(Screens, TheZoomIsReadOnceInTheLens) {
    const auto readsOnce = [] {
        EXPECT_TRUE(IsShown("Zoom/Power/Sign"));
        EXPECT_EQ(TextOf("Zoom/Power"), "");
    };
    EnterQuietBattle();
    readsOnce();
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return IsShown("ScopeReadouts/Zoom"); }, 2));
    EXPECT_TRUE(TextOf("ScopeReadouts/Zoom").starts_with('x'));
    readsOnce();
    const auto reloads = [] {
        PressKey(Key::MouseLeft);
        return IsShown("Reloading");
    };
    ASSERT_TRUE(StepUntil(reloads, 20));
    readsOnce();
}

TEST_F(Screens, AnIdlePlayerIsShownAGlintForAWhile) {
    EnterQuietBattle();
    ExposeEnemies();
    ASSERT_TRUE(StepUntil([] { return IsShown("Flare"); }));
    // Its material runs the glint from 0 to 1 while it is shown, and back to 0 when it goes.
    const Image& glint = Shown("Flare").Require<Image>();
    ASSERT_EQ(glint.Material(), ECanvasMaterial::Flare);
    const float early = glint.FlareAnimate();
    Step(5);
    ASSERT_TRUE(IsShown("Flare"));
    EXPECT_GT(glint.FlareAnimate(), early);
    EXPECT_TRUE(StepUntil([] { return !IsShown("Flare"); }, 3));
    EXPECT_EQ(glint.FlareAnimate(), 0);
}

/// The glint marks the enemy where he stands on the screen, also while the player's own scope darkens that place: it
/// shows the way to turn the lens.
TEST_F(Screens, AGlintThroughTheScopeMarksAnEnemyOnTheDarkRoundTheLens) {
    EnterQuietBattle();
    ExposeEnemies();
    PressKey(Key::MouseRight);
    ASSERT_TRUE(StepUntil([] { return Pawn().States.IsAim(); }, 2));
    const Vec3 head = Enemy().Position + kUp * 1.3f;
    LookAt(head);
    StepSeconds(1.5);

    const Vec2 centre = Vec2(engine::Screen::Width(), engine::Screen::Height()) / 2.0f;
    const float lens = 0.92f * centre.y;
    const auto fromCentre = [&](Vec3 point) {
        const Vec3 pixel = Rig().Camera().WorldToScreenPoint(point);
        return pixel.z > 0 ? Distance(Vec2(pixel), centre) : kInfinity;
    };
    // Swing the view sideways until the enemy stands on the dark, well within the screen.
    const Vec3 side = Normalized(Cross(kUp, head - Player().CameraPosition()));
    float swing = 0;
    while (fromCentre(head) < 1.2f * lens && swing < 20) {
        swing += 0.25f;
        LookAt(head + side * swing);
        Step(2);
    }
    ASSERT_GT(fromCentre(head), 1.2f * lens);
    ASSERT_LT(fromCentre(head), 0.9f * centre.x);

    const auto glintFromCentre = [&] {
        const Rect glint = RectTransform::Of(Shown("Flare")).ScreenRect();
        return Distance(Vec2(glint.x + glint.width / 2, glint.y + glint.height / 2), centre);
    };
    ASSERT_TRUE(StepUntil([] { return IsShown("Flare"); }, 20));
    EXPECT_GT(glintFromCentre(), lens);
}

TEST_F(Screens, TheDeathWindowStaysUntilItsButtonRespawns) {
    EnterQuietBattle();
    const std::string killer = GetComponent<PlayerData>(Enemy().Player).NameString();
    Strike(Pawn(), Enemy(), kDeadly);
    StepSeconds(0.5);
    EXPECT_EQ(TextOf("KillerName"), killer);
    EXPECT_THAT(TextOf("KillerPlace"), testing::StartsWith("Place "));
    EXPECT_THAT(TextOf("PlayerPlace"), testing::StartsWith("Place "));
    EXPECT_FALSE(IsShown("Respawn"));
    Screen().OpenStats();  // without a pawn these do nothing
    Screen().OpenPauseMenu();

    PressKey(Key::Escape);
    Step(3);
    EXPECT_TRUE(IsShown("DeathWindow"));
    Click("PauseMenu/Resume");
    Click("Medkits");
    EXPECT_NE(TextOf("BuyPopup").find("This pack costs"), std::string::npos);
    Click("BuyPopup/Right");
    Step(5);
    EXPECT_EQ(TextOf("Medkits/Have"), "You have 5");
    EXPECT_LT(Player().PlayerData().SoftMoneyLeft(), Money);

    ASSERT_TRUE(StepUntil([] { return IsShown("Respawn"); }, 10));
    StepSeconds(0.3);
    PressKey(Key::Space);
    ASSERT_TRUE(StepUntil([] { return IsShown("Hud"); }, 5));
    Step(2);
    EXPECT_TRUE(Input::IsMouseCaptured());
}

TEST_F(Screens, TheLastLifeOfALastStandEndsItWithoutAWayBack) {
    EnterQuietBattle(EntityType(0xC009));
    for (int life = 1; life < 3; ++life) {
        Strike(Pawn(), Enemy(), kDeadly);
        ASSERT_TRUE(StepUntil([] { return IsShown("Respawn"); }, 10));
        StepSeconds(0.3);
        PressKey(Key::Space);
        ASSERT_TRUE(StepUntil([] { return IsShown("Hud"); }, 5));
        EXPECT_EQ(TextOf("LastStand/Left/Value"), std::to_string(3 - life));
    }
    Strike(Pawn(), Enemy(), kDeadly);
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchVictoryWindow"); }, 5));
    EXPECT_FALSE(IsShown("DeathWindow")) << "no respawn, and none to pay for, after the last life";
    EXPECT_EQ(Errors.Take("no profile service"), 1) << "this battle has nobody to pay its results to";
}

TEST_F(Screens, APaidRespawnIsChargedOnceHoweverOftenItIsConfirmed) {
    EnterQuietBattle();
    Strike(Pawn(), Enemy(), kDeadly);
    StepSeconds(1);
    for (int confirmation = 0; confirmation < 2; ++confirmation) {
        Scenes::Find<DeathWindow>()->ForceRespawn();
        Shown("SkipPopup").Require<ChoosePopupView>().RightChoice();
    }
    ASSERT_TRUE(StepUntil([] { return IsShown("Hud"); }, 1.5));
    EXPECT_EQ(Player().PlayerData().HardMoneyLeft(), Money - 1);
}

TEST_F(Screens, ATeamLastStandCountsAndMarksOnlyEnemies) {
    EnterQuietBattle(EntityType(0xC008));
    EXPECT_EQ(TextOf("LastStand/Right/Value"), "4");
    EXPECT_FALSE(IsShown("Teams"));
    EXPECT_EQ(ScoreModeView::FactorOf(10), 0) << "no score wins this match";
    EXPECT_EQ(TeamScore(LocalGame(), 7), 0);
    PressKey(Key::Tab);
    StepSeconds(0.3);
    EXPECT_EQ(TextOf("StatsWindow/Allies/Head/Figure"), "4/8") << "a team's standing out of the match's seats";
    EXPECT_EQ(TextOf("StatsWindow/Enemies/Head/Figure"), "4/8");
    PressKey(Key::Tab);
    StepSeconds(0.3);

    auto& marks = *Scenes::Find<DroneMarksManager>();
    marks.MarkAllEnemies();
    Step();
    EXPECT_TRUE(IsShown("DroneMark"));
    EntitiesWorld::DestroyMob(World().ClientEntityManager(), Player().Pawn());
    marks.LateUpdate();
    EXPECT_FALSE(IsShown("DroneMark"));
}

TEST(DroneMarks, AnEnemyOutOfThePictureIsMarkedWhereTheMarkIsSeen) {
    const Rect screen{-640, -360, 1280, 720};
    const Rect mark{-11, 0, 22, 22};  // its pivot at the middle of its foot
    const Rect narrow{-6, 0, 12, 12};
    const struct {
        const char* Name;
        Vec2 Point, Place;
        const Rect& Mark;
    } cases[] = {
        {"in the picture", {100, 50}, {100, 50}, mark},
        {"far to the right, whole", {2000, 50}, {629, 50}, mark},
        {"far to the left, whole", {-2000, -50}, {-629, -50}, mark},
        {"above the picture", {100, 900}, {100, 338}, mark},
        {"below the picture", {-100, -900}, {-100, -360}, mark},
        {"above and to the right", {900, 900}, {629, 338}, mark},
        {"a narrow mark keeps its inset", {2000, 50}, {630, 50}, narrow},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(PinnedMarkPlace(each.Point, screen, each.Mark), each.Place) << each.Name;
    }
}

/// A duel is a team battle of one a side; a race has bars that run towards the score that ends it.
struct Standing {
    uint16_t Match;
    const char* Panel;
    bool IsRace;
};

class Standings : public Screens, public testing::WithParamInterface<Standing> {};

TEST_P(Standings, StandInTheirModesPanelWithBarsOnlyInARace) {
    EnterQuietBattle(EntityType(GetParam().Match));
    const std::string panel = GetParam().Panel;
    for (const char* other : {"Teams", "Solo", "LastStand", "Mission"}) {
        EXPECT_EQ(IsShown(other), panel == other) << other;
    }
    EXPECT_TRUE(IsShown(panel + "/Clock/Time"));
    EXPECT_EQ(TextOf(panel + "/Right/Value"), "0");
    EXPECT_EQ(IsShown(panel + "/Right/Bar"), GetParam().IsRace);
}

INSTANTIATE_TEST_SUITE_P(Screens, Standings,
                         testing::Values(Standing{0xC005, "Teams", false}, Standing{0xC006, "Solo", true},
                                         Standing{0xC007, "Teams", true}, Standing{0xC001, "Teams", false},
                                         Standing{0xC004, "Solo", false}));

/// The red figure of a team's last stand is the enemies still to beat: the player's own team stands beside him.
TEST_F(Screens, ATeamsLastStandCountsTheEnemiesLeftAndNotTheTeamMates) {
    constexpr EntityType kTeamLastStand{0xC008};  // four a side
    EnterQuietBattle(kTeamLastStand);
    ASSERT_TRUE(IsShown("LastStand"));
    EXPECT_EQ(TextOf("LastStand/Right/Value"), "4");
}

TEST_F(Screens, TheCompassPointsWhereThePawnLooks) {
    EnterQuietBattle();
    SetCover(false);
    const bool facesNorth = Pawn().Forward().z > 0;
    Player().SetLook({0, facesNorth ? 45 : 225, 0});
    Step(3);
    const float middle = MiddleOf(Shown("Compass")).x;
    EXPECT_NEAR(MiddleOf(Shown(facesNorth ? "North" : "South")).x - middle, -76, 1);
    EXPECT_NEAR(MiddleOf(Shown(facesNorth ? "East" : "West")).x - middle, 76, 1);
    EXPECT_EQ(Screen().Owner().FindDeep(facesNorth ? "West" : "East")->LocalScale(), Vec3(0)) << "shrunk out of sight";
}

/// A deathmatch's goal of a final score counts the bonus of the place held, as the summary will: the scoreboard counts
/// it as the HUD's list does, though the battle has scored nothing yet.
TEST_F(Screens, TheScoreboardCountsTheGoalsAsTheHudsListDoes) {
    constexpr EntityType kDeathmatch{0xC004};  // with a goal of a final score
    EnterQuietBattle(kDeathmatch);
    const auto rows = [](std::string_view list) {
        std::vector<std::string> texts;
        for (const Object* row : Shown(list).Children()) {
            if (row->ActiveInHierarchy()) texts.push_back(TextOf(*row));
        }
        return texts;
    };
    const std::vector<std::string> onTheHud = rows("Hud/Goals");
    ASSERT_FALSE(onTheHud.empty());
    EXPECT_EQ(onTheHud.back().find(" 0/"), std::string::npos) << onTheHud.back();
    EXPECT_THAT(onTheHud.back(), testing::StartsWith("Final score ")) << "the goal's own words";
    PressKey(Key::Tab);
    ASSERT_TRUE(StepUntil([] { return IsShown("StatsWindow"); }, 1));
    EXPECT_EQ(rows("StatsWindow/Goals"), onTheHud);
}

TEST(Goals, AreDoneOnlyWhileTheirOwnComparisonHolds) {
    const struct {
        EEquality Equality;
        uint16_t Target;
        int Value;
        std::string_view Text;
        bool IsDone;
    } cases[] = {{EEquality::Ge, 5, 4, "Kills 4/5 ", false},
                 {EEquality::Ge, 5, 6, "<color=#49DA4B>Kills 5</color>", true},
                 {EEquality::Ge, 1, 0, "Kills 0/1 ", false},
                 {EEquality::Ge, 1, 1, "<color=#49DA4B>Kills</color>", true},
                 {EEquality::Le, 3, 4, "Kills 3 ", false},
                 {EEquality::Ge, 2000, 900, "Kills 900/2000 ", false},
                 {EEquality::Ge, 2000, 2150, "<color=#49DA4B>Kills 2000</color>", true}};
    for (const auto& each : cases) {
        SimpleReward goal;
        goal.Equality = each.Equality;
        goal.TargetScore = each.Target;
        const GoalProgress progress = GoalProgress::Of(goal, "Kills", each.Value);
        EXPECT_EQ(progress.Description, each.Text);
        EXPECT_EQ(progress.IsDone, each.IsDone) << each.Text;
    }
}

TEST(Goals, OnTheScoreboardAreGreyOnceThePaymentsRunOut) {
    const struct {
        uint16_t Target;
        int Value, Paid;
        std::string Text;
        bool IsDone;
    } cases[] = {{1, 0, 0, "Kills 0/1 ", false},
                 {1, 1, 0, "Kills", true},
                 {5, 6, 1, "Kills 5", true},
                 {1, 1, 2, "<color=#555555>Kills</color>", false},
                 {5, 2, 2, "<color=#555555>Kills 5</color>", false},
                 {2000, 900, 0, "Kills 900/2000 ", false}};
    for (const auto& each : cases) {
        SimpleReward goal;
        goal.TargetScore = each.Target;
        goal.MaxDoneCount = 2;
        const GoalProgress progress = GoalProgress::OnScoreboard(goal, "Kills", each.Value, each.Paid);
        EXPECT_EQ(progress.Description, each.Text);
        EXPECT_EQ(progress.IsDone, each.IsDone) << each.Text;
    }
}

TEST(MoveStick, ASwipeTakesTheDirectionOfItsSector) {
    constexpr float kDiagonal = 0.7071f;
    const auto along = [](float degrees) {
        return InputStick::SwipeDirection({std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)});
    };
    for (const auto& [degrees, direction] : {std::pair{0.0f, Vec2(1, 0)},
                                             {22.2f, Vec2(kDiagonal, kDiagonal)},
                                             {21.8f, Vec2(1, 0)},
                                             {68.4f, Vec2(0, 1)},
                                             {112.3f, Vec2(-kDiagonal, kDiagonal)},
                                             {158.5f, Vec2(-1, 0)},
                                             {-157.8f, Vec2(-kDiagonal, -kDiagonal)},
                                             {-158.5f, Vec2(-1, 0)},
                                             {-90.0f, Vec2(0, -1)}}) {
        EXPECT_EQ(along(degrees), direction) << degrees;
    }
}

TEST(Concentration, WithoutAMultiplierLeavesTimeAlone) {
    EXPECT_EQ(UIFX::TimeScaleFor(2), 0.5f);
    EXPECT_EQ(UIFX::TimeScaleFor(0), 1);
}

class Countdown : public ui::UiTest {
public:
    Countdown() {
        for (const auto add : {battle::RegisterTypes, modes::RegisterTypes, battle_protocol::RegisterTypes,
                               scene::RegisterTypes, lobby_ui::RegisterTypes, hud::RegisterTypes}) {
            add(TypeRegistry::Current());
        }
    }
};

TEST_F(Countdown, ShowsItsPicturesADelayApartEachTimeItIsSwitchedOnAndLeavesThemShown) {
    Object& countdown = Put(R"(<Object name='Countdown'><ShowGoTimeout _frames="#three;#gone;#two;#one" _delay="1"/>
        <Object name='Three' id='three'/><Object name='Gone' id='gone'/><Object name='Two' id='two'/>
        <Object name='One' id='one'/></Object>)");
    countdown.Find("Gone")->DestroyImmediate();
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"Three", "Two", "One"}) {
            if (countdown.Find(name)->ActiveSelf()) names += name;
        }
        return names;
    };
    for (int series = 0; series < 2; ++series) {
        EXPECT_EQ(shown(), "");
        StepSeconds(0.9);
        EXPECT_EQ(shown(), "") << "a delay before the first";
        StepSeconds(0.6);  // each turn ends a frame late: the frame that shows a picture counts none of its time
        EXPECT_EQ(shown(), "Three");
        StepSeconds(2);  // the picture that is gone takes its turn too
        EXPECT_EQ(shown(), "ThreeTwo");
        StepSeconds(1);
        EXPECT_EQ(shown(), "ThreeTwoOne");
        StepSeconds(3);
        EXPECT_EQ(shown(), "ThreeTwoOne");
        countdown.SetActive(false);
        EXPECT_EQ(shown(), "");
        countdown.SetActive(true);
    }
}

/// A splat that is switched off, by itself or with the splatters, waits hidden to be used again: it must not come back
/// with the next hit's splatters, in the middle of its old life. The splatters' other pictures come back as ever.
using BloodSplats = Countdown;  // the same types, registered

TEST_F(BloodSplats, ASplatSwitchedOffWaitsHiddenAndLeavesTheOthersAlone) {
    Object& splatters = Put(R"(<Object name='Splatters'>
        <Object name='A'><Image/><BloodSplatAnimator/></Object><Object name='B'><Image/><BloodSplatAnimator/></Object>
        <Object name='Frame'><Image/></Object></Object>)");
    const Object& frame = *splatters.Find("Frame");
    const auto splat = [&](const char* name) -> BloodSplatAnimator& {
        return splatters.Find(name)->Require<BloodSplatAnimator>();
    };
    splat("A").Show({});  // each a life of its own, unended while no frame passes
    splat("B").Show({});
    splat("A").SetEnabled(false);
    EXPECT_FALSE(splat("A").IsActive());
    EXPECT_TRUE(splat("B").IsActive());

    splatters.SetActive(false);
    splatters.SetActive(true);
    EXPECT_FALSE(splat("B").IsActive()) << "hidden along with the splatters, it stays hidden";
    EXPECT_TRUE(frame.Require<Image>().IsActiveAndEnabled());
}

TEST_F(Screens, ConcentrationBendsThePictureAndItsRollBackHoldsTheBendForHalfItsTimeThenFadesItAway) {
    EnterQuietBattle();
    const RefractionPlane& plane = *Scenes::Find<RefractionPlane>(true);
    // A unit square that the first spawn has scaled to the screen.
    EXPECT_EQ(plane.Rectangle().Size(), Vec2(1));
    const Rect covered = RectTransform::Of(plane.Owner()).ScreenRect();
    EXPECT_NEAR(covered.width, engine::Screen::Width(), 1);
    EXPECT_NEAR(covered.height, engine::Screen::Height(), 1);
    const auto set = [](BuffState state) {
        auto& perk = GetComponent<ActivePerksData>(World().LocalPlayer()).Perk2;
        perk.Buff.State = state;
        perk.Buff.RollbackTime = 2;
        perk.Params = 20;  // twice as slow
    };
    set(BuffState::Active);
    Step();
    EXPECT_TRUE(plane.IsActiveAndEnabled());
    EXPECT_EQ(Time::Scale(), 0.5f);
    const float strength = plane.Property(RefractionPlane::kStrengthProperty);
    EXPECT_GT(strength, 0);

    set(BuffState::RollBack);
    const auto after = [&](double seconds) {
        for (const double end = Time::UnscaledNow() + seconds; Time::UnscaledNow() < end;) {
            set(BuffState::RollBack);
            Step();
        }
        return plane.Property(RefractionPlane::kStrengthProperty);
    };
    EXPECT_FLOAT_EQ(after(0.9), strength) << "at full strength for the first half";
    EXPECT_NEAR(after(0.6), strength / 2, strength * 0.1f);
    EXPECT_EQ(after(0.6), 0);
    EXPECT_EQ(plane.Property(RefractionPlane::kScaleProperty), 0);
    EXPECT_TRUE(plane.IsActiveAndEnabled()) << "until the cooldown";
    set(BuffState::Cooldown);
    Step();
    EXPECT_FALSE(plane.IsActiveAndEnabled());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Screens, EachMatesPlateStandsAboveItsHeadWhereverThatFallsOnTheScreen) {
    EnterQuietBattle();
    ExposeEnemies();
    // Where the mates stand is the luck of the draw, so the player turns to the nearest of them.
    std::vector<MobView*> mates;
    for (MobView* view : MobView::AllMobViews()) {
        const auto* mob = TryGetComponent<MobData>(view->Entity());
        if (mob && mob->TeamId == World().LocalPlayerTeam() && view->Entity() != Player().Pawn()) mates.push_back(view);
    }
    ASSERT_FALSE(mates.empty());
    const auto distance = [](const MobView* view) {
        return Distance(GetComponent<MobData>(view->Entity()).Position, Pawn().Position);
    };
    SetCover(false);
    LookAt(GetComponent<MobData>((*std::ranges::min_element(mates, {}, distance))->Entity()).GetHeadPosition());
    Step(2);
    // The rest of the team stands round the player, some of them near the edges of the picture, near one another or
    // behind: each plate shown stands, whatever it lies over, 0.3 m above a mate's head and 4 canvas units higher.
    Object& plates = *Scenes::FindObject("Plates");
    const auto standsAboveAMate = [&](Vec2 place) {
        return std::ranges::any_of(mates, [&](const MobView* mate) {
            const Vec3 pixel = Rig().Camera().WorldToScreenPoint(mate->GetHeadPosition(0.3f));
            const auto anchor = RectTransform::Of(plates).ScreenToLocal(Vec2(pixel));
            return pixel.z > 0 && anchor && Distance(*anchor + Vec2(0, 4), place) < 0.01f;
        });
    };
    int shown = 0;
    for (Object* plate : plates.Children()) {
        Object* face = plate->Find("Shown");
        if (!face || !face->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_TRUE(standsAboveAMate(Vec2(plate->LocalPosition())));
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace hud
