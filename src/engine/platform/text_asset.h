#pragma once

#include "engine/basics.h"

namespace engine {

/// A content file taken as text, such as the description of the build that the boot hands to the game.
struct TextAsset {
    /// Throws FileError for a missing or damaged asset.
    static std::shared_ptr<const TextAsset> Load(std::string_view path);

    std::string Name;  // its asset path
    std::string Text;
};

}  // namespace engine
