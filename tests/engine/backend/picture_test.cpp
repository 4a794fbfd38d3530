/*
 * Draws small scenes off screen and compares single pixels with expected colours. A test puts
 * materials and a scene into the assets as XML text, Show loads the scene and Redraw steps a frame
 * and keeps the captured screen in Shot, from which At reads. Any change to the scene, the
 * settings or the overlay therefore needs another Redraw before At can see it. Most expected
 * colours follow from unlit materials, whose pixels do not depend on a light.
 */
#include <fmt/format.h>

#include "engine/backend/backend.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

// 90 rows over the 10 m seen at the origin make 9 pixels a metre there, so a point (x, y, 0) falls
// on column 80 + 9x and row 45 - 9y: (4, 0, 0) on (116, 45).
constexpr int kWidth = 160;
constexpr int kHeight = 90;

/// Draws small scenes off screen. The camera stands 5 m before the origin and sees 10 m from bottom to top there.
class Picture : public EngineTest {
protected:
    Picture() {
        for (const auto& [name, color] : {std::pair("red", "#FF0000"), {"green", "#00FF00"}, {"blue", "#0000FF"}}) {
            Assets::Put(fmt::format("test/{}.xml", name), fmt::format(R"(<Material color="{}" unlit="true"/>)", color));
        }
    }

    // The placement is pasted in as XML attributes. The material is a name under test/, which must
    // have been put into the assets before the scene loads.
    static std::string Quad(std::string_view material, std::string_view placement) {
        return fmt::format(R"(<Object {}><MeshRenderer mesh="builtin/quad" material="test/{}.xml"/></Object>)",
                           placement, material);
    }

    void Show(std::string_view objects) {
        // Mask 1 takes in layer 0 alone, so an object on another layer needs a camera of its own.
        // Camera::Main(), which At uses for world points, relies on this one being marked main.
        Assets::Put("test/picture.xml", fmt::format(R"(<Scene>{}<Object name="Eye" position="0 0 -5">
            <Camera main="true" fieldOfView="90" clear="Color" background="#000000" cullingMask="1"/>
            </Object></Scene>)",
                                                    objects));
        Scenes::Load("test/picture");
        Redraw();
    }

    void Redraw() {
        Step();
        Shot = Graphics::CaptureScreen();
    }

    /// The pixel that many from the left and from the top.
    Color At(int x, int y) const {
        // Four bytes a pixel, row after row from the top: (116, 45) starts at byte 4 * (45 * 160 +
        // 116) = 29264.
        const auto pixel = Shot->Pixels().subspan(4 * (y * Shot->Width() + x), 4);
        return Color{1.0f * pixel[0], 1.0f * pixel[1], 1.0f * pixel[2], 1.0f * pixel[3]} * (1.0f / UINT8_MAX);
    }

    // The viewport counts from the bottom and the picture from the top, hence 1 - y. The point
    // must lie in the main camera's view, and Shot must show that same view.
    Color At(Vec3 world) const {
        const Vec3 point = Camera::Main()->WorldToViewportPoint(world);
        return At(Truncate(point.x * Shot->Width()), Truncate((1 - point.y) * Shot->Height()));
    }

    Backend Output{{.Width = kWidth, .Height = kHeight, .OffScreen = true}};
    // Null until the first Redraw. A test may put another picture here, such as a camera's
    // capture, and At then reads that one.
    std::shared_ptr<Texture> Shot;
};

// Each channel may be off by 0.02, about 5 of 255 steps. Alpha counts as well, so a clear pixel
// does not pass for opaque black.
MATCHER_P(Is, hex, "") {
    constexpr float kTolerance = 0.02f;
    const Color error = arg - Color::FromHex(hex).value();
    *result_listener << "#" << arg.ToHex();
    return std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b), std::abs(error.a)}) < kTolerance;
}

TEST_F(Picture, RightIsRightAndUpIsUpOnEveryWayToTheScreen) {
    // The negative x scale reverses the order in which the green quad's corners are seen, which
    // must not make it count as a back. The blue one is turned half round and really does show its
    // back.
    Show(Quad("red", R"(position="4 0 0" scale="2")") + Quad("green", R"(position="0 3 0" scale="-2 2 2")") +
         Quad("blue", R"(rotation="0 180 0" scale="2")"));
    const auto expectUpright = [&](const char* way) {
        SCOPED_TRACE(way);
        EXPECT_THAT(At(116, 45), Is("#F00"));
        EXPECT_THAT(At(80, 18), Is("#0F0")) << "a mirrored object keeps its front";
        EXPECT_THAT(At(80, 45), Is("#000")) << "backs are culled";
    };
    expectUpright("direct");
    EXPECT_THAT(At(Vec3(4, 0, 0)), Is("#F00"));

    // Replaces the screen's picture, so that the same pixels are checked on the way through a
    // texture.
    Shot = Camera::Main()->Capture(kWidth, kHeight);
    expectUpright("through a texture");

    // The scene is now drawn at half size and enlarged, yet the same pixel positions must hold.
    Graphics::Current().Quality.RenderScale = 0.5f;
    Graphics::Current().RenderPipeline->AntiAliasing = 4;
    Redraw();
    expectUpright("scaled and multisampled");
}

TEST_F(Picture, NearHidesFarAndGlassBlendsFromBackToFront) {
    Assets::Put("test/red_glass.xml", R"(<Material color="#FF000080" blend="Alpha" unlit="true"/>)");
    Assets::Put("test/green_glass.xml", R"(<Material color="#00FF0080" blend="Alpha" unlit="true"/>)");
    Assets::Put("test/glare.xml", R"(<Material color="#00FF00" blend="Additive" unlit="true"/>)");
    // The red glass is listed before the green glass behind it, so the order in the scene does not
    // give the right blend. The green glass on the left stands behind the opaque red quad as seen
    // from the camera: -4.8 at 6 m falls where -4 does at 5 m.
    Show(Quad("red", R"(position="-4 0 0")") + Quad("green_glass", R"(position="-4.8 0 1" scale="3")") +
         Quad("red_glass", "") + Quad("green_glass", R"(position="0 0 1")") + Quad("glare", R"(position="4 0 0")") +
         Quad("blue", R"(position="0 0 2" scale="30")"));

    EXPECT_THAT(At(Vec3(-4, 0, 0)), Is("#F00"));
    // Half green over blue gives (0, 0.5, 0.5), and half red over that (0.5, 0.25, 0.25). Blended
    // the other way round it would be #408040.
    EXPECT_THAT(At(Vec3(0, 0, 0)), Is("#804040"));
    EXPECT_THAT(At(Vec3(4, 0, 0)), Is("#0FF"));
}

TEST_F(Picture, ALaterCameraDrawsItsLayerOverTheWallInsideItsViewport) {
    // Layer 9 is mask 512, 1 << 9, which the main camera leaves out. The green quad stands behind
    // the wall and shows because the second camera draws later and clears the depth but not the
    // colour.
    Show(Quad("red", R"(scale="30")") + Quad("green", R"(position="0 0 3" scale="60" layer="9")") +
         R"(<Object position="0 0 -5"><Camera depth="1" clear="Depth" cullingMask="512" viewport="0.5 0.5 0.5 0.5"/>
            </Object>)");
    // The viewport counts from the bottom left, so its quarter is the upper right one. The next
    // two points lie below it and to its left, where the wall must remain.
    EXPECT_THAT(At(120, 20), Is("#0F0"));
    EXPECT_THAT(At(120, 70), Is("#F00"));
    EXPECT_THAT(At(40, 20), Is("#F00"));
}

TEST_F(Picture, AStaticShadowFallsAwayFromTheSunAndGoesWithItsCaster) {
    Show(R"(<Object><Environment sunAngles="0 45"/></Object>
        <Object position="0 0 1" scale="20"><MeshRenderer mesh="builtin/quad" static="true"/></Object>
        <Object name="Post" position="0 0 -2"><MeshRenderer mesh="builtin/cube" static="true"/></Object>)");
    // The sun shines level and at 45 degrees between +x and +z. From the post at z = -2 to the
    // wall at z = 1 are 3 m, so the shadow lands 3 m to the right.
    const Vec3 shaded(3, 0, 1), sunny(-3, 0, 1);
    EXPECT_LT(At(shaded).r, At(sunny).r - 0.25f);

    // The caster is static, so a shadow kept from the earlier frame would show here as a
    // difference between the two points.
    Scenes::FindObject("Post")->SetActive(false);
    Redraw();
    EXPECT_EQ(At(shaded), At(sunny));
}

TEST_F(Picture, SkinFollowsItsBoneAndOverridesReachOneRendererOnly) {
    Show(Quad("red", R"(position="-4 0 0")") + R"(<Object name="Figure"><Object name="Arm"/></Object>)");
    // A clone, because the red quad draws the same shared mesh and must not take on the joint.
    const auto mesh = Mesh::Load("builtin/quad")->Clone();
    mesh->JointNames = {"Arm"};
    mesh->BindPoses = {Mat4()};
    mesh->Changed();
    auto& skin = Scenes::FindObject("Figure")->Add<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh);
    skin.SetSharedMaterial(Material::Load("test/red.xml"));
    skin.Properties.SetColor(shader_property::kColor, {0, 1, 0, 1});
    // The figure moves first, since moving it later would carry the arm along. The skin must then
    // appear at the arm, not 100 m up where its renderer is.
    Scenes::FindObject("Figure")->SetPosition({0, 100, 0});
    Scenes::FindObject("Arm")->SetPosition({3, 2, 0});
    Redraw();

    EXPECT_THAT(At(Vec3(3, 2, 0)), Is("#0F0"));
    // Both renderers share the red material, so this quad would turn green if the override had
    // been written into the material.
    EXPECT_THAT(At(Vec3(-4, 0, 0)), Is("#F00"));
}

// Warm clothes in a warm light still take a cool hue, and cool ones a warm hue, each at its own brightness.
TEST_F(Picture, ARecolouredSurfaceTakesTheHueWhateverItsOwnColourAndLight) {
    Assets::Put("test/coat.xml", R"(<Material color="#7A3A22"/>)");
    Assets::Put("test/jacket.xml", R"(<Material color="#2A4C8A"/>)");
    Show(R"(<Object><Environment sunAngles="30 180" sunColor="#FFB070"/></Object>
        <Object name="Coat" position="-2 0 0" scale="3"><MeshRenderer mesh="builtin/quad" material="test/coat.xml"/></Object>
        <Object name="Jacket" position="2 0 0" scale="3"><MeshRenderer mesh="builtin/quad" material="test/jacket.xml"/></Object>)");
    const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const Vec3 coat(-2, 0, 0), jacket(2, 0, 0);
    // Colours as lit, before any recolouring: the brightness checks at the end compare with these.
    const Color warm = At(coat), cool = At(jacket);
    ASSERT_GT(warm.r, warm.b);
    ASSERT_GT(cool.b, cool.r);

    const auto recolour = [](std::string_view name, Color hue) {
        Scenes::FindObject(name)->Require<MeshRenderer>().Properties.SetColor(shader_property::kRecolour, hue);
    };
    recolour("Coat", Color::FromHex("#4DA8F0")->WithAlpha(0.7f));
    recolour("Jacket", Color::FromHex("#F0594D")->WithAlpha(0.7f));
    Redraw();
    // Red led on the coat and blue on the jacket before; now each must have changed sides by a
    // clear margin.
    EXPECT_GT(At(coat).b, At(coat).r + 0.05f);
    EXPECT_GT(At(jacket).r, At(jacket).b + 0.05f);
    EXPECT_NEAR(luma(At(coat)), luma(warm), 0.03f);
    EXPECT_NEAR(luma(At(jacket)), luma(cool), 0.03f);
}

TEST_F(Picture, ImagesAndCameraTexturesStandUprightInTheWorldAndOnTheOverlay) {
    // Covers y from 0 to 5, the upper half of the view, so a picture turned upside down shows at
    // once.
    Show(Quad("red", R"(position="0 2.5 0" scale="10 5 1")"));
    const auto seen = Texture::RenderTarget(kHeight, kHeight);
    // The camera now draws into the square texture, and the overlay is what brings its picture to
    // the screen.
    Camera::Main()->Target = seen;
    Screen::SetOverlay([&](DrawList& list) {
        list.Vertices = {{0, kHeight, 0, 0}, {kWidth, kHeight, 1, 0}, {kWidth, 0, 1, 1}, {0, 0, 0, 1}};
        list.Indices = {0, 1, 2, 0, 2, 3};
        // The clip counts from the bottom left: it leaves the left 80 columns and the lower 80
        // rows, which cuts off the top 10.
        list.Batches = {{.Image = seen, .Clip = PixelRect{0, 0, kWidth / 2, kHeight - 10}, .IndexCount = 6}};
    });
    Redraw();
    EXPECT_THAT(At(40, 20), Is("#F00"));
    EXPECT_THAT(At(40, 70), Is("#000"));
    EXPECT_THAT(At(40, 5), Is("#000")) << "clipped at the top";
    EXPECT_THAT(At(120, 20), Is("#000")) << "clipped at the right";

    Screen::SetOverlay(nullptr);
    Camera::Main()->Target = nullptr;
    // One texel of four is set, the first, which belongs in the upper left quarter of the quad.
    const auto image = std::make_shared<Texture>(2, 2, TextureFormat::Alpha, Bytes{UINT8_MAX, 0, 0, 0});
    // The points below lie a tenth in from the quad's edges, outside the texel centres at a
    // quarter. A repeating texture would blend in the texels of the opposite edge there.
    image->Repeats = false;
    Material::Load("test/red.xml")->SetBaseTexture(image);
    Redraw();
    EXPECT_THAT(At(Vec3(-4, 4.5f, 0)), Is("#F00"));
    EXPECT_THAT(At(Vec3(4, 4.5f, 0)), Is("#000"));
    EXPECT_THAT(At(Vec3(-4, 0.5f, 0)), Is("#000"));
}

TEST_F(Picture, AFlashLightsAPictureUpMostHalfwayThroughEvenAClearOne) {
    const auto white = std::make_shared<Texture>(1, 1, TextureFormat::Rgba, Bytes{255, 255, 255, 255});
    // Alpha 0 paints a clear picture whose hidden colour is red; any other alpha paints black of
    // that opacity.
    const auto paint = [&](uint8_t alpha, float effect) {
        // Captures copies, because the screen keeps the callback after paint has returned.
        Screen::SetOverlay([=](DrawList& list) {
            list.Vertices = {{0, kHeight, 0, 0}, {kWidth, kHeight, 1, 0}, {kWidth, 0, 1, 1}, {0, 0, 0, 1}};
            for (DrawVertex& corner : list.Vertices)
                corner.Color = {alpha == 0 ? uint8_t{255} : uint8_t{0}, 0, 0, alpha};
            list.Indices = {0, 1, 2, 0, 2, 3};
            list.Batches = {{.Image = white, .IndexCount = 6, .EffectAmount = effect}};
        });
        Redraw();
        return At(80, 45);
    };
    Show("");
    EXPECT_THAT(paint(0, 0), Is("#000"));
    EXPECT_THAT(paint(0, 1), Is("#000")) << "over once it reaches 1";
    // Halfway a clear red picture is lit to half its shape's opacity, half of the way from red to white.
    EXPECT_THAT(paint(0, 0.5f), Is("#804040"));
    EXPECT_LT(paint(0, 0.25f).r, paint(0, 0.5f).r);
    // Black has no colour of its own to show, so what is seen is the light alone, a quarter of the
    // way to white.
    EXPECT_THAT(paint(255, 0.5f), Is("#404040")) << "an opaque black one turns grey";
    Screen::SetOverlay(nullptr);
}

TEST_F(Picture, AFlareGrowsFromNothingToItsSizeAndBackWhileItTurns) {
    const auto white = std::make_shared<Texture>(1, 1, TextureFormat::Rgba, Bytes{255, 255, 255, 255});
    // 35 + 45 = 80, so the square's middle is the picture's, and its sides reach the top and
    // bottom edges.
    constexpr float kLeft = 35, kSide = 90;  // a square in the middle
    const auto paint = [&](float progress) {
        Screen::SetOverlay([=](DrawList& list) {
            list.Vertices = {
                {kLeft, kSide, 0, 0}, {kLeft + kSide, kSide, 1, 0}, {kLeft + kSide, 0, 1, 1}, {kLeft, 0, 0, 1}};
            for (DrawVertex& corner : list.Vertices) corner.Color = {255, 255, 255, 255};
            list.Indices = {0, 1, 2, 0, 2, 3};
            list.Batches = {{.Image = white, .IndexCount = 6, .Flare = progress}};
        });
        Redraw();
        // the middle; on the level, four fifths of the way to the edge; near a corner
        return std::tuple(At(80, 45), At(116, 45), At(120, 5));
    };
    Show("");
    const std::string kWhite = "#FFF", kBlack = "#000";
    struct Case {
        float Progress;
        std::string Middle, Level, Corner;
    };
    // At a quarter the half side is about 32 pixels, short of the level point at 36. At half it is
    // 45: turned by 22.5 degrees, the corner point, 40 across and 40 up, lies about 52 out along
    // the square's own axis and so outside, while the level point lies about 33 out and inside.
    for (const auto& [progress, middle, level, corner] : {
             Case{0, kBlack, kBlack, kBlack},      // not grown yet
             Case{0.25f, kWhite, kBlack, kBlack},  // seven tenths grown
             Case{0.5f, kWhite, kWhite, kBlack},   // whole, but turned a sixteenth of a turn: the corner has moved away
             Case{1, kBlack, kBlack, kBlack},      // gone again
         }) {
        const auto [seenMiddle, seenLevel, seenCorner] = paint(progress);
        EXPECT_THAT(seenMiddle, Is(middle)) << progress;
        EXPECT_THAT(seenLevel, Is(level)) << progress;
        EXPECT_THAT(seenCorner, Is(corner)) << progress;
    }
    Screen::SetOverlay(nullptr);
}

TEST_F(Picture, TextIsNeitherMirroredNorUpsideDown) {
    Show(R"(<Object><Canvas/><Object anchor="center" size="700 700">
        <Text text="L" size="560" align="center" color="#FFFFFF"/></Object></Object>)");
    // Starts as a single point in the middle and grows over each bright pixel, so the letter has
    // to surround the middle for the bounds to be its own.
    Bounds ink{Vec3(kWidth / 2, kHeight / 2, 0), Vec3(0)};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (At(i % kWidth, i / kWidth).r > 0.5f) ink.Encapsulate(Vec3(i % kWidth, i / kWidth, 0));
    }
    // Two pixels in from the bounds, past the soft edges of the letter. Rows count downward here,
    // so low is the upper left corner.
    const Vec2i low(ink.Min() + 2.0f), high(ink.Max() - 2.0f);
    EXPECT_THAT(At(low.x, low.y), Is("#FFF"));
    EXPECT_THAT(At(high.x, high.y), Is("#FFF"));
    // The upper right is the one empty corner of an L. Mirrored, upside down or both, the letter
    // would have ink there.
    EXPECT_THAT(At(high.x, low.y), Is("#000"));
}

TEST_F(Picture, APanelAndItsWordsTakeOneCallAndKeepTheirColours) {
    Show(R"(<Object><Canvas/><Object anchor="center" size="1000 600"><Box color="#E8B04A" radius="48"/>
        <Object anchor="center" size="700 700"><Text text="I" size="560" align="center" color="#0E131A"/></Object>
        </Object></Object>)");
    // The box and the text must share one batch. Anything else drawn in this scene would add to
    // the count, so it holds nothing but the canvas.
    EXPECT_EQ(Graphics::Current().Stats.DrawCalls, 1);
    EXPECT_THAT(At(30, 25), Is("#E8B04A"));
    EXPECT_THAT(At(80, 45), Is("#0E131A"));
}

TEST_F(Picture, ACaptureKeepsTheBackgroundTransparent) {
    Assets::Put("test/glass.xml", R"(<Material color="#FF800080" blend="Alpha" unlit="true"/>)");
    Show(Quad("glass", R"(scale="2")"));
    Camera::Main()->Background = Color::Clear();
    // Goes through PNG and back, so the encoder and decoder must keep the alpha too.
    Shot = Texture::Decode(Camera::Main()->Capture(kWidth, kHeight)->EncodePng());
    // The glass keeps its full colour and its half opacity. A plain blend over clear black would
    // have darkened the colour to #804000.
    EXPECT_THAT(At(80, 45), Is("#FF800080"));
    EXPECT_THAT(At(5, 5), Is("#00000000"));
}

TEST_F(Picture, EffectsShowAndADistantLineKeepsAPixel) {
    Show(Quad("blue", R"(position="-4 0 0" scale="4")") + R"(
        <Object position="-4 0 0"><Decal size="3 3" color="#FF0000" lit="false"/></Object>
        <Object position="4 2 0"><ParticleSystem burst="1" speed="0" size="4" color="#00FF00"/></Object>
        <Object><LineRenderer positions="0 -90 100; 0 90 100" width="0.01" endWidth="0.01"/></Object>)");
    EXPECT_THAT(At(Vec3(-4, 0, 0)), Is("#F00"));
    EXPECT_THAT(At(Vec3(4, 2, 0)), Is("#0F0"));
    EXPECT_GT(At(80, 45).r, 0.5f);
}

}  // namespace
}  // namespace engine
