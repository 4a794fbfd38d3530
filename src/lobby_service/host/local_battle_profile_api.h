#pragma once

#include "gamedata/records/battle_profile_api.h"
#include "lobby_service/layer.h"
#include "profile/requests/request_context.h"

namespace lobby_service {

/// Gives the in-process service the client's cached profile to start from, if its own is empty.
void FillHostProfile(PlayerProfile& hostProfile, const PlayerProfile& profileCache);

/// Applies the results of battles to the in-process service's profile. No sync goes out: the game asks for one.
class LocalBattleProfileApi final : public IBattleProfileApi {
public:
    struct EncodedRewards {
        Bytes Binary;
        std::string Json;
    };

    LocalBattleProfileApi(const RequestContext& context, const PlayerProfile& profileCache);

    /// Gives no bytes when it fails.
    Task<Bytes> ApplyResultsAsync(uint64_t uid, BattleResults results) override;
    /// The same on any player's context; failures are thrown.
    static Task<EncodedRewards> ApplyResultsAsyncCore(RequestContext requestContext, uint64_t uid,
                                                      BattleResults results);

private:
    RequestContext _requestContext;
    const PlayerProfile& _profileCache;
};

}  // namespace lobby_service
