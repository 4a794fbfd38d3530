/*
 * Gives the HUD's widgets their shared view of the battle: who the local player is, which other
 * characters are on view, and where a world point falls on the widget. Awake subscribes to the
 * HUD's spawn signal, which fills in the player, the mob and the team; the other helpers go
 * through the HUD's controller to its cameras.
 */
#include "hud/widgets/hud_widget.h"

#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace hud {

void HudWidget::Describe(TypeBuilder<HudWidget>& type) {
    type.Base<APropertyBindableBehaviour>();
}

// An override has to call this before it touches _hud. The three fields are set before
// OnMyMobSpawned runs, so overrides of that can rely on them.
void HudWidget::Awake() {
    _hud = Owner().GetInParent<Hud>();
    _hud->MyMobSpawned.Connect(this, [this](Entity player, Entity mob) {
        _myPlayer = player;
        _myMob = mob;
        _myTeam = GetComponent<PlayerData>(player).TeamId;
        OnMyMobSpawned();
    });
}

// Mobs lacking data or an enabled view are left out. The entries hold references to the
// components, so they are for use within the frame and not for keeping.
const std::vector<HudWidget::SeenMob>& HudWidget::OtherMobs() const {
    _seenMobs.clear();
    for (const Entity entity : EntitiesWorld::EnumerateMobs(PlayerId::ClientSessionId)) {
        const auto* mob = TryGetComponent<MobData>(entity);
        MobView* view = MobView::FindMobView(entity, MobView::ESearchType::Enabled);
        if (mob && view && mob->Player != _myPlayer) _seenMobs.push_back({entity, *mob, *view});
    }
    return _seenMobs;
}

// Needs the HUD to have a controller, as do Project, IsInSight and ScreenSizeOf.
Camera& HudWidget::Eye() const {
    return _hud->Controller()->MainCamera();
}

std::optional<Vec2> HudWidget::Project(Vec3 point) const {
    const Vec3 pixel = Eye().WorldToScreenPoint(point);
    return pixel.z > 0 ? RectTransform::Of(Owner()).ScreenToLocal(Vec2(pixel)) : std::nullopt;
}

// Only what is on the layers of kWorldMask blocks the line from the camera.
bool HudWidget::IsInSight(Vec3 point) const {
    return !engine::Physics::Linecast(Eye().Owner().Position(), point, BattleLayers::kWorldMask);
}

float HudWidget::ScreenSizeOf(Entity mob) const {
    return _hud->Controller()->GameCamera().GetMobViewportSize(mob);
}

}  // namespace hud
