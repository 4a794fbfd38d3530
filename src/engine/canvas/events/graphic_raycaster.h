#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Marks a canvas as one whose graphics take pointers. Pointers find the graphics of every canvas here, so it changes
/// nothing in itself; code that lifts a part of the tree into a canvas of its own adds one beside it and removes both
/// together, so that the lifted part reads as a screen of its own to the tools that list canvases.
class GraphicRaycaster final : public Component {};

}  // namespace engine
