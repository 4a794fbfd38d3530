#pragma once

#include "engine/log.h"
#include "engine/math/math.h"
#include "engine/text/format.h"
#include "framework/log/log_settings.h"

namespace framework {

/// A line in the scene, for debug views to show.
struct DebugLine {
    Vec3 Start;
    Vec3 End;
    Color Tint;
    float Until;  // on the game clock
};

/// The game's logger: filters by module and level, then writes to the engine's log. Safe on any thread.
///
///     Debug::LogBoot("[GameLoader] Hardware: model {0}", model);
///
/// Pass the values, not a finished text: a line that is switched off is never formatted. A text without arguments is
/// written as it stands, braces and all.
class Debug {
public:
    using Text = std::string_view;

    static void Log(Modules module, LogType level, Text text, const auto&... args) {
        Write(module, level, text, std::array<FormatArg, sizeof...(args)>{FormatArg(args)...});
    }
    static void Log(Modules module, Text text, const auto&... args) { Log(module, LogType::Log, text, args...); }
    static void LogError(Modules module, Text text, const auto&... args) { Log(module, LogType::Error, text, args...); }

    /// These belong to `Undefined`, which is off unless the settings enable it; only the error always passes.
    static void Log(Text text, const auto&... args) { Log(Modules::Undefined, LogType::Trace, text, args...); }
    static void LogWarning(Text text, const auto&... args) { Log(Modules::Undefined, LogType::Warning, text, args...); }
    static void LogError(Text text, const auto&... args) { LogError(Modules::Undefined, text, args...); }

    static void LogBoot(Text text, const auto&... args) { Log(Modules::Boot, text, args...); }
    static void LogLobby(Text text, const auto&... args) { Log(Modules::Lobby, text, args...); }
    static void LogNetwork(Text text, const auto&... args) { Log(Modules::Network, text, args...); }
    static void LogMove(Text text, const auto&... args) { Log(Modules::Movement, text, args...); }
    static void LogBattle(Text text, const auto&... args) { Log(Modules::Battle, text, args...); }
    static void LogCombat(Text text, const auto&... args) { Log(Modules::Combat, text, args...); }
    static void LogAnalytic(Text text, const auto&... args) { Log(Modules::Analytics, text, args...); }
    static void LogUtil(Text text, const auto&... args) { Log(Modules::Utils, text, args...); }

    static void LogException(const std::exception& exception);
    static void LogException(Modules, const std::exception& exception) { LogException(exception); }

    /// Writes nothing, whatever the condition: a check that matters throws instead.
    static void Assert(bool /*condition*/, Text /*text*/) {}

    /// The engine's log itself, which writes whatever it is given, module and settings aside.
    static EngineLog& Logger();

    /// Main thread only. A duration of 0 lasts for this frame.
    static void DrawLine(Vec3 start, Vec3 end, Color color = Color::White(), float duration = 0);
    /// Those whose time has not run out.
    static const std::vector<DebugLine>& Lines();

    /// Whether such a line would be written. Ask before computing costly arguments.
    static bool IsOn(Modules module, LogType level = LogType::Log);
    static Modules EnabledModules();
    static bool EnableTraceLog();
    /// Replaces the settings, which otherwise load at first use from "LogSettings.txt" or the preferences.
    static void UseSettings(LogSettings settings);
    static void LoadSettings();

private:
    static void Write(Modules module, LogType level, Text text, std::span<const FormatArg> args);
};

}  // namespace framework
