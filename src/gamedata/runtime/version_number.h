#pragma once

#include <compare>

#include "gamedata/layer.h"

namespace gamedata {

/// major.minor[.build[.revision]]. A part that is left out is -1, and so sorts below 0.
struct VersionNumber {
    static std::optional<VersionNumber> TryParse(std::string_view text);
    /// Throws std::invalid_argument.
    static VersionNumber Parse(std::string_view text);

    std::string ToString() const;
    auto operator<=>(const VersionNumber&) const = default;

    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;
};

}  // namespace gamedata
