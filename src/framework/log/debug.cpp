#include "framework/log/debug.h"

#include <atomic>
#include <mutex>

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/tasks/task.h"
#include "framework/log/throttled_log.h"

namespace framework {
namespace {

// The enabled modules and the trace switch, kept as one value: the lobby's threads read them while one may load them,
// and two fields could be seen half changed.
std::atomic<LogSettings> currentSettings;
std::atomic<bool> settingsLoaded;

LogSettings Settings() {
    if (!settingsLoaded) {
        // Recursive, because loading logs.
        static std::recursive_mutex loading;
        const std::lock_guard lock(loading);
        if (!settingsLoaded) Debug::LoadSettings();
    }
    return currentSettings;
}

ELogSeverity SeverityOf(LogType level) {
    switch (level) {
        case LogType::Log:
        case LogType::Trace: return ELogSeverity::Info;
        case LogType::Warning: return ELogSeverity::Warning;
        default: return ELogSeverity::Error;
    }
}

std::vector<DebugLine>& LiveLines() {
    auto& lines = Service<std::vector<DebugLine>>();
    std::erase_if(lines, [now = Time::Now()](const DebugLine& line) { return line.Until < now; });
    return lines;
}

}  // namespace

void Debug::DrawLine(Vec3 start, Vec3 end, Color color, float duration) {
    LiveLines().push_back({start, end, color, Time::Now() + duration});
}

const std::vector<DebugLine>& Debug::Lines() {
    return LiveLines();
}

void Debug::LogException(const std::exception& exception) {
    // A request dropped with its link, or work whose owner went, is no fault: as an error it would report one.
    if (dynamic_cast<const Cancelled*>(&exception)) return EngineLog::Write(ELogSeverity::Info, exception.what());
    EngineLog::Error(exception.what());
}

EngineLog& Debug::Logger() {
    static EngineLog engineLog;
    return engineLog;
}

bool Debug::IsOn(Modules module, LogType level) {
    // Errors need no settings, so that one raised on a worker or before start-up never loads them.
    const ELogSeverity severity = SeverityOf(level);
    return EngineLog::Wants(severity) && (severity == ELogSeverity::Error || Settings().Passes(module, level));
}

Modules Debug::EnabledModules() {
    return static_cast<Modules>(Settings()._enabledModules);
}

bool Debug::EnableTraceLog() {
    return Settings()._enableTraceLog;
}

void Debug::UseSettings(LogSettings settings) {
    currentSettings = settings;
    settingsLoaded = true;
}

void Debug::LoadSettings() {
    try {
        const std::string path = Files::Combine(Folders::Data(), "LogSettings.txt");
        if (Files::Exists(path)) {
            UseSettings(LogSettings::Parse(Files::ReadText(path)));
            LogUtil("[Debug]-[LoadSettings] Loaded log settings from '{0}', modules {1}, trace log {2}", path,
                    Settings().ModulesText(), EnableTraceLog());
            return;
        }
        UseSettings({._enabledModules = Prefs::GetInt("LogModules", LogSettings::kAllButUndefined),
                     ._enableTraceLog = Prefs::GetInt("EnableTraceLog") != 0});
        LogUtil("[Debug]-[LoadSettings] No settings file found, default log settings, modules {0}, trace log {1}",
                Settings().ModulesText(), EnableTraceLog());
    } catch (const std::exception& error) {
        UseSettings({});
        LogException(error);
    }
}

void Debug::Write(Modules module, LogType level, Text text, std::span<const FormatArg> args) {
    if (!IsOn(module, level)) return;
    const ELogSeverity severity = SeverityOf(level);
    ThrottledLog* const throttle = severity >= ELogSeverity::Warning ? ThrottledLog::OfEveryLine() : nullptr;
    if (throttle && !throttle->Admit({}, text)) return;
    std::string filled;
    // A faulty pattern must not make the caller fail; it is then written as it stands.
    if (!args.empty() && Guarded("Formatting a log line", [&] { filled = FormatArgs(text, args); })) text = filled;
    EngineLog::Write(severity, text);
}

}  // namespace framework
