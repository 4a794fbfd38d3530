/*
 * Turns button presses, drags and finger gestures into fields of the pawn's InputData, and zoom
 * controls into the HUD's or the pawn's zoom. Describe registers the handlers by name; a handler
 * asks Orders() for the pawn's input or Pawn() for its state, and the movement handlers ask
 * MoveOrders(), which also checks the cooldown. Looking runs through drag begin, drag move and
 * finger up, which share the finger ids and positions that LookSpeed() reads. A pinch ends aiming
 * after OnReleaseAllFingers() has found the zoom at its least. Update() copies the stick settings
 * and refreshes the zoom bindings.
 */
#include "hud/input/hud_input_controller.h"

#include "battle/map/map.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/point_occupancy.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/frame/time.h"
#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/client_settings.h"
#include "hud/input/drag_redirectors.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace hud {
namespace {

// At speed 1 a move of 8 pixels gives a Look of 1; LookSpeed() multiplies this.
constexpr float kLookPerPixel = 0.125f;
// How far past zero the slider value must go before SetOpticalZoom() takes it as a wish to begin
// or end aiming.
constexpr float kPinchThreshold = 0.05f;

/// The nearest group within a cone about the ray.
ShootGroupId GroupAlong(const Ray& ray, const Map::Groups& groups) {
    // Half a metre aside for each metre along, a cone of about 27 degrees to either side of the
    // ray.
    constexpr float kWidestSlope = 0.5f;
    constexpr float kFarthestScore = 100500;  // metres along and aside; no map is so large
    ShootGroupId best;
    float bestScore = kFarthestScore;
    for (const Handle<ShootPointGroup>& group : groups) {
        // The direction must have unit length, or `along` is no distance and ray.At(along) is not
        // the nearest point on the ray.
        const float along = Dot(ray.Direction, group->Position() - ray.Origin);
        const float aside = Distance(group->Position(), ray.At(along));
        // The test of `along` comes first: it drops groups behind the origin and keeps the
        // division from meeting zero. The score adds both distances, so a group 12 along and 1
        // aside (13) beats one 10 along and 4 aside (14). On a tie the earlier group stays.
        if (along <= 0 || aside / along > kWidestSlope || along + aside >= bestScore) continue;
        bestScore = along + aside;
        best = group->Id();
    }
    // Still the default id if no group lay in the cone; the caller must test it before giving an
    // order.
    return best;
}

}  // namespace

// The setter is a template argument, so each instance is a plain member function without
// parameters that Describe can register under a button's name. It raises the request and does not
// lower it.
template <void (InputData::*request)(bool)>
void HudInputController::Request() {
    if (InputData* orders = Orders()) (orders->*request)(true);
}

// Right, Left, Forward and Back take bits 0 to 3 of _moveInput. Up and Down are counted from Up,
// so they take bits 0 and 1 of _moveVerticalInput. Opposite directions have separate bits and can
// be held together. The arithmetic rests on the order of EDirection, with Up and Down last and
// adjacent.
template <HudInputController::EDirection direction>
void HudInputController::Hold(bool state) {
    constexpr bool vertical = direction == EDirection::Up || direction == EDirection::Down;
    constexpr int bit = 1 << (static_cast<int>(direction) - (vertical ? static_cast<int>(EDirection::Up) : 0));
    uint8_t& held = vertical ? _moveVerticalInput : _moveInput;
    held = state ? held | bit : held & ~bit;
}

void HudInputController::Describe(TypeBuilder<HudInputController>& type) {
    using Self = HudInputController;
    // OpticalZoom is bound both ways, so a value written by the slider passes through the aim
    // logic in SetOpticalZoom(). The five stick fields registered here are overwritten from the
    // player's settings in Update().
    type.Base<APropertyBindableBehaviour>()
        .Field("_playerHud", &Self::_playerHud)
        .Field("_smoothZoomSpeed", &Self::_smoothZoomSpeed)
        .Field("_stickInnerRadius", &Self::_stickInnerRadius)
        .Field("_stickOuterRadius", &Self::_stickOuterRadius)
        .Field("_stickInnerSpeed", &Self::_stickInnerSpeed)
        .Field("_stickOuterSpeed", &Self::_stickOuterSpeed)
        .Field("_stickKZoomSpeed", &Self::_stickKZoomSpeed)
        .Field("_kDragSpeed", &Self::_kDragSpeed)
        .Field("_deltaPixels", &Self::_deltaPixels)
        .Bindable("OpticalZoom", &Self::OpticalZoom, &Self::SetOpticalZoom)
        .Bindable("OpticalZoomText",
                  [](const Self& self) { return Format("x{0:N1}", self.Orders() ? self._playerHud->Pawn()->Zoom : 0); })
        .Bindable("IsWalk", &Self::IsWalk)
        .Bindable("Battle_ShowMoveStick", [] { return core::Game::Info().FeatureToggles().Battle_ShowMoveStick; });

    // The strings are what the interface calls, so renaming a method leaves the buttons working as
    // long as its string stays the same.
    type.Callable("DoUse", &Self::DoUse)
        .Callable("Reload", &Self::Reload)
        .Callable("ToggleAim", &Self::ToggleAim)
        .Callable("ToggleCover", &Self::Request<&InputData::SetToggleCover>)
        .Callable("UsePerk1", &Self::Request<&InputData::SetUsePerk1>)
        .Callable("UsePerk2", &Self::Request<&InputData::SetUsePerk2>)
        .Callable("UsePerk3", &Self::Request<&InputData::SetUsePerk3>)
        .Callable("UseCoverPiercing", &Self::Request<&InputData::SetUseConsumable1>)
        .Callable("UseConsumable2", &Self::Request<&InputData::SetUseConsumable2>)
        .Callable("UseConsumable3", &Self::Request<&InputData::SetUseConsumable3>)
        .Callable("UseDrone", &Self::Request<&InputData::SetUseDrone>)
        .Callable("GoLeft", &Self::GoLeft)
        .Callable("GoRight", &Self::GoRight)
        .Callable("QuickGo", &Self::QuickGo)
        .Callable("GoInDirection", &Self::GoInDirection)
        .Callable("ZoomIn", [](Self& self) { self.ZoomInBy(0); })
        .Callable("ZoomOut", [](Self& self) { self.ZoomOutBy(0); })
        .Callable("ZoomInSmooth", [](Self& self) { self.ZoomInBy(self._smoothZoomSpeed * Time::UnscaledDelta()); })
        .Callable("ZoomOutSmooth", [](Self& self) { self.ZoomOutBy(self._smoothZoomSpeed * Time::UnscaledDelta()); });

    // These take the button's state, true on press and false on release, unlike the one-shot
    // requests above.
    type.Callable("AddRight", &Self::Hold<EDirection::Right>)
        .Callable("AddLeft", &Self::Hold<EDirection::Left>)
        .Callable("AddForward", &Self::Hold<EDirection::Forward>)
        .Callable("AddBack", &Self::Hold<EDirection::Back>)
        .Callable("AddUp", &Self::Hold<EDirection::Up>)
        .Callable("AddDown", &Self::Hold<EDirection::Down>)
        .Callable("ToggleIsWalk", [](Self& self) { self.SetIsWalk(!self.IsWalk()); });
}

InputData* HudInputController::Orders() const {
    return _playerHud->IsHasPawn() ? TryGetComponent<InputData>(_playerHud->Controller()->Pawn()) : nullptr;
}

// GoLeft(), GoRight() and GoToPoint() all get their input here. QuickGo() and GoInDirection() also
// ask first, to save the search for a target when the order would be dropped, and because a result
// other than null means there is a pawn to read.
InputData* HudInputController::MoveOrders() const {
    InputData* orders = Orders();
    return orders && GetComponent<MoveData>(_playerHud->Controller()->Pawn()).MoveCooldownTimer <= 0 ? orders : nullptr;
}

// A use state other than None blocks the button altogether, so a press during a reload neither
// fires nor leaves cover.
void HudInputController::DoUse() {
    const MobData* mob = _playerHud->Pawn();
    if (!mob || mob->States.UseState() != Mob::EUseState::None) return;
    mob->States.IsInCover() ? Orders()->SetToggleCover(true) : Orders()->SetUseState(true);
}

// Refused just while a reload already runs; other use states do not block it, unlike in DoUse().
void HudInputController::Reload() {
    const MobData* mob = _playerHud->Pawn();
    if (mob && mob->States.UseState() != Mob::EUseState::Reload) Orders()->SetReload(true);
}

// Aiming ends through the cover toggle together with a zoom step of -1, and begins with the aim
// request and the slider set to its threshold. The slider is set on the HUD directly, since this
// class's own SetOpticalZoom() can call back into ToggleAim().
void HudInputController::ToggleAim() {
    InputData* orders = Orders();
    if (!orders) return;
    if (_playerHud->Pawn()->States.IsAim()) {
        orders->SetToggleCover(true);
        orders->ZoomDelta = -1;
    } else {
        orders->SetInAim(true);
        _playerHud->SetOpticalZoom(_playerHud->SliderZoomThreshold());
    }
}

void HudInputController::GoLeft() {
    if (InputData* orders = MoveOrders()) orders->SetGoLeft(true);
}

void HudInputController::GoRight() {
    if (InputData* orders = MoveOrders()) orders->SetGoRight(true);
}

void HudInputController::GoToPoint(ShootGroupId group) {
    if (InputData* orders = MoveOrders()) orders->GoToGroupPoint = group;
}

void HudInputController::QuickGo() {
    if (!MoveOrders()) return;
    const MobData& mob = *_playerHud->Pawn();
    GoToPoint(PointOccupancy::GetFreePoint(mob.Id().SessionId(), mob.TeamId).Group());
}

void HudInputController::GoInDirection(Object& source) {
    if (!MoveOrders()) return;
    Debug::Log("[HudInputController] - GoInDirection: {0}", source.Name());
    // The source must carry a UIDraggableCircle. The pull is its end position less its start, so
    // its length does not matter once it is normalized: (60, 80) becomes (0.6, 0.8).
    const Vec2 pull = source.Require<UIDraggableCircle>().DragDelta();
    const Vec2 way = Normalized(pull);
    Debug::Log("[HudInputController] - GoInDirection: {0} -> {1}", pull, way);

    const MobData& mob = *_playerHud->Pawn();
    const Object& eye = _playerHud->Controller()->MainCamera().Owner();
    // From where the player sees the character; one whose view has not come yet runs from where it stands.
    const MobView* view = _playerHud->Controller()->PawnView();
    const Vec3 origin = view ? view->Owner().Position() : mob.Position;
    // Up on the screen becomes the camera's forward, flattened so that its pitch does not lift the
    // ray, and right becomes the camera's right. The sum is normalized because GroupAlong()
    // measures along a unit direction.
    const Ray ray{origin, Normalized(Flat(eye.Forward()) * way.y + eye.Right() * way.x)};
    const ShootGroupId group = GroupAlong(ray, Map::Current().GetTeamPoints(mob.TeamId, mob.Id().SessionId()));
    if (!group.IsUndefined()) GoToPoint(group);
}

float HudInputController::OpticalZoom() const {
    return _playerHud->OpticalZoom();
}

// While aiming, a value below -0.05 ends it, but just if the fingers were lifted at the least zoom
// before; otherwise -0.2 is simply clamped to 0. Out of aim, a value above 0.05 begins it, while
// 0.04 goes to the HUD as it is. The readiness is spent by a toggle and dropped out of aim, so one
// release allows one exit.
void HudInputController::SetOpticalZoom(float value) {
    const MobData* mob = _playerHud->Pawn();
    if (!mob) return;
    const bool aims = mob->States.IsAim();
    const bool toggles = aims ? value < -kPinchThreshold && _isReadyForAimOff : value > kPinchThreshold;
    if (toggles || !aims) _isReadyForAimOff = false;
    toggles ? ToggleAim() : _playerHud->SetOpticalZoom(Clamp01(value));
}

void HudInputController::ZoomInBy(float step) {
    const MobData* mob = _playerHud->Pawn();
    if (mob) _playerHud->Controller()->SetPawnZoom(std::min(mob->Zoom + step, mob->Stats.ZoomMax()));
}

void HudInputController::ZoomOutBy(float step) {
    const MobData* mob = _playerHud->Pawn();
    if (mob) _playerHud->Controller()->SetPawnZoom(std::max(mob->Zoom - step, mob->Stats.ZoomMin));
}

// Later fingers are ignored until ResetFingers() or ResetInput() frees the place.
void HudInputController::OnFingerDown(int fingerindex, Vec2 fingerpos) {
    if (_useFingerId != kNoFinger) return;
    _useFingerId = fingerindex;
    _lastFingerPos = fingerpos;
}

void HudInputController::OnFingerDragBegin(int fingerindex, Vec2) {
    if (_lookFingerId == kNoFinger) _lookFingerId = fingerindex;
}

void HudInputController::OnFingerDragMove(int fingerindex, Vec2 fingerpos, Vec2 delta) {
    // Must come before LookSpeed() below, which measures the stick's distance from this position.
    if (fingerindex == _useFingerId || fingerindex == _lookFingerId) _lastFingerPos = fingerpos;
    if (fingerindex != _lookFingerId) return;
    if (!_isLooking) {
        // The threshold applies to a single move, not to their sum: with 5 pixels, moves of 3 and
        // 3 do not start a look, and one of 6 does.
        _isLooking = _isFirstLook = std::abs(delta.x) > _deltaPixels || std::abs(delta.y) > _deltaPixels;
        if (!_isLooking) return;
    }
    // The centre of the stick is where the look passed the threshold, not where the finger came
    // down, so the first look has distance 0 and speed 1.
    if (std::exchange(_isFirstLook, false)) _startLookFingerPos = fingerpos;
    if (InputData* orders = Orders()) orders->Look = delta * LookSpeed() * kLookPerPixel;
}

// The finger works like a stick: the further it is from where it began, the faster it turns the view.
float HudInputController::LookSpeed() const {
    const float distance = Distance(_lastFingerPos, _startLookFingerPos);
    float speed = 1;
    if (distance > _stickInnerRadius) {
        const float share = _kDragSpeed.Evaluate(InverseLerp(_stickInnerRadius, _stickOuterRadius, distance));
        // Unclamped, so a curve that leaves the range 0 to 1 also takes the speed beyond the inner
        // and outer values.
        speed = LerpUnclamped<float>(_stickInnerSpeed, _stickOuterSpeed, share);
    }
    const MobData& mob = *_playerHud->Pawn();
    const float zoom = mob.States.IsAim() ? InverseLerp(mob.Stats.ZoomMin, mob.Stats.ZoomMax(), mob.Zoom) : 0;
    return Lerp(speed, speed * _stickKZoomSpeed, zoom);
}

// Lifting either tracked finger frees both places and ends the look. Passing kNoFinger resets
// whatever is held.
void HudInputController::ResetFingers(int fingerindex) {
    if (fingerindex != _useFingerId && fingerindex != _lookFingerId && fingerindex != kNoFinger) return;
    _useFingerId = _lookFingerId = kNoFinger;
    _isLooking = _isFirstLook = false;
}

// Arms the pinch that ends aiming. The tolerance absorbs rounding: 2.005 counts as a least zoom of
// 2. Without a pawn the flag keeps its value.
void HudInputController::OnReleaseAllFingers() {
    constexpr float kZoomTolerance = 0.01f;
    if (const MobData* mob = _playerHud->Pawn())
        _isReadyForAimOff = std::abs(mob->Zoom - mob->Stats.ZoomMin) < kZoomTolerance;
}

// Also runs when the component is disabled, so that a direction button held at that moment does
// not stay set without its release.
void HudInputController::ResetInput() {
    _moveInput = _moveVerticalInput = _actionInput = 0;
    _useFingerId = kNoFinger;
}

void HudInputController::SetIsWalk(bool walks) {
    if (std::exchange(_isWalking, walks) != walks) RebindProperty("IsWalk");
}

// The zoom can change without passing through this class, so its bindings are refreshed each frame
// instead of on writing.
void HudInputController::Update() {
    const GameSettings& settings = *core::Game::Settings();
    _stickInnerRadius = settings.StickInnerRadius;
    _stickOuterRadius = settings.StickOuterRadius;
    _stickInnerSpeed = settings.StickInnerSpeed;
    _stickOuterSpeed = settings.StickOuterSpeed;
    _stickKZoomSpeed = settings.StickKZoomSpeed;
    if (_playerHud->IsHasPawn()) RebindProperty({"OpticalZoom", "OpticalZoomText"});
}

}  // namespace hud
