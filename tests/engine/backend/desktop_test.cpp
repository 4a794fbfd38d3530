/*
 * Works the gallery scene in a real window on a private X server. Mouse and key events come from
 * the xdotool program, so they take the way through the window system that a player's would. They
 * arrive in their own time, which is why the tests wait for an effect after each action instead of
 * stepping a fixed number of frames.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/backend/backend.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/events/desk_input.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

constexpr Vec2i kDesktopSize{640, 360};

/// An X server of its own, which the process uses for as long as this lives.
class VirtualDisplay : Pinned {
public:
    VirtualDisplay() {
        // The shell prints its own process id and then becomes Xvfb, which keeps that id, so
        // _process is the server itself. Xvfb writes its display number once it is ready, so
        // reading the two numbers also waits for it.
        const std::string command = fmt::format(
            "echo $$; exec Xvfb -displayfd 1 -noreset -screen 0 {}x{}x24 2>/dev/null", kDesktopSize.x, kDesktopSize.y);
        _output = popen(command.c_str(), "r");
        int number = 0;
        if (!_output || fscanf(_output, "%d %d", &_process, &number) != 2)
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    ~VirtualDisplay() {
        unsetenv("DISPLAY");
        // The server has to be told to end first: pclose waits for it and would otherwise hang.
        kill(_process, SIGTERM);
        pclose(_output);
    }

private:
    FILE* _output = nullptr;
    pid_t _process = 0;
};

/// The gallery in a real window, worked by real mouse and key events.
class Desktop : public EngineTest {
protected:
    Desktop() {
        Graphics::Current().Quality.RenderScale = 0.25f;
        Scenes::Load("gallery");
        Step();
    }

    static void Do(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0); }

    static std::string MoveTo(std::string_view name, float pixelsRight = 0) {
        auto& rect = Scenes::FindObject(name)->Require<RectTransform>();
        const Vec3 middle = rect.Owner().TransformPoint({rect.GetRect().Center(), 0});
        // xdotool counts rows from the top and the engine from the bottom: a middle at height 100
        // becomes row 260.
        return fmt::format("mousemove {} {}", RoundToInt(middle.x + pixelsRight),
                           RoundToInt(kDesktopSize.y - middle.y));
    }

    // Declared before Output, so that DISPLAY is set when the window opens and the server outlives
    // the window.
    VirtualDisplay Display;
    Backend Output{{.Width = kDesktopSize.x, .Height = kDesktopSize.y}};
};

TEST_F(Desktop, MouseAndKeysClickDragScrollTypeAndLook) {
    Do(MoveTo("Douse") + " click 1");
    EXPECT_TRUE(WaitReallyUntil([] { return !Scenes::FindObject("Fire"); }));

    Do(MoveTo("Slider") + " mousedown 1 " + MoveTo("Slider", 90) + " mouseup 1");
    EXPECT_TRUE(WaitReallyUntil([] { return Scenes::Find<Slider>()->Value() == 1; }));

    const float top = Scenes::FindObject("Cards")->Position().y;
    Do(MoveTo("Rifles") + " click 5");
    EXPECT_TRUE(WaitReallyUntil([&] { return Scenes::FindObject("Cards")->Position().y > top + 5; }));

    Do(MoveTo("Name") + " click 1");
    // Keys sent before the field takes text would be lost. "Wrenn" with its last letter taken back
    // leaves "Wren".
    ASSERT_TRUE(WaitReallyUntil(Input::WantsText));
    Step();
    Do("key W r e n n BackSpace");
    EXPECT_TRUE(WaitReallyUntil([] { return Scenes::Find<InputField>()->GetText() == "Wren"; }));

    Scenes::FindObject("Panel")->Add<MouseCapture>();
    ASSERT_TRUE(WaitReallyUntil(Input::IsMouseCaptured));
    Step(2);
    Do("mousemove_relative 30 20");
    ASSERT_TRUE(WaitReallyUntil([] { return Input::MouseDelta() != Vec2(0); }));
    // 20 pixels down the screen are -20 here, since the engine's y grows upward.
    EXPECT_LT(Distance(Input::MouseDelta(), Vec2(30, -20)), 0.1f);
}

}  // namespace
}  // namespace engine
