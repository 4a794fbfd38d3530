#pragma once

#include "engine/canvas/layout/rect_transform.h"

namespace engine {

class Painter;

/// What an object of a canvas hands down to everything under it.
struct CanvasState {
    std::optional<Rect> Clip;  // screen pixels
    float Alpha = 1;
    /// A fade for what lies below the object and not the object itself: a disabled control dims its content but
    /// keeps its own ground, so that what lies behind it does not show through.
    float ContentAlpha = 1;
    bool Disabled = false;  // of the nearest control
    bool TakesPointers = true;
    // Of the nearest control at or above the object.
    const Object* Control = nullptr;
    float Hover = 0;  // fades from 0 to 1
    bool Pressed = false;
    bool Selected = false;
};

/// Base of the components that take part in laying out and drawing a canvas. It brings a rectangle with it.
class CanvasElement : public Component {
public:
    static void Describe(TypeBuilder<CanvasElement>& type);

    RectTransform& Rectangle() const;

    /// Raises `size` to what its content needs. Widths are settled before any height is asked for.
    virtual void Measure(int /*axis*/, LayoutSize& /*size*/) const {}
    virtual void Affect(CanvasState& /*state*/) const {}
    /// Draws in the object's own space, before its children.
    virtual void Paint(Painter& /*painter*/) const {}

    void OnLoaded() override { Rectangle(); }
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }

protected:
    void MarkLayoutDirty() const;

private:
    mutable Handle<RectTransform> _rectangle;
};

/// Calls `visit` for each enabled T on the object. It must not add or remove components.
template <class T, class Visitor>
void ForEachEnabled(const Object& object, Visitor visit) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (T* match = dynamic_cast<T*>(component.get())) visit(*match);
    }
}

}  // namespace engine
