#include "tools/scenario/enemy_sight.h"

#include "battle/map/surface.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/physics/physics.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace tools {
namespace {

constexpr float kNeckOffset = -0.25f;  // from the head, between the head's and the chest's hit boxes
constexpr float kOnTarget = 0.08f;     // metres between the line of sight and the neck

bool IsLiving(const MobData& mob) {
    return !mob.IsDead() && mob.States.MobState() != Mob::EState::Dead;
}

bool IsLivingEnemyPlayer(const MobData& mob, const PlayerData& own) {
    const auto* owner = TryGetComponent<PlayerData>(mob.Player);
    return owner && owner->IsRealGamer() && owner->Uid != own.Uid && owner->TeamId != own.TeamId && IsLiving(mob);
}

/// Whether nothing of the map or its cover stands between the pawn's muzzle and the mob's neck.
bool IsInOpenSight(const MobData& pawn, const MobView& view) {
    return !engine::Physics::Linecast(pawn.GetFireOrigin(), view.GetHeadPosition(kNeckOffset),
                                      BattleLayers::kObstaclesMask);
}

/// The nearest of the mobs that `isTarget` accepts, the nearest in open sight first: one behind a wall held the sight
/// on the wall for the rest of the match.
template <class Accepts>
const MobView* Nearest(const PlayerController& player, Accepts isTarget) {
    const auto* pawn = TryGetComponent<MobData>(player.Pawn());
    if (!pawn) return nullptr;
    const MobView* nearest = nullptr;
    float nearestDistance = kInfinity;
    bool isNearestInSight = false;
    for (const MobView* view : MobView::AllMobViews()) {
        const auto* mob = view ? TryGetComponent<MobData>(view->Entity()) : nullptr;
        if (!mob || !isTarget(*mob, *pawn)) continue;
        const float distance = Distance(mob->Position, pawn->Position);
        const bool isInSight = IsInOpenSight(*pawn, *view);
        if ((isInSight && !isNearestInSight) || (isInSight == isNearestInSight && distance < nearestDistance)) {
            nearest = view;
            nearestDistance = distance;
            isNearestInSight = isInSight;
        }
    }
    return nearest;
}

}  // namespace

const MobView* NearestEnemyPlayer(const PlayerController& player) {
    return Nearest(player, [&own = player.PlayerData()](const MobData& mob, const MobData& /*pawn*/) {
        return IsLivingEnemyPlayer(mob, own);
    });
}

const MobView* NearestEnemy(const PlayerController& player) {
    return Nearest(player, [](const MobData& mob, const MobData& pawn) {
        return &mob != &pawn && mob.TeamId != pawn.TeamId && IsLiving(mob);
    });
}

bool TurnTowards(const PlayerController& player, const MobView& target) {
    auto* input = TryGetComponent<InputData>(player.Pawn());
    if (!input) return false;
    const auto& mob = GetComponent<MobData>(player.Pawn());
    const Vec3 neck = target.GetHeadPosition(kNeckOffset);
    const Ray sight{mob.GetFireOrigin(), mob.HeadForward()};
    const float along = Dot(neck - sight.Origin, sight.Direction);
    const bool isOnTarget = along > 0 && Distance(neck, sight.At(along)) <= kOnTarget;
    input->Look = player.LookInputTowards(neck);
    return isOnTarget;
}

}  // namespace tools
