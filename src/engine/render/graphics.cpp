#include "engine/render/graphics.h"

#include "engine/frame/runtime.h"

namespace engine {

Graphics& Graphics::Current() {
    return Service<Graphics>();
}

std::shared_ptr<Texture> Graphics::CaptureScreen() {
    return RequireDevice().CaptureScreen();
}

GraphicsDevice& Graphics::RequireDevice() {
    if (!Current().Output) throw std::runtime_error("Nothing is drawn in a headless run");
    return *Current().Output;
}

}  // namespace engine
