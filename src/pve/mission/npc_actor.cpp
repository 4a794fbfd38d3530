#include "pve/mission/npc_actor.h"

#include "battle/shooting/hit_events.h"
#include "engine/frame/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "pve/npc/npc_view.h"

namespace pve {
namespace {

/// Every actor is asked about the same segment, so they share one cast.
class SharedCast {
public:
    const std::vector<RaycastHit>& HitsOf(const simple_cast::Segment& segment) {
        constexpr int kBodiesMask = 1 << 11;
        constexpr size_t kMostHits = 16;
        if (_frame == Time::FrameCount() && _from == segment.P0 && _to == segment.P1) return _hits;
        _frame = Time::FrameCount();
        _from = segment.P0;
        _to = segment.P1;
        _hits.clear();
        if (segment.Length > 0) _hits = Physics::RaycastAll({_from, segment.Direction}, segment.Length, kBodiesMask);
        _hits.resize(std::min(_hits.size(), kMostHits));
        return _hits;
    }

private:
    int _frame = -1;
    Vec3 _from, _to;
    std::vector<RaycastHit> _hits;  // the nearest first
};

EBodyPart CalculateBodyPart(const Object& bone) {
    using enum EBodyPart;
    static constexpr std::pair<std::string_view, EBodyPart> kParts[] = {
        {"Head", Head},          {"Neck", Head},          {"LeftUpperLeg", LLeg}, {"LeftLowerLeg", LLeg},
        {"RightUpperLeg", RLeg}, {"RightLowerLeg", RLeg}, {"LeftUpperArm", LArm}, {"LeftLowerArm", LArm},
        {"RightUpperArm", RArm}, {"RightLowerArm", RArm}, {"Hips", Stomach},      {"Spine", Stomach}};
    for (const auto& [name, part] : kParts) {
        if (bone.Name() == name) return part;
    }
    return Chest;
}

/// Before the base actor sees it, which would name only the argument.
engine::Entity NonNull(engine::Entity entity) {
    if (entity.IsNull()) throw std::invalid_argument("Actor entity is null");
    return entity;
}

}  // namespace

PvePhysicActor::PvePhysicActor(engine::Entity entity, engine::Entity viewEntity, SafeEntityManager manager,
                               std::string name)
    : Actor(NonNull(entity), std::move(manager), std::move(name)), _viewEntity(viewEntity) {}

std::optional<simple_cast::HitResult> PvePhysicActor::Linecast(const simple_cast::Segment& segment) {
    for (const RaycastHit& hit : Service<SharedCast>().HitsOf(segment)) {
        const auto* view = hit.Collider ? hit.Collider->Owner().GetInParent<NpcView>() : nullptr;
        if (!view || view->Entity() != _viewEntity) continue;
        return simple_cast::HitResult(hit.Point, hit.Distance, hit.Normal, &_fakeCollider,
                                      static_cast<int>(CalculateBodyPart(hit.Collider->Owner())));
    }
    return std::nullopt;
}

}  // namespace pve
