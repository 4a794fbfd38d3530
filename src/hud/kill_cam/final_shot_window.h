#pragma once

#include "battle/ids/mob_id.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/entities/entity_world.h"
#include "framework/audio/audio_item.h"
#include "hud/kill_cam/camera_ride.h"
#include "hud/kill_cam/final_shot_stage.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Texture;
}

namespace scene {
class MobView;
}

namespace hud {

class PlayerUI;

/// The kill-cam: the winning shot once more, with the camera riding the bullet. A tap skips it once its hint shows.
class FinalShotWindow final : public UIWindow, public IPointerClickHandler {
public:
    struct Opener : OpenerBase<FinalShotWindow> {
        WindowHandle Open(bool isPvpMode) { return OpenerRoot::Open(isPvpMode); }
    };

    static void Describe(TypeBuilder<FinalShotWindow>& type);

    /// The local player has won in first place, and has hit somebody.
    static bool AmIWorthy();
    /// A kill has won the mission.
    static bool AmIWorthyPve();

    void Show(bool fromHistory) override;
    /// Puts back the music and the game's speed. The stage stays as it is.
    void Hide(bool toHistory) override;
    /// Closes the window while the tap-to-skip hint shows, and shows it otherwise.
    void OnPointerClick(PointerEventData& event) override;
    void TapToSkip();

    bool IsShowTapToSkip = false;

    // The camera's ways between two offsets, and the game's speed between two scales: the share is clamped first.
    template <class T>
    static T SinInterp(T value0, T value1, float factor) {
        return value0 + (value1 - value0) * std::sin(Clamp01(factor) * kQuarterTurn);
    }
    template <class T>
    static T CosInterp(T value0, T value1, float factor) {
        return value0 + (value1 - value0) * (1 - std::cos(Clamp01(factor) * kQuarterTurn));
    }
    template <class T>
    static T SigmoidInterp(T value0, T value1, float factor) {
        const float t = Clamp01(factor);
        return value0 + (value1 - value0) * (t * t * (3 - 2 * t));
    }

private:
    static constexpr float kQuarterTurn = 1.5707964f;

    /// One stretch of the camera's way round the bullet, timed in real seconds.
    struct FlightStage {
        float Length;
        Vec3 (*Offset)(const FinalShotWindow& self, float share);
        float (*TimeScale)(const FinalShotWindow& self, float share);
    };

    Task<> Run(bool isPvpMode, CancellationToken cancel);
    Task<> FinalPVPShotLogic(CancellationToken cancel);
    Task<> FinalPVEShotLogic(CancellationToken cancel);
    void TakeCamera();

    /// From the close-up of the rifle until the bullet has arrived. What is gone of the killer meanwhile is left out.
    Task<> PlayShot(StagedKiller killer, Vec3 shootTarget, Entity targetEntity, CancellationToken cancel);
    /// Places a timeline's prop, lets `init` prepare it, and has the camera follow its ride to the end; the prop goes
    /// then.
    static Task<> PlayTimeline(ObjectTemplate timeline, Vec3 position, Quat rotation, Handle<CameraController> camera,
                               CancellationToken cancel, std::function<void(Object&)> init = {});
    Task<> RideBullet(Entity bullet, CancellationToken cancel);
    /// None once the bullet is gone.
    static std::optional<Vec3> BulletPosition(Entity bullet);
    /// Places the camera by the bullet; on the near side of any wall that would hide it.
    void WatchBullet(Vec3 position, Vec3 offset);
    /// Rises slowly, its look starting at `lookAt` and going after the first point that `body` gives, keeping all of
    /// them in sight, until it gives none. It is given the body's points and smoothing rather than a view, so that a
    /// player's body and a mission character's, which are views of two kinds with smoothings of their own, are followed
    /// by the one routine.
    Task<> FollowBody(Vec3 lookAt, std::function<std::vector<Vec3>()> body, float smoothTime, CancellationToken cancel);
    /// Blood from the victim's head, which then goes with it as it falls.
    Task<> BleedFromHead(Handle<Object> head, CancellationToken cancel);
    /// Gives the first kill-cam bullet at or under `bullet` that skin.
    static void InitFinalShotBullet(Object& bullet, const std::shared_ptr<Texture>& skin);

    // Times are real seconds; offsets are in the shot's frame.
    ObjectTemplate ShowWeaponTimelinePrefab;
    float TriggerFingerTime = 0.5f;
    ObjectTemplate GunBarellBulletTimelinePrefab;
    ObjectTemplate FinalShotMuzzleFlash;
    float StartTimeScale = 0.01f;
    Vec3 StartCameraOffset{0.3f, 0, 1};
    float StartTime = 2;
    float CloseLookTimeScale = 0.001f;
    Vec3 CloseLookInCameraOffset{0.1f, 0, 0.1f};
    float CloseLookTime = 2;
    Vec3 CloseLookOutCameraOffset{0.1f, 0, -0.1f};
    float CloseLookOutTime = 1;
    float FinishTimeScale = 0.01f;
    Vec3 FinishCameraOffset{0, 0, -2};
    ObjectTemplate HeadExplodeFX;
    ObjectTemplate BloodStreamFX;
    Handle<CanvasGroup> Blackout;
    AudioItem FinalShootMusic;
    AudioItem SlowmoSound;
    std::vector<std::shared_ptr<Texture>> Skins;  // of the bullet, one drawn for each shot

    Handle<PlayerUI> _playerUI;
    std::optional<CancellationSource> _cancellation;  // while shown
    float _savedTimeScale = 1;
    AudioItem _weaponShootAudio;
    Handle<CameraController> _camera;
    ShotFrame _shot;
    bool _isMission = false;  // the kill that won a mission, which the verdict follows
};

}  // namespace hud
