#pragma once

#include "engine/canvas/canvas_element.h"

namespace engine {

/// Base of what is drawn in a rectangle, in one colour. By itself it draws nothing.
class Graphic : public CanvasElement {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Whether it stops pointers. When no graphic of an object says, the object stops them if it has a pointer handler.
    std::optional<bool> RaycastTarget() const { return _raycast; }
    void SetRaycastTarget(bool target) { _raycast = target; }
    /// Whether a point inside its rectangle is on it.
    virtual bool Covers(Vec2 /*local*/) const { return true; }

protected:
    /// The colour in the present state of the control above it.
    Color Shade(const CanvasState& state) const;

private:
    Color _color = Color::White();
    std::optional<Color> _hoverColor;
    std::optional<Color> _selectedColor;
    std::optional<bool> _raycast;
};

}  // namespace engine
