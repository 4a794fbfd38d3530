#pragma once

#include "engine/frame/runtime.h"

namespace engine {

/// The assets of one kind that this run has loaded.
template <class T>
class AssetCache {
public:
    /// The asset at `path`; `load` makes it the first time.
    template <class Loader>
    static std::shared_ptr<T> Get(std::string_view path, Loader load) {
        auto& assets = Service<AssetCache>()._assets;
        if (const auto found = assets.find(path); found != assets.end()) return found->second;
        return assets.emplace(path, load()).first->second;
    }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> _assets;
};

}  // namespace engine
