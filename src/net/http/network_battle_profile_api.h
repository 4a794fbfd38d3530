#pragma once

#include "gamedata/records/battle_profile_api.h"
#include "net/layer.h"

namespace net {

/// Hands one player's results to the remote profile service.
class NetworkBattleProfileApi final : public IBattleProfileApi {
public:
    enum class EReporter : uint8_t {
        BattleServer,  // through the results secret, for any player of its battles
        Player,        // through the player's own session, for the battles that ran in the game's process
    };

    explicit NetworkBattleProfileApi(EReporter reporter) : _reporter(reporter) {}

    /// The reply as it came, or nothing after any failure. It is sent once, so it waits as long as it takes; a host
    /// that asks it to wait has it sent again a little later.
    Task<Bytes> ApplyResultsAsync(uint64_t uid, BattleResults results) override;

private:
    EReporter _reporter;
};

}  // namespace net
