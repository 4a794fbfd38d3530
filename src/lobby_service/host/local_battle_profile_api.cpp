/*
 * Applies battle results to the profile that the in-process service works on, and encodes the
 * rewards. The instance method first makes sure that there is a profile, then passes its own
 * context to the static core and returns just the binary form; a standard exception from the core
 * is logged and becomes an empty reply.
 */
#include "lobby_service/host/local_battle_profile_api.h"

#include "engine/log.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "lobby_service/matches/match_controller.h"
#include "profile/requests/profile_api_router.h"

namespace lobby_service {

void FillHostProfile(PlayerProfile& hostProfile, const PlayerProfile& profileCache) {
    if (!hostProfile.IsEmpty()) return;
    PlayerProfile::Internal::CopyProfile(profileCache, hostProfile);
    // Comes after the copy, so the filled profile ends with this version whatever the copy
    // brought.
    hostProfile.StatsMut().Version = PlayerProfile::ProfileVersion;
}

// Takes over the given context's profile and storage, with null for the middle argument. The cache
// is held by reference and must outlive this object.
LocalBattleProfileApi::LocalBattleProfileApi(const RequestContext& context, const PlayerProfile& profileCache)
    : _requestContext(context.PlayerProfile, nullptr, context.Storage), _profileCache(profileCache) {}

Task<Bytes> LocalBattleProfileApi::ApplyResultsAsync(uint64_t uid, BattleResults results) {
    PlayerProfile& profile = _requestContext.Profile();
    Debug::Log("[LocalBattleProfileApi] - ApplyResultsAsync: {0} - empty:{1}", profile.PublicId(), profile.IsEmpty());
    if (profile.IsEmpty()) {
        Debug::Log("[LocalBattleProfileApi] - ApplyResultsAsync: Copy Profile from cache {0}",
                   _profileCache.PublicId());
        FillHostProfile(profile, _profileCache);
    }
    Debug::Log("[LocalBattleProfileApi] - ApplyResultsAsync {0}", profile.PublicId());
    try {
        co_return (co_await ApplyResultsAsyncCore(_requestContext, uid, std::move(results))).Binary;
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    co_return Bytes();
}

Task<LocalBattleProfileApi::EncodedRewards> LocalBattleProfileApi::ApplyResultsAsyncCore(RequestContext requestContext,
                                                                                         uint64_t /*uid*/,
                                                                                         BattleResults results) {
    // The timers are not awaited, and a failure in them is logged without costing the player the
    // battle's rewards.
    Guarded("CheckTimers", [&] { ProfileApiRouter(requestContext, nullptr).CheckTimers().LogErrors(); });
    const BattleRewards rewards = co_await MatchController(requestContext).ApplyBattleResults(std::move(results));
    co_return EncodedRewards{rewards.ToBytes(), QuarnSerializableJsonExtensions::ToJson(rewards)};
}

}  // namespace lobby_service
