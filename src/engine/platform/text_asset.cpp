/*
 * Loads text assets through the shared asset cache, handing it a loader that reads the file and
 * records the path as name.
 */
#include "engine/platform/text_asset.h"

#include "engine/platform/asset_cache.h"
#include "engine/platform/assets.h"

namespace engine {

std::shared_ptr<const TextAsset> TextAsset::Load(std::string_view path) {
    return AssetCache<const TextAsset>::Get(path, [path] {
        return std::make_shared<const TextAsset>(TextAsset{.Name = std::string(path), .Text = Assets::ReadText(path)});
    });
}

}  // namespace engine
