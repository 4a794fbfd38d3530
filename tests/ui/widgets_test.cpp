/*
 * Drives the widgets with simulated mouse, keys and frames, then checks the text, positions and
 * sounds that result. Tests on Gallery load the whole "widgets" scene and find objects by name;
 * those on UiTest build one small view from markup with Put and reach its components directly. The
 * usual order is to build, step a frame so that the layout settles, act, step again and then
 * check. Checks made without a step in between are deliberate: they show that the effect comes at
 * once. Expected numbers follow from the sizes in the markup, so changing one means working out
 * the other again.
 */
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/tweens.h"
#include "ui/windows/ui_manager.h"

namespace ui {
namespace {

// The scene is loaded and run for one frame before each test body, so a test may look up and click
// objects straight away. A test that changes the scene starts from a fresh load, not from what the
// last one left.
class Gallery : public UiTest {
public:
    Gallery() {
        Scenes::Load("widgets");
        Step();
    }
};

// The drag goes 900 units to the right so that it ends past the slider's end, which must hold the
// value at 100. R is a shortcut that steps the stepper from 3 to 4.
TEST_F(Gallery, ControlsWriteToTheViewModel) {
    const Vec2 slider = MiddleOf(Shown("Volume"));
    Drag(slider, slider + Vec2(900, 0));
    EXPECT_EQ(TextOf("VolumeText"), "Volume 100 %");
    PressKey(Key::R);
    EXPECT_EQ(TextOf("Stepper"), "4");

    // The caret moves left over the last letter and Backspace takes the "u", leaving "Çavş" with
    // the caret before "ş". The paste then drops its line break and is cut to the room left: 4
    // letters stay, 12 of the 16 pasted characters go in, and the field holds 16. The count is in
    // characters, since "Ç" and "ş" take two bytes each in UTF-8 and a byte limit would cut the
    // paste sooner.
    Click("Name");
    TypeText("Çavuş");
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    Input::SetClipboard("\n0123456789abcdef");
    HoldKey(Key::Control);
    PressKey(Key::V);
    ReleaseKey(Key::Control);
    PressKey(Key::R);  // while typing, a letter is no shortcut
    PressKey(Key::Enter);
    EXPECT_EQ(TextOf("Name"), "Çav0123456789abş");
    // Still 4 from the first press of R, so neither the R typed into the field nor the paste
    // reached the shortcut.
    EXPECT_EQ(TextOf("Stepper"), "4");
}

// Adds an audio manager to the gallery and records the clip name of each voice as it starts. The
// names are kept as strings, so the order can be compared at the end without going back to the
// voices.
struct HeardGallery : Gallery, Trackable {
    HeardGallery() {
        Instantiate("templates/audio_manager");
        Voice::Started().Connect(this, [this](const auto& voice) { Heard.push_back(voice->Clip->Name); });
    }
    std::vector<std::string> Heard;
};

TEST_F(HeardGallery, ASwitchSoundsOneWayOnAndAnotherOff) {
    // Two clicks on each control bring it back to its starting state. Hints goes off then on,
    // Check goes on then off, which gives the four sounds below in that order; a sound chosen by
    // the click and not by the new state would fail on one of the two.
    for (const std::string_view name : {"Hints", "Check"}) {  // the hints start on, the check box off
        Click(name);
        Click(name);
    }
    EXPECT_THAT(Heard, testing::ElementsAre("toggle_off", "toggle_on", "toggle_on", "toggle_off"));
}

// While the question is open, a click on something behind it throws, and the R shortcut leaves the
// stepper at its starting 3. Escape counts as a refusal, so the coins stay at 12,450; only the
// right-hand choice takes 2,500 and leaves 9,950.
TEST_F(Gallery, AQuestionBlocksWhatIsBehindItUntilAnswered) {
    Click("Buy");
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("Kestrel"));
    EXPECT_THROW(Click("Notice"), std::runtime_error);
    PressKey(Key::R);
    EXPECT_EQ(TextOf("Stepper"), "3");
    PressKey(Key::Escape);
    EXPECT_FALSE(IsShown("Choice"));
    EXPECT_EQ(TextOf("Coins"), "12,450");
    Click("Buy");
    Click("Choice/Right");
    EXPECT_EQ(TextOf("Coins"), "9,950");
}

TEST_F(Gallery, EscapeLeavesOneWindowAtATimeAndTheLastIsRemembered) {
    Click("Details");
    Click("DetailsWindow/Notice");
    // Gives what the notice button opened time to appear before Escape is pressed. That one press
    // must close it alone and leave the details window under it open.
    StepSeconds(0.3);
    PressKey(Key::Escape);
    Step(2);
    EXPECT_TRUE(IsShown("DetailsWindow"));

    // Loading the scene again replaces its objects, so the last window has to be remembered
    // somewhere that outlives them. The click on Back proves that it was reopened, and Home must
    // then be showing behind it.
    Scenes::Load("widgets");
    Scenes::Find<UIManager>()->OpenLastWindow();
    Step(2);
    Click("DetailsWindow/Back");
    EXPECT_TRUE(IsShown("Home"));
}

TEST_F(Gallery, ALongListRefillsWithTheSameRowsAndRestsWithoutLayouts) {
    Click("ListsTab");
    const Object& content = Shown("Scores/Content");
    // The address of the first row is kept to tell a reordered row from a new one. After Reverse,
    // the same object must be the last of the 500, at index 499, while the row now on top shows
    // the data of entry 500.
    const Object* top = &content.Child(0);
    Click("Reverse");
    ASSERT_EQ(content.ChildCount(), 500);
    EXPECT_EQ(&content.Child(499), top);
    EXPECT_EQ(TextOf(content.Child(0)), "500|180");

    // The count is read once the list is filled and at rest, so a difference after the wheel and
    // its 20 frames could come only from scrolling. The position check, where 1 is the top, makes
    // sure that the list did move; without it an ignored wheel would pass too.
    const int layouts = Layout::RebuildCount();
    MoveMouseTo(MiddleOf(Shown("Scores")));
    TurnWheel(-3);
    Step(20);
    EXPECT_LT(Shown("Scores").Require<ScrollRect>().VerticalNormalizedPosition(), 0.999f);
    EXPECT_EQ(Layout::RebuildCount(), layouts);
}

// The drag begins on item 0 and carries it 290 units to the left, after which item 1 must settle
// within a unit of the middle. Item 0 was under the pointer when the button went down, so it would
// be selected if the release still counted as a click.
TEST_F(Gallery, TheCarouselSnapsAfterADragWhichIsNoClick) {
    Click("CarouselTab");
    auto& carousel = Shown("Carousel").Require<CustomScrollRect>();
    const Vec2 middle = MiddleOf(carousel.Owner());
    Drag(middle, middle - Vec2(290, 0), 60);
    StepSeconds(2);
    EXPECT_EQ(carousel.CurrentSelectedItem(), 1);
    EXPECT_NEAR(MiddleOf(Shown("Carousel/Content").Child(1)).x, middle.x, 1);
    EXPECT_FALSE(Shown("Carousel/Content").Child(0).Require<Selectable>().IsSelected());

    // The click follows the notch without waiting for the glide to end, so the two steps must add
    // up: from item 1 to 2 by the wheel, then to 3 by the button.
    TurnWheel(-1);
    Click("Carousel/Next");
    StepSeconds(2);
    EXPECT_EQ(carousel.CurrentSelectedItem(), 3);
}

// The view scrolls sideways only, so a shift in y or z must be taken back on the next frame: y
// returns to its start and z to 0. With no items the view must not touch the content, and the 35
// units in y and 4 in z remain.
TEST_F(UiTest, AScrollViewHoldsItsContentOnTheAxesThatDoNotScrollAndLeavesAnEmptyOneAlone) {
    for (const int items : {0, 2}) {
        Object& view =
            Put(Format("<Object size='300 100'><CustomScrollRect m_Content='Content' m_Vertical='false'/>"
                       "<Object name='Content' size='600 100'>{0}</Object></Object>",
                       items ? "<Object size='300 100'/><Object size='300 100'/>" : ""));
        Step();
        auto& content = RectTransform::Of(*view.Find("Content"));
        const Vec2 start = content.AnchoredPosition();
        content.SetAnchoredPosition(start + Vec2(-20, 35));
        content.Owner().SetLocalPosition(content.Owner().LocalPosition() + Vec3(0, 0, 4));
        Step();
        EXPECT_EQ(content.AnchoredPosition().y, items ? start.y : start.y + 35) << items;
        EXPECT_EQ(content.Owner().LocalPosition().z, items ? 0 : 4) << items;
        view.DestroyImmediate();
    }
}

// The content is 900 wide in a view of 300, so 0.5 means 300 of the 600 hidden units. There the
// middle of the view lies at 450, between the item centres at 150 and 600; a view that snapped to
// an item by itself would drift off within the second.
TEST_F(UiTest, AListThatCodeSendsHalfwayStaysThere) {
    Object& view =
        Put("<Object size='300 100'><CustomScrollRect m_Content='Content' m_Vertical='false'/>"
            "<Object name='Content' size='900 100'><Object size='300 100'/><Object size='600 100'/></Object></Object>");
    Step();
    auto& scroll = view.Require<CustomScrollRect>();
    scroll.SetHorizontalNormalizedPosition(0);
    Step();
    scroll.SetHorizontalNormalizedPosition(0.5f);
    StepSeconds(1);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_EQ(scroll.Velocity(), Vec2(0));
    // A value that is not a number must be ignored. Once stored in the position it would spread
    // through each later sum and the content could not be brought back.
    scroll.SetHorizontalNormalizedPosition(std::nanf(""));
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    // Speed is distance over frame time, and zero over zero is not a number. Such a value equals
    // nothing, itself included, so the last check would catch it even after the normal frame that
    // follows.
    FrameSeconds = 0;  // a frame that takes no time measures no speed
    Step();
    FrameSeconds = kFrame;
    Step();
    EXPECT_EQ(scroll.Velocity(), Vec2(0));
}

// Hiding a view must end both a drag and its memory of where the content was. The first pass hides
// it in the middle of a drag, the second moves the content while it is hidden.
TEST_F(UiTest, AViewThatWasHiddenComesBackAtRest) {
    for (const bool midDrag : {true, false}) {
        Object& view =
            Put("<Object size='300 100'><Image/><CustomScrollRect m_Content='Content' m_Vertical='false'/>"
                "<Object name='Content' size='900 100'><Object size='300 100'/><Object size='600 100'/></Object>"
                "</Object>");
        Step();
        auto& scroll = view.Require<CustomScrollRect>();
        auto& content = RectTransform::Of(*view.Find("Content"));
        scroll.SetHorizontalNormalizedPosition(0);
        Step();
        const Vec2 middle = MiddleOf(view);
        if (midDrag) {  // pulled past the left edge, then hidden before the button is let go
            MoveMouseTo(middle);
            HoldKey(Key::MouseLeft);
            // Six moves of 20 units pull the content 120 units to the right of its left edge, a
            // frame at a time so that the view sees a drag and not one jump.
            for (int step = 1; step <= 6; ++step) {
                MoveMouseTo(middle + Vec2(20.0f * step, 0));
                Step();
            }
            ASSERT_TRUE(scroll.IsDragging());
        }
        view.SetActive(false);
        Step();
        // The button comes up while the view is inactive, so the view cannot count on hearing of
        // the release to end its drag.
        if (midDrag) ReleaseKey(Key::MouseLeft);
        // Moves the content by half of its 600 hidden units. If the view measured speed from the
        // place it had before it was hidden, this would look like a 300-unit jump in one frame and
        // throw the list onwards when it is shown.
        if (!midDrag) content.SetAnchoredPosition(content.AnchoredPosition() - Vec2(300, 0));  // a refill's place
        const Vec2 placed = content.AnchoredPosition();
        Step();
        view.SetActive(true);
        StepSeconds(2);
        EXPECT_FALSE(scroll.IsDragging()) << midDrag;
        EXPECT_EQ(scroll.Velocity(), Vec2(0)) << midDrag;
        if (midDrag) EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0, 1e-3f) << "sprung back to the edge";
        if (!midDrag) EXPECT_EQ(content.AnchoredPosition(), placed);
        view.DestroyImmediate();
    }
}

TEST_F(UiTest, AWheelNotchOnAGlidingViewIsNotPulledBack) {
    // A snapping carousel steps one item a notch; a list that code sent somewhere stays where the wheel takes it.
    for (const bool carousel : {true, false}) {
        // Three items of 300 make a row of 900 in a view of 300, so the items rest at 0, 0.5 and
        // 1. Both passes start from 0.5, by way of a target item or a plain position. The notch
        // must then bring the carousel to 1, and leave the list more than 0.01, or 6 units, from
        // where it was sent.
        Object& view = Put(Format(
            "<Object size='300 100'><Image/><CustomScrollRect m_Viewport='Viewport' m_Content='Viewport/Content' "
            "m_Vertical='false' "
            "m_Centring='{0}'/><Object name='Viewport' anchor='fill' pivot='bottom-left'><Object name='Content' "
            "anchor='fill-left'><Row/><Object size='300 100'/><Object size='300 100'/><Object size='300 100'/>"
            "</Object></Object></Object>",
            carousel));
        Step();
        auto& scroll = view.Require<CustomScrollRect>();
        carousel ? scroll.SetCenteringTarget(1) : scroll.ScrollToNormalizedPosition({0.5f, 0});
        StepSeconds(1);
        MoveMouseTo(MiddleOf(view));
        TurnWheel(-1);
        // Long enough for an unfinished glide to drag the content back to its old target, which is
        // what the checks look for.
        StepSeconds(2);
        if (carousel) {
            EXPECT_EQ(scroll.CurrentSelectedItem(), 2);
            EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 1, 1e-3f);
        } else {
            EXPECT_GT(std::abs(scroll.HorizontalNormalizedPosition() - 0.5f), 0.01f) << "the glide took the notch back";
        }
        view.Destroy();
        Step();
    }
}

TEST_F(UiTest, ClampedContentLosesItsSpeedAtTheEdgeOnlyOnceTheCorrectionPassesATenthOfAUnit) {
    Object& view =
        Put("<Object size='300 100'><CustomScrollRect m_Content='Content' m_Vertical='false' m_MovementType='Clamped'/>"
            "<Object name='Content' size='600 100'><Object size='300 100'/><Object size='300 100'/></Object></Object>");
    Step();
    auto& scroll = view.Require<CustomScrollRect>();
    // A negative speed moves the content left, towards its right-hand end. It has 300 units to go
    // and still moves after one frame; within the second it meets the end, where the speed must
    // drop to 0.
    scroll.SetVelocity({-3000, 0});
    Step();
    EXPECT_LT(scroll.Velocity().x, 0);
    StepSeconds(1);
    EXPECT_EQ(scroll.Velocity().x, 0);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 1, 0.01f);

    // At the left edge, a push to the right moves the content by its speed over one frame, all of which is taken back.
    for (const auto& [push, keepsSpeed] : {std::pair{0.09f, true}, std::pair{0.11f, false}}) {
        scroll.SetHorizontalNormalizedPosition(0);
        Step();
        // The view slows the speed before it moves the content, leaving 0.135 of it after a full
        // second. Dividing by this share and by the frame time cancels both, so the content moves
        // by exactly the push: 0.09 stays under the tenth of a unit and keeps its speed, 0.11 goes
        // over it and loses it. In both cases the content itself is put back at the edge.
        const float decay = std::pow(0.135f, static_cast<float>(kFrame));
        scroll.SetVelocity({push / static_cast<float>(kFrame) / decay, 0});
        Step();
        EXPECT_EQ(scroll.Velocity().x > 0, keepsSpeed) << push;
        EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0, 1e-4f) << push;
    }
}

TEST_F(UiTest, ACarouselJumpsWithinItsFreeSlotsPadsItsEndsAndPassesOverMarkedItems) {
    // Builds a view of 600 with five items of 200 and gaps of 10, a row of 1040. The text given as
    // firstItem goes inside item 0, so that a marker can be put on that item alone. The numbers in
    // the format name the arguments by place, which is why {2} may come before {1}.
    const auto carousel = [this](int freeSlots, bool padded, const char* firstItem) -> CustomScrollRect& {
        std::string items = Format("<Object size='200 100'>{0}</Object>", firstItem);
        for (int item = 1; item < 5; ++item) items += "<Object size='200 100'/>";
        return Put(Format("<Object size='600 100'><CustomScrollRect m_Viewport='Viewport' m_Content='Viewport/Content' "
                          "m_Vertical='false' m_ElementsOffset='{0}' m_DynamicLayoutPadding='{2}'/>"
                          "<Object name='Viewport' anchor='fill' pivot='bottom-left'><Object name='Content' "
                          "anchor='fill-left'><Row spacing='10'/>{1}</Object></Object></Object>",
                          freeSlots, items, padded))
            .Require<CustomScrollRect>();
    };
    CustomScrollRect& padded = carousel(0, true, "<IgnoreScrollRectCentring/>");
    Step();
    // Half of what an end item leaves free in the view, plus one: (600 - 200) / 2 + 1 = 201. With
    // less, the first and last items could not be scrolled to the middle.
    EXPECT_EQ(padded.HorizontalLayoutContent()->Padding().Left, 201);
    EXPECT_EQ(padded.HorizontalLayoutContent()->Padding().Right, 201);
    padded.SetCenteringTarget(0);  // the first item is marked, and the first never steps back
    EXPECT_EQ(padded.CurrentItem(), 1);
    padded.Owner().DestroyImmediate();

    CustomScrollRect& held = carousel(1, false, "");
    Step();
    // One slot is kept free at each end, so of the items 0 to 4 only 1 to 3 can be centred. Asking
    // for 0 gives 1, asking for 4 gives 3, and 2 stays as it is.
    for (const auto& [asked, shown] : {std::pair(0, 1), {4, 3}, {2, 2}}) {
        held.SetCurrentSelectedItem(asked);
        EXPECT_NEAR(held.HorizontalNormalizedPosition(), held.GetItemNormalizedPosition(shown).x, 1e-4f) << asked;
    }
    held.ScrollToNormalizedPosition({3, 0});  // a glide past the end would leave the view empty
    StepSeconds(2);
    EXPECT_NEAR(held.HorizontalNormalizedPosition(), 1, 1e-3f);
    held.Owner().DestroyImmediate();

    for (const bool pads : {false, true}) {  // a target set in the same call that resizes the items
        CustomScrollRect& fresh = carousel(0, pads, "");
        Step();
        Object& content = *fresh.Owner().Find("Viewport/Content");
        // The first three items grow from 200 to 400, but no layout has run when the target is
        // set. Without padding the centre of item 3 moves from 730 to 1330, so a goal worked out
        // from the old places would be wrong. The expected position is asked for after the glide,
        // when the new layout is in force.
        for (int item = 0; item < 3; ++item) RectTransform::Of(content.Child(item)).SetSizeDelta(Vec2(400, 100));
        fresh.SetCenteringTarget(3);
        StepSeconds(2);
        EXPECT_NEAR(fresh.HorizontalNormalizedPosition(), fresh.GetItemNormalizedPosition(3).x, 1e-3f) << pads;
        EXPECT_EQ(fresh.CurrentItem(), 3) << pads;
        fresh.Owner().DestroyImmediate();
    }
}

// The first item is drawn 300 wide but the row still counts it as 200. Padding taken from the
// drawn width would be 151, which puts the item's centre at 251 when scrolled to the end, 49 short
// of the view's middle at 300.
TEST_F(UiTest, ACarouselsEndItemReachesTheCentreThoughItIsScaled) {
    CustomScrollRect& view =
        Put("<Object size='600 100'><CustomScrollRect m_Viewport='Viewport' m_Content='Viewport/Content' "
            "m_Vertical='false' m_DynamicLayoutPadding='true'/><Object name='Viewport' anchor='fill' "
            "pivot='bottom-left'>"
            "<Object name='Content' anchor='fill-left'><Row spacing='10'/><Object size='200 100' scale='1.5 1.5 1'/>"
            "<Object size='200 100'/><Object size='200 100'/></Object></Object></Object>")
            .Require<CustomScrollRect>();
    Step();
    EXPECT_EQ(view.HorizontalLayoutContent()->Padding().Left, 201);  // a layout places items by their plain width
    view.SetCurrentSelectedItem(0);
    Step();
    EXPECT_NEAR(MiddleOf(view.Owner().Find("Viewport/Content")->Child(0)).x, MiddleOf(view.Owner()).x, 1);
}

// Depends on the markup of the carousel tests, where the items are the direct children of
// Viewport/Content.
RectTransform& CarouselItem(Object& view, int index) {
    return RectTransform::Of(view.Find("Viewport/Content")->Child(index));
}

// Nothing scrolls, drags or sets a target here, so the view has to notice the change by itself in
// its normal frames. Each case changes one thing and gives the padding expected at both ends.
TEST_F(UiTest, AnIdleCarouselPadsItsRowAnewWhenItsEndsOrItsViewChange) {
    struct Case {
        const char* change;
        void (*apply)(Object& view);
        float left, right;
    };
    // Each side follows its own end item. A first item of 300 gives (600 - 300) / 2 + 1 = 151 on
    // the left only, a last item of 100 gives 251 on the right only, and a view of 800 gives 301
    // on both.
    const Case cases[] = {
        {"a wider first item", [](Object& view) { CarouselItem(view, 0).SetSize(kHorizontal, 300); }, 151, 201},
        {"a narrower last item", [](Object& view) { CarouselItem(view, 2).SetSize(kHorizontal, 100); }, 201, 251},
        {"a wider view", [](Object& view) { RectTransform::Of(view).SetSize(kHorizontal, 800); }, 301, 301},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        CustomScrollRect& view =
            Put("<Object size='600 100'><CustomScrollRect m_Viewport='Viewport' m_Content='Viewport/Content' "
                "m_Vertical='false' m_DynamicLayoutPadding='true'/><Object name='Viewport' anchor='fill' "
                "pivot='bottom-left'><Object name='Content' anchor='fill-left'><Row spacing='10'/>"
                "<Object size='200 100'/><Object size='200 100'/><Object size='200 100'/></Object></Object></Object>")
                .Require<CustomScrollRect>();
        // Lets the first padding settle, and the two assertions after it make sure that the view
        // is at rest. Otherwise a movement still under way could refresh the padding and hide a
        // missed change.
        for (int frame = 0; frame < 5; ++frame) Step();
        ASSERT_EQ(view.Velocity(), Vec2(0));
        ASSERT_FALSE(view.IsDragging());
        each.apply(view.Owner());
        for (int frame = 0; frame < 3; ++frame) Step();
        EXPECT_EQ(view.HorizontalLayoutContent()->Padding().Left, each.left);
        EXPECT_EQ(view.HorizontalLayoutContent()->Padding().Right, each.right);
    }
}

TEST_F(UiTest, ContentThatFitsToAHundredthOfAUnitReadsAsAtOneEnd) {
    Object& view =
        Put("<Object size='300 100'><CustomScrollRect m_Content='Content' m_Vertical='false'/>"
            "<Object name='Content' size='300.004 100'><Object size='300 100'/></Object></Object>");
    Step();
    auto& content = RectTransform::Of(*view.Find("Content"));
    // Only 0.004 of a unit is hidden, and this shift is half of it. Plain division would read 0.5
    // for content that to the eye does not scroll at all, so so small a range must read as 0.
    content.SetAnchoredPosition(content.AnchoredPosition() - Vec2(0.002f, 0));
    EXPECT_EQ(view.Require<CustomScrollRect>().HorizontalNormalizedPosition(), 0);
}

// The content hangs from the top of the view. When the view grows from 100 to 160, its distance
// from that edge must stay the same, and so its local position has to change. Holding the axis
// that does not scroll must therefore work on the anchored position.
TEST_F(UiTest, AScrollViewKeepsItsContentOnItsAnchorWhenTheWindowIsResized) {
    Object& view = Put(
        "<Object size='300 100'><CustomScrollRect m_Content='Content' m_Vertical='false'/>"
        "<Object name='Content' anchor='top' size='600 100'><Object size='300 100'/><Object size='300 100'/></Object>"
        "</Object>");
    Step();
    auto& content = RectTransform::Of(*view.Find("Content"));
    const Vec2 start = content.AnchoredPosition();
    const float local = content.Owner().LocalPosition().y;
    RectTransform::Of(view).SetSize(kVertical, 160);
    Step();
    EXPECT_EQ(content.AnchoredPosition().y, start.y);
    EXPECT_NE(content.Owner().LocalPosition().y, local);  // which a hold of the local place would have put back
}

TEST_F(UiTest, TheCornerGridCentresItsLastRowAndStretchesItsGaps) {
    // Returns the left edge of each of four cells, in child order. The grid sits in the top-left
    // corner of the screen, so screen x is also x within the grid; the cells are 100 wide by
    // default.
    const auto leftEdges = [&](const std::string& fields) {
        const Object& grid =
            Put("<Object anchor='top-left' size='500 300'><CustomGridLayoutGroup m_Constraint='FixedColumnCount' " +
                fields + "/><Object/><Object/><Object/><Object/></Object>");
        std::vector<float> edges;
        for (Object* cell : grid.Children()) edges.push_back(RectTransform::Of(*cell).ScreenRect().x);
        return edges;
    };
    // Three cells fill the first row, and the fourth is centred under them: (300 - 100) / 2 = 100.
    EXPECT_THAT(leftEdges("m_ConstraintCount='3' m_StartCorner='UpperCenter'"), testing::ElementsAre(0, 100, 200, 100));
    // The left padding moves the last row as much as the others, not twice as much.
    EXPECT_THAT(leftEdges("m_ConstraintCount='3' m_StartCorner='UpperCenter' padding='10'"),
                testing::ElementsAre(10, 110, 210, 110));
    // Four cells take 400 of the 500 units. With the borders counted, the other 100 are shared by
    // five gaps of 20. With BorderSpacing they go to the three inner gaps alone, 33.3 each, and
    // the outer cells touch the edges.
    EXPECT_THAT(leftEdges("m_ConstraintCount='4' StretchX='true'"), testing::ElementsAre(20, 140, 260, 380));
    EXPECT_THAT(leftEdges("m_ConstraintCount='4' StretchX='true' BorderSpacing='true'"),
                testing::Pointwise(testing::FloatNear(0.01f), {0.0f, 400 / 3.0f, 800 / 3.0f, 400.0f}));
}

TEST_F(UiTest, AWheelNotchMovesAColumnByItsSensitivity) {
    for (const float sensitivity : {1.0f, 20.0f}) {
        Object& view = Put(Format(
            "<Object size='300 100'><CustomScrollRect m_Content='Content' m_Horizontal='false' "
            "m_ScrollSensitivity='{0}'/>"
            "<Object name='Content' size='300 600'><Object size='300 300'/><Object size='300 300'/></Object></Object>",
            sensitivity));
        Step();
        const RectTransform& content = RectTransform::Of(*view.Find("Content"));
        const float start = content.AnchoredPosition().y;
        PointerEventData notch;
        notch.ScrollDelta = {0, -1};  // towards the user: the content rises
        // Calling the handler directly leaves out the pointer, and checking before the next frame
        // leaves out any later movement. What remains is the notch itself: 1 unit at a sensitivity
        // of 1, 20 units at 20.
        view.Require<CustomScrollRect>().OnScroll(notch);
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y - start, sensitivity) << sensitivity;
        view.DestroyImmediate();
    }
}

TEST_F(UiTest, AColumnScrollsOnlyUpAndDown) {
    Object& scroll = Put(R"(<Object size='300 200'><Use template='parts/scroll'>
        <Object height='150'/><Object height='150'/></Use></Object>)");
    RectTransform& content = RectTransform::Of(*scroll.Find("Scroll/Viewport/Content"));
    Step();
    const Vec2 start = content.AnchoredPosition();
    // Two items of 150 in a view of 200 leave 100 units to scroll, so a move of 30 in y is within
    // range and must stay. The 40 in x and the 5 in z are taken back.
    content.SetAnchoredPosition(start + Vec2(40, 30));
    content.Owner().SetLocalPosition(content.Owner().LocalPosition() + Vec3(0, 0, 5));
    Step();
    EXPECT_EQ(content.AnchoredPosition(), start + Vec2(0, 30));
    EXPECT_EQ(content.Owner().LocalPosition().z, 0);
}

TEST_F(UiTest, ATweenIsUndoneWhenHiddenAndItsDelayDiesWithIt) {
    Object& object = Put("<Object size='9'><TweenScale _offset='1' _onEnable='true' _loop='true'/></Object>");
    StepSeconds(2.5);
    EXPECT_GT(object.LocalScale().x, 1.2f);
    // The loop is caught part of the way to its offset. Hiding must put the scale back to 1 within
    // this call, with no frame in between.
    object.SetActive(false);
    EXPECT_EQ(object.LocalScale().x, 1);
    // Started with a delay of half a second on an object that is then destroyed. The second that
    // follows runs past the delay, when the tween would otherwise act on an object that is gone.
    object.Require<TweenScale>().Do(0.5f);
    object.Destroy();
    StepSeconds(1);
}

// With the time scale at 0 the tweens must count real frame time, or a screen opened during a
// pause would stay invisible. No time to the offset means starting at it: alpha 1 - 1 = 0 and
// scale 1 + 0.8 = 1.8, both back at 1 after 0.2 seconds.
TEST_F(UiTest, AScreenFadesInWhileTheGameIsStopped) {
    Time::SetScale(0);
    Object& screen =
        Put("<Object size='9'><CanvasGroup/><TweenColorAlpha _offsetAlpha='-1' _timeToOffset='0' _timeToBase='0.2' "
            "_onEnable='true'/><TweenScale _offset='0.8 0.8' _timeToOffset='0' _timeToBase='0.2' "
            "_onEnable='true'/></Object>");
    CanvasGroup& group = screen.Require<CanvasGroup>();
    EXPECT_LT(group.Alpha(), 0.5f);  // from nothing, and from far larger
    EXPECT_GT(screen.LocalScale().x, 1.5f);
    StepSeconds(0.1);
    EXPECT_GT(group.Alpha(), 0.5f);
    StepSeconds(0.2);
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_EQ(screen.LocalScale().x, 1);
    // The scale is shared state, so it is put back. The checks above do not leave the test when
    // they fail, so this line is still reached.
    Time::SetScale(1);
}

TEST_F(UiTest, ATweenRunsFromWhereItIsButAFadeFromItsOriginalOpacity) {
    Object& grown = Put("<Object size='9'><TweenScale _offset='1' _timeToOffset='0'/></Object>");
    grown.Require<TweenScale>().Do();
    EXPECT_EQ(grown.LocalScale(), Vec3(2, 2, 0));  // a flat scale, as a panel has no depth
    StepSeconds(1.5);
    EXPECT_EQ(grown.LocalScale(), Vec3(1, 1, 0));

    Object& moved =
        Put("<Object size='9' position='5 5 3'><TweenPosition _offset='0 20' _timeToOffset='0' "
            "_timeToBase='0'/></Object>");
    const Vec3 start = moved.LocalPosition();
    ASSERT_EQ(start.z, 3);
    // Both times are 0, so the move out by 20 and back is over before the call returns. Only the
    // depth differs afterwards, from 3 to 0.
    moved.Require<TweenPosition>().Do();
    EXPECT_EQ(moved.LocalPosition(), Vec3(start.x, start.y, 0));  // back where it was, and flat

    Object& faded =
        Put("<Object size='9'><CanvasGroup alpha='0.8'/><TweenColorAlpha _offsetAlpha='-0.5' "
            "_timeToOffset='0'/></Object>");
    CanvasGroup& group = faded.Require<CanvasGroup>();
    // Moves the opacity away from the 0.8 it was made with. The fade must still start from the
    // original, 0.8 - 0.5 = 0.3, and hiding must bring back 0.8, not the 0.4 set here.
    group.SetAlpha(0.4f);
    faded.Require<TweenColorAlpha>().Do();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.3f);
    faded.SetActive(false);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.8f);

    // An object with nothing to fade reports an error and carries on, in Do as well as when it is
    // set up.
    Object& bare = Put("<Object name='Bare' size='9'><TweenColorAlpha/></Object>");
    EXPECT_EQ(Errors.Take("Visual component not found"), 2);  // once made, once enabled
    bare.Require<TweenColorAlpha>().Do();
    EXPECT_EQ(Errors.Take("Visual component not found: Bare,"), 1);
}

TEST_F(UiTest, ALayoutFollowsTheSizeOfItsRootAndASliderFillTakesItsColourAtTheHandle) {
    // "Both" has no LayoutElement in its markup, yet one is required from it below, so the
    // controller must supply it. "Tall" brings its own with a width of 7, which must survive
    // because its controller is told to leave the width alone.
    Object& root = Put(R"(<Object anchor='top-left' size='300 120'>
        <Object id='root' name='Root' anchor='top-left' size='250 40'/>
        <Object name='Both'><LayoutWidthController _rootRect='#root'/></Object>
        <Object name='Tall'><LayoutElement preferredWidth='7'/><LayoutWidthController _rootRect='#root' _useWidth='false'/></Object>
        <Object name='Bar'><Slider fill='Fill'/><SliderGradientFill gradient='#000000;#FF0000;#FFFFFF'/>
          <Object name='Fill'><Image/></Object></Object></Object>)");
    const auto element = [&](const char* name) -> LayoutElement& { return root.Find(name)->Require<LayoutElement>(); };
    EXPECT_EQ(element("Both").PreferredWidth(), 250);  // at creation, before any frame
    EXPECT_EQ(element("Both").PreferredHeight(), 40);
    RectTransform::Of(*root.Find("Root")).SetSizeDelta(Vec2(90, 60));
    // The three colours are spread evenly over the slider, with red at 0.5 and white at 1, so 0.75
    // falls midway between them.
    root.Find("Bar")->Require<Slider>().SetValue(0.75f);
    Step();
    EXPECT_EQ(element("Both").PreferredWidth(), 90);
    EXPECT_EQ(element("Tall").PreferredWidth(), 7);
    EXPECT_EQ(element("Tall").PreferredHeight(), 60);
    EXPECT_EQ(root.Find("Bar/Fill")->Require<Image>().GetColor(), Color(1, 0.5f, 0.5f));  // halfway from red to white
}

}  // namespace
}  // namespace ui
