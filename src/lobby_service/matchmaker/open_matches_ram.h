#pragma once

#include "lobby_service/matchmaker/open_matches.h"

namespace lobby_service {

/// The public matches of one process, such as the client's own match maker in offline play. All instances share them.
class OpenMatchesRam final : public IOpenMatches {
public:
    explicit OpenMatchesRam(IBattleStorage& storage) : _storage(storage) {}

    std::optional<Seated> TakeSeat(const Seating& seating) override;
    void RunAfterCountdown(uint32_t sessionId) override;
    std::vector<Match> Listed(const std::string& listing) override;

private:
    IBattleStorage& _storage;
};

}  // namespace lobby_service
