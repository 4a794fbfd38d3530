#include "tools/scenario/test_scenario_runner.h"

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "core/game/state_manager.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/platform/assets.h"
#include "engine/platform/launch_options.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "tools/scenario/enemy_sight.h"

namespace tools {
namespace {

constexpr float _tinyWait = 0.1f;  // s, for which a click holds the widget down
constexpr float _longWait = 1;     // s, after every line
constexpr int kDefaultDragSpeed = 4;

/// Whom the fire command has to fire at.
enum class ESight : uint8_t { Unknown, Nobody, BeyondTheTurn, InReach };

void LogStep(std::string_view format, const auto&... arguments) {
    EngineLog::Info(Format(format, arguments...));
}

/// The two parameters from `first` on, as shares of the screen.
std::optional<Vec2> ScreenShare(const std::vector<std::string>& parameters, size_t first) {
    if (parameters.size() < first + 2) return std::nullopt;
    const auto x = TryParse<float>(parameters[first]), y = TryParse<float>(parameters[first + 1]);
    return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

Vec2 ToPixels(Vec2 share) {
    return share * Vec2(Screen::Width(), Screen::Height());
}

/// In pixels a second.
float SpeedIndexToDragSpeed(int index) {
    static const std::map<int, float> kScreenWidths{{1, 0.01f}, {2, 0.04f}, {4, 0.25f}, {5, 1}};
    return static_cast<float>(Screen::Width()) * (kScreenWidths.contains(index) ? kScreenWidths.at(index) : 0.1f);
}

/// The topmost widget there, apart from those of canvases that are kept across loads.
Object* RaycastWidget(Vec2 pixel) {
    for (Object* hit : EventSystem::RaycastAll(pixel)) {
        if (!Scenes::IsKeptAcrossLoads(*hit)) return hit;
    }
    return nullptr;
}

/// Whether the widget took the press, the release and the click.
Task<bool> ClickWidget(Handle<Object> widget, PointerEventData pointer) {
    const bool pressed = EventSystem::Send(widget.Get(), &IPointerDownHandler::OnPointerDown, pointer);
    co_await DelayUnscaled(_tinyWait);
    const bool released = EventSystem::Send(widget.Get(), &IPointerUpHandler::OnPointerUp, pointer);
    co_return EventSystem::Send(widget.Get(), &IPointerClickHandler::OnPointerClick, pointer) && pressed&& released;
}

/// The active buttons and check boxes whose object has that name. Our screen kit makes its tabs and check boxes
/// toggles, not buttons: counting them keeps every control a script names pressable, the first start's agreement too.
std::vector<Selectable*> ButtonsNamed(std::string_view name) {
    std::vector<Selectable*> buttons = Scenes::FindAll<Selectable>();
    std::erase_if(buttons, [&](const Selectable* button) {
        return button->Owner().Name() != name ||
               !(dynamic_cast<const Button*>(button) || dynamic_cast<const Toggle*>(button));
    });
    return buttons;
}

/// Whether there was such a button to click.
Task<bool> ClickButton(std::string name) {
    const std::vector<Selectable*> buttons = ButtonsNamed(name);
    if (buttons.empty()) co_return false;
    co_await ClickWidget(buttons.front()->Owner(), {});
    co_return true;
}

bool IsBattleLoaded() {
    const auto* controller = Scenes::Find<PlayerController>();
    return controller && !controller->PlayerEntity().IsNull();
}

}  // namespace

bool IsLobbyLoaded() {
    if (!core::Game::IsAlive()) return false;
    const StateManager& states = core::Game::StateManager();
    return states.CurrentLoadKind == LoadKind::LoadMetaGame &&
           states.Stage() == static_cast<uint32_t>(MetaGameLoadingStageKind::Finish);
}

void TestScenarioRunner::Describe(TypeBuilder<TestScenarioRunner>& type) {
    type.Field("ScenarioIndex", &TestScenarioRunner::ScenarioIndex).Field("Scenarios", &TestScenarioRunner::Scenarios);
}

int32_t TestScenarioRunner::DetectTestScenario() {
    // A desktop start carries no launch intent to name a scenario by: the --scenario option names a file instead.
    return -1;
}

void TestScenarioRunner::Awake() {
    if (const int32_t index = DetectTestScenario(); index != -1) ScenarioIndex = index;
}

void TestScenarioRunner::Start() {
    Spawn(Runner());
}

Task<> TestScenarioRunner::Runner() {
    if (const std::string& file = LaunchOptions::Current().Scenario; !file.empty()) {
        co_await StartScenario({Files::StemOf(file), Files::ReadText(file)});
    } else if (ScenarioIndex >= 0 && ScenarioIndex < std::ssize(Scenarios)) {
        co_await StartScenario({Files::StemOf(Scenarios[ScenarioIndex]), Assets::ReadText(Scenarios[ScenarioIndex])});
    }
}

Task<> TestScenarioRunner::StartScenario(Scenario scenario) {
    const std::vector<std::string> lines = SplitAny(scenario.Text, "\r\n", ESplit::SkipEmpty);
    _startTime = DateTime::UtcNow();
    LogStep("[TestScenarioRunner] - StartScenario: started scenario {0}, lines {1}, start time {2} utc", scenario.Name,
            lines.size(), _startTime);
    for (const std::string& line : lines) {
        auto [command, parameters] = Parse(line);
        try {
            co_await Process(std::move(command), std::move(parameters));
        } catch (...) {
            EngineLog::CurrentException("the scenario's line \"" + line + "\"");
        }
        co_await DelayUnscaled(_longWait);
    }
    LogStep("[TestScenarioRunner] - StartScenario: finished scenario {0}, executed time {1}", scenario.Name,
            TimeSpent());
}

std::pair<std::string, TestScenarioRunner::Parameters> TestScenarioRunner::Parse(std::string_view line) {
    Parameters words = Split(line, ' ', ESplit::SkipEmpty);
    if (words.empty()) return {};
    std::string command = std::move(words.front());
    words.erase(words.begin());
    return {std::move(command), std::move(words)};
}

Task<> TestScenarioRunner::Process(std::string command, Parameters parameters) {
    if (command.empty() || command.starts_with("//")) return {};
    LogStep("[TestScenarioRunner] - Process: processing {0}...", command);
    command = ToLower(command);
    if (command == "log") LogStep("{0} [TestScenarioRunner]: {1}", TimeSpent(), Join(" ", parameters));
    if (command == "click") return ProcessClick(parameters);
    if (command == "clickat") return ProcessClickAt(parameters);
    if (command == "wait") return ProcessWait(parameters);
    if (command == "pause") return ProcessPause(parameters);
    if (command == "drag") return ProcessDrag(parameters);
    // Clients that fight over the network must find and follow each other, which no fixed click or drag does.
    if (command == "fire") return ProcessFire(parameters);
    return {};
}

Task<> TestScenarioRunner::ProcessClick(Parameters parameters) {
    if (parameters.empty()) co_return;
    const std::string& name = parameters[0];
    const int index = parameters.size() > 1 ? TryParse<int>(parameters[1]).value_or(1) : 1;
    const std::vector<Selectable*> buttons = ButtonsNamed(name);
    if (index < 1 || index > std::ssize(buttons)) {
        co_return LogStep("[TestScenarioRunner] - ProcessClick: ProcessClick ({0}): no widget found", name);
    }
    Object& widget = buttons[index - 1]->Owner();
    const std::string clicked = widget.Name();
    const bool result = co_await ClickWidget(widget, {});
    LogStep("{0} [TestScenarioRunner] - ProcessClick ({1}): click to {2}, result {3}", TimeSpent(), name, clicked,
            result);
}

Task<> TestScenarioRunner::ProcessClickAt(Parameters parameters) {
    const std::optional<Vec2> at = ScreenShare(parameters, 0);
    if (!at || parameters.size() != 2) co_return;
    const std::string step = Format("[TestScenarioRunner] - ProcessClickAt ({0}, {1})", at->x, at->y);
    Object* widget = RaycastWidget(ToPixels(*at));
    if (!widget) co_return LogStep("{0} {1}: no widgets found", TimeSpent(), step);
    const std::string name = widget->Name();
    const bool result = co_await ClickWidget(widget, {.Position = ToPixels(*at)});
    LogStep("{0} {1}: click to {2}, result {3}", TimeSpent(), step, name, result);
}

Task<> TestScenarioRunner::ProcessWait(Parameters parameters) {
    if (parameters.empty())
        co_return EngineLog::Error(TimeSpent() + " [TestScenarioRunner] - ProcessWait: error param");
    const std::string place = ToLower(parameters[0]);
    // The crowd and the online tests start many clients at once, whose boots take what the machine leaves them: a click
    // before its button is shown would be lost.
    if (place == "shown" && parameters.size() == 2) {
        while (ButtonsNamed(parameters[1]).empty()) co_await DelayUnscaled(_tinyWait);
        co_return LogStep("{0} [TestScenarioRunner]: {1} shown", TimeSpent(), parameters[1]);
    }
    if (place != "lobby" && place != "battle") co_return;
    // A script here starts with the process, before the game's core and its state manager exist: a missing one is
    // still to come, so the wait looks again rather than fail a script that opens with "wait lobby".
    while (!(place == "lobby" ? IsLobbyLoaded() : IsBattleLoaded())) co_await DelayUnscaled(_longWait);
    LogStep("{0} [TestScenarioRunner]: {1} loaded", TimeSpent(), place);
    co_await DelayUnscaled(_longWait);
}

Task<> TestScenarioRunner::ProcessPause(Parameters parameters) {
    const std::optional<float> seconds = parameters.size() == 1 ? TryParse<float>(parameters[0]) : std::nullopt;
    if (!seconds) co_return;
    LogStep("{0} [TestScenarioRunner] - ProcessPause ({1} sec, time scale {2})", TimeSpent(), parameters[0],
            Time::Scale());
    if (!(*seconds >= 0)) throw std::invalid_argument("A pause cannot be negative");
    // In whole milliseconds, as the timer counts them.
    if (const float milliseconds = std::trunc(*seconds * 1000); milliseconds > 0)
        co_await DelayUnscaled(milliseconds / 1000);
}

Task<> TestScenarioRunner::ProcessDrag(Parameters parameters) {
    const std::optional<Vec2> from = ScreenShare(parameters, 0), to = ScreenShare(parameters, 2);
    if (!from || !to) co_return;
    // A drag to or from a point at infinity handed the widget positions and moves that are no number.
    if (!std::isfinite(from->x + from->y + to->x + to->y)) co_return;
    const std::string step =
        Format("[TestScenarioRunner] - ProcessDrag ({0}, {1} -> {2}, {3})", from->x, from->y, to->x, to->y);
    const Handle<Object> widget = RaycastWidget(ToPixels(*from));
    if (!widget) co_return LogStep("{0} {1}: no widgets found", TimeSpent(), step);

    const std::string name = widget->Name();
    PointerEventData pointer{.Position = ToPixels(*from), .PressPosition = ToPixels(*from)};
    EventSystem::Send(widget.Get(), &IPointerDownHandler::OnPointerDown, pointer);
    const bool began = EventSystem::Send(widget.Get(), &IBeginDragHandler::OnBeginDrag, pointer);
    LogStep("{0} {1}: start dragging {2}, handler {3}", TimeSpent(), step, name, began);
    // A speed that is no number ends the command here, with the drag begun and not finished.
    const float speed =
        SpeedIndexToDragSpeed(parameters.size() == 5 ? engine::Parse<int>(parameters[4]) : kDefaultDragSpeed);

    constexpr float kArrived = 1e-10f;  // square pixels
    for (const Vec2 end = ToPixels(*to); SqrLength(end - pointer.Position) >= kArrived;) {
        co_await NextFrame();
        const Vec2 next(MoveTowards(Vec3(pointer.Position, 0), Vec3(end, 0), speed * Time::Delta()));
        pointer.Delta = next - pointer.Position;
        pointer.Position = next;
        EventSystem::Send(widget.Get(), &IDragHandler::OnDrag, pointer);
    }
    PointerEventData release{.Position = ToPixels(*to), .PressPosition = ToPixels(*from)};
    EventSystem::Send(widget.Get(), &IPointerUpHandler::OnPointerUp, release);
    const bool ended = EventSystem::Send(widget.Get(), &IEndDragHandler::OnEndDrag, release);
    LogStep("{0} {1}: finish dragging, handler {2}", TimeSpent(), step, ended);
}

Task<> TestScenarioRunner::ProcessFire(Parameters parameters) {
    // The aim and respawn buttons act once the server has heard of them; pressed again before, they undo or repeat.
    constexpr double kPressSettles = 1;  // s
    // Without an enemy that the post can turn to for that long, it steps to the post beside, as a player would.
    constexpr double kPatience = 8;  // s
    const std::optional<float> seconds = parameters.size() == 1 ? TryParse<float>(parameters[0]) : std::nullopt;
    if (!seconds || !(*seconds >= 0)) throw std::invalid_argument("fire takes a number of seconds");
    LogStep("{0} [TestScenarioRunner] - ProcessFire ({1} sec)", TimeSpent(), parameters[0]);
    int shots = 0, steps = 0;
    ESight sight = ESight::Unknown;
    double pressedAt = -kPressSettles, inReachAt = Time::UnscaledPrecise();
    for (const double end = Time::UnscaledPrecise() + *seconds; Time::UnscaledPrecise() < end; co_await NextFrame()) {
        const PlayerController* player = Scenes::Find<PlayerController>();
        const auto* pawn = player ? TryGetComponent<MobData>(player->Pawn()) : nullptr;
        const double now = Time::UnscaledPrecise();
        const bool hasSettled = now - pressedAt >= kPressSettles;
        if (!pawn) {
            if (player && hasSettled && co_await ClickButton("Respawn")) pressedAt = Time::UnscaledPrecise();
            inReachAt = now;
            continue;
        }
        // Offline, nobody but bots plays against the player.
        const bool isOffline = core::Game::StateManager().WorldData.IsOfflineGame();
        const MobView* target = isOffline ? NearestEnemy(*player) : NearestEnemyPlayer(*player);
        const float beyond = target ? DegreesBeyondTheTurn(*player, *target) : 0;
        const ESight seen = !target ? ESight::Nobody : beyond > 0 ? ESight::BeyondTheTurn : ESight::InReach;
        // Whom it fires at, each time that changes: a fight that never happens shows why here.
        if (std::exchange(sight, seen) != seen) {
            const std::string whom =
                seen == ESight::Nobody ? "no living enemy"
                : seen == ESight::InReach
                    ? "an enemy within this post's turn"
                    : Format("the nearest enemy, {0:N0} m away, {1:N0} degrees beyond what this post turns to",
                             Distance(GetComponent<MobData>(target->Entity()).Position, pawn->Position), beyond);
            LogStep("{0} [TestScenarioRunner] - ProcessFire: {1}, for team {2}; {3} shots so far", TimeSpent(), whom,
                    player->PlayerData().TeamId, shots);
        }
        if (seen == ESight::InReach) inReachAt = now;
        if (seen != ESight::InReach) {
            if (target) TurnTowards(*player, *target);  // as far as the post lets it, to the side where he is
            if (now - inReachAt >= kPatience && hasSettled) {
                const char* side = steps++ % 2 == 0 ? "GoRight" : "GoLeft";
                LogStep("{0} [TestScenarioRunner] - ProcessFire: nobody to fire at from here for {1:N0} s, {2}",
                        TimeSpent(), kPatience, side);
                if (co_await ClickButton(side)) pressedAt = Time::UnscaledPrecise();
                inReachAt = Time::UnscaledPrecise();
            }
            continue;
        }
        if (!pawn->States.IsAim()) {
            if (hasSettled && co_await ClickButton("Aim")) pressedAt = Time::UnscaledPrecise();
            continue;
        }
        if (TurnTowards(*player, *target) && pawn->States.UseState() == Mob::EUseState::None &&
            co_await ClickButton("Fire"))
            ++shots;
    }
    LogStep("{0} [TestScenarioRunner] - ProcessFire: fired {1} shots at the enemy", TimeSpent(), shots);
}

std::string TestScenarioRunner::TimeSpent() const {
    const TimeSpan spent = DateTime::UtcNow() - _startTime;
    const std::string days = spent.Days() > 0 ? Format("{0}:", spent.Days()) : "";
    const std::string fraction = TrimEnd(Format(".{0:D7}", spent.Ticks() % TimeSpan::kTicksPerSecond), ".0");
    return Format("{0}{1}:{2:D2}:{3:D2}{4}", days, spent.Hours(), spent.Minutes(), spent.Seconds(), fraction);
}

}  // namespace tools
