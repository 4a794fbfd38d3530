#pragma once

#include <unordered_map>

#include "battle_protocol/messages/battle_client_api.h"
#include "engine/lifetime/signal.h"

namespace battle_protocol {

/// The client's side of the battle API. It answers waiting screens, keeps the local player's results, and hands all
/// else to the client world. One lasts the whole run.
class BattleClientDistributor final : public IBattleClientApi {
public:
    /// Calls back with the next status of that request. A request has one subscriber: `override` replaces it.
    void SubscribeOnce(EBattleApiMessage msg, Callback<EMessageStatus> callback, bool override = false);

    // The local player's, from their arrival until `ClearResults`.
    const std::optional<gamedata::BattleResults>& BattleResults() const { return _battleResults; }
    const std::optional<Bytes>& BattleRewards() const { return _battleRewards; }
    void ClearResults();

    void StatusMessage(EBattleApiMessage msg, EMessageStatus status) override;
    void Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey, uint8_t level,
                 uint8_t tier, const BattleMatchSetting& matchSetting, Vec3 wind,
                 std::span<const NetPlayerData> allPlayers) override;
    void MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t sender) override;
    void TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) override;
    void TakeResults(const gamedata::BattleResults& stats, uint16_t sender, const std::string& battleKey) override;
    void TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore, uint8_t killSeries,
                         uint16_t sender) override;
    void TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters, uint16_t sender) override;
    void TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters, uint16_t sender) override;
    void SyncPlayer(const NetPlayerData& player, uint16_t sender) override;
    void PingInfo() override;
    void SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t sender) override;
    void SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t sender) override;
    void SyncGameMode(const NetGameModeData& mode, uint16_t sender) override;
    void SyncShot(const NetShotData& shot, float time, uint16_t sender) override;
    void InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t sender) override;
    void Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths, uint16_t totalShoots,
             uint16_t totalHits, uint16_t totalHeadShots, std::span<const BotLog> logs, uint16_t sender) override;

    /// The local player's results have come; the rewards came before them.
    Signal<const gamedata::BattleResults&> TakeResultsAction;

private:
    std::unordered_map<EBattleApiMessage, Callback<EMessageStatus>> _callbacks;
    std::optional<uint8_t> _myPlayerId;  // the seat
    float _lastLogReceiveTime = 0;
    std::string _totalLogString;
    std::optional<Bytes> _battleRewards;
    std::optional<gamedata::BattleResults> _battleResults;
};

}  // namespace battle_protocol
