#pragma once

#include "battle/movement/path_cache.h"
#include "battle/movement/point_occupancy.h"
#include "battle/world/system_groups.h"

namespace battle {

class InputData;
class MobData;
class MoveData;
class UseClassData;
struct Pathfinder;

/// Walks mobs from shoot point to shoot point. The server decides every move; a client replays those of its own mob.
/// The paths and the free points are asked through this class too.
class Movement_PathSystem final : public QuarnComponentSystem, public PathCache, public PointOccupancy {
public:
    using Group = MovementGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

    using Pathfinder = battle::Pathfinder;

    /// Turns a request to go left, right or to a group into a move, if there is a free point.
    static void TrySwitchPosition(Entity entity, const MobData& mob, const InputData& input, MoveData& move);

protected:
    void OnUpdateProfiled() override;
    void OnStopRunning() override { ClearPathCache(); }

private:
    void StepMob(Entity entity, MobData& mob, const InputData& input, MoveData& move, UseClassData& use);
    void SetOff(MobData& mob, const MoveData& move, UseClassData& use);
};

}  // namespace battle
