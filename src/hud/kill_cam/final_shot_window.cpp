/*
 * Replays the shot that won the match, in slow motion. Show starts Run, which takes the camera and
 * stages either a player's kill or a mission's last kill; both branches meet in PlayShot for the
 * rifle close-up, the bullet and the camera's flight beside it, and then watch the body fall.
 * PlayShot sets the shot's origin and target, which the flight, the blood and the staged death
 * read afterwards. Hide cancels the running tasks through their token and puts back the game's
 * speed and the music, so a step that changes either needs its counterpart there.
 */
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
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_group_info.h"
#include "hud/kill_cam/camera_framing.h"
#include "hud/kill_cam/final_shot_stage.h"
#include "hud/results/match_outcome.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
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

// Frames that pass between posing the characters and the shot, so that the rifle and hit boxes are
// read from the settled pose.
constexpr int kSettleFrames = 3;
constexpr float kCloseUpNear = 0.01f;  // metres
constexpr float kCloseUpFar = 500;     // metres
constexpr float kFlashHeadStart = 1;   // s of its own that the muzzle flash has run when the bullet leaves
constexpr float kCloseUpTimeScale = 0.5f;
// Almost stopped rather than zero: one real second moves the game on by 0.00001 s.
constexpr float kFrozenTimeScale = 0.00001f;
constexpr float kBarrelSetHeight = 100;   // where the map does not show
constexpr float kCameraRiseSpeed = 0.5f;  // m/s

// Seconds
constexpr float kFadeIn = 0.3f;
// The longest time the falling body is watched; the wait ends sooner when the body's view goes.
constexpr float kFollowBody = 6;
constexpr float kFadeOut = 5;
constexpr float kPlayerFollowSmoothing = 5;
constexpr float kNpcFollowSmoothing = 2;

// Gives null while the player has no character on show, which the player replay uses to wait for
// the views.
MobView* BodyViewOf(PlayerId player) {
    return MobView::FindMobView(EntitiesWorld::GetMobFromId(player), ViewVariant::Default);
}

Object& PlaceProp(const ObjectTemplate& prop, Vec3 position, Quat rotation) {
    // Created inactive and switched on once it is in place, so that nothing of it starts up at the
    // template's own position.
    Object& placed = prop.Instantiate(nullptr, EActivation::Inactive);
    placed.SetPositionAndRotation(position, rotation);
    placed.SetActive(true);
    return placed;
}

// Without settings no blood is shown.
bool IsBloodShown() {
    return Game::Settings() && Game::Settings()->EnableBlood.Get();
}

}  // namespace

void FinalShotWindow::Describe(TypeBuilder<FinalShotWindow>& type) {
    using Self = FinalShotWindow;
    type.Base<UIWindow>()
        .Field("ShowWeaponTimelinePrefab", &Self::ShowWeaponTimelinePrefab)
        .With(HeaderAttribute("Before shot"))
        .Field("TriggerFingerTime", &Self::TriggerFingerTime)
        .Field("GunBarellBulletTimelinePrefab", &Self::GunBarellBulletTimelinePrefab)
        .Field("FinalShotMuzzleFlash", &Self::FinalShotMuzzleFlash)
        .With(HeaderAttribute("Start shot"))
        .Field("StartTimeScale", &Self::StartTimeScale)
        .Field("StartCameraOffset", &Self::StartCameraOffset)
        .Field("StartTime", &Self::StartTime)
        .Field("CloseLookTimeScale", &Self::CloseLookTimeScale)
        .With(HeaderAttribute("Bullet close look"))
        .Field("CloseLookInCameraOffset", &Self::CloseLookInCameraOffset)
        .Field("CloseLookTime", &Self::CloseLookTime)
        .Field("CloseLookOutCameraOffset", &Self::CloseLookOutCameraOffset)
        .Field("CloseLookOutTime", &Self::CloseLookOutTime)
        .Field("FinishTimeScale", &Self::FinishTimeScale)
        .With(HeaderAttribute("Bullet fly to target"))
        .Field("FinishCameraOffset", &Self::FinishCameraOffset)
        .Field("HeadExplodeFX", &Self::HeadExplodeFX)
        .With(HeaderAttribute("Bullet hit"))
        .Field("BloodStreamFX", &Self::BloodStreamFX)
        .Field("Blackout", &Self::Blackout)
        .With(HeaderAttribute("Other"))
        .Field("FinalShootMusic", &Self::FinalShootMusic)
        .Field("SlowmoSound", &Self::SlowmoSound)
        .Field("Skins", &Self::Skins)
        .Bindable("IsShowTapToSkip", &Self::IsShowTapToSkip)
        // A desk has a key for the tap as well: the skip key presses it through here.
        .Callable("TapToSkip", &Self::TapToSkip);
}

bool FinalShotWindow::AmIWorthy() {
    const auto& results = Game::BattleDistributor().BattleResults();
    // Place counts from 0, so this asks for the winner in first place. A last damaged player is
    // required as well, because the replay stages that player as its victim.
    return !LocalWorld().LocalPlayerData().LastDamagedPlayer.IsNull() && results &&
           results->WinState == EWinState::Win && results->Place == 0;
}

bool FinalShotWindow::AmIWorthyPve() {
    const PveSimpleGameModeData* mission = LocalMission();
    // A mission won without a killed target has no shot to replay, and FinalPVEShotLogic would
    // throw for want of a victim.
    return mission && mission->BattleResult == EWinState::Win && !mission->WinByKilledTarget.IsNull();
}

void FinalShotWindow::Show(bool fromHistory) {
    Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] opening...");
    // The flag handed over with the window is true for a match between players, so a mission is
    // its opposite.
    _isMission = !HistoryData().As<bool>();
    IsShowTapToSkip = true;
    UIWindow::Show(fromHistory);
    if (GameView* game = GameView::Ref()) game->BattleMusic.Pause(this);
    if (FinalShootMusic.HasValue()) FinalShootMusic.PlayLooped(this);
    // Noted before the replay changes the speed, since Hide puts this value back.
    _savedTimeScale = TimeScaleToRestore();
    _playerUI = &dynamic_cast<PlayerUI&>(Manager());
    // Each showing gets a new source, as the one before was cancelled and dropped by Hide.
    _cancellation.emplace();
    // It runs on while the window is hidden, to see at its next wait that it was cancelled.
    Spawn(Run(!_isMission, _cancellation->Token()));
}

void FinalShotWindow::Hide(bool toHistory) {
    Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] closing...");
    // The close-up's slow-down would otherwise go on setting the game's speed after it has been put back.
    Tween::KillOwnedBy(this);
    if (FinalShootMusic.IsPlaying()) FinalShootMusic.Stop(this);
    if (GameView* game = GameView::Ref()) game->BattleMusic.UnPause(this);
    // Set after the tweens of this window are killed, so that none of them overwrites it on a
    // later frame.
    Time::SetScale(_savedTimeScale);
    UIWindow::Hide(toHistory);
    // Cancelled before it is dropped, so that the tasks holding its token learn of it. The test
    // covers a Hide with no replay under way.
    if (_cancellation) _cancellation->Cancel();
    _cancellation.reset();
}

void FinalShotWindow::OnPointerClick(PointerEventData&) {
    TapToSkip();
}

// With the prompt on show a tap closes the window; without it the first tap brings the prompt up
// and the second closes. Show starts with the prompt on.
void FinalShotWindow::TapToSkip() {
    if (IsShowTapToSkip) return Close();
    IsShowTapToSkip = true;
    RebindProperty("IsShowTapToSkip");
}

// Last stop for whatever the replay throws. A missing character, view or bullet is logged and
// closes the window, so the player is not left in front of a stuck picture.
Task<> FinalShotWindow::Run(bool isPvpMode, CancellationToken cancel) {
    try {
        TakeCamera();
        co_await (isPvpMode ? FinalPVPShotLogic(cancel) : FinalPVEShotLogic(cancel));
    } catch (const Cancelled&) {
        Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] cancelled...");
    } catch (const std::exception& error) {
        Debug::LogError("[FinalShotWindow] {0}", error.what());
        Close();
    }
}

void FinalShotWindow::TakeCamera() {
    // The picture goes black first, which hides the staging until PlayShot fades the cover out.
    Blackout->SetAlpha(1);
    PlayerController& controller = *Handle<PlayerController>(LocalWorld().MainPlayerController());
    // The player's own control is switched off before the camera is set free, so the two do not
    // steer it at once.
    controller.Disable();
    controller.GameCamera().SetFreeState();
    _camera = &_playerUI->Controller()->GameCamera();
}

Task<> FinalShotWindow::FinalPVPShotLogic(CancellationToken cancel) {
    const PlayerData& winner = LocalWorld().LocalPlayerData();
    const PlayerData& loser = LocalWorld().ClientEntityManager().GetComponentData<PlayerData>(winner.LastDamagedPlayer);
    const auto [killerPos, victimPos] = SelectPoints(winner, loser);
    // Testing one point is enough, because SelectPoints gives either two real points or two
    // undefined ones.
    if (killerPos == ShootPointId::Undefined) {
        Debug::Log("[FinalShotWindow]-[FinalPVPShotLogic] Cannot find good shoot points, skip final shot");
        Close();
        co_return;
    }
    // From here on the players go by their ids, and their characters are looked up afresh after
    // the waits.
    const PlayerId killer = winner.Id, victim = loser.Id;
    // Clearing has to come before the spawns, since it removes the characters and rifles it finds
    // without telling old from staged.
    ClearStage();
    SpawnMob(killer, killerPos);
    SpawnMob(victim, victimPos);
    // Lets the spawn events become characters; StagedMobOf throws for a player who has none yet.
    co_await NextFrame(cancel);

    AimAt(StagedMobOf(killer), StagedMobOf(victim).Position);
    // Keeps the victim alive, if barely, until StageKill takes the last point after the bullet has
    // arrived.
    StagedMobOf(victim).SetHitPoints(1);
    Handle<MobView> killerView, victimView;
    // Looks for both views frame by frame. Once both are there one more frame passes before they
    // are used.
    for (bool found = false; !found;) {
        killerView = BodyViewOf(killer);
        victimView = BodyViewOf(victim);
        found = killerView && victimView;
        co_await NextFrame(cancel);
    }
    for (const Handle<MobView>& view : {killerView, victimView}) {
        view->Owner().SetActive(true);
        view->Animator().UpdateMode = EAnimatorUpdateMode::Normal;
    }
    const StagedKiller shooter = TakeKiller(killer);
    for (int frame = 0; frame < kSettleFrames; ++frame) co_await NextFrame(EPhase::LateUpdate, cancel);
    // The head is read after the settling frames, so the bullet is aimed at the pose that the
    // camera will show.
    co_await PlayShot(shooter, HeadPositionOf(victim), EntitiesWorld::GetMobFromId(victim), cancel);

    // Back to full speed before the staged death, so that the body does not fall at the flight's
    // slow pace.
    Time::SetScale(1);
    co_await NextFrame(cancel);
    StageKill(shooter, victim, _shot);
    if (IsBloodShown() && victimView && victimView->HeadBone()) {
        co_await BleedFromHead(victimView->HeadBone(), cancel);
    }
    // The head gives the first point to look at; when the view has gone, the point the bullet was
    // aimed at serves instead.
    const Vec3 head = victimView && victimView->Head() ? victimView->Head()->Position() : _shot.Target;
    // Runs beside the waits below, so the camera goes on following the body through the fade to
    // black as well.
    StartRoutine(FollowBody(
        head,
        [victimView] {
            // An empty list tells FollowBody to stop. Otherwise the order counts: the first point
            // is the one watched, and those after it are kept in sight too.
            if (!victimView) return std::vector<Vec3>();
            const Handle<Object> head = victimView->HeadBone();
            return head ? std::vector{victimView->Bounds().Center, head->Position()}
                        : std::vector{victimView->Bounds().Center};
        },
        kPlayerFollowSmoothing, cancel));
    co_await WaitUntilOrTimeout([victimView] { return !victimView; }, kFollowBody, cancel);

    // The fade belongs to the cover, not to the window: closing the window meanwhile leaves it to run to black.
    const Handle<CanvasGroup> cover = Blackout;
    // Starts from the cover's present alpha, so the fade does not jump if the cover is not fully
    // clear.
    const Tween fade = Tween::To(cover.Get(), cover->Alpha(), 1.0f, kFadeOut, [cover](float alpha) {
        if (cover) cover->SetAlpha(alpha);
    });
    co_await WaitWhile([fade] { return fade.IsActive(); }, cancel);
    // A cancelled replay belongs to a window that Hide has already dealt with, so it is not closed
    // again from here.
    if (!cancel.IsCancelled()) Close();
}

Task<> FinalShotWindow::FinalPVEShotLogic(CancellationToken cancel) {
    // The scene stays as the mission ended, and holds still while the bullet flies.
    std::vector<Handle<NpcView>> cast;
    for (NpcView* view : Scenes::FindAll<NpcView>()) {
        view->SetAnimationSpeed(0);
        // Held by handles, because some of these views may be gone by the time they are set moving
        // again.
        cast.emplace_back(view);
    }
    const PlayerId killer = LocalWorld().LocalPlayerId();
    if (!LocalMission()) throw std::runtime_error("There is no mission to replay the shot of");
    const Vec3 target = LocalMission()->FinalKillPoint;
    const MobId victim = LocalMission()->WinByKilledTarget;
    // The mission names its target as the server knows it, while views are found by client ids:
    // the mob number is kept and the session part replaced.
    const Handle<NpcView> victimView =
        victim.IsNull() ? nullptr : NpcView::FindView(MobId(MobId::ClientSessionId, victim.Mob()));
    if (!victimView) throw std::runtime_error("There is no view of the NPC whose death won the mission");
    // The killer's body is turned to the NPC's position, while the bullet itself flies to the
    // recorded kill point.
    const Vec3 aim = victimView->Owner().Position();
    AimAt(StagedMobOf(killer), aim);
    const StagedKiller shooter = TakeKiller(killer);
    shooter.View->Animator().Speed = 0;  // and so it stays
    victimView->SetNormalAnimationUpdate();
    for (int frame = 0; frame < kSettleFrames; ++frame) co_await NextFrame(EPhase::LateUpdate, cancel);
    // The target entity is left empty here; the flight's end is judged by the kill point alone.
    co_await PlayShot(shooter, target, Entity(), cancel);

    Time::SetScale(1);
    co_await NextFrame(cancel);
    for (const Handle<NpcView>& view : cast) {
        // Moving again only after the bullet's flight, and on the frame after the speed is back to
        // 1, so that the fall is seen from its start.
        if (view) view->SetAnimationSpeed(1);
    }
    if (IsBloodShown()) {
        ShootMark& blood = GameWorldView::Current()->Assets().GetShootMark(EBullet::Bullet, MaterialType::HumanHead);
        // Turned back along the shot, so that the blood faces the side the bullet came from.
        blood.Owner().SetPositionAndRotation(target, LookRotation(-_shot.Direction()));
        // Takes the height of the NPC's object, or that of the hit when its view has gone in the
        // meantime.
        blood.Init((victimView ? victimView->Owner().Position() : target).y);
    }
    if (victimView) {
        if (!victimView->Owner().GetInChildren<Rigidbody>()) {
            throw std::runtime_error("The NPC whose death won the mission has no ragdoll to follow");
        }
        // The camera rises and watches the body fall, until it is taken away.
        const auto body = [victimView] {
            // The bone is looked up at each call, so a body removed during the fall gives an empty
            // list, which ends both the camera's routine and the wait below.
            const auto* bone = victimView ? victimView->Owner().GetInChildren<Rigidbody>() : nullptr;
            return bone ? std::vector{bone->Owner().Position()} : std::vector<Vec3>();
        };
        // Begins with what the camera looks at now, so the picture turns to the body smoothly
        // instead of jumping.
        StartRoutine(FollowBody(_camera->LookAt(), body, kNpcFollowSmoothing, cancel));
        co_await WaitUntilOrTimeout([body] { return body().empty(); }, kFollowBody, cancel);
    }
    if (!cancel.IsCancelled()) Close();
}

Task<> FinalShotWindow::PlayShot(StagedKiller killer, Vec3 shootTarget, Entity targetEntity, CancellationToken cancel) {
    // The battle server ends its session a second after the battle, and the killer's character and views may go with
    // it in the middle of the replay: from here on the replay reads the killer as it was taken, not his live mob.
    const Handle<MobView>& shooter = killer.View;
    const Handle<ShootEntityView>& killerWeapon = killer.Weapon;
    killerWeapon->ShowFinestDetail();
    // Read again, because the killer was taken before the settling frames and the rifle may have
    // moved with the pose since.
    killer.WeaponPosition = killerWeapon->Owner().Position();
    killer.WeaponRotation = killerWeapon->Owner().Rotation();
    // From here on the shot is fixed: the bullet, the camera's offsets, the blood and the staged
    // death all use this origin and target, even if the rifle moves or goes.
    _shot = {killerWeapon->ShootPoint(), shootTarget};
    const WeaponSounds& weaponSounds = killerWeapon->WeaponSounds();
    // A copy, so that the sounds can still be played after the rifle they belong to has gone.
    const std::vector<AudioItem> shotSounds =
        killerWeapon->IsWithSuppressor() ? weaponSounds.UIShootSuppressorSfx : weaponSounds.UIShootSfx;
    _camera->SetFreeState();
    // The close-up brings the camera right up to the rifle, where a larger near distance would cut
    // away what stands closest.
    _camera->Camera().Near = kCloseUpNear;
    _camera->Camera().Far = kCloseUpFar;

    float closeUpLength = 0;
    // The callback notes the length of the ride, which the slow-down below takes as its own.
    // Without a ride it stays 0.
    Task<> closeUpRide = PlayTimeline(ShowWeaponTimelinePrefab, killer.WeaponPosition, killer.WeaponRotation, _camera,
                                      cancel, [&closeUpLength](Object& closeUp) {
                                          if (const auto* ride = closeUp.GetInChildren<CameraRide>()) {
                                              closeUpLength = ride->Duration;
                                          }
                                      });
    co_await NextFrame(EPhase::Animation, cancel);
    const Handle<CanvasGroup> cover = Blackout;
    // Timed in real seconds, as the game's speed is being lowered at the same moment. It holds the
    // cover by a handle, for the cover may go before the fade ends.
    Tween::To(cover.Get(), cover->Alpha(), 0.0f, kFadeIn, [cover](float alpha) {
        if (cover) cover->SetAlpha(alpha);
    }).SetUnscaled();
    // Slows the game to half speed over the length of the close-up. The tween belongs to this
    // window, which is how Hide can stop it.
    Tween::To(this, Time::Scale(), kCloseUpTimeScale, closeUpLength, &Time::SetScale).SetUnscaled();
    co_await closeUpRide;

    // The view may vanish at any wait, so it is tested before each use; the timing goes on without
    // it.
    if (shooter) shooter->TriggerFingerRig(TriggerFingerTime);
    co_await DelayUnscaled(TriggerFingerTime, cancel);
    if (shooter) shooter->WeaponRecoilRig(TriggerFingerTime, 1);
    co_await DelayUnscaled(TriggerFingerTime, cancel);
    // Holds the world nearly still, so that the bullet made below stays at the muzzle while the
    // camera is away at the barrel set.
    Time::SetScale(kFrozenTimeScale);
    co_await NextFrame(cancel);

    // The recoil has moved the rifle, so its place is taken once more. If the rifle is gone, the
    // place noted before the close-up serves.
    if (killerWeapon) {
        killer.WeaponPosition = killerWeapon->Owner().Position();
        killer.WeaponRotation = killerWeapon->Owner().Rotation();
    }
    const Entity bulletEntity = MakeRemoteClientShoot(killer, _shot, targetEntity);
    // The flash is run ahead and held, so that it bursts from the muzzle the moment the camera comes back to it.
    Handle<ParticleSystem> flash;
    if (FinalShotMuzzleFlash) {
        flash = PlaceProp(FinalShotMuzzleFlash, _shot.Origin, killer.WeaponRotation).Get<ParticleSystem>();
        if (flash) flash->Simulate(kFlashHeadStart);
    }
    _weaponShootAudio = DrawSound(shotSounds);
    for (const AudioItem* sound : {&_weaponShootAudio, &SlowmoSound}) {
        if (sound->HasValue()) sound->PlayOneShot(this);
    }
    // Drawn once and given to both bullets, the one in the barrel set and the one in flight, so
    // that they look like the same bullet.
    const std::shared_ptr<Texture> bulletSkin =
        Skins.empty() ? nullptr : Skins[Random::Range(0, static_cast<int>(Skins.size()))];
    Handle<Object> barrel;
    if (GunBarellBulletTimelinePrefab) {
        co_await PlayTimeline(GunBarellBulletTimelinePrefab, killer.WeaponPosition + kUp * kBarrelSetHeight,
                              killer.WeaponRotation, _camera, cancel, [&barrel, bulletSkin](Object& placed) {
                                  // Remembered so that the search below can tell the set's own
                                  // bullet from the one in flight.
                                  barrel = &placed;
                                  InitFinalShotBullet(placed, bulletSkin);
                              });
    }
    // The barrel's own bullet is not gone before the end of the frame.
    const auto findFlying = [&barrel] {
        for (FinalShotBulletView* view : Scenes::FindAll<FinalShotBulletView>()) {
            // Without a barrel set the first bullet view found is taken; with one, views inside
            // the set are passed over.
            if (!barrel || !view->Owner().IsInside(*barrel)) return view;
        }
        return static_cast<FinalShotBulletView*>(nullptr);
    };
    FinalShotBulletView* flying = findFlying();
    // Mends a replay that failed for want of a bullet when the killer's character was gone before the shot (dead, or
    // taken with the ended session): no live view of his was left to show it, so the rifle taken for it shows it.
    if (!flying && killerWeapon && BulletPosition(bulletEntity)) {
        // The same spawn as the bullet's own, built from the killer as he was taken, so the late
        // view matches the shot already under way. It is made only while the bullet still has a
        // position.
        ProjectileSpawnEvent spawn = FinalShotSpawn(killer, _shot, targetEntity);
        killerWeapon->LaunchProjectileView(bulletEntity, spawn);
        flying = findFlying();
    }
    if (!flying) throw std::runtime_error("There is no kill-cam bullet to follow");
    InitFinalShotBullet(flying->Owner(), bulletSkin);
    if (flash) flash->Play();
    // The camera is put beside the muzzle before time runs again, so the bullet does not set off
    // while the picture still shows the barrel set.
    _camera->SetPositionAndLookAt(_shot.Origin + _shot.GetCameraOffset(StartCameraOffset), _shot.Origin);
    Time::SetScale(StartTimeScale);

    co_await RideBullet(bulletEntity, cancel);
}

Task<> FinalShotWindow::PlayTimeline(ObjectTemplate timeline, Vec3 position, Quat rotation,
                                     Handle<CameraController> camera, CancellationToken cancel,
                                     std::function<void(Object&)> init) {
    Object& placed = PlaceProp(timeline, position, rotation);
    // Runs before the ride starts, so the caller can read its length or dress the bullet before
    // the first picture.
    if (init) init(placed);
    // The ride is the timeline's camera track, and its length the timeline's: a prop without one has nothing to play.
    const Handle<CameraRide> ride = placed.GetInChildren<CameraRide>();
    if (!ride) {
        // With no ride to play, CameraRide::Play is not there to remove the prop, so it is removed
        // here.
        placed.Destroy();
        co_return;
    }
    co_await CameraRide::Play(ride, camera, cancel);
}

Task<> FinalShotWindow::RideBullet(Entity bullet, CancellationToken cancel) {
    using Self = FinalShotWindow;
    // Each stage begins with the offset and speed that the one before it ends on, so neither the
    // camera nor the game's speed jumps between them. A change to one end of a stage has to be
    // matched in its neighbour.
    const FlightStage stages[] = {
        {StartTime,
         [](const Self& self, float r) { return SinInterp(self.StartCameraOffset, self.CloseLookInCameraOffset, r); },
         [](const Self& self, float r) { return SinInterp(self.StartTimeScale, self.CloseLookTimeScale, r); }},
        {CloseLookTime,
         [](const Self& self, float r) { return Lerp(self.CloseLookInCameraOffset, self.CloseLookOutCameraOffset, r); },
         [](const Self& self, float) { return self.CloseLookTimeScale; }},
        {CloseLookOutTime,
         [](const Self& self, float r) { return CosInterp(self.CloseLookOutCameraOffset, self.FinishCameraOffset, r); },
         [](const Self& self, float r) { return CosInterp(self.CloseLookTimeScale, self.FinishTimeScale, r); }},
    };
    // Each stage lasts its length in real seconds; one whose bullet is gone gives way to the next after a frame. One
    // loop over the table, whose `timer` serves as the start, close-look and look-out timer in turn, keeps the three
    // stages from drifting apart.
    for (const FlightStage& stage : stages) {
        // Counts real time, since the stage itself changes the game's speed. It starts at one
        // frame's length because the loop waits a frame before its first picture.
        for (float timer = Time::UnscaledDelta(); timer < stage.Length; timer += Time::UnscaledDelta()) {
            co_await NextFrame(EPhase::Animation, cancel);
            const std::optional<Vec3> position = BulletPosition(bullet);
            // Leaves this stage alone, not the whole table.
            if (!position) break;
            // With a stage of 2 s and the timer at 0.5 s, the share is 0.25.
            const float r = Clamp01(timer / stage.Length);
            Time::SetScale(stage.TimeScale(*this, r));
            WatchBullet(*position, stage.Offset(*this, r));
        }
    }

    // The game's speed stays as the last look-out frame left it.
    std::optional<float> lastDistanceToTarget;
    // Ends when the bullet is gone or has begun to move away from the target, so a bullet that
    // flies on past it does not carry the camera along.
    while (const std::optional<Vec3> position = BulletPosition(bullet)) {
        WatchBullet(*position, FinishCameraOffset);
        // The squared distance is enough for a comparison. With 9, 4, 1 and then 4, the loop stops
        // at the last value, as the bullet has passed its nearest point.
        const float distance = SqrLength(*position - _shot.Target);
        if (lastDistanceToTarget && distance > *lastDistanceToTarget) break;
        lastDistanceToTarget = distance;
        co_await NextFrame(EPhase::Animation, cancel);
    }
}

std::optional<Vec3> FinalShotWindow::BulletPosition(Entity bullet) {
    const SafeEntityManager world = LocalWorld().ClientEntityManager();
    // The tests build on each other: the component is asked for only on an entity that exists, and
    // read only where it is present. An empty result means there is no bullet to watch.
    if (bullet.IsNull() || !world.Exists(bullet) || !world.HasComponent<ProjectileData>(bullet)) return {};
    return world.GetComponentData<ProjectileData>(bullet).Position;
}

// The offset lies along the axes of the whole shot, not of the bullet's momentary flight, so the
// camera does not swing when the bullet's path bends. The bullet itself is the point looked at.
void FinalShotWindow::WatchBullet(Vec3 position, Vec3 offset) {
    // Mends a replay that showed a wall: at its offset alone, the camera could stand behind the map's scenery.
    _camera->SetPositionAndLookAt(ClearViewpoint(position, position + _shot.GetCameraOffset(offset)), position);
}

Task<> FinalShotWindow::FollowBody(Vec3 lookAt, std::function<std::vector<Vec3>()> body, float smoothTime,
                                   CancellationToken cancel) {
    // Mends a replay that showed a wall: risen by its speed alone, the camera could lose the body behind the map.
    BodyFollow follow(_camera->Owner().Position(), lookAt, smoothTime);
    // The points are fetched anew for each frame, and an empty list ends the follow. A list that
    // is empty at the start leaves the camera where it is.
    for (std::vector<Vec3> points = body(); !points.empty(); points = body()) {
        // The rise goes by game time: at 0.5 m/s a frame of 0.02 s lifts the camera by 0.01 m, and
        // 6 s by 3 m at full speed.
        follow.Step(points.front(), kCameraRiseSpeed * Time::Delta(), Time::Delta(), _camera->Camera().FieldOfView,
                    std::span(points).subspan(1));
        _camera->SetPositionAndLookAt(follow.Position(), follow.LookAt());
        co_await NextFrame(EPhase::Animation, cancel);
    }
}

Task<> FinalShotWindow::BleedFromHead(Handle<Object> head, CancellationToken cancel) {
    std::vector<Handle<Object>> effects;
    // Each effect is optional. Both start at the head's place in the world, the stream turned back
    // along the shot.
    if (HeadExplodeFX) effects.emplace_back(&PlaceProp(HeadExplodeFX, head->Position(), head->Rotation()));
    if (BloodStreamFX)
        effects.emplace_back(&PlaceProp(BloodStreamFX, head->Position(), LookRotation(-_shot.Direction())));
    co_await NextFrame(EPhase::Animation, cancel);
    for (const Handle<Object>& effect : effects) {
        // The effect or the head may have gone during the frame's wait; such a pair is left as it
        // is.
        if (!effect || !head) continue;
        effect->SetParent(head.Get(), true);
        // After the change of parent the effect sits exactly on the head and falls with it, even
        // if the head moved during the wait.
        effect->SetLocalPosition({});
    }
}

void FinalShotWindow::InitFinalShotBullet(Object& bullet, const std::shared_ptr<Texture>& skin) {
    // A prop without a bullet view is left as it is. The skin may be null when no skins are set.
    if (auto* view = bullet.GetInChildren<FinalShotBulletView>(true)) view->SetSkin(skin);
}

}  // namespace hud
