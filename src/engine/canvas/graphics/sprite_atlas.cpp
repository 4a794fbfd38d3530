/*
 * Loads a sheet's texture together with the names from the list beside it, and checks for the list
 * before it touches the picture.
 */
#include "engine/canvas/graphics/sprite_atlas.h"

#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/text/strings.h"

namespace engine {

SpriteAtlas SpriteAtlas::Load(std::string_view path) {
    // "ui/cards.png" gives the list "ui/cards.atlas" and the name "cards". A path without a dot is
    // its own stem.
    const std::string_view stem = path.substr(0, path.rfind('.'));
    const std::string list = std::string(stem) + ".atlas";
    if (!Assets::Exists(list)) throw std::invalid_argument("the sheet " + std::string(path) + " has no list " + list);
    SpriteAtlas atlas;
    atlas._name = std::string(stem.substr(stem.rfind('/') + 1));
    for (std::string& line : SplitLines(Assets::ReadText(list))) {
        if (!line.empty()) atlas._spriteNames.push_back(std::move(line));
    }
    atlas._texture = Texture::Load(path);
    return atlas;
}

}  // namespace engine
