#pragma once

#include "profile/player/player_profile.h"

namespace lobby_service {
class IProfileClientApi;
}

namespace profile {

/// Whom a request is about: the profile, where its changes are saved and where they are sent. It owns none of them.
struct RequestContext {
    RequestContext() = default;
    RequestContext(profile::PlayerProfile* playerProfile, IProfileClientApi* clientApi, IProfileStorage* storage)
        : PlayerProfile(playerProfile), ClientApi(clientApi), Storage(storage) {}

    bool IsEmpty() const { return PlayerProfile == nullptr; }
    /// Throws for an empty context.
    profile::PlayerProfile& Profile() const;
    /// A text that is no GUID gives the empty one.
    void SetAnalytics(std::string session, std::string appKey, std::string installId, std::string appVersion,
                      std::string idfv, uint16_t gdVersion, std::string clientIp, std::string appsflyerId);

    void Save(EStore store) const;
    /// Does nothing while there is no client.
    void Sync(EStore store) const;
    void SaveAllProfileToStorage() const;
    void SyncAllProfileToClient() const;

    profile::PlayerProfile* PlayerProfile = nullptr;
    IProfileClientApi* ClientApi = nullptr;
    IProfileStorage* Storage = nullptr;

    Guid AnalyticsSession;
    std::string AnalyticsSessionStr;
    Guid AnalyticsAppKey;
    std::string AnalyticsAppKeyStr;
    Guid AnalyticsInstallId;
    std::string AnalyticsInstallIdStr;
    std::string AnalyticsAppVersion;
    std::string AnalyticsIDFV;
    uint16_t AnalyticsGDVersion = 0;
    std::string AnalyticsClientIp;
    std::string AppsFlyerId;
};

}  // namespace profile
