// The client's session and its players, as the server's reliable messages describe them.

#include "battle/world/entities_world.h"
#include "battle_protocol/client/client_update_system.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "modes/session/mode_components.h"

namespace battle_protocol {
namespace {

// The client files its battle under this session number, whatever number the server uses. The
// server's own goes to `_serverSession`, against which the counter messages are checked.
constexpr uint16_t kLocalSession = PlayerId::ClientSessionId;

// For the logs. Health and armor count as one pool: upgraded stats of 100 and 50 give 150.
int FullHitPoints(const PlayerData& player) {
    const StatsAccum::Base stats = player.Stats.GetUpgradedStats();
    return stats.Health + stats.Armor;
}

// Throws instead of returning null, so ask only for the settings that belong to the match's own
// mode.
template <class Ext>
const Ext& ExtOf(const BattleMatchSetting& setting) {
    const Ext* ext = setting.MatchId().RequiredInfo<MatchInfo>().ExtAs<Ext>();
    if (!ext) throw std::runtime_error("The match lacks the settings of its mode");
    return *ext;
}

}  // namespace

void ClientUpdateSystem::OnCreate() {
    RequireForUpdate(GetEntityQuery<GameModeData>());
}

// A null `_playerId` is what `HasSession` tests, so this also shuts out further messages until the
// next `Welcome`.
void ClientUpdateSystem::OnStopRunning() {
    _playerId = {};
    _player = _localSession = {};
    // The next battle's play time starts over. With a mark of 240 left from this one,
    // `ApplyNewest` would skip every snapshot up to 240.
    _latestSnapshotTime = _latestSnapshotSlowTime = 0;
    _history.Clear();
    _history2.Clear();
    _shotsHistory.Clear();
}

const GameModeData& ClientUpdateSystem::GetLocalGame() const {
    // Static, so that the returned reference outlives the call.
    static const GameModeData kNoSession;
    return _localSession.IsNull() ? kNoSession : EntitiesWorld::GetGameSession(kLocalSession);
}

void ClientUpdateSystem::Welcome(uint32_t matchSession, uint16_t battleSession, Guid battleKey, uint8_t level,
                                 uint8_t tier, const BattleMatchSetting& variant, Vec3 wind, uint8_t roomId,
                                 std::span<const NetPlayerData> allPlayers) {
    // Ids, players and histories stay as they are, and `allPlayers` is not read. `SyncMobs`
    // notices the gap by itself and has the local mob put in its place.
    if (EntitiesWorld::SessionExists(kLocalSession)) {
        return Debug::Log("[ClientUpdateSystem] - Welcome: Returned to session, continue play");
    }
    const battle::PlayerId localId(kLocalSession, roomId);
    _localSession = SpawnClientSession(matchSession, battleSession, battleKey, level, tier, variant, wind);
    _serverSession = battleSession;
    // These fields must be set before the loop below: without `_playerId`, `SyncPlayer` returns a
    // null entity, and `SeatPlayer` reads `_playerId`, `_matchSetting` and the local game.
    _playerId = localId;
    _matchSetting = variant;
    _matchId = variant.MatchId();

    Debug::Log("[ClientUpdateSystem] - Welcome: creating players, count {0} ...", allPlayers.size());
    for (const NetPlayerData& netPlayer : allPlayers) {
        const Entity seat = SyncPlayer(netPlayer);
        if (netPlayer.Id != localId) continue;
        _player = seat;
        _playerTeam = netPlayer.TeamId;
    }
    if (_player.IsNull()) Debug::LogError("[ClientUpdateSystem] - Local player 0:{0} is not created!", roomId);
}

Entity ClientUpdateSystem::SpawnClientSession(uint32_t, uint16_t battleSession, Guid battleKey, uint8_t level,
                                              uint8_t tier, const BattleMatchSetting& battleVariant, Vec3 wind) {
    GameModeData data(battleVariant, 0, false, battleSession, level, tier, battleKey, Guid(), wind);
    // `UpdateClient` applies snapshots in this state alone. Setting it here lets the first ones
    // through without waiting for a game mode message.
    data.SetState(GameMode::EState::GameLoop);
    const Entity session = EntitiesWorld::CreateSession(EntityManager(), data);
    // These two modes keep their extra settings in a component on the session entity; a session of
    // another mode gets none.
    if (data.Mode() == EGameMode::PveSimple) {
        World().AddComponentData(session,
                                 PveSimpleGameModeData(kLocalSession, ExtOf<MatchInfoExtPvESimple>(battleVariant)));
    } else if (data.Mode() == EGameMode::PveShootTargets) {
        World().AddComponentData(
            session, PveRandomTargetsGameModeData(kLocalSession, ExtOf<MatchInfoExtPvERandomTargets>(battleVariant)));
    }
    return session;
}

// Chooses by seat and `Uid`. If seat 3 is empty, the record creates a player; if it holds `Uid` A,
// a record for A updates that player in place, and one for B replaces the player data but keeps
// the entity.
Entity ClientUpdateSystem::SyncPlayer(const NetPlayerData& netPlayer) {
    if (!HasSession()) return {};
    const Entity seat = EntitiesWorld::GetPlayerFromId(netPlayer.Id);
    if (seat.IsNull()) return SeatPlayer(netPlayer, seat);
    auto* player = World().TryGetComponent<PlayerData>(seat);
    if (!player) return seat;
    if (player->Uid != netPlayer.Uid) return SeatPlayer(netPlayer, seat);
    UpdatePlayer(netPlayer, seat, *player);
    return seat;
}

// Serves both a new player, when `seat` is null, and a replacement. The player is built whole by
// the server's own `PreparePlayer`, then given what the record adds, and only then stored, so set
// further fields before that point.
Entity ClientUpdateSystem::SeatPlayer(const NetPlayerData& netPlayer, Entity seat) {
    auto [player, perks, consumables] = BattleApiReceiver::PreparePlayer(
        netPlayer.Uid, netPlayer.Id, netPlayer.TeamId, netPlayer.Name.ToString(), netPlayer.Health, netPlayer.HardMoney,
        netPlayer.SoftMoney, netPlayer.Skin, netPlayer.CharacterData, netPlayer.ConsumablesPlayer, netPlayer.Level,
        _matchSetting);
    player.Rank = netPlayer.Rank;
    // A replaced player is not given it.
    if (seat.IsNull()) player.MatchAppearance = GetLocalGame().Settings().Appearance();
    player.SetIsConnected(true);
    // Must precede the storing of the player, and the test further down that decides who gets
    // perks.
    player.SetIsLocal(netPlayer.Id == _playerId);
    if (!player.IsRealGamer()) player.Stats.BaseStats.Armor = netPlayer.Armor;  // a bot wears no pieces to add up
    consumables.SetFromConsumables(netPlayer.Consumables);

    if (seat.IsNull()) {
        seat = EntitiesWorld::CreatePlayer(EntityManager(), player.Id, player);
        Debug::Log("[{0}] - {1}: New Player {2} : {3} : local={4}, hp {5}", "ClientUpdateSystem", "SyncPlayer",
                   player.Id, player.Name(), player.IsLocal(), FullHitPoints(player));
    } else {
        World().SetComponentData(seat, player);
        Debug::Log("[{0}] - {1}: Replace Player {2} : {3}, hp {4}", "ClientUpdateSystem", "SyncPlayer", player.Id,
                   player.Name(), FullHitPoints(player));
    }
    World().AddComponentData(seat, consumables);
    // Other players get no perks component here; the active perk of their mobs comes with the
    // snapshots, in `UpdateRemoteMob`.
    if (player.IsLocal()) World().AddComponentData(seat, perks);
    return seat;
}

// For a player already in its seat. Name, team and rank are not touched, so they keep what
// `SeatPlayer` gave them.
void ClientUpdateSystem::UpdatePlayer(const NetPlayerData& netPlayer, Entity seat, PlayerData& player) {
    player.Consumables = netPlayer.ConsumablesPlayer;
    player.SetHardMoney(netPlayer.HardMoney);
    player.SetSoftMoney(netPlayer.SoftMoney);
    const bool isBot = !player.IsRealGamer();  // which a rebalance may have changed
    // A human's character data stays as it was seated, even if the level in the record differs.
    if (isBot && player.Level != netPlayer.Level) player.CharacterData = netPlayer.CharacterData;
    if (player.Skin != netPlayer.Skin) {
        player.Skin = netPlayer.Skin;
        player.Init(seat);
    }
    // Comes after `Init`, so that the server's numbers stand whatever `Init` does to the stats.
    if (isBot) {
        player.Stats.BaseStats.Health = netPlayer.Health;
        player.Stats.BaseStats.Armor = netPlayer.Armor;
    }
    if (auto* consumables = World().TryGetComponent<ConsumablesData>(seat))
        consumables->SetFromConsumables(netPlayer.Consumables);
    Debug::Log("[{0}] - {1}: Update Player {2} : {3}, hp {4}", "ClientUpdateSystem", "SyncPlayer", player.Id,
               player.Name(), FullHitPoints(player));
}

void ClientUpdateSystem::TakeKillStreaks(battle::PlayerId id, Int16Flags killStreaks, uint16_t bodyScore,
                                         uint8_t killSeries) {
    if (!HasSession()) return;
    PlayerData* player = EntitiesWorld::TryGetPlayerData(id);
    if (!player) return;
    player->SetKillStreaks(killStreaks);
    player->SetLastDamageScore(bodyScore);
    player->SetCurrentKillSeries(killSeries);
}

void ClientUpdateSystem::TakeContractCounters(battle::PlayerId id, const StructArray18<uint16_t>& counters,
                                              uint16_t sender) {
    PlayerData* player = EntitiesWorld::TryGetPlayerData(id);
    // Ids on the client bear its local session number, so an id alone cannot tell one battle from
    // another; `sender` can. If the welcome named session 12, counters from 11 are dropped.
    if (player && sender == _serverSession) player->SyncQuestConditionCounters(counters);
}

void ClientUpdateSystem::TakeEventCounters(battle::PlayerId id, const StructArray16<uint16_t>& counters,
                                           uint16_t sender) {
    PlayerData* player = EntitiesWorld::TryGetPlayerData(id);
    // The same check of the sender, but these go to the match's counters and not to the quests'.
    if (player && sender == _serverSession) player->SyncMatchConditionCounters(counters);
}

// A death also goes into the stored snapshots, so that no replay shows the victim alive again.

void ClientUpdateSystem::SyncMobDeathEvent(const MobDeathEvent& death) {
    if (!HasSession()) return;
    // An id without a player belongs to an NPC, which has its own event and its own history.
    if (!death.Victim.HasPlayer()) return SyncNpcDeathEvent(death);
    EntitiesWorld::Raise(EntityManager(), death);
    // `SyncMobs` stores each record at its seat, so the mob number is the index. All ages are
    // changed because `ApplySlowed` reads old ones: with the mob gone and hit points left in the
    // record, `UpdateMob` would spawn it again.
    for (size_t age = 0; age < _history.Count(); ++age) _history[age].Data[death.Victim.Mob()].HP = 0;
}

void ClientUpdateSystem::SyncNpcDeathEvent(const MobDeathEvent& death) {
    const Entity victim = EntitiesWorld::GetNpcFromId(death.Victim);
    auto* npc = World().TryGetComponent<NpcData>(victim);
    if (!npc) return;
    // The NPC event names its victim by entity, where the mob event has an id.
    EntitiesWorld::Raise(EntityManager(),
                         NpcDeathEvent{.Killer = death.Killer, .Victim = victim, .HitPart = death.HitPart});
    // Takes effect at once, without waiting for a snapshot that shows the death.
    npc->Health = 0;
    npc->SetState(NpcData::EState::Dead);
    for (size_t age = 0; age < _history2.Count(); ++age) {
        // NPC records have no fixed place in the list, so each snapshot is searched by id. Zero
        // health keeps `UpdateNpc` from spawning the NPC again once it is removed.
        for (NetNpcData& stored : _history2[age].Data) {
            if (stored.Id == death.Victim) stored.Health = 0;
        }
    }
}

}  // namespace battle_protocol
