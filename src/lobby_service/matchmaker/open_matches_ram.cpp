#include "lobby_service/matchmaker/open_matches_ram.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/frame/runtime.h"

namespace lobby_service {
namespace {

struct RamOpenMatches {
    std::map<uint32_t, Match> _publicMatchesById;  // every public match made, never removed: no id is drawn twice
    std::map<uint32_t, std::string> PoolOf;
    // By pool (region, match type and level): its current match, while that may be entered.
    std::map<std::string, std::vector<uint32_t>> _publicMatches;
    std::map<std::string, std::vector<std::string>> Listings;  // a region's pools, in the order they first appeared
    std::map<PublicId, uint32_t> Seats;                        // each player's latest public match
    std::map<PublicId, std::string> Requests;                  // that last took or changed the player's seat there
    // Who was told where its match's battle is: a leaver sent there again would be turned away by the battle server.
    std::set<std::pair<uint32_t, PublicId>> Sent;
};

}  // namespace

Task<std::optional<IOpenMatches::Seated>> OpenMatchesRam::TakeSeat(Seating seating) {
    RamOpenMatches& all = Service<RamOpenMatches>();
    const PublicId player = seating.Player;
    const auto isOpen = [&](uint32_t id) {
        const auto found = all._publicMatchesById.find(id);
        return found != all._publicMatchesById.end() && found->second.EligibleToEnterWoSeats() &&
               all.PoolOf[id] == seating.Pool;
    };
    Match* chosen = nullptr;
    bool isNewSeat = true;
    // A player's own seat is kept even in a full match: asking again must not seat it a second time elsewhere.
    if (const auto own = all.Seats.find(player); own != all.Seats.end() && isOpen(own->second)) {
        Match& match = all._publicMatchesById.at(own->second);
        const bool isRepeat = !seating.Request.empty() && all.Requests[player] == seating.Request;
        if (match.IsPlayerPresent(player) && (!all.Sent.contains({match.SessionId, player}) || isRepeat)) {
            chosen = &match;
            isNewSeat = false;
        }
    }
    if (!chosen) {
        std::vector<uint32_t>& pool = all._publicMatches[seating.Pool];
        std::erase_if(pool, [&](uint32_t id) { return !isOpen(id) || all._publicMatchesById.at(id).SeatsLeft() <= 0; });
        const auto free = std::ranges::find_if(
            pool, [&](uint32_t id) { return !all._publicMatchesById.at(id).IsPlayerPresent(player); });
        if (free != pool.end()) chosen = &all._publicMatchesById.at(*free);
    }
    bool isOpened = false;
    if (!chosen) {
        const uint32_t id = seating.Opening.SessionId;
        if (all._publicMatchesById.contains(id) || _storage.GetMatchData(id)) co_return std::nullopt;
        chosen = &all._publicMatchesById.emplace(id, seating.Opening).first->second;
        all.PoolOf[id] = seating.Pool;
        all._publicMatches[seating.Pool] = {id};  // the new match replaces the pool's current one
        std::vector<std::string>& listing = all.Listings[seating.Listing];
        if (std::ranges::find(listing, seating.Pool) == listing.end()) listing.push_back(seating.Pool);
        if (listing.size() > kMostListed) listing.erase(listing.begin(), listing.end() - kMostListed);
        isOpened = true;
    }

    Match& match = *chosen;
    if (isNewSeat) {
        match.AddPlayer(seating.Seat);
        all.Seats[player] = match.SessionId;
    }
    if (match.SessionStarted()) {
        // A player seated in a running match goes into its battle record as well: the battle server admits only the
        // players, with their join keys, that the record names.
        if (isNewSeat) match.StoreBattleData(_storage);
    } else if (match.IsCountdownOver() || match.Players.size() >= kPlayersToLaunch) {
        match.Run(_storage);
    }
    const bool isSent = seating.MaySend && match.IsCountdownOver() && all.Sent.emplace(match.SessionId, player).second;
    if (isNewSeat || isSent) all.Requests[player] = seating.Request;
    co_return Seated{match, isOpened};
}

Task<> OpenMatchesRam::RunAfterCountdown(uint32_t sessionId) {
    RamOpenMatches& all = Service<RamOpenMatches>();
    if (const auto found = all._publicMatchesById.find(sessionId); found != all._publicMatchesById.end())
        found->second.Run(_storage);
    co_return;
}

Task<std::vector<Match>> OpenMatchesRam::Listed(std::string listing) {
    RamOpenMatches& all = Service<RamOpenMatches>();
    std::vector<Match> matches;
    for (const std::string& pool : all.Listings[listing]) {
        const std::vector<uint32_t>& current = all._publicMatches[pool];
        if (current.empty()) continue;
        const auto found = all._publicMatchesById.find(current[0]);
        if (found != all._publicMatchesById.end() && found->second.EligibleToEnterWoSeats())
            matches.push_back(found->second);
    }
    co_return matches;
}

}  // namespace lobby_service
