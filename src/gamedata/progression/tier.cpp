/*
 * Maps a tier to its display text; `None` and any value outside the enum take the default, "T".
 */
#include "gamedata/progression/tier.h"

namespace gamedata {

std::string ETierExt::ToNiceString(ETier tier) {
    switch (tier) {
        case ETier::D: return "D";
        case ETier::C: return "C";
        case ETier::B: return "B";
        case ETier::A: return "A";
        case ETier::S: return "S";
        case ETier::Sp: return "S<sup>+";
        default: return "T";
    }
}

}  // namespace gamedata
