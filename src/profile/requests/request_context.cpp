/*
 * Gives a request its access to the player's profile and passes single stores on to the storage
 * and to the client. A store has to be changed before Save or Sync is called, since both work from
 * the profile as it stands then. The two differ in what they demand: a missing storage is an
 * error, a missing client is not.
 */
#include "profile/requests/request_context.h"

#include "framework/log/debug.h"
#include "lobby_service/messages/profile_api.h"

namespace profile {

PlayerProfile& RequestContext::Profile() const {
    if (IsEmpty()) throw std::logic_error("The request has no profile");
    return *PlayerProfile;
}

void RequestContext::SetAnalytics(std::string session, std::string appKey, std::string installId,
                                  std::string appVersion, std::string idfv, uint16_t gdVersion, std::string clientIp,
                                  std::string appsflyerId) {
    // Parsing comes before the moves below, which would leave no dependable text to parse. An id
    // such as "abc" becomes the default Guid here, but its text is still kept in the matching Str
    // member.
    AnalyticsSession = Guid::TryParse(session).value_or(Guid());
    AnalyticsAppKey = Guid::TryParse(appKey).value_or(Guid());
    AnalyticsInstallId = Guid::TryParse(installId).value_or(Guid());
    AnalyticsSessionStr = std::move(session);
    AnalyticsAppKeyStr = std::move(appKey);
    AnalyticsInstallIdStr = std::move(installId);
    AnalyticsAppVersion = std::move(appVersion);
    AnalyticsIDFV = std::move(idfv);
    AnalyticsGDVersion = gdVersion;
    AnalyticsClientIp = std::move(clientIp);
    AppsFlyerId = std::move(appsflyerId);
}

void RequestContext::Save(EStore store) const {
    if (!Storage) throw std::logic_error("The request has no storage");
    Profile().SaveStore(store, *Storage);
}

void RequestContext::Sync(EStore store) const {
    // Checked before Profile() is called, so a context with neither client nor profile returns
    // quietly instead of throwing.
    if (!ClientApi) return;
    const auto& player = Profile();
    // There is no default case, so a store without a case is silently not sent. A new EStore value
    // needs a case here and a place in the list of SyncAllProfileToClient.
    switch (store) {
        case EStore::Info: return ClientApi->SyncInfo(player.Info());
        case EStore::Stats: return ClientApi->SyncStats(player.Stats());
        case EStore::Resources: return ClientApi->SyncResources(player.Resources());
        case EStore::Loot: return ClientApi->SyncLoot(player.Loot());
        case EStore::Sync: return ClientApi->SyncSync(player.Sync());
        case EStore::Arsenal: return ClientApi->SyncArsenal(player.Arsenal());
        case EStore::Characters: return ClientApi->SyncCharacters(player.Characters());
        case EStore::Quests: return ClientApi->SyncQuests(player.Quests());
        case EStore::Matches: return ClientApi->SyncMatches(player.Matches());
        case EStore::Friends: return ClientApi->SyncFriends(player.Friends());
    }
}

// Stops at the first save that throws; the stores before it have been handed over by then.
void RequestContext::SaveAllProfileToStorage() const {
    for (const EStore store : PlayerProfile::kFileOrder) Save(store);
}

void RequestContext::SyncAllProfileToClient() const {
    Debug::Log("[RequestContext] [SyncAllProfileToClient] send all profile to client...");
    for (const EStore store : {EStore::Info, EStore::Arsenal, EStore::Loot, EStore::Characters, EStore::Quests,
                               EStore::Matches, EStore::Friends, EStore::Resources, EStore::Stats, EStore::Sync}) {
        Sync(store);
    }
}

}  // namespace profile
