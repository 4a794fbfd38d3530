#pragma once

#include <memory>
#include <unordered_map>

#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/consumables_data.h"
#include "battle/players/player_data.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "engine/lifetime/handle.h"
#include "framework/messages/peer.h"
#include "gamedata/records/battle_data.h"

namespace gamedata {
class ConsumablePackInfo;
}
namespace modes {
class MatchResultManager;
}

namespace battle_protocol {

/// The server's side of the battle API: it lets players in, and acts on their input, purchases and farewells.
/// A request that comes through a peer counts only for the seat which that peer has joined as.
class BattleApiReceiver final : public IBattleApi, public Trackable {
public:
    /// What a seat's entity is made of.
    struct PreparedPlayer {
        PlayerData Player;
        ActivePerksData Perks;
        ConsumablesData Consumables;
    };

    explicit BattleApiReceiver(MatchResultManager& matchResults);

    void StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                   bool testPlayer) override;
    void RequestBattleExit(PlayerId player) override;
    void SendInput(const NetInputData& input) override;
    void ForceRespawn(PlayerId player) override;
    void ReadyRespawn(PlayerId player) override;
    void BuyMedKit(PlayerId player) override;
    void BuyAmmo(PlayerId player) override;
    void BuyDrones(PlayerId player) override;
    void ResultsReceived() override;
    void RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) override;

    /// Cuts the player down to the match's highest level, and gathers the perks of the whole loadout.
    static PreparedPlayer PreparePlayer(uint64_t uid, PlayerId id, uint8_t team, std::string_view name, uint16_t health,
                                        uint32_t hardMoney, uint32_t softMoney, MobViewSkinData skin,
                                        BattleCharacterData characterData, Consumables consumables, uint8_t level,
                                        const BattleMatchSetting& matchSetting);
    /// Creates the session when the match has none yet. 0 when no id is free.
    static uint16_t GetSessionForMatchSession(PublicId publicId, const BattleData& match);
    /// A made-up match for load tests, with that player in it.
    BattleData GetTestMatchData(PublicId publicId, uint32_t sessionId);

    /// Set it before the first request.
    std::shared_ptr<IBattleClientApi> ClientApi;

private:
    /// The connection through which a seat was last joined.
    struct SeatPeer {
        std::weak_ptr<Peer> Connection;
        float LastHeard = 0;             // on the server world's clock
        float LatestInput = -kInfinity;  // the newest input's time, on the client's clock
    };

    /// None for a player who finds no seat, and gets no answer.
    std::optional<EMessageStatus> Join(PublicId publicId, uint32_t matchSession, Guid joinKey, bool testPlayer);
    std::optional<EMessageStatus> Admit(PublicId publicId, const BattleData& match, GameModeData& session);
    /// Whether the asking peer may take or take back a seat: a transport holds few of them per address.
    static bool MayPlayASeat();
    void SendWelcome(Entity seat, const BattleData& match, const GameModeData& session);
    bool IsPlayedThroughOtherPeer(PlayerId seat) const;
    void ForgetPeers(uint16_t sessionId);

    /// Null when there is no such player, or the asking peer does not hold the seat.
    PlayerData* TryGetAsker(PlayerId id) const;
    void BuyPack(PlayerId id, EBattleApiMessage request, const ConsumablePackInfo& pack, uint16_t Consumables::* count);
    IBattleClientApi& Client() const { return Linked(ClientApi.get()); }

    Handle<MatchResultManager> _matchResults;
    std::unordered_map<uint32_t, BattleData> _testMatchDatas;  // by match session
    bool _allowTestConnections;
    std::unordered_map<PlayerId, SeatPeer> _seatPeers;
};

}  // namespace battle_protocol
