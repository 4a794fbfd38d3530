/*
 * Opens an SDL window with an OpenGL ES 3.0 context and links it to the engine's input and screen.
 * Each `Poll` first carries out what the engine has asked for (full screen, mouse capture, text
 * input), then translates waiting SDL events into `Input` events, and last reports the drawable
 * size. Positions reach `Input` in drawable pixels with y pointing up, whereas SDL counts from the
 * top. `Open` and `Close` bracket SDL's lifetime.
 */
#include "engine/backend/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/backend/driver_leaks.h"
#include "engine/backend/gl/gl_object.h"
#include "engine/frame/frame_loop.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Vec2i kSmallestWindow{640, 360};

using EventKind = InputEvent::Kind;

// Relies on the `Key` values of a run being consecutive and in the same order as SDL's.
Key KeyAfter(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

// Scancodes name places on the keyboard, not letters, so the result doesn't depend on the layout.
Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return KeyAfter(Key::A, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return KeyAfter(Key::Digit1, code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return KeyAfter(Key::F1, code - SDL_SCANCODE_F1);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return KeyAfter(Key::Keypad1, code - SDL_SCANCODE_KP_1);
    switch (code) {
        // SDL places 0 after 9, so it can't join the run that starts at 1.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        default: return Key::None;
    }
}

Key KeyOfButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::MouseLeft;
        case SDL_BUTTON_RIGHT: return Key::MouseRight;
        case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
        default: return Key::None;
    }
}

void SetIcon(SDL_Window* window, const Texture& icon) {
    constexpr int kBytesPerPixel = 4;
    // The surface is only read from.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels().data()), icon.Width(), icon.Height(),
                                           8 * kBytesPerPixel, icon.Width() * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    // SDL makes its own copy of the icon. Freeing the surface leaves the texture's pixels alone,
    // as the surface only borrowed them.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void FeedKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyOf(event.keysym.scancode);
    const bool isDown = event.state == SDL_PRESSED;
    const bool togglesFullScreen = key == Key::F11 || (key == Key::Enter && (event.keysym.mod & KMOD_ALT));
    if (togglesFullScreen && isDown) {
        // Holding the key sends repeats, which are swallowed here so that the mode changes once
        // per press.
        if (!event.repeat) Screen::SetFullScreen(!Screen::FullScreen());
    } else if (key != Key::None) {
        const EventKind press = event.repeat ? EventKind::KeyRepeat : EventKind::KeyDown;
        Input::Feed({.Type = isDown ? press : EventKind::KeyUp, .Code = key});
    }
}

void FeedTouch(EventKind kind, const SDL_TouchFingerEvent& event) {
    const Vec2 size(Screen::Width(), Screen::Height());
    Input::Feed({.Type = kind,
                 .Finger = static_cast<int>(event.fingerId & INT16_MAX),
                 .Position = Vec2(event.x, 1 - event.y) * size,
                 .Delta = Vec2(event.dx, -event.dy) * size});
}

std::string ReadClipboard() {
    char* text = SDL_GetClipboardText();
    // Runs after the returned string has been built, so the text is still there to copy.
    const ScopeExit release([text] { SDL_free(text); });
    return text ? text : "";
}

void StartVideo(bool offScreen) {
    // These hints are set before `SDL_Init`, because the video driver reads some of them only as
    // it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the frame loop has its own
    // Otherwise each touch would arrive a second time as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to choose, SDL would fall back on a driver that shows nothing.
    const char* driver = offScreen ? "offscreen" : SDL_getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. With Wayland present, X11 is still tried first and
    // Wayland second.
    if (!driver || !*driver) {
        const bool hasWayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
        driver = hasWayland ? "x11,wayland" : "x11";
    }
    // Override priority is needed for the choice to beat the environment variable of the same
    // setting.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw DisplayError(fmt::format("No display was found ({}).", SDL_GetError()));
}

void DescribeDisplay(int display) {
    Device& device = Device::Current();
    // A query that fails leaves the device's present values in place, and so does a density of
    // zero.
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        device.DisplayWidth = mode.w;
        device.DisplayHeight = mode.h;
    }
    if (float dpi = 0; SDL_GetDisplayDPI(display, nullptr, nullptr, &dpi) == 0 && dpi > 0) device.Dpi = dpi;
}

}  // namespace

Window::Window(const WindowOptions& options) {
    try {
        Open(options);
        if (!options.Icon.empty()) SetIcon(_window, *Texture::Load(options.Icon));
    } catch (...) {
        // The destructor doesn't run for an object whose constructor threw, so whatever `Open` had
        // made must be released here.
        Close();
        throw;
    }
    DescribeDisplay(SDL_GetWindowDisplayIndex(_window));
    Input::UseClipboard(ReadClipboard, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    Screen::SetFullScreen(options.FullScreen);
    // Applies the full-screen request and gives `Screen` its size before the first frame.
    Poll();
}

Window::~Window() {
    // Both clipboard functions call SDL, so they are detached before it shuts down.
    Input::UseClipboard(nullptr, nullptr);
    Close();
}

void Window::Open(const WindowOptions& options) {
    [[maybe_unused]] const DriverLeakGuard guard{};
    StartVideo(options.OffScreen);
    // Attributes affect only windows and contexts created afterwards, so they all come before
    // `SDL_CreateWindow`.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                               options.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window) _context = SDL_GL_CreateContext(_window);
    // Without a window no context is attempted, so this one check covers both failures.
    if (!_context) throw DisplayError(fmt::format("The display offers no OpenGL ES 3.0 ({}).", SDL_GetError()));
    // The minimum never exceeds the size asked for: a window of 320 by 200 gets that as its
    // minimum, not 640 by 360.
    SDL_SetWindowMinimumSize(_window, std::min(kSmallestWindow.x, options.Width),
                             std::min(kSmallestWindow.y, options.Height));
    SDL_GL_SetSwapInterval(1);
}

void Window::Close() {
    ++GlGeneration();
    // Takes down in the reverse order of `Open`. The null checks let it run after an `Open` that
    // stopped halfway.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void Window::Poll() {
    FollowRequests();
    for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
    int width = 0, height = 0;
    // On a high-density display the drawable has more pixels than the window has units, so the
    // window's own size won't do. Reading it after the events picks up a resize among them.
    SDL_GL_GetDrawableSize(_window, &width, &height);
    Screen::SetSize(width, height);
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

void Window::FollowRequests() {
    // `exchange` stores the new wish and returns the old one, so SDL is called only when the two
    // differ.
    if (std::exchange(_fullScreen, Screen::FullScreen()) != Screen::FullScreen()) {
        SDL_SetWindowFullscreen(_window, _fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (std::exchange(_mouseCaptured, Input::IsMouseCaptured()) != Input::IsMouseCaptured()) {
        SDL_SetRelativeMouseMode(_mouseCaptured ? SDL_TRUE : SDL_FALSE);
    }
    // Compares with SDL's own state instead of a remembered one.
    if (Input::WantsText() != static_cast<bool>(SDL_IsTextInputActive())) {
        Input::WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

Vec2 Window::ToPixels(Vec2 windowPoint) const {
    Vec2i size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    // The half aims at the middle of a window unit, and the lower bound of 1 avoids dividing by
    // zero. In an 800 by 600 window with a 1600 by 1200 drawable, (0, 0) becomes (1, 1199).
    const Vec2 share = (windowPoint + 0.5f) / Vec2(glm::max(size, 1));
    return Vec2(share.x, 1 - share.y) * Vec2(Screen::Width(), Screen::Height());
}

void Window::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_KEYDOWN:
        case SDL_KEYUP: return FeedKey(event.key);
        case SDL_TEXTINPUT: return Input::Feed({.Type = EventKind::Text, .Text = event.text.text});
        case SDL_MOUSEMOTION:
            return Input::Feed({.Type = EventKind::MouseMove,
                                .Position = ToPixels({event.motion.x, event.motion.y}),
                                .Delta = ToPixels({event.motion.xrel, event.motion.yrel}) - ToPixels({0, 0})});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons without a `Key` are dropped whole, position included.
            if (KeyOfButton(event.button.button) == Key::None) return;
            return Input::Feed({.Type = event.button.state == SDL_PRESSED ? EventKind::KeyDown : EventKind::KeyUp,
                                .Code = KeyOfButton(event.button.button),
                                .Position = ToPixels({event.button.x, event.button.y})});
        case SDL_MOUSEWHEEL:
            return Input::Feed({.Type = EventKind::Wheel, .Delta = {event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN: return FeedTouch(EventKind::TouchDown, event.tfinger);
        case SDL_FINGERMOTION: return FeedTouch(EventKind::TouchMove, event.tfinger);
        case SDL_FINGERUP: return FeedTouch(EventKind::TouchUp, event.tfinger);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Feed({.Type = EventKind::FocusLost});
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::Feed({.Type = EventKind::FocusGained});
            return;
        default: return;  // no input
    }
}

}  // namespace engine
