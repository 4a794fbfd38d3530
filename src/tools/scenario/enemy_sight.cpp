#include "tools/scenario/enemy_sight.h"

#include <algorithm>
#include <vector>

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace tools {
namespace {

constexpr float kNeckOffset = -0.25f;  // from the head, between the head's and the chest's hit boxes
constexpr float kOnTarget = 0.08f;     // metres between the line of sight and the neck

bool IsLiving(const MobData& mob) {
    return !mob.IsDead() && mob.States.MobState() != Mob::EState::Dead;
}

/// Another person's mob on the other team, living or not.
bool IsEnemyPlayer(const MobData& mob, const PlayerData& own) {
    const auto* owner = TryGetComponent<PlayerData>(mob.Player);
    return owner && owner->IsRealGamer() && owner->Uid != own.Uid && owner->TeamId != own.TeamId;
}

}  // namespace

// Where other people play, bots are left alone, so that the shots of the people meet. A battle that no other person
// plays, such as an offline one, has only bots to aim at.
const MobView* NearestEnemyPlayer(const PlayerController& player) {
    const auto* pawn = TryGetComponent<MobData>(player.Pawn());
    if (!pawn) return nullptr;
    std::vector<std::pair<const MobView*, const MobData*>> mobs;
    for (const MobView* view : MobView::AllMobViews()) {
        if (const auto* mob = view ? TryGetComponent<MobData>(view->Entity()) : nullptr) mobs.emplace_back(view, mob);
    }
    const PlayerData& own = player.PlayerData();
    const bool hasEnemyPlayers =
        std::ranges::any_of(mobs, [&own](const auto& entry) { return IsEnemyPlayer(*entry.second, own); });
    const MobView* nearest = nullptr;
    float nearestDistance = kInfinity;
    for (const auto& [view, mob] : mobs) {
        const bool isTarget = hasEnemyPlayers ? IsEnemyPlayer(*mob, own) : mob->TeamId != pawn->TeamId;
        if (!isTarget || !IsLiving(*mob)) continue;
        if (const float distance = Distance(mob->Position, pawn->Position); distance < nearestDistance) {
            nearest = view;
            nearestDistance = distance;
        }
    }
    return nearest;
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
