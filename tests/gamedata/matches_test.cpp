/*
 * Checks which match variant a player gets, how match groups and their boards are linked, and when
 * events, list items and periods are open. Records come from small design nodes: some are filled
 * alone, others imported as a whole root so that ids can find each other. The set-up that links a
 * group with its matches runs during the import, so its errors are taken right after it.
 */
#include "gamedata/design_nodes.h"
#include "gamedata/matches/events_info.h"

namespace gamedata {
namespace {

using Matches = DesignDataTest;

// Each variant gets only its range of player levels; the other members stay unset, which the
// repair test below relies on.
std::string Variants(std::initializer_list<std::pair<int, int>> levels) {
    std::vector<std::string> variants;
    for (const auto [min, max] : levels)
        variants.push_back(Node("MatchSetting", "'PlayerMinMaxLevel': " + RangeNode(min, max)));
    return "'_matchSettings': " + ArrayNode(variants);
}

TEST_F(Matches, AnOutgrownPlayerEntersOnlyWhereTheMatchAllowsIt) {
    MatchInfo match;
    Fill(match, Node("MatchInfo", Variants({{1, 10}, {10, 20}, {21, 30}})));
    // Level 10 fits the first two ranges, as both ends are included, and the first fitting variant
    // wins.
    EXPECT_EQ(match.GetMatchSettingIndexForLevel(10), 0);
    EXPECT_FALSE(match.HaveSettingsForLevel(40));
    // With no fitting range the first variant is handed out after an error, so the caller still
    // gets a valid reference. The addresses are compared to show that it is the same object.
    EXPECT_EQ(&match.GetMatchSettingForLevel(40), &match.GetMatchSetting(0));
    EXPECT_EQ(Errors.Take("There is no match info for level 40"), 1);

    SetDesignMember(ValueOf(match), "_allowStatsCutoffAndEnter", "true");
    // Once the match allows a cutoff, a player above all ranges enters the last variant, the one
    // for levels 21 to 30.
    EXPECT_EQ(match.GetMatchSettingIndexForLevel(40), 2);
    EXPECT_TRUE(match.HaveSettingsForTier(ETier::B, true));
    EXPECT_FALSE(match.HaveSettingsForTier(ETier::B, false));
}

TEST_F(Matches, TheChosenMatchRepairsUnsetValuesAndRefusesUnknownChoices) {
    // The root is not named again but must stay alive: the chosen match is given only an id and
    // finds its record through the imported root.
    const auto root = RootWith("_matches", "MatchesGdInfoSection",
                               {RecordNode("MatchInfo", 0xC001, "'_mode': 'Duel', " + Variants({{1, 100}})),
                                RecordNode("MatchGroupInfo", 0xC000)});
    const BattleMatchSetting chosen(EntityType(0xC001), 0, EMapAppearance::Night);
    EXPECT_EQ(Errors.Take("not set!!!"), 5);
    EXPECT_EQ(chosen.SpawnDelay(), RangeInt(5, 10));
    EXPECT_EQ(chosen.Duration(), 300);
    EXPECT_EQ(chosen.Players(), EPlayerCount::_1x1);
    EXPECT_EQ(chosen.LinesTeamLess(), EShootingLine{3855});

    // In turn: a variant past the only one, an id that belongs to a group and not to a match, and
    // an id with no record.
    for (const auto [id, variant] : {std::pair(0xC001, 1), {0xC000, 0}, {0xC002, 0}}) {
        EXPECT_THROW(BattleMatchSetting(EntityType(id), variant, EMapAppearance::Day), std::invalid_argument);
    }
}

TEST_F(Matches, LineUpsCountTheirPlayers) {
    using enum EPlayerCount;
    // Players are the sum of both sides, so _1x8 has 9. The bare code 11 counts like _1x1.
    for (const auto [code, players, teams] : {std::tuple(_2, 2, 1),
                                              {_10, 10, 1},
                                              {_1x1, 2, 2},
                                              {_8x8, 16, 2},
                                              {_1x8, 9, 2},
                                              {_1x15, 16, 2},
                                              {EPlayerCount{11}, 2, 2}}) {
        EXPECT_EQ(GetPlayerCount(code), players);
        EXPECT_EQ(GetTeamCount(code), teams);
    }
}

TEST_F(Matches, AGroupFeedsItsBoardsFromTheMatchesThatTheyCover) {
    const auto listing = [](std::initializer_list<int> ids) {
        std::vector<std::string> items;
        for (const int id : ids) items.push_back(Node("MatchListItem", "'MatchId': " + IdNode(id)));
        return "'_matchList': " + ArrayNode(items);
    };
    const auto root =
        RootWith("_matches", "MatchesGdInfoSection",
                 {RecordNode("MatchGroupInfo", 0xC100, listing({0xC101, 0xC1EE})),
                  RecordNode("MatchGroupInfo", 0xC000, listing({0xC0F0, 0xC101, 0xC001, 0xC002})),
                  RecordNode("MatchInfo", 0xC001, "'_mode': 'Duel'"),
                  RecordNode("MatchInfo", 0xC002, "'_mode': 'DeathMatch'"), RecordNode("MatchInfo", 0xC101),
                  RecordNode("LeaderboardInfo", 0xC0F0,
                             "'_period': 'Weekly', 'GameMode': ['DeathMatch'], '_boardRewards': [{}]")});
    // 238 is 0xEE, the listed id that has no record. It leaves the whole group without matches,
    // although 0xC101 beside it has one.
    EXPECT_EQ(Errors.Take("Match:1:238"), 2);
    EXPECT_EQ(root->Matches().ChallengesGroup().MatchesCount(), 0);

    const MatchGroupInfo& arena = root->Matches().MultiplayerGroup();
    // Four ids are listed and two count. The leaderboard 0xC0F0 is no match, and 0xC101 belongs to
    // group 1.
    ASSERT_EQ(arena.MatchesCount(), 2);
    EXPECT_TRUE(arena[0].GetAllAffectedBoards().empty());
    // The index counts the group's own matches, not places in the list, where 0xC002 stands
    // fourth.
    EXPECT_EQ(arena[1].Index(), 1);
    // The board covers DeathMatch only, so it reaches the second match and not the Duel before it.
    EXPECT_EQ(arena[1].GetAllAffectedBoards().at(0)->Period, EPeriod::Weekly);
    EXPECT_FALSE(arena[1].HaveLeaderboard());
}

// List items and events are objects: an entry that the document leaves empty is none, and a walk that meets it fails
// rather than read an item of zeros.
TEST_F(Matches, AnEmptyListItemOrEventIsNoneAndAWalkOverItFails) {
    const auto root =
        RootWith("_matches", "MatchesGdInfoSection",
                 {RecordNode("MatchGroupInfo", 0xC000,
                             "'_matchList': [" + Node("MatchListItem", "'MatchId': " + IdNode(0xC001)) + ", null]"),
                  RecordNode("MatchInfo", 0xC001)});
    EXPECT_EQ(Errors.Take("lists no match at 1"), 1);
    const MatchGroupInfo& arena = root->Matches().MultiplayerGroup();
    EXPECT_EQ(arena.MatchesCount(), 0) << "the group's set-up stopped at the empty item";
    ASSERT_EQ(arena.GetMatchItems().size(), 2u);
    EXPECT_EQ(arena.GetMatchItems()[1], nullptr);
    // No item has this id, so the search runs on to the empty entry and throws there. The same
    // holds for the unknown event id below.
    EXPECT_THROW(arena.GetItem(EntityType(0xC002)), std::runtime_error);
    EXPECT_EQ(arena.GetItem(EntityType(0xC001)), arena.GetMatchItems()[0].get()) << "found before the empty one";

    // The span runs from 1970 to the start of 2100, so the event counts as active whenever the
    // test runs.
    const auto dates =
        "'StartDate': {'Quarn.Utils.UnixDateTimeUtc': {'UnixSeconds': 0}}, "
        "'EndDate': {'Quarn.Utils.UnixDateTimeUtc': {'UnixSeconds': 4102444800}}";
    EventsInfo events;
    Fill(events,
         Node("EventsInfo",
              "'_pvpEvents': [" + Node("EventInfo", "'MatchGroup': " + IdNode(0xC003) + ", " + dates) + ", null]"));
    EXPECT_NE(events.GetEventInfoFor(EntityType(0xC003)), nullptr);
    EXPECT_THROW(events.GetEventInfoFor(EntityType(0xC004)), std::runtime_error);
    EXPECT_THROW(events.GetAllVisibleEvents(), std::runtime_error);
    EventsInfo calendar;
    Fill(calendar, Node("EventsInfo", "'_pvpEvents': [" + Node("EventInfo", dates) + "]"));
    EXPECT_EQ(calendar.GetAllActiveEvents().size(), 1u);
}

TEST_F(Matches, ListItemsOpenByWeekDayOrByHoursSinceTheStart) {
    const auto hoursAgo = [](double hours) { return DateTime::UtcNow().AddHours(-hours); };
    // The week day decides alone here: the start is now, so 0 hours have passed, which is outside
    // 5 to 6, and the item is open all the same.
    EXPECT_TRUE(
        (MatchListItem{.DaysOfWeek = EDaysOfWeek::Friday, .OpenedFrom = 5, .OpenedTo = 6}.IsAvailable(hoursAgo(0))));
    EXPECT_FALSE(MatchListItem{.DaysOfWeek = EDaysOfWeek::Saturday}.IsAvailable(hoursAgo(0)));
    // The end of the window is included: 24 hours after the start is still open, 24.1 is not.
    EXPECT_TRUE(MatchListItem{.OpenedTo = 24}.IsAvailable(hoursAgo(24)));
    EXPECT_FALSE(MatchListItem{.OpenedTo = 24}.IsAvailable(hoursAgo(24.1)));
    EXPECT_FALSE(MatchListItem{.MatchId = EntityType(0xC0F0)}.IsAvailable(hoursAgo(0)));
}

TEST_F(Matches, PeriodsRenewAtFourAndRewardInTheirLastSpan) {
    const auto march = [](int day, int hour, int minute = 0) { return DateTime::Utc(2024, 3, day, hour, minute); };
    const auto date = [](DateTime time) {
        return Format(R"({{"Quarn.Utils.UnixDateTimeUtc": {{"UnixSeconds": {0}}}}})", time.ToUnixSeconds());
    };
    Tweak(Design.Matches(), "_seasons",
          ArrayNode(
              {Node("SeasonInfo", Format("'DateStart': {0}, 'DateEnd': {1}", date(march(1, 0)), date(march(10, 0))))}));

    using enum EPeriodState;
    // Columns are the period, the time asked about, the next renewal and the state. A day is
    // rewarding at one minute before its renewal but not yet at 61, and a week at 23 hours before
    // but not at 25. The season's last day, 10 March, counts in full, so it renews on the 11th;
    // after that no season runs, and the next date is ten days on.
    const std::tuple<EPeriod, DateTime, DateTime, EPeriodState> cases[] = {
        {EPeriod::Daily, march(5, 2, 59), march(5, 4), Active},
        {EPeriod::Daily, march(5, 3, 59), march(5, 4), Rewarding},
        {EPeriod::Daily, march(5, 4), march(6, 4), Active},
        {EPeriod::Weekly, march(4, 3), march(5, 4), Active},
        {EPeriod::Weekly, march(4, 5), march(5, 4), Rewarding},
        {EPeriod::Season, march(9, 0), march(11, 0), Active},
        {EPeriod::Season, march(10, 12), march(11, 0), Rewarding},
        {EPeriod::Season, march(11, 1), march(21, 0), InActive},
    };
    for (const auto& [period, now, renewal, state] : cases) {
        EXPECT_EQ(EPeriodExt::GetNextRenewTime(period, {}, now), renewal) << now.ToString();
        EXPECT_EQ(EPeriodExt::GetBoardState(period, {}, now), state) << now.ToString();
    }
    EXPECT_EQ(EPeriodExt::GetBoardState(EPeriod::Event, EntityType(0xC001)), InActive);
}

}  // namespace
}  // namespace gamedata
