#pragma once

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "scene/layer.h"

namespace scene {

class PlayerController;

/// Marks an enemy while the local player's deadly shot is ready. It keeps its size on the screen, near or far.
class KillerShotMark final : public Component {
public:
    static void Describe(TypeBuilder<KillerShotMark>& type);

    /// On a team mate the first call that would show it destroys it.
    void SetState(bool state);
    void LateUpdate() override;

    float MinDistance = 10;
    float MinDistanceScale = 0.5f;
    float MaxDistance = 100;
    float MaxDistanceScale = 25;

private:
    bool Init();

    bool _state = false;
    Handle<Camera> _mainCamera;
    bool _isInited = false;
    Handle<PlayerController> _myController;
};

}  // namespace scene
