#pragma once

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/shooting/hit_events.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/math/curve.h"
#include "framework/audio/audio_item.h"
#include "gamedata/perks/buff_kinds.h"
#include "gamedata/settings/battle_info.h"
#include "hud/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace engine {
class RectTransform;
}
namespace gamedata {
struct DeviceVibrationData;
class FeatureTogglesGdInfoSection;
class MatchInfo;
}  // namespace gamedata
namespace battle {
struct ActivePerkData;
class ConsumablesData;
class MobData;
class MoveData;
class PlayerData;
}  // namespace battle
namespace scene {
class PlayerController;
}
namespace lobby_ui {
class UINotificationQueue;
}

namespace hud {

class BattleMapView;
class FPSDisplay;
class HudDragPanel;
class HudInputController;
class PlayerUI;
class UIDragRedirector;

enum class ETutorType : int32_t { None, Hard, Light };

/// The battle screen's view model: how the local player's character, the pawn, fares, and what its shots have done.
/// Its members are rebound on a schedule that spreads them over the frames. Without a pawn they have their defaults.
class Hud final : public UIWindow {
public:
    static void Describe(TypeBuilder<Hud>& type);

    hud::PlayerUI& PlayerUI() const;
    /// Null until the player UI has one.
    PlayerController* Controller() const;
    HudInputController& Input() const;
    UIDragRedirector& FarHudDragPanelRedirector() const;
    hud::BattleMapView& BattleMapView() const;
    /// The crosshair.
    RectTransform& Aim() const;
    /// Null between two lives. A copy taken at the frame's first read, as are the other readings of the pawn.
    const MobData* Pawn() const;
    bool IsHasPawn() const;
    bool InAim() const { return IsAimActive; }

    /// The zoom slider, 0 to 1. From its threshold on, the pawn aims.
    float OpticalZoom() const { return _newOpticalZoomValue; }
    void SetOpticalZoom(float value) { _newOpticalZoomValue = value; }
    float SliderZoomThreshold() const { return _sliderZoomThreshold; }

    void SetHudDragPanel(HudDragPanel& panel);
    void RebindHealth() { RebindProperty({"Armor", "Health"}); }

    void OpenStats();
    void OpenPauseMenu();
    void OpenMap();

    // What the player controller reports.
    void ShootHappened();
    void OnMobHit(Entity victimPlayer, Entity killerPlayer, const HitComponent& hit);
    void OnMobDie(Entity victimPlayer, Entity killerPlayer, Item weapon, Vec3 point,
                  const MobDeathEvent& mobDeathEvent);

    void ShowHitMark();
    /// Slows the game down until the mark goes.
    void ShowDeathMark(bool isHeadShot);
    void HideHitMark();
    void HideDeathMark();
    void HideSelfHit();

    /// Towards the last attacker, by a quarter turn at most.
    Quat LastHitterDirection() const;
    /// Whether a free post lies that way along the pawn's line, whether or not a move may start this moment.
    bool HasPostBeside(bool left) const;
    /// What is left of the wait for the next move, and of the shot and its bolt, as shares.
    float MoveDelay() const;
    float ShotDelay() const;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsAimActive = false;
    float CoverCooldownProgress = 0;
    bool IsHitMarkActive = false;
    bool IsDeathMarkActive = false;
    bool IsDeathMarkInHead = false;
    bool IsSelfHitActive = false;

    Signal<Entity, Entity> MyMobSpawned;                    // the player and the new pawn
    Signal<Entity, Entity, const HitComponent&> MobHitted;  // the victim's player and the attacker's
    Signal<Entity, Entity, const MobDeathEvent&> MobDied;
    Signal<bool> AimStateChanged;

private:
    static constexpr int kPerkSlots = 3;

    /// A component as it was at the first read in a frame; none when it was missing.
    template <class T>
    struct FrameCopy {
        int Frame = -1;
        std::optional<T> Value;
    };

    /// A perk's button. Its shares fall from 1 to 0.
    struct PerkState {
        float Progress = 0;
        float Rollback = 0;
        float Cooldown = 0;
    };

    // hud_members.cpp
    static void DescribePawn(TypeBuilder<Hud>& type);
    static void DescribeMovement(TypeBuilder<Hud>& type);
    static void DescribeConsumables(TypeBuilder<Hud>& type);
    static void DescribeFeedback(TypeBuilder<Hud>& type);
    static void DescribeSurroundings(TypeBuilder<Hud>& type);
    template <int slot>
    static void DescribePerk(TypeBuilder<Hud>& type);
    bool IsPerkPresent(int slot) const;
    PerkState Perk(int slot) const;
    const ConsumablesData& Consumables() const;
    const MoveData* Move() const;
    bool IsAtEndOfGroup(bool left) const;
    bool IsSideMoveBlocked(bool left) const;
    float ReloadProgress() const;
    std::string TargetDistance() const;
    float SignedWindAngle() const;
    Vec3 HudPositionOf(Vec3 worldPoint) const;
    void RebindOnSchedule();

    // hud.cpp
    void TrackAim(const MobData& mob);
    void FollowZoomSlider(const MobData& mob);
    void AssignPawn();
    void UpdateCrosshair(const MobData& mob);
    void ControlRenderQuality();

    // hud_feedback.cpp
    void ScheduleOnce(void (Hud::*action)(), float seconds);
    void WatchHealth(const MobData& mob);
    static void StartVibration(Task<>& running, const std::vector<DeviceVibrationData>& pattern);
    void CollectKillStreaks(PlayerData& player);
    EKillStreak AnnounceKillSeries(int length);
    void CollectContractProgress(PlayerData& player);

    Handle<HudInputController> _inputController;
    Handle<UIDragRedirector> _farHudDragPanelRedirector;
    Handle<HudDragPanel> _hudDragPanel;  // the player controller's, from `SetHudDragPanel`
    Handle<hud::BattleMapView> _battleMapView;
    Handle<FPSDisplay> _fpsDisplay;
    Handle<UINotificationQueue> _contractsNotify;
    Handle<UINotificationQueue> _killStreaksNotify;
    float _sliderZoomThreshold = 0.05f;

    // Unscaled seconds
    float _hitMarkActiveTime = 2;
    float _deathMarkActiveTime = 2;
    float _selfHitActiveTime = 0.75f;
    float _deathMarkTimeScale = 0.1f;
    AudioItem _hitSound, _killSound, _headshotSound;
    AudioItem _doubleKill, _triplekill, _ultrakill;

    Handle<RectTransform> _aim;
    AnimationCurve _crosshairDispersion;  // by how recent the last shot is, 0 to 1
    Vec2 _crosshairMinMaxDeviation{100, 500};
    float _crosshairSmoothTime = 0.01f;
    float _aimVelocity = 0;
    float _lastShootTime = -kInfinity;

    const MatchInfo* _matchInfo = nullptr;
    const FeatureTogglesGdInfoSection* _features = nullptr;  // of the design data
    Entity _lastPawnCache;
    bool _hadPawn = false;
    bool _sawTheEnd = false;      // of the match
    bool _sawTheResults = false;  // of the match, from the server
    // Per-frame readings of the pawn and of its player
    mutable int _actualFrameHasPawn = -1;
    mutable bool _hasPawnCache = false;
    mutable std::optional<MobData> _mobDataCache;  // taken with the has-pawn flag
    mutable FrameCopy<MoveData> _moveDataCache;
    mutable FrameCopy<ConsumablesData> _consumablesCache;
    mutable int _coverPiercingCount = 0;
    mutable int _medikitsCount = 0;
    mutable int _dronesCount = 0;
    // As of the pawn's assignment
    bool _isPerk1Present = false;
    bool _isPerk2Present = false;
    bool _isPerk3Present = false;
    Sprite _perk1Icon, _perk2Icon, _perk3Icon;
    float _newOpticalZoomValue = 0;
    bool _lastAimState = false;
    float _lastAimStateChangeTime = 0;
    bool _lastCoverState = false;
    bool _lastReloadState = false;
    int _oldHitpoints = 0;
    Entity _lastVictimPlayer;
    Vec3 _lastHitMarkPoint;
    Vec3 _lastDeathMarkPoint;
    Task<> _shootDeviceVibration, _hitDeviceVibration, _lowHpDeviceVibration;
    float _stopwatchControllQuality = 0;  // the real time of the next check
};

}  // namespace hud
