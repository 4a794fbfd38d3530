#pragma once

#include "engine/backend/gl/overlay_pass.h"
#include "engine/backend/gl/world_pass.h"
#include "engine/render/graphics.h"

namespace engine {

/// Draws whole frames with OpenGL ES. It needs a current context for as long as it lives.
class GlRenderer final : public GraphicsDevice, Pinned {
public:
    GlRenderer();
    ~GlRenderer() override;

    /// Draws every enabled camera, then the overlay, into the window's back buffer.
    void DrawFrame();

    std::shared_ptr<Texture> Capture(Camera& camera, int width, int height) override;
    std::shared_ptr<Texture> CaptureScreen() override;

private:
    int Samples() const;
    void DrawIntoTexture(Camera& camera, const Texture& target);
    /// Goes through a texture when the world has another size or more samples than the window.
    void DrawWorld(std::span<Camera* const> cameras, const DrawTarget& window);
    void DrawCameras(std::span<Camera* const> cameras, const DrawTarget& target);

    bool _isSoftware;
    GLint _maxSamples = 0;
    Samplers _samplers;
    WorldPass _world;
    OverlayPass _overlay;
    DrawList _overlayList;
    std::shared_ptr<Texture> _scaledWorld;
};

}  // namespace engine
