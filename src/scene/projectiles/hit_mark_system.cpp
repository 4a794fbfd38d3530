/*
 * Leaves the marks of shots: holes on obstacles, blood on characters, and props that break. For
 * each projectile it first handles what was passed through between the old and the new position,
 * then, once, the final hit. Shots of humans break the props on their path, while a bot's shot
 * breaks one near its hit, by chance and only with a human close by. Ray hits share one buffer, so
 * a result is valid only until the next query.
 */
#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/render/effects/particle_system.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"
#include "pve/npc/npc_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_view_systems.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

// Lifts a mark off the surface, so that the two don't lie in one plane and flicker.
constexpr float kAboveTheSurface = 0.01f;

ShootMark& PlaceMark(EBullet bullet, MaterialType material, Vec3 position, Vec3 facing) {
    ShootMark& mark = GameWorldView::Current()->Assets().GetShootMark(bullet, material);
    mark.Owner().SetPositionAndRotation(position, LookRotation(facing));
    return mark;
}

void DrawObstacleHitMark(MaterialType material, Object* parent, Vec3 position, Vec3 normal) {
    PlaceMark(EBullet::Bullet, material, position + normal * kAboveTheSurface, normal).Owner().SetParent(parent, true);
}

ShootMark& PlaceBlood(EBullet bullet, const ProjectileData& projectile, const Object& victim) {
    ShootMark& mark =
        PlaceMark(bullet, ProjectileHitMarkSystem::GetMaterial(projectile.HitPart),
                  projectile.Position + projectile.HitNormal * kAboveTheSurface, Flat(projectile.HitNormal));
    // Gives the mark the height at which the victim stands.
    mark.Init(victim.Position().y);
    return mark;
}

bool IsAnyHumanNear(Vec3 position, float distance) {
    // Looks only at the local session's mobs and skips bots; a human at exactly the given distance
    // does not count.
    return std::ranges::any_of(EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId()), [&](Entity entity) {
        const auto* mob = TryGetComponent<MobData>(entity);
        return mob && !mob->IsBot() && Distance(mob->Position, position) < distance;
    });
}

}  // namespace

// Of equal distances the first found wins.
BreakableProp* ProjectileHitMarkSystem::GetNearestBreakableProp(Vec3 position) {
    const int count = Physics::OverlapSphereNonAlloc(position, _breakablePropSeekDistance, _breakablePropsHitBuffer,
                                                     ViewLayers::kBreakablesMask);
    // Only the first count entries belong to this query; those behind them may be left from an
    // earlier one.
    const auto props = std::span(_breakablePropsHitBuffer).first(static_cast<size_t>(count));
    const auto nearest = std::ranges::min_element(
        props, {}, [&](const Collider* prop) { return Distance(prop->Owner().Position(), position); });
    // Null both when nothing is in reach and when the nearest collider carries no BreakableProp;
    // the next nearest is not tried.
    return nearest != props.end() ? (*nearest)->Owner().Get<BreakableProp>() : nullptr;
}

// The span looks into the shared buffer, so a second call while the first result is being walked
// would change it underneath the loop.
std::span<const RaycastHit> ProjectileHitMarkSystem::HitsBetween(Vec3 from, Vec3 to, int layerMask) {
    const int count =
        Physics::RaycastNonAlloc({from, Normalized(to - from)}, _hitsBuffer, Distance(from, to), layerMask);
    return std::span(_hitsBuffer).first(static_cast<size_t>(count));
}

void ProjectileHitMarkSystem::OnExecute(ProjectileData& projectile) {
    if (projectile.ObstaclePierced()) DrawPiercingMarks(projectile.OldPosition, projectile.Position);
    // Cleared after the drawing, so that one piercing is marked once and not again in each later
    // frame.
    projectile.SetObstaclePierced(false);
    if (!projectile.IsBot()) CheckBreakableProps(projectile.OldPosition, projectile.Position);

    const bool hasHit =
        projectile.State != ProjectileState::Driven && projectile.HitState != ProjectileHitState::Nothing;
    if (!hasHit || projectile.HitHappend()) return;
    // The projectile can live on for several frames after its hit, and this keeps the mark from
    // being drawn in each. It is set even when blood is switched off, so enabling blood later
    // doesn't bring up an old hit.
    projectile.SetHitHappend(true);
    if (projectile.HitState == ProjectileHitState::ObstacleHit) {
        DrawObstacleHit(projectile);
    } else if (core::Game::Settings()->EnableBlood) {
        DrawBlood(projectile);
    }
}

void ProjectileHitMarkSystem::DrawBlood(const ProjectileData& projectile) {
    if (TryGetComponent<MobData>(projectile.Target)) {
        MobView* view = MobView::FindMobView(projectile.Target, MobView::ESearchType::Enabled);
        // Blood isn't drawn on a character shown in the View1 variant.
        if (!view || view->Variant == ViewVariant::View1) return;
        // Grenade fragments keep their own blood; every other kind of bullet shares one.
        const EBullet bullet = projectile.BulletType == EBullet::GrenadeFrag ? EBullet::GrenadeFrag : EBullet::Bullet;
        const ShootMark& mark = PlaceBlood(bullet, projectile, view->Owner());
        // The view is told of the blood's particle systems, which it did not create itself.
        for (ParticleSystem* particles : mark.Owner().GetAllInChildren<ParticleSystem>()) view->AddParticle(*particles);
    } else if (const NpcView* npc = NpcView::FindView(projectile.Target)) {
        // A practice target is a painted board, and blood on it would read as a wound in the wood.
        const auto* surface = npc->Owner().Get<SurfaceMaterialType>();
        if (!surface)
            PlaceBlood(EBullet::Bullet, projectile, npc->Owner());
        else
            DrawObstacleHitMark(surface->TypeOfMaterial, npc->Owner().FindDeep("Board"), projectile.Position,
                                projectile.HitNormal);
    }
}

void ProjectileHitMarkSystem::OnCreate() {
    BaseComponentSystem::OnCreate();
    const BattleInfo& info = core::Game::Info().BattleInfo();
    _botHitBreakablePropChance = info.BotHitBreakablePropChance;
    _breakablePropSeekDistance = info.SeekPropDistance;
    _seekHumanDistance = info.SeekHumanDistance;
    // From where the game's generator stands, without a draw from it, so that the draws of the battle stay as they
    // were.
    constexpr uint64_t kOwnStream = 0x6D61726B73;
    _rnd = RandomStream(RandomStream(Random::Stream()).Bits() ^ kOwnStream);
}

void ProjectileHitMarkSystem::DrawObstacleHit(const ProjectileData& projectile) {
    // When a bot breaks a prop, the mark goes to the prop and the obstacle that was really hit
    // gets none. In all other cases the obstacle is marked.
    if (BreakableProp* prop = projectile.IsBot() ? PropThatABotBreaks(projectile.Position) : nullptr) {
        prop->Break();
        DrawObstacleHitMark(prop->Surface->TypeOfMaterial, nullptr, prop->Owner().Position(), projectile.HitNormal);
    } else if (const Collider* obstacle = Collider::FindById(projectile.HitColliderId)) {
        const auto* surface = obstacle->Owner().Get<SurfaceMaterialType>();
        // An obstacle without a surface type gets the default mark. The mark becomes its child and
        // so moves and goes with it.
        DrawObstacleHitMark(surface ? surface->TypeOfMaterial : MaterialType::SurfaceDefault, &obstacle->Owner(),
                            projectile.Position, projectile.HitNormal);
    }
}

// A near miss feels nearer when something beside the player bursts.
BreakableProp* ProjectileHitMarkSystem::PropThatABotBreaks(Vec3 position) {
    // The chance is drawn first and the characters are walked only if it succeeds, so each
    // obstacle hit by a bot costs one draw, whether or not a human is near.
    const bool breaks = _rnd.Value() < _botHitBreakablePropChance && IsAnyHumanNear(position, _seekHumanDistance);
    return breaks ? GetNearestBreakableProp(position) : nullptr;
}

void ProjectileHitMarkSystem::DrawPiercingMarks(Vec3 from, Vec3 to) {
    constexpr float kThinnest = 0.1f, kThickest = 1;  // metres of an obstacle that gets an exit mark
    const Vec3 direction = Normalized(to - from);
    for (const RaycastHit& entry : HitsBetween(from, to, BattleLayers::kObstaclesMask)) {
        const auto* surface = entry.Collider->Owner().Get<SurfaceMaterialType>();
        // Passed over, with neither an entry nor an exit mark, if its material can't be pierced or
        // isn't known.
        if (!surface || surface->Density != MaterialDensity::Penetrable) continue;
        DrawObstacleHitMark(surface->TypeOfMaterial, &surface->Owner(), entry.Point, entry.Normal);

        // Cast backwards, from 1 metre past the entry to 0.1 past it, to meet the far face. A wall
        // of 0.3 is met at 0.3; in one of 0.05 or 1.5 the far face lies outside that stretch, and
        // this wall gets no exit mark.
        const auto exit = Physics::Linecast(entry.Point + direction * kThickest, entry.Point + direction * kThinnest,
                                            BattleLayers::kObstaclesMask);
        if (exit) DrawObstacleHitMark(surface->TypeOfMaterial, &exit->Collider->Owner(), exit->Point, exit->Normal);
    }
}

void ProjectileHitMarkSystem::CheckBreakableProps(Vec3 from, Vec3 to) {
    for (const RaycastHit& hit : HitsBetween(from, to, ViewLayers::kBreakablesMask)) {
        // A collider on the breakables' layer need not carry a prop itself, and is then passed
        // over.
        auto* prop = hit.Collider->Owner().Get<BreakableProp>();
        if (!prop) continue;
        prop->Break();
        // Drawn without a parent, so that the mark doesn't hang on an object that has just been
        // broken. A prop with no surface breaks without a mark.
        if (prop->Surface) DrawObstacleHitMark(prop->Surface->TypeOfMaterial, nullptr, hit.Point, hit.Normal);
    }
}

}  // namespace scene
