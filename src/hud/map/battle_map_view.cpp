/*
 * Opens the one child panel that suits the local match and keeps the shown and blackout flags in
 * step with it. Awake gathers the panels and switches them off, so it has to run before Show can
 * find one. Closing runs the other way: Hide only asks the panel, and the callback given to
 * Activate clears the flags.
 */
#include "hud/map/battle_map_view.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "hud/map/map_panel.h"
#include "hud/screen/local_battle.h"

namespace hud {

void BattleMapView::Describe(TypeBuilder<BattleMapView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Bindable("ShowBlackout", &BattleMapView::_showBlackout)
        .Bindable("ShowMovementButtons", [] { return false; })
        .Callable("HideOnBlackoutClick", &BattleMapView::Hide);
}

void BattleMapView::Awake() {
    for (Object* child : Owner().Children()) {
        if (auto* panel = child->Get<MapPanel>()) _mapPanels.emplace_back(panel);
    }
    for (MapPanel* panel : _mapPanels) panel->Owner().SetActive(false);
}

void BattleMapView::Show() {
    _currentPanel = FindPanel();
    if (!_currentPanel)
        return Debug::LogError("[BattleMapView] - Open: NOT CONTAINS MAP SUITABLE FOR THIS MATCH AND MAP");
    _isShow = true;
    _currentPanel->Activate({this, [this] {
                                 _isShow = _showBlackout = false;
                                 RebindProperty("ShowBlackout");
                             }});
    // Read after Activate, which switches the panel on; under an inactive parent it still counts
    // as inactive and brings no blackout.
    _showBlackout = std::ranges::any_of(
        _mapPanels, [](const MapPanel* panel) { return panel && panel->Owner().ActiveInHierarchy(); });
    RebindProperty("ShowBlackout");
}

void BattleMapView::Hide() {
    if (_currentPanel) _currentPanel->Hide();
}

// One that is made for the match wins over one for its map.
MapPanel* BattleMapView::FindPanel() const {
    MapPanel* forMap = nullptr;
    for (MapPanel* panel : _mapPanels) {
        if (!panel->Suits(LocalGame())) continue;
        if (!panel->UseForMap()) return panel;
        // Only the first map panel is kept: of suitable children map A, map B, match C, the result
        // is C, and without C it is A.
        if (!forMap) forMap = panel;
    }
    return forMap;
}

}  // namespace hud
