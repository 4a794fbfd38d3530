#pragma once

#include "engine/lifetime/signal.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
template <class T>
class TypeBuilder;

/// The graphics options. The back end reads them every frame.
struct QualitySettings {
    static constexpr int kAutomatic = -1;

    /// Samples a pixel; 0 and 1 are off. Automatic is 4 on a graphics card and off on a software renderer. The
    /// renderer takes the figure of the current pipeline asset.
    int AntiAliasing = kAutomatic;
    /// The world is drawn at this share of the window's size, 0.25 to 1. The overlay keeps the full size.
    float RenderScale = 1;
    /// Levels of detail finer than this one are not used.
    int MaximumLodLevel = 0;
    /// How many of a world texture's finest mipmaps are left out.
    int TextureLimit = 0;
    /// Has no effect on a software renderer.
    bool AnisotropicFiltering = true;

    // Kept as values: this renderer has no such thing.
    float StreamingBudgetMegabytes = 0;
    float DpiFactor = 1;
};

/// The renderer's switches for one part of the game. A scene that shows that part makes its asset the current one,
/// and a change to the current asset takes effect with the next picture.
struct RenderPipelineAsset {
    static void Describe(TypeBuilder<RenderPipelineAsset>& type);

    /// Samples a pixel, as `QualitySettings::AntiAliasing`; this one counts while the asset is current.
    int AntiAliasing = QualitySettings::kAutomatic;
    /// Small moving meshes of one look are merged on the processor into one draw call a picture.
    bool DynamicBatching = false;

    // Kept as values: this renderer has no such thing.
    bool Hdr = false;
    bool PipelineBatcher = false;
};

/// What the last frame cost.
struct RenderStats {
    int DrawCalls = 0;
    int Triangles = 0;
    /// Culling, issuing the calls, and waiting for the picture to be shown.
    double GraphicsMilliseconds = 0;
};

/// What the back end does on request, outside the frame's own picture.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::shared_ptr<Texture> Capture(Camera& camera, int width, int height) = 0;
    virtual std::shared_ptr<Texture> CaptureScreen() = 0;
};

/// The renderer's state that belongs to no component. It starts afresh with each runtime.
class Graphics {
public:
    static Graphics& Current();

    /// Draws the cameras and the overlay as they stand now, and returns the picture. Throws without a back end.
    static std::shared_ptr<Texture> CaptureScreen();
    /// Throws without a back end.
    static GraphicsDevice& RequireDevice();

    QualitySettings Quality;
    /// The switches that the renderer draws with; never null.
    std::shared_ptr<RenderPipelineAsset> RenderPipeline = std::make_shared<RenderPipelineAsset>();
    RenderStats Stats;
    /// Values published for all shaders.
    MaterialPropertyBlock Globals;
    /// Fires just before a camera culls and draws.
    Signal<Camera&> BeginCamera;
    GraphicsDevice* Output = nullptr;  // none when headless
};

}  // namespace engine
