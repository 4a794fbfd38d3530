#pragma once

#include "engine/calendar/date_time.h"
#include "engine/scene/object.h"
#include "tools/layer.h"

namespace engine {
struct PointerEventData;
}

namespace tools {

/// Whether the lobby has finished loading.
bool IsLobbyLoaded();

/// Plays a script of clicks, drags and waits on whatever is on screen, and logs each step. docs/tools.md lists the
/// commands. It never quits the game.
class TestScenarioRunner final : public Component {
public:
    struct Scenario {
        std::string Name;
        std::string Text;
    };

    static void Describe(TypeBuilder<TestScenarioRunner>& type);

    /// Runs the script to its end. A line that fails is logged, and the next one follows.
    Task<> StartScenario(Scenario scenario);

    /// The scenario that the launch names, or -1.
    static int32_t DetectTestScenario();
    /// The command and its parameters, split at spaces.
    static std::pair<std::string, std::vector<std::string>> Parse(std::string_view line);
    void Awake() override;
    void Start() override;

    int32_t ScenarioIndex = -1;
    std::vector<std::string> Scenarios;  // asset paths

private:
    using Parameters = std::vector<std::string>;

    /// Runs the file of --scenario, or else the one of `Scenarios` that `ScenarioIndex` names.
    Task<> Runner();
    Task<> Process(std::string command, Parameters parameters);
    Task<> ProcessClick(Parameters parameters);
    Task<> ProcessClickAt(Parameters parameters);
    Task<> ProcessWait(Parameters parameters);
    Task<> ProcessPause(Parameters parameters);
    Task<> ProcessDrag(Parameters parameters);
    Task<> ProcessFire(Parameters parameters);
    std::string TimeSpent() const;

    DateTime _startTime;
};

}  // namespace tools
