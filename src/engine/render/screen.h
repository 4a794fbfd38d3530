#pragma once

#include "engine/render/draw_list.h"

namespace engine {

/// The window, as the game sees it. Without a back end it is 1280 by 720 and nothing is drawn.
class Screen {
public:
    static int Width();
    static int Height();
    /// Called by the back end when the window changes, and by tests.
    static void SetSize(int width, int height);

    static bool FullScreen();
    static void SetFullScreen(bool value);

    /// Names who fills the (empty) overlay list for each frame that is drawn.
    static void SetOverlay(std::function<void(DrawList&)> fill);
    static void FillOverlay(DrawList& list);
};

}  // namespace engine
