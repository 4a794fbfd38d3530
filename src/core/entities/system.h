#pragma once

#include "core/entities/entity_extensions.h"

namespace core {

/// Which worlds get a system.
enum class ECS_SystemFeatures : int32_t {
    Undefined = 0,
    Lobby = 1,
    BattleClient = 2,
    BattleServer = 4,
    Battle = 6,
    All = 7
};

/// Base of every system of the game. A system says where it runs, or inherits that, and its folder's RegisterTypes
/// lists it in ECSBootstrapper::Register:
///
///     using Group = ShootingGroup;  // a group names its own parent in the same way
///     static constexpr auto Feature = ECS_SystemFeatures::Battle;
///     static SystemOrder Order() { return {.After = {"ProjectileFlySystem"}}; }  // if it matters
class QuarnComponentSystem : public ComponentSystem {
public:
    static constexpr auto Feature = ECS_SystemFeatures::Undefined;

    float ElapsedTime() const { return static_cast<float>(World().ElapsedTime()); }
    float UnscaledTime() const;
    SafeEntityManager EntityManager() const { return World(); }

protected:
    /// The work of one frame. The entity operations address this system's world, and what it throws is logged.
    virtual void OnUpdateProfiled() {}

private:
    void OnUpdate() final;
};

}  // namespace core
