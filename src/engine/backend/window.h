#pragma once

#include "engine/input/input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// There is no display, or it cannot show the game. The message is one line for the player.
struct DisplayError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct WindowOptions {
    std::string Title;
    /// The asset path of an image, or empty.
    std::string Icon;
    int Width = 1280;
    int Height = 720;
    bool FullScreen = false;
    /// Draws into memory, and needs no display.
    bool OffScreen = false;
};

/// The desktop's window with its OpenGL ES context, and the source of all input events.
class Window : Pinned {
public:
    /// Throws DisplayError.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Feeds what has happened to Input and Screen, and does what they have asked for.
    void Poll();
    void Present();

private:
    void Open(const WindowOptions& options);
    void Close();
    void Translate(const SDL_Event& event);
    void FollowRequests();
    /// From the window's own coordinates, which run downwards and may be scaled, to screen pixels.
    Vec2 ToPixels(Vec2 windowPoint) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullScreen = false;
    bool _mouseCaptured = false;
};

}  // namespace engine
