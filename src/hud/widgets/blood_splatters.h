#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "hud/widgets/hud_widget.h"

namespace hud {

class BloodSplatters;

/// One splat on the screen. It fades in the last second of its life, and then waits, inactive, to be used again.
class BloodSplatAnimator final : public Component {
public:
    void Init(BloodSplatters& parent) { _parent = &parent; }
    /// Both start a life of the parent's lifetime.
    void Animate(std::vector<Sprite> sprites);
    void Show(Sprite sprite);
    bool IsActive() const { return Owner().ActiveInHierarchy(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Owner().SetActive(false); }

private:
    void Reset();
    Task<> Play(std::vector<Sprite> sprites);

    Handle<Image> _img;
    Color _defaultColor;
    float _startTime = 0;  // unscaled seconds
    BloodSplatters* _parent = nullptr;
};

/// Splashes the edges of the screen whenever the pawn loses health; armour alone does not bleed.
class BloodSplatters final : public HudWidget {
public:
    /// The pictures of one running splat.
    struct BloodSplat {
        static void Describe(TypeBuilder<BloodSplat>& type);

        std::vector<Sprite> Blood;
    };

    static void Describe(TypeBuilder<BloodSplatters>& type);

    void StartBlood();

    void Update() override;

    float DoNotSpawnRadius = 500;  // canvas units about the middle
    ObjectTemplate BloodSplatPrefab;
    float Lifetime = 5;        // unscaled seconds
    float PulseFrequency = 1;  // Hz
    uint8_t SplattersCountPerHit = 2;
    std::vector<BloodSplat> BloodSprites;
    uint8_t StaticsCountPerHit = 10;
    std::vector<Sprite> BloodStatic;

private:
    void OnMyMobSpawned() override { _lastHealth = 0; }
    BloodSplatAnimator& GetBloodAnimator(bool animated);
    Vec2 FindPlace(bool inTopBand) const;

    std::vector<Handle<BloodSplatAnimator>> _splats;
    float _startTime = -kInfinity;
    int _lastHealth = 0;
};

}  // namespace hud
