/*
 * Feeds the scope's overlay with values read from the player's mob, and writes zoom changes back
 * to it. Nothing about the mob is stored here: each getter looks it up anew through the current
 * world and its main player controller, and falls back to a neutral value while there is none. The
 * distance is traced through the scene and has a routine of its own that rebinds it once a second,
 * while Update handles rebinding each frame.
 */
#include "scene/weapons/scope_ui.h"

#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/projectiles/projectile_systems.h"
#include "core/entities/entity_extensions.h"
#include "engine/physics/physics.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "modes/session/game_mode_data.h"
#include "scene/camera/player_controller.h"
#include "scene/views/entity_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

// The binding and both rebinding calls use this one name, so they cannot drift apart.
constexpr std::string_view kTargetDistance = "TargetDistance";
constexpr float kDistanceRefresh = 1;  // seconds

PlayerController* AimingPlayer() {
    const GameWorldView* world = GameWorldView::Current();
    return world ? world->MainPlayerController() : nullptr;
}

// Null when there is no world, no controller, or no mob data on the controller's pawn.
MobData* AimingMob() {
    const PlayerController* player = AimingPlayer();
    return player ? TryGetComponent<MobData>(player->Pawn()) : nullptr;
}

}  // namespace

void ScopeUI::Describe(TypeBuilder<ScopeUI>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_smoothZoomSpeed", &ScopeUI::_smoothZoomSpeed)
        .Bindable("HasPawn", &ScopeUI::HasPawn)
        .Bindable("Product", &ScopeUI::Product)
        .Bindable("OpticalZoom", &ScopeUI::OpticalZoom, &ScopeUI::SetOpticalZoom)
        .Bindable("OpticalZoomText", &ScopeUI::OpticalZoomText)
        .Bindable("ZoomControl", &ScopeUI::ZoomControl)
        .Bindable(kTargetDistance, &ScopeUI::TraceDistanceStr)
        .Bindable("Ammo", &ScopeUI::Ammo)
        .Callable("ZoomIn", &ScopeUI::ZoomIn)
        .Callable("ZoomOut", &ScopeUI::ZoomOut)
        .Callable("ZoomInSmooth", &ScopeUI::ZoomInSmooth)
        .Callable("ZoomOutSmooth", &ScopeUI::ZoomOutSmooth);
}

// True also means that there is a player controller, since the mob is found through it.
// TraceDistance relies on this when it dereferences the player.
bool ScopeUI::HasPawn() const {
    return AimingMob() != nullptr;
}

ZoomControl ScopeUI::ZoomControl() const {
    return core::Game::Settings()->ZoomControls;
}

int ScopeUI::Ammo() const {
    return HasPawn() ? AimingMob()->GetItemInHand.ValueByteLo() : 0;
}

// With a range of 4 to 12, a zoom of 6 gives (6 - 4) / (12 - 4) = 0.25.
float ScopeUI::OpticalZoom() const {
    const MobData* mob = AimingMob();
    return mob ? InverseLerp(mob->Stats.ZoomMin, mob->Stats.ZoomMax(), mob->Zoom) : 0;
}

// The reverse of OpticalZoom: over 4 to 12, a share of 0.25 gives 6. The share is not clamped, so
// 1.5 would give 16, until ZoomIn brings it back to 12.
void ScopeUI::SetOpticalZoom(float share) {
    if (MobData* mob = AimingMob()) mob->Zoom = LerpUnclamped(mob->Stats.ZoomMin, mob->Stats.ZoomMax(), share);
}

std::string ScopeUI::OpticalZoomText() const {
    return Format("x{0:N1}", HasPawn() ? AimingMob()->Zoom : 0);
}

// Only the upper end is checked, which is enough for a step that is not negative. A step of 0 just
// caps the zoom.
void ScopeUI::ZoomInBy(float step) {
    if (MobData* mob = AimingMob()) mob->Zoom = std::min(mob->Zoom + step, mob->Stats.ZoomMax());
}

// The mirror of ZoomInBy: only the lower end is checked, so a step of 0 lifts a zoom that is too
// small.
void ScopeUI::ZoomOutBy(float step) {
    if (MobData* mob = AimingMob()) mob->Zoom = std::max(mob->Zoom - step, mob->Stats.ZoomMin);
}

// Distances are measured from a point half a metre ahead of the camera, for walls and mobs alike.
float ScopeUI::TraceDistance() const {
    constexpr float kPastTheMuzzle = 0.5f, kReach = 1000;
    if (!HasPawn()) return kInfinity;
    const PlayerController& player = *AimingPlayer();
    const Ray sight{player.CameraPosition() + player.Forward() * kPastTheMuzzle, player.Forward()};
    const auto wall = Physics::Raycast(sight, kReach, BattleLayers::kBulletMask | ViewLayers::kBreakablesMask);

    // The living have no colliders, only the battle's hit boxes.
    ProjectileData probe;
    // The line ends at the wall, if one was hit, so a mob behind it is not measured. With a wall
    // at 80, hit boxes are looked for up to 80, otherwise up to 1000.
    const auto mob = ProjectileFlySystem::Linecast(probe, sight.Origin, sight.At(wall ? wall->Distance : kReach),
                                                   BattleLayers::kHitBoxesMask, AimingMob()->Id(),
                                                   player.GameWorld().LocalGame().PlayTimeSynced());
    // A mob's distance is checked first, because any mob found stands before the wall.
    if (mob) return Distance(sight.Origin, mob->Position);
    return wall ? wall->Distance : kInfinity;
}

std::string ScopeUI::TraceDistanceStr() const {
    const float distance = TraceDistance();
    // The infinity sign replaces the number when neither a wall nor a mob was found within reach.
    // Otherwise 152.34 reads as 152.3 m.
    return std::isinf(distance) ? "<size=300%>∞" : Format("{0:N1} m", distance);
}

void ScopeUI::UpdateUICameraMatrixEnd() {
    if (PlayerController* player = AimingPlayer()) player->GameCamera().ScopeEventCamera().SetEnabled(false);
}

// Canvases draw straight over the screen and take no camera, so the overlay has no event camera whose matrices
// need working out, and keeps no render pass.
void ScopeUI::OnEnable() {
    StartRoutine(RefreshDistance());
}

// The wait is the loop's step, so the first rebind comes at once and the following ones a second
// apart. Each reading of the distance can cost a raycast and a linecast.
Task<> ScopeUI::RefreshDistance() {
    for (;; co_await Delay(kDistanceRefresh)) RebindProperty(kTargetDistance);
}

void ScopeUI::Update() {
    RebindAll({kTargetDistance});
}

}  // namespace scene
