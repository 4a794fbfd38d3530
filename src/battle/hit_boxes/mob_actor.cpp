/*
 * Keeps a character's tree of hit boxes in step with the character. UpdateBoundingBox reads the
 * live components, places the root and notes the wanted pose; UpdatePose later brings the tree
 * into that pose, so the costlier step can be skipped when the box is missed. A history entry goes
 * through the same TakePose but brings its own place and yaw.
 */
#include "battle/hit_boxes/mob_actor.h"

#include <nlohmann/json.hpp>

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "engine/frame/runtime.h"
#include "engine/platform/assets.h"
#include "gamedata/rewards/battle_score_types.h"

namespace battle {

using simple_cast::AxisAlignedBox;

namespace {

struct PoseTemplates {
    PoseTemplates() {
        // The poses are cut out of one document and turned back into text, which is the form
        // LoadHierarchy is given here. A missing key throws from at().
        const auto poses = nlohmann::json::parse(engine::Assets::ReadText(MobActor::kPosesAsset));
        const std::string IdlePoseSource = poses.at("Idle").dump();
        const std::string CoverRightPoseSource = poses.at("CoverRight").dump();
        const std::string CoverLeftPoseSource = poses.at("CoverLeft").dump();
        const std::string CoverSitPoseSource = poses.at("CoverSit").dump();
        IdlePose.LoadHierarchy(IdlePoseSource);
        CoverRightPose.LoadHierarchy(CoverRightPoseSource);
        CoverLeftPose.LoadHierarchy(CoverLeftPoseSource);
        CoverSitPose.LoadHierarchy(CoverSitPoseSource);
    }

    simple_cast::Transform IdlePose, CoverRightPose, CoverLeftPose, CoverSitPose;
};

}  // namespace

// A character in cover must have a shoot point on the current map, since the handle is
// dereferenced at once.
MobActor::Placement MobActor::Placement::Of(const MobData& mob, const MoveData& move) {
    if (!mob.States.IsInCover()) return {mob.Position, mob.Rotation(), EShootPointType::Stand};
    const auto point = GetCurrentShootPoint(move);
    return {point->Position(), point->Rotation(), point->Type()};
}

MobActor::MobActor(engine::Entity entity, SafeEntityManager manager, std::string name)
    : Actor(entity, std::move(manager), std::move(name)) {
    Root.LoadHierarchy(PoseTemplate(EShootPointType::Stand));
    const auto find = [this](EBodyPart part) {
        auto nodes =
            Root.EnumerateDownward(false, [part](const auto& node) { return node.Tag == static_cast<int>(part); });
        // The first match wins, and a pose without the part fails construction instead of leaving
        // Head or Chest null.
        if (!nodes.MoveNext()) throw std::out_of_range("The pose has no such part");
        return nodes.Current;
    };
    Head = find(EBodyPart::Head);
    Chest = find(EBodyPart::Chest);
}

const simple_cast::Transform& MobActor::PoseTemplate(EShootPointType pose) {
    const auto& poses = Service<PoseTemplates>();
    switch (pose) {
        case EShootPointType::CoverLeft: return poses.CoverLeftPose;
        case EShootPointType::CoverRight: return poses.CoverRightPose;
        case EShootPointType::CoverLow: return poses.CoverSitPose;
        default: return poses.IdlePose;
    }
}

AxisAlignedBox MobActor::GetAABB(Vec3 position, Quat rotation, EShootPointType pose) {
    const auto around = [&](Vec3 offset, Vec3 size) {
        // The offset turns with the character but the size does not, as the box stays along the
        // world's axes. At a yaw of 90 degrees the right-hand offset (1.208, 0.93, 0.168) becomes
        // (0.168, 0.93, -1.208), still with size (0.8, 1.71, 0.8).
        return AxisAlignedBox::Around(position + rotation * offset, size);
    };
    switch (pose) {
        // Rotation is left out: the standing box is as wide as it is deep.
        case EShootPointType::Stand: return {position + IdleBoundingBox.Min, position + IdleBoundingBox.Max};
        case EShootPointType::CoverLeft: return around(CoverLeftBoundingBoxOffset, CoverLeftBoundingBoxSize);
        case EShootPointType::CoverRight: return around(CoverRightBoundingBoxOffset, CoverRightBoundingBoxSize);
        case EShootPointType::CoverLow: return around(CoverSitBoundingBoxOffset, CoverSitBoundingBoxSize);
        default: return {};
    }
}

Handle<ShootPoint> MobActor::GetCurrentShootPoint(const MoveData& move) {
    return Map::Current().GetShootPoint(move.ShootPointId);
}

void MobActor::UpdateBoundingBox() {
    const auto* mob = _manager.TryGetComponent<MobData>(Entity);
    const auto* move = _manager.TryGetComponent<MoveData>(Entity);
    // Without both components the last box, place and pose stay as they were.
    if (!mob || !move) return;
    if (mob->States.MobState() == Mob::EState::Dead) {
        _bounds = {};
        _newPose = EShootPointType::Stand;
        return;
    }
    const auto placement = Placement::Of(*mob, *move);
    Root.SetPosition(placement.Position);
    Root.SetRotation(placement.Rotation);
    _newPose = placement.Pose;
    _bounds = GetAABB(placement.Position, placement.Rotation, placement.Pose);
}

void MobActor::UpdatePose(const ActorHistory& entry) {
    // Neither _newPose nor _bounds changes here, so the next live UpdatePose brings the tree back
    // from the past pose.
    TakePose(entry.Pose);
    Root.SetPosition(entry.Position);
    Root.SetRotation(Euler(0, entry.Rotation, 0));
}

void MobActor::TakePose(EShootPointType pose) {
    if (pose == Pose) return;
    Pose = pose;
    // Only the root's first child takes the pose, which leaves the root's position and rotation to
    // the callers.
    Root.Childs().front()->CopyPose(*PoseTemplate(pose).Childs().front());
}

}  // namespace battle
