/*
 * Turns settings text into a module bit mask and a trace switch, decides from both whether a line
 * passes, and renders the mask as text. Parsing starts from an empty mask and applies `key=bool`
 * lines from top to bottom, so a later line overrides an earlier one. Parsing and rendering share
 * one name table; a module missing from it is given and shown as a number.
 */
#include "framework/log/log_settings.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace framework {
namespace {

constexpr std::pair<std::string_view, Modules> kModuleNames[] = {
    {"Undefined", Modules::Undefined},   {"Boot", Modules::Boot},
    {"Profile", Modules::Profile},       {"Battle", Modules::Battle},
    {"Matchmaker", Modules::Matchmaker}, {"Lobby", Modules::Lobby},
    {"Network", Modules::Network},       {"Utils", Modules::Utils},
    {"Analytics", Modules::Analytics},   {"AI", Modules::AI},
    {"Combat", Modules::Combat},         {"Movement", Modules::Movement},
};

std::optional<int32_t> TryParseModule(std::string_view text) {
    for (const auto& [name, module] : kModuleNames) {
        if (EqualsIgnoreCase(name, TrimView(text))) return static_cast<int32_t>(module);
    }
    return std::nullopt;
}

/// A number, or names joined by commas.
std::optional<int32_t> TryParseModules(std::string_view text) {
    if (const auto number = TryParse<int32_t>(text)) return number;
    int32_t mask = 0;
    for (const std::string& name : Split(text, ',')) {
        const auto module = TryParseModule(name);
        // One unknown name rejects the whole list: `Boot,Typo=true` does not enable Boot either.
        if (!module) return std::nullopt;
        mask |= *module;
    }
    return mask;
}

}  // namespace

LogSettings LogSettings::Parse(std::string_view text) {
    LogSettings settings{._enabledModules = 0};
    for (const std::string& line : SplitLines(text)) {
        const auto pieces = Split(line, '=', ESplit::SkipEmpty);
        const auto on = pieces.size() == 2 ? TryParse<bool>(pieces[1]) : std::nullopt;
        // A line that lacks two non-empty pieces or a readable bool is skipped, and the rest still
        // apply.
        if (!on) continue;
        if (EqualsIgnoreCase(pieces[0], "EnableTraceLog")) {
            settings._enableTraceLog = *on;
        } else if (const auto mask = TryParseModules(pieces[0])) {
            // Starting from mask 0, `6=true` and then `2=false` leave 4.
            settings._enabledModules = *on ? settings._enabledModules | *mask : settings._enabledModules & ~*mask;
        }
    }
    return settings;
}

bool LogSettings::Passes(Modules module, LogType level) const {
    if ((_enabledModules & static_cast<int32_t>(module)) != 0) return level != LogType::Trace || _enableTraceLog;
    // A module that is off drops its warnings too; just these three levels still pass.
    return level == LogType::Error || level == LogType::Assert || level == LogType::Exception;
}

std::string LogSettings::ModulesText() const {
    std::vector<std::string> names;
    int32_t unnamed = _enabledModules;
    for (const auto& [name, module] : kModuleNames) {
        const auto bit = static_cast<int32_t>(module);
        if ((unnamed & bit) != 0) names.emplace_back(name);
        unnamed &= ~bit;
    }
    // A single bit without a name turns the whole result into the number, so that none goes
    // unreported.
    return unnamed != 0 || names.empty() ? std::to_string(_enabledModules) : Join(", ", names);
}

}  // namespace framework
