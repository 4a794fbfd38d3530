#pragma once

#include <map>

#include "battle/ids/shoot_ids.h"
#include "engine/scene/instantiate.h"
#include "hud/widgets/hud_widget.h"

namespace battle {
class ShootPointGroup;
}

namespace hud {

class ShootPointGroupView;

/// The place for a strip of the own side's groups. It knows the local player and reports taps, and draws nothing:
/// nothing fills its groups.
class MinimapPanel final : public HudWidget {
public:
    /// A group of the strip, with the state of each of its points.
    struct GroupState {
        const ShootPointGroup* Group = nullptr;
        int GroupIndex = 0;
        std::vector<int> PointStates;
        Handle<ShootPointGroupView> Widget;
    };

    static void Describe(TypeBuilder<MinimapPanel>& type);

    Signal<> Clicked;

private:
    void OnMyMobSpawned() override { _groups.clear(); }

    ObjectTemplate _groupPrefab;
    Handle<Object> _scrollPoints;  // the snapping strip
    std::map<ShootGroupId, GroupState> _groups;
};

/// One group of such a strip.
class ShootPointGroupView final : public APropertyBindableBehaviour {
public:
    static constexpr int kNoPoint = -1;

    static void Describe(TypeBuilder<ShootPointGroupView>& type);

    void DrawGroup(std::vector<int> states);

private:
    template <size_t index>
    int Occupancy() const {
        return index < _states.size() ? _states[index] : kNoPoint;
    }

    std::vector<int> _states;
};

}  // namespace hud
