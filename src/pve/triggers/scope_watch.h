#pragma once

#include "engine/entities/entity.h"
#include "engine/lifetime/handle.h"
#include "pve/layer.h"

namespace scene {
class ScopeView;
}

namespace pve {

/// Looks through the local player's rifle scope for an enemy: a character of another team, or a living NPC that is
/// no hostage. The lessons that teach finding a target use it.
class ScopeWatch {
public:
    /// Whether an enemy fills more than `screenSpaceSize` of the picture's height and stands within
    /// `scopeCenterDistance` of half that height from its middle. False while the player has no scope.
    bool SeesEnemy(float screenSpaceSize, float scopeCenterDistance);

private:
    ScopeView* Scope();

    Entity _mob;  // whose scope is known
    Handle<ScopeView> _scope;
};

}  // namespace pve
