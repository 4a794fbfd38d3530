#pragma once

#include "support/engine/engine_test.h"
#include "support/engine/player_hands.h"
#include "ui/layer.h"

namespace ui {

/// A run with the interface's types and an empty canvas.
class UiTest : public EngineTest {
public:
    UiTest();

    /// Builds an <Object> or <Use> on the canvas, and lays it out.
    Object& Put(std::string_view xml);

    Handle<Object> Stage;
};

}  // namespace ui
