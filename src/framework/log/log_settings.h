#pragma once

#include "framework/layer.h"

namespace framework {

/// The areas of the program. A message belongs to one; the settings enable any set.
enum class Modules : int32_t {
    Undefined = 1 << 0,
    Boot = 1 << 1,
    Profile = 1 << 2,
    Battle = 1 << 3,
    Matchmaker = 1 << 4,
    Lobby = 1 << 5,
    Network = 1 << 8,
    Utils = 1 << 9,
    Analytics = 1 << 10,
    AI = 1 << 16,
    Combat = 1 << 17,
    Movement = 1 << 18,
};

enum class LogType : uint8_t { Error, Assert, Warning, Log, Exception, Trace };

/// Which messages the logger lets through.
struct LogSettings {
    static constexpr int32_t kAllButUndefined = 0x7FFFFFFE;

    /// Reads lines such as "Boot=true" and "EnableTraceLog=true". What is not listed is off; bad lines are skipped.
    static LogSettings Parse(std::string_view text);

    /// Errors, assertions and exceptions always do.
    bool Passes(Modules module, LogType level) const;
    /// The names of the enabled modules, or the mask as a number when it holds a bit without a name.
    std::string ModulesText() const;

    int32_t _enabledModules = kAllButUndefined;
    bool _enableTraceLog = false;
};

}  // namespace framework
