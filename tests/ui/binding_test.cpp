/*
 * Exercises the binders that tie objects described in markup to the members of a C++ model, from
 * the model to the screen and back. A typical test builds a small object tree with a Probe at its
 * root, changes the Probe's fields and asks for a rebind, since assigning a field notifies nobody.
 * It then compares texts, visibility, sizes or control values with what it expects. In the other
 * direction it clicks, types or moves a slider and looks at what the Probe received. Faults that
 * the binders log are counted through Errors.Take, which also removes what it counts, so the order
 * of those checks matters. The last tests leave the Probe for panels, the data store, type
 * attributes and the content check.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/text.h"
#include "engine/platform/assets.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "support/engine/web_server_stub.h"
#include "support/ui/content_check.h"
#include "support/ui/ui_test.h"
#include "ui/binding/collection_binder.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/smart_slider.h"

namespace ui {
namespace {

using testing::HasSubstr;

// The numeric values matter as much as the names: None is 0, Silver 1 and Gold 2. Tests write 2
// for Gold in markup, use it as a toggle index, and treat Silver as the lowest bit, so reordering
// the enumerators breaks them.
enum class EMedal : uint8_t { None, Silver, Gold };

// The model that the tests bind to. Several bindable names share one field, such as Choice, Locked
// and Switch, so that one value can be tried with different setters. A test which changes a field
// through one name also changes what the others read.
struct Probe final : APropertyBindableBehaviour {
    // Gives each member the name that markup uses for it. A name may be registered twice: Grade
    // has its getter and its setter in separate entries, and Pick has two callables whose order
    // here decides which one a command gets.
    static void Describe(TypeBuilder<Probe>& type) {
        type.Base<APropertyBindableBehaviour>()
            .Bindable("Number", &Probe::Number)
            .Bindable("Flag", &Probe::Flag)
            .Bindable("Medal", &Probe::Medal,
                      [](Probe& self, EMedal medal) {
                          self.Medal = medal;
                          // Counts writes that come through the binding. A test that assigns Medal
                          // directly leaves the count alone, so a difference shows what a binder
                          // wrote.
                          ++self.MedalWrites;
                      })
            .Bindable("Choice", &Probe::Choice,
                      [](Probe& self, bool on) {
                          self.Choice = on;
                          // Keeps the written values as well as their number, because a write of
                          // the value that Choice already had would otherwise leave no trace.
                          self.Chosen.push_back(on);
                      })
            .Bindable("Change", &Probe::Change)
            .Bindable("Share", &Probe::Share, [](Probe& self, float share) { self.Share = share; })
            .Bindable("Words", &Probe::Words, [](Probe& self, std::string words) { self.Words = std::move(words); })
            .Bindable("Short", &Probe::Words, [](Probe& self, std::string words) { self.Words = words.substr(0, 3); })
            .Bindable("Locked", &Probe::Choice, [](Probe&, bool) {})
            .Bindable("Level", &Probe::Number,
                      [](Probe& self, int level) {
                          self.Number = level;
                          // The setter receives a whole number, while the slider may stand at a
                          // fraction. Rebinding from inside the setter sends the stored value
                          // back, so the slider moves from 2.9 to 2.
                          self.RebindProperty("Level");
                      })
            .Bindable("Switch", &Probe::Choice,
                      [](Probe& self, bool on) {
                          self.Choice = on;
                          // Does for the on/off slider what Level does for the whole one: the
                          // stored bool goes back out, and the handle ends at 0 or 1.
                          self.RebindProperty("Switch");
                      })
            .Bindable("Times", [](const Probe& self, int factor) { return self.Number * factor; })
            .Bindable("Grade", [](const Probe&, EMedal) { return std::string("kept"); })
            .Bindable("Grade", [](Probe&, EMedal, std::string) {})
            .Bindable("Broken", []() -> int { throw std::runtime_error("broken member"); })
            .Bindable("Items", &Probe::Items)
            .Bindable("Zulu", [](const Probe& self) { return self.Read("Zulu"); })
            .Bindable("Alpha", [](const Probe& self) { return self.Read("Alpha"); })
            .Bindable("Mike", [](const Probe& self) { return self.Read("Mike"); })
            .Bindable("Row",
                      [](const Probe&, BindableDataStore& row) { return static_cast<int>(row.GetInt64("Item")); })
            .Callable("Add", [](Probe& self, int amount) { self.Number += amount; })
            .Callable("Pick", [](Probe& self, int first, int second) { self.Number = first + second; })
            .Callable("Pick", [](Probe& self, int only) { self.Number = only; })
            .Callable("Keep", [](Probe& self, BindableDataStore&) { ++self.Number; })
            .Callable("Award", [](Probe& self, EMedal medal) { self.Number = static_cast<int>(medal); });
    }

    // Builds a new collection from List at each read. The setup function puts the number under the
    // key Item, which the row's label reads, and gives the row a Click that changes List and asks
    // for a refill.
    Collection Items() {
        auto items = Collection::Of<BindableDataStore>(List, [this](BindableDataStore& row, int item) {
            row.SetValue("Item", item);
            // The item is captured by value, since the setup function's parameter is gone by the
            // time of the click. The captured this means that a row must not be clicked after its
            // Probe has been destroyed.
            row.Click = [this, item](BindableDataStore&) {
                // Erases every element equal to the item, so a list with duplicates would lose
                // them together.
                std::erase(List, item);
                // The refill runs while the row's own click is still being handled, so the list
                // has to cope with a row that asks for its own removal.
                RebindProperty("Items");
            };
        });
        // Groups by tens when Flag is set: 11 falls in group 1, 21 and 22 in group 2, and 31 in
        // group 3. The header setup does nothing, so headers add no text of their own.
        if (Flag) items.GroupedBy<int>([](int item) { return item / 10; }, [](Object&, int) {});
        return items;
    }

    // Logs the name under which it was read, then gives Number whatever the name. The order of
    // entries in Reads is thus the order in which binders were served.
    int Read(const std::string& name) const {
        Reads.push_back(name);
        return Number;
    }

    // Many expected values count from this 5, for example 105 after one Add of 100. Changing it
    // means recalculating them.
    int Number = 5;
    // Mutable because the getters receive a const Probe and still have to log.
    mutable std::vector<std::string> Reads;
    bool Flag = false;
    EMedal Medal = EMedal::None;
    int MedalWrites = 0;
    bool Choice = false;
    std::vector<bool> Chosen;
    DeltaProp Change;
    // One eighth is exact in binary, so two decimals face a true tie, and the expected text is
    // 0.12 rather than 0.13.
    float Share = 0.125f;
    // Serves both as plain text and as a text key whose translation is Cancel. Its first three
    // letters, Kit, are what the setter of Short leaves of it.
    std::string Words = "Kit/Cancel";
    std::vector<int> List;
};

class Binding : public UiTest {
public:
    // Markup refers to Probe by name, so the type has to be in the registry before a test builds
    // its first object.
    Binding() { TypeRegistry::Current().Add<Probe>(); }

    // Builds a fresh Model object with the Probe ahead of the given children, and returns that
    // Probe. The fields become attributes of the Probe element.
    Probe& Model(const std::string& children, const std::string& fields = "") {
        // Tests call this in loops, and a leftover Model would give a lookup by name two
        // candidates. The destruction is immediate, so a Probe reference from an earlier call is
        // dead once this one starts.
        if (Object* earlier = FindShown("Model")) earlier->DestroyImmediate();
        return Put("<Object name='Model'><Probe " + fields + "/>" + children + "</Object>").Require<Probe>();
    }
    // Builds a list bound to Items, with a row template and a group template among its children.
    // The fields go to the CollectionBinder, so each test chooses there which templates and which
    // way of filling to use. The row carries its own data store, which is both the source of its
    // label and the target of its click.
    Probe& ListModel(const std::string& fields) {
        return Model("<Object name='List'><Column/><CollectionBinder member='Items' source='^Probe' " + fields + R"(/>
              <Use template='parts/row' id='row' command='DoClick' commandSource='^BindableDataStore'><BindableDataStore/><Use template='parts/label' member='GetInt64' params='Item' source='^BindableDataStore'/></Use>
              <Object id='group' name='Group' active='false'><Column/><CollectionBinder_GroupContent ItemsContainer='.'/></Object>
            </Object>)");
    }
    // Names the list object itself as the container and the element with the id row as the
    // template. It has no trailing space, so callers begin what they append with one.
    inline static const std::string kRows = "_container='.' _prefab='#row'";

    // Assigns the list first and then rebinds Items by name, which makes the binder read the
    // collection again.
    static void Fill(Probe& model, std::vector<int> items) {
        model.List = std::move(items);
        model.RebindProperty("Items");
    }
};

TEST_F(Binding, TextBindersWordTheirMember) {
    // With Number at 5, padding to two digits gives 05, and Times with the parameter 3 gives 15
    // between its prefix and postfix. Medal is None, which is 0, so the placeholder stands in for
    // the number. The key binder leaves Cancel in its own case although the upper case flag is
    // set.
    const std::pair<std::string, std::string> cases[] = {
        {"TextProInt32Binder member='Number' source='^Probe' _stringMinSize='2'", "05"},
        {"TextProInt32BinderExt member='Times' source='^Probe' params='3' _prefix='x' _postfix='%'", "x15%"},
        {"TextProInt32Binder member='Medal' source='^Probe' _zeroPlaceholder='-'", "-"},
        {"TextProSingleBinder member='Share' source='^Probe'", "0.12"},
        {"TextProL10nBinderExt member='Words' source='^Probe' _prefix='+' _localizePrefix='false' "
         "_makeUpperCase='true'",
         "+CANCEL"},
        {"TextProL10nBinder member='Words' source='^Probe' _translateBy='Pre'", ""},
        {"TextProL10nKeyBinder member='Words' source='^Probe' _makeUpperCase='true'", "Cancel"},
        {"TextProSingleBinderExt member='Share' source='^Probe' _pointDigits='1' _postfix=' m'", "0.1 m"},
        {"TextProL10nInt32ParamBinder member='Number' source='^Probe' _key='Kit/Level'", "Level 5"},
        {"TextProParamsBinder member='Number' source='^Probe'", "5 of "},
    };
    for (const auto& [binder, expected] : cases) {
        // Each case starts from the same label text. The params binder uses it as a template and
        // has one value to offer, so {0} becomes 5 and {1} becomes nothing, while the other
        // binders replace it.
        Model("<Object name='Label'><Text text='{0} of {1}'/><" + binder + "/></Object>");
        EXPECT_EQ(TextOf("Label"), expected) << binder;
    }
}

TEST_F(Binding, ATranslatedTemplateFallsBackToTheLabelOnlyWhereItsKeyHasNoText) {
    // Has to be a copy: the next statement assigns to what Localizer() returns, and a reference
    // would make the new function call itself.
    const Text::LocalizerFunction content = Text::Localizer();
    // Blanks one key and passes the others to the real content. The function holds a reference to
    // the local copy, so it must not stay installed after this test.
    Text::Localizer() = [&](const std::string& key) { return key == "Kit/Blank" ? "" : content(key); };
    const std::pair<std::string, std::string> cases[] = {
        {"Kit/Level", "Level 5"},
        {"Kit/NoSuchKey", "5 of "},
        {"Kit/Blank", "{0} of {1}"},  // an empty template does not format, and the label keeps what it had
    };
    for (const auto& [key, expected] : cases) {
        Model(
            "<Object name='Label'><Text text='{0} of {1}'/><TextProL10nParamsBinder member='Number' source='^Probe' "
            "_key='" +
            key + "'/></Object>");
        EXPECT_EQ(TextOf("Label"), expected) << key;
    }
    // One complaint in total: the missing key in the case before falls back to the label's text
    // without this message.
    EXPECT_EQ(Errors.Take("The template of Kit/Blank is empty"), 1);
    Errors.Take("");
    // Puts the real localizer back before the local copy goes out of scope. Later tests would
    // otherwise call through a dangling reference.
    Text::Localizer() = content;
}

TEST_F(Binding, OnlyTheExtendedTextBinderWritesAnUnchangedText) {
    for (const auto& [binder, rewritten] : {std::pair{"TextProBinder", false}, {"TextProBinderExt", true}}) {
        Probe& model =
            Model(std::string("<Object name='Label'><Text/><") + binder + " member='Words' source='^Probe'/></Object>");
        // Changes the label behind the binder's back while the model's value stays the same. The
        // plain binder therefore has to compare with the value it last bound, not with what the
        // label shows.
        Shown("Label").Require<Text>().SetText("typed over");
        model.RebindAll();
        EXPECT_EQ(TextOf("Label"), rewritten ? "Kit/Cancel" : "typed over") << binder;
        // A changed value must reach the label through both binders, which proves that the plain
        // one was skipping an equal value and had not simply stopped.
        model.Words = "Kit/Buy";
        model.RebindAll();
        EXPECT_EQ(TextOf("Label"), "Kit/Buy") << binder;
    }
}

TEST_F(Binding, AnUnreadyModelRebindsOnlyByName) {
    // The label is bound, but the model declares itself not ready, so neither its creation nor a
    // whole rebind fills the label. A rebind by name goes through all the same.
    Probe& model = Model("<Use template='parts/label' member='Number' source='^Probe'/>", "_readyForBind='false'");
    model.RebindAll();
    EXPECT_EQ(TextOf("Label"), "");
    model.RebindProperty("Number");
    EXPECT_EQ(TextOf("Label"), "5");
    model.Number = 6;
    model.MakeBindReadyAndRebindAll();
    model.Number = 7;
    // The names in the list are the ones to leave out. Number is 7 by now, yet the label keeps the
    // 6 from the rebind before.
    model.RebindAll({"Number"});
    EXPECT_EQ(TextOf("Label"), "6");
}

TEST_F(Binding, AWholeRebindVisitsNamesInTheOrderTheirFirstBinderAttached) {
    // Zulu, Alpha, Mike is not alphabetical, so sorting by name would be noticed. Z2 attaches last
    // but shares its name with Z, and is served right after it.
    Probe& model = Model(R"(<Use template='parts/label' name='Z' member='Zulu' source='^Probe'/>
        <Use template='parts/label' name='A' member='Alpha' source='^Probe'/>
        <Use template='parts/label' name='M' member='Mike' source='^Probe'/>
        <Use template='parts/label' name='Z2' member='Zulu' source='^Probe'/>)");
    // Alpha's only binder leaves and comes back: its name keeps its place, and Zulu's second binder stays behind it.
    Object& alpha = Shown("A");
    alpha.SetActive(false);
    alpha.SetActive(true);
    // Creation and the reactivation of A have already logged reads, which would otherwise stand
    // ahead of the ones under test.
    model.Reads.clear();
    model.RebindAll();
    EXPECT_EQ(model.Reads, (std::vector<std::string>{"Zulu", "Zulu", "Alpha", "Mike"}));
    model.Reads.clear();
    model.RebindAll({"Zulu"});
    EXPECT_EQ(model.Reads, (std::vector<std::string>{"Alpha", "Mike"}));
}

TEST_F(Binding, AValueBinderWithoutASourceReadsNothingAndSaysSo) {
    // The model above has both members; a binder still reads only the source that it names.
    Model(R"(<Object name='Label'><Text text='kept'/><TextProInt32Binder member='Number'/></Object>
        <Use template='parts/input' name='Name' member='Short'/>)");
    EXPECT_EQ(TextOf("Label"), "kept");
    // The more specific text has to be taken first. Three messages contain the shorter one, and
    // this line removes the label's, which leaves two for the next check.
    EXPECT_EQ(Errors.Take("Binder TextProInt32Binder on game object Label has not Source set"), 1);
    EXPECT_EQ(Errors.Take("has not Source set"), 2);  // the two-way input resolves a reader and a writer
    EXPECT_EQ(Errors.Take("Init Fail"), 0);           // nothing was looked up
    Errors.Take("");                                  // each bind meets an empty reader, and says so
}

TEST_F(Binding, AFaultyBinderIsLoggedAndTheOthersGoOn) {
    Model(
        "<Use template='parts/label' name='A' member='Broken' source='^Probe'/><Use template='parts/label' name='B' "
        "member='Number' source='^Probe'/>");
    EXPECT_EQ(TextOf("B"), "5");
    // One throwing getter leaves two entries, the exception itself and the name of the object it
    // happened on, and they are taken separately.
    EXPECT_EQ(Errors.Take("broken member"), 1);
    EXPECT_EQ(Errors.Take("Exception GameObject name: A"), 1);
}

TEST_F(Binding, ObjectsThatHideThemselvesComeBackAndHideBeforeTheirNeighboursRead) {
    // Both objects are switched by a binder that sits on the object it hides. The prize is listed
    // under Silver and Gold, so None hides it, and its label reads a member that throws, which
    // turns each read into a countable error.
    Probe& model = Model(R"(<Object name='Prize'>
          <GameObjectEnumBinder member='Medal' source='^Probe'><_stateObjects><Pair EnumVal='Silver' Value='.'/>
            <Pair EnumVal='Gold' Value='.'/></_stateObjects></GameObjectEnumBinder>
          <Text/><TextProInt32Binder member='Broken' source='^Probe'/></Object>
        <Object name='Own'><GameObjectEnableBinder member='Flag' source='^Probe'/></Object>)");
    EXPECT_FALSE(IsShown("Prize") || IsShown("Own"));
    EXPECT_EQ(Errors.Take("broken member"), 0);  // the hidden prize's label never read
    model.Medal = EMedal::Gold;
    model.Flag = true;
    model.RebindAll();
    EXPECT_TRUE(IsShown("Prize") && IsShown("Own"));
    // Exactly one read: waking up and being reached by the same whole rebind must not make the
    // label read twice.
    EXPECT_EQ(Errors.Take("broken member"), 1);
    Errors.Take("Exception GameObject name: Prize");
}

TEST_F(Binding, AnImageThatItsOwnBinderHidForWantOfASpriteComesBackWithOne) {
    // No sprite is named for false, so the binder switches its own object off. It must go on
    // listening while inactive, or the later rebind could not bring the object back.
    Probe& model = Model(R"(<Object name='Mark'><Image/>
        <ImageBooleanBinder member='Flag' source='^Probe' _true='star' _deactivateOnNullSprite='true'/></Object>)");
    EXPECT_FALSE(IsShown("Mark"));
    model.Flag = true;
    model.RebindAll();
    EXPECT_TRUE(IsShown("Mark"));
}

TEST_F(Binding, PairsChooseByEnumeratorAndAnOverriddenColourReturns) {
    // A pair may give the enumerator by name or by number, so '2' means Gold, and its value may
    // list several objects. B stands under both None and Gold, A under None alone.
    Probe& model = Model(R"(<Object name='Mark'><Image color='#00FF00'/>
        <ImageEnumBinder member='Medal' source='^Probe'><_stateObjects><Pair EnumVal='Gold' Value='star'/></_stateObjects></ImageEnumBinder>
        <GraphicColorBooleanOverrideBinder member='Flag' source='^Probe' _ableColor='#FF0000'/>
        <GameObjectsEnumBinder member='Medal' source='^Probe'><_stateObjects><Pair EnumVal='None' Value='A B'/><Pair EnumVal='2' Value='B'/></_stateObjects></GameObjectsEnumBinder>
        <Object name='A'/><Object name='B'/></Object>)");
    const Image& image = Shown("Mark").Require<Image>();
    model.Medal = EMedal::Gold;
    // The repeated true is deliberate. On the second bind the image is already red, and a binder
    // that stored the current colour again as the original would return red instead of green for
    // false.
    for (const bool flag : {true, true, false}) {
        model.Flag = flag;
        model.RebindAll();
        // The markup gives six hex digits and ToHex gives eight, with FF for full opacity at the
        // end.
        EXPECT_EQ(image.GetColor().ToHex(), flag ? "FF0000FF" : "00FF00FF");
    }
    EXPECT_EQ(image.GetSprite().Address(), "star");
    EXPECT_TRUE(IsShown("B") && !IsShown("A"));
}

TEST_F(Binding, TextsAndThresholdsShowTheirObjects) {
    // Share is 0.125 here and the threshold is 0. The two binders with enabled='false' differ in
    // kind: one names another object, and the other sits on the object it controls.
    Probe& model = Model(R"(<Object name='Own'><GameObjectBooleanBinder member='Flag' source='^Probe'/></Object>
        <GameObjectsEnableBySingleBinder member='Share' source='^Probe' _compareType='4' _targetValue='0' _gameObjects='Low'/>
        <StringEqualBinder member='Words' source='^Probe'><_binds><Pair Str='a' Obj='X'/><Pair Str='b' Obj='Y'/></_binds></StringEqualBinder>
        <GameObjectsBooleanBinder enabled='false' member='Flag' source='^Probe' _true='Gone' _disableObjectsOnAwake='true'/>
        <Object name='Kept'><GameObjectEnableBinder enabled='false' member='Flag' source='^Probe' _disableObjectsOnAwake='true'/></Object>
        <Object name='Low'/><Object name='X'/><Object name='Y'/><Object name='Gone'/>)");
    EXPECT_TRUE(IsShown("Own"));   // it names no objects, so it changes none
    EXPECT_FALSE(IsShown("Low"));  // this binder compares only for (in)equality, more and less
    // Only the binder of one object hides it at creation while switched off itself.
    EXPECT_FALSE(IsShown("Gone"));
    EXPECT_TRUE(IsShown("Kept"));
    // The text c matches neither pair, so both objects have to go. Leaving the last match on
    // screen would fail here.
    for (const auto& [words, x, y] : {std::tuple("a", true, false), {"b", false, true}, {"c", false, false}}) {
        model.Words = words;
        model.RebindAll();
        EXPECT_EQ(IsShown("X"), x) << words;
        EXPECT_EQ(IsShown("Y"), y) << words;
    }
}

TEST_F(Binding, PlacesAndSizesTakeOnlyWhatTheirTargetHolds) {
    Probe& model =
        Model(R"(<Object name='Spot'><AnchoredPositionBooleanBinder member='Flag' source='^Probe' _true='10 20 30'/>
          <RectTransformWidthInt32Binder member='Number' source='^Probe' _multiplier='12.5'/></Object>
        <Object name='Flip'><LocalScaleBooleanBinder member='Flag' source='^Probe' _false='-1 1 1'/></Object>)");
    RectTransform& spot = RectTransform::Of(Shown("Spot"));
    // Gives the rectangle a height that no binder sets, so that the 9 can be recognised
    // afterwards.
    spot.SetSizeDelta({7, 9});
    model.Flag = true;
    model.Number = 8;
    model.RebindAll();
    EXPECT_EQ(spot.AnchoredPosition(), Vec2(10, 20));  // the vector's z has nowhere to go
    // The width is 8 times 12.5, which is 100. The height stays at 9.
    EXPECT_EQ(spot.SizeDelta(), Vec2(100, 9));
    // No value is given for true, and the scale is then one on each axis.
    EXPECT_EQ(Shown("Flip").LocalScale(), Vec3(1));
    model.Flag = false;
    model.RebindAll();
    EXPECT_EQ(Shown("Flip").LocalScale(), Vec3(-1, 1, 1));
}

TEST_F(Binding, AnObjectAtSeveralStatesOrPairsShowsWhileAnyOfThemHolds) {
    // The state binder treats Number as a position in 'A B A': 0 and 2 show A, 1 shows B, and -1
    // shows neither. The pair binder uses the same number to choose which pair is in its true
    // state.
    Probe& model = Model(R"(<GameObjectStateBinder member='Number' source='^Probe' _stateObjects='A B A'/>
        <GameObjectEnumBinder member='Medal' source='^Probe'><_stateObjects><Pair EnumVal='None' Value='C'/><Pair EnumVal='Gold' Value='C'/>
          <Pair EnumVal='Silver' Value='D'/></_stateObjects></GameObjectEnumBinder>
        <GameObjectStatePairBinder member='Number' source='^Probe'><_stateObjects><Pair True='E' False='F'/><Pair True='G' False='G'/>
          </_stateObjects></GameObjectStatePairBinder>
        <Object name='A'/><Object name='B'/><Object name='C'/><Object name='D'/>
        <Object name='E'/><Object name='F'/><Object name='G'/>)");
    // A pair is put in its false state before the chosen one in its true state, so one object as both ends hidden.
    for (const auto& [state, a, b, e] : {std::tuple(2, true, false, false),
                                         {1, false, true, false},
                                         {0, true, false, true},
                                         {-1, false, false, false}}) {
        model.Number = state;
        model.RebindAll();
        // At state 0 the third entry, also A, does not hold. Applying the entries one by one, with
        // the last having its say, would hide A again.
        EXPECT_EQ(IsShown("A"), a) << state;
        EXPECT_EQ(IsShown("B"), b) << state;
        EXPECT_EQ(IsShown("E"), e) << state;
        // F is the false end of the first pair, so it shows in each state where E does not,
        // including -1.
        EXPECT_NE(IsShown("F"), e) << state;
        EXPECT_FALSE(IsShown("G")) << state;
    }
    // C is listed under None as well as Gold. With Gold chosen, the None pair that does not hold
    // must not hide it.
    for (const auto& [medal, c, d] : {std::tuple(EMedal::Gold, true, false), {EMedal::Silver, false, true}}) {
        model.Medal = medal;
        model.RebindAll();
        EXPECT_EQ(IsShown("C"), c);
        EXPECT_EQ(IsShown("D"), d);
    }
}

TEST_F(Binding, TogglesWriteTheirBitsAndTheirIndex) {
    Probe& model = Model(R"(<Column/><GoToggleGroup member='Medal' source='^Probe'/>
        <Use template='parts/check' name='Bit'><ToggleEnumFlagBinder member='Medal' source='^Probe' _value='Silver'/></Use>
        <Use template='parts/check' name='Second'><GoToggle _toggleGroup='..' _toggleGroupIndex='2'/></Use>)");
    // The group writes the index of the chosen toggle as the value of the member, so index 2
    // arrives as Gold. This has to come first, because the bit is then added to that value.
    Click("Second");
    EXPECT_EQ(model.Medal, EMedal::Gold);
    Click("Bit");
    // Silver's bit 1 joins Gold's 2 to make 3, which has no enumerator. The comparison is
    // therefore made on the number.
    EXPECT_EQ(static_cast<int>(model.Medal), 3);
}

TEST_F(Binding, ABindHandsAToggleValueBackToTheModel) {
    Probe& model = Model(R"(<Column/><GoToggleGroup member='Medal' source='^Probe'/>
        <Use template='parts/check' name='Second'><GoToggle _toggleGroup='..' _toggleGroupIndex='2'/></Use>
        <Use template='parts/check' name='Reverted'><GoToggle/><GoToggleBooleanBinder member='Choice' source='^Probe' _revert='true'/></Use>)");
    model.Medal = EMedal::Gold;
    model.Choice = true;
    // Taken after the objects exist, since building them may already have written. The direct
    // assignments above do not count.
    const int writes = model.MedalWrites;
    model.RebindAll();
    EXPECT_TRUE(Shown("Second").Require<Toggle>().IsOn());
    // The rebind switches the second toggle on, and that change comes back as a single write.
    EXPECT_EQ(model.MedalWrites, writes + 1);
    EXPECT_FALSE(Shown("Reverted").Require<Toggle>().IsOn());
    // The toggle shows the opposite of Choice, so the way back has to reverse it once more.
    // Otherwise the off toggle would write false and the model would flip merely by being shown.
    EXPECT_EQ(model.Chosen.back(), true);
    EXPECT_EQ(model.Choice, true);
}

TEST_F(Binding, AGroupMemberThatWakesAfterTheBindShowsTheGroupsChoice) {
    Probe& model = Model(R"(<Column/><GoToggleGroup member='Medal' source='^Probe'/>
        <Use template='parts/check' name='Second' active='false'><GoToggle _toggleGroup='..' _toggleGroupIndex='2'/></Use>)");
    model.Medal = EMedal::Gold;
    model.RebindAll();
    // This toggle was inactive during the rebind, so nothing could switch it then. It has to ask
    // its group for the current choice as it wakes.
    model.Owner().Find("Second")->SetActive(true);
    EXPECT_TRUE(Shown("Second").Require<Toggle>().IsOn());
}

TEST_F(Binding, AToggleThatABindSwitchesHandsTheValueBack) {
    Probe& model = Model(R"(<Column/><Use template='parts/check' name='Plain' member='Choice' source='^Probe'/>
        <Use template='parts/check' name='Bit'><ToggleEnumFlagBinder member='Medal' source='^Probe' _value='Silver'/></Use>)");
    const size_t chosen = model.Chosen.size();
    const int writes = model.MedalWrites;
    // Chooses the opposite of what the toggle shows, so the next bind has to switch it whatever
    // its initial state was. The line after does the same for the bit.
    model.Choice = !Shown("Plain").Require<Toggle>().IsOn();
    model.Medal = Shown("Bit").Require<Toggle>().IsOn() ? EMedal::None : EMedal::Silver;
    model.RebindAll();
    // Asserted rather than expected, because the next line calls back() and relies on that write
    // having happened.
    ASSERT_EQ(model.Chosen.size(), chosen + 1);
    EXPECT_EQ(model.Chosen.back(), model.Choice);
    EXPECT_EQ(model.MedalWrites, writes + 1);
    model.RebindAll();
    EXPECT_EQ(model.Chosen.size(), chosen + 1) << "a bind that switches nothing writes nothing";
}

TEST_F(Binding, AControlComesBackToWhatTheModelTookOfTheChange) {
    Probe& model = Model(R"(<Column/><Use template='parts/check' name='Locked' member='Locked' source='^Probe'/>
        <Use template='parts/input' name='Name' member='Short' source='^Probe'/>)");
    // The setter of Locked ignores what it is given. The click does switch the toggle, and the
    // model's unchanged false then has to switch it back.
    Click("Locked");
    EXPECT_FALSE(Shown("Locked").Require<Toggle>().IsOn());
    Click("Name");
    TypeText("Marksman");
    PressKey(Key::Enter);
    // The setter keeps three letters. Had the typed word replaced the field's text, this would be
    // Mar; had nothing been written, Words would still be Kit/Cancel.
    EXPECT_EQ(model.Words, "Kit");
    // The field held the long text when Enter was pressed, so it must read the shortened value
    // back from the model.
    EXPECT_EQ(Shown("Name").Require<InputField>().GetText(), "Kit");
}

TEST_F(Binding, ACommandIsTheFirstCallableOfItsNameOnTheNamedSource) {
    // One command to try, with the value of Number it should leave and a piece of the message it
    // should log. An empty Logged means that no complaint is allowed.
    struct Case {
        std::string Command, Params, Source;
        int Number;  // after a click, from 5
        std::string Logged;
    };
    // Pick with one parameter fails although an overload with one parameter exists: the first one
    // registered takes two, and the search does not go on to the next. Award takes a number for
    // its enumeration, so 2 is passed as Gold.
    for (const auto& [command, params, source, number, logged] : {
             Case{"Add", "2", "^Probe", 7, ""},
             Case{"Add", "two", "^Probe", 5, "[CallBinder] - Bind Init Fail: Model -> Add"},
             Case{"Pick", "3", "^Probe", 5, "[CallBinder] - Bind Init Fail: Model -> Pick"},
             Case{"Keep", "", "^Probe", 5, "[CallBinder] - Bind Init Fail: Model -> Keep"},
             Case{"Award", "2", "^Probe", 2, ""},
             // No value of the enumeration: the fault is logged in place of the warning.
             Case{"Award", "x", "^Probe", 5, "\"x\" is no"},
             // The model above has the command, but nothing is looked for without a source.
             Case{"Add", "2", "", 5, "/Model/Press has no target for Add"},
         }) {
        // Starts before the model is built, because a command that cannot be bound may complain at
        // creation. A new capture for each case keeps earlier messages out of the counts.
        const LogCapture log;
        const std::string named = source.empty() ? "" : "source='" + source + "'";
        Probe& model = Model(Format(
            "<Object name='Press' size='99'><Button/><ButtonClickBinder {2} command='{0}' params='{1}'/></Object>",
            command, params, named));
        // A button ignores clicks just after it appears. Without this wait an unchanged Number
        // would prove nothing about the command.
        StepSeconds(1);
        Click("Press");
        EXPECT_EQ(model.Number, number) << command << source;
        // Counts the tagged lines apart from the expected text, so that a second, unexpected
        // complaint fails the case too.
        const int complaints = std::ranges::count_if(
            log.Lines(), [](const std::string& line) { return line.find("[CallBinder]") != std::string::npos; });
        const int expected = std::ranges::count_if(log.Lines(), [&](const std::string& line) {
            return !logged.empty() && line.find(logged) != std::string::npos;
        });
        EXPECT_EQ(complaints, logged.empty() ? 0 : 1) << command << source;
        EXPECT_EQ(expected, logged.empty() ? 0 : 1) << command << source;
    }
    Errors.Take("has no target");
    Errors.Take("is no");
}

TEST_F(Binding, ASmartSliderHoldsItsCountWithinTheLimits) {
    auto& count = Put(R"(<Object size='400 200'><SmartSlider/><Column/>
        <Use template='parts/slider' member='SliderProgress' source='^SmartSlider'/>
        <Use template='parts/stepper' member='ValueText' source='^SmartSlider' previous='Decrease' next='Increase'
                 commandSource='^SmartSlider'/></Object>)")
                      .Require<SmartSlider>();
    // The results fit a range of 1 to 5. Next leaves the count at 5, a click in the middle of the
    // slider gives 3, and Previous then gives 2.
    count.Init(5, 1, 9);
    Click("Next");
    EXPECT_EQ(TextOf("Stepper"), "5");
    Click("Slider");
    Click("Previous");
    EXPECT_EQ(count.Value(), 2u);
    EXPECT_EQ(Shown("Slider").Require<Slider>().Value(), 2);
}

TEST_F(Binding, ANewValueStopsTheAnimationToTheOldOne) {
    // Animates a number, a slider and a layout width together. The slider also writes to the
    // model, so an animation left running could change Share itself, not just the picture.
    Probe& model = Model(
        R"(<Object name='Count'><Text/><TextProInt32Binder member='Number' source='^Probe' _useTween='true'/></Object>
        <Object name='Bar'><Slider/><SliderBinder member='Share' source='^Probe' _useTween='true' _startFromZero='true' _tweenTime='1'/>
          <LayoutElement/><LayoutElementMinWidthBooleanBinder member='Flag' source='^Probe' _true='200' _useTween='true' _startFromZero='true' _tweenTime='1'/></Object>)");
    for (const bool high : {true, false}) {
        model.Number = high ? 40 : 3;
        model.Share = high ? 0.9f : 0;
        model.Flag = high;
        model.RebindAll();
        // A few steps are far less than the one second given to the slider and the width, so the
        // second round meets animations that are still under way.
        Step(5);
    }
    // Longer than the one second animations, so a forgotten one would have had time to end at its
    // old target.
    StepSeconds(2);
    EXPECT_EQ(TextOf("Count"), "3");
    EXPECT_EQ(model.Share, 0);
    EXPECT_EQ(Shown("Bar").Require<LayoutElement>().MinWidth(), 0);
}

TEST_F(Binding, AWidthGlideArrivesThoughTheScreenRebindsOnTheWay) {
    Probe& model = Model(R"(<Object name='Bar'><LayoutElement/><LayoutElementMinWidthBooleanBinder member='Flag'
        source='^Probe' _true='200' _useTween='true' _tweenTime='1'/></Object>)");
    model.Flag = true;
    // Twelve rebinds at 0.1 seconds make 1.2 seconds, just over the glide's one second. If a
    // rebind with the same value started the glide again, the width would never reach 200.
    for (int rebind = 0; rebind < 12; ++rebind) {
        model.RebindAll();
        StepSeconds(0.1f);
    }
    EXPECT_EQ(Shown("Bar").Require<LayoutElement>().MinWidth(), 200);
}

TEST_F(Binding, AWholeOrOnOffSliderSettlesOnWhatItWrote) {
    Probe& model = Model(R"(<Object name='Steps'><Slider/><SliderInt32Binder member='Level' source='^Probe'/></Object>
        <Object name='Switch'><Slider/><SliderBooleanBinder member='Switch' source='^Probe'/></Object>)");
    Slider& steps = Shown("Steps").Require<Slider>();
    Slider& onOff = Shown("Switch").Require<Slider>();
    // The moves go down to -2.9 and up to 2.9, so the slider needs a range that holds both without
    // limiting them.
    steps.SetMaxValue(10);
    steps.SetMinValue(-10);
    const struct {
        float Moved;
        int Level;
    } moves[] = {{2.9f, 2}, {-2.9f, -2}};
    // Conversion cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2, where rounding down would
    // give -3. The slider then has to stand on the whole number as well.
    for (const auto& move : moves) {
        steps.SetValue(move.Moved);
        EXPECT_EQ(model.Number, move.Level);
        EXPECT_EQ(steps.Value(), static_cast<float>(move.Level));
    }
    // The middle itself counts as off. 0.51 comes first and turns the switch on, so 0.5 has a
    // state to change.
    for (const float moved : {0.51f, 0.5f}) {
        onOff.SetValue(moved);
        EXPECT_EQ(model.Choice, moved > 0.5f);
        EXPECT_EQ(onOff.Value(), model.Choice ? 1 : 0);
    }
}

TEST_F(Binding, APropertyBarShowsALoss) {
    Probe& model = Model("<Use template='parts/stat' member='Change' source='^Probe'/>");
    // The value before comes first and the value after second. A drop from 1000 to 800 shows as
    // 800 with a coloured 200 behind the minus sign.
    model.Change = {1000, 800};
    // Set after the assignment above, which replaces the whole struct.
    model.Change.GlobalMaximum = 6000;
    model.RebindAll();
    EXPECT_EQ(Shown("Now").Require<Slider>().Value(), 800);
    EXPECT_EQ(Shown("Change").Require<Slider>().Value(), 1000);
    EXPECT_EQ(TextOf("Value"), "800-<color=#F0594D>200");
}

TEST_F(Binding, ButtonsIgnoreHasteAndHeldOnesRepeat) {
    Probe& model = Model(
        R"(<Object name='Once' anchor='left' size='99'><Button/><ButtonClickBinder source='^Probe' command='Add' params='100'/></Object>
        <Object anchor='right' size='99'><KeyBinding key='R'/><PointerDownPeriodicalBinder source='^Probe' command='Add' params='1'/></Object>)");
    ClickAt(MiddleOf(Shown("Once")));  // it has only just appeared
    Click("Once");
    Click("Once");
    // Of the three clicks just one counted, so a single 100 was added to the starting 5.
    EXPECT_EQ(model.Number, 105);

    HoldKey(Key::R);
    StepSeconds(0.5);
    ReleaseKey(Key::R);
    // Half a second of holding made four calls of Add with 1, from 105 to 109.
    EXPECT_EQ(model.Number, 109);
}

TEST_F(Binding, ADoubleClickButtonTakesEveryClickWithinTheTimeOutOfThePairsFirst) {
    // The click delay is set to 0 so that clicks 0.1 seconds apart are all considered, and the
    // count depends on the double click rule alone.
    Probe& model = Model(
        "<Object name='Twice'><Button/><ButtonClickBinder source='^Probe' command='Add' params='1' "
        "EnableClickDelay='0' DoubleClickMode='true'/></Object>");
    // Seconds before each click, and the count after it.
    Step(3);
    // The first click opens a pair and calls nothing. The second and third come 0.1 and 0.2
    // seconds after it and both count. The fourth is 0.7 seconds after it, too late, so it opens a
    // new pair, and the fifth completes that one.
    for (const auto& [wait, count] : {std::pair(0.0f, 5), {0.1f, 6}, {0.1f, 7}, {0.5f, 7}, {0.1f, 8}}) {
        StepSeconds(wait);
        ClickAt(MiddleOf(Shown("Twice")));
        EXPECT_EQ(model.Number, count) << wait;
    }
}

TEST_F(Binding, ADelayedPressCallsOnceAndThePressOfAPairCallsItsCommand) {
    Probe& model = Model(R"(<Object name='Slow' anchor='left' size='99'><KeyBinding key='R'/>
          <PointerDownBinder source='^Probe' command='Add' params='1' _delaySeconds='1'/></Object>
        <Object name='Both' anchor='right' size='99'><KeyBinding key='T'/><PointerDownUpBinder source='^Probe' command='Add' params='10'/></Object>)");
    // The hold lasts longer than the one second delay, so the call comes while the key is still
    // down.
    HoldKey(Key::R);
    StepSeconds(1.5);
    EXPECT_EQ(model.Number, 6);  // at the second, and not again at the release
    ReleaseKey(Key::R);
    EXPECT_EQ(model.Number, 6);
    // This time the key is held for 0.3 seconds, and the release makes the call that the delay had
    // not reached yet.
    HoldKey(Key::R);
    StepSeconds(0.3);
    ReleaseKey(Key::R);
    EXPECT_EQ(model.Number, 7);  // released early

    PressKey(Key::T);  // the press calls; the release has no command of its own
    EXPECT_EQ(model.Number, 17);
}

TEST_F(Binding, AToggledFlagIsTheOppositeOfTheWholeNumberUnderItsKey) {
    const struct {
        // The store keeps the value as 64 bits and any nonzero number counts as true. 1 shifted by
        // 32 would look like zero to code that went through a 32-bit int, and the flip would then
        // go the wrong way.
        int64_t before;
        bool after;
    } cases[] = {{0, true}, {1, false}, {int64_t{1} << 32, false}};  // the last is 0 in its low 32 bits
    for (const auto& [before, after] : cases) {
        Model(R"(<Object name='Flip' size='99'><Button/><BindableDataStore id='store'/>
            <ButtonClickDataStoreBooleanToggler _store='#store' _keyToBoolean='On'/>
            <Use template='parts/label' name='Shows' member='GetInt64' params='On' source='^BindableDataStore'/></Object>)");
        auto& store = Shown("Flip").Require<BindableDataStore>();
        store.SetValue("On", before);
        Click("Flip");
        EXPECT_EQ(store.GetBoolean("On"), after) << before;
        const std::string shown = TextOf("Shows");
        Click("Flip");
        EXPECT_EQ(store.GetBoolean("On"), !after) << before;
        // The label reads the same key through the store, so it changes only if the toggler's
        // write also rebinds.
        EXPECT_NE(TextOf("Shows"), shown) << "the store rebinds its binders";
    }
}

TEST_F(Binding, APausedGameTakesOneClickOnTheGamesClockAndEveryClickOnTheUnscaledOne) {
    Probe& model = Model(
        R"(<Object name='Game' anchor='left' size='99'><Button/><ButtonClickBinder source='^Probe' command='Add' params='1'/></Object>
        <Object name='Screen' anchor='right' size='99'><Button/>
          <ButtonClickBinder source='^Probe' command='Add' params='10' _isUnscaledTime='true'/></Object>)");
    // Lets both buttons get past the time in which they ignore clicks. This has to happen before
    // the clock stops, or the first one would never get past it.
    StepSeconds(1);
    // With the scale at 0 the game's clock stands still. The first button's pause after a click
    // never ends, while the second measures its pause on the unscaled clock.
    Time::SetScale(0);
    for (int click = 0; click < 3; ++click) {
        Click("Game");
        Click("Screen");
        StepSeconds(0.6);
    }
    // The scale is global, so it has to return to 1 before other tests run.
    Time::SetScale(1);
    // The starting 5, one click of 1 on the stopped clock, and three clicks of 10.
    EXPECT_EQ(model.Number, 5 + 1 + 30);
}

TEST_F(Binding, AListKeepsRowsWithTheirItemsAndARowMayRemoveItself) {
    Probe& model = ListModel(kRows + " _useSmartPool='true'");
    const auto& binder = Shown("List").Require<CollectionBinder>();
    Fill(model, {1, 2, 3});
    // Remembers the row objects by address, to tell a row that was kept from a new one with the
    // same text.
    const Object *first = binder.RowOf(1), *second = binder.RowOf(2);
    // Item 2 leaves and its row becomes spare. The next fill has to hand that spare row to item 4,
    // while item 1 keeps its own even though its place has changed.
    Fill(model, {3, 1});
    Fill(model, {3, 1, 4});
    EXPECT_EQ(TextOf("List"), "3|1|4");
    EXPECT_EQ(binder.RowOf(1), first);
    EXPECT_EQ(binder.RowOf(4), second);

    // Building a new list model destroys the one before, so model, binder and the two row pointers
    // must not be used from here on.
    Probe& unpooled = ListModel(kRows);
    Fill(unpooled, {1, 2});
    Click("Row");
    EXPECT_EQ(TextOf("List"), "2");
}

TEST_F(Binding, ARowTemplateIsPutAwayBeforeItsOwnBindersHideItsParts) {
    Probe& model = Model(
        R"(<Object name='List'><Column/><CollectionBinder member='Items' source='^Probe' _container='.' _prefab='#row'/>
        <Object id='row' name='Row'><BindableDataStore/><Object name='Mark'><Text text='x'/>
          <GameObjectEnableBinder member='GetBoolean' params='Item' source='^BindableDataStore'/></Object></Object>
      </Object>)");
    // The template's own store has no Item, so its binder would hide the mark. If that happened
    // before copying, the rows would start with a hidden mark. In the filled rows 1 and 2 both
    // read as true.
    Fill(model, {1, 2});
    EXPECT_EQ(TextOf("List"), "x|x");
}

TEST_F(Binding, AContinuedFillPlacesItsRowsAfterTheFixedChildren) {
    // The list's only other child is the hidden group template.
    Probe& model = ListModel(kRows + " _useSmartPool='true' _continueExistingFill='true'");
    const auto& binder = Shown("List").Require<CollectionBinder>();
    Fill(model, {1, 2});
    // Index 0 belongs to the group template, so the first row stands at 1.
    EXPECT_EQ(binder.RowOf(1)->SiblingIndex(), 1);
    Fill(model, {3, 2, 1});
    EXPECT_EQ(TextOf("List"), "3|2|1");
    // The group template and three rows: the two rows from the first fill were used again and
    // nothing was left over.
    EXPECT_EQ(binder.Container().ChildCount(), 4);
}

TEST_F(Binding, ARowTemplateFromContentIsCopiedHidden) {
    Model(
        "<Object name='List'><Column/><CollectionBinder member='Items' source='^Probe' _container='.' "
        "_prefab='parts/label'/></Object>");
    EXPECT_EQ(Shown("Model").ChildCount(), 2);  // the list, and the template beside it
    EXPECT_FALSE(Shown("Model").Child(1).ActiveSelf());
}

TEST_F(Binding, ANewFillStopsASteppedOne) {
    Probe& model = ListModel(kRows + " _fillStepDelay='-1'");
    // One row is placed at once and another with the next step, so 3 and 4 are still waiting when
    // the new list arrives.
    Fill(model, {1, 2, 3, 4});
    Step();
    EXPECT_EQ(TextOf("List"), "1|2");
    Fill(model, {7, 8});
    // Gives the old fill enough steps to add its remaining rows, had it not been stopped.
    Step(5);
    EXPECT_EQ(TextOf("List"), "7|8");
}

TEST_F(Binding, ReusedRowsMoveUnderTheirNewHeader) {
    Probe& model = ListModel(kRows + " _useSmartPool='true' _prefabGroup='#group'");
    model.Flag = true;
    Fill(model, {11, 21, 22});
    // The groups change from 1 and 2 to 2 and 3. The rows of 21 and 22 are kept, but they must
    // move to the right header and swap their order.
    Fill(model, {22, 21, 31});
    // The children are the two headers alone, with no template and no spare header among them. The
    // lines below rely on this when they index them.
    ASSERT_EQ(Shown("List").ChildCount(), 2);
    EXPECT_EQ(TextOf(Shown("List").Child(0)), "22|21");
    EXPECT_EQ(TextOf(Shown("List").Child(1)), "31");

    model.Flag = false;
    Fill(model, {21, 5});
    EXPECT_FALSE(IsShown("List/Group")) << "no header outlives its grouping";
    EXPECT_EQ(TextOf("List"), "21|5");

    // A grouping with no group template stops at its first header, keeping what it placed, and says so.
    Probe& headless = ListModel(kRows);
    // Fills without grouping first, so the failing fill starts from a list that already has rows.
    Fill(headless, {1, 2});
    headless.Flag = true;
    Fill(headless, {11, 21});
    EXPECT_EQ(Errors.Take("without a group template"), 1);
    // A fill that broke off must not leave the binder believing it is still at work.
    EXPECT_FALSE(Shown("List").Require<CollectionBinder>().IsFilling());

    // Without its container or its row template named, a list fills nothing.
    for (const std::string fields : {"_prefab='#row'", "_container='.'"}) {
        Probe& unnamed = ListModel(fields);
        // The text is compared with itself, because without proper fields the templates may still
        // stand in the list and add text of their own.
        const std::string before = TextOf("List");
        Fill(unnamed, {1, 2});
        EXPECT_EQ(TextOf("List"), before) << fields;
    }
}

TEST_F(Binding, PanelsRefillAndReuseAroundTheirTemplate) {
    Object& list = Put(R"(<Object><Object name='List'>
        <Use template='parts/label' member='GetInt64' params='Item' source='^BindableDataStore'><BindableDataStore/></Use></Object></Object>)")
                       .Child(0);
    // The template is a child of the list it is going to fill, so the panel has to keep it alive
    // when it clears the old rows.
    const ObjectTemplate row{"", list.Child(0)};
    const auto setup = [](BindableDataStore& store, int item) { store.SetValue("Item", item); };
    AnItemsPanel::RefillItems<BindableDataStore>(&list, row, std::vector{1, 2}, setup);
    AnItemsPanel::RefillItems<BindableDataStore>(&list, row, std::vector{3, 4, 5}, setup);
    EXPECT_EQ(TextOf(list), "3|4|5");
    // A reset uses the existing widgets again, where a refill makes new ones.
    AnItemsPanel::ResetItems<BindableDataStore>(&list, row, std::vector{6}, setup);
    EXPECT_EQ(TextOf(list), "6");
    // Three widgets remain from the refill. The two that are not needed are kept, and they add
    // nothing to the text.
    EXPECT_EQ(list.ChildCount(), 3);

    const auto failing = [](BindableDataStore&, int) { throw std::runtime_error("no such item"); };
    // The exception has to reach the caller, and the half-filled list stays switched off instead
    // of showing stale rows.
    EXPECT_THROW(AnItemsPanel::ResetItems<BindableDataStore>(&list, row, std::vector{7}, failing), std::runtime_error);
    EXPECT_FALSE(list.ActiveSelf());
    list.SetActive(true);

    // A template that stands in the list is parked beside it before a reset, not filled as one of its widgets.
    Object& fresh = Put(R"(<Object><Object name='Fresh'>
        <Use template='parts/label' member='GetInt64' params='Item' source='^BindableDataStore'><BindableDataStore/></Use></Object></Object>)")
                        .Child(0);
    const ObjectTemplate inside{"", fresh.Child(0)};
    AnItemsPanel::ResetItems<BindableDataStore>(&fresh, inside, std::vector{8}, setup);
    EXPECT_EQ(TextOf(fresh), "8");
    EXPECT_EQ(inside.Original->Parent(), fresh.Parent());
    EXPECT_FALSE(inside.Original->ActiveSelf());

    // So is a separator template, which the refill would otherwise destroy with its copies.
    Object& spaced = Put(R"(<Object><Object name='Spaced'>
        <Use template='parts/label' member='GetInt64' params='Item' source='^BindableDataStore'><BindableDataStore/></Use>
        <Object name='Gap'><Text text='-'/></Object></Object></Object>)")
                         .Child(0);
    const ObjectTemplate item{"", spaced.Child(0)}, gap{"", spaced.Child(1)};
    // Two rounds are needed: the first could succeed even if it destroyed the separator template,
    // and the second would then have nothing to copy. The step lets the frame finish in between.
    for (const int first : {1, 3}) {
        AnItemsPanel::RefillItems<BindableDataStore>(&spaced, item, std::vector{first, first + 1}, setup, gap);
        Step();
    }
    // Separators stand between items, with none before the first or after the last.
    EXPECT_EQ(TextOf(spaced), "3|-|4");
}

TEST_F(Binding, ADataStoreKeepsNumbersAsBitsAndRefusesUndeclaredKeys) {
    // Listing keys makes the store strict: A and B are accepted, and writing to C throws.
    auto& store = Put("<Object><BindableDataStore _keys='A;B'/></Object>").Require<BindableDataStore>();
    store.SetValue("A", 2.5f);
    store.SetValue("B", [](BindableDataStore&) { return int64_t{1} << 40; });
    EXPECT_EQ(store.GetSingle("A"), 2.5f);
    // The same bits read as an integer. 2.5 is 1.25 times 2, which IEEE 754 single precision
    // stores as 0x40200000.
    EXPECT_EQ(store.GetInt("A"), 0x40200000);
    EXPECT_EQ(store.GetInt64("B"), int64_t{1} << 40);
    // Reading as int keeps the low 32 bits, and those of 1 shifted by 40 are all zero.
    EXPECT_EQ(store.GetInt("B"), 0);
    const Boxed getter = store.GetObjectVal("B");  // the function itself, for the code that filled the row
    ASSERT_TRUE((getter.Is<std::function<int64_t(BindableDataStore&)>>()));
    EXPECT_EQ(getter.As<std::function<int64_t(BindableDataStore&)>>()(store), int64_t{1} << 40);
    EXPECT_FALSE(store.GetObjectVal("A").HasValue());
    EXPECT_THROW(store.SetValue("C", 1), std::invalid_argument);
}

TEST_F(Binding, OnlyTheLatestWebAddressThatHoldsAPictureChangesTheImage) {
    Probe& model = Model("<Object name='Avatar'><Image/><URLToImageBinder member='Words' source='^Probe'/></Object>");
    const Image& image = Shown("Avatar").Require<Image>();
    // Stores the address and rebinds, which is what makes the binder start a download.
    const auto ask = [&](const std::string& address) {
        model.Words = address;
        model.RebindAll();
    };
    // White is taken as the sign that a request has ended, whether or not a picture came of it.
    const auto settled = [&] { return image.GetColor() == Color::White(); };
    // Makes a real PNG in memory. The sizes differ from case to case, so the size of the sprite
    // tells which answer was used.
    const auto picture = [](int width, int height) { return std::string(AsText(Texture(width, height).EncodePng())); };
    WebServerStub server(*this), silent(*this), slow(*this);

    // This request never gets an answer. The ones that follow must be able to finish while it
    // hangs.
    ask(silent.Address());
    // The second body is no picture, so the image has to keep the 3 by 2 sprite from the first.
    for (const std::string& body : {picture(3, 2), std::string("no picture")}) {
        ask(server.Address());
        server.ServeGet(200, body);
        ASSERT_TRUE(WaitReallyUntil(settled));
        EXPECT_EQ(image.GetSprite().Size(), Vec2(3, 2));
    }
    ask(server.Address());
    server.ServeGet(404, picture(5, 4));  // an error page, though it holds a picture
    ASSERT_TRUE(WaitReallyUntil(settled));
    EXPECT_EQ(image.GetSprite().Size(), Vec2(3, 2));
    const std::string local = Files::Combine(testing::TempDir(), "local_picture.png");
    Files::WriteText(local, picture(5, 4));
    ask("file://" + local);  // a picture of this machine is never read
    ASSERT_TRUE(WaitReallyUntil(settled));
    EXPECT_EQ(image.GetSprite().Size(), Vec2(3, 2));

    // An earlier download that answers last puts back no picture.
    ask(slow.Address());
    static_cast<void>(WaitReallyUntil([] { return false; }, 0.3));  // until the request has reached the slow server
    ask(server.Address());
    server.ServeGet(200, picture(6, 1));
    ASSERT_TRUE(WaitReallyUntil(settled));
    // The slow server answers after the newer picture is in place. The real wait that follows
    // gives that answer time to arrive and do harm before the size is checked.
    slow.ServeGet(200, picture(5, 4));
    static_cast<void>(WaitReallyUntil([] { return false; }, 0.3));
    EXPECT_EQ(image.GetSprite().Size(), Vec2(6, 1));
}

TEST_F(Binding, AStoreParameterIsTheStoreOnTheBindersOwnObject) {
    Model(
        R"(<Object name='Own'><Text text='-'/><BindableDataStore/><TextProInt32Binder member='Row' source='^Probe'/></Object>
        <Object name='Row'><BindableDataStore/><Object name='Inner'><Text text='-'/>
          <TextProInt32Binder member='Row' source='^Probe'/></Object></Object>)");
    // The getter needs a store as its argument and gets the one beside the binder. Nothing was
    // stored under Item, so it reads 0.
    EXPECT_EQ(TextOf("Own"), "0");
    EXPECT_EQ(TextOf("Inner"), "-");  // the row's store is not its child's
    EXPECT_GE(Errors.Take("Inner->TextProInt32Binder"), 1);
    Errors.Take("GameObject name: Inner");
}

TEST_F(Binding, APropertyOfAnotherTypeIsASlipWhereAGetterWithAParameterIsPassedOver) {
    // A binder with the number of type complaints it should cause and the failure that follows
    // them. InputBinder both reads and writes, so Level, an int, is refused twice.
    struct Case {
        std::string Binder;
        int TypeSlips;  // logged as exceptions, each ahead of its failure
        std::string Failure;
    };
    const Case cases[] = {
        {"<TextProBinder member='Medal' source='^Probe'/>", 1, "Probe.Medal has no getter"},
        {"<TextProSingleBinder member='Medal' source='^Probe'/>", 1, "Probe.Medal has no getter"},
        {"<TextProBinder member='Times' source='^Probe' params='3'/>", 0, "Probe.Times has no getter"},
        {"<InputBinder member='Level' source='^Probe'/>", 2, "Probe.Level has no setter"},
        // A writer's fixed argument is never a value of an enumeration.
        {"<InputBinder member='Grade' source='^Probe' params='2'/>", 0, "Probe.Grade has no setter"},
    };
    for (const auto& [binder, slips, failure] : cases) {
        Model("<Object name='Label'><Text text='kept'/><InputField/>" + binder + "</Object>");
        EXPECT_EQ(TextOf("Label"), "kept") << binder;
        // Type complaints are counted before the failure is taken. Times causes none: its getter
        // needs a parameter, so it is passed over without a word.
        EXPECT_EQ(Errors.Take(" is of type "), slips) << binder;
        EXPECT_EQ(Errors.Take(failure), 1) << binder;
        Errors.Take("");
    }
    // The binder of whole numbers accepts an enumeration and shows its number, so None gives 0 and
    // nothing is logged.
    Model("<Object name='Label'><Text text='kept'/><TextProInt32Binder member='Medal' source='^Probe'/></Object>");
    EXPECT_EQ(TextOf("Label"), "0");
    EXPECT_EQ(Errors.Take(""), 0);
}

TEST_F(Binding, AStoreReaderWithAKeyIsReadOnlyByABinderOfItsType) {
    // Builds a row whose label object carries the given binder, and returns its store. The
    // reference is good until the next call, which destroys the row.
    const auto row = [&](const std::string& binder) -> BindableDataStore& {
        if (Object* earlier = FindShown("Row")) earlier->DestroyImmediate();
        auto& store = Put("<Object name='Row'><BindableDataStore _keys='On'/><Object name='Label'><Text text='kept'/>" +
                          binder + "</Object></Object>")
                          .Require<BindableDataStore>();
        // The value is set after creation, so the binder first met an empty key. The rebind below
        // lets it read the 1.
        store.SetValue("On", 1);
        store.RebindAll();
        return store;
    };
    row("<GameObjectEnableBinder member='GetBoolean' source='^BindableDataStore' params='On'/>");
    EXPECT_TRUE(IsShown("Label"));
    EXPECT_EQ(Errors.Take(""), 0);

    // A bool is no text: the label is left as it was, and each bind says why, not that an empty value was opened.
    row("<TextProBinder member='GetBoolean' source='^BindableDataStore' params='On'/>").RebindAll();
    EXPECT_EQ(TextOf("Label"), "kept");
    // The search for a getter fails once, when the binder is resolved, and is not repeated at
    // later binds.
    EXPECT_EQ(Errors.Take("Row->BindableDataStore.GetBoolean has no getter"), 1);
    // Two of the three come from the RebindAll in the helper and the one chained to this call, the
    // remaining one from before them.
    EXPECT_EQ(Errors.Take("GetBoolean: the member has no getter of this binder's type"), 3);
    EXPECT_EQ(Errors.Take("bad optional access"), 0);
    Errors.Take("");
}

TEST_F(Binding, EachKindOfBinderTellsTheToolsWhatItShows) {
    // Gives null both for an unknown binder name and for a type without the mark, so the caller
    // has to check before it dereferences.
    const auto shows = [](std::string_view binder) -> const std::type_info* {
        const MetaType* type = TypeRegistry::Current().Find(binder);
        const auto* mark = type ? FindClassAttribute<BindToAttribute>(*type) : nullptr;
        return mark ? mark->BindToType : nullptr;
    };
    const std::pair<std::string_view, const std::type_info*> kinds[] = {
        {"TextProBinder", &typeid(std::string)}, {"GameObjectEnableBinder", &typeid(bool)},
        {"GameObjectStateBinder", &typeid(int)}, {"CollectionBinder", &typeid(Collection)},
        {"Int32Rebinder", &typeid(int)},
    };
    for (const auto& [binder, kind] : kinds) {
        ASSERT_TRUE(shows(binder)) << binder;
        // Compares the type_info objects and not their addresses, because the language does not
        // promise one address for each type.
        EXPECT_EQ(*shows(binder), *kind) << binder;
    }
    const MetaField* source = TypeOf<ABinder>().FindField("source");
    ASSERT_TRUE(source);
    const auto* mark = FindAttribute<BindToAttribute>(source->Attributes);
    ASSERT_TRUE(mark);
    // The mark has to exist and yet name no type, since a source can be of any kind. The two
    // assertions above keep a missing field from passing as this case.
    EXPECT_EQ(mark->BindToType, nullptr) << "the source field is marked with no kind";
}

TEST_F(Binding, TheContentCheckFindsEachKindOfSlip) {
    // Each entry is a piece of markup with one mistake and a part of the message that should name
    // it.
    const std::pair<std::string, std::string> slips[] = {
        {"<Buton/>", "unknown component Buton"},
        {"<Use template='parts/label' member='Nmber' source='^Probe'/>", "Probe.Nmber has no getter"},
        {"<Use template='parts/bar' member='Words' source='^Probe'/>", "Probe.Words has no getter"},
        {"<Use template='parts/button' command='Ad' source='^Probe'/>", "Bind Init Fail"},
        {"<Use template='parts/button' command='Add'/>", "has no target for Add"},
        {"<Use template='parts/label' member='Number'/>", "has not Source set"},
        {"<Use template='parts/label' label='Kit/Okay'/>", "unknown text key Kit/Okay"},
        {"<Use template='parts/icon' icon='setings'/>", "setings"},
        {"<GameObjectEnumBinder member='Medal' source='^Probe'><_stateObjects><Pair EnumVal='Bronze' Value='.'/>"
         "</_stateObjects></GameObjectEnumBinder>",
         "Bronze"},
        {"<Use template='parts/list' member='Items' source='^Probe' row='slips/row'/>", "does not contain key: Nme"},
    };
    // The row declares the key Name but reads Nme. It is stored before the loop because the last
    // entry refers to it by path.
    Assets::Put(
        "slips/row.xml",
        "<Use template='parts/label' member='GetString' params='Nme' source='^BindableDataStore'><BindableDataStore "
        "_keys='Name'/></Use>");
    for (const auto& [xml, fault] : slips) {
        // Each entry overwrites the same asset, so the check has to read it afresh every time.
        Assets::Put("slips/screen.xml", "<Object><Probe/>" + xml + "</Object>");
        // One matching fault is enough. A single slip may cause further messages, and these do not
        // fail the test.
        EXPECT_THAT(FindContentFaults("slips/screen"), testing::Contains(HasSubstr(fault))) << xml;
    }
    Errors.Take("");
}

}  // namespace
}  // namespace ui
