/*
 * Names for the UI the values and calls of a strip of shoot point groups. A tap on the panel only
 * raises its Clicked signal, and a group view shows the states last given to DrawGroup.
 */
#include "hud/map/minimap.h"

#include "engine/types/type_builder.h"

namespace hud {

void MinimapPanel::Describe(TypeBuilder<MinimapPanel>& type) {
    type.Base<HudWidget>()
        .Field("_groupPrefab", &MinimapPanel::_groupPrefab)
        .Field("_scrollPoints", &MinimapPanel::_scrollPoints)
        .Callable("OnMinimapTap", [](MinimapPanel& panel) { panel.Clicked(); });
}

void ShootPointGroupView::Describe(TypeBuilder<ShootPointGroupView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Bindable("OccupancyPoint1", &ShootPointGroupView::Occupancy<0>)
        .Bindable("OccupancyPoint2", &ShootPointGroupView::Occupancy<1>)
        .Bindable("OccupancyPoint3", &ShootPointGroupView::Occupancy<2>)
        .Bindable("OccupancyPoint4", &ShootPointGroupView::Occupancy<3>);
}

// Given {2, 0}, OccupancyPoint1 and OccupancyPoint2 read 2 and 0, while the other two read
// kNoPoint.
void ShootPointGroupView::DrawGroup(std::vector<int> states) {
    _states = std::move(states);
    RebindAll();
}

}  // namespace hud
