#pragma once

#include "engine/animation/animator.h"
#include "scene/weapons/weapon_view.h"
#include "tools/layer.h"

namespace tools {

/// Sets a character's animator up for a weapon, outside any battle.
class DebugWeaponTypeSetter final : public Component {
public:
    static void Describe(TypeBuilder<DebugWeaponTypeSetter>& type);

    void Start() override;

private:
    Handle<ShootEntityView> _weapon;
    Handle<Animator> _animator;
};

/// A mark for authoring tools; in the game it does nothing.
class LightmapReindexer final : public Component {
public:
    static void Describe(TypeBuilder<LightmapReindexer>& type);

    /// Our renderer bakes no lightmaps, so the game has none to renumber.
    void ReindexLighmappedObjects() {}

    void OnEnable() override { ReindexLighmappedObjects(); }

    bool HaveRun = false;
};

}  // namespace tools
