/*
 * Hands out the version text that a macro supplies at compile time.
 */
#include "engine/version.h"

namespace engine {

std::string_view Version() {
    return BRASSWHISTLE_VERSION;
}

}  // namespace engine
