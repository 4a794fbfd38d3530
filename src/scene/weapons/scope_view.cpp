/*
 * Switches a rifle's optic between its outside look and the view through it, and steers the
 * scope's own camera when realistic scopes are on. Whether the scope is in use is not kept in a
 * field of its own: it is the active state of ScopeScreen, which the other methods read. Awake
 * puts everything in the unscoped state and follows the two settings, SetIsScopeEnabled makes the
 * switch, and LateUpdate then keeps the sight on the player's line of sight. The player's camera
 * is looked up when first needed, so the methods that use it do nothing or answer false while
 * there is none.
 */
#include "scene/weapons/scope_view.h"

#include "battle/map/surface.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/client_settings.h"
#include "scene/camera/camera_controller.h"
#include "scene/mobs/mob_view.h"

namespace scene {
namespace {

// Field of view in degrees at a magnification of 1; SetZoom divides it by the zoom.
constexpr float kNakedEyeFov = 60;
// Up to this zoom SetZoom changes only the field of view and leaves the camera's position alone.
constexpr float kLeastFollowedZoom = 1.5f;

}  // namespace

void ScopeView::Describe(TypeBuilder<ScopeView>& type) {
    type.Base<WeaponPartView>()
        .Field("ScopeScreen", &ScopeView::ScopeScreen)
        .Field("ScopeShadow", &ScopeView::ScopeShadow)
        .Field("DepthEracer", &ScopeView::DepthEracer)
        .Field("Linsa", &ScopeView::Linsa)
        .Field("_activateShadowDelay", &ScopeView::_activateShadowDelay)
        .Field("_objective", &ScopeView::_objective)
        .Field("_lens", &ScopeView::_lens)
        .Field("_crossOverlayHolder", &ScopeView::_crossOverlayHolder)
        .Field("_crossOverlayVariants", &ScopeView::_crossOverlayVariants)
        .Field("_sight", &ScopeView::_sight)
        .Field("_readoutsTemplate", &ScopeView::_readoutsTemplate);
}

void ScopeView::Awake() {
    // This has to come before the settings are applied, since ApplyRealisticScope leads to
    // SwitchScopeCamera, which asks whether ScopeScreen is active.
    for (Object* part : {ScopeScreen.Get(), ScopeShadow.Get(), DepthEracer.Get(), &_crossOverlayHolder->Owner()}) {
        part->SetActive(false);
    }
    _camera = Owner().GetInChildren<Camera>(true);
    _camera->SetEnabled(false);
    // A sibling of the camera that stays with the rifle. SetZoom moves the camera itself, so it
    // needs this to know how far ahead the optic is.
    _cameraAnchor = Object::Create("CameraAnchor", _camera->Owner().Parent());

    GameSettings& settings = *core::Game::Settings();
    settings.CrossOverlay.Changed.Connect(this, &ScopeView::ApplyCrossOverlay);
    settings.RealisticScopes.Changed.Connect(this, &ScopeView::ApplyRealisticScope);
    // The current values are applied by hand, so that they count from the start and not just after
    // the next change.
    ApplyCrossOverlay(settings.CrossOverlay);
    ApplyRealisticScope(settings.RealisticScopes);
}

void ScopeView::SetIsScopeEnabled(bool enabled) {
    // A repeated call must change nothing, or it would hide the shadow again and start its delay
    // anew.
    if (enabled == IsScopeEnabled()) return;
    _crossOverlayHolder->Owner().SetActive(enabled);
    _lens->SetEnabled(!enabled);
    DepthEracer->SetActive(enabled);
    // From here on IsScopeEnabled gives the new state, so SwitchScopeCamera has to come later.
    ScopeScreen->SetActive(enabled);

    if (core::Game::Info().FeatureToggles().Battle_ShowScopeShadow) {
        // The shadow is hidden both ways: on leaving it goes at once, on entering it returns after
        // the delay.
        ScopeShadow->SetActive(false);
        _shadowActivation = enabled ? ActivateShadowLater() : Task<>();
    }
    SwitchScopeCamera();
    ShowReadouts(enabled);
}

Task<> ScopeView::ActivateShadowLater() {
    // The view may be destroyed during the delay, so it is reached through a handle that is
    // checked after the wait.
    const Handle<ScopeView> self = this;
    co_await Delay(_activateShadowDelay);
    if (self) ActivateShadow();
}

void ScopeView::SwitchScopeCamera() {
    const bool isNeeded = IsRealisticScope && IsScopeEnabled();
    _camera->SetEnabled(isNeeded);
    const int pixels = std::max(Screen::Height(), 1);
    // The picture is kept between uses and made anew only when the screen's height has changed.
    if (!isNeeded || (_camera->Target && _camera->Target->Height() == pixels)) return;
    // Square, with the screen's height as its side: 1080 by 1080 on a screen of 1920 by 1080. The
    // lower limit of 1 above avoids a texture without pixels.
    _camera->Target = Texture::RenderTarget(pixels, pixels);
    ScopeScreen->Require<Renderer>().Properties.SetTexture(shader_property::kTexture, _camera->Target);
}

// Only a scope that is looked through ever makes them.
void ScopeView::ShowReadouts(bool shown) {
    if (shown && !_readouts && _readoutsTemplate) _readouts = _readoutsTemplate.Instantiate();
    if (_readouts) _readouts->SetActive(shown);
}

void ScopeView::SetZoom(float zoom) {
    // GetGameCamera also fills _playerCamera, which the lines below use without a check of their
    // own.
    if (!IsRealisticScope || !GetGameCamera()) return;
    // A zoom of 0 would give the camera no field of view that it could draw.
    if (zoom > 0) _camera->FieldOfView = kNakedEyeFov / zoom;
    if (zoom <= kLeastFollowedZoom) return;
    const Object& eye = _playerCamera->Owner();
    // Only the part of the offset along the line of sight is kept. An anchor 0.3 ahead of the eye
    // and 0.05 to its side puts the camera 0.3 straight ahead, so it looks along the same line as
    // the eye.
    const float ahead = Dot(_cameraAnchor->Position() - eye.Position(), eye.Forward());
    _camera->Owner().SetPositionAndRotation(eye.Position() + eye.Forward() * ahead, eye.Rotation());
}

// However the rifle jumps, the reticle stays on the line of sight, where the next bullet goes.
void ScopeView::LateUpdate() {
    if (!IsScopeEnabled() || !GetGameCamera()) return;
    const Object& eye = _playerCamera->Owner();
    _sight->SetPositionAndRotation(eye.Position(), eye.Rotation());
    _camera->Owner().SetRotation(eye.Rotation());
}

Camera* ScopeView::GetGameCamera() {
    // The handle serves as the cache: once it is empty, the controller is searched for again.
    if (_playerCamera) return _playerCamera;
    if (const auto* controller = Scenes::Find<CameraController>()) _playerCamera = controller->Camera();
    return _playerCamera;
}

bool ScopeView::IsMobInScope(Entity mob, float scopeCenterDistance) {
    const MobView* view = MobView::FindMobView(mob, MobView::ESearchType::Enabled);
    return view && IsInScope(view->Bounds(), scopeCenterDistance);
}

bool ScopeView::IsInScope(const Bounds& bounds, float scopeCenterDistance) {
    if (!GetGameCamera()) return false;
    const Vec3 top = _playerCamera->WorldToScreenPoint(bounds.Center + kUp * bounds.Extents.y);
    const Vec3 bottom = _playerCamera->WorldToScreenPoint(bounds.Center - kUp * bounds.Extents.y);
    const Vec2 centre = Vec2(Screen::Width(), Screen::Height()) / 2.0f;
    // A share of 0.5 on a screen 1080 high gives 0.5 * 540 = 270 pixels. Shares beyond 0 to 1 are
    // clamped.
    const float radius = Clamp01(scopeCenterDistance) * centre.y;
    // A point behind the camera projects onto the screen mirrored, and would count as in the scope.
    const auto isWithin = [&](Vec3 point) { return point.z > 0 && Distance(Vec2(point), centre) <= radius; };
    // The bottom serves only to find the middle, so a target with just its feet in the circle does
    // not count.
    return isWithin((top + bottom) / 2.0f) || isWithin(top);
}

// A settings file with a style the scope does not have would otherwise stop the scope's wake-up half way.
void ScopeView::ApplyCrossOverlay(int value) {
    const bool exists = value >= 0 && value < std::ssize(_crossOverlayVariants);
    // The first style is the fallback, so the list needs at least one entry; an empty one throws
    // here.
    _crossOverlayHolder->SetSharedMaterial(_crossOverlayVariants.at(exists ? value : 0));
}

void ScopeView::ApplyRealisticScope(bool value) {
    IsRealisticScope = value;
    ScopeScreen->SetLayer(value ? ViewLayers::kHands : ViewLayers::kScope);
    Linsa->SetLayer(ScopeScreen->Layer());
    // Comes after the flag is set, so changing the setting while scoped turns the scope's camera
    // on or off at once.
    SwitchScopeCamera();
}

void ScopeView::OnDisable() {
    // The readouts are not part of the optic's own object, so they have to be hidden separately.
    // ScopeScreen keeps its state, from which OnEnable shows them again.
    if (_readouts) _readouts->SetActive(false);
    _shadowActivation.Stop();
}

void ScopeView::OnEnable() {
    ShowReadouts(IsScopeEnabled());
}

void ScopeView::OnDestroy() {
    // The scope made this overlay itself and has to remove it, or it would outlive the scope.
    if (_readouts) _readouts->Destroy();
}

void ScopeView::OnPutToPool() {
    SetIsScopeEnabled(false);
    Owner().SetLayerRecursively(BattleLayers::kWorld);
}

}  // namespace scene
