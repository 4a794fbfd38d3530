#include "tools/debug/capture.h"

#include "engine/calendar/date_time.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/types/type_builder.h"

namespace tools {

void CaptureScreenshot::CaptureTransparentScreenshot(Camera& camera, int width, int height, const std::string& path) {
    if (path.empty()) throw std::invalid_argument("screengrabfile_path");
    // Whether a render or the file fails, the camera goes back to drawing as before.
    const ScopeExit restore([&camera, clear = camera.Clear, background = camera.Background, target = camera.Target] {
        camera.Clear = clear;
        camera.Background = background;
        camera.Target = target;
    });
    const auto drawOn = [&](Color background) {
        camera.Clear = CameraClear::Color;
        camera.Background = background;
        camera.Target = nullptr;  // the capture draws into a target of its own size
        return camera.Capture(width, height);
    };
    const std::shared_ptr<Texture> onBlack = drawOn(Color::Black());
    const std::shared_ptr<Texture> onWhite = drawOn(Color::White());

    // As much of the background shows through a pixel as the two pictures differ.
    constexpr int kFull = 255;
    constexpr size_t kChannels = 4;
    Bytes pixels(onBlack->Pixels().size());
    for (size_t at = 0; at < pixels.size(); at += kChannels) {
        const int alpha = Clamp(onBlack->Pixels()[at] - onWhite->Pixels()[at] + kFull, 0, kFull);
        for (size_t channel = at; alpha > 0 && channel < at + kChannels - 1; ++channel) {
            pixels[channel] =
                std::min(RoundToInt(static_cast<double>(onBlack->Pixels()[channel]) * kFull / alpha), kFull);
        }
        pixels[at + kChannels - 1] = alpha;
    }
    Files::Write(path, Texture(width, height, TextureFormat::Rgba, std::move(pixels)).EncodePng());
}

void ScreenCapturer::Describe(TypeBuilder<ScreenCapturer>& type) {
    type.Field("width", &ScreenCapturer::width)
        .Field("height", &ScreenCapturer::height)
        .Callable("Capture", &ScreenCapturer::Capture);
}

void ScreenCapturer::Capture() const {
    Camera& camera = *Handle<Camera>(Camera::Main());  // without one, nothing is drawn
    Files::CreateFolder("Screenshots");
    const std::string path = "Screenshots/capture_" + DateTime::Now().ToString("yyyy-MM-dd_HH-mm-ss-fff") + ".png";
    CaptureScreenshot::CaptureTransparentScreenshot(camera, width, height, path);
}

}  // namespace tools
