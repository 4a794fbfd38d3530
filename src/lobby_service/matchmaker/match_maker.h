#pragma once

#include "engine/lifetime/handle.h"
#include "gamedata/rewards/quest_kinds.h"
#include "lobby_service/matchmaker/match.h"
#include "lobby_service/messages/match_maker_api.h"
#include "profile/player/player_profile.h"
#include "profile/storage/profile_storage.h"

namespace lobby_service {

class RoomSet;

/// Brings players together in matches. Offline it hands out battles that run inside the client; with a battle host
/// it follows the live battle servers, and keeps a room set for each group of countries that they serve.
class MatchMaker final : public IMatchMakerApi, public Trackable {
public:
    using EMatchState = lobby_service::EMatchState;
    using Match = lobby_service::Match;
    using Player = Match::Player;
    using MatchAppearance = MatchTierAppearance;

    static constexpr std::string_view kOfflineHost = "Offline";
    static constexpr DateTime DayZeroTime = DateTime::FromUnixSeconds(1'609'459'200);  // 2021-01-01

    static const std::string& BattleServerHost();
    /// Any host but the offline one means server mode. Set it before the match maker is made.
    static void SetBattleServerHost(std::string host);
    static std::string GetRoomSetInfoForCountry(const std::string& countryCode);
    /// What a battle needs to know of the player and of the program it plays on. The quest group picks nothing:
    /// the contracts always come from the first pack.
    static BattlePlayerData ExtractBattlePlayerData(const PlayerProfile& pp, EQuestGroup group, std::string appVersion,
                                                    std::string installId, std::string sessionKey, std::string appKey,
                                                    std::string advertisingId, std::string appsFlyerId,
                                                    uint32_t battleNumber);

    MatchMaker(IProfileStorage& profileStorage, IBattleStorage& battleStorage);
    ~MatchMaker() override;

    /// Where the next requests send what they tell the client. Each request takes it as it starts, so requests that
    /// wait side by side may each have their own.
    void SetClientApi(IMatchMakerClientApi* clientApi) { _clientApi = clientApi; }
    /// Names the next request, so that it is answered alike when it comes again after its answer was lost, rather
    /// than taken for a player who left its battle and asks for another.
    void SetRequest(std::string request) { _request = std::move(request); }

    Task<ApiResponse> StartMatch(EntityType matchType, PublicId publicId, EPrivateMode privateMode,
                                 std::string installId, uint8_t protocolVersion, std::string appVersion,
                                 std::string appKey, std::string advertisingId, std::string appsFlyerId,
                                 std::string sessionKey, std::string contractKey, int32_t clientHash,
                                 std::string countryCode) override;
    Task<ApiResponse> JoinMatch(uint32_t matchId, PublicId publicId, std::string installId, uint8_t protocolVersion,
                                std::string appVersion, std::string appKey, std::string advertisingId,
                                std::string appsFlyerId, std::string sessionKey, std::string contractKey,
                                std::string countryCode) override;
    Task<ApiResponse> LaunchMatch(uint32_t matchId, PublicId publicId, std::string countryCode) override;
    Task<ApiResponse> SetupMatch(uint32_t matchId, PublicId publicId, EntityType matchType,
                                 CustomSettings customSettings, std::string countryCode) override;
    Task<ApiResponse> SetReady(uint32_t matchId, PublicId publicId, bool readyStatus, std::string countryCode) override;
    Task<ApiResponse> LeaveMatch(uint32_t matchId, PublicId publicId, std::string countryCode) override;
    Task<ApiResponse> GetPublicMatches(uint8_t level, std::string countryCode) override;
    Task<ApiResponse> GetPrivateMatches(uint32_t matchId, std::string countryCode) override;
    Task<ApiResponse> RunCheat(std::string name, int32_t val1, int32_t val2) override;

private:
    Task<> RunPeriodicBattlesUpdate();
    void UpdateBattles();
    /// Given a map, a region that has no live server for it is passed over.
    RoomSet& ChooseRoomSet(const std::string& countryCode, EntityType mapId = {});
    /// Null, and logged, when it cannot be loaded.
    Task<std::unique_ptr<PlayerProfile>> LoadProfile(PublicId publicId, std::string_view request);

    IProfileStorage& _profileStorage;
    IBattleStorage& _battleStorage;
    IMatchMakerClientApi* _clientApi = nullptr;
    std::string _request;
};

}  // namespace lobby_service
