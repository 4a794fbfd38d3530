#pragma once

#include "engine/entities/entity.h"
#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace engine {
class Camera;
}
namespace battle {
class MobData;
}
namespace scene {
class MobView;
}

namespace hud {

class Hud;

/// Base of what stands under the HUD and follows the local player, whom it knows from the first spawn on.
class HudWidget : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<HudWidget>& type);

    void Awake() override;

protected:
    /// A character that is on view.
    struct SeenMob {
        Entity Id;
        const MobData& Mob;
        MobView& View;
    };

    /// Everybody's but the local player's, valid until the next call.
    const std::vector<SeenMob>& OtherMobs() const;
    Camera& Eye() const;
    /// Where the point of the world appears in its own rectangle; none behind the camera.
    std::optional<Vec2> Project(Vec3 point) const;
    bool IsInSight(Vec3 point) const;
    /// A share of the screen's height.
    float ScreenSizeOf(Entity mob) const;

    /// At each new life.
    virtual void OnMyMobSpawned() {}

    Handle<Hud> _hud;
    Entity _myPlayer;
    Entity _myMob;
    uint8_t _myTeam = 0;

private:
    mutable std::vector<SeenMob> _seenMobs;  // refilled each frame in its place, so that the frame allocates nothing
};

}  // namespace hud
