#pragma once

#include <functional>
#include <memory>

#include "engine/lifetime/handle.h"
#include "lobby_service/matchmaker/match.h"
#include "lobby_service/matchmaker/open_matches.h"
#include "lobby_service/messages/match_maker_api.h"
#include "profile/player/player_profile.h"

namespace lobby_service {

/// One region of the match maker: its battle servers, and the way to its public matches and private rooms. The matches
/// live in the storage, which the match makers of all hosts share. A seat in a public match is taken in one step of
/// the storage, for which the request waits beside the others; a room operation loads the room, and stores it only
/// where nobody else stored it meanwhile, or else begins again on the newer record.
class RoomSet final : public Trackable {
public:
    /// A player who asks for a seat.
    struct Applicant {
        const PlayerProfile& Profile;
        PublicId Id;
        const ClientIdentity& Identity;
        std::string_view Request;  // names the request, so that a repeat of it is known; empty for none
    };

    struct ServerAddress {
        uint16_t Port = 0;
        std::string Host;
    };

    static uint32_t GetSettingsHash(const MatchInfo& matchInfo, uint8_t level) {
        return matchInfo.Type().RawUid() << 8 | matchInfo.GetMatchSettingIndexForLevel(level);
    }

    RoomSet(IBattleStorage& battleStorage, std::string serviceCountries)
        : _privateMatches(battleStorage),
          _publicMatches(IOpenMatches::For(battleStorage)),
          _serviceCountries(std::move(serviceCountries)) {}

    const std::string& ServiceCountries() const { return _serviceCountries; }
    int LiveBattlesCount() const { return static_cast<int>(_servingServers.size()); }
    bool HaveLiveBattles() const;
    bool HaveLiveBattlesFor(EntityType mapId) const;
    /// None when no server has room for a battle on that map.
    std::optional<ServerAddress> ChooseBattleServer(EntityType mapId) const;
    /// Collects a server for the next `ReplaceBattleServers`.
    void UpdateBattleServer(const BattleServerStat& stat);
    void ReplaceBattleServers() { _servingServers = std::exchange(_updatedServers, {}); }

    /// The client and what the applicant names must outlive the task, which the caller awaits.
    Task<EMessageStatus> StartMatch(IMatchMakerClientApi& client, Applicant player, EntityType matchType,
                                    EMapAppearance appearance, EPrivateMode privateMode);
    /// Without a client to tell, these fail.
    Task<EMessageStatus> GetPublicMatches(IMatchMakerClientApi* client, int level);

    // Private rooms.
    Task<EMessageStatus> JoinMatch(IMatchMakerClientApi& client, Applicant player, uint32_t matchUid);
    Task<EMessageStatus> LaunchMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId,
                                     TimeSpan startingDelay);
    Task<EMessageStatus> Setup(uint32_t matchUid, PublicId publicId, EntityType matchType,
                               BattleMatchSetting::CustomSettings customSettings);
    Task<EMessageStatus> SetReady(uint32_t matchUid, PublicId publicId, bool readyStatus);
    Task<EMessageStatus> LeaveMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId);
    Task<EMessageStatus> GetPrivateMatches(IMatchMakerClientApi* client, uint32_t matchId);

private:
    /// A match as it was read, so that it is stored again only where nobody changed it meanwhile.
    struct StoredMatch {
        std::optional<std::string> Text;  // none for a match that is not stored yet
        Match Value;
    };

    enum class EKeep : uint8_t { Unchanged, Store, Remove };

    struct RoomChange {
        EMessageStatus Status = EMessageStatus::Ok;
        EKeep Keep = EKeep::Unchanged;
        bool IsBattleChanged = false;  // its battle record is stored with it
    };

    Task<std::optional<StoredMatch>> Read(std::string key);
    /// With `battle`, that is stored in the same step as the room.
    Task<bool> Write(std::string key, const StoredMatch& read, EKeep keep, TimeSpan lasting,
                     const BattleData* battle = nullptr);
    /// Changes the stored room until the change lands. `reply` sees the room as it was stored, after an Ok change.
    Task<EMessageStatus> UpdateRoom(uint32_t matchUid, std::function<RoomChange(Match&)> change,
                                    std::function<EMessageStatus(const Match&)> reply);
    std::string ListingKey() const;

    /// A new id, which is claimed only by storing the match: another may take it meanwhile.
    static uint32_t DrawSessionId(EPrivateMode mode);
    static Match CreateMatch(const MatchInfo& info, const StatsStore& stats, EMapAppearance appearance,
                             EPrivateMode mode);
    static EMessageStatus OpenRoomStatus(const Match& room);
    EMessageStatus Welcome(IMatchMakerClientApi& client, const Applicant& player, Match& match) const;
    /// Whether the player may be told where to connect, or how long to wait.
    EMessageStatus ConnectStatus(const Match& match) const;
    /// Tells the client how long to wait, or where to connect.
    EMessageStatus ResponseConnectToBattle(IMatchMakerClientApi& client, PublicId publicId, const Match& match) const;
    Task<> RunPublicMatchAfter(TimeSpan delay, uint32_t sessionId);
    Task<> RunRoomAfter(TimeSpan delay, uint32_t matchUid);

    IBattleStorage& _privateMatches;  // the private rooms, and the battle servers' records
    // The public matches, by their settings and by their session ids, as the store holds them. Several lobby hosts
    // serve the same pools, and any may die at any moment, so this host keeps no table of its own beside the store.
    std::unique_ptr<IOpenMatches> _publicMatches;
    std::string _serviceCountries;
    std::vector<BattleServerStat> _servingServers;
    std::vector<BattleServerStat> _updatedServers;
};

}  // namespace lobby_service
