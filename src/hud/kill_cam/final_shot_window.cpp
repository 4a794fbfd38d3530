#include "hud/kill_cam/final_shot_window.h"

#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/settings/game_settings.h"
#include "engine/animation/animator.h"
#include "engine/frame/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_group_info.h"
#include "hud/kill_cam/camera_framing.h"
#include "hud/kill_cam/final_shot_stage.h"
#include "hud/results/match_outcome.h"
#include "hud/screen/local_battle.h"
#include "modes/session/mode_components.h"
#include "pve/npc/npc_view.h"
#include "scene/camera/player_controller.h"
#include "scene/game/game_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/projectiles/shoot_mark.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace hud {
namespace {

constexpr int kSettleFrames = 3;
constexpr float kCloseUpNear = 0.01f;  // metres
constexpr float kCloseUpFar = 500;     // metres
constexpr float kFlashHeadStart = 1;   // s of its own that the muzzle flash has run when the bullet leaves
constexpr float kCloseUpTimeScale = 0.5f;
constexpr float kFrozenTimeScale = 0.00001f;
constexpr float kBarrelSetHeight = 100;   // where the map does not show
constexpr float kCameraRiseSpeed = 0.5f;  // m/s

// Seconds
constexpr float kFadeIn = 0.3f;
constexpr float kFollowBody = 6;
constexpr float kFadeOut = 5;
constexpr float kPlayerFollowSmoothing = 5;
constexpr float kNpcFollowSmoothing = 2;

MobView* BodyViewOf(PlayerId player) {
    return MobView::FindMobView(EntitiesWorld::GetMobFromId(player), ViewVariant::Default);
}

Object& PlaceProp(const ObjectTemplate& prop, Vec3 position, Quat rotation) {
    Object& placed = prop.Instantiate(nullptr, EActivation::Inactive);
    placed.SetPositionAndRotation(position, rotation);
    placed.SetActive(true);
    return placed;
}

bool IsBloodShown() {
    return Game::Settings() && Game::Settings()->EnableBlood.Get();
}

}  // namespace

void FinalShotWindow::Describe(TypeBuilder<FinalShotWindow>& type) {
    using Self = FinalShotWindow;
    type.Base<UIWindow>()
        .Field("ShowWeaponTimelinePrefab", &Self::ShowWeaponTimelinePrefab)
        .Field("TriggerFingerTime", &Self::TriggerFingerTime)
        .Field("GunBarellBulletTimelinePrefab", &Self::GunBarellBulletTimelinePrefab)
        .Field("FinalShotMuzzleFlash", &Self::FinalShotMuzzleFlash)
        .Field("StartTimeScale", &Self::StartTimeScale)
        .Field("StartCameraOffset", &Self::StartCameraOffset)
        .Field("StartTime", &Self::StartTime)
        .Field("CloseLookTimeScale", &Self::CloseLookTimeScale)
        .Field("CloseLookInCameraOffset", &Self::CloseLookInCameraOffset)
        .Field("CloseLookTime", &Self::CloseLookTime)
        .Field("CloseLookOutCameraOffset", &Self::CloseLookOutCameraOffset)
        .Field("CloseLookOutTime", &Self::CloseLookOutTime)
        .Field("FinishTimeScale", &Self::FinishTimeScale)
        .Field("FinishCameraOffset", &Self::FinishCameraOffset)
        .Field("HeadExplodeFX", &Self::HeadExplodeFX)
        .Field("BloodStreamFX", &Self::BloodStreamFX)
        .Field("Skins", &Self::Skins)
        .Field("Blackout", &Self::Blackout)
        .Field("FinalShootMusic", &Self::FinalShootMusic)
        .Field("SlowmoSound", &Self::SlowmoSound)
        .Bindable("IsShowTapToSkip", &Self::IsShowTapToSkip)
        .Callable("TapToSkip", &Self::TapToSkip)
        .Bindable("IsMission", [](const Self& self) { return self._isMission; })
        .Bindable("VerdictKey", [](const Self& self) {
            return std::string(self._isLesson ? "Results/LessonWon" : "Results/MissionWon");
        });
}

bool FinalShotWindow::AmIWorthy() {
    const auto& results = Game::BattleDistributor().BattleResults();
    return !LocalWorld().LocalPlayerData().LastDamagedPlayer.IsNull() && results &&
           results->WinState == EWinState::Win && results->Place == 0;
}

bool FinalShotWindow::AmIWorthyPve() {
    const PveSimpleGameModeData* mission = LocalMission();
    return mission && mission->BattleResult == EWinState::Win && !mission->WinByKilledTarget.IsNull();
}

void FinalShotWindow::Show(bool fromHistory) {
    Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] opening...");
    _isMission = !HistoryData().As<bool>();
    _isLesson = _isMission && IsOnboarding(LocalGame().MatchId());
    IsShowTapToSkip = true;
    UIWindow::Show(fromHistory);
    if (GameView* game = GameView::Ref(); game && game->BattleMusic.IsPlaying()) game->BattleMusic.Pause(this);
    if (FinalShootMusic.HasValue()) FinalShootMusic.PlayLooped(this);
    _savedTimeScale = TimeScaleToRestore();
    StartRoutine(Run(!_isMission));
}

void FinalShotWindow::Hide(bool toHistory) {
    Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] closing...");
    if (std::exchange(_running, false)) Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] cancelled...");
    StopRoutines();
    Tween::KillOwnedBy(this);
    if (FinalShootMusic.IsPlaying()) FinalShootMusic.Stop(this);
    if (GameView* game = GameView::Ref()) game->BattleMusic.UnPause(this);
    Time::SetScale(_savedTimeScale);
    UIWindow::Hide(toHistory);
}

void FinalShotWindow::OnPointerClick(PointerEventData&) {
    TapToSkip();
}

void FinalShotWindow::TapToSkip() {
    if (IsShowTapToSkip) return Close();
    IsShowTapToSkip = true;
    RebindProperty("IsShowTapToSkip");
}

Task<> FinalShotWindow::Run(bool isPvpMode) {
    _running = true;
    try {
        TakeCamera();
        co_await (isPvpMode ? FinalPVPShotLogic() : FinalPVEShotLogic());
    } catch (const std::exception& error) {
        Debug::LogError("[FinalShotWindow] {0}", error.what());
    }
    _running = false;
    Close();
}

void FinalShotWindow::TakeCamera() {
    Blackout->SetAlpha(1);
    PlayerController& controller = *Handle<PlayerController>(LocalWorld().MainPlayerController());
    controller.Disable();
    _camera = controller.GameCamera();
    _camera->SetFreeState();
}

Task<> FinalShotWindow::FinalPVPShotLogic() {
    const PlayerData& winner = LocalWorld().LocalPlayerData();
    const SafeEntityManager world = LocalWorld().ClientEntityManager();
    const PlayerData* loser = world.Exists(winner.LastDamagedPlayer)
                                  ? &world.GetComponentData<PlayerData>(winner.LastDamagedPlayer)
                                  : nullptr;
    const auto victimPoint = loser ? SelectVictimPoint(winner, *loser) : std::nullopt;
    if (!victimPoint) {
        Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] Cannot find good shoot points, skip final shot");
        co_return;
    }
    const PlayerId killer = winner.Id, victim = loser->Id;
    ClearStage();
    SpawnMob(winner, winner.LastShootPoint);
    SpawnMob(*loser, *victimPoint);
    co_await WaitUntil([=] { return BodyViewOf(killer) && BodyViewOf(victim) && BodyViewOf(killer)->Gun(); });

    AimAt(StagedMobOf(killer), StagedMobOf(victim).Position);
    StagedMobOf(victim).SetHitPoints(1);
    const Handle<MobView> victimView = BodyViewOf(victim);
    for (MobView* view : {BodyViewOf(killer), victimView.Get()}) {
        view->Owner().SetActive(true);
        view->Animator().UpdateMode = EAnimatorUpdateMode::Normal;
    }
    co_await DelayFrames(kSettleFrames);
    co_await PlayShot(killer, HeadPositionOf(victim), EntitiesWorld::GetMobFromId(victim));

    StageKill(killer, victim, _shot);
    if (IsBloodShown() && victimView && victimView->HeadBone()) co_await BleedFromHead(victimView->HeadBone());
    StartRoutine(FollowBody(
        [victimView] {
            if (!victimView) return std::vector<Vec3>();
            const Handle<Object> head = victimView->HeadBone();
            return head ? std::vector{victimView->Bounds().Center, head->Position()}
                        : std::vector{victimView->Bounds().Center};
        },
        kPlayerFollowSmoothing));
    co_await WaitUntilOrTimeout([victimView] { return !victimView; }, kFollowBody);
    co_await FadeTo(1, kFadeOut);
}

Task<> FinalShotWindow::FinalPVEShotLogic() {
    const PlayerId killer = LocalWorld().LocalPlayerId();
    if (!LocalMission()) throw std::runtime_error("There is no mission to replay the shot of");
    if (!BodyViewOf(killer)) throw std::runtime_error("There is no view of the killer");
    // The scene stays as the mission ended, and holds still while the bullet flies.
    std::vector<Handle<NpcView>> cast;
    for (NpcView* view : Scenes::FindAll<NpcView>()) {
        view->SetAnimationSpeed(0);
        cast.emplace_back(view);
    }
    const Vec3 target = LocalMission()->FinalKillPoint;
    const MobId victim = LocalMission()->WinByKilledTarget;
    const Handle<NpcView> victimView =
        victim.IsNull() ? nullptr : NpcView::FindView(MobId(MobId::ClientSessionId, victim.Mob()));
    if (!victimView) throw std::runtime_error("There is no view of the NPC whose death won the mission");
    const Vec3 aim = victimView->Owner().Position();
    AimAt(StagedMobOf(killer), aim);
    BodyViewOf(killer)->Animator().Speed = 0;  // and so it stays
    co_await DelayFrames(kSettleFrames);
    co_await PlayShot(killer, target, Entity());

    Time::SetScale(1);
    co_await NextFrame();
    for (const Handle<NpcView>& view : cast) {
        if (view) view->SetAnimationSpeed(1);
    }
    if (IsBloodShown()) {
        ShootMark& blood = GameWorldView::Current()->Assets().GetShootMark(EBullet::Bullet, MaterialType::HumanHead);
        blood.Owner().SetPositionAndRotation(target, LookRotation(-_shot.Direction()));
        blood.Init((victimView ? victimView->Owner().Position() : target).y);
    }
    if (!victimView) co_return;
    // The camera rises and watches the body fall, until it is taken away.
    const auto body = [victimView] {
        const auto* bone = victimView ? victimView->Owner().GetInChildren<Rigidbody>() : nullptr;
        return bone ? std::vector{bone->Owner().Position()} : std::vector<Vec3>();
    };
    StartRoutine(FollowBody(body, kNpcFollowSmoothing));
    co_await WaitUntilOrTimeout([body] { return body().empty(); }, kFollowBody);
}

Task<> FinalShotWindow::PlayShot(PlayerId killer, Vec3 target, Entity targetEntity) {
    const Handle<MobView> shooter = BodyViewOf(killer);
    const Handle<ShootEntityView> rifle = shooter->Gun();
    rifle->ShowFinestDetail();
    _camera->SetFreeState();
    _camera->Camera().Near = kCloseUpNear;
    _camera->Camera().Far = kCloseUpFar;

    auto& closeUp =
        PlaceProp(ShowWeaponTimelinePrefab, rifle->Owner().Position(), rifle->Owner().Rotation()).Require<CameraRide>();
    closeUp.Owner().SetParent(&rifle->Owner(), true);
    StartRoutine(FadeTo(0, kFadeIn));
    const Tween slowDown =
        Tween::To(this, Time::Scale(), kCloseUpTimeScale, closeUp.Duration, &Time::SetScale).SetUnscaled();
    co_await CameraRide::Play(closeUp, _camera);
    slowDown.Kill(true);

    shooter->TriggerFingerRig(TriggerFingerTime);
    co_await DelayUnscaled(TriggerFingerTime);
    shooter->WeaponRecoilRig(TriggerFingerTime, 1);
    co_await DelayUnscaled(TriggerFingerTime);
    Time::SetScale(kFrozenTimeScale);
    co_await NextFrame();

    _shot = {rifle->ShootPoint(), target};
    const Entity bullet = MakeRemoteClientShoot(killer, _shot, targetEntity);
    const WeaponSounds& sounds = rifle->WeaponSounds();
    for (const AudioItem& sound :
         {DrawSound(rifle->IsWithSuppressor() ? sounds.UIShootSuppressorSfx : sounds.UIShootSfx), SlowmoSound}) {
        if (sound.HasValue()) sound.PlayOneShot(this);
    }
    const Quat along = LookRotation(_shot.Direction());
    // The flash is run ahead and held, so that it bursts from the muzzle the moment the camera comes back to it.
    Handle<ParticleSystem> flash;
    if (FinalShotMuzzleFlash) {
        flash = PlaceProp(FinalShotMuzzleFlash, _shot.Origin, rifle->Owner().Rotation()).Get<ParticleSystem>();
        if (flash) flash->Simulate(kFlashHeadStart);
    }
    const std::shared_ptr<Texture> skin =
        Skins.empty() ? nullptr : Skins[Random::Range(0, static_cast<int>(Skins.size()))];
    Handle<Object> barrel;
    if (GunBarellBulletTimelinePrefab) {
        barrel = &PlaceProp(GunBarellBulletTimelinePrefab, _shot.Origin + kUp * kBarrelSetHeight, along);
        InitFinalShotBullet(*barrel, skin);
        co_await CameraRide::Play(barrel->Require<CameraRide>(), _camera);
    }
    // The barrel's own bullet is not gone before the end of the frame.
    const std::vector<FinalShotBulletView*> bullets = Scenes::FindAll<FinalShotBulletView>();
    const auto flying = std::ranges::find_if(
        bullets, [&](const FinalShotBulletView* view) { return !barrel || !view->Owner().IsInside(*barrel); });
    if (flying == bullets.end()) throw std::runtime_error("There is no kill-cam bullet to follow");
    InitFinalShotBullet((*flying)->Owner(), skin);
    if (flash) flash->Play();

    co_await RideBullet(bullet);
    Time::SetScale(1);
    co_await NextFrame();
}

Task<> FinalShotWindow::RideBullet(Entity bullet) {
    constexpr float kQuarterTurn = 1.5707964f;
    const FlightStage stages[] = {
        {StartTime, StartCameraOffset, CloseLookInCameraOffset, StartTimeScale, CloseLookTimeScale,
         [](float share) { return std::sin(share * kQuarterTurn); }},
        {CloseLookTime, CloseLookInCameraOffset, CloseLookOutCameraOffset, CloseLookTimeScale, CloseLookTimeScale,
         [](float share) { return share; }},
        {CloseLookOutTime, CloseLookOutCameraOffset, FinishCameraOffset, CloseLookTimeScale, FinishTimeScale,
         [](float share) { return 1 - std::cos(share * kQuarterTurn); }},
    };
    for (const FlightStage& stage : stages) {
        for (float elapsed = 0; elapsed < stage.Seconds; elapsed += Time::UnscaledDelta()) {
            const float share = stage.Ease(elapsed / stage.Seconds);
            if (!WatchBullet(bullet, Lerp(stage.FromOffset, stage.ToOffset, share))) co_return;
            Time::SetScale(Lerp(stage.FromScale, stage.ToScale, share));
            co_await NextFrame(EPhase::Animation);
        }
    }

    Time::SetScale(FinishTimeScale);
    float lastDistance = kInfinity;
    while (const auto position = WatchBullet(bullet, FinishCameraOffset)) {
        const float distance = Distance(*position, _shot.Target);
        if (distance > lastDistance) break;
        lastDistance = distance;
        co_await NextFrame(EPhase::Animation);
    }
}

std::optional<Vec3> FinalShotWindow::WatchBullet(Entity bullet, Vec3 offset) {
    const SafeEntityManager world = LocalWorld().ClientEntityManager();
    if (!world.Exists(bullet) || !world.HasComponent<ProjectileData>(bullet)) return {};
    const Vec3 position = world.GetComponentData<ProjectileData>(bullet).Position;
    _camera->SetPositionAndLookAt(ClearViewpoint(position, position + _shot.GetCameraOffset(offset)), position);
    return position;
}

Task<> FinalShotWindow::FollowBody(std::function<std::vector<Vec3>()> body, float smoothTime) {
    BodyFollow follow(_camera->Owner().Position(), _shot.Target, smoothTime);
    for (std::vector<Vec3> points = body(); !points.empty(); points = body()) {
        follow.Step(points.front(), kCameraRiseSpeed * Time::Delta(), Time::Delta(), _camera->Camera().FieldOfView,
                    std::span(points).subspan(1));
        _camera->SetPositionAndLookAt(follow.Position(), follow.LookAt());
        co_await NextFrame(EPhase::Animation);
    }
}

Task<> FinalShotWindow::BleedFromHead(Handle<Object> head) {
    std::vector<Handle<Object>> effects;
    if (HeadExplodeFX) effects.emplace_back(&PlaceProp(HeadExplodeFX, head->Position(), head->Rotation()));
    if (BloodStreamFX)
        effects.emplace_back(&PlaceProp(BloodStreamFX, head->Position(), LookRotation(-_shot.Direction())));
    co_await NextFrame(EPhase::Animation);
    for (const Handle<Object>& effect : effects) {
        if (!effect || !head) continue;
        effect->SetParent(head.Get(), true);
        effect->SetLocalPosition({});
    }
}

void FinalShotWindow::InitFinalShotBullet(Object& bullet, const std::shared_ptr<Texture>& skin) {
    if (auto* view = bullet.GetInChildren<FinalShotBulletView>(true)) view->SetSkin(skin);
}

Task<> FinalShotWindow::FadeTo(float alpha, float seconds) {
    return Tween::To(this, Blackout->Alpha(), alpha, seconds, [this](float now) { Blackout->SetAlpha(now); })
        .SetUnscaled()
        .Completion();
}

}  // namespace hud
