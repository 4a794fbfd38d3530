/*
 * Receives the server's messages on the client. Most go straight on to the snapshot system of the
 * current world and are dropped when there is none; statuses, rewards and results are dealt with
 * here. `Welcome` stores the local seat, against which rewards and results are checked, so nothing
 * of either is kept before it or after `ClearResults`. Rewards are stored silently and only
 * results are announced, so a listener that wants both relies on the rewards coming first. Apart
 * from all this, `Log` gathers the bots' reports into one text on the clipboard.
 */
#include "battle_protocol/client/battle_client_distributor.h"

#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/client_update_system.h"
#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "services/outside/apps_flyer_integration.h"

namespace battle_protocol {
namespace {

constexpr float kLogBatchSeconds = 2;  // bot logs that come this close together make one text
constexpr float kHeavyGapSeconds = 8;

/// Null outside a battle, when late messages are dropped.
ClientUpdateSystem* Mirror() {
    // Looked up for each message and not stored, because worlds come and go while the distributor
    // stays.
    const Handle<GameWorld> world = Game::World();
    return world ? world->LocalSessionSystem() : nullptr;
}

// The session as the client's world knows it. Its server session id is what the senders of rewards
// and results are compared with.
const GameModeData& ClientSession() {
    return EntitiesWorld::GetGameSession(PlayerId::ClientSessionId);
}

std::string DescribeEntries(std::span<const BotLog> logs) {
    std::string text = Format("Logs: {0} \n\n\n", logs.size());
    float lastTime = logs.empty() ? 0 : logs[0].Data;
    for (size_t index = 0; index < logs.size(); ++index) {
        const BotLog& entry = logs[index];
        // For these entries `Data` is a number of shots and not a time, so they are written out
        // before the gap is worked out and leave `lastTime` alone.
        if (entry.IsShotCount()) {
            text += Format("{0,-3}: [shots: {1,-2:##} ] {2}\n", index, entry.Data, EnumName(entry.Event));
            continue;
        }
        // The exchange yields the previous time and stores this one. Entries at 3, 5 and 14
        // seconds give gaps of 0, 2 and 9, and only the last is over 8 and gets the mark.
        const float gap = entry.Data - std::exchange(lastTime, entry.Data);
        // Event values from `ChangePositionTo` upwards are not looked up by name: their low byte
        // is read as the raw data of a shoot point.
        const std::string event =
            entry.Event < BotLog::EEvent::ChangePositionTo
                ? EnumName(entry.Event)
                : Format("ChangePosTo: {0}", ShootPointId::FromRawData(static_cast<uint8_t>(entry.Event)));
        text += Format("{0,-3}: [{1,-4:N1}][{2,-4:N1}] {3} {4}\n", index, entry.Data, gap, event,
                       gap > kHeavyGapSeconds ? " <-HEAVY" : "");
    }
    return text;
}

}  // namespace

void BattleClientDistributor::SubscribeOnce(EBattleApiMessage msg, Callback<EMessageStatus> callback, bool override) {
    // The lookup makes an empty slot for a new request, and an empty slot counts as free. A taken
    // one keeps its first subscriber unless `override` is set.
    Callback<EMessageStatus>& subscriber = _callbacks[msg];
    if (subscriber && !override) {
        return Debug::LogError("[{0}] - {1}: There are already subscriber for {2}. Do nothing.",
                               "BattleClientDistributor", "SubscribeOnce", EnumName(msg));
    }
    subscriber = std::move(callback);
}

// A status that nobody waits for is dropped, not kept for a later subscriber.
void BattleClientDistributor::StatusMessage(EBattleApiMessage msg, EMessageStatus status) {
    if (msg == EBattleApiMessage::ReadyRespawn) {
        Debug::Log("[BattleClientDistributor] - StatusMessage: ReadyRespawn : {0}", EnumName(status));
    }
    // Taken out first: the callback may subscribe again.
    if (const auto subscription = _callbacks.extract(msg)) subscription.mapped()(status);
}

void BattleClientDistributor::ClearResults() {
    Debug::Log("[BattleClientDistributor] - ClearResults");
    _battleRewards.reset();
    _battleResults.reset();
    // Forgetting the seat also shuts out late messages: an empty seat equals no player, so rewards
    // and results are refused until the next `Welcome`.
    _myPlayerId.reset();
}

void BattleClientDistributor::TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) {
    // Ignores what another session sent, such as one played before this.
    if (sender != ClientSession().ServerSessionId()) return;
    const PlayerId player(playerId);
    Debug::Log("[BattleClientDistributor] - TakeRewards: {0}, raw data length {1}", player, serializedRewards.size());
    // Compares the seat alone, since the session was checked above. The bytes are kept as they
    // came, without being decoded.
    if (_myPlayerId == player.Player()) _battleRewards = serializedRewards;
}

void BattleClientDistributor::TakeResults(const gamedata::BattleResults& stats, uint16_t sender, const std::string&) {
    Debug::Log("[BattleClientDistributor] - TakeResults: Try Deliverer Battle Results, sender session {0}", sender);
    const PlayerId player(stats.PlayerId);
    if (sender != ClientSession().ServerSessionId() || _myPlayerId != player.Player()) return;

    // Stored before anyone is told, so that the status callback and the signal's listeners can
    // already read `BattleResults`. `GameWorld`'s wait on quitting polls the same value.
    _battleResults = stats;
    Debug::Log(
        "[BattleClientDistributor] - TakeResults: Got battle results. id: {0} Score:{1} place:{2} offline:{3} win:{4}, "
        "xp: {5}, glory: {6}",
        player, stats.BattleScore, stats.Place, stats.Reward.IsOfflineMatch, EnumName(stats.WinState), stats.Reward.Xp,
        stats.Reward.GloryPoints);
    StatusMessage(EBattleApiMessage::ResultsReceived, EMessageStatus::Ok);
    AppsFlyerIntegration::BattleFinish(static_cast<int>(stats.BattleNumber), EnumName(stats.WinState));
    TakeResultsAction.FireGuarded(stats);
}

void BattleClientDistributor::Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey,
                                      uint8_t level, uint8_t tier, const BattleMatchSetting& matchSetting, Vec3 wind,
                                      std::span<const NetPlayerData> allPlayers) {
    // Kept even when there is no client world to welcome, as the checks on rewards and results
    // depend on it.
    _myPlayerId = myId;
    if (auto* mirror = Mirror())
        mirror->Welcome(matchSession, serverSession, battleKey, level, tier, matchSetting, wind, myId, allPlayers);
}

void BattleClientDistributor::MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t) {
    Debug::Log("[{0}] - {1}: {2} killed by {3}", "BattleClientDistributor", "MobDeathEvent", deathEvent.Victim,
               deathEvent.Killer);
    // The sender is not looked at here, nor in the other handlers that leave that parameter
    // unnamed.
    if (auto* mirror = Mirror()) mirror->SyncMobDeathEvent(deathEvent);
}

void BattleClientDistributor::TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore,
                                              uint8_t killSeries, uint16_t) {
    if (auto* mirror = Mirror()) mirror->TakeKillStreaks(player, killStreaks, bodyScore, killSeries);
}

void BattleClientDistributor::TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters,
                                                   uint16_t sender) {
    // The counters, here and in `TakeEventCounters`, pass the sender on, so the client world can
    // tell which session they belong to.
    if (auto* mirror = Mirror()) mirror->TakeContractCounters(player, counters, sender);
}

void BattleClientDistributor::TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters,
                                                uint16_t sender) {
    if (auto* mirror = Mirror()) mirror->TakeEventCounters(player, counters, sender);
}

void BattleClientDistributor::SyncPlayer(const NetPlayerData& player, uint16_t) {
    Debug::Log("[{0}] - {1}: player {2} ", "BattleClientDistributor", "SyncPlayer", player.Id);
    if (auto* mirror = Mirror()) mirror->SyncPlayer(player);
}

void BattleClientDistributor::PingInfo() {
    throw std::logic_error("A client answers no ping");
}

void BattleClientDistributor::SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t) {
    // Neither the snapshot nor its time is kept here, so one that comes without a client world is
    // lost. The span is passed on within the call and not held after it.
    if (auto* mirror = Mirror()) mirror->SyncMobs(mobs, time);
}

void BattleClientDistributor::SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t) {
    if (auto* mirror = Mirror()) mirror->SyncNpcs(targets, time);
}

void BattleClientDistributor::SyncGameMode(const NetGameModeData& mode, uint16_t) {
    if (auto* mirror = Mirror()) mirror->SyncGameMode(mode);
}

void BattleClientDistributor::SyncShot(const NetShotData& shot, float time, uint16_t) {
    if (auto* mirror = Mirror()) mirror->SyncShot(shot, time);
}

void BattleClientDistributor::InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t) {
    if (auto* mirror = Mirror()) mirror->SyncInputNetLatency(playerId, realTimeOfInput);
}

void BattleClientDistributor::Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths,
                                  uint16_t totalShoots, uint16_t totalHits, uint16_t totalHeadShots,
                                  std::span<const BotLog> logs, uint16_t) {
    // The time is stamped only when a batch begins, so the window runs from its first report. With
    // a batch begun at 100, a report at 101.9 joins it, while one at 102.5 starts a new text under
    // a new heading.
    if (Time::UnscaledNow() - _lastLogReceiveTime > kLogBatchSeconds) {
        const BattleMatchSetting& match = ClientSession().Settings();
        _totalLogString = Format("Map:{0} mode:{1} lines 1:{2} lines 2:{3} \n\n", match.MapId(), EnumName(match.Mode()),
                                 EnumName(match.LinesTeamR()), EnumName(match.LinesTeamB()));
        _lastLogReceiveTime = Time::UnscaledNow();
    }
    std::string text = Format(
        "[BattleClientDistributor] - Bot Log: {0} \nlevel: {1}\nkills: {2}\ndeaths: {3}\nshots: {4}\nhead shots: {5}\n"
        "hits: {6}\n\n\n{7}",
        name, level, totalKills, totalDeaths, totalShoots, totalHeadShots, totalHits, DescribeEntries(logs));
    // A zero character would end the text early wherever it is read as a C string.
    std::ranges::replace(text, '\0', ' ');
    _totalLogString += text + "\n\n\n";
    // The clipboard gets the whole batch again with each report, replacing what it held, so after
    // the last one it has them all. The log gets just the new report.
    Input::SetClipboard(_totalLogString);
    Debug::LogWarning(text);
}

}  // namespace battle_protocol
