#include "pve/tutorial/local_character.h"

#include "battle/buffs/consumables_data.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "modes/session/game_mode_data.h"
#include "pve/npc/npc_view.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"

namespace pve::LocalCharacter {
namespace {

SafeEntityManager ClientManager() {
    const GameWorldView* world = GameWorldView::Current();
    return world ? world->ClientEntityManager() : SafeEntityManager();
}

template <class T>
T* OfMob() {
    const SafeEntityManager manager = ClientManager();
    const Entity mob = Mob();
    return manager.IsValid() && !mob.IsNull() ? manager.TryGetComponent<T>(mob) : nullptr;
}

bool IsAtHand(uint32_t count, const TemporaryBuff& state) {
    return count > 0 && !state.IsActive() && !state.IsCooldown();
}

}  // namespace

Entity Player() {
    const GameWorldView* world = GameWorldView::Current();
    return world && world->LocalSessionExists() ? world->LocalPlayer() : Entity();
}

PlayerData* PlayerRecord() {
    const SafeEntityManager manager = ClientManager();
    const Entity player = Player();
    return manager.IsValid() && !player.IsNull() ? manager.TryGetComponent<PlayerData>(player) : nullptr;
}

Entity Mob() {
    const Entity player = Player();
    return player.IsNull() ? Entity() : EntitiesWorld::GetMobFromPlayer(player);
}

MobData* Data() {
    return OfMob<MobData>();
}

MoveData* Move() {
    return OfMob<MoveData>();
}

ConsumablesData* Consumables() {
    const SafeEntityManager manager = ClientManager();
    const Entity player = Player();
    return manager.IsValid() && !player.IsNull() ? manager.TryGetComponent<ConsumablesData>(player) : nullptr;
}

bool HasMedkitAtHand() {
    const ConsumablesData* consumables = Consumables();
    return consumables && IsAtHand(consumables->MedkitCount(), consumables->MedikitState);
}

bool HasDroneAtHand() {
    const ConsumablesData* consumables = Consumables();
    return consumables && IsAtHand(consumables->DronesCount(), consumables->DroneState);
}

bool SeesAnEnemy() {
    constexpr float kNoticeable = 0.03f;  // of the picture's height: a figure that catches the eye
    const GameWorldView* world = GameWorldView::Current();
    const MobData* mine = Data();
    if (!world || !mine || world->PlayerControllers().empty()) return false;
    const scene::PlayerController& player = *world->PlayerControllers().front();
    const Camera& camera = player.MainCamera();
    const Vec3 eye = camera.Owner().Position();
    const scene::MobView* myView = player.PawnView();
    scene::ScopeView* scope = myView && myView->Gun() ? myView->Gun()->Scope() : nullptr;
    const auto inPicture = [&](Vec3 point) {
        const Vec3 place = camera.WorldToViewportPoint(point);
        return place.z > 0 && place.x >= 0 && place.x <= 1 && place.y >= 0 && place.y <= 1;
    };
    const auto inTheOpen = [&](Vec3 head, float height) {
        return inPicture(head) && height >= kNoticeable && !(scope && scope->IsHiddenBySurround(head)) &&
               !engine::Physics::Linecast(eye, head, BattleLayers::kObstaclesMask);
    };
    for (const Entity entity : EntitiesWorld::EnumerateMobs(PlayerId::ClientSessionId)) {
        const auto* other = TryGetComponent<MobData>(entity);
        if (!other || other->Player == mine->Player || other->TeamId == mine->TeamId || other->IsDead() ||
            other->Stats.ActivePerk() == BuffKind::Active_Chameleon) {
            continue;
        }
        const scene::MobView* view = scene::MobView::FindMobView(entity, scene::MobView::ESearchType::Enabled);
        if (view && view->IsVisible &&
            inTheOpen(view->GetHeadPosition(0), player.GameCamera().GetMobViewportSize(entity)))
            return true;
    }
    for (NpcView* view : Scenes::FindAll<NpcView>()) {
        if (!view->IsValid() || view->Data().State() == NpcData::EState::Dead) continue;
        const Object* head = view->Owner().FindDeep("Head");
        if (!head) continue;
        const float height =
            camera.WorldToViewportPoint(head->Position()).y - camera.WorldToViewportPoint(view->Owner().Position()).y;
        if (inTheOpen(head->Position(), height)) return true;
    }
    return false;
}

std::optional<float> ZoomShare() {
    const MobData* mob = Data();
    if (!mob || mob->Stats.ZoomMax() <= 0) return std::nullopt;
    return mob->Zoom / mob->Stats.ZoomMax();
}

const GameModeData* Game() {
    const GameWorldView* world = GameWorldView::Current();
    return world && world->LocalSessionExists() ? &world->LocalGame() : nullptr;
}

std::optional<ServerSide> Server() {
    const GameWorldView* world = GameWorldView::Current();
    if (!world || !world->LocalSessionExists()) return std::nullopt;
    ServerSide side{.Manager = world->ServerEntityManager()};
    if (!side.Manager.IsValid()) return std::nullopt;
    side.Session = EntitiesWorld::TryGetGameSession(world->LocalGame().ServerSessionId());
    if (!side.Session) return std::nullopt;
    side.Player = PlayerId(side.Session->SessionId(), world->LocalPlayerId().Player());
    side.Mob = EntitiesWorld::GetMobFromId(MobId(side.Player));
    side.Data = side.Mob.IsNull() ? nullptr : side.Manager.TryGetComponent<MobData>(side.Mob);
    if (!side.Data) return std::nullopt;
    return side;
}

}  // namespace pve::LocalCharacter
