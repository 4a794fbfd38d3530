/*
 * Judges from the camera whether the player looks at an enemy, by two tests. SeesEnemy asks the
 * camera and the scope about mobs of other teams; AimsAtEnemy gathers mobs and NPCs as world boxes
 * and projects their parts onto the picture. Both answer false while the player's data, scope or
 * controller is missing, and both get the scope through a cached lookup. TargetInScopeCue repeats
 * the aim test in Update and switches its cue object to match.
 */
#include "pve/triggers/scope_watch.h"

#include "battle/mobs/mob_data.h"
#include "battle/mobs/npc_data.h"
#include "battle/world/entities_world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/types/type_builder.h"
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
            // The first renderer's box starts the union; starting from a default box could stretch
            // the result to a place where nothing is drawn. Without renderers the result stays
            // empty.
            bounds = renderer->WorldBounds();
        }
    }
    return bounds;
}

/// What can be seen of an enemy on view, and the parts of it that a bullet can hit.
struct Sighted {
    Bounds Whole;
    // Holds at least one box: a mob gives its whole box, and an NPC without enabled colliders
    // falls back to its own.
    std::vector<Bounds> Parts;
};

std::vector<Sighted> Enemies(const GameWorldView& world, uint8_t myTeam) {
    std::vector<Sighted> enemies;
    const SafeEntityManager client = world.ClientEntityManager();
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        const MobData* data = client.TryGetComponent<MobData>(mob);
        // The player's own mob is left out by this team test as well.
        if (!data || data->TeamId == myTeam) continue;
        if (const MobView* view = MobView::FindMobView(mob, MobView::ESearchType::Enabled)) {
            enemies.push_back({view->Bounds(), {view->Bounds()}});
        }
    }
    for (const Entity npc : EntitiesWorld::GetNPCsNative(GameWorldView::LocalSessionId())) {
        const NpcData* data = client.TryGetComponent<NpcData>(npc);
        // No team is compared for NPCs: one that is neither dead nor a hostage counts as an enemy.
        if (!data || data->State() == NpcData::EState::Dead || data->Status == NpcData::EMissionStatus::Hostage) {
            continue;
        }
        const NpcView* view = NpcView::FindView(npc);
        if (const std::optional<Bounds> bounds = view ? BoundsOf(view->Owner()) : std::nullopt) {
            Sighted enemy{*bounds, {}};
            for (const Collider* part : view->Owner().GetAllInChildren<Collider>()) {
                if (part->Enabled()) enemy.Parts.push_back(part->WorldBounds());
            }
            if (enemy.Parts.empty()) enemy.Parts.push_back(*bounds);
            enemies.push_back(std::move(enemy));
        }
    }
    return enemies;
}

/// Whether the middle of the picture falls on the box as the camera sees it.
bool Covers(const Camera& camera, const Bounds& box) {
    constexpr Vec2 kMiddle{0.5f, 0.5f};
    Vec2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the signs: corner 5, binary 101, gives +x, -y, +z.
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vec3 seen = camera.WorldToViewportPoint(box.Center + box.Extents * sign);
        // One corner at or behind the camera's plane rejects the whole box, because its projection
        // would not bound what is seen.
        if (seen.z <= 0) return false;  // behind the camera, or around it
        low = glm::min(low, Vec2(seen));
        high = glm::max(high, Vec2(seen));
    }
    // Viewport coordinates run from 0 to 1. A box seen at x 0.45 to 0.55 and y 0.30 to 0.49 fails,
    // as 0.5 lies above its top edge.
    return kMiddle.x >= low.x && kMiddle.x <= high.x && kMiddle.y >= low.y && kMiddle.y <= high.y;
}

}  // namespace

ScopeView* ScopeWatch::Scope() {
    const Entity mob = LocalCharacter::Mob();
    // A changed mob or an empty handle forces a new lookup, so while no scope is found the search
    // is repeated at each call.
    if (mob != _mob || !_scope) {
        _mob = mob;
        const MobView* view = mob.IsNull() ? nullptr : MobView::FindMobView(mob, ViewVariant::View1);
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
    // The world needs no test of its own here: without one the controller is null and the method
    // has already returned.
    const SafeEntityManager client = world->ClientEntityManager();
    const CameraController& camera = controller->GameCamera();
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        const MobData* data = client.TryGetComponent<MobData>(mob);
        if (!data || data->TeamId == own->TeamId) continue;
        // Both tests must pass for the same mob, and a size of exactly ScreenSpaceSize is not
        // enough.
        if (camera.GetMobViewportSize(mob) > ScreenSpaceSize && scope->IsMobInScope(mob, ScopeCenterDistance)) {
            return true;
        }
    }
    return false;
}

bool ScopeWatch::AimsAtEnemy() {
    const GameWorldView* world = GameWorldView::Current();
    const MobData* own = LocalCharacter::Data();
    PlayerController* controller = world ? world->MainPlayerController() : nullptr;
    if (!own || !Scope() || !controller || !own->States.IsAim()) return false;
    const CameraController& camera = controller->GameCamera();
    return std::ranges::any_of(Enemies(*world, own->TeamId), [&](const Sighted& enemy) {
        // Size is measured on the whole enemy and the reticle on its parts, so a small part counts
        // when the enemy as a whole is large enough.
        return camera.GetViewportSize(enemy.Whole) > ScreenSpaceSize &&
               std::ranges::any_of(enemy.Parts, [&](const Bounds& part) { return Covers(camera.Camera(), part); });
    });
}

void TargetInScopeCue::Describe(TypeBuilder<TargetInScopeCue>& type) {
    DescribeFields(type.Base<Component>());
    type.Field("_cue", &TargetInScopeCue::_cue);
}

void TargetInScopeCue::Update() {
    Show(AimsAtEnemy());
}

void TargetInScopeCue::OnDisable() {
    // Update no longer runs once the component is off, so a lit cue would stay lit without this.
    Show(false);
}

void TargetInScopeCue::Show(bool shown) const {
    if (_cue && _cue->ActiveSelf() != shown) _cue->SetActive(shown);
}

}  // namespace pve
