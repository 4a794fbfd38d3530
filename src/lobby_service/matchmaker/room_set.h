#pragma once

#include <memory>
#include <unordered_set>

#include "engine/lifetime/handle.h"
#include "lobby_service/matchmaker/match.h"
#include "lobby_service/messages/match_maker_api.h"
#include "profile/player/player_profile.h"

namespace lobby_service {

/// One region of the match maker: its battle servers, its public matches, and the way to the private rooms. Public
/// matches live here; a private room lives in the storage, and is loaded and stored again by each operation.
class RoomSet final : public Trackable {
public:
    /// A player who asks for a seat.
    struct Applicant {
        const PlayerProfile& Profile;
        PublicId Id;
        const ClientIdentity& Identity;
    };

    struct ServerAddress {
        uint16_t Port = 0;
        std::string Host;
    };

    static uint32_t GetSettingsHash(const MatchInfo& matchInfo, uint8_t level) {
        return matchInfo.Type().RawUid() << 8 | matchInfo.GetMatchSettingIndexForLevel(level);
    }

    RoomSet(IBattleStorage& battleStorage, std::string serviceCountries)
        : _storage(battleStorage), _serviceCountries(std::move(serviceCountries)) {}

    const std::string& ServiceCountries() const { return _serviceCountries; }
    int LiveBattlesCount() const { return static_cast<int>(_servingServers.size()); }
    bool HaveLiveBattles() const;
    bool HaveLiveBattlesFor(EntityType mapId) const;
    /// None when no server has room for a battle on that map.
    std::optional<ServerAddress> ChooseBattleServer(EntityType mapId) const;
    /// Collects a server for the next `ReplaceBattleServers`.
    void UpdateBattleServer(const BattleServerStat& stat);
    void ReplaceBattleServers() { _servingServers = std::exchange(_updatedServers, {}); }

    EMessageStatus StartMatch(IMatchMakerClientApi& client, const Applicant& player, EntityType matchType,
                              EMapAppearance appearance, EPrivateMode privateMode);
    EMessageStatus GetPublicMatches(IMatchMakerClientApi& client, int level) const;

    // Private rooms.
    EMessageStatus JoinMatch(IMatchMakerClientApi& client, const Applicant& player, uint32_t matchUid);
    EMessageStatus LaunchMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId,
                               TimeSpan startingDelay);
    EMessageStatus Setup(uint32_t matchUid, PublicId publicId, EntityType matchType,
                         BattleMatchSetting::CustomSettings customSettings);
    EMessageStatus SetReady(uint32_t matchUid, PublicId publicId, bool readyStatus);
    EMessageStatus LeaveMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId);
    EMessageStatus GetPrivateMatches(IMatchMakerClientApi& client, uint32_t matchId);

private:
    struct PublicMatch {
        MatchSettings Key;
        std::shared_ptr<lobby_service::Match> Match;
    };

    uint32_t GenerateNewSessionId(EPrivateMode mode);
    Match CreateMatch(const MatchInfo& info, const StatsStore& stats, EMapAppearance appearance, EPrivateMode mode);
    Match& FindPublicMatch(const MatchInfo& info, const Applicant& player, EMapAppearance appearance);
    /// Loads a room whose members may still change it.
    EMessageStatus LoadOpenRoom(uint32_t matchUid, Match& room);
    EMessageStatus Welcome(IMatchMakerClientApi& client, const Applicant& player, Match& match) const;
    /// Tells the client how long to wait, or where to connect.
    EMessageStatus ResponseConnectToBattle(IMatchMakerClientApi& client, PublicId publicId, const Match& match) const;
    Task<> RunPublicMatchAfter(TimeSpan delay, std::shared_ptr<Match> match);
    Task<> RunRoomAfter(TimeSpan delay, uint32_t matchUid);

    IBattleStorage& _storage;
    std::string _serviceCountries;
    std::vector<PublicMatch> _publicMatches;  // oldest first, for as long as their players may come back
    std::unordered_set<uint32_t> _publicSessionIds;
    std::vector<BattleServerStat> _servingServers;
    std::vector<BattleServerStat> _updatedServers;
};

}  // namespace lobby_service
