#pragma once

#include "battle/map/surface.h"
#include "scene/views/entity_view.h"

namespace scene {

/// A pool of blood that stays on the floor, wherever above it the hit was.
class BloodSettings final : public Component {
public:
    void SetGroundHeight(float height);
};

/// What a bullet leaves where it strikes. It goes back to its pool when its time is up or its surface is gone.
class ShootMark final : public Component, public IPoolable {
public:
    static void Describe(TypeBuilder<ShootMark>& type);

    /// Tells a blood mark, once it is in place, where the floor is.
    void Init(float floorHeight);

    void Awake() override { _hqBlood = Owner().GetInChildren<BloodSettings>(true); }
    void Update() override;
    void OnDisable() override;
    void OnGetFromPool() override;
    void OnPutToPool() override { Owner().SetActive(false); }

    int32_t InfoId = 0;  // names its pool

private:
    void ReturnToPool();

    float _liveTime = 2;           // seconds
    float _time = 0;               // left
    bool _returnInUpdate = false;  // it is giving itself back
    Handle<BloodSettings> _hqBlood;
};

/// A prop that a bullet breaks. Its object has a collider and a surface.
class BreakableProp final : public Component {
public:
    static void Describe(TypeBuilder<BreakableProp>& type);

    void Break();
    void Awake() override { Surface = Owner().Get<SurfaceMaterialType>(); }

    Handle<Object> ActivateOnBreak;  // without one the prop just goes
    Handle<SurfaceMaterialType> Surface;
};

/// Throws the bodies under `Parts` apart.
class FinalShotHeadExplode final : public Component {
public:
    static void Describe(TypeBuilder<FinalShotHeadExplode>& type);

    void Start() override;

    Handle<Object> Parts;
    float Impulse = 10;
};

}  // namespace scene
