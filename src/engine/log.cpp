/*
 * Decides whether a line goes to standard error and hands it to the listeners, all on one
 * process-wide state under one mutex. Printing follows the forced level or, without one, the
 * switch and its filter; listeners go by their own levels, so a line that is not printed can still
 * be heard. The mutex is recursive because listeners run with it held and may log or remove
 * themselves.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "engine/frame/runtime.h"
#include "engine/log_throttle.h"

namespace engine {
namespace {

constexpr ELogSeverity kDefaultFilter = ELogSeverity::Warning;

struct LogState {
    struct Subscription {
        ELogSeverity Least;
        EngineLog::Listener Listener;
    };

    // A forced level replaces both switch and filter: with Forced at Error and the switch off, an
    // error is printed and a warning is not.
    bool Prints(ELogSeverity severity) const { return Forced ? severity >= *Forced : Enabled && severity >= Filter; }

    std::recursive_mutex Mutex;
    bool Enabled = true;
    ELogSeverity Filter = kDefaultFilter;
    std::optional<ELogSeverity> Forced;
    std::map<int, Subscription> Listeners;
    int LastId = 0;
    bool Notifying = false;  // what a listener logs is not heard again
};

/// Never destroyed, since threads and destructors log until the very end.
LogState& TheLog() {
    static LogState* const state = new LogState();
    return *state;
}

}  // namespace

void EngineLog::Write(ELogSeverity severity, std::string_view text) {
    static constexpr std::array kLabels{"trace", "info", "warning", "error", ""};
    if (!LogThrottle::Admits(severity)) return;
    LogState& state = TheLog();
    const std::scoped_lock lock(state.Mutex);
    if (state.Prints(severity)) {
        std::fprintf(stderr, "%s: %.*s\n", kLabels.at(static_cast<size_t>(severity)), static_cast<int>(text.size()),
                     text.data());
    }
    // Already true only when a listener on this same thread is logging, as other threads wait at
    // the lock. Its line may be printed, but stops here instead of recursing.
    if (std::exchange(state.Notifying, true)) return;
    // Walks a copy, so that a listener can add or remove listeners without breaking the loop; one
    // removed midway still gets this line.
    for (const auto& [id, subscription] : std::map(state.Listeners)) {
        if (severity >= subscription.Least) Guarded("log listener", [&] { subscription.Listener(severity, text); });
    }
    state.Notifying = false;
}

void EngineLog::CurrentException(std::string_view context) {
    std::string what = "unknown exception";
    try {
        // Rethrows to learn the type; with no exception being handled, this ends the process
        // through std::terminate.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {  // NOLINT(bugprone-empty-catch): reported as unknown
    }
    Error("Exception in " + std::string(context) + ": " + what);
}

bool EngineLog::Wants(ELogSeverity severity) {
    LogState& state = TheLog();
    const std::scoped_lock lock(state.Mutex);
    const auto hears = [&](const auto& entry) { return severity >= entry.second.Least; };
    return state.Prints(severity) || std::any_of(state.Listeners.begin(), state.Listeners.end(), hears);
}

void EngineLog::SetEnabled(bool enabled) {
    const std::scoped_lock lock(TheLog().Mutex);
    // Switched off, it comes back on for the next run.
    if (std::exchange(TheLog().Enabled, enabled) && !enabled) Runtime::AtEnd([] { SetEnabled(true); });
}

bool EngineLog::Enabled() {
    const std::scoped_lock lock(TheLog().Mutex);
    return TheLog().Enabled;
}

void EngineLog::SetFilter(ELogSeverity least) {
    const std::scoped_lock lock(TheLog().Mutex);
    // Only leaving the default registers the reset: Warning to Info does, Info to Trace does not.
    if (std::exchange(TheLog().Filter, least) == kDefaultFilter && least != kDefaultFilter) {
        Runtime::AtEnd([] { SetFilter(kDefaultFilter); });
    }
}

void EngineLog::Force(std::optional<ELogSeverity> least) {
    const std::scoped_lock lock(TheLog().Mutex);
    TheLog().Forced = least;
}

int EngineLog::AddListener(ELogSeverity least, Listener listener) {
    LogState& state = TheLog();
    const std::scoped_lock lock(state.Mutex);
    // Ids start at 1, which leaves 0 free to mean no listener.
    state.Listeners[++state.LastId] = {least, std::move(listener)};
    return state.LastId;
}

void EngineLog::RemoveListener(int id) {
    const std::scoped_lock lock(TheLog().Mutex);
    TheLog().Listeners.erase(id);
}

}  // namespace engine
