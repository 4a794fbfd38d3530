#pragma once

#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace hud {

class MapPanel;

/// The map over the battle. Of the panels that are its children it opens the one that suits the match.
class BattleMapView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<BattleMapView>& type);

    void Show();
    void Hide();
    bool IsShow() const { return _isShow; }

    void Awake() override;

private:
    MapPanel* FindPanel() const;

    std::vector<Handle<MapPanel>> _mapPanels;
    Handle<MapPanel> _currentPanel;
    bool _isShow = false;
    bool _showBlackout = false;  // behind the map
};

}  // namespace hud
