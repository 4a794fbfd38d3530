#pragma once

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "core/entities/safe_entity_manager.h"

namespace engine {
struct AnimationCurve;
}

namespace battle {

/// What a kind of item does in a mob's hand. Each operation answers with the timed action that it has begun, if any.
class UseClass {
public:
    struct ActionTime {
        bool HasStartedAction() const { return ActionTimeMiliseconds != 0; }
        float TotalSeconds() const { return ActionTimeMiliseconds / 1000.0f; }

        uint16_t ActionTimeMiliseconds = 0;
    };
    static const ActionTime NoAction;

    /// Where a look ends. When it meets nothing, that is a point very far away.
    struct RaycastHit {
        bool IsHit = false;
        Vec3 Normal;
        Vec3 Point;
    };

    virtual ~UseClass() = default;

    virtual UseClassKind Kind() const = 0;
    /// The item has come into the hand.
    virtual ActionTime Init(MobData& /*mob*/) const { return {}; }
    /// The trigger is held and the mob is ready.
    virtual ActionTime TryStartAction(const SafeEntityManager& manager, Entity mobEntity, MobData& mob,
                                      UseClassData& use, InputData& input) const = 0;
    virtual ActionTime ActionDone(MobData& mob, InputData& input) const;
    virtual ActionTime Idle(MobData& /*mob*/, InputData& /*input*/) const { return {}; }

    /// From the mob's fire origin along its look, or towards what the screen ray meets.
    static Ray GetCreatureFireRay(const MobData& mob, std::optional<Ray> screenRay, float maxDistance);
    static RaycastHit Raycast(const Ray& ray, float maxDistance);
};

inline constexpr UseClass::ActionTime UseClass::NoAction{};

/// A rifle: it is taken out, fires one bullet for each pull, works its bolt and reloads.
class ShootUseClass final : public UseClass {
public:
    UseClassKind Kind() const override { return UseClassKind::ShootHit; }
    ActionTime Init(MobData& mob) const override;
    ActionTime TryStartAction(const SafeEntityManager& manager, Entity mobEntity, MobData& mob, UseClassData& use,
                              InputData& input) const override;
    ActionTime ActionDone(MobData& mob, InputData& input) const override;
    ActionTime Idle(MobData& mob, InputData& input) const override;

    /// A client reloads only when the server says so.
    /// The same whether or not it is the first call of a reload (firstCall), so it is not asked.
    static ActionTime StartReloadAction(MobData& mob, const InputData& input);
    static ActionTime StartBoltAction(MobData& mob);
    // A unit of deviation is 1 mm at 10 m.
    static Vec2 GetDispersionDeviation(const MobData& mob, const AnimationCurve& curve);
    static void ApplyDeviation(Ray& ray, Vec3 up, Vec2 deviation);

private:
    ActionTime FinishReloadStep(MobData& mob, InputData& input) const;
};

/// Marks a mob whose view turns its head towards a target by itself.
struct TargetSnappingComponent {
    static constexpr float SnapSpeed = 0.1f;  // of the remaining angle in each frame
};

}  // namespace battle
