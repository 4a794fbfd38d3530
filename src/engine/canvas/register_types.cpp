/*
 * Enters the interface's component types in a type registry, grouped as canvas basics, layouts,
 * graphics, controls and input. Besides that it hooks in the reader that lets RectTransform take
 * attributes straight from an <Object>.
 */
#include "engine/canvas/register_types.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/events/desk_input.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/camera_view.h"
#include "engine/canvas/graphics/refraction_plane.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/instantiate.h"
#include "engine/types/engine_parts.h"

namespace engine {

void RegisterCanvasTypes(TypeRegistry& registry) {
    // This hook is not given the registry, so it acts apart from the registry passed in; the calls
    // below fill only that one.
    AddObjectAttributeReader(&RectTransform::ReadAttribute);
    AddEngineParts<Canvas, CanvasGroup, GraphicRaycaster, RectMask, RectTransform>(registry);
    AddEngineParts<RowLayout, ColumnLayout, GridLayout, LayoutElement, AspectRatioFitter>(registry);
    AddEngineParts<Graphic, Image, SolidImage, RawImage, CameraView, RefractionPlane, Text>(registry);
    AddEngineParts<Button, Toggle, ToggleGroup, Slider, Scrollbar, InputField, ScrollRect>(registry);
    AddEngineParts<KeyBinding, MouseCapture, FreeCursor, EventTrigger>(registry);
}

}  // namespace engine
