#pragma once

#include "engine/calendar/date_time.h"
#include "gamedata/layer.h"

namespace gamedata {

/// Where the running program came from.
struct BuildInfo {
    /// Knows only the application's version.
    static BuildInfo Unknown();
    /// Reads a JSON object whose members are named like the stored fields. Throws for other text.
    static BuildInfo FromJson(std::string_view json);
    /// The application's version.
    static std::string Version();

    /// Fills the two info strings.
    void BuildInfoString();

    std::string Build;
    DateTime CreationDate;
    std::string Revision;
    std::string Pipeline;

    std::string InfoString;
    std::string InfoStringLong;
};

}  // namespace gamedata
