#pragma once

#include "engine/scene/object.h"
#include "net/layer.h"

namespace tools {
using namespace net;

enum class LogLevels : int32_t { All, Errors, None };

/// Loads the battle server with sessions, beyond its own limit if asked, and prints its frame rate once a second.
class TestConsole final : public Component {
public:
    static void Describe(TypeBuilder<TestConsole>& type);
    /// Starts one for the rest of the run if the deployment setting TEST_CONSOLE is on.
    static void InstallFromSettings();

    /// Does nothing while no session id is free.
    void CreateNewSession() const;
    void CreateNewSessions(int count) const;
    /// Turns the log on and sets its filter to `LogLevel`, or with `None` turns it off and keeps the filter.
    void SetLogging() const;

    /// The world's map replaces the scenes, so the console keeps its object beyond the loads.
    void Start() override;
    void OnEnable() override;
    void Update() override { ++_frameCount; }

    bool ShowStats = true;
    bool SpawnSessions = false;
    int KeepSessions = 0;  // with `SpawnSessions`, the sessions kept running; none means a ramp of ten batches
    LogLevels LogLevel = LogLevels::All;

private:
    Task<> PrintStatistics();
    Task<> RampUp();

    size_t _sessions = 0;
    float _fps = 0;
    int32_t _frameCount = 0;
};

}  // namespace tools
