#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/events/pointer_events.h"

namespace engine {

/// Base of the controls. The graphics at and under its object show whether it is hovered, pressed, selected or
/// disabled; their own colours are never written.
class Selectable : public CanvasElement,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Active and interactable, with no canvas group above it that says otherwise.
    bool IsUsable() const;
    virtual bool IsSelected() const { return _selected; }
    void SetSelected(bool selected) { _selected = selected; }
    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _pressed; }

    bool HearsPointers() const override { return !_passive; }
    void Affect(CanvasState& state) const override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData&) override { SetHovered(true); }
    void OnPointerExit(PointerEventData&) override { SetHovered(false); }
    void OnPointerDown(PointerEventData& event) override { _pressed = Accepts(event); }
    void OnPointerUp(PointerEventData&) override { _pressed = false; }

protected:
    bool Accepts(const PointerEventData& event) const { return event.Button == EPointerButton::Left && IsUsable(); }

private:
    void SetHovered(bool hovered);

    bool _interactable = true;
    bool _passive = false;  // only shows its state, as a bar does
    bool _selected = false;
    bool _hovered = false;
    bool _pressed = false;
    float _hoverChangedAt = -kInfinity;
};

}  // namespace engine
