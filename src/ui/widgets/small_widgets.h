#pragma once

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/scene/authored_callback.h"
#include "framework/audio/audio_item.h"
#include "ui/layer.h"

namespace ui {

/// Lets pointers through its object's image where that is less than half opaque.
class AlphaHitTestMinimumThreshold final : public Component {
public:
    void Start() override;
};

/// Keeps the preferred size of its layout element at the size of another rectangle.
class LayoutWidthController final : public Component {
public:
    static void Describe(TypeBuilder<LayoutWidthController>& type);

    void ReDraw();
    void Awake() override;
    void Update() override { ReDraw(); }

private:
    Handle<RectTransform> _rootRect;
    bool _useWidth = true;
    bool _useHeight = true;
    Handle<LayoutElement> _layoutElement;
};

/// A rectangle that follows the pointer that drags it.
class DragAndDropRect final : public Component,
                              public IInitializePotentialDragHandler,
                              public IDragHandler,
                              public IDropHandler {
public:
    static void Describe(TypeBuilder<DragAndDropRect>& type);

    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnDrag(PointerEventData& event) override;
    void OnDrop(PointerEventData&) override;

    /// An event with a scene object.
    using SceneObjectEvent = Signal<Object&>;

    /// Both give its own object, after the file's calls of the same names.
    SceneObjectEvent SelectEvent;
    SceneObjectEvent Drop;

private:
    AuthoredCallback _onSelect, _onDrop;
};

/// Colours its slider's fill by the slider's position.
class SliderGradientFill final : public Component {
public:
    static void Describe(TypeBuilder<SliderGradientFill>& type);

    void Start() override;
    void Update() override;

private:
    std::vector<Color> _gradient;  // evenly spaced from the minimum to the maximum
    Handle<Slider> _slider;
    Handle<Image> _fillImage;
};

/// Plays a sound when its object's control is clicked: for a switch, one sound as it turns on and another as it turns
/// off. It must come after the switch on its object, so that the switch has turned by the time it hears the click.
// The library's switch sound plays at every switch that a bind makes, so a settings screen would sound as it opens.
class ClickSound final : public Component, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<ClickSound>& type);

    void OnPointerClick(PointerEventData& event) override;

private:
    AudioItem _item;
    AudioItem _itemOff;  // for a switch that the click turned off; without it, `_item` plays both ways
};

/// Turns its object for ever.
// The framework's tweens fade, move, size and scale, and none turns: a waiting spinner would stand still as if hung.
class Spin final : public Component {
public:
    static void Describe(TypeBuilder<Spin>& type);

    void Update() override;

private:
    float _turnsPerSecond = 1;  // clockwise
};

}  // namespace ui
