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
    EntityType _weapon;  // for which the mesh was made
};

}  // namespace scene
