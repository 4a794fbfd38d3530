/*
 * Converts version text of two to four numbers into a VersionNumber and back; Parse adds an
 * exception to TryParse, and ToString drops the trailing parts that are -1.
 */
#include "gamedata/runtime/version_number.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace gamedata {

std::optional<VersionNumber> VersionNumber::TryParse(std::string_view text) {
    VersionNumber version;
    const std::array parts{&version.Major, &version.Minor, &version.Build, &version.Revision};
    const std::vector<std::string> pieces = Split(text, '.');
    // "7" has one piece and "1.2.3.4.5" has five, so both give nullopt.
    if (pieces.size() < 2 || pieces.size() > parts.size()) return std::nullopt;
    for (size_t i = 0; i < pieces.size(); ++i) {
        *parts[i] = engine::TryParse<int>(pieces[i]).value_or(-1);
        // A piece that is not a number became -1 above, so "1.x" fails here just as a negative
        // part does.
        if (*parts[i] < 0) return std::nullopt;
    }
    return version;
}

VersionNumber VersionNumber::Parse(std::string_view text) {
    if (const std::optional<VersionNumber> version = TryParse(text)) return *version;
    throw std::invalid_argument("Not a version: \"" + std::string(text) + "\"");
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) text += "." + std::to_string(Build);
    // Without the check on Build, a version with parts 1, 2, -1, 4 would print as "1.2.4" and read
    // back with 4 as its Build.
    if (Build >= 0 && Revision >= 0) text += "." + std::to_string(Revision);
    return text;
}

}  // namespace gamedata
