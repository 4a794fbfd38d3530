/*
 * Turns a test's wishes into input events and steps frames so that the game handles them. Names
 * are resolved to objects on the canvases, objects to the pixel at their middle, and pixels to
 * mouse or touch events. Most actions send one event a frame through `SendAndStep`, so time moves
 * on with each of them. A click first checks what lies under the pixel, so a covered button fails
 * the test instead of pressing something else.
 */
#include "support/engine/player_hands.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

constexpr int kFramesBeforeClick = 15;

void SendAndStep(InputEvent event) {
    Input::Feed(std::move(event));
    // The frame is `kFrame` long, whatever `FrameSeconds` the test has set.
    FrameLoop::Step(EngineTest::kFrame);
}

bool IsNamed(const Object& object, std::vector<std::string> path) {
    if (object.Name() != path.back()) return false;
    // Walks up from the object and drops each name as it is met, skipping parents that do not
    // match. For "Shop/Buy", a Buy in a Row in Shop drops "Buy", passes Row, drops "Shop" and
    // matches.
    for (const Object* at = &object; at && !path.empty(); at = at->Parent()) {
        if (at->Name() == path.back()) path.pop_back();
    }
    return path.empty();
}

void ScrollIntoView(Object& object) {
    // Goes from the innermost scroll outwards and asks for the middle anew each time, since an
    // inner scroll has moved the object.
    for (Object* at = object.Parent(); at; at = at->Parent()) {
        auto* scroll = at->Get<ScrollRect>();
        if (!scroll || !scroll->Content() || !object.IsInside(scroll->Content()->Owner())) continue;
        if (scroll->ViewRect().ContainsScreenPoint(MiddleOf(object))) continue;
        const Vec2 middle = scroll->ViewRect().ScreenToLocal(MiddleOf(object)).value();
        const Rect content = scroll->ContentBounds(), view = scroll->ViewBounds();
        // At least 1, so that content no larger than its view does not divide by zero.
        const Vec2 hidden = glm::max(content.Size() - view.Size(), Vec2(1));
        // Puts the object's middle in the middle of the view. With content from 0 to 1000, a view
        // of 200 and a middle at 500, that is (500 - 100) / 800 = 0.5. Near an end the clamp holds
        // it: a middle at 50 gives 0.
        scroll->SetNormalizedPosition(glm::clamp((middle - content.Min() - view.Size() / 2.0f) / hidden, 0.0f, 1.0f));
    }
}

}  // namespace

Object* FindShown(std::string_view name) {
    const std::vector<std::string> path = Split(name, '/');
    Object* found = nullptr;
    for (Canvas* canvas : Scenes::FindAll<Canvas>()) {
        canvas->Owner().Visit(
            [&](Object& object) {
                // The walk goes on after a match, so the check keeps the first one.
                if (!found && IsNamed(object, path)) found = &object;
            },
            false);
    }
    return found;
}

Object& Shown(std::string_view name) {
    if (Object* object = FindShown(name)) return *object;
    throw std::runtime_error("Nothing named " + std::string(name) + " is shown");
}

std::string SeenText(const Text& label) {
    // Control characters other than line breaks and tabs, such as a figure's NUL fill, are drawn as nothing.
    std::string text = label.GetText();
    std::erase_if(text,
                  [](char unit) { return static_cast<unsigned char>(unit) < ' ' && unit != '\n' && unit != '\t'; });
    return text;
}

std::string TextOf(std::string_view name) {
    return TextOf(Shown(name));
}

std::string TextOf(const Object& object) {
    std::vector<std::string> texts;
    for (const Text* label : object.GetAllInChildren<Text>()) texts.push_back(SeenText(*label));
    return Join("|", texts);
}

Vec2 MiddleOf(Object& object) {
    return RectTransform::Of(object).ScreenRect().Center();
}

void Click(std::string_view name) {
    Click(Shown(name));
}

void Click(Object& object) {
    const Handle<Object> target = object;
    for (int frame = 0; frame < kFramesBeforeClick; ++frame) FrameLoop::Step(EngineTest::kFrame);
    ScrollIntoView(*target);
    const Object* hit = EventSystem::Raycast(MiddleOf(*target));
    // The hit may be a part of the target, such as its label, or a parent that holds it.
    if (!hit || (!hit->IsInside(*target) && !target->IsInside(*hit))) {
        throw std::runtime_error("A click on " + target->Path() + " lands on " + (hit ? hit->Path() : "nothing"));
    }
    ClickAt(MiddleOf(*target));
}

void ClickAt(Vec2 pixel) {
    if (Input::IsMouseCaptured()) {
        SendAndStep({.Type = InputEvent::Kind::TouchDown, .Position = pixel});
        SendAndStep({.Type = InputEvent::Kind::TouchUp, .Position = pixel});
    } else {
        // Fed without a step, so the move and the press arrive in the same frame.
        Input::Feed({.Type = InputEvent::Kind::MouseMove, .Position = pixel});
        PressKey(Key::MouseLeft);
    }
    FrameLoop::Step(EngineTest::kFrame);  // a window that the click opened comes on view
}

void MoveMouseTo(Vec2 pixel) {
    // The delta is taken from the position before the move, so `MoveMouseBy` reports just the
    // pixels it was given.
    SendAndStep({.Type = InputEvent::Kind::MouseMove, .Position = pixel, .Delta = pixel - Input::MousePosition()});
}

void MoveMouseBy(Vec2 pixels) {
    MoveMouseTo(Input::MousePosition() + pixels);
}

void Drag(Vec2 from, Vec2 to, int frames) {
    MoveMouseTo(from);
    HoldKey(Key::MouseLeft);
    // Counting from 1 makes the last move land on `to` before the button is released: 0 to 100 in
    // 10 frames goes 10, 20, up to 100.
    for (int frame = 1; frame <= frames; ++frame) MoveMouseTo(Lerp(from, to, static_cast<float>(frame) / frames));
    ReleaseKey(Key::MouseLeft);
}

void TurnWheel(float notches) {
    SendAndStep({.Type = InputEvent::Kind::Wheel, .Delta = {0, notches}});
}
void HoldKey(Key key) {
    SendAndStep({.Type = InputEvent::Kind::KeyDown, .Code = key});
}
void ReleaseKey(Key key) {
    SendAndStep({.Type = InputEvent::Kind::KeyUp, .Code = key});
}

void PressKey(Key key) {
    // Down and up go in separate frames, so the game sees the key held for one.
    HoldKey(key);
    ReleaseKey(key);
}

void TypeText(std::string_view text) {
    SendAndStep({.Type = InputEvent::Kind::Text, .Text = std::string(text)});
}

}  // namespace engine
