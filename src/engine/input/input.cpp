#include "engine/input/input.h"

#include <bitset>

#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"

namespace engine {
namespace {

using KeySet = std::bitset<static_cast<size_t>(Key::Count)>;

size_t BitOf(Key key) {
    return static_cast<size_t>(key);
}

struct Devices : Trackable {
    Devices() { FrameLoop::At(EPhase::Pointers).Connect(this, &Devices::BeginFrame); }

    void BeginFrame() {
        Down.reset();
        Up.reset();
        MouseDelta = WheelDelta = {};
        Current.clear();
        for (const InputEvent& event : std::exchange(Queued, {})) Apply(event);
    }

    void Apply(const InputEvent& event) {
        using enum InputEvent::Kind;
        Current.push_back(event);
        switch (event.Type) {
            case KeyDown:
                Held.set(BitOf(event.Code));
                Down.set(BitOf(event.Code));
                break;
            case KeyUp:
                Held.reset(BitOf(event.Code));
                Up.set(BitOf(event.Code));
                break;
            case MouseMove:
                if (!MouseCaptured) MousePosition = event.Position;
                MouseDelta += event.Delta;
                break;
            case Wheel: WheelDelta += event.Delta; break;
            case TouchDown: Fingers.push_back(event.Finger); break;
            case TouchUp: std::erase(Fingers, event.Finger); break;
            case FocusLost: LoseFocus(); break;
            case FocusGained: Focused = true; break;
            case KeyRepeat:
            case Text:
            case TouchMove: break;
        }
    }

    /// Another window will hear the keys come up, so they come up now.
    void LoseFocus() {
        Focused = false;
        for (size_t bit = 0; bit < Held.size(); ++bit) {
            if (Held[bit]) Apply({.Type = InputEvent::Kind::KeyUp, .Code = static_cast<Key>(bit)});
        }
    }

    std::vector<InputEvent> Queued, Current;
    KeySet Held, Down, Up;
    Vec2 MousePosition, MouseDelta, WheelDelta;
    std::vector<int> Fingers;
    bool Focused = true;
    bool MouseCaptured = false;
    bool WantsText = false;
    std::string OwnClipboard;
    std::function<std::string()> ReadClipboard = [this] { return OwnClipboard; };
    std::function<void(const std::string&)> WriteClipboard = [this](const std::string& text) { OwnClipboard = text; };
};

}  // namespace

bool Input::IsHeld(Key key) {
    return Service<Devices>().Held.test(BitOf(key));
}
bool Input::WentDown(Key key) {
    return Service<Devices>().Down.test(BitOf(key));
}
bool Input::WentUp(Key key) {
    return Service<Devices>().Up.test(BitOf(key));
}
Vec2 Input::MousePosition() {
    return Service<Devices>().MousePosition;
}
Vec2 Input::MouseDelta() {
    return Service<Devices>().MouseDelta;
}
Vec2 Input::WheelDelta() {
    return Service<Devices>().WheelDelta;
}
int Input::TouchCount() {
    return static_cast<int>(Service<Devices>().Fingers.size()) + (IsMouseCaptured() ? 1 : 0);
}
bool Input::HasFocus() {
    return Service<Devices>().Focused;
}
std::span<const InputEvent> Input::Events() {
    return Service<Devices>().Current;
}
void Input::Consume(Key key) {
    Service<Devices>().Down.reset(BitOf(key));
}
std::string Input::Clipboard() {
    return Service<Devices>().ReadClipboard();
}
void Input::SetClipboard(const std::string& text) {
    Service<Devices>().WriteClipboard(text);
}
bool Input::IsMouseCaptured() {
    return Service<Devices>().MouseCaptured;
}
void Input::SetMouseCaptured(bool captured) {
    Service<Devices>().MouseCaptured = captured;
}
bool Input::WantsText() {
    return Service<Devices>().WantsText;
}
void Input::SetWantsText(bool wanted) {
    Service<Devices>().WantsText = wanted;
}
void Input::Feed(InputEvent event) {
    Service<Devices>().Queued.push_back(std::move(event));
}

void Input::UseClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write) {
    Service<Devices>().ReadClipboard = std::move(read);
    Service<Devices>().WriteClipboard = std::move(write);
}

}  // namespace engine
