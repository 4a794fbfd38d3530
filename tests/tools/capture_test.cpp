/*
 * Checks the transparent screenshot, whose cover and colour are worked out from views of the same
 * picture over different backgrounds. A fake graphics device answers each capture with four fixed
 * pixels, already blended over the background the camera has at that moment. The fixture installs
 * that device and gives the camera settings of its own, and the tests compare the written file and
 * the camera's state afterwards.
 */
#include "tools/debug/capture.h"

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/engine/engine_test.h"

namespace tools {
namespace {

/// Shows four pixels on the camera's background: opaque red, nothing, red at half cover, and a dark red at 200/255
/// cover whose colour falls between two steps.
class FourPixels final : public GraphicsDevice {
public:
    // Any background but white is answered as if it were black, and a clear mode other than Color
    // fails the test.
    std::shared_ptr<Texture> Capture(Camera& camera, int width, int height) override {
        EXPECT_EQ(camera.Clear, CameraClear::Color);
        const bool white = camera.Background == Color::White();
        // Cover is 255 less the difference between the two views. The half red reads 0 and 127 in
        // green, so its cover is 128; the dark red reads 100 and 155 in red, so its cover is 200.
        const uint8_t under = white ? 255 : 0, red = white ? 255 : 128, half = white ? 127 : 0;
        const uint8_t dark = white ? 155 : 100, rest = white ? 55 : 0;
        return std::make_shared<Texture>(
            width, height, TextureFormat::Rgba,
            Bytes{255, 0, 0, 255, under, under, under, 255, red, half, half, 255, dark, rest, rest, 255});
    }
    std::shared_ptr<Texture> CaptureScreen() override { throw std::logic_error("not drawn here"); }
};

class Capture : public EngineTest {
protected:
    Capture() {
        Graphics::Current().Output = &Device;
        // The capture needs a Color clear, so starting from Sky makes a missing restore visible.
        camera.Clear = CameraClear::Sky;
        camera.Background = Color::FromHex("#336699").value();
        camera.Target = Target;
        std::filesystem::create_directories(Folder);
    }
    ~Capture() override {
        // The device is a member of the fixture, so the global pointer to it is cleared before it
        // is destroyed.
        Graphics::Current().Output = nullptr;
        std::filesystem::remove_all(Folder);
    }

    void ExpectCameraAsBefore() const {
        EXPECT_EQ(camera.Clear, CameraClear::Sky);
        EXPECT_EQ(camera.Background, Color::FromHex("#336699").value());
        EXPECT_EQ(camera.Target, Target);
    }

    FourPixels Device;
    Camera& camera = Object::Create("Eye").Add<Camera>();
    const std::shared_ptr<Texture> Target = Texture::RenderTarget(8, 8);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string Folder = std::filesystem::temp_directory_path() / ("capture-" + std::to_string(getpid()));
};

TEST_F(Capture, TheBackgroundBecomesTransparentAndTheCameraIsAsBefore) {
    CaptureScreenshot::CaptureTransparentScreenshot(camera, 4, 1, Folder + "/shot.png");
    ExpectCameraAsBefore();
    const auto shot = Texture::Decode(Files::Read(Folder + "/shot.png"));
    const std::vector<uint8_t> pixels(shot->Pixels().begin(), shot->Pixels().end());
    // 100 / 200 of full red is 127.5 steps, which goes to the even 128.
    EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 128, 128, 0, 0, 200}));
}

TEST_F(Capture, AFileThatCannotBeWrittenFailsAndStillRestoresTheCamera) {
    // A plain file stands where the path below needs a folder, so the write cannot succeed.
    Files::WriteText(Folder + "/file", "in the way");
    EXPECT_THROW(CaptureScreenshot::CaptureTransparentScreenshot(camera, 4, 1, Folder + "/file/shot.png"),
                 std::exception);
    ExpectCameraAsBefore();
    EXPECT_THROW(CaptureScreenshot::CaptureTransparentScreenshot(camera, 4, 1, ""), std::invalid_argument);
    ExpectCameraAsBefore();
}

}  // namespace
}  // namespace tools
