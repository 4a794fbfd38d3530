/*
 * Each frame, both firing components take the pawn's fire ray, choose the mob whose place lies
 * nearest to it seen from above, and trace a test bullet towards that mob's neck. Only if the
 * trace meets a target do they write the direction and the use state into the pawn's input. They
 * differ in which mobs they accept and in how far they may turn the shot away from the aim.
 */
#include "scene/camera/auto_fire.h"

#include "battle/map/surface.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/projectiles/projectile_systems.h"
#include "battle/shooting/use_class.h"
#include "core/entities/entity_extensions.h"
#include "engine/types/type_builder.h"
#include "gamedata/weapons/weapon_info.h"
#include "modes/session/game_mode_data.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

constexpr float kTestShotReach = 1000;
constexpr float kNeckOffset = -0.25f;     // from the head
constexpr float kFarthestMiss = 100'500;  // metres: a mob further off the line of fire is no target

/// Seen from above, from the point to the line of fire.
float MissOf(const Ray& fire, Vec3 point) {
    const Vec3 way = Normalized(Flat(fire.Direction));
    const Vec3 offset = Flat(point - fire.Origin);
    // The clamp keeps points behind the shooter from counting as near the line. Firing along +Z
    // from the origin, a point at x 3, z 4 misses by 3, but one at x 3, z -4 is measured from the
    // origin and misses by 5.
    return Distance(offset, way * std::max(Dot(offset, way), 0.0f));
}

/// The neck of the mob nearest to the line of fire, among those whose place `counts`.
std::optional<Vec3> FindTarget(Entity pawn, const Ray& fire, const std::function<bool(Vec3)>& counts) {
    const MobView* best = nullptr;
    float bestMiss = kFarthestMiss;
    for (const MobView* view : MobView::AllMobViews()) {
        // Apart from the pawn itself, mobs are not told apart by side or by hit points; any such
        // limit has to come from `counts`.
        if (!view || view->Entity() == pawn || !HasComponent<MobData>(view->Entity()) || !counts(view->Position()))
            continue;
        const float miss = MissOf(fire, view->Position());
        if (miss < bestMiss) {
            best = view;
            bestMiss = miss;
        }
    }
    return best ? std::optional(best->GetHeadPosition(kNeckOffset)) : std::nullopt;
}

void FireIfItHits(const PlayerController& player, const MobData& shooter, const Ray& fire, Vec3 direction) {
    ProjectileData bullet;
    bullet.BulletType = EBullet::CoverPiercingBullet;
    // The direction may come in at any length. It must be a unit vector for the test shot to reach
    // its full distance.
    const Ray shot{fire.Origin, Normalized(direction)};
    const auto hit =
        ProjectileFlySystem::Linecast(bullet, shot.Origin, shot.At(kTestShotReach), BattleLayers::kBulletMask,
                                      shooter.Id(), player.GameWorld().LocalGame().PlayTimeSynced());
    // The target that was hit is not compared with the mob that was chosen, so another one
    // standing in the way also triggers the shot.
    if (!hit || hit->Target.IsNull()) return;
    auto& input = GetComponent<InputData>(player.Pawn());
    input.FireDirection = shot.Direction;
    input.SetUseState(true);
}

}  // namespace

void AutoFire::Describe(TypeBuilder<AutoFire>& type) {
    type.Field("_playerController", &AutoFire::_playerController).Field("_snapDistance", &AutoFire::_snapDistance);
}

void AutoFire::Update() {
    const Entity pawn = _playerController->Pawn();
    const auto* mob = TryGetComponent<MobData>(pawn);
    if (!mob) return;
    const Ray fire = UseClass::GetCreatureFireRay(*mob, std::nullopt, kTestShotReach);
    const auto target = FindTarget(pawn, fire, [](Vec3) { return true; });
    if (!target) return;

    const Vec3 toTarget = Normalized(*target - fire.Origin);
    const bool snaps = MissOf(fire, *target) <= _snapDistance;
    // Beyond the snap distance only the height is corrected and the heading stays the player's.
    // Aiming along +Z at a neck 10 ahead, 1 aside and 1 below gives about (0, -0.1, 1), which hits
    // only if the body is wide enough to reach that line.
    FireIfItHits(*_playerController, *mob, fire,
                 snaps ? toTarget : Vec3(fire.Direction.x, toTarget.y, fire.Direction.z));
}

void AutoFireRange::Describe(TypeBuilder<AutoFireRange>& type) {
    type.Field("_playerController", &AutoFireRange::_playerController)
        .Field("_snapDistance", &AutoFireRange::_snapDistance);
}

void AutoFireRange::Update() {
    const Entity pawn = _playerController->Pawn();
    const auto* mob = TryGetComponent<MobData>(pawn);
    // The weapon's range is read from the item in hand, so empty hands have to end the update
    // here.
    if (!mob || mob->GetItemInHand.Type().IsNone()) return;

    const auto& weapon = mob->GetItemInHand.Type().RequiredInfo<ShootTypeInfo>();
    // The angle is that of the whole cone, so each side gets half: 60 degrees give a sine of 0.5.
    const float coneSine = std::sin(weapon.ShootRangeAngle / 2.0f * kDegToRad);
    const Ray fire = UseClass::GetCreatureFireRay(*mob, std::nullopt, kTestShotReach);
    const Vec3 forward = Normalized(Flat(fire.Direction));
    const Vec3 right = Cross(forward, kUp);
    const auto target = FindTarget(pawn, fire, [&](Vec3 place) {
        const Vec3 offset = Flat(place - fire.Origin);
        const float squared = SqrLength(offset);
        const Vec3 way = Normalized(offset);
        // The distance is compared squared, which saves a root. The dot with `right` is the sine
        // of the angle off the aim, and is the same for 30 and 150 degrees, so the dot with
        // `forward` is needed to drop mobs behind.
        return squared >= weapon.ShootRangeNear * weapon.ShootRangeNear &&
               squared <= weapon.ShootRangeFar * weapon.ShootRangeFar && std::abs(Dot(right, way)) <= coneSine &&
               Dot(forward, way) >= 0;
    });
    if (target) FireIfItHits(*_playerController, *mob, fire, *target - fire.Origin);
}

void EnemyHighlighter::Describe(TypeBuilder<EnemyHighlighter>& type) {
    type.Field("_playerController", &EnemyHighlighter::_playerController);
}

}  // namespace scene
