/*
 * Exercises the canvas system from markup to pixels: layout, text, drawing and pointer input. Put
 * wraps a test's markup in an object with a canvas, instantiates it and steps a frame; the tests
 * then read rectangles, components or drawn batches. Expected pixels rest on a starting screen of
 * 1280 by 720, with y counted up from the bottom edge. Where a test changes text, activity or
 * screen size and reads rectangles again, it steps first so that layout can catch up.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/refraction_plane.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/text.h"
#include "engine/platform/assets.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "support/engine/engine_test.h"
#include "support/engine/player_hands.h"

namespace engine {
namespace {

class CanvasTest : public EngineTest {
public:
    // Each call adds another canvas beside those already instantiated, so a test that calls it
    // twice needs different object names for its lookups.
    void Put(const std::string& xml) {
        Assets::Put("ui/test.xml", "<Object><Canvas/>" + xml + "</Object>");
        Instantiate("ui/test");
        Step();
    }
    // Gives x, y, width and height in whole screen pixels, rounded so that float error in the
    // layout cannot fail an exact comparison.
    static std::array<int, 4> PixelsOf(std::string_view name) {
        const Rect rect = RectTransform::Of(Shown(name)).ScreenRect();
        return {RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width), RoundToInt(rect.height)};
    }
};

// Records what the event system delivers to it. Drags holds copies of the events, so a test can
// still read them after the frame that sent them.
struct LookPanel final : Component, IDragHandler, IPointerUpHandler, IScrollHandler {
    void OnDrag(PointerEventData& event) override { Drags.push_back(event); }
    void OnPointerUp(PointerEventData&) override { ++Lifts; }
    void OnScroll(PointerEventData&) override { ++Scrolls; }

    std::vector<PointerEventData> Drags;
    int Lifts = 0, Scrolls = 0;
};

TEST_F(CanvasTest, AnchorsFollowTheScreenThroughPlainObjects) {
    Put(R"(<Object><Object name='Corner' anchor='bottom-right' offset='-24 24' size='220 72'/></Object>
           <Object name='Top' anchor='fill-top' height='60' margin='10'/>)");
    // The right edge sits 24 in from 1280, so x is 1280 - 24 - 220 = 1036. The plain object
    // between Corner and the canvas has no size or anchor of its own, and must pass the screen's
    // rectangle through.
    EXPECT_EQ(PixelsOf("Corner"), (std::array{1036, 24, 220, 72}));
    // The margin of 10 comes off both sides, 1280 - 20 = 1260, and off the top, 720 - 10 - 60 =
    // 650.
    EXPECT_EQ(PixelsOf("Top"), (std::array{10, 650, 1260, 60}));
    Screen::SetSize(2560, 1080);
    Step();
    // The scale follows the height here, 1080 / 720 = 1.5, and not the doubled width. Offset and
    // size both grow by it: 2560 - 36 - 330 = 2194.
    EXPECT_EQ(PixelsOf("Corner"), (std::array{2194, 36, 330, 108}));
}

TEST_F(CanvasTest, ANestedCanvasIsDrawnAtItsOwnOrderOnlyWhileItOverridesSorting) {
    Put(R"(<Object name='Low' size='10'/>
           <Object name='Nested' size='10'><Canvas order='5' overrideSorting='false'/></Object>
           <Object name='High' size='10'/>)");
    Assets::Put("ui/second.xml", "<Object><Canvas order='1'/><Object name='Second' size='10'/></Object>");
    Instantiate("ui/second");
    Step();
    // Walk visits rectangles in drawing order, so later names lie on top. The canvas roots have no
    // name and are left out.
    const auto drawn = [] {
        std::vector<std::string> names;
        Canvas::Walk([&](const RectTransform& rect, const CanvasState&) {
            if (!rect.Owner().Name().empty()) names.push_back(rect.Owner().Name());
        });
        return names;
    };
    EXPECT_THAT(drawn(), testing::ElementsAre("Low", "Nested", "High", "Second")) << "in its place";
    // Only now does the nested order of 5 count, which lifts Nested out of its parent's sequence
    // and over the second canvas.
    Shown("Nested").Require<Canvas>().SetOverrideSorting(true);
    EXPECT_THAT(drawn(), testing::ElementsAre("Low", "High", "Second", "Nested")) << "above the canvas of order 1";
}

TEST_F(CanvasTest, LayoutsShareRoomAndFollowTheirContent) {
    Put(R"(<Object name='Box' anchor='bottom-left' size='300 auto'><Column padding='10' spacing='5'/>
             <Object><Row spacing='10'/><Object name='Icon' size='40'/><Object name='Rest' grow='1'/></Object>
             <Object name='Words'><Text text='short' size='20' lineHeight='1' wrap='true'/></Object>
           </Object>)");
    // Inside the padding the row is 280 wide; the icon and the gap take 50, which leaves 230 for
    // the item that grows, starting at 10 + 40 + 10 = 60. Its y is the padding, one text line of
    // 20 and the spacing: 10 + 20 + 5 = 35.
    EXPECT_EQ(PixelsOf("Rest"), (std::array{60, 35, 230, 40}));
    Shown("Words").Require<Text>().SetText("words enough to need a second line here");
    // The icon alone gave the row its height, so without it the row falls to zero height.
    Shown("Icon").SetActive(false);
    Step();
    EXPECT_EQ(PixelsOf("Words"), (std::array{10, 10, 280, 40}));
    // Two text lines now fill 40, and the empty row still costs its gap: 10 + 40 + 5 + 0 + 10 =
    // 65. Compare the collapsed row in a later test, which gives up the gap too.
    EXPECT_EQ(PixelsOf("Box")[3], 65);
}

TEST_F(CanvasTest, WhereARowIsShortTheItemsThatShrinkGiveWayToOneThatDoesNot) {
    Put(R"(<Object anchor='bottom-left' size='200 40'><Row/>
             <Object name='Bar' height='40'><LayoutElement minWidth='40' preferredWidth='200'/></Object>
             <Object name='Rank'><LayoutElement shrinks='false'/><Text text='Sharpshooter' size='20' lineHeight='1'/></Object>
           </Object>)");
    // The text's width depends on the font, so it is measured rather than written as a number. The
    // bar would like 200, the whole row, and must give up exactly what the words need; its minimum
    // of 40 is the floor for that.
    const float words = Layout::Measure(RectTransform::Of(Shown("Rank")), kHorizontal).Preferred;
    EXPECT_EQ(PixelsOf("Rank")[2], RoundToInt(words));
    EXPECT_EQ(PixelsOf("Bar")[2], 200 - RoundToInt(words));
}

TEST_F(CanvasTest, ACollapsedRowTakesNoGapUntilItHoldsSomething) {
    Put(R"(<Object name='Box' anchor='bottom-left' size='300 auto'><Column padding='10' spacing='16'/>
             <Object height='40'/>
             <Object name='Buttons'><Row collapse='true'/><Object name='Ok' size='80 30' active='false'/></Object>
           </Object>)");
    // Padding and the fixed item only, 10 + 40 + 10: the row's one child is inactive, so the gap
    // of 16 is not added.
    EXPECT_EQ(PixelsOf("Box")[3], 60);
    Shown("Buttons").FindDeep("Ok")->SetActive(true);
    Step();
    // The row's 30 and the gap of 16 join the 60.
    EXPECT_EQ(PixelsOf("Box")[3], 106);
    EXPECT_EQ(PixelsOf("Ok"), (std::array{10, 10, 80, 30}));
}

TEST_F(CanvasTest, TextReadsTagsAndShrinksBeforeItIsCut) {
    const TextLayout tagged("a<color=#FF0000>b</color><sprite name=\"star\">1<2", {});
    // The glyphs are a, b, the sprite, 1, < and 2. Tags take no glyph, and a < that opens no tag
    // stays as a character.
    ASSERT_EQ(tagged.Glyphs.size(), 6u);
    EXPECT_EQ(tagged.Glyphs[1].Tint, (Color{1, 0, 0, 1}));
    // The tint ends with its closing tag, so the glyph after the sprite has none.
    EXPECT_TRUE(tagged.Glyphs[2].Picture && !tagged.Glyphs[3].Tint);
    EXPECT_EQ(TextLayout("S<sup>+", {}).Glyphs.size(), 2u) << "the name of the highest tier";
    using namespace std::string_literals;
    // The s suffix matters: it keeps the three NULs in the string, where a plain literal would end
    // at the first.
    const TextLayout figure("12\0\0\0"s, {});
    EXPECT_EQ(std::pair(figure.Glyphs.size(), figure.Size), std::pair(size_t{2}, TextLayout("12", {}).Size))
        << "a figure's NUL fill draws nothing and takes no room";

    Put("<Object name='Words' size='100 30'><Text size='24' text='Nightwatch'/></Object>");
    Text& text = Shown("Words").Require<Text>();
    // The word is too wide for 100 at size 24, so it shrinks, and strict bounds show that it
    // neither kept its size nor fell to 14.
    EXPECT_THAT(text.Shown().Glyphs[0].Size, testing::AllOf(testing::Gt(14), testing::Lt(24)));
    text.SetText("Nightwatch on the harbour");
    // When shrinking is not enough the line is cut and ends in an ellipsis. End is one past the
    // line's last glyph, hence the - 1.
    EXPECT_EQ(text.Shown().Glyphs[text.Shown().Lines[0].End - 1].Character, U'…');
    EXPECT_LE(text.Shown().Lines[0].Width, 100);

    Put("<Object name='Small' size='100 30'><Text size='16' minSize='10' text='Nightwatch on the harbour'/></Object>");
    // The authored minSize of 10 does not win over the constant: text stops shrinking there and is
    // cut instead.
    EXPECT_EQ(Shown("Small").Require<Text>().Shown().Glyphs[0].Size, Text::kSmallestSize) << "cut, not shrunk under it";
}

TEST_F(CanvasTest, ARadialFillDrawsOnlyItsSectorInsideItsMask) {
    Put("<Object size='200'><RectMask/><Box radius='999' fill='Radial' fillAmount='0.25'/></Object>");
    DrawList list;
    Canvas::Draw(list);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(list.Vertices.empty());
    // The box is centred on (640, 360), so a quarter fill may only reach right and up from there.
    // The 0.1 allows for rounding at the centre.
    for (const DrawVertex& vertex : list.Vertices) EXPECT_TRUE(vertex.X > 639.9f && vertex.Y > 359.9f);
    // The clip is the mask's whole square, 640 - 100 and 360 - 100 with sides of 200, not the
    // sector's bounds.
    EXPECT_EQ(list.Batches.at(0).Clip, (PixelRect{540, 260, 200, 200}));
}

TEST_F(CanvasTest, ARefractionPlaneBendsWhatLiesBehindByItsBlockOverItsMaterial) {
    Assets::Put("materials/glass.xml", R"(<Material color="#FF000080" Vector1_C7FB96DC="3" Vector1_108075CD="0.02"/>)");
    Put("<Object name='Glass' anchor='fill'><RefractionPlane material='materials/glass.xml'/></Object>");
    auto& plane = Shown("Glass").Require<RefractionPlane>();
    DrawList list;
    Canvas::Draw(list);
    ASSERT_EQ(list.Batches.size(), 1u);
    // With no property block set, both values come from the material: 3 as the scale and 0.02 as
    // the strength.
    EXPECT_EQ(list.Batches[0].Bend, (Refraction{.Scale = 3, .Strength = 0.02f}));
    // The alpha byte 0x80 of the material's colour is 128.
    EXPECT_EQ(list.Vertices.front().Color[3], 128) << "the material's colour tints";

    MaterialPropertyBlock fading;
    fading.SetFloat(RefractionPlane::kStrengthProperty, 0.005f);
    plane.SetPropertyBlock(fading);
    // Emptied before each draw, so that the first batch below belongs to the new pass.
    list.Clear();
    Canvas::Draw(list);
    // The block replaces only the property it sets; the scale of 3 still comes from the material.
    EXPECT_EQ(list.Batches.at(0).Bend, (Refraction{.Scale = 3, .Strength = 0.005f}));
    fading.SetFloat(RefractionPlane::kStrengthProperty, 0);
    plane.SetPropertyBlock(fading);
    list.Clear();
    Canvas::Draw(list);
    EXPECT_TRUE(list.Batches.empty()) << "no bend, nothing to draw";
}

TEST_F(CanvasTest, AFlashingPictureTakesABatchOfItsOwnAndOnlyWhileItFlashes) {
    Put("<Object><Object name='A' size='50'><Image/></Object><Object name='B' size='50' offset='60 0'><Image/></Object>"
        "<Object name='C' size='50' offset='120 0'><Image color='white 0'/></Object></Object>");
    // One opaque white pixel, shared by the three pictures so that a difference in texture cannot
    // split their batches.
    const Sprite white(std::make_shared<Texture>(1, 1, TextureFormat::Rgba, Bytes{255, 255, 255, 255}));
    for (const char* name : {"A", "B", "C"}) Shown(name).Require<Image>().SetSprite(white);
    // Draws into a fresh list each time and reduces it to what the test compares: how much is
    // drawn and with which effect amount.
    const auto batches = [] {
        DrawList list;
        Canvas::Draw(list);
        std::vector<std::pair<uint32_t, float>> drawn;  // triangles' corners and the effect amount
        drawn.reserve(list.Batches.size());
        for (const DrawBatch& batch : list.Batches) drawn.emplace_back(batch.IndexCount, batch.EffectAmount);
        return drawn;
    };
    const auto plain = batches();
    ASSERT_EQ(plain.size(), 1u) << "the clear one draws nothing";

    Image& flashing = Shown("B").Require<Image>();
    flashing.SetMaterialFloat("_EffectAmount", 0.4f);
    // C has zero alpha, yet it must be drawn while the effect is on, since the effect can make it
    // visible.
    Shown("C").Require<Image>().SetMaterialFloat("_EffectAmount", 0.4f);
    const auto lit = batches();
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].second, 0);
    EXPECT_EQ(lit[1].second, 0.4f) << "the flashing one and the clear one beside it share a batch";
    // Before, two pictures were drawn, and now three, so the corners grow by 3 / 2.
    EXPECT_EQ(lit[0].first + lit[1].first, plain[0].first * 3 / 2);

    flashing.SetMaterialFloat("_EffectAmount", 0);
    Shown("C").Require<Image>().SetMaterialFloat("_EffectAmount", 0);
    EXPECT_EQ(batches(), plain);
    // Properties the picture does not support are refused rather than ignored.
    EXPECT_THROW(flashing.SetMaterialFloat("_Glow", 1), std::invalid_argument);
}

TEST_F(CanvasTest, ContentPulledPastItsEdgeResistsAndSpringsBack) {
    Put(R"(<Object size='200'><ScrollRect m_Content='Content' m_Horizontal='false'/>
             <Object name='Content' anchor='fill-top' height='1000'><Object/></Object></Object>)");
    const RectTransform& content = RectTransform::Of(Shown("Content"));
    MoveMouseTo({640, 400});
    HoldKey(Key::MouseLeft);
    MoveMouseTo({700, 200});
    // The mouse goes down by 200, but past the edge the content follows with growing resistance:
    // 200 * (1 - 1 / 1.55) is about 71. The sideways 60 has no effect, as horizontal scrolling is
    // off.
    EXPECT_NEAR(content.AnchoredPosition().y, -200 * (1 - 1 / 1.55f), 0.1f);
    ReleaseKey(Key::MouseLeft);
    StepSeconds(2);
    // The length covers both axes, so a drift in x would fail here too.
    EXPECT_NEAR(Length(content.AnchoredPosition()), 0, 0.5f);
}

TEST_F(CanvasTest, ContentSentFarPastItsEdgeSettlesOnTheEdgeAndNotBeyond) {
    // Named as the scenes of older builds name the settings, which still read.
    Put(R"(<Object size='200'><ScrollRect content='Content' vertical='false'/>
             <Object name='Content' anchor='fill-left' width='1000'><Object/></Object></Object>)");
    RectTransform& content = RectTransform::Of(Shown("Content"));
    // Long frames are the hard case for a spring: a step that is too coarse could overshoot the
    // edge or never come to rest.
    for (const double frame : {1.0 / 60, 1.0 / 20, 1.0 / 10}) {
        SCOPED_TRACE(frame);
        FrameSeconds = frame;
        content.SetAnchoredPosition({1200, 0});  // as a strip of cards slides in
        StepSeconds(3);
        EXPECT_NEAR(content.AnchoredPosition().x, 0, 0.5f);
    }
}

TEST_F(CanvasTest, TheCapturedMouseIsAFingerWhileKeysAndTheWheelWorkControls) {
    Put(R"(<Object name='Look'><MouseCapture/></Object>
           <Object name='Fire' anchor='right' size='80'><Button/><KeyBinding key='MouseLeft'/></Object>
           <Object name='Zoom' anchor='left' size='80'><Slider wheel='0.25'/></Object>
           <Object name='Menu' active='false'><FreeCursor/></Object>)");
    // The panel is added after Put has already stepped, so the finger had landed before anything
    // here could listen.
    auto& look = Shown("Look").Add<LookPanel>();
    int shots = 0;
    Shown("Fire").Require<Button>().Clicked.Connect([&] { ++shots; });
    Object& menu = *Shown("Look").Find("../Menu");
    for (bool open : {true, false}) {  // so that the finger lands again, now on a panel that listens
        menu.SetActive(open);
        Step();
    }
    // Opening the menu may have lifted the finger; only lifts from here on count.
    look.Lifts = 0;

    for (int i = 0; i < 2; ++i)
        Input::Feed({.Type = InputEvent::Kind::MouseMove, .Position = {5, 5}, .Delta = {1, -2}});
    PressKey(Key::MouseLeft);
    TurnWheel(2);
    ASSERT_EQ(look.Drags.size(), 1u);
    // Two moves of (1, -2) fed before one frame arrive as a single drag with their sum.
    EXPECT_EQ(look.Drags[0].Delta, Vec2(2, -4));
    // The captured finger stays at the screen's centre, whatever position the mouse events carry.
    EXPECT_EQ(look.Drags[0].Position, Vec2(640, 360));
    EXPECT_EQ(Input::TouchCount(), 1);
    // The button sits at the right edge, away from the finger, so the shot comes from its key
    // binding.
    EXPECT_EQ(shots, 1);
    // Two notches at 0.25 each. The slider takes the wheel without the pointer over it, and the
    // panel under the finger gets none of it.
    EXPECT_EQ(Shown("Zoom").Require<Slider>().Value(), 0.5f);
    EXPECT_EQ(look.Scrolls, 0);

    Input::Feed({.Type = InputEvent::Kind::FocusLost});
    Step();
    EXPECT_FALSE(Input::IsMouseCaptured());
    // Losing focus ends the capture, and the finger must be lifted so that the panel is not left
    // in a drag.
    EXPECT_EQ(look.Lifts, 1);
}

}  // namespace
}  // namespace engine
