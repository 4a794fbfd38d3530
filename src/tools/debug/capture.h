#pragma once

#include "engine/render/camera.h"
#include "tools/layer.h"

namespace tools {

/// Pictures of a scene without its background, for the store and the manual.
class CaptureScreenshot {
public:
    /// Writes the camera's view as a PNG file with a transparent background. The camera is as before on every exit.
    static void CaptureTransparentScreenshot(Camera& camera, int width, int height, const std::string& path);
};

/// Captures the main camera into Screenshots/ under the working folder.
class ScreenCapturer final : public Component {
public:
    static void Describe(TypeBuilder<ScreenCapturer>& type);
    void Capture() const;

    int32_t width = 2048;
    int32_t height = 1536;
};

}  // namespace tools
