#pragma once

#include "engine/input/key.h"
#include "engine/math/math.h"

namespace engine {

/// One thing that a device reported. Positions are in screen pixels from the bottom left corner, y up.
struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,    // `Code`; mouse buttons too
        KeyRepeat,  // `Code`
        KeyUp,      // `Code`
        Text,       // `Text`
        MouseMove,  // `Position` and `Delta`; only `Delta` counts while the mouse is captured
        Wheel,      // `Delta` in notches, positive away from the player
        TouchDown,  // `Finger` (0 or more) and `Position`
        TouchMove,
        TouchUp,
        FocusLost,
        FocusGained,
    };

    Kind Type = Kind::MouseMove;
    Key Code = Key::None;
    int Finger = 0;
    Vec2 Position;
    Vec2 Delta;
    std::string Text;
};

/// Keyboard, mouse and touch screen, as of the current frame.
class Input {
public:
    static bool IsHeld(Key key);
    static bool WentDown(Key key);
    static bool WentUp(Key key);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    static Vec2 WheelDelta();
    /// Fingers on the screen. The captured mouse is one.
    static int TouchCount();
    static bool HasFocus();
    /// What arrived for this frame, in order.
    static std::span<const InputEvent> Events();
    /// Makes `WentDown` false for the rest of the frame, so that one press does one thing.
    static void Consume(Key key);

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    // What the canvas asks of the back end, which reads it every frame.
    static bool IsMouseCaptured();
    static void SetMouseCaptured(bool captured);
    static bool WantsText();
    static void SetWantsText(bool wanted);

    // For the back end and for tests.
    /// Queues an event for the next frame.
    static void Feed(InputEvent event);
    /// Without the system's clipboard, the text stays in this process.
    static void UseClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write);
};

}  // namespace engine
