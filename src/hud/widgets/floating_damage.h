#pragma once

#include "battle/shooting/hit_events.h"
#include "engine/scene/instantiate.h"
#include "hud/widgets/hud_widget.h"

namespace engine {
class Text;
}

namespace hud {

/// Throws the damage of each of the player's hits up from where it landed.
class FloatingDamage final : public HudWidget {
public:
    static void Describe(TypeBuilder<FloatingDamage>& type);

    void Awake() override;
    void LateUpdate() override;

    ObjectTemplate FloatingPrefab;
    float Lifetime = 2;  // unscaled seconds; also how long the figure fades, from its first frame
    float Angle = 45;    // degrees up from the right
    float AngleDeviation = 5;
    float StartVelocity = 100;  // canvas units a second
    float G = 100;
    Vec2 Offset{20, 20};
    Color PerksColor{1, 0.6f, 0, 1};  // of a hit through cover
    float PerksScale = 1.2f;
    Color CriticalColor{1, 0, 0, 1};  // of a hit in the head
    float CriticalScale = 1.35f;

private:
    struct HitRecord {
        Vec3 HitPoint;
        float Time;   // unscaled
        float Angle;  // radians
        Handle<Text> Float;
        Vec2 Offset;
        float FadeStart;  // scaled
    };

    void OnMobHit(Entity victim, Entity attacker, const HitComponent& hit);

    std::vector<HitRecord> _hits;
};

}  // namespace hud
