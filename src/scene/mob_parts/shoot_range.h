#pragma once

#include "engine/render/renderer.h"
#include "gamedata/ids/entity_type.h"
#include "scene/layer.h"

namespace scene {

/// Draws on the ground the band that the local player's weapon reaches. On anybody else it switches itself off.
class MobViewShootRange final : public Component {
public:
    static void Describe(TypeBuilder<MobViewShootRange>& type);

    void ReGenerateShootRangeMesh();
    void Update() override;

private:
    Handle<MeshRenderer> _renderer;
    bool _isLocal = false;  // once known, the player is not looked up again
    // Only the type is kept; its record (`_itemInfo`) is read when the mesh is made.
    EntityType _weapon;  // for which the mesh was made
};

}  // namespace scene
