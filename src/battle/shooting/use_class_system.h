#pragma once

#include "battle/shooting/use_class.h"
#include "battle/world/system_groups.h"

namespace battle {

/// Steps the timed actions of every mob's weapon: on the server for real, on the client as a prediction.
class Un_UseClassSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.Before = {"ProjectileFlySystem"}}; }

    /// Null for a kind of item that does nothing in battle.
    const UseClass* GetUseClass(UseClassKind kind) const { return kind == _shoot.Kind() ? &_shoot : nullptr; }

protected:
    void OnUpdateProfiled() override;

private:
    void Step(Entity entity, UseClassData& use, MobData& mob, InputData& input);

    ShootUseClass _shoot;
};

}  // namespace battle
