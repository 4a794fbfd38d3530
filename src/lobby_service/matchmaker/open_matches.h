#pragma once

#include <memory>

#include "lobby_service/matchmaker/match.h"

namespace lobby_service {

/// The public matches that the match makers of all hosts fill together, by pool (region, match type and level). A
/// seat is taken in one step, so that hosts that serve the same pool at once never seat more players than a match has
/// seats, nor one player twice. Each step is a task, which in Redis waits for its reply beside the other requests.
class IOpenMatches {
public:
    static constexpr size_t kPlayersToLaunch = 2;
    static constexpr TimeSpan kKeepMatch = TimeSpan::FromMinutes(60);  // after its last change
    static constexpr TimeSpan kKeepListing = TimeSpan::FromDays(1);
    // Pools in a region's listing, newest last: every listing request reads them all, so it is bounded.
    static constexpr size_t kMostListed = 256;

    /// A player who asks for a seat in a pool.
    struct Seating {
        PublicId Player;
        const BattlePlayerData& Seat;  // taken only where the player has no seat yet
        std::string_view Request;      // the same for a repeat of a request whose answer was lost; empty for none
        std::string Pool;
        std::string Listing;  // where a new match is listed for everybody of the region
        /// Whether a battle server is there to send the player to, once the countdown is over.
        bool MaySend = false;
        /// Opened where the pool has no free seat: a new match, whose id another may have taken meanwhile.
        const Match& Opening;
    };

    /// The match as the player sees it: its state and times, and the player's own seat, which may be the only one
    /// among its players.
    struct Seated {
        Match Seen;
        bool IsOpened = false;  // the opening was opened
    };

    /// Redis when the battle storage is kept there, else the memory of the process.
    static std::unique_ptr<IOpenMatches> For(IBattleStorage& storage);

    virtual ~IOpenMatches() = default;

    /// The player's own match while it has not been sent to its battle, or where this request sent it there, else the
    /// pool's current match where it has a free seat, else the opening, which becomes the pool's current match. A match
    /// runs once it has enough players, or when its countdown is over; the player is sent to its battle once it runs,
    /// where `MaySend`. None when the opening's id is taken: draw another. What the seating names is read before the
    /// first wait.
    virtual Task<std::optional<Seated>> TakeSeat(Seating seating) = 0;
    /// Runs the match at the end of its countdown, unless it runs already.
    virtual Task<> RunAfterCountdown(uint32_t sessionId) = 0;
    /// The current matches of the listed pools that may still be entered, in the order the pools first appeared (a
    /// match that replaces another takes its pool's place), each with all its players.
    virtual Task<std::vector<Match>> Listed(std::string listing) = 0;
};

}  // namespace lobby_service
