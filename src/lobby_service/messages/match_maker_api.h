#pragma once

#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "framework/messages/api_response.h"
#include "gamedata/records/battle_connect_data.h"
#include "lobby_service/matchmaker/running_match.h"
#include "lobby_service/messages/message_ids.h"

namespace lobby_service {

/// Who asks to play, as the battle and the analytics events will name that player.
struct ClientIdentity {
    /// That of this program.
    static ClientIdentity Current();

    std::string InstallId;
    uint8_t ProtocolVersion = 0;
    std::string AppVersion;
    std::string AppKey;
    std::string AdvertisingId;
    std::string AppsFlyerId;
    std::string SessionKey;
    std::string ContractKey;
};

/// The region of a request that names none. The country is the transport's to tell: no message carries it.
inline constexpr const char* kDefaultCountry = "default";

/// What the game asks of the match maker. A request goes out whether or not its task is kept.
class IMatchMakerApi {
public:
    using CustomSettings = BattleMatchSetting::CustomSettings;

    virtual ~IMatchMakerApi() = default;

    virtual Task<ApiResponse> StartMatch(EntityType matchType, PublicId publicId, EPrivateMode privateMode,
                                         std::string installId, uint8_t protocolVersion, std::string appVersion,
                                         std::string appKey, std::string advertisingId, std::string appsFlyerId,
                                         std::string sessionKey, std::string contractKey, int32_t clientHash,
                                         std::string countryCode) = 0;
    virtual Task<ApiResponse> JoinMatch(uint32_t matchId, PublicId publicId, std::string installId,
                                        uint8_t protocolVersion, std::string appVersion, std::string appKey,
                                        std::string advertisingId, std::string appsFlyerId, std::string sessionKey,
                                        std::string contractKey, std::string countryCode) = 0;
    virtual Task<ApiResponse> LaunchMatch(uint32_t matchId, PublicId publicId, std::string countryCode) = 0;
    virtual Task<ApiResponse> SetupMatch(uint32_t matchId, PublicId publicId, EntityType matchType,
                                         CustomSettings customSettings, std::string countryCode) = 0;
    virtual Task<ApiResponse> SetReady(uint32_t matchId, PublicId publicId, bool readyStatus,
                                       std::string countryCode) = 0;
    virtual Task<ApiResponse> LeaveMatch(uint32_t matchId, PublicId publicId, std::string countryCode) = 0;
    virtual Task<ApiResponse> GetPublicMatches(uint8_t level, std::string countryCode) = 0;
    virtual Task<ApiResponse> GetPrivateMatches(uint32_t matchId, std::string countryCode) = 0;
    virtual Task<ApiResponse> RunCheat(std::string name, int32_t val1, int32_t val2) = 0;
};

/// What the match maker tells the game.
class IMatchMakerClientApi {
public:
    virtual ~IMatchMakerClientApi() = default;

    virtual void StatusMessage(EMatchMakerMessage msg, EMessageStatus status) = 0;
    virtual void ConnectToBattle(const BattleConnectData& data) = 0;
    virtual void ReceiveMatches(const std::vector<RunningMatch>& matches) = 0;
};

}  // namespace lobby_service
