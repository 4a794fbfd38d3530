#pragma once

#include "hud/widgets/hud_widget.h"

namespace hud {

/// The place for a strip of the own side's groups. It knows the local player and reports taps, and draws nothing.
class MinimapPanel final : public HudWidget {
public:
    static void Describe(TypeBuilder<MinimapPanel>& type);

    Signal<> Clicked;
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
