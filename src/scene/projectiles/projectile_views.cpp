/*
 * Draws projectiles with pooled views that leave from the muzzle and merge into the simulated
 * path. Init aims and places a view, Refresh moves it from the projectile's data, Die plays the
 * hit, and Erase hands it back to the world. The tracer and the grenade take their place from
 * BlendedPosition, while the kill-cam bullet follows the projectile directly. A tracer's Awake has
 * to run before its first Init, because it sizes the ring that Init samples into and switches the
 * view off.
 */
#include "scene/projectiles/projectile_views.h"

#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

constexpr float kLongestFlight = 5;  // seconds; the simulation gives a bullet up by then too

}  // namespace

void ProjectileViewBase::Describe(TypeBuilder<ProjectileViewBase>& type) {
    // A tracer counts as Finalized at once, so this hold is the time its trail has to run into the
    // hit.
    type.Field("_dieTimeout", &ProjectileViewBase::_dieTimeout).With(UnitsAttribute(UnitKind::sec));
}

void ProjectileViewBase::Init(const Ray& shootPointRay, Vec3 /*eyePosition*/, float lerpDist) {
    Aim(shootPointRay, lerpDist);
    Owner().SetPositionAndRotation(shootPointRay.Origin, LookRotation(shootPointRay.Direction));
}

void ProjectileViewBase::Aim(const Ray& shootPointRay, float lerpDist) {
    _shootPointRay = shootPointRay;
    _lerpDist = lerpDist;
}

void ProjectileViewBase::Erase() {
    if (const GameWorldView* world = GameWorldView::Current()) world->ReleaseView(*this);
}

// With _lerpDist 10 and 5 flown, the view is halfway between the point 5 along the muzzle ray and
// the projectile. A _lerpDist of 0 avoids the division and gives the projectile's own position.
Vec3 ProjectileViewBase::BlendedPosition(const ProjectileData& projectile) const {
    const float flown = projectile.LinearDistance;
    return Lerp(_shootPointRay.At(flown), projectile.Position, _lerpDist > 0 ? flown / _lerpDist : 1);
}

void BulletView::Describe(TypeBuilder<BulletView>& type) {
    type.Base<ProjectileViewBase>().Field("_bones", &BulletView::_bones).Field("_lengthMult", &BulletView::_lengthMult);
}

void BulletView::Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) {
    ProjectileViewBase::Init(shootPointRay, eyePosition, lerpDist);
    _lengthMultCounter = _lengthMult;
    _startTime = Time::Now();
    SetEnabled(true);
    Sample(shootPointRay.Origin);
}

void BulletView::Awake() {
    SetEnabled(false);
    _positionBuffer.resize(_bones.size());
}

void BulletView::OnPutToPool() {
    SetEnabled(false);
    _samples = 0;
}

void BulletView::Refresh(const ProjectileData& projectile) {
    const Vec3 head = BlendedPosition(projectile);
    // Drawn before sampling, so the newest sample on show is from an earlier refresh. With
    // _lengthMult 3, every third refresh takes a sample.
    DrawTrail(head);
    if (--_lengthMultCounter > 0) return;
    _lengthMultCounter = _lengthMult;
    Sample(head);
}

// The oldest sample drops out when every slot is taken.
void BulletView::Sample(Vec3 position) {
    if (_positionBuffer.empty()) return;
    // The ring fills backwards so that age counts up from _newest: with 4 slots and _newest 0, the
    // next sample goes to slot 3 and SampleAt(1) finds the previous one in slot 0. Adding the size
    // first keeps the unsigned index from wrapping.
    _newest = (_newest + _positionBuffer.size() - 1) % _positionBuffer.size();
    _positionBuffer[_newest] = position;
    _samples = std::min(_samples + 1, _positionBuffer.size());
}

// The bones for which there is no sample yet sit on the bullet.
void BulletView::DrawTrail(Vec3 head) {
    Owner().SetPosition(head);
    // Cannot underflow, as the ring has one slot a bone. With 4 bones and 2 samples, bone 2 takes
    // the newer sample and bone 3 the older.
    const size_t spare = _bones.size() - _samples;
    for (size_t bone = 0; bone < _bones.size(); ++bone) {
        if (bone < spare) {
            _bones[bone]->SetLocalPosition({});
        } else {
            _bones[bone]->SetPosition(SampleAt(bone - spare));
        }
    }
}

// Each frame forgets the oldest sample, so the tail closes up: 3 samples take three frames. The
// point is passed by value because the routine outlives the call to Die.
Task<> BulletView::RunInto(Vec3 hitPoint) {
    for (; _samples > 0; co_await NextFrame()) {
        --_samples;
        DrawTrail(hitPoint);
    }
}

void BulletView::Update() {
    if (Time::Now() - _startTime > kLongestFlight) Erase();
}

void FinalShotBulletView::Describe(TypeBuilder<FinalShotBulletView>& type) {
    type.Base<ProjectileViewBase>()
        .Field("_angularSpeed", &FinalShotBulletView::_angularSpeed)
        .Field("_bulletModel", &FinalShotBulletView::_bulletModel);
}

void FinalShotBulletView::Init(const Ray& shootPointRay, Vec3 eyePosition, float lerpDist) {
    ProjectileViewBase::Init(shootPointRay, eyePosition, lerpDist);
    _startTime = Time::Now();
    SetEnabled(true);
}

void FinalShotBulletView::SetSkin(std::shared_ptr<Texture> texture) {
    for (MeshRenderer* renderer : _bulletModel->GetAllInChildren<MeshRenderer>()) {
        renderer->OwnMaterial().SetTexture(shader_property::kBulletTexture, texture);
    }
}

void FinalShotBulletView::Update() {
    const Quat turn = AngleAxis(_angularSpeed * Time::Delta(), kForward);
    // Normalizing stops rounding errors from building up, since each frame multiplies onto the
    // last result.
    _bulletModel->SetLocalRotation(glm::normalize(_bulletModel->LocalRotation() * turn));
}

void Explosible::Describe(TypeBuilder<Explosible>& type) {
    type.Base<ProjectileViewBase>()
        .Field("_gfx", &Explosible::_gfx)
        .Field("_body", &Explosible::_body)
        .Field("_audoiSource", &Explosible::_audoiSource)
        .Field("_ausioItem", &Explosible::_ausioItem);
}

void Explosible::Init(const Ray& shootPointRay, Vec3 /*eyePosition*/, float lerpDist) {
    Aim(shootPointRay, lerpDist);
    Owner().SetPosition(shootPointRay.Origin);
}

void Explosible::Refresh(const ProjectileData& projectile) {
    const Vec3 position = BlendedPosition(projectile);
    // Has to come before the move, while Position() still gives the previous place.
    Debug::DrawLine(Position(), position, {1, 0, 0, 1}, kLongestFlight);
    Owner().SetPosition(position);
}

// Only the body is hidden; the view itself stays active so that the explosion can play. Finalized
// then waits for the object of _gfx to go inactive, and OnGetFromPool shows the body again.
void Explosible::Die(const ProjectileData& /*projectile*/) {
    _body->SetActive(false);
    if (_gfx) _gfx->Activate();
    if (_audoiSource && _ausioItem.HasValue()) _ausioItem.PlaySimple(_audoiSource, this);
}

}  // namespace scene
