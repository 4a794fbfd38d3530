/*
 * Draws each frame in a fixed order and reads finished pictures back. The overlay is filled and
 * the camera events fire first, then cameras with a target texture draw into it, then the others
 * share the window, and the overlay goes on top. The world reaches the window directly, or through
 * a scaled or multisampled texture that is blitted onto it. The captures run the same drawing code
 * and rely on the framebuffer it leaves bound for reading.
 */
#include "engine/backend/gl/gl_renderer.h"

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr int kAutomaticSamples = 4;
constexpr float kLeastRenderScale = 0.25f;

std::string GlText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

bool IsSoftwareRenderer() {
    const std::string name = GlText(GL_RENDERER);
    return Contains(name, "llvmpipe") || Contains(name, "softpipe");
}

/// The bound framebuffer's pixels, in GL's order of rows.
std::shared_ptr<Texture> ReadPixels(int width, int height) {
    auto picture = std::make_shared<Texture>(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture->EditPixels().data());
    return picture;
}

// Turns premultiplied colour back into straight alpha: 64 at alpha 128 becomes 64 * 255 / 128 =
// 127. Pixels of alpha 0 are left alone, which avoids a division by zero. The cap is for colours
// brighter than their alpha, as 200 at alpha 100 would give 510.
void Unpremultiply(std::span<uint8_t> pixels) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        for (size_t channel = i; alpha > 0 && channel < i + 3; ++channel) {
            pixels[channel] = std::min(pixels[channel] * UINT8_MAX / alpha, UINT8_MAX);
        }
    }
}

void FlipRows(Texture& picture) {
    const auto pixels = picture.EditPixels();
    const size_t row = pixels.size() / picture.Height();
    for (int y = 0; y < picture.Height() / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, pixels.end() - (y + 1) * row);
    }
}

}  // namespace

GlRenderer::GlRenderer()
    : _isSoftware(IsSoftwareRenderer()), _samplers(_isSoftware), _world(_samplers, _isSoftware), _overlay(_samplers) {
    Device::Current().GraphicsDeviceName = GlText(GL_RENDERER);
    Device::Current().GraphicsDeviceVendor = GlText(GL_VENDOR);
    Graphics::Current().Output = this;
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    // The sky's triangle lies at depth 1, the same as the cleared depth buffer, so a strict
    // comparison would reject it.
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

GlRenderer::~GlRenderer() {
    Graphics::Current().Output = nullptr;
}

int GlRenderer::Samples() const {
    const int wanted = Graphics::Current().RenderPipeline->AntiAliasing;
    if (wanted == QualitySettings::kAutomatic) return _isSoftware ? 1 : std::min(kAutomaticSamples, _maxSamples);
    // The upper limit goes first and the lower last, so 0 gives 1 sample, and 8 on a device that
    // allows 4 gives 4.
    return std::max(std::min(wanted, _maxSamples), 1);
}

void GlRenderer::DrawFrame() {
    Graphics& graphics = Graphics::Current();
    graphics.Stats = {};
    // All that can change the scene comes first: what is collected afterwards points into it.
    _overlayList.Clear();
    Screen::FillOverlay(_overlayList);
    for (const auto& camera : Camera::InDrawingOrder()) {
        if (camera) graphics.BeginCamera.FireGuarded(*camera);
    }

    _samplers.Update();
    _world.BeginFrame();
    std::vector<Camera*> onScreen;
    // Textures are drawn at once and window cameras only gathered, so a camera on screen can show
    // what another drew in this frame.
    for (const auto& camera : Camera::InDrawingOrder()) {
        camera->Target ? DrawIntoTexture(*camera, *camera->Target) : onScreen.push_back(&*camera);
    }
    const DrawTarget window{.Width = Screen::Width(), .Height = Screen::Height()};
    DrawWorld(onScreen, window);
    _overlay.Draw(_overlayList, window);
}

void GlRenderer::DrawIntoTexture(Camera& camera, const Texture& target) {
    if (!target.IsRenderTarget()) throw std::invalid_argument("A camera can draw only into a render target");
    const RenderSurface& surface = SurfaceOf(target, Samples());
    _world.Draw(camera, surface.Target(true));
    surface.Resolve();
}

void GlRenderer::DrawWorld(std::span<Camera* const> cameras, const DrawTarget& window) {
    const float scale = std::clamp(Graphics::Current().Quality.RenderScale, kLeastRenderScale, 1.0f);
    // Without cameras this still clears the window, so the overlay does not land on an old frame.
    if (cameras.empty() || (scale == 1 && Samples() == 1)) return DrawCameras(cameras, window);

    const int width = std::max(static_cast<int>(window.Width * scale), 1);
    const int height = std::max(static_cast<int>(window.Height * scale), 1);
    if (!_scaledWorld || _scaledWorld->Width() != width || _scaledWorld->Height() != height) {
        _scaledWorld = Texture::RenderTarget(width, height);
    }
    const RenderSurface& surface = SurfaceOf(*_scaledWorld, Samples());
    DrawCameras(cameras, surface.Target(false));
    surface.Resolve();
    // Only the drawing side is rebound: Resolve has left the texture's framebuffer bound for
    // reading, and the blit takes its pixels from there.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.Framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, window.Width, window.Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void GlRenderer::DrawCameras(std::span<Camera* const> cameras, const DrawTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    // glClear obeys the depth mask, so with writing off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras) _world.Draw(*camera, target);
}

std::shared_ptr<Texture> GlRenderer::Capture(Camera& camera, int width, int height) {
    const auto target = Texture::RenderTarget(width, height);
    Graphics::Current().BeginCamera.FireGuarded(camera);
    _world.BeginFrame();
    DrawIntoTexture(camera, *target);
    // The target was drawn upside down, so its rows already run from the top and need no flip.
    auto picture = ReadPixels(width, height);
    Unpremultiply(picture->EditPixels());
    return picture;
}

std::shared_ptr<Texture> GlRenderer::CaptureScreen() {
    DrawFrame();
    auto picture = ReadPixels(Screen::Width(), Screen::Height());
    FlipRows(*picture);
    const auto pixels = picture->EditPixels();
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = UINT8_MAX;
    return picture;
}

}  // namespace engine
