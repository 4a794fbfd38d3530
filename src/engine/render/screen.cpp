/*
 * Keeps the window's size, full-screen flag and overlay callback in one shared state behind static
 * functions. The setters only store values here; FillOverlay is what runs the callback that
 * SetOverlay stored.
 */
#include "engine/render/screen.h"

#include "engine/frame/runtime.h"
#include "engine/log.h"

namespace engine {
namespace {

struct ScreenState {
    int Width = 1280;
    int Height = 720;
    bool FullScreen = false;
    std::function<void(DrawList&)> FillOverlay;
};

}  // namespace

int Screen::Width() {
    return Service<ScreenState>().Width;
}

int Screen::Height() {
    return Service<ScreenState>().Height;
}

void Screen::SetSize(int width, int height) {
    // Neither side drops below one pixel, so a size of 0 by 0 is kept as 1 by 1.
    Service<ScreenState>().Width = std::max(width, 1);
    Service<ScreenState>().Height = std::max(height, 1);
}

bool Screen::FullScreen() {
    return Service<ScreenState>().FullScreen;
}

void Screen::SetFullScreen(bool value) {
    Service<ScreenState>().FullScreen = value;
}

void Screen::SetOverlay(std::function<void(DrawList&)> fill) {
    Service<ScreenState>().FillOverlay = std::move(fill);
}

void Screen::FillOverlay(DrawList& list) {
    // Without a callback the list stays as it was.
    if (const auto& fill = Service<ScreenState>().FillOverlay) Guarded("overlay", [&] { fill(list); });
}

}  // namespace engine
