/*
 * Links a group to its matches and leaderboards, and works out which matches are open. Init turns
 * the listed ids into records, initialises them and sets their links; the lists of matches and
 * boards are empty until it has run. Availability is then read from the list items, found again by
 * match id. The free functions at the end sort ids into onboarding, PvE and tiers by the numeric
 * order of the match groups.
 */
#include "gamedata/matches/match_group_info.h"

#include "gamedata/design/gd_info.h"

namespace gamedata {

bool MatchListItem::IsAvailable(UnixDateTimeUtc groupStartTime) const {
    // A leaderboard is told by its element number alone, without looking up its record.
    if (MatchId.Element() >= LeaderboardInfo::MinIdElement) return false;
    const DateTime now = DateTime::UtcNow();
    // Bit n stands for day n, counted from Sunday as 0, in UTC. Wednesday alone is 8, and on day 3
    // the test gives 8 >> 3 & 1 = 1. The answer is final, so the hours below are not read.
    if (DaysOfWeek != EDaysOfWeek{})
        return (static_cast<int>(DaysOfWeek) >> static_cast<int>(now.DayOfWeek()) & 1) != 0;
    // Two zeros mean no limit; without this line such an item would be open only at the very
    // moment the group starts.
    if (OpenedFrom == 0 && OpenedTo == 0) return true;
    const double hours = (now - groupStartTime.ToDateTime()).TotalHours();
    // Both ends count. From 24 to 48 is the second day of the group; before the group starts the
    // hours are negative, so the item is closed.
    return OpenedFrom <= hours && hours <= OpenedTo;
}

void MatchGroupInfo::Init(GDInfo& info) {
    RewardedActivityInfo::Init(info);

    // Init changes the records, so it works on non-const pointers; the members keep const ones for
    // readers.
    std::vector<MatchInfo*> matches;
    std::vector<LeaderboardInfo*> boards;
    for (size_t index = 0; index < _matchList.size(); ++index) {
        const MatchListItem& item = ItemAt(index);
        TypeInfo* record = info.GetForInit(item.MatchId);
        if (!record) throw std::runtime_error("The group lists the unknown match " + item.MatchId.ToString());
        // A record from another subcategory is passed over without an error and gets no link to
        // this group.
        if (record->Type().SubCategory() != Type().SubCategory()) continue;
        if (auto* match = dynamic_cast<MatchInfo*>(record)) matches.push_back(match);
        if (auto* board = dynamic_cast<LeaderboardInfo*>(record)) boards.push_back(board);
    }
    // Replaces the old contents, so a second Init does not list a match twice.
    _matches.assign(matches.begin(), matches.end());
    _leaderboards.assign(boards.begin(), boards.end());

    // Matches come first, so that the boards below are compared with matches that are initialised
    // and know their group.
    for (size_t index = 0; index < matches.size(); ++index) {
        matches[index]->Init(info);
        matches[index]->SetGroup(this);
        // Counts the kept matches only, so it can differ from the position in _matchList.
        matches[index]->SetIndex(static_cast<uint8_t>(index));
    }
    for (LeaderboardInfo* board : boards) {
        board->Init(info);
        board->SetGroup(this);
        // Guards the call of front() below, which is undefined on an empty list.
        if (board->GetAllAffectedBoards().empty()) continue;
        for (MatchInfo* match : matches) {
            // The match gets the first affected board, which need not be the board whose Covers
            // was asked.
            if (board->Covers(*match)) match->AddLeaderboard(*board->GetAllAffectedBoards().front());
        }
    }
}

std::vector<const MatchInfo*> MatchGroupInfo::GetAvailableMatches(UnixDateTimeUtc groupStartTime) const {
    std::vector<const MatchInfo*> open = _matches;
    // Filters a copy, so _matches stays whole. The item is read without a null test because the
    // matches were taken from this same list in Init.
    std::erase_if(open, [&](const MatchInfo* match) { return !GetItem(match->Type())->IsAvailable(groupStartTime); });
    return open;
}

const MatchListItem* MatchGroupInfo::GetItem(EntityType matchId) const {
    for (size_t index = 0; index < _matchList.size(); ++index) {
        // For a match listed twice the first item decides, opening times included.
        if (ItemAt(index).MatchId == matchId) return &ItemAt(index);
    }
    return nullptr;
}

const MatchListItem& MatchGroupInfo::ItemAt(size_t index) const {
    if (!_matchList[index]) throw std::runtime_error(Type().ToString() + " lists no match at " + std::to_string(index));
    return *_matchList[index];
}

bool EMatchGroupExt::IsOnboarding(EMatchGroup group) {
    return group == EMatchGroup::Onboarding;
}

bool EMatchGroupExt::IsOnboarding(EntityType id) {
    // The category is tested first, because a subcategory number can be read as an EMatchGroup
    // only for a match id.
    return id.Category() == EntityType::EnityKind::Match && IsOnboarding(id.GetSubCategory<EMatchGroup>());
}

bool EMatchGroupExt::IsPve(EMatchGroup group) {
    // Relies on the PvE groups standing together in the enum, from Onboarding to PveS.
    return group >= EMatchGroup::Onboarding && group <= EMatchGroup::PveS;
}

bool EMatchGroupExt::IsPve(EntityType id) {
    return id.Category() == EntityType::EnityKind::Match && IsPve(id.GetSubCategory<EMatchGroup>());
}

ETier EMatchGroupExt::PveTier(EntityType id) {
    if (id.Category() != EntityType::EnityKind::Match) return ETier::None;
    // The tier is the distance from Onboarding. Onboarding itself gives 0 and groups before it are
    // held at 0, and the outer max lifts both to D.
    return std::max(ETier::D,
                    static_cast<ETier>(std::max(0, id.SubCategory() - static_cast<int>(EMatchGroup::Onboarding))));
}

}  // namespace gamedata
