#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/graphics/graphic.h"
#include "hud/layer.h"

namespace hud {

class HudInputController;

/// The HUD's touch surface: one finger on it looks around, two zoom.
class HudDragPanel final : public Graphic,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IScrollHandler {
public:
    static void Describe(TypeBuilder<HudDragPanel>& type);

    void SetInput(HudInputController& hudInput);
    /// Forgets the fingers that it holds.
    void ResetInput();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void Paint(Painter& painter) const override;
    void Update() override;

private:
    void Pinch(const PointerEventData& first, const PointerEventData& second);

    Handle<HudInputController> _hud;
    bool _populateMesh = false;  // shows its area
    float _zoomSpeed = 0.002f;   // of the slider, for each pixel of a pinch
    std::vector<const PointerEventData*> _pointers;
    bool _hasLostFingers = false;  // since all were last reported gone
};

}  // namespace hud
