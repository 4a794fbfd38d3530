#include "tools/scenario/enemy_sight.h"

#include <tuple>

#include "battle/map/shoot_point.h"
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

/// The nearest of the mobs that `isTarget` accepts, one that the post lets the pawn turn to before any other (the
/// nearest may stand behind it, where no turn of the look reaches), and of those one in open sight first: one behind a
/// wall held the sight on the wall for the rest of the match.
template <class Accepts>
const MobView* Nearest(const PlayerController& player, Accepts isTarget) {
    const auto* pawn = TryGetComponent<MobData>(player.Pawn());
    if (!pawn) return nullptr;
    const MobView* nearest = nullptr;
    std::tuple nearestRank{true, true, kInfinity};  // beyond the turn, out of sight, distance
    for (const MobView* view : MobView::AllMobViews()) {
        const auto* mob = view ? TryGetComponent<MobData>(view->Entity()) : nullptr;
        if (!mob || !isTarget(*mob, *pawn)) continue;
        const std::tuple rank{DegreesBeyondTheTurn(player, *view) > 0, !IsInOpenSight(*pawn, *view),
                              Distance(mob->Position, pawn->Position)};
        if (rank < nearestRank) {
            nearest = view;
            nearestRank = rank;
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

float DegreesBeyondTheTurn(const PlayerController& player, const MobView& target) {
    const auto* mob = TryGetComponent<MobData>(player.Pawn());
    const ShootPoint* point = player.GetCurrentShootPoint();
    if (!mob || !point) return 0;
    const Vec3 wanted = EulerAngles(LookRotation(target.GetHeadPosition(kNeckOffset) - mob->GetFireOrigin()));
    const float turn = DeltaAngle(point->YRotation(), wanted.y);
    const float tilt = DeltaAngle(0, wanted.x);  // positive looks down
    const float beyondTurn = std::max({0.0f, turn - point->MaxRightAngle(), -point->MaxLeftAngle() - turn});
    const float beyondTilt = std::max({0.0f, tilt - point->MaxBottomAngle(), -point->MaxTopAngle() - tilt});
    return std::max(beyondTurn, beyondTilt);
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
