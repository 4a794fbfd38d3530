/*
 * Turns a camera's settings and its owner's pose into projections, rays and the viewpoint for
 * drawing. Enabled cameras register in a list, from which the drawing order and the main camera
 * are taken. Conversions go through viewport coordinates, from 0 to 1 across the camera's
 * rectangle, and share `HalfView`, so both directions agree. Screen versions only add the pixel
 * rectangle, which comes from the target texture or, without one, from the screen.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/enabled_list.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kLeastProjectedDepth = 1e-5f;  // a point beside the camera lands far off, not at infinity

float FieldOfViewRadians(float degrees) {
    // Keeps the angle off 0 and 180 degrees, where the projection breaks down.
    return Clamp(degrees, 0.1f, 170.0f) * kDegToRad;
}

}  // namespace

// `Target` and `CullingMatrix` are not described here. The names in quotes need not match the
// members: "main" stands for `IsMain`.
void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::FieldOfView)
        .Field("near", &Camera::Near)
        .Field("far", &Camera::Far)
        .Field("depth", &Camera::Depth)
        .Field("clear", &Camera::Clear)
        .Field("background", &Camera::Background)
        .Field("cullingMask", &Camera::CullingMask)
        .Field("viewport", &Camera::Viewport)
        .Field("main", &Camera::IsMain)
        .Field("environment", &Camera::OwnEnvironment);
}

// Of several enabled cameras marked as main, the one with the lowest depth wins; null if there is
// none.
Camera* Camera::Main() {
    for (Camera* camera : InDrawingOrder()) {
        if (camera->IsMain) return camera;
    }
    return nullptr;
}

std::vector<Handle<Camera>> Camera::InDrawingOrder() {
    std::vector<Camera*> cameras = EnabledList<Camera>::All();
    // A stable sort keeps cameras of equal depth in the list's order, so they do not swap from
    // frame to frame.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return {cameras.begin(), cameras.end()};
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

PixelRect Camera::Pixels() const {
    return Target ? PixelsIn(Target->Width(), Target->Height()) : PixelsIn(Screen::Width(), Screen::Height());
}

PixelRect Camera::PixelsIn(int targetWidth, int targetHeight) const {
    return {RoundToInt(Viewport.x * targetWidth), RoundToInt(Viewport.y * targetHeight),
            RoundToInt(Viewport.width * targetWidth), RoundToInt(Viewport.height * targetHeight)};
}

float Camera::Aspect() const {
    const PixelRect pixels = Pixels();
    // A rectangle that rounds to no pixels counts as one, which avoids a division by zero.
    return static_cast<float>(std::max(pixels.Width, 1)) / std::max(pixels.Height, 1);
}

// Half the width and height of the view at distance 1. The field of view is the vertical angle: 90
// degrees and an aspect of 2 give about (2, 1).
Vec2 Camera::HalfView() const {
    return Vec2(Aspect(), 1) * std::tan(FieldOfViewRadians(FieldOfView) / 2);
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    const PixelRect pixels = Pixels();
    return (screen - Vec2(pixels.X, pixels.Y)) / Vec2(pixels.Width, pixels.Height);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = Owner().InverseTransformDirection(world - Owner().Position());
    const float depth = Sign(local.z) * std::max(std::abs(local.z), kLeastProjectedDepth);
    // With a half view of (1, 1), the local point (1, 0, 2) lands at (0.75, 0.5). The third value
    // is the true depth, not the limited one, so it is negative behind the camera and
    // `ViewportToWorldPoint` can use it to go back.
    return {Vec2(local) / (HalfView() * depth) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 point = WorldToViewportPoint(world);
    const PixelRect pixels = Pixels();
    return {pixels.X + point.x * pixels.Width, pixels.Y + point.y * pixels.Height, point.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Maps 0 to 1 onto -1 to 1 and places the point at depth 1; scaling by the depth then undoes
    // the division above.
    const Vec3 ahead((Vec2(viewport) * 2.0f - 1.0f) * HalfView(), 1);
    return Owner().Position() + Owner().TransformDirection(ahead * viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({ScreenToViewport(Vec2(screen)), screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 ahead = Owner().TransformDirection({(viewport * 2.0f - 1.0f) * HalfView(), 1});
    // The offset uses the vector before normalising: its forward part is 1, so `Near` times it
    // lies on the near plane even at the edges of the view.
    return {Owner().Position() + ahead * Near, Normalized(ahead)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

Mat4 Camera::WorldToCameraMatrix() const {
    // The scale is fixed at 1, so a scaled owner does not distort the view.
    return Inverse(ComposeMatrix(Owner().Position(), Owner().Rotation(), Vec3(1)));
}

Mat4 Camera::Perspective(float fieldOfView, float aspect, float near, float far) {
    // Left-handed, with depth running from -1 to 1 after the division.
    return glm::perspectiveLH_NO(FieldOfViewRadians(fieldOfView), aspect, near, far);
}

std::shared_ptr<Texture> Camera::Capture(int width, int height) {
    return Graphics::RequireDevice().Capture(*this, width, height);
}

// The aspect comes from the size passed in, which may differ from the camera's own rectangle;
// `height` must not be 0. Only the vertical part of `HalfView` is used, and the aspect does not
// affect it.
Viewpoint Camera::ViewFor(int width, int height) const {
    const Mat4 worldToView = WorldToCameraMatrix();
    const Mat4 projection = Perspective(FieldOfView, static_cast<float>(width) / height, Near, Far);
    return {.Position = Owner().Position(),
            .Right = Owner().Right(),
            .Up = Owner().Up(),
            .WorldToView = worldToView,
            .Projection = projection,
            .Culling = Frustum(CullingMatrix.value_or(projection * worldToView)),
            .CullingMask = CullingMask,
            .TanHalfFieldOfView = HalfView().y,
            .PixelHeight = height};
}

const Lighting& Camera::Light() const {
    // The scene's environment stands in for a camera without one of its own.
    return OwnEnvironment ? *OwnEnvironment : SceneEnvironment::Global();
}

}  // namespace engine
