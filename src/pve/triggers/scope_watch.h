#pragma once

#include "engine/entities/entity.h"
#include "engine/lifetime/handle.h"
#include "engine/scene/component.h"
#include "pve/layer.h"

namespace scene {
class ScopeView;
}

namespace pve {

/// Looks through the local player's rifle scope, the one of his first-person view, for an enemy. The lessons that
/// teach finding a target derive from it, and have its settings as their fields.
class ScopeWatch {
public:
    /// Makes the settings fields of T.
    template <class T>
    static void DescribeFields(TypeBuilder<T>& type) {
        type.Field("ScreenSpaceSize", &T::ScreenSpaceSize).Field("ScopeCenterDistance", &T::ScopeCenterDistance);
    }

    /// Whether a character of another team fills more than `ScreenSpaceSize` of the picture's height and stands
    /// within `ScopeCenterDistance` of half that height from its middle. False while the player has no scope.
    bool SeesEnemy();
    /// Whether the reticle lies on a part of an enemy (a character of another team, or a living NPC that is no
    /// hostage) that a bullet can hit, while the scope is up and the enemy fills more than `ScreenSpaceSize` of the
    /// picture's height.
    bool AimsAtEnemy();

    float ScreenSpaceSize = 0.6f;      // of the screen's height
    float ScopeCenterDistance = 0.5f;  // of half the screen's height

private:
    ScopeView* Scope();

    Entity _mob;  // whose scope is known
    Handle<ScopeView> _scope;
};

/// Shows a cue for as long as the reticle lies on a target, and hides it as soon as the reticle leaves it: a lesson's
/// "on target" word that stayed lit would vouch for whatever the player looks at next.
class TargetInScopeCue final : public Component, public ScopeWatch {
public:
    static void Describe(TypeBuilder<TargetInScopeCue>& type);
    void Update() override;
    void OnDisable() override;

private:
    void Show(bool shown) const;

    Handle<Object> _cue;
};

}  // namespace pve
