#pragma once

#include "lobby_service/matchmaker/open_matches.h"

namespace lobby_service {

/// The public matches of one process, such as the client's own match maker in offline play. All instances share them.
class OpenMatchesRam final : public IOpenMatches {
public:
    explicit OpenMatchesRam(IBattleStorage& storage) : _storage(storage) {}

    /// Each is done when it returns.
    Task<std::optional<Seated>> TakeSeat(Seating seating) override;
    Task<> RunAfterCountdown(uint32_t sessionId) override;
    Task<std::vector<Match>> Listed(std::string listing) override;

private:
    IBattleStorage& _storage;
};

}  // namespace lobby_service
