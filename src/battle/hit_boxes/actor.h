#pragma once

#include "battle/hit_boxes/transform.h"
#include "battle/map/shoot_point_type.h"
#include "core/entities/safe_entity_manager.h"

namespace battle {

/// Where a character stood in one past tick.
struct ActorHistory {
    bool IsAlive() const { return Health != 0; }

    float Time = 0;  // the session's play time
    Vec3 Position;
    float Rotation = 0;  // yaw in degrees
    simple_cast::AxisAlignedBox Bounds;
    EShootPointType Pose = EShootPointType::Stand;
    uint16_t Armor = 0;
    uint16_t Health = 0;
};

}  // namespace battle

namespace battle::simple_cast {

/// The hit boxes of one character or NPC, and a box around them that most bullets miss.
class Actor : Pinned {
public:
    /// Throws for the null entity.
    Actor(engine::Entity entity, SafeEntityManager manager, std::string name);
    virtual ~Actor() = default;

    const AxisAlignedBox& Bounds() const { return _bounds; }
    bool Exists() const { return _manager.Exists(Entity); }
    virtual std::string ToString() const;

    /// Against the actor as it stands now.
    virtual std::optional<HitResult> Linecast(const Segment& segment);
    /// Against the actor as it stood then.
    virtual std::optional<HitResult> Linecast(const Segment& segment, const ActorHistory& entry);

    void Update();
    virtual void UpdateBoundingBox() = 0;
    virtual void UpdatePose() = 0;
    virtual void UpdatePose(const ActorHistory& entry) = 0;

    Transform Root;
    const engine::Entity Entity;
    std::string Name;

protected:
    AxisAlignedBox _bounds;
    SafeEntityManager _manager;
};

}  // namespace battle::simple_cast
