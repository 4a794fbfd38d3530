#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace battle {
class InputData;
class MobData;
struct TransformData;
}  // namespace battle

namespace modes {

/// Destroys the frame's events, and wipes what has happened to each mob in it.
class CleanUpSystem final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

    /// Clears both combat event flag sets and the drone's targets.
    static void ClearMobEventsData(MobData& mob);
    static void ClearTransformDataData(TransformData& transform);

protected:
    void OnCreate() override;
    void OnUpdateProfiled() override;

private:
    EntityQuery _events;  // the entities that carry `EventTag`
};

/// Forgets the orders that hold for one tick.
class CleanUpInputSystem final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

    /// Clears the one-shot actions; the look, the client time, the zoom, the pause and the server's reload stay.
    static void ClearInput(InputData& input);

protected:
    /// Runs only while some entity has input.
    void OnCreate() override;
    void OnUpdateProfiled() override;
};

}  // namespace modes
