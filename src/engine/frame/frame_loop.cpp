#include "engine/frame/frame_loop.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

struct LoopState {
    std::array<Signal<>, kPhaseCount> Phases;
    int TargetFrameRate = kDefaultFrameRate;
    float FixedBacklog = 0;  // scaled seconds that no fixed step has covered yet

    std::optional<int> ExitCode;
    bool Announced = false;
    Signal<bool&> WantsToQuit;
    Signal<> Quitting;
    Signal<> LowMemory;
    Signal<const std::string&> DeepLinkActivated;
};

LoopState& Loop() {
    return Service<LoopState>();
}

std::atomic<bool> interrupted = false;

void RunPhase(EPhase phase) {
    FrameLoop::At(phase).FireGuarded();
    Wait::ResumeDue(phase);
}

void RunFixedSteps(SceneGraph& graph) {
    float& backlog = Loop().FixedBacklog;
    backlog = Time::FixedDelta() > 0 ? backlog + Time::Delta() : 0;
    for (; Time::FixedDelta() > 0 && backlog >= Time::FixedDelta(); backlog -= Time::FixedDelta()) {
        graph.Tick(ETick::Fixed);
        RunPhase(EPhase::FixedUpdate);
    }
}

}  // namespace

Signal<>& FrameLoop::At(EPhase phase) {
    return Loop().Phases[static_cast<size_t>(phase)];
}

void FrameLoop::Step(double seconds) {
    SceneGraph& graph = Service<SceneGraph>();
    Time::BeginFrame(seconds);
    RunPhase(EPhase::Events);
    RunPhase(EPhase::Pointers);
    RunFixedSteps(graph);
    graph.Tick(ETick::Update);
    RunPhase(EPhase::Update);
    RunPhase(EPhase::Entities);
    RunPhase(EPhase::Animation);
    graph.Tick(ETick::Late);
    RunPhase(EPhase::LateUpdate);
    RunPhase(EPhase::Layout);
    RunPhase(EPhase::Draw);
    RunPhase(EPhase::EndOfFrame);
    graph.EndFrame();
}

int FrameLoop::Run() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = true; });
    std::signal(SIGPIPE, SIG_IGN);  // a closed socket is an error code, not the end

    double last = Time::RealPrecise();
    // Frames keep to deadlines a period apart rather than a period after each wake-up, so that a wake-up late by a
    // busy machine does not cost a frame; a loop that fell more than a period behind starts its deadlines afresh
    // instead of racing to catch up.
    double deadline = last;
    while (!Application::QuitRequested() && !interrupted.exchange(false)) {
        const double period = TargetFrameRate() > 0 ? 1.0 / TargetFrameRate() : 0;
        if (Time::IsStepped()) {
            Step(period > 0 ? period : 1.0 / kDefaultFrameRate);
            continue;
        }
        deadline += period;
        if (const double before = Time::RealPrecise(); deadline < before - period) deadline = before;
        std::this_thread::sleep_for(std::chrono::duration<double>(deadline - Time::RealPrecise()));
        const double now = Time::RealPrecise();
        Step(now - std::exchange(last, now));
    }
    Application::AnnounceQuit();
    return Application::ExitCode();
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    Loop().TargetFrameRate = framesPerSecond;
}

int FrameLoop::TargetFrameRate() {
    return Loop().TargetFrameRate;
}

void Application::Quit(int exitCode) {
    if (QuitRequested()) return;
    bool agreed = true;
    WantsToQuit().FireGuarded(agreed);
    if (agreed) Loop().ExitCode = exitCode;
}

bool Application::QuitRequested() {
    return Loop().ExitCode.has_value();
}

int Application::ExitCode() {
    return Loop().ExitCode.value_or(0);
}

void Application::AnnounceQuit() {
    if (std::exchange(Loop().Announced, true)) return;
    Service<SceneGraph>().Broadcast("OnQuit", [](Component& component) { component.OnQuit(); });
    Quitting().FireGuarded();
}

bool Application::IsQuitting() {
    return Loop().Announced;
}

void Application::SetPaused(bool paused) {
    Service<SceneGraph>().Broadcast("OnPause", [&](Component& component) { component.OnPause(paused); });
}

Signal<bool&>& Application::WantsToQuit() {
    return Loop().WantsToQuit;
}

Signal<>& Application::Quitting() {
    return Loop().Quitting;
}

Signal<>& Application::LowMemory() {
    return Loop().LowMemory;
}

Signal<const std::string&>& Application::DeepLinkActivated() {
    return Loop().DeepLinkActivated;
}

}  // namespace engine
