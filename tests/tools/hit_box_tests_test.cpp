/*
 * Casts debug rays and lines at boxes and judges them by the line they draw and by the selection
 * they leave on a host. The tests place hosts ahead along z, call Update by hand and read the
 * newest debug line after it. Selections stay on the hosts between casts, so the order of the
 * casts matters.
 */
#include "tools/debug/hit_box_tests.h"

#include "engine/physics/collider.h"
#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "support/engine/engine_test.h"

namespace tools {
namespace {

constexpr Color kHit{1, 0, 0}, kMiss{1, 1, 0};

class HitBoxCasts : public EngineTest {
protected:
    /// A host with a box of one metre at `at`, or with no box at all.
    static TransformHost& Host(const char* name, Vec3 at, bool boxed = true) {
        Object& host = Object::Create(name);
        host.SetPosition(at);
        // The box sits on a child of the host. It is one metre wide and centred on the host, so
        // its near face is half a metre before the host's position.
        if (boxed) Object::Create("Box", &host).Add<engine::BoxCollider>();
        return host.Add<TransformHost>();
    }

    // Call this only after a cast has drawn something, because back() on an empty list is
    // undefined.
    static DebugLine Drawn() { return Debug::Lines().back(); }
};

TEST_F(HitBoxCasts, TheFirstHostHitStopsTheWalkAndADisabledScriptForgetsEverySelection) {
    TestRaycast& ray = Object::Create("Ray").Add<TestRaycast>();
    ray.Update();
    EXPECT_EQ(Drawn().Tint, kMiss) << "no host at all";
    // With nothing to hit, the line is drawn to the ray's full reach of 20.
    EXPECT_LT(Distance(Drawn().End, {0, 0, 20}), 1e-4f);

    // This host stands before both boxes on z and is made first, so a walk that counted hosts
    // without a box would end here.
    TransformHost& bare = Host("Bare", {0, 0, 3}, false);
    TransformHost& near = Host("Near", {0, 0, 5});
    TransformHost& far = Host("Far", {3, 0, 10});
    ray.Owner().SetPosition({3, 0, 0});  // past the near host, onto the far one
    ray.Update();
    EXPECT_EQ(Drawn().Tint, kHit);
    EXPECT_EQ(near.Selected, nullptr);
    ASSERT_NE(far.Selected, nullptr);
    const simple_cast::Collider* farBox = far.Selected;

    ray.Owner().SetPosition({0, 0, 0});
    ray.Update();
    EXPECT_EQ(Drawn().Tint, kHit);
    // The near host is at 5, and half a metre less gives the face at 4.5.
    EXPECT_LT(Distance(Drawn().End, {0, 0, 4.5f}), 1e-3f);
    EXPECT_NE(near.Selected, nullptr);
    // The ray now passes the far host three metres to the side; its selection is left over from
    // the cast before.
    EXPECT_EQ(far.Selected, farBox) << "after the first hit the walk ends";
    EXPECT_EQ(bare.Selected, nullptr) << "a host without a box is never hit";

    ray.OnDisable();
    EXPECT_EQ(near.Selected, nullptr);
    EXPECT_EQ(far.Selected, nullptr);
}

TEST_F(HitBoxCasts, ALineReachesOnlyAsFarAsItsDistance) {
    TypeRegistry::Current().Add<TestLinecast>();
    Assets::Put("scenes/test_lines.xml", R"(<Object name="Lines">
        <Object name="Short"><TestLinecast Distance="4"/></Object>
        <Object name="Long"><TestLinecast Distance="6"/></Object></Object>)");
    const Handle<Object> lines = Instantiate("scenes/test_lines");
    TransformHost& host = Host("Host", {0, 0, 5});
    // The box's face is at 4.5, so a line of 4 falls short and one of 6 reaches it. Short goes
    // first, while the host has no selection yet.
    for (const auto& [name, hits] : {std::pair{"Short", false}, {"Long", true}}) {
        SCOPED_TRACE(name);
        lines->Find(name)->Require<TestLinecast>().Update();
        EXPECT_EQ(Drawn().Tint, hits ? kHit : kMiss);
        EXPECT_EQ(host.Selected != nullptr, hits);
    }
    // The front line is the one drawn first, which is Short's.
    EXPECT_LT(Distance(Debug::Lines().front().End, {0, 0, 4}), 1e-4f) << "a miss is drawn over the whole line";
}

}  // namespace
}  // namespace tools
