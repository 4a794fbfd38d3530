#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/frame/viewpoint.h"
#include "engine/render/scene_environment.h"

namespace engine {

enum class CameraClear : uint8_t {
    Sky,
    Color,
    Depth,  // draws over the earlier cameras' picture, as the first-person weapon does
    Nothing,
};

/// Draws what lies ahead of its object. Screen points are pixels from the bottom left corner, viewport points run
/// from 0 to 1, and the z of both is the depth in metres, negative behind the camera.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The enabled camera with `IsMain` that draws first, or null.
    static Camera* Main();
    /// The enabled cameras.
    static std::vector<Handle<Camera>> InDrawingOrder();

    /// Its part of the screen or of its target.
    PixelRect Pixels() const;
    int PixelWidth() const { return Pixels().Width; }
    int PixelHeight() const { return Pixels().Height; }
    float Aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Both start on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    Mat4 WorldToCameraMatrix() const;
    static Mat4 Perspective(float fieldOfView, float aspect, float near, float far);

    /// Draws its view now, enabled or not, and returns the picture. Throws without a back end.
    std::shared_ptr<Texture> Capture(int width, int height);

    // For the back end.
    PixelRect PixelsIn(int targetWidth, int targetHeight) const;
    Viewpoint ViewFor(int width, int height) const;
    bool UsesSceneLight() const { return !OwnEnvironment; }
    const Lighting& Light() const;

    void OnEnable() override;
    void OnDisable() override;

    float FieldOfView = 60;  // vertical, in degrees
    float Near = 0.3f;
    float Far = 1500;
    float Depth = 0;  // lower ones draw first
    CameraClear Clear = CameraClear::Sky;
    Color Background = Color::Clear();
    int CullingMask = -1;  // a bit for each layer
    Rect Viewport{0, 0, 1, 1};
    bool IsMain = false;
    bool PostProcessing = false;  // kept as a value: this renderer has none
    Handle<SceneEnvironment> OwnEnvironment;
    /// From Texture::RenderTarget; none for the screen.
    std::shared_ptr<Texture> Target;
    /// From the world to clip space; replaces the camera's own frustum for culling.
    std::optional<Mat4> CullingMatrix;

private:
    /// Half the width and height of the view, one metre ahead.
    Vec2 HalfView() const;
    Vec2 ScreenToViewport(Vec2 screen) const;
};

}  // namespace engine
