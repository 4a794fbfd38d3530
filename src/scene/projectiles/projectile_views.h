#pragma once

#include "battle/projectiles/projectile_data.h"
#include "framework/audio/audio_item.h"
#include "scene/views/entity_view.h"

namespace engine {
class Texture;
}

namespace scene {

/// The pooled picture of one projectile. It starts at the muzzle, while the projectile starts at the shooter's eye.
class IProjectileView : public IPoolable {
public:
    virtual Vec3 Position() const = 0;
    /// It joins the projectile over the first `lerpDist` metres.
    virtual void Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) = 0;
    virtual void Refresh(const ProjectileData& projectile) = 0;
    /// The projectile has hit something.
    virtual void Die(const ProjectileData& projectile) = 0;
    /// It has vanished without a hit.
    virtual void Erase() = 0;
    virtual void End() = 0;

    /// Whether its dying effect is over, and for how many seconds the projectile is held after that.
    virtual bool Finalized() const = 0;
    virtual float DieTimeout() const = 0;
};

/// Ties a projectile to its view.
struct ProjectileViewComponent {
    enum class ViewState : int32_t { Driven, Finalize, AwaitDieTimeout, End };

    ViewState State = ViewState::Driven;
    float DieTimeout = 0;
    int32_t ProjectileView = -1;  // the view's id in the pools
};

/// What the three views share: the flight from the muzzle, and the way back into the pool.
class ProjectileViewBase : public Component, public IProjectileView {
public:
    static void Describe(TypeBuilder<ProjectileViewBase>& type);

    Vec3 Position() const final { return Owner().Position(); }
    void Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) override;
    void Erase() final;
    void End() final { Erase(); }
    bool Finalized() const override { return true; }
    float DieTimeout() const override { return _dieTimeout; }

    void OnGetFromPool() override {}
    void OnPutToPool() override {}

protected:
    void Aim(const Ray& shootPointRay, float lerpDist);
    Vec3 BlendedPosition(const ProjectileData& projectile) const;

private:
    // No editor runs beside the game, so the views have no switch to pause it when they fire.
    float _dieTimeout = 0;
    Ray _shootPointRay;
    float _lerpDist = 0;
};

/// A tracer: a row of bones that trails behind the bullet, and runs into the place where it hit.
class BulletView final : public ProjectileViewBase {
public:
    static void Describe(TypeBuilder<BulletView>& type);

    void Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) override;
    void Refresh(const ProjectileData& projectile) override;
    void Die(const ProjectileData& projectile) override { StartRoutine(RunInto(projectile.Position)); }

    void Awake() override;
    void Update() override;
    void OnPutToPool() override;

private:
    void Sample(Vec3 position);
    Vec3 SampleAt(size_t age) const { return _positionBuffer[(_newest + age) % _positionBuffer.size()]; }
    void DrawTrail(Vec3 head);
    Task<> RunInto(Vec3 hitPoint);

    std::vector<Handle<Object>> _bones;
    int _lengthMult = 1;  // refreshes to a sample

    [[maybe_unused]] Vec3 _eyePosition;  // never written: the trail starts at the muzzle
    std::vector<Vec3> _positionBuffer;   // a ring of one slot a bone, so that a flight allocates nothing
    size_t _newest = 0;                  // the slot of the newest sample
    size_t _samples = 0;
    int _lengthMultCounter = 0;
    float _startTime = 0;
};

/// The spinning bullet of the kill-cam.
class FinalShotBulletView final : public ProjectileViewBase {
public:
    static void Describe(TypeBuilder<FinalShotBulletView>& type);

    void SetSkin(std::shared_ptr<Texture> texture);

    void Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) override;
    void Refresh(const ProjectileData& projectile) override { Owner().SetPosition(projectile.Position); }
    void Die(const ProjectileData& /*projectile*/) override {}

    void Awake() override { SetEnabled(false); }
    void Update() override;
    void OnPutToPool() override { SetEnabled(false); }

private:
    float _angularSpeed = 25000;  // degrees a second
    Handle<Object> _bulletModel;
    float _startTime = 0;
};

/// A grenade and its explosion.
class Explosible final : public ProjectileViewBase {
public:
    static void Describe(TypeBuilder<Explosible>& type);

    void Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) override;
    void Refresh(const ProjectileData& projectile) override;
    void Die(const ProjectileData& projectile) override;
    bool Finalized() const override { return !_gfx || !_gfx->Owner().ActiveSelf(); }
    float DieTimeout() const override { return 0; }  // gone as soon as the explosion is over
    void OnGetFromPool() override { _body->SetActive(true); }

private:
    Handle<DisableTimeout> _gfx;
    Handle<Object> _body;
    Handle<AudioSource> _audoiSource;
    AudioItem _ausioItem;
};

}  // namespace scene
