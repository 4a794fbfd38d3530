#pragma once

#include "engine/backend/sound_device.h"
#include "engine/backend/window.h"

namespace engine {

class GlRenderer;

/// Gives the current run a window, a picture and sound, for as long as it lives.
class Backend final : public Trackable, Pinned {
public:
    /// Throws DisplayError. An off-screen one is silent, and draws only when a picture is asked for.
    explicit Backend(const WindowOptions& options);
    ~Backend() override;

    /// Draws and shows one frame, and notes its cost in the render statistics.
    void Draw();

private:
    Window _window;
    std::unique_ptr<GlRenderer> _renderer;
    std::optional<SoundDevice> _sound;
};

}  // namespace engine
