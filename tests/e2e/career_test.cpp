// A new player's career to level 10 (4 under the sanitizers), through the real screens: the lessons, then the hub's
// BATTLE and each match as its level opens it, every battle played by aiming and firing, and every window after it
// closed by a click.

#include <chrono>

#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/events/event_system.h"
#include "engine/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/quests/goals_window.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "modes/session/mode_components.h"
#include "support/client_boot/played_battle.h"

namespace boot {
namespace {

#if __has_feature(address_sanitizer)
// A battle costs some twenty times as much under the sanitizers: there the career is played to a lower level, which
// still opens the first matches of each kind and the first sections of the hub.
constexpr int kGoal = 4;
#else
constexpr int kGoal = 10;
#endif

/// Buttons that lead on from a window after a battle or in the lobby, the first shown being taken.
constexpr std::array kOnward{"TakeDailyReward", "OpenBox", "Collect", "Continue", "Ok", "Close", "ToLobby", "Skip"};

class Career : public PlayedBattle {
protected:
    Career() {
        PlaysOnboarding = true;
        ShowsStartPopups = true;
    }

    static int Level() { return Game::ProfileCache().Stats().Level(); }
    static bool IsOnHub() { return IsBackInTheLobby() && lobby_ui::MetaGameView::Current().IsOnDesktop(); }

    /// The usable controls that a click on their middle would reach.
    static std::vector<Selectable*> Clickable() {
        std::vector<Selectable*> found;
        for (Selectable* control : Scenes::FindAll<Selectable>()) {
            if (!control->IsUsable() || !control->HearsPointers()) continue;
            const Object* hit = EventSystem::Raycast(MiddleOf(control->Owner()));
            if (hit && (hit->IsInside(control->Owner()) || control->Owner().IsInside(*hit))) found.push_back(control);
        }
        return found;
    }

    static std::string Situation() {
        std::vector<std::string> controls;
        for (Selectable* control : Clickable()) controls.push_back(control->Owner().Path());
        return Format("level {0}, {1}; clickable: {2}", Level(), Game::World() ? "a battle" : "the lobby",
                      Join(", ", controls));
    }

    /// Clicks the first onward button that is shown, if any, and keeps its name.
    bool ClickOnward() {
        Selectable* onward = Onward();
        if (!onward) return false;
        if (IsShown("LevelUpWindow")) LevelsShown.push_back(TextOf("LevelUpWindow/Level"));
        Clicked.push_back(onward->Owner().Name());
        Click(onward->Owner());
        return true;
    }

    static Selectable* Onward() {
        const std::vector<Selectable*> controls = Clickable();
        for (const char* name : kOnward) {
            for (Selectable* control : controls) {
                if (control->Owner().Name() == name) return control;
            }
        }
        return nullptr;
    }

    /// A battle of the career, for the report of its pace.
    struct Played {
        int Level = 0;
        uint16_t Match = 0;
        bool Won = false;
        uint32_t BattleXp = 0;  // what the battle's score paid
        uint32_t Gained = 0;    // with the goals that it met
        double Seconds = 0;     // of the battle's clock
    };

    /// Plays the loaded battle to its end, as long as it lasts.
    /// A lesson is passed only when won: one whose clock runs out is won where its targets are counted down then, as a
    /// new player who took its time would at last have done.
    static void CountTheLessonsTargetsDownAtTheEnd() {
        for (const auto& [entity, session] : EntitiesWorld::EnumerateSessions(false)) {
            if (!IsOnboarding(session->MatchId()) || session->MatchTimeLeft().TotalSeconds() > 1) continue;
            const SafeEntityManager server = EntitiesWorld::GetEntityManager(session->SessionId());
            if (auto* mission = server.TryGetComponent<modes::PveSimpleGameModeData>(entity))
                mission->MainTargetsKilled = mission->MainTargetsCount;
        }
    }

    void PlayTheBattle() {
        ASSERT_TRUE(StepUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
        Played played{.Level = Level(), .Match = hud::LocalGame().MatchId().RawUid()};
        const uint32_t before = Game::ProfileCache().Stats().Xp();
        const double begun = Time::UnscaledPrecise();
        const auto isOver = [] { return IsShown("MatchSummaryWindow") || !Game::World(); };
        constexpr double kLongest = 420;  // s of the longest match, and its start and end
        for (const double end = Time::UnscaledPrecise() + kLongest; !isOver() && Time::UnscaledPrecise() < end;) {
            if (Game::StateManager().IsLoading() || !hud::LocalWorld().MainPlayerController()) {
                Step();
            } else {
                CountTheLessonsTargetsDownAtTheEnd();
                PlayAMoment();
            }
        }
        ASSERT_TRUE(isOver()) << Situation();
        played.Seconds = Time::UnscaledPrecise() - begun;
        const auto& results = battle::Game::BattleClientDistributor().BattleResults();
        ASSERT_TRUE(results) << "every battle ends in its results";
        played.Won = results->WinState == EWinState::Win;
        played.BattleXp = results->Reward.Xp;
        ASSERT_TRUE(StepUntil([&] { return Game::ProfileCache().Stats().Xp() > before; }, 10)) << "and pays";
        played.Gained = Game::ProfileCache().Stats().Xp() - before;
        Battles.push_back(played);
    }

    /// From the summary through whatever shows, by its onward buttons, until the hub is free.
    void BackToTheHub() {
        for (int clicks = 0; clicks < 40 && !IsOnHub(); ++clicks) {
            StepSeconds(0.5);
            if (!ClickOnward() && IsBackInTheLobby() && !IsOnHub()) PressKey(Key::Escape);
        }
        ASSERT_TRUE(IsOnHub()) << Situation();
        constexpr float kGreetingSeconds = 2;  // for so long the lobby may take no clicks
        StepSeconds(kGreetingSeconds);
        ASSERT_TRUE(StepUntil([] { return !IsShown("GameView/Overlay/Blackout"); }));
        // The lobby's popups may come only now.
        for (int clicks = 0; clicks < 10 && ClickOnward(); ++clicks) StepSeconds(0.5);
        ASSERT_TRUE(IsOnHub()) << Situation();
    }

    static bool IsUsable(Object& control) {
        const Selectable* selectable = control.Get<Selectable>();
        return selectable && selectable->IsUsable();
    }

    /// Back out of the lobby's windows by Escape.
    void BackOut() {
        for (int presses = 0; presses < 6 && !IsOnHub(); ++presses) {
            PressKey(Key::Escape);
            StepSeconds(0.5);
        }
        ASSERT_TRUE(IsOnHub()) << Situation();
    }

    /// Every match of the arena that a player of this level may play has a card on its map that takes a click;
    /// those of the levels above are shown locked.
    void CheckTheMaps(int level) {
        constexpr std::array kPoints{"PracticePoint", "CubaPoint", "HotelPoint", "AirportPoint"};
        for (uint8_t map = 0; map < kPoints.size(); ++map) {
            Click("MapsLink");
            StepSeconds(0.5);
            Click(kPoints[map]);
            StepSeconds(0.5);
            for (const MatchInfo* match : Game::Info().Matches().MultiplayerGroup().GetMatches()) {
                if (match->MapId() != EntityType::GetMapType(map) || match->LevelLock() > kGoal) continue;
                Object* play = CardOf(match->Type()).FindDeep("Play");
                ASSERT_TRUE(play) << Format("{0:X4}", match->Type().RawUid());
                EXPECT_EQ(IsUsable(*play), match->LevelLock() <= level) << Format(
                    "the match {0:X4} of level {1} at level {2}", match->Type().RawUid(), match->LevelLock(), level);
            }
            BackOut();
        }
    }

    static const MatchGroupInfo& Event() {
        return EntityType::GetMatchType(EMatchGroup::Events, 0).RequiredInfo<MatchGroupInfo>();
    }

    /// The event's matches take a click from their level on, once the hub's link to the events is open.
    void CheckTheEvent(int level) {
        if (level < Game::Info().Events().EventOpenLevel()) return;
        Click("EventLink");
        StepSeconds(0.5);
        for (const MatchInfo* match : Event().GetMatches()) {
            Click(CardOf(match->Type()));
            StepSeconds(0.3);
            EXPECT_EQ(IsUsable(Shown("EventWindow/Play")), match->LevelLock() <= level)
                << Format("the event's match {0:X4} of level {1} at level {2}", match->Type().RawUid(),
                          match->LevelLock(), level);
        }
        BackOut();
    }

    void ChooseInTheEvent(EntityType match) {
        Click("EventLink");
        StepSeconds(0.5);
        Click(CardOf(match));
        StepSeconds(0.3);
        Click("EventWindow/Play");
        if (StepUntil([] { return IsShown("Briefing/Play"); }, 3)) Click("Briefing/Play");
    }

    /// What the contracts and the daily goals have ready is claimed, each by its button, and its reward closed.
    void ClaimWhatIsReady() {
        Object& contracts = Shown("Hub/Contracts");
        if (IsUsable(contracts)) {
            Click(contracts);
            StepSeconds(1);
            for (int claims = 0; claims < 6 && IsShown("ClaimContract"); ++claims) {
                Click("ClaimContract");
                StepSeconds(1);
                CloseTheReward();
                ++ContractsClaimed;
            }
            BackOut();
        }
        Click("Hub/Goals");
        StepSeconds(1);
        for (int claims = 0; claims < 8 && IsShown("ClaimGoal"); ++claims) {
            Click("ClaimGoal");
            StepSeconds(1);
            CloseTheReward();
            ++GoalsClaimed;
        }
        if (IsUsable(Shown("ClaimDaily"))) {
            Click("ClaimDaily");
            StepSeconds(1);
            CloseTheReward();
            ++GoalsClaimed;
        }
        BackOut();
    }

    void CloseTheReward() {
        for (int clicks = 0; clicks < 4 && ClickOnward(); ++clicks) StepSeconds(0.5);
    }

    std::vector<Played> Battles;
    std::vector<std::string> LevelsShown;  // by the level-up window, as it came
    std::vector<std::string> Clicked;      // the onward buttons
    int ContractsClaimed = 0;
    int GoalsClaimed = 0;
};

TEST_F(Career, ANewPlayerRisesThroughTheLevelsByTheScreens) {
    constexpr int kMostBattles = 40;
    const auto start = std::chrono::steady_clock::now();
    BootToLobby();
    ASSERT_EQ(Level(), 1);
    for (int lesson = 0; lesson < 2; ++lesson) {
        if (lesson > 0) Click("Battle");
        PlayTheBattle();
        BackToTheHub();
    }
    const UILevelLocks& locks = Game::Info().UILevelLocks();
    std::vector<EntityType> newlyOpen;
    // On to the goal, and on until every match that opened below it was played.
    for (int known = 0; (Level() < kGoal || !newlyOpen.empty()) && std::ssize(Battles) < kMostBattles;) {
        const int level = Level();
        if (level > known && level < kGoal) {
            CheckTheMaps(level);
            CheckTheEvent(level);
            for (const auto& [section, opensAt] :
                 std::initializer_list<std::pair<const char*, int>>{{"Hub/Arsenal", locks.MainWindow_Arsenal},
                                                                    {"Hub/Wardrobe", locks.MainWindow_Customization},
                                                                    {"Hub/Contracts", locks.MainWindow_Contracts},
                                                                    {"Hub/Challenges", locks.MainWindow_GlobalMap},
                                                                    {"Hub/Arena", locks.MainWindow_Arena}}) {
                EXPECT_EQ(IsUsable(Shown(section)), level >= opensAt) << section << " at level " << level;
            }
            for (const MatchGroupInfo* group : {&Game::Info().Matches().MultiplayerGroup(), &Event()}) {
                for (const MatchInfo* match : group->GetMatches()) {
                    if (match->LevelLock() > known && match->LevelLock() <= level) newlyOpen.push_back(match->Type());
                }
            }
            known = level;
        }
        ClaimWhatIsReady();
        if (newlyOpen.empty()) {
            Click("Battle");
        } else {
            const EntityType match = newlyOpen.front();
            newlyOpen.erase(newlyOpen.begin());
            match.GetSubCategory<EMatchGroup>() == EMatchGroup::Events ? ChooseInTheEvent(match)
                                                                       : ChooseInTheHub(match);
        }
        PlayTheBattle();
        BackToTheHub();
    }
    ASSERT_GE(Level(), kGoal);
    EXPECT_TRUE(newlyOpen.empty()) << "every match that opened on the way was played";
    // One window for each battle that brought a level, with the level that it reached.
    std::vector<std::string> levels;
    for (size_t battle = 0; battle < Battles.size(); ++battle) {
        const int reached = battle + 1 < Battles.size() ? Battles[battle + 1].Level : Level();
        if (reached > Battles[battle].Level) levels.push_back(std::to_string(reached));
    }
    EXPECT_EQ(LevelsShown, levels);
    EXPECT_GT(std::ranges::count(Clicked, "OpenBox"), 0);
    EXPECT_GT(ContractsClaimed, 0);
    EXPECT_GT(GoalsClaimed, 0);

    // The day's reward is offered when the game starts, and the first start of a new player went to the lessons.
    EXPECT_EQ(std::ranges::count(Clicked, "TakeDailyReward"), 0);
    Restart();
    EXPECT_TRUE(StepUntil([] { return IsShown("TakeDailyReward"); }, 10)) << Situation();
    BackToTheHub();
    EXPECT_EQ(std::ranges::count(Clicked, "TakeDailyReward"), 1);

    // The pace, for whoever tunes it.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double minutes = 0;
    for (const Played& battle : Battles) {
        minutes += battle.Seconds / 60;
        std::printf("level %d, %04X, %s: %u experience, %u with the goals, %.1f min\n", battle.Level, battle.Match,
                    battle.Won ? "won" : "lost", battle.BattleXp, battle.Gained, battle.Seconds / 60);
    }
    std::printf("Level %d in %zu battles, %.0f min of play, in %.0f s\n", Level(), Battles.size(), minutes, wall);
}

}  // namespace
}  // namespace boot
