/*
 * Finds which enemy a bot's mob can see and where to aim at it. Enemies are first scored by
 * distance and by how near the middle of the view they stand, and only then tested for walls, best
 * first, until one is visible. The visibility test uses the same head and chest points as the
 * aiming.
 */
#include "battle/bots/bot_sight.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "engine/physics/physics.h"
#include "gamedata/world/bot_info.h"

namespace battle {
namespace {

/// Greatest in the middle of the view cone, whose edge has the cosine `limit`, and negative outside it.
float GetSeeEnemyValue(const MobData& enemy, Vec3 look, const MobData& mob, float limit, const BotInfo& info) {
    const Vec3 offset = enemy.Position - mob.Position;
    // With a limit of 0.5, a cosine of 0.9 gives (0.9 - 0.5) / (1 - 0.5) = 0.8 before the distance
    // factor; cover then halves it.
    float value =
        info.SearchDistanceMult.Evaluate(Length(offset)) * (Dot(look, Normalized(offset)) - limit) / (1 - limit);
    if (enemy.States.IsInCover()) value /= 2;
    return enemy.IsBot() ? value : value * info.PlayerSearchMult;
}

bool IsInSight(Vec3 eye, MobId enemy) {
    const auto isClear = [&](EBodyPart part) {
        return !Physics::Linecast(eye, BotSight::AimPoint(enemy, part), BattleLayers::kWorldMask);
    };
    return isClear(EBodyPart::Head) || isClear(EBodyPart::Chest);
}

}  // namespace

Vec3 BotSight::Eye(const MobData& mob) {
    constexpr float kEyeHeight = 1.65f;
    return mob.Position + kUp * kEyeHeight;
}

Vec3 BotSight::AimPoint(MobId enemy, EBodyPart part) {
    simple_cast::Actor* actor = Map::Current().Physics().Find(enemy);
    if (!actor) throw std::invalid_argument("There is no actor for mob " + enemy.ToString());
    actor->Update();
    const auto* character = dynamic_cast<MobActor*>(actor);
    // An actor that is not a MobActor offers no head or chest, so either part falls back to the
    // middle of its bounds.
    if (!character) return actor->Bounds().Center();
    return (part == EBodyPart::Head ? character->Head : character->Chest)->Position();
}

Sighting BotSight::GetSeeEnemy(const MobData& mob, const BotInfo& info) {
    const Vec3 look = mob.HeadForward();
    // The angle runs from the look direction to the edge of the cone, so 60 covers 60 degrees to
    // each side.
    const float limit = std::cos(info.SearchViewAngle * kDegToRad);
    const auto manager = EntitiesWorld::GetEntityManager(mob.Id().SessionId());
    StructList<Sighting, EntitiesWorld::MobsCapacity> inCone;
    for (const Entity entity : EntitiesWorld::EnumerateMobs(mob.Id().SessionId())) {
        const auto& enemy = manager.GetComponentData<MobData>(entity);
        // This also leaves out the bot's own mob, which shares its team.
        if (enemy.TeamId == mob.TeamId || enemy.IsInvisible()) continue;
        const float value = GetSeeEnemyValue(enemy, look, mob, limit, info);
        if (value > 0) inCone.Add({enemy.Id(), value});
    }

    // Line casts are what a bot costs, so the best is tested first and the rest only when it is hidden.
    while (!inCone.empty()) {
        const auto candidates = inCone.InUse();
        const auto best = std::ranges::max_element(candidates, {}, &Sighting::Value);
        if (IsInSight(Eye(mob), best->Enemy)) return *best;
        // Each hidden candidate is dropped, so the loop ends after at most one round per enemy in
        // the cone.
        inCone.RemoveAt(static_cast<int>(best - candidates.begin()));
    }
    return {};
}

}  // namespace battle
