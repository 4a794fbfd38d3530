#include <algorithm>
#include <map>
#include <set>

#include "battle/world/game_world.h"
#include "core/game/state_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/scene.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "scene/game/game_view.h"
#include "support/client_boot/offline_game.h"

namespace lobby_ui {
namespace {

/// Walks the lobby as a curious player would: from the hub it presses every enabled button of every screen that it
/// can reach, and goes back by Escape. Any logged error fails it, as in every test of the client.
class LobbyWalk : public boot::OfflineGame {
public:
    LobbyWalk() {
        BootToLobby();
        StepSeconds(2);  // the lobby's own blackout
    }
    // The shipped levels that unlock more than five things are logged whenever a card lays them out.
    ~LobbyWalk() override { Errors.Take("[LevelProgressViewModel] - Setup: "); }

    /// Far along, and with money to spend, so that the locked ways are open and purchases go through.
    void MakeVeteran() {
        constexpr int kVeteranLevel = 25;
        constexpr int64_t kPlenty = 2'000'000;
        PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
        FillHostProfile(profile, Game::ProfileCache());
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(kVeteranLevel));
        profile.ResourcesMut().SoftMoneyMut(kPlenty);
        profile.ResourcesMut().HardMoneyMut(kPlenty);
        Await(Game::ProfileApi().SyncProfile());
        StepSeconds(1);
    }

    void Walk() {
        for (Canvas* canvas : Scenes::FindAll<Canvas>()) {
            if (canvas->Owner().ActiveInHierarchy()) _alwaysThere.insert(canvas->Owner().Path());
        }
        _places.push_back({{}, Where()});
        Explore();
        for (const std::string& line : Warnings.Lines()) {
            EXPECT_EQ(line.find("Bind"), std::string::npos) << line;
        }
        // The windows that the hub links to, and those that they lead to, whatever the player's career.
        for (const char* window : {"ArsenalWindow",
                                   "UpgradeWindow",
                                   "TierWindow",
                                   "PreviewWindow",
                                   "ArmorWindow",
                                   "PerksWindow",
                                   "SkinsWindow",
                                   "GoalsWindow",
                                   "LeaderboardsWindow",
                                   "ShopWindow",
                                   "LootWindow",
                                   "LootInfoWindow",
                                   "Maps",
                                   "MatchGroup",
                                   "MatchConditions > MatchConditions",
                                   "Episodes",
                                   "Battles",
                                   "Briefing",
                                   "SettingsWindow",
                                   "EditScopeWindow > EditScopeWindow",
                                   "EditHudWindow",
                                   "ProfileWindow",
                                   "FriendsWindow"}) {
            EXPECT_TRUE(Seen.contains(window)) << "the walk never reached " << window;
        }
    }

    LogCapture Warnings{ELogSeverity::Warning};
    /// The buttons that started a battle, each of which came back to the lobby, and the matches that they loaded.
    std::vector<std::string> Battles;
    std::set<EntityType> Played;
    /// The screens that the walk saw, by what was on top.
    std::set<std::string> Seen;
    int Presses = 0;

private:
    struct Place {
        std::vector<std::string> Route;  // the paths of the buttons that lead there from the hub
        std::string Signature;
    };

    static constexpr int kMostPresses = 4000;
    static constexpr int kDeepest = 6;
    static constexpr int kBackPresses = 6;
    static constexpr double kSettleSeconds = 1;

    /// What is on top: the current window, and any popup over it.
    std::string Where() const {
        std::string where = MetaGameView::Current().CurrentWindow()->Owner().Name();
        for (Canvas* canvas : Scenes::FindAll<Canvas>()) {
            const Object& owner = canvas->Owner();
            if (owner.ActiveInHierarchy() && owner.Parent() && !_alwaysThere.contains(owner.Path())) {
                where += " > " + owner.Name();
            }
        }
        return where;
    }

    static bool Skipped(const Object& button) {
        return button.Name() == "Quit";  // ends the program
    }

    /// Enabled buttons, tabs and switches that a click would reach, in the order of the tree.
    std::vector<Handle<Object>> Pressable() const {
        std::vector<Handle<Object>> found;
        for (Canvas* canvas : Scenes::FindAll<Canvas>()) {
            if (!canvas->Owner().ActiveInHierarchy()) continue;
            canvas->Owner().Visit(
                [&](Object& object) {
                    const auto* control = object.Get<Selectable>();
                    if (!control || !control->IsUsable() || Skipped(object) || _pressed.contains(object.Path())) return;
                    if (!object.Get<Button>() && !object.Get<Toggle>()) return;
                    const Object* hit = EventSystem::Raycast(MiddleOf(object));
                    if (hit && (hit->IsInside(object) || object.IsInside(*hit))) found.emplace_back(object);
                },
                false);
        }
        return found;
    }

    void Explore() {
        const Place here = _places.back();
        Seen.insert(here.Signature);
        _shallowest[here.Signature] = _places.size();
        // Buttons that led somewhere new but too deep: they are pressed again where the walk can follow them.
        std::set<std::string> tooDeep;
        for (;;) {
            if (Presses >= kMostPresses) return ADD_FAILURE() << "The walk does not end";
            const std::vector<Handle<Object>> buttons = Pressable();
            const auto button =
                std::ranges::find_if(buttons, [&](const Handle<Object>& b) { return !tooDeep.contains(b->Path()); });
            if (button == buttons.end()) return;
            const std::string path = (*button)->Path();
            _pressed.insert(path);
            ++Presses;
            try {
                Click(**button);
            } catch (const std::runtime_error&) {
                continue;  // covered once scrolled into view
            }
            StepSeconds(kSettleSeconds);
            if (Game::StateManager().IsLoading() || GameView::World()) PlayOutTheBattle(path);
            const std::string now = Where();
            if (now == here.Signature) continue;
            const bool fresh = !Seen.contains(now) || _shallowest.at(now) > _places.size() + 1;
            if (fresh && !IsAncestor(now) && _places.size() >= kDeepest) {
                _pressed.erase(path);
                tooDeep.insert(path);
            } else if (fresh && !IsAncestor(now)) {
                Place next = here;
                next.Route.push_back(path);
                next.Signature = now;
                _places.push_back(std::move(next));
                Explore();
                _places.pop_back();
            }
            if (!ReturnTo(here)) return;
        }
    }

    bool IsAncestor(const std::string& signature) const {
        return std::ranges::any_of(_places, [&](const Place& place) { return place.Signature == signature; });
    }

    /// By Escape when what is on top came from here; by the route from the nearest place on the way when a button
    /// left this one.
    bool ReturnTo(const Place& here) {
        for (int press = 0; press < kBackPresses && Where() != here.Signature && !IsAncestor(Where()); ++press) {
            PressKey(Key::Escape);
            StepSeconds(kSettleSeconds);
        }
        if (Where() == here.Signature) return true;
        const auto at = std::ranges::find_if(_places, [&](const Place& place) { return place.Signature == Where(); });
        if (at == _places.end()) {
            ADD_FAILURE() << "Escape does not lead from " << Where() << " back to " << here.Signature;
            return false;
        }
        for (size_t step = at->Route.size(); step < here.Route.size(); ++step) {
            // What the walk pressed may have changed the way (a bought pack, a spent coin): then this place ends.
            Object* button = FindByPath(here.Route[step]);
            if (!button) return false;
            Click(*button);
            StepSeconds(kSettleSeconds);
        }
        return Where() == here.Signature;
    }

    /// Into the battle that the button started, and out of it again.
    void PlayOutTheBattle(const std::string& button) {
        Battles.push_back(button);
        const bool entered = StepUntil([] { return GameView::World() && !Game::StateManager().IsLoading(); });
        EXPECT_TRUE(entered) << button << " began a load that never ended: loading " << Game::StateManager().IsLoading()
                             << ", world view " << static_cast<bool>(GameView::World()) << ", world "
                             << static_cast<bool>(Game::World()) << ", lobby " << static_cast<bool>(GameView::Meta());
        Played.insert(Game::StateManager().WorldData.MatchId);
        if (Game::World()) Game::World()->HardQuit();
        EXPECT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }))
            << "No way back to the lobby after " << button;
        StepSeconds(2);
        for (int press = 0; press < kBackPresses && !MetaGameView::Current().IsOnDesktop(); ++press) {
            PressKey(Key::Escape);
            StepSeconds(kSettleSeconds);
        }
    }

    static Object* FindByPath(const std::string& path) {
        Object* found = nullptr;
        for (Canvas* canvas : Scenes::FindAll<Canvas>()) {
            canvas->Owner().Visit(
                [&](Object& object) {
                    if (!found && object.Path() == path) found = &object;
                },
                false);
        }
        return found;
    }

    std::set<std::string> _alwaysThere;  // the loading screen's and the overlay's canvases
    std::vector<Place> _places;
    std::set<std::string> _pressed;
    std::map<std::string, size_t> _shallowest;  // the least depth at which each place was explored
};

TEST_F(LobbyWalk, EveryButtonOfEveryScreenWorksForANewPlayerAndEscapeLeadsBack) {
    Walk();
    EXPECT_TRUE(Seen.contains("ShopWindow > NotEnoughMoney")) << "a new player who buys is sent to the shop";
    const MatchGroupInfo& firstEpisode = *Game::Info().Matches().PveEpisodes().front();
    EXPECT_TRUE(Played.contains(firstEpisode.First().Type())) << "the first episode's lesson is played like a mission";
    EXPECT_GE(Battles.size(), 2u);
    EXPECT_TRUE(MetaGameView::Current().IsOnDesktop());
}

TEST_F(LobbyWalk, EveryButtonOfEveryScreenWorksForAVeteranAndEscapeLeadsBack) {
    MakeVeteran();
    Walk();
    for (const char* window : {"ContractsWindow", "AllEvents", "EventWindow"})
        EXPECT_TRUE(Seen.contains(window)) << "the walk never reached " << window;
    EXPECT_TRUE(MetaGameView::Current().IsOnDesktop());
}

}  // namespace
}  // namespace lobby_ui
