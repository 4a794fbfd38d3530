#pragma once

#include "battle/shooting/hit_events.h"
#include "scene/camera/camera_controller.h"

namespace battle {
class InputData;
class PlayerData;
}  // namespace battle
namespace hud {
class HudDragPanel;
class PlayerUI;
}  // namespace hud

namespace scene {

class GameWorldView;

/// A part of a split screen.
enum class ViewportPart : int32_t { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class PlayerController;

/// Where orders could come from past the HUD. None do: keys and mouse reach the game as fingers on the HUD.
class StandaloneInputController {
public:
    explicit StandaloneInputController(PlayerController& playerController) : _playerController(&playerController) {}

    bool IsEnabled() const { return _isEnabled; }
    void FillDefaultInput(bool /*hasOpenedUI*/) {}
    void FillInput(Entity /*pawn*/, bool /*hasOpenedUI*/, InputData& /*input*/) {}

private:
    bool _isEnabled = false;  // never set
    [[maybe_unused]] bool _tempOpenedStats = false;
    [[maybe_unused]] PlayerController* _playerController;
};

/// One local player in the battle. It turns what the HUD has put into the pawn's input into look and zoom, chooses the
/// camera's state from the pawn's, and tells the HUD what happens. The pawn is the player's mob.
class PlayerController final : public Component {
public:
    static void Describe(TypeBuilder<PlayerController>& type);

    void Init(GameWorldView& gameWorld, Entity playerEntity, battle::PlayerData& player);
    void InitUI();
    void SetViewport(ViewportPart part);
    /// Takes over another player.
    void SetPawn(Entity player);
    /// Shows the pawn's body, and leaves the camera to a script for good.
    void Disable();

    GameWorldView& GameWorld() const;
    /// Null before InitUI.
    hud::PlayerUI* PlayerUI() const;
    CameraController& GameCamera() const { return *_cameraController; }
    Camera& MainCamera() const { return _cameraController->Camera(); }
    bool HasMainCamera() const { return _cameraController && _cameraController->HasCamera(); }
    Vec3 CameraPosition() const { return _cameraController->Owner().Position(); }
    Vec3 Forward() const { return _cameraController->Owner().Forward(); }
    bool IsStandaloneInputEnabled() const { return _inputController.IsEnabled(); }

    Entity PlayerEntity() const { return _player; }
    battle::PlayerData& PlayerData() const;
    Vec3 Position() const;
    /// The heading, with 255 to a full turn.
    float Rotation() const;

    /// The null entity between two lives.
    Entity Pawn() const;
    /// Whichever of the pawn's two views is shown, if any.
    MobView* PawnView() const;
    /// 0 without a pawn.
    float PawnZoom() const;
    void SetPawnZoom(float zoom);
    ShootPoint* GetCurrentShootPoint() const;
    static ShootPoint* GetCurrentShootPoint(Entity mob);
    /// 0 for low cover, 1 for left, 2 for right, and -1 for none.
    int GetPawnCoverType() const;

    /// Turns the pawn in first person, within the limits of its point.
    void Look(MobData& mob, Vec2 delta) const;
    /// The look input, as the look panel gives it, that turns the pawn's sight from its fire origin onto the point. The
    /// pawn's point may stop the turn short.
    Vec2 LookInputTowards(Vec3 point) const;
    /// Pitch and yaw.
    void SetLook(Vec3 angle);

    // Once a frame, before and after the simulation.
    void SystemReadInput();
    void PresentationUpdate();

    void ShootHappend();
    void OnMobHit(Entity victimPlayer, Entity killerPlayer, const HitComponent& hit);
    void OnMobDie(Entity victimPlayer, Entity killerPlayer, Item weapon, Vec3 point, const MobDeathEvent& event);

    Signal<> Shooted;

    void Update() override;

private:
    /// Opens the score window again if it is open.
    void OnFocusLost();
    bool HasOpenedUI() const;
    /// Degrees of turn for a unit of look input.
    float LookSpeed() const;
    bool UpdateAiming(const MobData& mob, MobView& view);
    void UpdateFieldOfView(MobData& mob, float zoomDelta, bool isAiming);
    void ToggleWindows(InputData& input);
    void BeginLife(const MobData& mob);
    void HandleCoverState(const MobData& mob, const MoveData& move);
    void HandleCameraMoveSegment(const MoveData& move);
    void HandleDeathState(const MobDeathEvent& event);
    bool ShowPawnAs(bool hands) const;
    void OnPostProcessingChanged(bool value) { MainCamera().PostProcessing = value; }

    Handle<CameraController> _cameraController;
    Handle<hud::HudDragPanel> _hudDragPanel;
    // Read by nothing
    float _easeUp = 0.7f;
    float _easeTargetUp = 0.2f;
    float _easeBack = 1;
    float _easeSmooth = 0.8f;

    StandaloneInputController _inputController{*this};
    Handle<GameWorldView> _gameWorld;
    Handle<hud::PlayerUI> _playerUI;
    Entity _player;
    bool _pawnInited = false;  // the camera has been set up for the pawn; cleared while there is none
    bool _isEnabled = true;
    bool _oldIsAim = false;
    bool _hadFocus = true;  // the window, in the last frame

    // Degrees
    int32_t _defaultFovTarget = 60;
    float _fovTarget = 60;
    float _fovVelocity = 0;
};

}  // namespace scene
