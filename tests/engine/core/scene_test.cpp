/*
 * Tests scenes from their XML files to running components: life cycle, loading and unloading,
 * templates, faults in files and destruction from inside a handler. Probe describes its fields to
 * the type registry, so markup can fill it, and writes each life event to the list that Story
 * returns, where tests check order or silence. The fixture registers Probe and stores the lamp
 * template before any test body runs. Rotation helpers are checked at the end without the engine
 * fixture.
 */
#include "engine/scene/scene.h"

#include "engine/platform/assets.h"
#include "engine/scene/authored_callback.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The gap before 4 means that a value cannot be mistaken for a position in the list of names.
enum class EMood : uint8_t { Calm, Angry = 4 };

struct Stop {
    static void Describe(TypeBuilder<Stop>& type) { type.Field("Angle", &Stop::Angle).Field("At", &Stop::At); }
    float Angle = 0;
    Handle<Object> At;
};

std::vector<std::string>& Story() {
    return Service<std::vector<std::string>>();
}

/// Tells the story of its life.
struct Probe : Component {
    // The strings are the attribute and element names used in markup, and differ from the member
    // names in case. SetMood takes a typed EMood, so an authored call's argument text has to be
    // converted first.
    static void Describe(TypeBuilder<Probe>& type) {
        type.Field("label", &Probe::Label).Field("mood", &Probe::Mood).Field("tint", &Probe::Tint);
        type.Field("friend", &Probe::Friend).Field("stops", &Probe::Stops).Field("done", &Probe::Done);
        type.Field("small", &Probe::Small).Callable("SetMood", [](Probe& probe, EMood mood) { probe.Mood = mood; });
    }

    void Awake() override { Tell("awake"); }
    void OnEnable() override { Tell("enable"); }
    void Start() override { Tell("start"); }
    // The callback is left unset in the life cycle test, so calling an empty one has to do
    // nothing.
    void Update() override { OnUpdate(); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
    void Tell(const std::string& what) const { Story().push_back(Owner().Name() + " " + what); }

    std::string Label;
    EMood Mood = EMood::Calm;
    Color Tint;
    uint8_t Small = 0;
    Handle<Probe> Friend;
    std::vector<Stop> Stops;
    AuthoredCallback Done;
    Callback<> OnUpdate;
};

class SceneFiles : public EngineTest {
protected:
    // The label has no default and must be given, while friend may be left out, which also leaves
    // out Extra. Slot marks where the children of a Use element go, here under Bulb. The id probe
    // is deliberately also used by a scene below, to test that the two do not clash.
    SceneFiles() {
        TypeRegistry::Current().Add<Probe>();
        Assets::Put("t/lamp.xml", R"(<Template>
            <Param name="label"/><Param name="friend" default=""/>
            <Object name="Lamp">
              <Probe id="probe" label="[${label}]" friend="$friend"><stops><Stop Angle="9" At="Bulb"/></stops></Probe>
              <Object name="Bulb"><Slot/></Object>
              <Object name="Extra" if="$friend"/>
            </Object></Template>)");
    }

    // Dereferences the lookup at once, so the named object must exist.
    static Probe& ProbeOn(std::string_view name) { return Scenes::FindObject(name, true)->Require<Probe>(); }
};

TEST_F(SceneFiles, ComponentsLiveTheirLivesInOrder) {
    Assets::Put("t/a.xml", R"(<Scene><Object name="A"><Probe/><Object name="B"><Probe/></Object></Object>
                              <Object name="C" active="false"><Probe/></Object></Scene>)");
    Scenes::Load("t/a");
    Step();
    // B is a child of A, and must survive although its parent goes with the old scene.
    Scenes::KeepAcrossLoads(*Scenes::FindObject("B"));
    Scenes::CreateEmpty("next");
    // The whole tree is awakened before the first enable, and enabled before the first start. C is
    // inactive from the start and says nothing, not even on destruction.
    EXPECT_THAT(Story(), ElementsAre("A awake", "B awake", "A enable", "B enable", "A start", "B start", "A disable",
                                     "A destroy"));
    EXPECT_TRUE(Scenes::FindObject("B"));
}

TEST_F(SceneFiles, TheFirstSceneIsTheEarliestStillLoadedWhateverIsActive) {
    Scene& base = Scenes::CreateEmpty("base");
    Scene& added = Scenes::CreateEmpty("added", ELoadMode::Additive);
    Scenes::SetActive(added);
    EXPECT_EQ(Scenes::First(), &base);
    // The active scene is already the added one, so only the unloading of base can move First.
    Scenes::Unload(base);
    EXPECT_EQ(Scenes::First(), &added);
    // Without the additive mode the new scene replaces those still loaded.
    Scenes::CreateEmpty("alone");
    EXPECT_EQ(Scenes::First()->Name(), "alone");
}

TEST_F(SceneFiles, TemplatesTakeParametersSlotsAndOuterReferences) {
    Assets::Put("t/a.xml", R"(<Scene><Object name="Host" position="1 0 0" rotation="0 90 0">
        <Probe id="probe" tint="#FF000080"><done><Call target="Left" method="SetMood" argument="Angry"/></done></Probe>
        <Use template="lamp" name="Left" label="L" friend="#probe" position="0 0 2"><Object name="Moth"/></Use>
        <Use template="lamp" name="Right" label="R"><Set target="#probe" small="0x10"/></Use>
        </Object></Scene>)");
    Scenes::Load("t/a");
    Probe &host = ProbeOn("Host"), &left = ProbeOn("Left"), &right = ProbeOn("Right");

    EXPECT_EQ(left.Label, "[L]");
    EXPECT_EQ(left.Friend, &host) << "the template's own id must not hide its user's";
    EXPECT_TRUE(left.Owner().Find("Bulb/Moth") && left.Owner().Find("Extra"));
    // Right names no friend, so both the reference and the conditional object are missing.
    EXPECT_FALSE(right.Friend || right.Owner().Find("Extra"));
    // Here #probe, as the target of a Set, means the probe inside the template, and 0x10 is read
    // as hexadecimal.
    EXPECT_EQ(right.Small, 16);
    EXPECT_EQ(host.Tint.ToHex(), "FF000080");
    // Host's quarter turn about y carries the local offset (0, 0, 2) to (2, 0, 0), and its own
    // position adds 1.
    EXPECT_LT(Distance(left.Owner().Position(), Vec3(3, 0, 0)), 1e-5f);
    host.Done();
    // The call was written before Left appears in the file, so its target is resolved after the
    // objects exist.
    EXPECT_EQ(left.Mood, EMood::Angry);

    Story().clear();
    Object& copy = Instantiate(left.Owner(), nullptr, EActivation::Inactive);
    // References within the copied tree point to the copy's own objects, while those leading out
    // of it, like Friend below, keep their target.
    EXPECT_EQ(copy.Require<Probe>().Stops.at(0).At, copy.Find("Bulb"));
    EXPECT_EQ(copy.Require<Probe>().Friend, &host);
    // An inactive copy must not wake its components.
    EXPECT_TRUE(Story().empty());
}

TEST_F(SceneFiles, AFaultNamesItsFileAndLineAndLeavesNothingBehind) {
    // Each pair is a faulty line and the start of its message. The last has an empty reason, since
    // the wording of a syntax error is left to the parser and only file and line are checked.
    const std::pair<std::string, std::string> faults[] = {
        {"<Porbe/>", "unknown component Porbe"},
        {"<Probe lable='x'/>", "unknown field lable"},
        {"<Probe friend='#nobody'/>", "unknown reference #nobody"},
        {"<Probe small='256'/>", "small: "},
        {"<Probe mood='angry'/>", "mood: "},
        {"<Use template='lamp'/>", "missing parameter label"},
        {"<Use template='lamp' label='x' colour='red'/>", "unknown attribute or parameter colour"},
        {"<Use template='bad'/>", "template t/bad includes itself"},
        {"<Probe", ""},
    };
    for (const auto& [line, reason] : faults) {
        Assets::Put("t/bad.xml", "<Object name='Bad'>\n<Probe/>\n" + line + "</Object>");
        EXPECT_THAT([] { Scenes::Load("t/bad"); },
                    testing::ThrowsMessage<SceneFileError>(HasSubstr("t/bad.xml:3: " + reason)));
        EXPECT_TRUE(Scenes::Roots().empty() && Story().empty()) << line;
    }
}

TEST_F(SceneFiles, AHandlerMayDestroyItsOwnObjectOrThrow) {
    for (const auto destroy : {&Object::Destroy, &Object::DestroyImmediate}) {
        const Handle<Probe> doomed = Object::Create("Doomed").Add<Probe>();
        // Captures the probe by reference because the handle is empty after immediate destruction.
        // The write to Label, and the closure itself, which the probe owns, need the component's
        // memory to last until the handler returns.
        doomed->OnUpdate = [destroy, &probe = *doomed] {
            (probe.Owner().*destroy)();
            probe.Label = "still writable";
            throw std::runtime_error("and then some");
        };
        // The second frame shows that the destroyed object is not updated again: the error is
        // counted once below.
        Step(2);
        Object::Create("Takes the freed slot").Life();
        // A new object may reuse the place, yet the old handle must stay empty and must not find
        // the newcomer.
        EXPECT_FALSE(doomed);
        EXPECT_THROW(doomed->Enabled(), std::logic_error);
        EXPECT_EQ(Errors.Take("and then some"), 1);
    }
}

TEST(Rotations, AnglesAndDirectionsAgree) {
    EXPECT_LT(Distance(Euler(0, 90, 0) * kForward, kRight), 1e-5f);
    EXPECT_LT(Distance(Euler(90, 0, 0) * kForward, -kUp), 1e-5f);
    // The second case wants 300 back and not -60; in the third, pitch is straight down, where yaw
    // and roll turn about the same axis and the result must put it all into yaw.
    for (const Vec3& angles : {Vec3(10, 200, 30), Vec3(300, 45, 0), Vec3(90, 70, 0)}) {
        const Quat rotation = Euler(angles);
        EXPECT_LT(Distance(EulerAngles(rotation), angles), 0.01f);
        EXPECT_LT(Angle(LookRotation(rotation * kForward, rotation * kUp), rotation), 0.01f);
    }
}

}  // namespace
}  // namespace engine
