#include "battle/map/map.h"
#include "battle/map/surface.h"
#include "battle/projectiles/projectile_systems.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/log/debug.h"
#include "services/metrics/stovelog.h"

namespace battle {
namespace {

using FlightHit = ProjectileFlySystem::Hit;

constexpr float kStep = ProjectileFlySystem::kStepSeconds;
constexpr Vec3 kBulletGravity{0, -9.8f, 0};
constexpr size_t kMaxObstaclesInAStep = 8;

bool Pierces(ProjectileData& bullet, const Collider& obstacle) {
    const auto* surface = obstacle.Owner().Get<SurfaceMaterialType>();
    const MaterialDensity density = surface ? surface->Density : MaterialDensity::Default;
    if (density != MaterialDensity::Penetrable) {
        const bool isPiercing = bullet.BulletType != EBullet::Bullet && bullet.BulletType != EBullet::GrenadeFrag;
        if (density == MaterialDensity::Unpenetrable || !isPiercing) return false;
        bullet.BulletType = EBullet::CoverPiercedBullet;
    }
    bullet.SetObstaclePierced(true);
    return true;
}

std::optional<FlightHit> CastAtCharacters(Vec3 from, Vec3 to, MobId source, float time) {
    const auto& actors = Map::Current().Physics();
    const auto found = actors.Linecast({from, to}, actors.Find(source), source.SessionId(), time);
    if (!found) return std::nullopt;
    return FlightHit{found->Hit.HitPoint,
                     found->Hit.Normal,
                     ProjectileHitState::MobHit,
                     static_cast<EBodyPart>(found->Hit.Tag),
                     nullptr,
                     found->Actor->Entity};
}

std::optional<FlightHit> CastAtWorld(ProjectileData& bullet, Vec3 from, Vec3 to, int layerMask) {
    const TimerToken timer = Stovelog::Timer("physxcasttime");
    const simple_cast::Segment stretch(from, to);
    if (stretch.Length == 0) return std::nullopt;
    // One buffer for every cast of the process: the worlds that share it never step at the same time.
    static std::array<RaycastHit, kMaxObstaclesInAStep> obstacles;
    const int count = Physics::RaycastNonAlloc({from, stretch.Direction}, obstacles, stretch.Length, layerMask);
    for (const RaycastHit& hit : std::span(obstacles).first(count)) {
        if (Pierces(bullet, *hit.Collider)) continue;
        return FlightHit{hit.Point, hit.Normal, ProjectileHitState::ObstacleHit, {}, hit.Collider, {}};
    }
    return std::nullopt;
}

void TakeStep(ProjectileData& bullet) {
    if (!bullet.IsBot() && bullet.KWindSail != 0) {  // bots aim without ballistics
        // The sail is the share of the square of the speed that the air takes in one step, whatever the step's length.
        const Vec3 drag = bullet.Velocity * Length(bullet.Velocity) * bullet.KWindSail;
        bullet.Velocity += (kBulletGravity + bullet.Wind) * kStep - drag;
    }
    const Vec3 next = bullet.Position + bullet.Velocity * kStep;
    bullet.SimulationTime += kStep;
    bullet.OldPosition = bullet.Position;
    ++bullet.Step;

    const int mask = bullet.IsFakeShot() ? BattleLayers::kObstaclesMask : BattleLayers::kBulletMask;
    const auto hit =
        ProjectileFlySystem::Linecast(bullet, bullet.Position, next, mask, bullet.Source, bullet.SimulationTime);
    bullet.Position = hit ? hit->Position : next;
    bullet.LinearDistance += Distance(bullet.OldPosition, bullet.Position);
    if (!hit) return;

    bullet.HitState = hit->HitState;
    bullet.HitNormal = hit->Normal;
    if (hit->HitState == ProjectileHitState::ObstacleHit) {
        bullet.HitColliderId = hit->Obstacle->InstanceId();
    } else {
        bullet.Target = hit->Target;
        bullet.HitPart = hit->HitPart;
    }
}

/// Keeps the bullet up to one step ahead of real time, from the tick in which it is fired.
void Fly(ProjectileData& bullet) {
    const float elapsed = Time::Real() - bullet.StartFlyRealTime;
    // Our real clock stands still within a frame, so a bullet fired in this frame has no elapsed time yet: its first
    // step is taken all the same.
    const auto isBehind = [&] { return bullet.Step == 0 || bullet.Step * kStep < elapsed; };
    // After a stall the step counter runs out first, and the bullet is then erased for its age.
    while (bullet.HitState == ProjectileHitState::Nothing && isBehind() && bullet.Step < UINT8_MAX) TakeStep(bullet);
}

/// The kill-cam's bullet flies on game time, straight into its target's head.
void FlyFinalShot(ProjectileData& bullet, float delta) {
    const Vec3 target = bullet.Wind;
    const float reach = Length(bullet.Velocity) * delta;
    bullet.OldPosition = bullet.Position;
    if (Distance(bullet.Position, target) > reach) {
        bullet.Position += bullet.Velocity * delta;
        bullet.LinearDistance += reach;
        bullet.SimulationTime += delta;
        return;
    }
    bullet.Position = target;
    bullet.HitNormal = Normalized(bullet.OldPosition - target);
    bullet.HitState = ProjectileHitState::MobHit;
    bullet.HitPart = EBodyPart::Head;
}

}  // namespace

std::optional<FlightHit> ProjectileFlySystem::Linecast(ProjectileData& bullet, Vec3 from, Vec3 to, int layerMask,
                                                       MobId source, float time) {
    const auto character =
        layerMask & BattleLayers::kHitBoxesMask ? CastAtCharacters(from, to, source, time) : std::nullopt;
    const int worldMask = layerMask & ~BattleLayers::kHitBoxesMask;
    const auto obstacle =
        worldMask ? CastAtWorld(bullet, from, character ? character->Position : to, worldMask) : std::nullopt;
    return obstacle ? obstacle : character;
}

void ProjectileFlySystem::OnUpdateProfiled() {
    World().ForEach<ProjectileData>([this](ProjectileData& bullet) {
        if (bullet.State != ProjectileState::Driven || bullet.HitState != ProjectileHitState::Nothing) return;
        if (bullet.IsFinalShot()) return FlyFinalShot(bullet, World().DeltaTime());
        try {
            Fly(bullet);
        } catch (const std::exception& exception) {
            Debug::LogError("Bullet of player {0} caused exception {1}, remove bad bullet", bullet.Source, exception);
            bullet.State = ProjectileState::Destroy;
        }
    });
}

}  // namespace battle
