#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "gamedata/weapons/item.h"
#include "scene/layer.h"

namespace gamedata {
class ShootTypeInfo;
}

namespace scene {

class MobView;

/// Draws on the ground the band that the local player's weapon reaches. On anybody else it switches itself off.
class MobViewShootRange final : public Component {
public:
    static void Describe(TypeBuilder<MobViewShootRange>& type);

    void ReGenerateShootRangeMesh();
    void Awake() override;
    void Update() override;

private:
    Handle<MeshRenderer> _renderer;
    const ShootTypeInfo* _itemInfo = nullptr;
    Handle<MobView> _mobView;
    bool _isLocal = false;  // once known, the player is not looked up again
    Item _itemInHand;       // for which the mesh was made
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace scene
