/*
 * Ties the window, the renderer and the sound device to the phases of the frame loop. Window
 * events are polled in either mode; only an on-screen backend opens sound and draws by itself in
 * the Draw phase.
 */
#include "engine/backend/backend.h"

#include <SDL.h>

#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/video_decoding.h"
#include "engine/frame/frame_loop.h"

namespace engine {

Backend::Backend(const WindowOptions& options) : _window(options), _renderer(std::make_unique<GlRenderer>()) {
    FrameLoop::At(EPhase::Events).Connect(this, [this] { _window.Poll(); });
    InstallVideoDecoding();  // there is a picture to play them on
    if (options.OffScreen) return;
    _sound.emplace();
    FrameLoop::At(EPhase::Draw).Connect(&*_sound, &SoundDevice::Update);
    FrameLoop::At(EPhase::Draw).Connect(this, &Backend::Draw);
}

// Defined here, where GlRenderer is a complete type that the unique_ptr can delete.
Backend::~Backend() = default;

void Backend::Draw() {
    const uint64_t start = SDL_GetPerformanceCounter();
    _renderer->DrawFrame();
    _window.Present();
    // Includes Present, so time spent waiting in there counts as well.
    const auto ticks = static_cast<double>(SDL_GetPerformanceCounter() - start);
    Graphics::Current().Stats.GraphicsMilliseconds = 1000 * ticks / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
