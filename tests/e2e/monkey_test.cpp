// A monkey at the controls: random clicks on whatever is shown, random keys and mouse, in the lobby and in battles,
// on the clock of the test. After every move the game must have logged no error, must still come back to the hub when
// asked, and must have a profile file that loads.
//
// BRASSWHISTLE_MONKEY_SEED picks the series of moves (a failure names its seed, so that it replays);
// BRASSWHISTLE_MONKEY_MINUTES is how long it plays, in minutes of game time; BRASSWHISTLE_MONKEY_TRACE=1 prints
// every move and what was on the screen after it.

#include <chrono>
#include <cstdlib>
#include <random>

#include "battle/world/entities_world.h"
#include "core/game/state_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/event_system.h"
#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "gamedata/matches/match_info.h"
#include "hud/screen/local_battle.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "modes/session/mode_components.h"
#include "profile/storage/profile_file_text.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// The matches that it may start from the lobby: battles of every mode, the practice range and missions.
constexpr std::array<uint16_t, 13> kMatches{0xC001, 0xC004, 0xC005, 0xC006, 0xC007, 0xC008, 0xC009,
                                            0xC106, 0xC102, 0xC901, 0xC904, 0xC911, 0xC914};
/// What the game reads from the keyboard and the mouse buttons.
constexpr std::array kKeys{Key::R,      Key::Space,  Key::A,         Key::D,         Key::M, Key::Digit1,
                           Key::Digit2, Key::Digit3, Key::Q,         Key::E,         Key::F, Key::Tab,
                           Key::Escape, Key::Enter,  Key::MouseLeft, Key::MouseRight};

class Monkey : public OfflineGame, public Trackable {
protected:
    static constexpr int kVeteranLevel = 25;       // so that most of the lobby is open
    static constexpr double kLongestLoad = 90;     // s of game time that loading a battle or the lobby may take
    static constexpr double kWayHome = 240;        // s of game time to get back to the hub from anywhere
    static constexpr double kHomeEvery = 10 * 60;  // s of game time between two trips back to the hub
    static constexpr double kProfileEvery = 20;    // s of game time between two reads of the profile file

    Monkey() : _seed(FromEnvironment("BRASSWHISTLE_MONKEY_SEED", 1)), _moves(static_cast<uint32_t>(_seed)) {
        BootToLobby();
        Random::Seed(_seed);
        // The monkey never ends the program; a way to quit that it finds is vetoed and counted.
        Application::WantsToQuit().Connect(this, [this](bool& agreed) {
            agreed = false;
            ++QuitsVetoed;
        });
        FillHostProfile(lobby_service::Game::LocalHostProfile(), Game::ProfileCache());
        lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(kVeteranLevel));
        Await(Game::ProfileApi().SyncProfile());
    }

    /// Where it has got to, for a failure's message.
    std::string Where() const {
        return Format("seed {0}, move {1} ({2}), {3:F1} s of game time", _seed, Moves, Did, Time::UnscaledPrecise());
    }

    /// What is on the screen, for a failure's message.
    static std::string Situation() {
        std::string place = Format("{0}{1}{2}", IsLoading() ? "loading, " : "", Game::World() ? "a battle, " : "",
                                   GameView::Meta() ? "the lobby, " : "");
        if (Game::World()) place += Format(" (state {0})", EnumName(hud::LocalGame().State()));
        std::vector<std::string> controls;
        for (Selectable* control : Clickable()) controls.push_back(control->Owner().Path());
        return place + "; clickable: " + Join(", ", controls);
    }

    static bool IsLoading() { return Game::StateManager().IsLoading(); }
    static bool IsInBattle() { return Game::World() && !IsLoading(); }
    static bool IsInLobby() { return GameView::Meta() && !IsLoading(); }
    static bool IsOnHub() { return IsInLobby() && lobby_ui::MetaGameView::Current().IsOnDesktop(); }

    int Pick(size_t count) { return std::uniform_int_distribution(0, static_cast<int>(count) - 1)(_moves); }
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_moves); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(_moves); }

    /// The usable controls that a click on their middle would reach.
    static std::vector<Selectable*> Clickable() {
        std::vector<Selectable*> found;
        for (Selectable* control : Scenes::FindAll<Selectable>()) {
            if (!control->IsUsable() || !control->HearsPointers()) continue;
            if (control->Owner().Name().find("Quit") != std::string::npos) continue;
            const Object* hit = EventSystem::Raycast(MiddleOf(control->Owner()));
            if (hit && (hit->IsInside(control->Owner()) || control->Owner().IsInside(*hit))) found.push_back(control);
        }
        return found;
    }

    void ClickSomething() {
        const std::vector<Selectable*> controls = Clickable();
        if (controls.empty()) return Step();
        Selectable& control = *controls[Pick(controls.size())];
        Did = "clicks " + control.Owner().Path();
        const Vec2 middle = MiddleOf(control.Owner());
        if (control.Owner().Get<Slider>()) {
            const Vec2 size = RectTransform::Of(control.Owner()).ScreenRect().Size();
            Drag(middle, middle + Vec2(Between(-0.5f, 0.5f) * size.x, 0), 4);
            return;
        }
        const bool isField = control.Owner().Get<InputField>() != nullptr;
        ClickAt(middle);
        if (isField) {
            constexpr std::array kTexts{"monkey", "", "%\t\n\"'<>", "12345678901234567890123456789012345678901234"};
            TypeText(kTexts[Pick(kTexts.size())]);
            if (Chance(0.5)) PressKey(Key::Enter);
        }
    }

    void PressSomething() {
        const Key key = kKeys[Pick(kKeys.size())];
        Did = "presses " + KeyName(key);
        if (Chance(0.15)) {
            HoldKey(key);
            StepSeconds(Between(0.1f, 2));
            ReleaseKey(key);
        } else {
            PressKey(key);
        }
    }

    void Move() {
        ++Moves;
        Did = "looks about";
        const int roll = Pick(100);
        if (roll < 2 && IsInLobby()) {
            const EntityType match(kMatches[Pick(kMatches.size())]);
            Did = Format("starts the match {0:X4}", match.RawUid());
            Game::StartOfflineMatch(match.RequiredInfo<MatchInfo>());
            ++BattlesStarted;
        } else if (roll < 3 && IsInBattle()) {
            Did = "ends the battle";
            EndTheBattle();
        } else if (roll < 50) {
            ClickSomething();
        } else if (roll < 75) {
            PressSomething();
        } else if (roll < 85) {
            MoveMouseBy({Between(-200, 200), Between(-150, 150)});
        } else if (roll < 88) {
            const Vec2 from{Between(0, 1280), Between(0, 720)};
            Drag(from, from + Vec2(Between(-300, 300), Between(-200, 200)), 6);
        } else if (roll < 92) {
            TurnWheel(Between(-3, 3));
        } else {
            Did = "waits";
            StepSeconds(Between(0.2f, 4));
        }
        Step(Pick(10) + 1);
    }

    /// The clock of the match runs out, as it would had the monkey played it to its end.
    static void EndTheBattle() {
        GameModeData* session = EntitiesWorld::TryGetGameSession(hud::LocalWorld().RemoteSessionId());
        if (session) session->UpdatePlayTime(session->MatchTimeLeft().TotalSeconds());
    }

    /// A button after a battle that leads straight back to the lobby, when one is shown.
    static Selectable* WayOut() {
        for (Selectable* control : Clickable()) {
            if (control->Owner().Name() == "ToLobby" || control->Owner().Name() == "ExitToHq") return control;
        }
        return nullptr;
    }

    /// Back to the hub from wherever the monkey left the game, as a player would: the battle to its end and on
    /// through its summary by its way back to the lobby, then Escape out of the lobby's windows.
    bool GoHome() {
        const double end = Time::UnscaledPrecise() + kWayHome;
        for (int tries = 0; Time::UnscaledPrecise() < end; ++tries) {
            if (IsOnHub()) return true;
            if (IsInBattle()) {
                if (hud::LocalGame().State() == GameMode::EState::GameLoop) EndTheBattle();
                if (Selectable* out = WayOut()) {
                    ClickAt(MiddleOf(out->Owner()));
                } else {
                    PressKey(tries % 2 ? Key::Escape : Key::Space);
                }
            } else if (IsInLobby()) {
                PressKey(Key::Escape);
            }
            StepSeconds(0.5);
        }
        return false;
    }

    /// A failure that this move brought about, or none.
    std::optional<std::string> Fault() {
        Errors.Take("Validate");  // offline, the lobby's check of the profile is always refused
        // A level of ours opens more than the five things that a level card lays out, which its card says as an error.
        Errors.Take("[LevelProgressViewModel] - Setup: ");
        if (!Errors.Lines().empty()) return "An error was logged: " + Join("\n", Errors.Lines());
        if (IsLoading()) {
            if (!_loadingSince) _loadingSince = Time::UnscaledPrecise();
            if (Time::UnscaledPrecise() - *_loadingSince > kLongestLoad) return std::string("Loading never ends");
        } else {
            _loadingSince.reset();
        }
        if (Time::UnscaledPrecise() >= _nextProfileRead) {
            _nextProfileRead = Time::UnscaledPrecise() + kProfileEvery;
            if (auto fault = ProfileFault()) return fault;
        }
        return std::nullopt;
    }

    static std::optional<std::string> ProfileFault() {
        const std::string path = profile::ProfileStorageDisk<>::GetUserFilePath();
        try {
            const PlayerProfile stored = profile::ProfileFileText::Decode(Files::Read(path));
            if (stored.PublicId().empty()) return std::string("The profile file holds no player");
        } catch (const std::exception& failure) {
            return std::string("The profile file does not load: ") + failure.what();
        }
        return std::nullopt;
    }

    /// Plays for that long, and fails at the first fault.
    void Play(double seconds) {
        const auto start = std::chrono::steady_clock::now();
        const double end = Time::UnscaledPrecise() + seconds;
        double nextHome = Time::UnscaledPrecise() + kHomeEvery;
        while (Time::UnscaledPrecise() < end) {
            try {
                Move();
            } catch (const std::exception& failure) {
                FAIL() << Where() << ": " << failure.what();
            }
            if (_trace) std::printf("%s; %s\n", Where().c_str(), Situation().c_str());
            if (const auto fault = Fault()) FAIL() << Where() << ": " << *fault << "; " << Situation();
            if (Time::UnscaledPrecise() >= nextHome) {
                ASSERT_TRUE(GoHome()) << Where() << ": no way back to the hub, " << Situation();
                nextHome = Time::UnscaledPrecise() + kHomeEvery;
            }
        }
        ASSERT_TRUE(GoHome()) << Where() << ": no way back to the hub, " << Situation();
        if (const auto fault = ProfileFault()) FAIL() << Where() << ": " << *fault;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "The monkey, seed %d: %d moves, %d battles started, %d quits vetoed, %.0f s of game time in %.0f s\n",
            _seed, Moves, BattlesStarted, QuitsVetoed, seconds, wall);
    }

    std::string Did;  // the last move
    int Moves = 0;
    int BattlesStarted = 0;
    int QuitsVetoed = 0;

private:
    int _seed;
    bool _trace = FromEnvironment("BRASSWHISTLE_MONKEY_TRACE", 0) != 0;
    std::mt19937 _moves;
    std::optional<double> _loadingSince;
    double _nextProfileRead = 0;
};

TEST_F(Monkey, PlaysAtRandomWithoutAFault) {
    constexpr int kMinutes = 3;
    Play(60.0 * FromEnvironment("BRASSWHISTLE_MONKEY_MINUTES", kMinutes));
}

}  // namespace
}  // namespace boot
