#pragma once

#include "battle/hit_boxes/actor.h"

namespace battle {

class MobData;
class MoveData;
class ShootPoint;

/// The hit boxes of a player's character: body, head, arms and legs, standing or in one of three cover poses.
class MobActor final : public simple_cast::Actor {
public:
    /// Where a character's hit boxes belong: at its shoot point while it is in cover, else where it stands.
    struct Placement {
        static Placement Of(const MobData& mob, const MoveData& move);

        Vec3 Position;
        Quat Rotation;
        EShootPointType Pose;
    };

    static constexpr simple_cast::AxisAlignedBox IdleBoundingBox{{-0.5f, 0.1f, -0.5f}, {0.5f, 1.8f, 0.5f}};
    static constexpr Vec3 CoverRightBoundingBoxOffset{1.208f, 0.93f, 0.168f};
    static constexpr Vec3 CoverRightBoundingBoxSize{0.8f, 1.71f, 0.8f};
    static constexpr Vec3 CoverLeftBoundingBoxOffset{-1.274f, 0.93f, 0.168f};
    static constexpr Vec3 CoverLeftBoundingBoxSize{0.7f, 1.75f, 0.7f};
    static constexpr Vec3 CoverSitBoundingBoxOffset{0, 0.57f, 0.168f};
    static constexpr Vec3 CoverSitBoundingBoxSize{0.8f, 1.1f, 0.8f};

    /// Where the four poses of the hit boxes are kept, in metres. The figures' animations are made to match them.
    static constexpr std::string_view kPosesAsset = "design/hit_box_poses.json";

    MobActor(engine::Entity entity, SafeEntityManager manager, std::string name);

    /// Read once a run. Throws engine::FileError when the poses are missing.
    static const simple_cast::Transform& PoseTemplate(EShootPointType pose);
    static simple_cast::AxisAlignedBox GetAABB(Vec3 position, Quat rotation, EShootPointType pose);
    static Handle<ShootPoint> GetCurrentShootPoint(const MoveData& move);

    void UpdateBoundingBox() override;
    void UpdatePose() override { TakePose(_newPose); }
    void UpdatePose(const ActorHistory& entry) override;

    EShootPointType Pose = EShootPointType::Stand;  // of the tree
    simple_cast::Transform* Head = nullptr;
    simple_cast::Transform* Chest = nullptr;

private:
    void TakePose(EShootPointType pose);

    EShootPointType _newPose = EShootPointType::Stand;  // of the character
};

}  // namespace battle
