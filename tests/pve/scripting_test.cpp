/*
 * Exercises scripted events, actions, triggers, window tutorials and hints by building small
 * scenes from markup and stepping the engine. Objects in the markup refer to each other by id
 * while the tests find them by name, and small counting components beside the code under test show
 * how often it ran. The fixtures build on one another: one registers the types that the markup
 * names, the next adds a screen with a hint manager. The later fixtures leave markup aside and
 * work on the player's profile or in a running battle. Stored preferences outlive a rebuilt scene,
 * which lets a test play the next run of the game by building the same scene twice.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/world/bot_info.h"
#include "pve/hints/ui_hint.h"
#include "pve/register_types.h"
#include "pve/triggers/battle_triggers.h"
#include "pve/triggers/lobby_triggers.h"
#include "pve/triggers/trigger_actions.h"
#include "pve/tutorial/quarn_actions.h"
#include "pve/tutorial/window_tutor_sequencer.h"
#include "support/engine/player_hands.h"
#include "support/engine/scene_fixture.h"
#include "support/profile/lobby_test.h"
#include "support/views/battle_scene.h"
#include "ui/binders/binder_families.h"
#include "ui/register_types.h"

namespace pve {
namespace {

/// Counts how often it is run, by a scripted event or by a trigger.
class Tally final : public QuarnAction {
public:
    static void Describe(TypeBuilder<Tally>& type) { type.Base<QuarnAction>(); }
    void OnFire() override { ++Runs; }
    int Runs = 0;
};

// The counterpart of Tally for triggers: they call TriggerOnFire on an ActionBase, where events
// call OnFire on a QuarnAction.
class TriggerTally final : public ActionBase {
public:
    static void Describe(TypeBuilder<TriggerTally>& type) { type.Base<ActionBase>(); }
    int Runs = 0;

protected:
    void TriggerOnFire() override { ++Runs; }
};

// Throws on every run, so that a test can put it before another action and see whether that one
// still gets its turn.
class Broken final : public QuarnAction {
public:
    static void Describe(TypeBuilder<Broken>& type) { type.Base<QuarnAction>(); }
    void OnFire() override { throw std::runtime_error("broken action"); }
};

/// A view model that chooses what a hint says.
class HintWords final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<HintWords>& type) {
        // The instance is ignored: whatever binds to Text gets the same key, which differs from
        // any key written in the markup.
        type.Base<APropertyBindableBehaviour>().Bindable("Text",
                                                         [](const HintWords&) { return std::string("Hint/Chosen"); });
    }
};

/// The screen's own commands, counted.
class Presses final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<Presses>& type) {
        // Makes the method reachable by name, so that a binder in the markup can have it as its
        // command.
        type.Base<APropertyBindableBehaviour>().Callable("Press", &Presses::Press);
    }
    void Press() { ++Count; }
    int Count = 0;
};

class Scripting : public SceneFixture {
protected:
    // Types have to be registered before a test calls Build, because the markup creates components
    // by their type names.
    Scripting() {
        ui::RegisterTypes(TypeRegistry::Current());
        RegisterTypes(TypeRegistry::Current());
        TypeRegistry::Current().Add<Tally, TriggerTally, Broken, HintWords, Presses>();
    }

    // Reads a single Tally; where an object has several, their counts have to be gathered with
    // GetAll.
    int Runs(std::string_view object) const { return Named(object).Require<Tally>().Runs; }
    int Fired(std::string_view object) const { return Named(object).Require<TriggerTally>().Runs; }
    // Looks at the object's own flag only, so an object under a hidden parent can still count as
    // shown.
    bool Shows(std::string_view object) const { return Named(object).ActiveSelf(); }
    // Stands for closing and opening a window: whatever a component does on being switched on, it
    // does again.
    void Reopen(std::string_view window) const {
        Named(window).SetActive(false);
        Named(window).SetActive(true);
    }
};

TEST_F(Scripting, AnEventRunsItsOwnActionsOrOnlyThoseOfTheObjectsItNames) {
    // Own has no list, so its event runs the actions beside it. Listing names another object, and
    // its own Tally is then left out.
    Build(R"(
        <Object name="Own"><QuarnEvent_Timer SecondsTimer="0"/><Broken/><Tally/></Object>
        <Object name="Listing"><QuarnEvent_Timer SecondsTimer="0" _actions="#named"/><Tally/></Object>
        <Object name="Named" id="named"><Tally/><Object name="Child"><Tally/></Object></Object>)");
    Step(2);
    EXPECT_EQ(Runs("Own"), 1) << "the broken action before it does not stop it";
    // Take also clears what it counts: the second firing below finds one error again, not two.
    EXPECT_EQ(Errors.Take("broken action"), 1);
    EXPECT_EQ(Runs("Listing"), 0);
    EXPECT_EQ(Runs("Named"), 1);
    // Naming an object means the actions on that object itself; those of its children are not
    // gathered.
    EXPECT_EQ(Runs("Child"), 0);

    Step(10);
    EXPECT_EQ(Runs("Own"), 1) << "a timer fires once each time it is switched on";
    Reopen("Own");
    Step(2);
    EXPECT_EQ(Runs("Own"), 2);
    EXPECT_EQ(Errors.Take("broken action"), 1);
}

TEST_F(Scripting, AListedActionRunsAloneWhereItsObjectWouldRunThemAll) {
    // An id may stand on a component or on an object. "#one" picks a single Tally out of two on
    // its object, while "#both" names the object and so means both of its actions.
    Build(R"(
        <Object name="Listing"><QuarnEvent_Timer SecondsTimer="0" _actions="#one;#both"/></Object>
        <Object name="Pair"><Tally id="one"/><Tally/></Object>
        <Object name="Both" id="both"><Tally/><Tally/></Object>
        <Object name="Condition"><WindowTutorSequencer _windowKey="Bench"/>
          <QuarnConditionAction_SequencerOnTimeNamed Name="Once" _actionsList="#two"/></Object>
        <Object name="Other"><Tally id="two"/><Tally/></Object>)");
    Step(2);
    // Gives the counts in the order of the components, so the expected lists below read in the
    // order of the markup.
    const auto tallies = [this](std::string_view name) {
        std::vector<int> runs;
        for (const Tally* tally : Named(name).GetAll<Tally>()) runs.push_back(tally->Runs);
        return runs;
    };
    EXPECT_THAT(tallies("Pair"), testing::ElementsAre(1, 0));
    EXPECT_THAT(tallies("Both"), testing::ElementsAre(1, 1));
    // Condition has no event of its own, so it is run by hand; this shows that its list follows
    // the same rule as an event's.
    Named("Condition").Require<QuarnConditionAction_SequencerOnTimeNamed>().Do();
    EXPECT_THAT(tallies("Other"), testing::ElementsAre(1, 0));
}

TEST_F(Scripting, AWidgetLiftedOnTopGetsItsLayerAndCanvasBackWhenTheActionIsOff) {
    Build(R"(
        <Object name="Screen"><Canvas/>
          <Object name="Widget" id="widget"><Image/><Object name="Label"><Image/></Object></Object>
          <Object name="Own" id="own"><Canvas/><Image/></Object>
          <Object name="Lift"><QuarnAction_MoveUIWidgetOnTop _widget="#widget"/></Object>
          <Object name="LiftOwn"><QuarnAction_MoveUIWidgetOnTop _widget="#own"/></Object>
          <Object name="Unlifted" id="unlifted"><Canvas/><Image/></Object>
          <Object name="LiftNever"><QuarnAction_MoveUIWidgetOnTop _widget="#unlifted"/></Object>
        </Object>)");
    Object& widget = Named("Widget");
    // A layer set on purpose makes the later check tell a restored layer from one that was merely
    // reset.
    widget.SetLayerRecursively(5);
    widget.SetActive(false);
    Named("Lift").Require<QuarnAction_MoveUIWidgetOnTop>().Awake();
    Named("Lift").Require<QuarnAction_MoveUIWidgetOnTop>().Do();
    Named("LiftOwn").Require<QuarnAction_MoveUIWidgetOnTop>().Do();
    // Widget has only an Image in the markup, so this canvas and the raycaster checked below come
    // from the action.
    EXPECT_EQ(widget.Require<Canvas>().SortingOrder(), QuarnAction_MoveUIWidgetOnTop::kOnTopOrder);
    EXPECT_TRUE(widget.Require<Canvas>().OverrideSorting());
    EXPECT_TRUE(Named("Own").Require<Canvas>().OverrideSorting());
    EXPECT_NE(widget.Get<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(widget.Layer(), kHintLayer);
    EXPECT_EQ(Named("Label").Layer(), kHintLayer) << "its children too";
    EXPECT_TRUE(widget.ActiveSelf()) << "a hidden widget is lifted into sight";

    Named("Lift").SetActive(false);
    Named("LiftOwn").SetActive(false);
    // This action has never run, so switching it off has nothing to undo and must not touch the
    // canvas it names.
    Named("LiftNever").SetActive(false);
    // The checks come after a step, by when the added canvas and raycaster have to be gone.
    Step();
    EXPECT_EQ(widget.Get<Canvas>(), nullptr);
    EXPECT_EQ(widget.Get<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(widget.Layer(), 5);
    EXPECT_EQ(Named("Label").Layer(), 5);
    // Own had a canvas before it was lifted, so only its sorting is put back; removing the canvas
    // would break a widget that was built with one.
    EXPECT_FALSE(Named("Own").Require<Canvas>().OverrideSorting()) << "a canvas of its own stays, drawn in its place";
    EXPECT_TRUE(Named("Unlifted").Require<Canvas>().OverrideSorting()) << "what was never lifted keeps its order";
}

TEST_F(Scripting, AFiringNamesItsListenersByTheirPlaceInTheScene) {
    Build(R"(
        <Object name="Lesson">
          <Object name="Door"><PressButtonTrigger Delay="0" IsOneTimeOnScene="false"/><Button/>
            <Object name="Bell"><TriggerTally _trigger="^PressButtonTrigger"/></Object>
          </Object>
          <Object name="Quiet"><PressButtonTrigger Delay="0"/><Button/></Object>
        </Object>)");
    // With nobody listening the answer is the word null, not an empty string.
    EXPECT_EQ(Named("Quiet").Require<PressButtonTrigger>().GetSubscribersDebug(), "null");
    // The caret makes Bell look for the trigger above itself, where it finds Door's. The path runs
    // from the trigger's object to the listener and leaves out Lesson.
    EXPECT_EQ(Named("Door").Require<PressButtonTrigger>().GetSubscribersDebug(), "Door/Bell");
    Named("Bell").Destroy();
    // Destroy is given a step to take effect before the listeners are named again.
    Step();
    EXPECT_EQ(Named("Door").Require<PressButtonTrigger>().GetSubscribersDebug(), "null");
}

TEST_F(Scripting, AWindowTutorialRemembersHowFarThePlayerGot) {
    Build(R"(
        <Object name="Window">
          <WindowTutorSequencer id="tutor" _windowKey="Bench" _tint="#tint" _sequencesNew="#first;#second;#third"/>
          <Object name="Tint" id="tint"/>
          <Object name="First" id="first"/><Object name="Second" id="second"/><Object name="Third" id="third"/>
        </Object>
        <Object name="Twin">
          <WindowTutorSequencer _windowKey="Bench" _sequencesNew="#twinFirst;#twinSecond"/>
          <Object name="TwinFirst" id="twinFirst"/><Object name="TwinSecond" id="twinSecond"/>
        </Object>
        <Object name="Other">
          <WindowTutorSequencer _windowKey="Shop" _sequencesNew="#otherFirst"/>
          <Object name="OtherFirst" id="otherFirst"/>
        </Object>)");
    // The counter is the index of the step to show; with nothing stored it is 0, so First is shown
    // and the tint with it.
    EXPECT_TRUE(Shows("First")) << "a fresh install starts at the first step";
    EXPECT_TRUE(Shows("Tint"));
    EXPECT_FALSE(Shows("Second"));

    auto& tutor = Named("Window").Require<WindowTutorSequencer>();
    // Finishing a step sets the counter to its index plus one. Third has index 2, so the counter
    // becomes 3, the number of steps, and none is left to show.
    tutor.FinishStep(&Named("Third"));
    Reopen("Window");
    EXPECT_FALSE(Shows("First") || Shows("Second") || Shows("Third")) << "the tutorial is over";
    EXPECT_FALSE(Shows("Tint"));

    // First has index 0, so the counter goes from 3 back to 1, which is Second.
    tutor.FinishStep(&Named("First"));
    Reopen("Window");
    EXPECT_TRUE(Shows("Second")) << "finishing an earlier step moves the counter back";
    // Twin has steps of its own but shares the key Bench, so the stored 1 picks the second of its
    // list. Shop has stored nothing and still starts at 0.
    Reopen("Twin");
    EXPECT_TRUE(Shows("TwinSecond")) << "the same key, the same counter";
    Reopen("Other");
    EXPECT_TRUE(Shows("OtherFirst"));

    // OtherFirst is not in this sequencer's list, so it has no index to count from and the 1
    // stays.
    tutor.FinishStep(&Named("OtherFirst"));
    EXPECT_EQ(tutor.Counter(), 1) << "a step of another window changes nothing";
}

TEST_F(Scripting, ActionsMoveAWindowTutorialOnByItsSequencerOrByItsKey) {
    // Both triggers may fire repeatedly, which the second press of Next needs. One action is given
    // the sequencer itself, the other only the key under which the counter is stored.
    Build(R"(
        <Object name="Window">
          <WindowTutorSequencer id="tutor" _windowKey="Bench" _sequencesNew="#first;#second"/>
          <Object name="First" id="first"/><Object name="Second" id="second"/>
        </Object>
        <Object name="Next">
          <PressButtonTrigger Delay="0" IsOneTimeOnScene="false"/><Button/>
          <LobbyAction_WindowTutorSequencer_AdvanceStep _tutorSequencer="#tutor"/>
        </Object>
        <Object name="Elsewhere">
          <PressButtonTrigger Delay="0" IsOneTimeOnScene="false"/><Button/>
          <LobbyAction_WindowTutorSequencer_AdvanceStepManual _windowKey="Bench"/>
        </Object>)");
    const auto press = [this](std::string_view name) { Named(name).Require<Button>().Clicked(); };
    const auto& tutor = Named("Window").Require<WindowTutorSequencer>();
    // The counter goes from 0 to 1 here and from 1 to 2 with the press of Elsewhere, which refers
    // to no sequencer and still moves the one that shares its key.
    press("Next");
    Reopen("Window");
    EXPECT_TRUE(Shows("Second"));
    press("Elsewhere");
    EXPECT_EQ(tutor.Counter(), 2);
    // Two steps make 2 the end of the counter; a further advance must not push it to 3.
    press("Next");
    EXPECT_EQ(tutor.Counter(), 2) << "a tutorial that is over stays over";
}

TEST_F(Scripting, ANamedOneTimeGroupRunsOnceForGood) {
    // The sequencer supplies the window key Hub and the condition the name Greeting; the two
    // together make the key of the stored mark.
    const std::string window = R"(
        <Object name="Window">
          <WindowTutorSequencer _windowKey="Hub"/>
          <Object name="Greeting">
            <QuarnEvent_Timer SecondsTimer="0"/>
            <QuarnConditionAction_SequencerOnTimeNamed Name="Greeting" _actionsGo="#act"/>
          </Object>
          <Object name="Act" id="act"><Tally/></Object>
        </Object>)";
    Build(window);
    Step(2);
    EXPECT_EQ(Runs("Act"), 1);
    // Switching Greeting on again restarts its timer, so the condition is asked a second time and
    // it is the condition that refuses.
    Reopen("Greeting");
    Step(2);
    EXPECT_EQ(Runs("Act"), 1);

    Build(window);  // as on the next run
    Step(2);
    // The rebuilt Act has a new Tally that starts at 0, so this 0 means that the group did not run
    // at all in the second scene.
    EXPECT_EQ(Runs("Act"), 0);
    EXPECT_EQ(Prefs::GetInt("WindowTutorActivator_Hub_Greeting"), 1);
}

TEST_F(Scripting, ADelayedFiringAbsorbsRequestsAndOutlivesTheTriggerBeingSwitchedOff) {
    Build(R"(
        <Object name="Door"><PressButtonTrigger IsOneTimeOnScene="false" Delay="0.1"/><Button/><TriggerTally/></Object>)");
    auto& trigger = Named("Door").Require<PressButtonTrigger>();
    // Requests come at 0 and at 0.05 seconds with a delay of 0.1. By 0.15 the first has fired and
    // the second, made while it was pending, has been dropped rather than queued.
    trigger.Fire();
    StepSeconds(0.05);
    trigger.Fire();
    StepSeconds(0.1);
    EXPECT_EQ(Fired("Door"), 1) << "the second request came during the delay";
    trigger.Fire();
    StepSeconds(0.15);
    EXPECT_EQ(Fired("Door"), 2) << "one after the firing counts afresh";

    trigger.Fire();
    // Switched off straight after the request, with the whole delay still ahead; the pending
    // firing has to come all the same.
    trigger.SetEnabled(false);
    StepSeconds(0.15);
    EXPECT_EQ(Fired("Door"), 3) << "the lesson chains count on it";

    trigger.SetEnabled(true);
    trigger.Fire();
    // The trigger is gone before its 0.1 seconds are up, so nothing may fire and the count stays
    // at 3.
    trigger.Destroy();
    StepSeconds(0.15);
    EXPECT_EQ(Fired("Door"), 3) << "only destroying the trigger drops it";
}

TEST_F(Scripting, TriggersWaitForEachOtherAndAOneTimeTriggerStaysFiredOnTheDevice) {
    // B alone is remembered across runs, under b-forever. Both waits for A and B in any order,
    // AfterA works only between A's firing and B's, and None waits for nothing.
    const std::string scene = R"(
        <Object name="A" id="a"><PressButtonTrigger Delay="0"/><Button/></Object>
        <Object name="B" id="b"><PressButtonTrigger Delay="0" IsOneTimeForever="true" _triggerId="b-forever"/><Button/></Object>
        <Object name="Both"><AllTrigger Delay="0" Triggers="#a;#b"/><TriggerTally/></Object>
        <Object name="AfterA"><PressButtonTrigger Delay="0" EnabledOn="#a" DisabledOn="#b"/><Button/><TriggerTally/></Object>
        <Object name="None"><BattleAllStateTrigger Delay="0"/><TriggerTally/></Object>)";
    Build(scene);
    Step();
    // None was never fired by the test: with no states to wait for, its condition is met as soon
    // as the scene runs.
    EXPECT_EQ(Fired("None"), 1) << "an empty list holds at once";
    const auto fire = [this](std::string_view name) { Named(name).Require<PressButtonTrigger>().Fire(); };
    fire("AfterA");
    EXPECT_EQ(Fired("AfterA"), 0) << "A has not fired";
    // B fires before A, so AllTrigger has to remember it until A follows.
    fire("B");
    EXPECT_EQ(Fired("Both"), 0);
    fire("A");
    EXPECT_EQ(Fired("Both"), 1) << "whichever comes last";
    // A has fired by now, which would allow AfterA, but B has too, and DisabledOn wins over
    // EnabledOn.
    fire("AfterA");
    EXPECT_EQ(Fired("AfterA"), 0) << "B has fired";

    Build(scene);  // as on the next run
    Step();
    fire("B");
    // The stored mark keeps B from firing in the new scene, so its count there stays 0.
    EXPECT_EQ(Named("B").Require<PressButtonTrigger>().FireCount, 0);
    fire("A");
    // B has not fired in this scene, yet AfterA stays disabled: DisabledOn goes by the stored
    // firing and not by this scene's count.
    fire("AfterA");
    EXPECT_EQ(Fired("AfterA"), 0) << "B fired on this device once";
}

/// Hints over a screen of two buttons, with a bubble of the file's own.
class Hints : public Scripting {
protected:
    Hints() { ui::RegisterCommandBinders(TypeRegistry::Current()); }
    // The given markup lands inside Play, after its button, image, event and Tally. It may
    // therefore hold further components of Play as well as child objects.
    void BuildScreen(const std::string& hints) {
        Build(R"(
            <Object name="Screen"><Canvas/><Presses/>
              <UIHintManager id="manager" _defaultTemplate="#bubble"/>
              <Object name="Bubble" id="bubble" active="false" size="200 40">
                <UIHintWidget _fadeTime="0.2" _portraitObject="#portrait"/>
                <Object name="Portrait" id="portrait" active="false"><Image/></Object>
              </Object>
              <Object name="Play" anchor="center" size="120 48">
                <Button/><Image raycast="true"/><QuarnEvent_PressButton/><Tally/>)" +
              hints + R"(
              </Object>
            </Object>)");
    }
    // Relies on an object named Screen that carries the manager, a name that tests with their own
    // markup keep too.
    UIHintManager& Manager() const { return Named("Screen").Require<UIHintManager>(); }
    void FireTrigger(std::string_view name) const { Named(name).Require<PressButtonTrigger>().ManualFire(); }
    // Gives the key of the hint on show, or an empty string when there is no bubble or it is
    // already fading. A hint without a key also gives an empty string, so tests of such hints ask
    // CurrentHint instead.
    std::string Shown() const {
        const UIHintWidget* bubble = Manager().CurrentHint();
        return bubble && bubble->IsShow ? bubble->Hint()->_descriptionLocalizeKey : "";
    }
};

TEST_F(Hints, ABlockingHintLetsOnlyItsControlThroughAndThatControlWorks) {
    // Both click delays of the binder are zero, so that the press of the copy right after the show
    // is not swallowed by them.
    BuildScreen(R"(<ButtonClickBinder source="^Presses" command="Press" EnableClickDelay="0" ReclickTimeout="0"/>
                   <PressButtonTrigger Delay="0"/><UIHint _hintShowType="Default" _descriptionLocalizeKey="Hint/Play"/>)");
    FireTrigger("Play");
    Step();
    EXPECT_EQ(Shown(), "Hint/Play");
    // The hint shows a copy of its control above the blocker, and the player presses that copy
    // instead of the real one.
    Object* copy = Named("Screen").FindDeep("Copy of Play");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get<UIHint>(), nullptr) << "the copy does not hint again";
    Object& blocker = *Named("Screen").FindDeep("Blocker");
    EXPECT_TRUE(blocker.ActiveInHierarchy());

    blocker.Require<Button>().Clicked();
    EXPECT_EQ(Shown(), "Hint/Play") << "a click just after the show is taken for a slip";
    // Unlike the blocker, the copy takes a press at once; it passes the press on to the real
    // control and closes the hint.
    copy->Require<Button>().Clicked();
    Step();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Runs("Play"), 1) << "the real control was pressed once";
    // The copy is made from a control with a command binder. If the binder worked in the copy as
    // well, one press would count twice here.
    EXPECT_EQ(Named("Screen").Require<Presses>().Count, 1) << "and its command ran once, not once more for the copy";
    EXPECT_FALSE(blocker.ActiveInHierarchy());
    // Half a second is well past the bubble's fade of 0.2, and by then the copy has to be gone
    // too.
    StepSeconds(0.5);
    EXPECT_EQ(Named("Screen").FindDeep("Copy of Play"), nullptr);
}

TEST_F(Hints, ThePressOfACopyClicksTheRealControlOnceAndTheBubbleStandsAtTheControlsPivot) {
    // Play has its pivot in its lower left corner, so its anchored position is that corner while
    // its middle lies 60 to the right and 24 up. This lets the test tell the two places apart.
    Build(R"(
        <Object name="Screen"><Canvas/>
          <UIHintManager _defaultTemplate="#bubble"/>
          <Object name="Bubble" id="bubble" active="false" size="200 40"><UIHintWidget _fadeTime="0.2"/></Object>
          <Object name="Orders"><Tally id="orders"/></Object>
          <Object name="Lamp" id="lamp" active="false"/>
          <Object name="Play" anchor="center" size="120 48" pivot="0 0">
            <Button><onClick><Call object="#lamp" method="SetActive" argument="true"/></onClick></Button>
            <Image raycast="true"/><ButtonClickBinder source="#orders" command="Do"/>
            <PressButtonTrigger Delay="0"/><UIHint _hintShowType="Default" _ignoreFlip="true"/>
          </Object>
        </Object>)");
    FireTrigger("Play");
    Step();
    // The hint has no text key, so Shown could not tell it from no hint at all.
    const UIHintWidget* bubble = Manager().CurrentHint();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Owner().Require<RectTransform>().AnchoredPosition(), Vec2(0, 0))
        << "at the corner that the control stands on, not its middle";

    StepSeconds(0.6);  // past the buttons' guard against a press as they appear
    Named("Screen").FindDeep("Copy of Play")->Require<Button>().Clicked();
    Step();
    // The binder names its Tally by id, so a working binder in the copy would reach the very same
    // counter and make it 2.
    EXPECT_EQ(Runs("Orders"), 1) << "the real control's command, and not the copy's as well";
    // SetActive comes from the onClick list in the markup, a second path beside the binder; a
    // forwarded press has to run both.
    EXPECT_TRUE(Named("Lamp").ActiveSelf()) << "and the real button's own call from its scene";
}

/// A control on the right half of the screen gets its bubble mirrored, portrait and all, with words that read as they
/// are; one that would run off the screen's edge moves in until it stands whole on it.
TEST_F(Hints, AMirroredBubbleKeepsItsWordsReadableAndStandsWholeOnTheScreen) {
    Build(R"(
        <Object name="Screen"><Canvas/>
          <UIHintManager _defaultTemplate="#bubble"/>
          <Object name="Bubble" id="bubble" active="false" size="200 40" pivot="0 0.5">
            <UIHintWidget _fadeTime="0.2" _portraitObject="#portrait"/>
            <Object name="Portrait" id="portrait" active="false" anchor="left" size="32 32"><Image/></Object>
            <Object name="Words" anchor="fill"><Text text="Aim"/><Object name="Inner" active="false"><Text/></Object></Object>
          </Object>
          <Object name="Right" anchor="right" size="40 40">
            <Button/><Image raycast="true"/><PressButtonTrigger Delay="0"/>
            <UIHint _hintShowType="Default" IsShowPortrait="true" Portrait="star" _customOffset="-100 0"/>
          </Object>
          <Object name="Edge" anchor="left" size="40 40">
            <Button/><Image raycast="true"/><PressButtonTrigger Delay="0"/>
            <UIHint _hintShowType="Default" _ignoreFlip="true" _customOffset="-300 0"/>
          </Object>
        </Object>)");
    FireTrigger("Right");
    Step();
    Object& bubble = Manager().CurrentHint()->Owner();
    // The flip is a scale of -1 on the bubble, which turns everything below it, words included;
    // these have to be turned back one by one.
    EXPECT_EQ(bubble.LocalScale().x, -1) << "mirrored";
    EXPECT_EQ(bubble.Require<RectTransform>().Pivot(), Vec2(0, 0.5f)) << "by its scale alone";
    // Words is turned back with a -1 of its own, and -1 times -1 is positive. Inner hangs below
    // Words and is already right by that; turning it too would mirror it again, since three
    // factors of -1 give -1.
    for (const char* text : {"Words", "Inner"})
        EXPECT_GT(bubble.FindDeep(text)->WorldScale().x, 0) << text << " reads as it is, shown or not";
    // The portrait is anchored at the left of the bubble, so after the flip its middle has to lie
    // right of the bubble's middle.
    const Rect portrait = RectTransform::Of(*bubble.FindDeep("Portrait")).ScreenRect();
    EXPECT_GT(portrait.Center().x, RectTransform::Of(bubble).ScreenRect().Center().x)
        << "the portrait has changed sides";

    FireTrigger("Edge");
    Step();
    // An offset of -300 from a control at the left edge would put the whole bubble, 200 wide, off
    // the screen. It has to be moved to x = 0 and keep its full width.
    const Rect edge = RectTransform::Of(Manager().CurrentHint()->Owner()).ScreenRect();
    EXPECT_NEAR(edge.x, 0, 0.5f) << "it stands at the screen's left edge, not beyond it";
    EXPECT_NEAR(edge.width, 200, 0.5f);
}

TEST_F(Hints, ABubbleShowsItsPortraitAndTheCopyCarriesItsHighlightOnTheHintLayer) {
    // The hint has no key of its own here; the binder takes the words from the model, so what is
    // shown shows whether the binder ran.
    BuildScreen(R"(
        <PressButtonTrigger Delay="0"/>
        <UIHint _hintShowType="Default" IsShowPortrait="true" Portrait="star"
                HighlightSprite="star" HighlightScale="1.5 2" HighlightOffset="4 -6"/>
        <UIHintPanelDescriptionBinder source="#model" member="Text"/><HintWords id="model"/>)");
    FireTrigger("Play");
    Step();
    EXPECT_EQ(Shown(), "Hint/Chosen") << "the binder chose the words";
    // HintCanvas is not in the markup: it is made while the game runs, so it needs the hint layer
    // and a raycaster given to it.
    Object& canvas = *Named("Screen").FindDeep("HintCanvas");
    EXPECT_EQ(canvas.Layer(), kHintLayer);
    EXPECT_NE(canvas.Get<GraphicRaycaster>(), nullptr);
    // The highlight is looked for directly under the copy, since the real control lies beneath the
    // blocker.
    Object& highlight = *Named("Screen").FindDeep("Copy of Play")->Find("highlight");
    EXPECT_TRUE(highlight.Require<Image>().GetSprite());
    // HighlightScale and HighlightOffset have two numbers each, so the third component stays 0.
    EXPECT_EQ(highlight.LocalScale(), Vec3(1.5f, 2, 0));
    EXPECT_EQ(highlight.LocalPosition(), Vec3(4, -6, 0));
    const Object& portrait = *canvas.FindDeep("Portrait");
    // The portrait is inactive in the template, so it is IsShowPortrait that brings it into sight.
    EXPECT_TRUE(portrait.ActiveSelf());
    EXPECT_TRUE(portrait.Require<Image>().GetSprite());
}

TEST_F(Hints, AnInformationHintWithoutATriggerShowsWhenItsControlIsTappedAndTheControlStillWorks) {
    // With neither a trigger nor a show type, the hint falls back to an information hint that
    // opens on a tap of its control.
    BuildScreen(R"(<UIHint _descriptionLocalizeKey="Hint/Play" _timeShow="2"/>)");
    Object& play = Named("Play");
    // The markup gives Play no EventTrigger, so the hint must have added it.
    ASSERT_NE(play.Get<EventTrigger>(), nullptr) << "the hint hears taps through it";
    // A real click is used here and not the button's Clicked, because the hint listens for the tap
    // itself and would not hear a call on the button.
    Click(play);
    Step();
    EXPECT_EQ(Shown(), "Hint/Play");
    EXPECT_EQ(Runs("Play"), 1) << "the button under the hint was pressed as well";
    EXPECT_EQ(Named("Screen").FindDeep("Copy of Play"), nullptr) << "an information hint copies nothing";
}

TEST_F(Hints, WaitingHintsFollowInTurnAndAOneTimeHintComesOnceForGood) {
    // First may be fired repeatedly, so that it is the hint and not its trigger that refuses the
    // second time. Second and Third are told to wait until the one before them closes.
    BuildScreen(R"(
        <Object name="First"><Button/><PressButtonTrigger Delay="0" IsOneTimeOnScene="false"/>
          <UIHint _descriptionLocalizeKey="Hint/First" _timeShow="1" _oneTimeHint="true" _guid="first"/></Object>
        <Object name="Second"><Button/><PressButtonTrigger Delay="0"/>
          <UIHint _descriptionLocalizeKey="Hint/Second" _timeShow="1" _hintShowPriority="WaitForClose"/></Object>
        <Object name="Third"><Button/><PressButtonTrigger Delay="0"/>
          <UIHint _descriptionLocalizeKey="Hint/Third" _timeShow="1" _hintShowPriority="WaitForClose"/></Object>)");
    FireTrigger("First");
    FireTrigger("Second");
    FireTrigger("Third");
    Step();
    EXPECT_EQ(Shown(), "Hint/First");
    // First is up for 1 second and then fades for 0.2, so 1.1 falls into the fade: it no longer
    // counts as shown and Second has not begun. At 1.4 the fade is over.
    StepSeconds(1.1);
    EXPECT_EQ(Shown(), "") << "still fading";
    StepSeconds(0.3);
    EXPECT_EQ(Shown(), "Hint/Second");
    // 1.5 seconds cover the 1 second of Second and its fade of 0.2, so the next in the queue is up
    // by then.
    StepSeconds(1.5);
    EXPECT_EQ(Shown(), "Hint/Third");
    StepSeconds(1.5);

    FireTrigger("First");
    Step();
    EXPECT_EQ(Shown(), "") << "it has been shown on this device";
    // The mark is stored under the hint's _guid, so two one-time hints with the same _guid would
    // share it.
    EXPECT_EQ(Prefs::GetInt("Hint_OneTime_first"), 1);
}

/// The lobby's triggers, on the player's profile.
class LobbyTriggers : public LobbyTest {};

TEST_F(LobbyTriggers, AnUnpressedButtonIsAdvisedOnceItsTimeOfPlayHasPassedCountedOnWhileTheTriggerIsOff) {
    // A reference into the cached profile, so adding to it passes time of play at once without
    // stepping through it.
    uint32_t& played = lobby_service::Game::Internal::GetProfileCacheRef().StatsMut().TimeInGame;
    played = 1000;
    Object& shop = Object::Create("Shop");
    auto& button = shop.Add<Button>();
    // Created switched off, so that the button, the wait and the delay are set before the trigger
    // starts with them.
    Object& idle = Object::Create("Idle", nullptr, false);
    auto& trigger = idle.Add<DoNotPressButtonTrigger>();
    trigger.Button = &button;
    trigger.UnusedSeconds = 300;
    EXPECT_FALSE(trigger.IsOneTimeOnScene) << "a reminder repeats unless its scene says otherwise";
    trigger.Delay = 0;
    idle.SetActive(true);

    // The steps only give the trigger time to look at the profile; the wait itself is measured in
    // time of play, not in stepped seconds.
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 0);
    // 1301 is 301 after the start, just over the wait of 300; the next firing is due about 300
    // later, near 1601.
    played += 301;
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 1);
    StepSeconds(2);
    EXPECT_EQ(trigger.FireCount, 1) << "it waits as long again";

    idle.SetActive(false);
    // Time of play goes to 1501 while the trigger is off, which is 200 after the last firing and
    // still too early.
    played += 200;
    idle.SetActive(true);
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 1);
    // 1651 is 350 after the firing at 1301 but only 150 after the switching on at 1501, so firing
    // here shows which of the two is counted from.
    played += 150;
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 2) << "the stored time of the last firing counts, not the switching on";

    button.Clicked();
    // Counted from 1651, 1901 is 250 later and too soon, while 2001 below is 350 later and over
    // the wait.
    played += 250;
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 2) << "a press starts the wait again";
    played += 100;
    StepSeconds(1.5);
    EXPECT_EQ(trigger.FireCount, 3);
}

/// The local character's watches, in a real battle.
class CharacterWatches : public scene::BattleScene {
protected:
    /// With the bots standing still where they have come to.
    void EnterQuietly() {
        Enter(kTeamMatch);
        // Stops the bots' decisions, so that they do not walk about or disturb the player while a
        // test measures.
        World().ServerEntityManager().World()->FindSystem("Bot_Logic")->SetEnabled(false);
        // Gives what is already under way after the entry time to finish before a test begins.
        StepSeconds(8);
    }
};

TEST_F(CharacterWatches, BeginWithTheCharacterSoThatItsSpawnIsNoChange) {
    // The battle is only begun here and not waited for: the watches have to exist before the
    // character does, or its spawn would pass unseen and prove nothing.
    BeginToEnter(kTeamMatch);
    // Under the world, which outlives the loading of the map.
    Object& watches = Object::Create("Watches", &World().Owner());
    for (const char* name : {"Healed", "Moved"}) {
        Object& watch = Object::Create(name, &watches);
        // The two events are different types, and a conditional needs a common one, so the first
        // is cast to Component.
        name == std::string("Healed") ? static_cast<Component&>(watch.Add<QuarnEvent_GamerMobHealthRestored>())
                                      : watch.Add<QuarnEvent_GamerMobPositionChanged>();
        watch.Add<Tally>();
    }
    const auto runs = [&](std::string_view name) { return watches.Find(name)->Require<Tally>().Runs; };
    ASSERT_TRUE(StepUntil([] { return World().IsReadyForPlay() && Player().PawnView(); }));
    // Three seconds in which a first health or position wrongly taken for a change would show up
    // in the counts.
    StepSeconds(3);
    EXPECT_EQ(runs("Healed"), 0);
    EXPECT_EQ(runs("Moved"), 0);

    HitLocalCharacter(0, 30);
    StepSeconds(1);
    EXPECT_EQ(runs("Healed"), 0) << "a loss is no restoration";
    Object& medic = Object::Create("Medic", &watches);
    // 20 is less than the 30 just lost, so the health truly rises and is not cut off at its
    // maximum.
    medic.Add<QuarnAction_ChangeGamerMob>().ChangeHP = 20;
    medic.Require<QuarnAction_ChangeGamerMob>().Do();
    EXPECT_TRUE(StepUntil([&] { return runs("Healed") == 1; }, 3));

    // A change of cover is held back while the cooldown runs, and orders given during it would
    // come to nothing.
    ASSERT_TRUE(StepUntil([] { return Pawn().CoverCooldownTimer <= 0; }, 5));
    // Right and left are both ordered, since the character may stand where one side has no place
    // to go. Up to three rounds are allowed, and the loop ends as soon as a move is seen.
    for (int tries = 0; tries < 3 && runs("Moved") == 0; ++tries) {
        Order([](InputData& input) { input.SetGoRight(true); });
        Order([](InputData& input) { input.SetGoLeft(true); });
        (void)StepUntil([&] { return runs("Moved") == 1; }, 5);
    }
    EXPECT_EQ(runs("Moved"), 1);
}

TEST_F(CharacterWatches, BotsHuntThePlayerWhileTheActionIsOnAndForgetItAfter) {
    EnterQuietly();
    const auto& setting = kTeamMatch.RequiredInfo<MatchInfo>().GetMatchSettings().front();
    // This is the bot's record in the match settings, not a bot in the battle; the action writes
    // there, so the test reads the change through this reference.
    const BotInfo& bot = *setting.BotTypes.front().Bot();
    const float designed = bot.PlayerSearchMult;
    // The capture has to be in place before the action fires, or its message would be missed.
    LogCapture infos(ELogSeverity::Info);
    // Created switched off, so that SetValue is there before the action first wakes.
    Object& hunt = Object::Create("Hunt", &World().Owner(), false);
    hunt.Add<BattleAction_BotUseMyMobAsTarget>().SetValue = 7;
    hunt.SetActive(true);
    hunt.Require<BattleAction_BotUseMyMobAsTarget>().ManualFire();
    EXPECT_EQ(bot.PlayerSearchMult, 7);
    EXPECT_EQ(infos.Take("[EnableBotUsePlayerAsTargetEnemy] - TriggerOnFire: "), 1);
    // The value lives in the match settings, so one left at 7 would outlast the action; switching
    // off has to put the designed one back.
    hunt.SetActive(false);
    EXPECT_EQ(bot.PlayerSearchMult, designed);
}

TEST_F(CharacterWatches, TheScopeWatchesSeeAnEnemyOnlyNearTheMiddleOfTheScope) {
    EnterQuietly();
    // An enemy, and a point to one side of him where no enemy stands, wherever the bots have come to: half as far
    // to the side as he is away, and with every enemy at least half as wide of it as he is.
    const Vec3 eye = Player().CameraPosition();
    // The angle in degrees between two points as seen from the eye. The clamp is needed because
    // rounding can push the product of two unit vectors just past 1, where acos gives no number.
    const auto bearing = [&](Vec3 from, Vec3 to) {
        return glm::degrees(std::acos(std::clamp(Dot(Normalized(from - eye), Normalized(to - eye)), -1.0f, 1.0f)));
    };
    std::optional<std::pair<Vec3, Vec3>> clear;
    for (const MobView* candidate : Enemies()) {
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 at = candidate->Bounds().Center;
            // A level vector square to the line of sight, as long as half the distance to the
            // enemy. Seen from the eye that is about 27 degrees aside, since the tangent is 0.5.
            const Vec3 off = Normalized(Cross(kUp, at - eye)) * Distance(at, Pawn().Position) * 0.5f * side;
            // The candidate is among those checked and passes by himself, as his angle is larger
            // than half of itself. Another enemy fails the spot if he stands within about 13
            // degrees of it.
            const bool alone = std::ranges::all_of(Enemies(), [&](const MobView* other) {
                return bearing(at + off, other->Bounds().Center) > bearing(at + off, at) / 2;
            });
            // The first clear spot is kept; later ones do not replace it.
            if (alone && !clear) clear.emplace(at, off);
        }
    }
    ASSERT_TRUE(clear) << "every enemy has another beside him";
    const auto [enemy, aside] = *clear;
    // The watches come once the scope is up beside him, so that nothing it swept past on its way counts.
    Aim();
    LookAt(enemy + aside);
    Object& watches = Object::Create("Watches", &World().Owner());
    Object& event = Object::Create("Event", &watches);
    auto& sighting = event.Add<QuarnEvent_TargetInScope>();
    event.Add<Tally>();
    Object& trigger = Object::Create("Trigger", &watches);
    auto& inScope = trigger.Add<TargetInScopeTrigger>();
    // With this off the trigger can fire more than once, while the event beside it runs once and
    // switches itself off.
    inScope.IsOneTimeOnScene = false;
    trigger.Add<TriggerTally>();
    for (const MetaValue watch : {ValueOf(sighting), ValueOf(inScope)}) {  // as a scene file sets them
        watch.Field("ScreenSpaceSize").Parse("0.01");
        watch.Field("ScopeCenterDistance").Parse("0.1");
    }
    const auto sightings = [&] { return event.Require<Tally>().Runs; };
    // A full second on the empty spot proves that neither watch reports an enemy who is merely on
    // the screen.
    StepSeconds(1);
    EXPECT_EQ(sightings(), 0);
    EXPECT_FALSE(inScope.StateOn);

    LookAt(enemy);
    EXPECT_TRUE(StepUntil([&] { return sightings() == 1; }, 2));
    EXPECT_TRUE(inScope.StateOn);
    StepSeconds(0.5);
    // At least one and not exactly one, because this trigger may fire again while the enemy stays
    // in the scope.
    EXPECT_GE(trigger.Require<TriggerTally>().Runs, 1);

    LookAt(enemy + aside);
    StepSeconds(0.5);
    EXPECT_FALSE(inScope.StateOn) << "the state follows the sight";
    // The second sight of the enemy is there for the event: it must not count again.
    LookAt(enemy);
    StepSeconds(0.5);
    EXPECT_EQ(sightings(), 1) << "the event has switched itself off";
}

TEST_F(CharacterWatches, DroneAdviceComesToAPlayerWhoHasNotFiredForLongAndThenEveryTimeout) {
    // Has to be set before the battle is entered, as the supplies are brought into it; there is no
    // advice to give about a drone that the player lacks.
    Supplies.DroneCount = 1;
    EnterQuietly();
    SetCover(false);
    LookAt(Player().CameraPosition() + Player().Forward() + Vec3(0, 30, 0));  // where no enemy is
    Object& advice = Object::Create("Advice", &World().Owner());
    auto& drone = advice.Add<AdviceDroneTrigger>();
    drone.IsOneTimeOnScene = false;
    drone.Delay = 0;
    advice.Add<TriggerTally>();
    const auto fired = [&] { return advice.Require<TriggerTally>().Runs; };

    // Stops 2 seconds short of the wait, and the 3 seconds that follow go 1 second past it. Both
    // margins leave room for the step in which the trigger looks.
    StepSeconds(drone.TimeWithoutAction - 2);
    EXPECT_EQ(fired(), 0);
    StepSeconds(3);
    EXPECT_EQ(fired(), 1);
    // The advice came about a second before this point, so the wait ends about 1 second short of
    // the timeout, and the next 3 seconds end about 2 past it. That is room for one more firing
    // only, as long as the timeout is longer than that.
    StepSeconds(drone.FireTimeout - 2);
    EXPECT_EQ(fired(), 1) << "not within its timeout";
    StepSeconds(3);
    EXPECT_EQ(fired(), 2);
}

}  // namespace
}  // namespace pve
