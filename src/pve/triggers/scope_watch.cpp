#include "pve/triggers/scope_watch.h"

#include "battle/mobs/mob_data.h"
#include "battle/mobs/npc_data.h"
#include "battle/world/entities_world.h"
#include "engine/render/renderer.h"
#include "pve/npc/npc_view.h"
#include "pve/tutorial/local_character.h"
#include "scene/camera/camera_controller.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/scope_view.h"
#include "scene/world/game_world_view.h"

namespace pve {
namespace {

std::optional<Bounds> BoundsOf(const Object& view) {
    std::optional<Bounds> bounds;
    for (const Renderer* renderer : view.GetAllInChildren<Renderer>()) {
        if (bounds) {
            bounds->Encapsulate(renderer->WorldBounds());
        } else {
            bounds = renderer->WorldBounds();
        }
    }
    return bounds;
}

/// What can be seen of each enemy on view.
std::vector<Bounds> Enemies(const GameWorldView& world, uint8_t myTeam) {
    std::vector<Bounds> enemies;
    const SafeEntityManager client = world.ClientEntityManager();
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        const MobData* data = client.TryGetComponent<MobData>(mob);
        if (!data || data->TeamId == myTeam) continue;
        if (const MobView* view = MobView::FindMobView(mob, MobView::ESearchType::Enabled)) {
            enemies.push_back(view->Bounds());
        }
    }
    for (const Entity npc : EntitiesWorld::GetNPCsNative(GameWorldView::LocalSessionId())) {
        const NpcData* data = client.TryGetComponent<NpcData>(npc);
        if (!data || data->State() == NpcData::EState::Dead || data->Status == NpcData::EMissionStatus::Hostage) {
            continue;
        }
        const NpcView* view = NpcView::FindView(npc);
        if (const std::optional<Bounds> bounds = view ? BoundsOf(view->Owner()) : std::nullopt) {
            enemies.push_back(*bounds);
        }
    }
    return enemies;
}

}  // namespace

ScopeView* ScopeWatch::Scope() {
    const Entity mob = LocalCharacter::Mob();
    if (mob != _mob || !_scope) {
        _mob = mob;
        const MobView* view = mob.IsNull() ? nullptr : MobView::FindMobView(mob, ViewVariant::View1);
        if (!view && !mob.IsNull()) view = MobView::FindMobView(mob, MobView::ESearchType::Enabled);
        _scope = view ? view->Weapon().GetInChildren<ScopeView>() : nullptr;
    }
    return _scope.Get();
}

bool ScopeWatch::SeesEnemy() {
    const GameWorldView* world = GameWorldView::Current();
    const MobData* own = LocalCharacter::Data();
    ScopeView* scope = Scope();
    PlayerController* controller = world ? world->MainPlayerController() : nullptr;
    if (!own || !scope || !controller) return false;
    return std::ranges::any_of(Enemies(*world, own->TeamId), [&](const Bounds& enemy) {
        return controller->GameCamera().GetViewportSize(enemy) > ScreenSpaceSize &&
               scope->IsInScope(enemy, ScopeCenterDistance);
    });
}

}  // namespace pve
