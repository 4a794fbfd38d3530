// The player's controller: its set-up, its pawn, and what it passes on to the HUD.

#include "scene/camera/player_controller.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/weapons/weapon_info.h"
#include "hud/input/drag_panel.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "modes/session/game_mode_data.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

/// By ViewportPart.
constexpr std::array<Rect, 8> kViewports{{
    {0, 0, 0.5f, 1},
    {0.5f, 0, 0.5f, 1},
    {0, 0.5f, 1, 0.5f},
    {0, 0, 1, 0.5f},
    {0, 0.5f, 0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f, 0.5f},
    {0, 0, 0.5f, 0.5f},
    {0.5f, 0, 0.5f, 0.5f},
}};

}  // namespace

void PlayerController::Describe(TypeBuilder<PlayerController>& type) {
    type.Field("_cameraController", &PlayerController::_cameraController)
        .Field("_hudDragPanel", &PlayerController::_hudDragPanel)
        .Field("_easeUp", &PlayerController::_easeUp)
        .Field("_easeTargetUp", &PlayerController::_easeTargetUp)
        .Field("_easeBack", &PlayerController::_easeBack)
        .Field("_easeSmooth", &PlayerController::_easeSmooth);
}

// Runs again for each player taken over by SetPawn, so it must bear repeating. The camera starts
// Free, and SystemReadInput moves it to first person once the pawn has a view.
void PlayerController::Init(GameWorldView& gameWorld, Entity playerEntity, battle::PlayerData& player) {
    _gameWorld = gameWorld;
    _player = playerEntity;
    GameSettings& settings = *core::Game::Settings();
    _defaultFovTarget = settings.DefaultFov;
    _cameraController->Init(this, GetCurrentShootPoint());
    _cameraController->SetFreeState();

    // Disconnecting first keeps a repeated Init from connecting the handler twice.
    settings.PostProcessing.Changed.Disconnect(this);
    settings.PostProcessing.Changed.Connect(this, &PlayerController::OnPostProcessingChanged);
    // The signal tells of later changes, so the present value is applied by hand.
    OnPostProcessingChanged(settings.PostProcessing);

    player.Position = Owner().Position();
    if (const auto* mob = TryGetComponent<MobData>(Pawn())) ShowPawnAs(!mob->States.IsInCover());
}

// Needs Init first, for the world and the camera. The UI is made active last, when its HUD, drag
// panel and camera have been joined.
void PlayerController::InitUI() {
    Debug::Log("[PlayerController] - InitUI: ");
    _playerUI = _gameWorld->InstantiatePlayerUI();
    _hudDragPanel->SetInput(_playerUI->Hud().Input());
    _playerUI->Hud().SetHudDragPanel(*_hudDragPanel);
    _playerUI->Init(*this, MainCamera());
    _playerUI->Owner().SetActive(true);
}

void PlayerController::SetViewport(ViewportPart part) {
    // A negative part becomes a huge size_t and is refused here too. The table must keep the
    // enum's order: TopRight, 5, gives the quarter at {0.5, 0.5}.
    if (static_cast<size_t>(part) >= kViewports.size()) throw std::out_of_range("part");
    MainCamera().Viewport = kViewports[static_cast<size_t>(part)];
}

// Takes the player's entity, not a mob; it must carry PlayerData. Pawn() finds the mob from it.
void PlayerController::SetPawn(Entity player) {
    Init(*GameWorldView::Current(), player, GetComponent<battle::PlayerData>(player));
}

void PlayerController::Disable() {
    ShowPawnAs(false);
    _isEnabled = false;
}

// Changes nothing and returns false unless both views exist, so the frame code, which tests it
// before a change of camera state, tries again next frame. Keeping one view on and the other off
// lets PawnView tell which is shown.
bool PlayerController::ShowPawnAs(bool hands) const {
    const MobView* handsView = MobView::FindMobView(Pawn(), ViewVariant::View1);
    const MobView* bodyView = MobView::FindMobView(Pawn(), ViewVariant::Default);
    if (!handsView || !bodyView) return false;
    handsView->Owner().SetActive(hands);
    bodyView->Owner().SetActive(!hands);
    return true;
}

GameWorldView& PlayerController::GameWorld() const {
    return *_gameWorld;
}

PlayerUI* PlayerController::PlayerUI() const {
    return _playerUI;
}

PlayerData& PlayerController::PlayerData() const {
    return GetComponent<battle::PlayerData>(_player);
}

Vec3 PlayerController::Position() const {
    return PlayerData().Position;
}

float PlayerController::Rotation() const {
    return PlayerData().YRotation;
}

// Looked up at each call, since the mob can change from one life to the next; a kept result would
// go stale.
Entity PlayerController::Pawn() const {
    return EntitiesWorld::GetMobFromPlayer(_player);
}

MobView* PlayerController::PawnView() const {
    return MobView::FindMobView(Pawn(), MobView::ESearchType::Enabled);
}

float PlayerController::PawnZoom() const {
    const auto* mob = TryGetComponent<MobData>(Pawn());
    return mob ? mob->Zoom : 0;
}

void PlayerController::SetPawnZoom(float zoom) {
    // Stored as given; NextZoom brings it within the weapon's range while the pawn aims.
    if (auto* mob = TryGetComponent<MobData>(Pawn())) mob->Zoom = zoom;
}

ShootPoint* PlayerController::GetCurrentShootPoint() const {
    return TryGetComponent<MobData>(Pawn()) ? GetCurrentShootPoint(Pawn()) : nullptr;
}

ShootPoint* PlayerController::GetCurrentShootPoint(Entity mob) {
    const auto* move = TryGetComponent<MoveData>(mob);
    return move ? Map::Current().GetShootPoint(move->ShootPointId).Get() : nullptr;
}

int PlayerController::GetPawnCoverType() const {
    const ShootPoint* point = GetCurrentShootPoint();
    switch (point ? point->Type() : EShootPointType::Stand) {
        case EShootPointType::CoverLow: return 0;
        case EShootPointType::CoverLeft: return 1;
        case EShootPointType::CoverRight: return 2;
        default: return -1;
    }
}

void PlayerController::ShootHappend() {
    _playerUI->Hud().ShootHappened();
    const auto& mob = GetComponent<MobData>(Pawn());
    const auto& weapon = mob.GetItemInHand.Type().RequiredInfo<ShootTypeInfo>();
    // Scales angle and time alike: a multiplier of 1.5 turns 2 and 0.1 into 3 and 0.15, so a
    // stronger kick also takes longer to settle.
    const float strength = mob.Stats.RecoilMult();
    _cameraController->Recoil(strength * weapon.VisualRecoilCameraRotation, strength * weapon.VisualRecoilTime);
    Shooted();
}

void PlayerController::OnMobHit(Entity victimPlayer, Entity killerPlayer, const HitComponent& hit) {
    _playerUI->Hud().OnMobHit(victimPlayer, killerPlayer, hit);
}

void PlayerController::OnMobDie(Entity victimPlayer, Entity killerPlayer, Item weapon, Vec3 point,
                                const MobDeathEvent& event) {
    Debug::Log("[PlayerController] - OnMobDie: {0}", victimPlayer);
    if (victimPlayer != _player) return _playerUI->Hud().OnMobDie(victimPlayer, killerPlayer, weapon, point, event);
    // The death that ends the match, such as the loss of the last life, leaves no respawn to wait for or to buy.
    const GameModeData& game = _gameWorld->LocalGame();
    // The comparison relies on the order of EState: Ending and whatever follows it open no window.
    // HandleDeathState runs either way.
    if (!EGameModeExtensions::IsPve(game.Mode()) && game.State() < GameMode::EState::Ending)
        _playerUI->DeathWindow().Open(killerPlayer);
    HandleDeathState(event);
}

void PlayerController::HandleDeathState(const MobDeathEvent& event) {
    const ShootPoint* own = GetCurrentShootPoint();
    const Entity killer = EntitiesWorld::GetMobFromId(event.Killer);
    const ShootPoint* killers = GetCurrentShootPoint(killer);
    // Without a killer's point the pawn's own stands in, so the camera still has a place to show.
    // Without the pawn's own, the camera's state is left as it is.
    if (own) _cameraController->SetDeathState(*own, killers ? killers : own, killer);
    // Read before the switch, as PawnView finds the body afterwards. A body that was off still
    // stands where it was last shown and has to jump to the pawn.
    const bool wasHands = PawnView() && PawnView()->IsHands();
    if (ShowPawnAs(false) && wasHands) PawnView()->JumpToPosition();
}

// The input tells whether the window has the focus, so a loss is seen in the frame after it.
void PlayerController::Update() {
    const bool focused = Input::HasFocus();
    // The exchange comes first so that the new state is recorded in every frame. Focus read as
    // true, false, false calls OnFocusLost once, at the first false.
    if (std::exchange(_hadFocus, focused) && !focused) OnFocusLost();
}

void PlayerController::OnFocusLost() {
    // There is no UI before InitUI, while Update may already run.
    UIWindow* stats = _playerUI ? _playerUI->GameModeStatsUI() : nullptr;
    if (stats && stats->IsOpened()) _playerUI->Open(*stats, {}, EOpenType::Open);
}

}  // namespace scene
