#pragma once

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "gamedata/records/battle_player_data.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/profile/lobby_test.h"

namespace scene {

/// A run with all that the scene shows, and the way into an offline battle past the lobby.
class BattleScene : public LobbyTest {
public:
    static constexpr EntityType kTeamMatch{0xC001};
    static constexpr EntityType kDuel{0xC005};
    static constexpr EntityType kStarterRifle{0x1101};

    BattleScene();

    /// Makes the world, and steps until it waits for the server's welcome.
    void BeginToEnter(EntityType match);
    /// Steps until the player has walked in and stands at a point.
    void Enter(EntityType match);

    static GameWorldView& World() { return *Handle<GameWorldView>(GameWorldView::Current()); }
    static PlayerController& Player() { return *World().PlayerControllers().at(0); }
    static CameraController& Rig() { return Player().GameCamera(); }
    static MobData& Pawn() { return GetComponent<MobData>(Player().Pawn()); }
    /// The server's record of a client's mob.
    static MobData& OnServer(const MobData& mob);
    static std::vector<MobView*> Enemies();

    /// Holds orders down for some frames, as a finger on the HUD would.
    void Order(const std::function<void(InputData&)>& give, int frames = 1);
    void SetCover(bool inCover);
    void Aim();
    /// Turns the pawn until the middle of the picture is on the point.
    void LookAt(Vec3 point);

    WeaponItem Weapon{kStarterRifle, true};
    MobViewSkinData Outfit;
    Consumables Supplies{};
    uint32_t Money = 0;  // of each kind
    /// What the player's contracts count, as the match maker would send it.
    StructArray18<BattleScoreTypeId> Conditions;
    /// Without it the HUD gives no orders of its own, and a kill does not slow the game.
    bool UsesHud = false;
};

}  // namespace scene
