#pragma once

#include "gamedata/design/gd_info.h"
#include "gamedata/world/map_info.h"
#include "net/layer.h"

namespace net {

/// The first map of the design data with that scene, or null.
inline const MapInfo* FindMapByScene(std::string_view sceneName) {
    for (const MapInfo* map : GDInfo::Current().Maps().TypesOf<MapInfo>()) {
        if (map->MapSceneName() == sceneName) return map;
    }
    return nullptr;
}

}  // namespace net
