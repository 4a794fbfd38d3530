#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "pve/layer.h"

namespace pve {

/// Counts the server's ticks in which anybody fired. A shot's spawn event is made and cleaned up inside one tick, so
/// the brains, which think between ticks, learn of the shots from here.
class ShotWatchSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

    /// Never goes back.
    int ShotTicks() const { return _shotTicks; }

protected:
    void OnUpdateProfiled() override;

private:
    int _shotTicks = 0;
};

}  // namespace pve
