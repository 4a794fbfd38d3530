// What a seated player asks for: input, purchases, respawns and the way out.

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "modes/results/match_result_manager.h"

namespace battle_protocol {
namespace {

constexpr uint8_t kShotWaitTicks = 15;  // a second of the server's ticks

/// The shot of an input, which may be late: it travels reliably, and after a loss the ones that were sent since have
/// overtaken it.
void MergeShot(InputData& input, const NetInputData& sent, float playTime) {
    if (!sent.UseState()) return;
    // A direction that is no number counts as none: the bullet would carry it into every ray cast of the session.
    if (sent.FireDirection == Vec3() || !IsFiniteVector(sent.FireDirection)) {
        return Debug::LogWarning("[GM_Sesson]-[SendInput] Received shoot flag without fire direction, something wrong");
    }
    input.SetUseState(true);
    input.FireDirection = sent.FireDirection;
    input.ClientTime = std::isfinite(sent.ClientTime) ? sent.ClientTime : playTime;
    input.ShotWaitTicks = kShotWaitTicks;
}

/// Presses add up until the tick, however many messages come before it.
void MergeInput(InputData& input, const NetInputData& sent, float playTime) {
    const auto merged = [](ByteFlags held, uint8_t pressed) {
        return ByteFlags{static_cast<uint8_t>(held.Value | pressed)};
    };
    input.SetFlagSet1(merged(input.FlagSet1(), sent.FlagSet1));
    input.SetFlagSet2(merged(input.FlagSet2(), sent.FlagSet2.Value));
    input.SetFlagSet3(merged(input.FlagSet3(), sent.FlagSet3));
    input.SetServerMakeShoot(false);
    if (sent.GoToGroup != 0) input.GoToGroupPoint = ShootGroupId::FromRawData(sent.GoToGroup);
    // A time that is no number would become the clock of the bullet that it fires; the server's own stands in for it.
    input.ClientTime = std::isfinite(sent.ClientTime) ? sent.ClientTime : playTime;
    MergeShot(input, sent, playTime);
}

}  // namespace

PlayerData* BattleApiReceiver::TryGetAsker(PlayerId id) const {
    if (const Peer* peer = Peer::Current()) {
        const auto found = _seatPeers.find(id);
        if (found == _seatPeers.end() || found->second.Connection.lock().get() != peer) return nullptr;
    }
    return EntitiesWorld::TryGetPlayerData(id);
}

void BattleApiReceiver::SendInput(const NetInputData& input) {
    const PlayerId id = input.PlayerRoomId;
    PlayerData* player = TryGetAsker(id);
    if (!player) return;
    const EntityWorld& world = EntitiesWorld::GetEntityManager(id.SessionId()).RequireWorld();
    player->LastInputTime = static_cast<float>(world.ElapsedTime());
    bool isLate = false;
    if (const auto seat = _seatPeers.find(id); seat != _seatPeers.end()) {
        seat->second.LastHeard = player->LastInputTime;
        isLate = input.RealTimeOfInput < seat->second.LatestInput;
        if (!isLate && std::isfinite(input.RealTimeOfInput)) seat->second.LatestInput = input.RealTimeOfInput;
    }

    const Entity entity = EntitiesWorld::GetMobFromId(id);
    auto* mob = world.TryGetComponent<MobData>(entity);
    if (!mob) return;
    const float playTime = EntitiesWorld::GetGameSession(id.SessionId()).PlayTimeSynced();
    // Of an input that later ones have overtaken only the shot counts: its aim and tick are out of date.
    if (isLate) {
        MergeShot(world.GetComponentData<InputData>(entity), input, playTime);
    } else {
        MergeInput(world.GetComponentData<InputData>(entity), input, playTime);
        // An angle that is no number would leave the mob facing no direction at all, for every shot that it takes.
        if (!world.GetComponentData<MoveData>(entity).IsMoving() && std::isfinite(input.RotYaw) &&
            std::isfinite(input.RotPitch)) {
            mob->BodyAngle = input.RotYaw;
            mob->HeadAngle = input.RotPitch;
        }
        mob->UpdateTick(input.InputTick);
    }
    Client().InputNetLatencySync(id, input.RealTimeOfInput, id.SessionId());
}

void BattleApiReceiver::BuyMedKit(PlayerId player) {
    BuyPack(player, EBattleApiMessage::BuyMedkit,
            ConsumablesGdInfoSection::Present(Game::Info().Consumables().MedkitPackInBattle),
            &Consumables::MediKitCount);
}

void BattleApiReceiver::BuyAmmo(PlayerId player) {
    BuyPack(player, EBattleApiMessage::BuyAmmo,
            ConsumablesGdInfoSection::Present(Game::Info().Consumables().AmmoPackInBattle),
            &Consumables::CoverPiercingCount);
}

void BattleApiReceiver::BuyDrones(PlayerId player) {
    BuyPack(player, EBattleApiMessage::BuyDrones,
            ConsumablesGdInfoSection::Present(Game::Info().Consumables().DronesPackInBattle), &Consumables::DroneCount);
}

void BattleApiReceiver::BuyPack(PlayerId id, EBattleApiMessage request, const ConsumablePackInfo& pack,
                                uint16_t Consumables::* count) {
    PlayerData* player = TryGetAsker(id);
    if (!player) return;
    if (!player->TrySpendMoney(pack.Price)) return Client().StatusMessage(request, EMessageStatus::NotEnoughResources);

    // Held at the top of their 16 bits: wrapped round, a bought pack would leave the player with next to none.
    UInt16Extensions::SafeIncrease(player->Consumables.*count, pack.Count);
    UInt16Extensions::SafeIncrease(player->BuyedConsumables.*count, pack.Count);
    const NetPlayerData record(EntitiesWorld::GetEntityManager(id.SessionId()), EntitiesWorld::GetPlayerFromId(id));
    Client().SyncPlayer(record, id.SessionId());
    Client().StatusMessage(request, EMessageStatus::Ok);
}

void BattleApiReceiver::ForceRespawn(PlayerId id) {
    PlayerData* player = TryGetAsker(id);
    if (!player) return;
    const bool hasPaid = player->TrySpendMoney(Game::Info().BattleInfo().ForceRespawn);
    if (hasPaid) {
        player->ReadyForSpawn = true;
        player->SpawnWaitStartTime = -kInfinity;
    }
    Client().StatusMessage(EBattleApiMessage::ForceRespawn,
                           hasPaid ? EMessageStatus::Ok : EMessageStatus::NotEnoughResources);
}

void BattleApiReceiver::ReadyRespawn(PlayerId id) {
    PlayerData* player = TryGetAsker(id);
    if (!player) return;
    Debug::Log("[BattleApiReceiver] - ReadyRespawn: player: {0} has mob: {1}", player->Nickname(),
               !EntitiesWorld::GetMobFromId(id).IsNull());
    player->ReadyForSpawn = true;
    Client().StatusMessage(EBattleApiMessage::ReadyRespawn, EMessageStatus::Ok);
}

void BattleApiReceiver::RequestBattleExit(PlayerId id) {
    if (!TryGetAsker(id)) return;
    const SafeEntityManager manager = EntitiesWorld::GetEntityManager(id.SessionId());
    const Entity session = EntitiesWorld::GetGameSessionEntity(id.SessionId());
    _matchResults->Spawn(_matchResults->StoreLeaverPlayer(manager, EntitiesWorld::GetPlayerFromId(id), session,
                                                          manager.GetComponentData<GameModeData>(session), ClientApi));
}

void BattleApiReceiver::ResultsReceived() {
    Debug::Log("[BattleApiReceiver] - ResultsReceived: ");
}

void BattleApiReceiver::RunCheat(PlayerId, const std::optional<std::string>&, int, int) {}  // the server has none

}  // namespace battle_protocol
