#pragma once

// What the points of the maps' pictures show, for every window that has them. A point names its map by index.

#include "engine/types/type_builder.h"
#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"

namespace gamedata {
class MatchGroupInfo;
}
namespace engine {
class CanvasGroup;
}

namespace lobby_ui {

/// The opening level of a map on which a group has no match: it never opens. The lowest level of no matches at all
/// is none, and reading it threw in every binder of the map's point.
inline constexpr int kMapNeverOpens = 255;

EntityType MapAt(int index);
/// The lowest level lock of the group's matches on that map.
int MapOpeningLevel(const MatchGroupInfo& group, int index);
bool HasMatchesOnMap(const MatchGroupInfo& group, int index);
/// A map without matches of the group stays locked at every level.
bool IsMapLockedFor(const MatchGroupInfo& group, int index);
/// "-" offline; else the map's share of the players online.
std::string MapOnlineCount(int index);

/// Fades the picture `shown` in over `hidden` in half a second, finishing the owner's running fades first: `shown` is
/// switched on at the start and `hidden` off at the end. The fade carries the owner as its id.
void CrossfadeMapPictures(const Trackable* owner, CanvasGroup& shown, CanvasGroup& hidden);

/// The members that ui/world_map/point binds, each with the map's index, for the matches of `group()`.
template <const MatchGroupInfo& (*group)(), class Window>
void DescribeMapPoints(TypeBuilder<Window>& type) {
    type.Bindable("IsMapLocked", [](const Window&, int index) { return IsMapLockedFor(group(), index); })
        .Bindable("MapLockedLevel", [](const Window&, int index) { return MapOpeningLevel(group(), index); })
        .Bindable("MapOnlineCount", [](const Window&, int index) { return MapOnlineCount(index); })
        .Bindable("MapContractsResetTime", [](const Window&, int) { return std::string(); });
}

}  // namespace lobby_ui
