/*
 * Tries hit-box casts in a scene and shows the results as lines. On an update, a caster sends its
 * ray through the tree of one host after another, stores the struck collider in that host's
 * Selected and draws the ray; the host then marks the collider with a cross. The lines go through
 * Debug::DrawLine, and a view turns the list from Debug::Lines() into line renderers.
 */
#include "tools/debug/hit_box_tests.h"

#include "engine/physics/collider.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace tools {
namespace {

constexpr Color kHitColor{1, 0, 0};
constexpr Color kMissColor{1, 1, 0};
constexpr float kMarkReach = 0.6f;

}  // namespace

void TransformHost::Describe(TypeBuilder<TransformHost>& type) {
    type.Field("Draw", &TransformHost::Draw).Field("TestBounds", &TransformHost::TestBounds);
}

simple_cast::Transform& TransformHost::Root() {
    if (_root) return *_root;
    _root = std::make_unique<simple_cast::Transform>(nullptr, Owner().Position(), Owner().Rotation(), Owner().Name());
    for (const auto* box : Owner().GetAllInChildren<engine::BoxCollider>()) {
        // Each box hangs directly under the root, however deep its object lies. A node gets a
        // position and a rotation but no scale, so the world scale goes into the size: 0.5 at
        // scale 2 gives 1.
        simple_cast::Transform& node = _root->AddChild();
        node.SetPosition(box->Owner().Position());
        node.SetRotation(box->Owner().Rotation());
        node.SetCollider<simple_cast::BoxCollider>(box->Size() * box->Owner().WorldScale());
    }
    return *_root;
}

void TransformHost::LateUpdate() {
    if (!Draw || !Selected) return;
    const Vec3 center = Selected->Parent.Position();
    for (const Vec3& axis : {kRight, kUp, kForward})
        Debug::DrawLine(center - axis * kMarkReach, center + axis * kMarkReach);
}

void TestRaycast::Update() {
    const Ray ray{Owner().Position(), Owner().Forward()};
    for (TransformHost* host : Scenes::FindAll<TransformHost>()) {
        const std::optional<simple_cast::HitResult> hit = Cast(host->Root(), ray);
        host->Selected = hit ? hit->Collider : nullptr;
        if (hit) return Debug::DrawLine(ray.Origin, hit->HitPoint, kHitColor);
    }
    // The base Cast passes the ray on without the distance, which there bounds just this drawn
    // line.
    Debug::DrawLine(ray.Origin, ray.At(_distance), kMissColor);
}

void TestRaycast::OnDisable() {
    // Update no longer runs to clear the selection, so the hosts would go on marking the last hit.
    for (TransformHost* host : Scenes::FindAll<TransformHost>()) host->Selected = nullptr;
}

void TestLinecast::Describe(TypeBuilder<TestLinecast>& type) {
    type.Field("Distance", &TestLinecast::_distance);
}

std::optional<simple_cast::HitResult> TestLinecast::Cast(const simple_cast::Transform& root, const Ray& ray) const {
    // A negative distance counts as 0, so the line does not run backwards.
    return root.LinecastHierarchy({ray.Origin, ray.At(std::max(_distance, 0.0f))});
}

void DebugLineView::LateUpdate() {
    const std::vector<DebugLine>& lines = Debug::Lines();
    while (Owner().Children().size() < lines.size()) Object::Create("Line", &Owner()).Add<LineRenderer>();
    // Children are added but not removed: with five of them and three lines, 0 to 2 are drawn
    // while 3 and 4 are disabled until needed.
    for (size_t i = 0; i < Owner().Children().size(); ++i) {
        auto& drawn = Owner().Children()[i]->Require<LineRenderer>();
        drawn.SetEnabled(i < lines.size());
        if (i >= lines.size()) continue;
        const auto& [start, end, color, until] = lines[i];
        drawn.Positions = {start, end};
        drawn.StartColor = drawn.EndColor = color;
    }
}

}  // namespace tools
