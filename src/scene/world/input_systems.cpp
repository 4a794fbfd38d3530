/*
 * Drives the local players' controllers through a frame: one system has them read input, one packs
 * their pawns' input into records for the battle API, and one runs their presentation step. All
 * three reach the controllers through ForEachLocalPlayer, which takes them from the current
 * GameWorldView and does nothing while there is none.
 */
#include "scene/world/input_systems.h"

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle_protocol/messages/battle_api.h"
#include "battle_protocol/messages/net_records.h"
#include "core/entities/entity_extensions.h"
#include "modes/session/game_mode_data.h"
#include "scene/camera/player_controller.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

void ForEachLocalPlayer(const std::function<void(PlayerController&)>& action) {
    const GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    for (const Handle<PlayerController>& controller : world->PlayerControllers()) action(*controller);
}

NetInputData TakeInput(const PlayerController& controller) {
    NetInputData record;
    record.PlayerRoomId = controller.PlayerData().Id;
    // Without a pawn view the record carries the player's id alone, and the pawn's components are
    // not touched.
    if (!controller.PawnView()) return record;

    const auto& mob = GetComponent<MobData>(controller.Pawn());
    auto& pawnInput = GetComponent<InputData>(controller.Pawn());
    // The copy must come before the pawn's FireDirection is cleared, or the shot would be lost
    // from the record. The changes to flags below touch only this copy.
    InputData input = pawnInput;
    pawnInput.FireDirection = {};  // each is sent once
    input.SetServerMakeShoot(false);
    // Only a shot that this side has fired goes to the server. A press that found the pawn busy is none, and the
    // server would fire a shot that the player never saw.
    if (!mob.IsMakeShot()) {
        input.FireDirection = {};
        input.SetUseState(false);
    }

    record.FireDirection = input.FireDirection;
    record.ClientTime = controller.GameWorld().LocalGame().PlayTimeSynced();
    record.RealTimeOfInput = Time::Real();
    record.InputTick = mob.InputTick();
    record.FlagSet1 = std::bit_cast<uint8_t>(input.FlagSet1());
    record.FlagSet2 = input.FlagSet2();
    record.FlagSet3 = std::bit_cast<uint8_t>(input.FlagSet3());
    record.RotYaw = mob.BodyAngle;
    record.RotPitch = mob.HeadAngle;
    record.GoToGroup = input.GoToGroupPoint;
    return record;
}

}  // namespace

void Input_Read::OnUpdateProfiled() {
    ForEachLocalPlayer(&PlayerController::SystemReadInput);
}

void Input_Send::OnUpdateProfiled() {
    if (!_foreach) _foreach = &Input_Send::SendInput;
    World().ForEach<GameModeData>(_foreach);
}

void Input_Send::SendInput(const GameModeData& session) {
    const auto api = battle::Game::BattleApi();
    // Tested before TakeInput, which uses up the pawn's fire direction: a frame that sends nothing
    // leaves it in place.
    if (!api || session.IsHost || session.State() != GameMode::EState::GameLoop) return;
    ForEachLocalPlayer([&](const PlayerController& controller) { api->SendInput(TakeInput(controller)); });
}

void Un_PlayerControllerUpdate::OnUpdateProfiled() {
    ForEachLocalPlayer(&PlayerController::PresentationUpdate);
}

}  // namespace scene
