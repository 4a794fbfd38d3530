/*
 * Fits the root canvases to the screen and draws the canvas tree over the frame. The registry
 * holds the enabled canvases, refits them when the screen size changes and installs `Draw` as the
 * screen's overlay. `Walk` starts once at each canvas with an order of its own, lowest first, and
 * descends from there. A `CanvasState` is handed down by value, changed by the elements on the
 * way, so fading and clipping reach what lies below but not siblings.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/painter.h"
#include "engine/canvas/layout/layout.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

/// How far beyond its rectangle a graphic may draw, in units: shadows and glows.
constexpr float kOverdraw = 48;

void AffectState(const Object& object, CanvasState& state) {
    ForEachEnabled<CanvasElement>(object, [&](const CanvasElement& element) { element.Affect(state); });
}

/// What a canvas inherits from above. It escapes their masks.
/// What the children of an object in that state start from.
CanvasState Below(CanvasState state) {
    // Folds the content's alpha into the ordinary one and resets it, so it counts only once: 0.8
    // with a content alpha of 0.5 starts the children at 0.4.
    state.Alpha *= std::exchange(state.ContentAlpha, 1.0f);
    return state;
}

// A walk can start in the middle of the tree, so this replays the effects of the ancestors from
// the root down. The object's own elements are left to `WalkObject`.
CanvasState StateAbove(const Object& object) {
    if (!object.Parent()) return {};
    CanvasState state = StateAbove(*object.Parent());
    AffectState(*object.Parent(), state);
    state = Below(state);
    state.Clip.reset();
    return state;
}

// Visits a parent before its children, so that children are drawn over it and later siblings over
// earlier ones. An object without a rectangle is not visited, but its children are.
void WalkObject(const Object& object, CanvasState state, const Canvas::Visitor& visit) {
    if (const auto* rect = object.Get<RectTransform>()) {
        AffectState(object, state);
        visit(*rect, state);
    }
    state = Below(state);
    for (const Object* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const Canvas* apart = child->Get<Canvas>();
        // A canvas that overrides sorting is left out with all that is under it, as `Walk` starts
        // there separately and it would be drawn twice.
        if (!apart || !apart->OverrideSorting()) WalkObject(*child, state, visit);
    }
}

bool IsClippedAway(const RectTransform& rect, const CanvasState& state) {
    if (!state.Clip) return false;
    // The margin is in units and the rectangles in pixels: at a scale of 2 it is 96 pixels.
    const Rect shown = Intersection(*state.Clip, Expanded(rect.ScreenRect(), kOverdraw * Canvas::ScaleFactor()));
    return shown.width <= 0 || shown.height <= 0;
}

}  // namespace

namespace {

// Read for every rectangle drawn, so it stands apart from the registry's lookup; the registry resets it.
Vec2 gReference{};

}  // namespace

struct Canvas::Registry : Trackable {
    Registry() {
        gReference = {};
        FrameLoop::At(EPhase::Pointers).Connect(this, &Registry::FollowScreen);
        Screen::SetOverlay(&Canvas::Draw);
        EventSystem::Start();
    }

    void FollowScreen() {
        const Vec2i size(Screen::Width(), Screen::Height());
        if (std::exchange(ScreenSize, size) == size) return;
        for (Canvas* canvas : Enabled) canvas->FitScreen();
    }

    std::vector<Canvas*> Enabled;
    Vec2i ScreenSize;
};

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<CanvasElement>().Field("order", &Canvas::_order).Field("overrideSorting", &Canvas::_overrideSorting);
}

float Canvas::ScaleFactor() {
    // At least 1 pixel, so the aspect can be divided and the factor, by which `FitScreen` divides,
    // is not 0.
    const float width = static_cast<float>(std::max(1, Screen::Width()));
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    // The tests for 0 come first to keep an unset reference out of the division. With a reference
    // of 1280 by 720, a screen of 960 by 720 is narrower and gets 960 / 1280 = 0.75.
    if (gReference.x <= 0 || gReference.y <= 0 || gReference.x / gReference.y <= width / height)
        return height / kReferenceHeight;
    return width / (kReferenceHeight * gReference.x / gReference.y);
}

void Canvas::SetReferenceResolution(Vec2 reference) {
    // Fetched before the new value is stored: the registry's constructor zeroes `gReference`, and
    // would wipe it if it ran afterwards.
    Registry& registry = Service<Registry>();
    if (std::exchange(gReference, reference) == reference) return;
    for (Canvas* canvas : registry.Enabled) canvas->FitScreen();
}

Vec2 Canvas::ReferenceResolution() {
    return gReference;
}

void Canvas::Walk(const Visitor& visit) {
    // A multimap keeps equal keys in the order of insertion, so among canvases of equal order the
    // one enabled last is drawn on top.
    std::multimap<int, const Canvas*> byOrder;
    for (const Canvas* canvas : Service<Registry>().Enabled) {
        if (canvas->IsSortedApart()) byOrder.emplace(canvas->_order, canvas);
    }
    for (const auto& [order, canvas] : byOrder) WalkObject(canvas->Owner(), StateAbove(canvas->Owner()), visit);
}

void Canvas::Draw(DrawList& list) {
    Layout::Flush();
    Painter painter(list);
    Walk([&](const RectTransform& rect, const CanvasState& state) {
        // Skips only this rectangle; the walk still goes on to its children, which may reach into
        // the clip where the parent does not.
        if (state.Alpha <= 0 || IsClippedAway(rect, state)) return;
        painter.Begin(rect.ToScreen(), state);
        ForEachEnabled<CanvasElement>(rect.Owner(), [&](const CanvasElement& element) {
            Guarded(rect.Owner().Name(), [&] { element.Paint(painter); });
        });
    });
}

void Canvas::OnEnable() {
    Service<Registry>().Enabled.push_back(this);
    // Changes of the screen are passed on only to enabled canvases, so one may have been missed
    // until now.
    FitScreen();
}

void Canvas::OnDisable() {
    std::erase(Service<Registry>().Enabled, this);
}

bool Canvas::IsNested() const {
    // The search starts at the parent, so the canvas does not take itself for an outer one.
    return Owner().Parent() && Owner().Parent()->GetInParent<Canvas>();
}

void Canvas::FitScreen() {
    if (IsNested()) return;
    const Vec2 pixels(Screen::Width(), Screen::Height());
    // The size is in units and the scale turns it back into pixels. 1920 by 1080 without a
    // reference has a factor of 1.5, giving 1280 by 720 units centred at (960, 540).
    Rectangle().SetSizeDelta(pixels / ScaleFactor());
    Owner().SetLocalPosition(Vec3(pixels / 2.0f, 0));
    Owner().SetLocalScale(Vec3(ScaleFactor()));
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<CanvasElement>()
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

void CanvasGroup::Affect(CanvasState& state) const {
    // Nested groups multiply, so 0.5 within 0.5 shows at 0.25. Pointers that one group turns away
    // stay off for everything below it, whatever inner groups say.
    state.Alpha *= Clamp01(_alpha);
    state.TakesPointers &= _blocksRaycasts;
}

void RectMask::Affect(CanvasState& state) const {
    const Rect own = Rectangle().ScreenRect();
    // A mask within a mask can only narrow the clip. It also applies to the mask's own object,
    // whose state is changed before it is visited.
    state.Clip = state.Clip ? Intersection(*state.Clip, own) : own;
}

}  // namespace engine
