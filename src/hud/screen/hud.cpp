/*
 * Drives the battle screen frame by frame: it reads a copy of the pawn, turns it into bindable
 * values and sends the player's wishes back as orders. Update first watches for the end of the
 * match and stops there when no pawn lives; otherwise it goes on to quality, notices, health, aim,
 * zoom and crosshair. TrackAim has to run before FollowZoomSlider and UpdateCrosshair, because
 * both read the IsAimActive it sets. Awake must precede the first Update, since it fetches the
 * match info that the later steps use.
 */
#include "hud/screen/hud.h"

#include "battle/buffs/active_perks_data.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/canvas.h"
#include "engine/frame/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/weapons/weapon_info.h"
#include "hud/input/drag_panel.h"
#include "hud/input/drag_redirectors.h"
#include "hud/input/hud_input_controller.h"
#include "hud/instruments/displays.h"
#include "hud/map/battle_map_view.h"
#include "hud/screen/device_vibration.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/toasts/notification_queue.h"
#include "net/game/game.h"
#include "pve/hints/ui_hint.h"
#include "scene/camera/player_controller.h"

namespace hud {
namespace {

constexpr float kFirstQualityCheckDelay = 30;  // seconds, as the next two
constexpr float kQualityCheckPeriod = 10;
constexpr float kLeastTimeLeftForQualityChange = 20;
// The limit itself still counts as poor: a reading of 19 lowers the quality, 20 does not.
constexpr int kPoorFrameRate = 19;
// Of the zoom slider's travel: the aim must begin past its very bottom, and before its top
constexpr float kLowestAimThreshold = 0.02f;
constexpr float kHighestAimThreshold = 0.95f;

}  // namespace

void Hud::Describe(TypeBuilder<Hud>& type) {
    type.Base<UIWindow>()
        .Field("_inputController", &Hud::_inputController)
        .Field("_farHudDragPanelRedirector", &Hud::_farHudDragPanelRedirector)
        .Field("_battleMapView", &Hud::_battleMapView)
        .Field("_fpsDisplay", &Hud::_fpsDisplay)
        .Field("_contractsNotify", &Hud::_contractsNotify)
        .Field("_killStreaksNotify", &Hud::_killStreaksNotify)
        .Field("_sliderZoomThreshold", &Hud::_sliderZoomThreshold)
        .With(RangeAttribute(kLowestAimThreshold, kHighestAimThreshold))
        .Field("_hitMarkActiveTime", &Hud::_hitMarkActiveTime)
        .Field("_deathMarkActiveTime", &Hud::_deathMarkActiveTime)
        .Field("_selfHitActiveTime", &Hud::_selfHitActiveTime)
        .Field("_deathMarkTimeScale", &Hud::_deathMarkTimeScale)
        .Field("_hitSound", &Hud::_hitSound)
        .Field("_killSound", &Hud::_killSound)
        .Field("_headshotSound", &Hud::_headshotSound)
        .Field("_doubleKill", &Hud::_doubleKill)
        .Field("_triplekill", &Hud::_triplekill)
        .Field("_ultrakill", &Hud::_ultrakill)
        .Field("_aim", &Hud::_aim)
        .Field("_crosshairDispersion", &Hud::_crosshairDispersion)
        .With(HeaderAttribute("Crosshair settings"))
        .Field("_crosshairMinMaxDeviation", &Hud::_crosshairMinMaxDeviation)
        .Field("_crosshairSmoothTime", &Hud::_crosshairSmoothTime)
        .Callable("OpenStats", &Hud::OpenStats)
        .Callable("OpenPauseMenu", &Hud::OpenPauseMenu)
        .Callable("OpenMap", &Hud::OpenMap);
    DescribePawn(type);
    DescribeMovement(type);
    DescribeConsumables(type);
    DescribeFeedback(type);
    DescribeSurroundings(type);
}

PlayerUI& Hud::PlayerUI() const {
    return dynamic_cast<hud::PlayerUI&>(Manager());
}

PlayerController* Hud::Controller() const {
    return PlayerUI().Controller();
}

HudInputController& Hud::Input() const {
    return *_inputController;
}

UIDragRedirector& Hud::FarHudDragPanelRedirector() const {
    return *_farHudDragPanelRedirector;
}

BattleMapView& Hud::BattleMapView() const {
    return *_battleMapView;
}

RectTransform& Hud::Aim() const {
    return *_aim;
}

// The first call in a frame does the lookup and later calls answer from the cache. A missing
// controller counts as having no pawn.
bool Hud::IsHasPawn() const {
    if (_actualFrameHasPawn != Time::FrameCount()) {
        _actualFrameHasPawn = Time::FrameCount();
        const PlayerController* controller = Controller();
        const MobData* live = controller ? TryGetComponent<MobData>(controller->Pawn()) : nullptr;
        // The pawn's copy is taken with the flag, so that a pawn removed later in the frame leaves both as they were.
        _mobDataCache = live ? std::optional(*live) : std::nullopt;
        _hasPawnCache = live != nullptr;
    }
    return _hasPawnCache;
}

// The pointer leads into the cached copy, which the first read of a later frame overwrites or
// empties, so it must not be kept beyond the frame.
const MobData* Hud::Pawn() const {
    return IsHasPawn() ? &*_mobDataCache : nullptr;
}

void Hud::SetHudDragPanel(HudDragPanel& panel) {
    _hudDragPanel = panel;
    // The panel may arrive after OnEnable or OnDisable has run, so it takes on the HUD's present
    // state here.
    panel.Owner().SetActive(IsActiveAndEnabled());
    _farHudDragPanelRedirector->SetDragReceiver(&panel);
    // Under a blocking hint the player can still turn the view.
    for (pve::UIHintManager* hints : Scenes::FindAll<pve::UIHintManager>(true)) hints->SetDragRedirector(&panel);
}

void Hud::OpenStats() {
    // Without orders to write to, the press is dropped.
    if (InputData* orders = Input().Orders()) orders->SetOpenModeScores(true);
}

void Hud::OpenPauseMenu() {
    if (InputData* orders = Input().Orders()) orders->SetPause(true);
}

void Hud::OpenMap() {
    _matchInfo->FastRunInsteadOfMap ? Input().QuickGo() : _battleMapView->Show();
}

void Hud::Awake() {
    UIWindow::Awake();
    _stopwatchControllQuality = Time::Real() + kFirstQualityCheckDelay;
    _features = &core::Game::Info().FeatureToggles();
    _matchInfo = &LocalMatch();
    Vibrator::Current()->Init();
}

void Hud::Update() {
    // The clock of the goals' rebinder stands still once the match is over, and some goals are met by its end, or
    // by how it ended, which the results tell a moment later.
    if (LocalGame().State() >= GameMode::EState::Ending && !std::exchange(_sawTheEnd, true)) {
        RebindProperty("Conditions");
    }
    // As in the check above, the flag is set only once the condition holds, so the rebind comes on
    // the first such frame and is not repeated on the next.
    if (Game::BattleDistributor().BattleResults() && !std::exchange(_sawTheResults, true)) {
        RebindProperty("Conditions");
    }
    const MobData* mob = Pawn();
    if (!mob) {
        // The killing hit comes with the death, and the pawn is gone before a frame could show it.
        if (std::exchange(_hadPawn, false)) RebindHealth();
        return;
    }
    _hadPawn = true;

    ControlRenderQuality();
    CollectKillStreaks(Controller()->PlayerData());
    CollectContractProgress(Controller()->PlayerData());
    WatchHealth(*mob);
    TrackAim(*mob);
    FollowZoomSlider(*mob);
    const float coverCooldown = mob->Stats.CoverCooldown();
    // A pawn without a cover cooldown would divide by zero, so it reads 0. A timer of 0.5 out of 2
    // gives 0.25, and a timer run below zero counts as finished.
    CoverCooldownProgress = coverCooldown > 0 ? std::max(mob->CoverCooldownTimer, 0.0f) / coverCooldown : 0;
    RebindOnSchedule();
    // The old entity stays remembered between two lives, because Update returns earlier without a
    // pawn; the assignment therefore runs once for a new entity and not on every frame.
    if (Controller()->Pawn() != _lastPawnCache) AssignPawn();
    UpdateCrosshair(*mob);
}

void Hud::OnEnable() {
    if (_hudDragPanel) _hudDragPanel->Owner().SetActive(true);
}

// The surface lies on a canvas of its own, under the player's controller, and goes with the HUD.
void Hud::OnDisable() {
    // The HUD can be disabled before any panel was handed over.
    if (!_hudDragPanel) return;
    _hudDragPanel->ResetInput();
    _hudDragPanel->Owner().SetActive(false);
}

void Hud::TrackAim(const MobData& mob) {
    constexpr float kRaisingTime = 0.2f;
    IsAimActive = mob.States.IsAim();
    // Everything below happens on a change only, so listeners of AimStateChanged get one call for
    // raising and one for lowering.
    if (IsAimActive == _lastAimState) return;
    _lastAimState = IsAimActive;
    _lastAimStateChangeTime = IsAimActive ? Time::UnscaledNow() + kRaisingTime : Time::Now();
    AimStateChanged(IsAimActive);
}

void Hud::FollowZoomSlider(const MobData& mob) {
    constexpr int kFramesPerRequest = 3;
    const bool seeksCover = mob.States.IsSeekingCover();
    const bool reloads = mob.States.UseState() == Mob::EUseState::Reload;
    // Starting to seek cover or to reload drops the slider to 0, below the threshold, which ends
    // the aim further down. Only the start counts: the player may push the slider up again while
    // the reload still runs.
    if ((seeksCover && !_lastCoverState) || (reloads && !_lastReloadState)) _newOpticalZoomValue = 0;
    _lastCoverState = seeksCover;
    _lastReloadState = reloads;
    // With standalone input the slider gives no orders. The two states above are stored before
    // this return, so they are current if the slider takes over again.
    if (Controller()->IsStandaloneInputEnabled()) return;

    if (IsAimActive) {
        // The travel above the threshold is spread over the whole zoom range: with a threshold of
        // 0.05, a slider at 0.525 gives a share of 0.5, halfway between ZoomMin and ZoomMax.
        const float share = InverseLerp(_sliderZoomThreshold, 1, _newOpticalZoomValue);
        Controller()->SetPawnZoom(Lerp(mob.Stats.ZoomMin, mob.Stats.ZoomMax(), share));
    }
    const bool wantsAim = _newOpticalZoomValue >= _sliderZoomThreshold;
    InputData* orders = Input().Orders();
    // An order goes out only while slider and pawn disagree, and at most on every third frame,
    // which leaves the pawn's state time to follow before the order is repeated.
    if (!orders || wantsAim == IsAimActive || Time::FrameCount() % kFramesPerRequest != 0) return;
    wantsAim ? orders->SetInAim(true) : orders->SetToggleCover(true);
}

void Hud::AssignPawn() {
    const Entity player = Controller()->PlayerEntity();
    _lastPawnCache = Controller()->Pawn();
    // The flags are cleared first, so a player without perk data shows no perks left over from the
    // previous pawn.
    _isPerk1Present = _isPerk2Present = _isPerk3Present = false;
    if (const auto* perks = TryGetComponent<ActivePerksData>(player)) {
        const auto take = [](const ActivePerkData& slot, bool& present, Sprite& icon) {
            present = slot.Kind != BuffKind::None;
            // An empty slot keeps its former icon, so an icon means something only together with
            // its flag.
            if (present) icon = UIInfo::Current().GetPerkIcon(slot.Kind);
        };
        take(perks->Perk1, _isPerk1Present, _perk1Icon);
        take(perks->Perk2, _isPerk2Present, _perk2Icon);
        take(perks->Perk3, _isPerk3Present, _perk3Icon);
    }
    // The rebind follows the perk fields it has to show, and the signal comes last, so that its
    // listeners find the new pawn already assigned.
    WindowRebindAll();
    MyMobSpawned(player, _lastPawnCache);
}

void Hud::UpdateCrosshair(const MobData& mob) {
    constexpr float kSettlingTime = 2;
    constexpr float kProbeDistance = 10;  // metres at which the deviation is measured
    constexpr float kFullDeviation = 1080;

    const bool isShown = !Move()->IsMoving() && !IsAimActive;
    _aim->Owner().SetActive(isShown);
    if (!isShown) return;

    // During a reload the crosshair stays at its widest.
    float size = _crosshairMinMaxDeviation.y;
    if (mob.States.UseState() != Mob::EUseState::Reload) {
        const Camera& camera = Controller()->MainCamera();
        const Vec3 probe = camera.Owner().Position() + camera.Owner().Up() + camera.Owner().Forward() * kProbeDistance;
        // Viewport heights run from 0 to 1 with the centre at 0.5, so this is the height of one
        // metre at the probe distance as a share of half the screen: 0.55 becomes 0.1. A deviation
        // of 2 then gives 2 * 0.1 * 1080 = 216, before the limits apply.
        const float metre = 2 * camera.WorldToViewportPoint(probe).y - 1;
        // Falls from 1 at the shot to 0.5 after one second and 0 after two. Before the first shot
        // the time is minus infinity, which also gives 0.
        const float recency = 1 - Clamp01((Time::UnscaledNow() - _lastShootTime) / kSettlingTime);
        const bool shoots = dynamic_cast<const ShootTypeInfo*>(mob.GetItemInHand.Info()) != nullptr;
        // An item that does not shoot gets no deviation, and the clamp below turns that into the
        // smallest size.
        const float deviation = shoots ? _crosshairDispersion.Evaluate(recency) : 0;
        size = Clamp(deviation * metre * kFullDeviation, _crosshairMinMaxDeviation.x, _crosshairMinMaxDeviation.y);
    }
    constexpr float kUnchanged = 1e-10f;  // of the squared change of size
    const Vec2 shown = _aim->SizeDelta();
    // Growth is shown at once, so a shot is felt immediately, while shrinking is smoothed.
    if (size <= shown.x) size = SmoothDamp(shown.x, size, _aimVelocity, _crosshairSmoothTime, Time::Delta());
    if (SqrLength(shown - Vec2(size)) >= kUnchanged) _aim->SetSizeDelta(Vec2(size));
}

void Hud::ControlRenderQuality() {
    GameSettings& settings = *core::Game::Settings();
    // Once the player has chosen a quality by hand, it is left alone.
    if (settings.RQManualChanged || Time::Real() < _stopwatchControllQuality) return;
    const GameModeData& game = LocalGame();
    if (game.State() != GameMode::EState::GameLoop) return;
    if (game.MatchTimeLeft().TotalSeconds() < kLeastTimeLeftForQualityChange || _fpsDisplay->FPS() > kPoorFrameRate)
        return;

    // The wait restarts only when a poor rate was found. Until then the conditions above are
    // tested on every frame, so the first drop after the delay is acted on at once.
    _stopwatchControllQuality = Time::Real() + kQualityCheckPeriod;
    const ERenderQuality current = settings.RenderQuality;
    if (current <= ERenderQuality::Medium) return;
    // Levels above Custom are first brought down to it, so Custom and everything above it land on
    // the level just below Custom. Lower ones go down a single step, and the check above keeps
    // Medium as the floor.
    const auto lower = static_cast<ERenderQuality>(static_cast<int>(std::min(current, ERenderQuality::Custom)) - 1);
    Debug::Log("[Hud] - ControlRenderQuality: About to change Render quality to: {0}", EnumName(lower));
    settings.RenderQuality.Set(lower);
}

}  // namespace hud
