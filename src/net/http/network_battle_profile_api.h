#pragma once

#include "gamedata/records/battle_profile_api.h"
#include "net/layer.h"

namespace net {

/// Hands one player's results to the remote profile service.
class NetworkBattleProfileApi final : public IBattleProfileApi {
public:
    /// The reply as it came, or nothing after any failure. It is sent once, so it waits as long as it takes.
    Task<Bytes> ApplyResultsAsync(uint64_t uid, BattleResults results) override;
};

}  // namespace net
