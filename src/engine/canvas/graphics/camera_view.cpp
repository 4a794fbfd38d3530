/*
 * Each LateUpdate sizes a render target to the rectangle in screen pixels, gives it to the camera
 * and the base image alike, and enables the camera; disabling the view or swapping cameras turns
 * the old one off.
 */
#include "engine/canvas/graphics/camera_view.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/types/type_builder.h"

namespace engine {

void CameraView::Describe(TypeBuilder<CameraView>& type) {
    type.Base<RawImage>().Field("camera", &CameraView::_camera);
}

Camera* CameraView::GetCamera() const {
    return _camera;
}

void CameraView::SetCamera(Camera* camera) {
    if (_camera && _camera != camera) _camera->SetEnabled(false);
    _camera = camera;
}

void CameraView::LateUpdate() {
    if (!_camera) return;
    // At least one pixel each way, so an empty rectangle still asks for a target with a size.
    const Vec2i size = glm::max(glm::round(Rectangle().Size() * Canvas::ScaleFactor()), Vec2(1));
    if (!_picture || size != Vec2i(_picture->Width(), _picture->Height()))
        _picture = Texture::RenderTarget(size.x, size.y);
    SetTexture(_camera->Target = _picture);
    _camera->SetEnabled(true);
}

void CameraView::OnDisable() {
    if (_camera) _camera->SetEnabled(false);
}

}  // namespace engine
