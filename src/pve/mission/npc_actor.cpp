#include "pve/mission/npc_actor.h"

#include <array>
#include <span>

#include "battle/shooting/hit_events.h"
#include "engine/frame/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "pve/npc/npc_view.h"

namespace pve {
namespace {

/// Every actor is asked about the same segment, so they share one cast. Held by the run of the game rather than by
/// the class, so that no cast outlives the colliders that it met.
class SharedCast {
public:
    std::span<const RaycastHit> HitsOf(const simple_cast::Segment& segment) {
        constexpr int kBodiesMask = 1 << 11;
        if (_cacheFrame == Time::FrameCount() && SamePoint(_cacheInput.P0, segment.P0) &&
            SamePoint(_cacheInput.P1, segment.P1)) {
            return std::span(_cache).first(_cacheCount);
        }
        _cacheFrame = Time::FrameCount();
        _cacheInput = segment;
        _cacheCount = segment.Length > 0 ? static_cast<size_t>(Physics::RaycastNonAlloc(
                                               {segment.P0, segment.Direction}, _cache, segment.Length, kBodiesMask))
                                         : 0;
        return std::span(_cache).first(_cacheCount);
    }

private:
    static bool SamePoint(Vec3 a, Vec3 b) {
        constexpr float kTolerance = 1e-10f;  // of the squared distance
        return SqrLength(a - b) < kTolerance;
    }

    int _cacheFrame = -1;
    size_t _cacheCount = 0;
    simple_cast::Segment _cacheInput{Vec3(), Vec3()};
    // The nearest first, as our physics gives them, and not turned round: reversed, the far side of a body would be
    // reported hit before the side that the shot met.
    std::array<RaycastHit, 16> _cache{};
};

// Our engine has no humanoid rig to look bones up in; our figures name their bones by the humanoid names instead.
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

PveEnginePhysicActor::PveEnginePhysicActor(engine::Entity entity, engine::Entity viewEntity, SafeEntityManager manager,
                                           std::string name)
    : Actor(NonNull(entity), std::move(manager), std::move(name)), _viewEntity(viewEntity) {}

std::optional<simple_cast::HitResult> PveEnginePhysicActor::Linecast(const simple_cast::Segment& segment) {
    for (const RaycastHit& hit : Service<SharedCast>().HitsOf(segment)) {
        const auto* view = hit.Collider ? hit.Collider->Owner().GetInParent<NpcView>() : nullptr;
        if (!view || view->Entity() != _viewEntity) continue;
        return simple_cast::HitResult(hit.Point, hit.Distance, hit.Normal, &_fakeCollider,
                                      static_cast<int>(CalculateBodyPart(hit.Collider->Owner())));
    }
    return std::nullopt;
}

}  // namespace pve
