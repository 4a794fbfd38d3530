#pragma once

#include "engine/basics.h"

namespace engine {

enum class ELogSeverity : uint8_t { Trace, Info, Warning, Error, Off };

/// The process's log, on standard error. Any thread may write.
class EngineLog {
public:
    using Listener = std::function<void(ELogSeverity, std::string_view)>;

    static void Write(ELogSeverity severity, std::string_view text);
    static void Info(std::string_view text) { Write(ELogSeverity::Info, text); }
    static void Warning(std::string_view text) { Write(ELogSeverity::Warning, text); }
    static void Error(std::string_view text) { Write(ELogSeverity::Error, text); }
    /// Logs the exception that is being handled; call it in a catch block.
    static void CurrentException(std::string_view context);

    /// Whether such a line would be printed or heard; ask before formatting a costly one.
    static bool Wants(ELogSeverity severity);
    /// The game's own switch, on at first.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// What the switch lets through while it is on: warnings and up at first.
    static void SetFilter(ELogSeverity least);
    /// The --log option: prints from `least` up, whatever the game's switch says.
    static void Force(std::optional<ELogSeverity> least);

    /// A listener hears every line from `least` up, printed or not. Returns the id that removes it.
    static int AddListener(ELogSeverity least, Listener listener);
    static void RemoveListener(int id);
};

/// A border for errors: runs `work`, logs what it throws, and says whether it came through.
template <class Work>
bool Guarded(std::string_view context, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        EngineLog::CurrentException(context);
        return false;
    }
}

}  // namespace engine
