#pragma once

#include "engine/canvas/graphics/image.h"

namespace engine {

class Camera;

/// Shows what a camera sees, drawn at the rectangle's real size: a 3D model inside a screen. The camera is enabled
/// only while the view is.
class CameraView final : public RawImage {
public:
    static void Describe(TypeBuilder<CameraView>& type);

    Camera* GetCamera() const;
    void SetCamera(Camera* camera);

    void LateUpdate() override;
    void OnDisable() override;

private:
    Handle<Camera> _camera;
    std::shared_ptr<Texture> _picture;
};

}  // namespace engine
