"""Match groups with their leaderboards, events and seasons, and the section that holds them."""

import datetime

from .matches import FIRST_BOARD, MODES, activity, match_record, multipliers
from .nodes import asset, date, entity, node, record, span
from .tables import LAST_LEVEL

GROUPS_IN_A_PROFILE = 6
MATCHES_PER_GROUP = 32
DAYS = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"]  # in the order of their bits
GROUP_KINDS = {0xC0: "Arena", 0xC1: "Challenges", 0xC2: "Events"}
ANY = 255
LEAGUE_RULES = {"place": "TopPlace", "percent": "TopPercent", "score": "Score"}
BEST_LEAGUE_IMAGE = 5


def league(tables, row, index, scale):
    rule = next(key for key in row if key in LEAGUE_RULES)
    return node("ScoreGroup", Type=LEAGUE_RULES[rule], Value=row[rule],
                Reward1=tables.loot(f"{row['soft'] * scale} soft", row),
                Reward2=tables.loot(f"{row['hard'] * scale} hard", row), Reward3=tables.loot("", row),
                NameLocalizationKey=tables.text(f"Leagues/{row.name}", row),
                LeagueImage=f"League{BEST_LEAGUE_IMAGE - index}")


def board_record(tables, board, group, index):
    first = group["id"] & 0xFF00 | FIRST_BOARD
    tables.claim(board, first, first + 0xF)
    tables.text(f"Leaderboard_{GROUP_KINDS[group['id'] >> 8]}_{board['name']}", board)
    leagues = [league(tables, row, place, board["scale"])
               for place, row in enumerate(tables["matches.leagues"].values())]
    reward = node("LeaderboardReward", ScoreType="Battle", MinScoreToEnter=1, TopFakedScore=board["top"],
                  RatingClearKillMult=1,
                  RatingLiquidationMult=1, Rewards=leagues, Id=entity(board["id"]), Period=board["period"])
    return node("LeaderboardInfo", _id=entity(board["id"]), _name=board["name"],
                **activity(board["period"], boards=[reward]),
                Name=board["name"], LocalisationKey="", IconIndex=index, Tier=board.get("tier", "None"), Match=entity(),
                Map=entity(), Intensity=ANY, GameMode=[ANY])


def day_bits(row):
    days = row.get("days", "").split()
    row.require(set(days) <= set(DAYS), f"days are written {DAYS}")
    return sum(1 << DAYS.index(day) for day in days)


def reward_lines(tables, group):
    if "line" not in group:
        return []
    steps = [node("RewardLineReward+RewardLineItem", TargetScore=score, Reward=tables.loot(reward, group))
             for score, reward in group["line"]]
    return [node("RewardLineReward", _scoreType=tables.score_type(group.get("line_counts", "stars"), group),
                 _rewardLine=steps)]


def group_records(tables, group, episode):
    """The group itself, then its matches and leaderboards."""
    tables.claim(group, 0xC000, 0xCFFF, "Name", "Description")
    matches, boards = list(group["matches"].values()), group.get("boards", [])
    group.require(1 <= len(matches) <= MATCHES_PER_GROUP, f"a group has 1 to {MATCHES_PER_GROUP} matches")
    if any("days" in match for match in matches):
        for bit, day in enumerate(DAYS):
            group.require(any(day_bits(match) >> bit & 1 for match in matches), f"no match is open on {day}")
    all_missions, all_goals = (tables.loot(text, group) for text in group.get("rewards", ["", ""]))
    own = record(
        "MatchGroupInfo", group, **activity(group.get("period", "None"), lines=reward_lines(tables, group)),
        _comingSoon=False,
        _pvePvpEnterCost=group.get("cost", 0), _maxMatches=len(matches),
        _groupLock=tables.ref("group", group["after"], group) if "after" in group else entity(), _lockType="AllMatches",
        _pveEpisodeImage=f"Pve_Episode{episode}", _pveRewardAllMissions=all_missions, _pveRewardAllSkulls=all_goals,
        _matchList=[node("MatchListItem", MatchId=entity(row["id"]), DaysOfWeek=day_bits(row), OpenedFrom=0, OpenedTo=0)
                    for row in matches + boards], PveEpisodeIndex=episode)
    return [own, *(match_record(tables, match, group, index > 0 and group.get("in_order"))
                   for index, match in enumerate(matches)),
            *(board_record(tables, board, group, index) for index, board in enumerate(boards))]


def quick_battles(matches):
    return [node("WeightedMatchInfo", PlayerMinMaxLevel=span(match["level"], LAST_LEVEL), Match=entity(match["id"]),
                 MinWeight=1,
                 Weight=match["quick"]) for match in matches if "quick" in match]


def seasons(years):
    return [node("SeasonInfo", Name=str(year), DateStart=date(datetime.date(year, 1, 1)),
                 DateEnd=date(datetime.date(year, 12, 31)))
            for year in range(years["first"], years["last"] + 1)]


def matches_section(tables):
    groups, rules = tables["matches.groups"], tables["matches.rules"]
    groups.require(len(groups) <= GROUPS_IN_A_PROFILE,
                   f"a profile holds the progress of only {GROUPS_IN_A_PROFILE} groups")
    rules.require(rules["prepare_seconds"] > 0, "prepare_seconds must be above 0")
    matches = [match for group in groups.values() for match in group["matches"].values()]
    unplayed = MODES - {match["mode"] for match in matches}
    groups.require(not unplayed, f"no match plays {sorted(unplayed)}")
    groups.require(any("quick" in match and match["level"] == 1 for match in matches),
                   "a new player has no quick battle")
    episodes = [group.name for group in groups.values() if group.get("in_order")]
    records = [item for group in groups.values()
               for item in group_records(tables, group, episodes.index(group.name) if group.name in episodes else 0)]
    energy, tickets = rules["energy"], rules["tickets"]
    return node(
        "MatchesGdInfoSection", _types=records, _battleSummaryDelay=rules["summary_delay"],
        _offlineModeForLevelsBefore=0,
        _maxBotLevelDeviation=2, _battleScoreToSoftMoneyPercentCoeff=3.4, _enterMatchTimeOut=30,
        _deathMatchMultipliers=multipliers(tables, "solo"), _teamDeathMatchMultipliers=multipliers(tables, "team"),
        _duelMultipliers=multipliers(tables, "duel"), _weightRecoveryStep=15, _randoms=quick_battles(matches),
        _pveEnergyCap=energy["cap"], _pveEnergyRestoreMinutes=energy["minutes"], _pveEnergyRestoreCount=energy["count"],
        _pveEnergyAdRestore=5, _secondsToWaitRealPlayers=span(*rules["wait_for_players"]),
        _secondsBetweenSpawnBots=span(*rules["between_bots"]), _pvpTicketsCap=tickets["cap"],
        pvpTicketsRestoreMinutes=tickets["minutes"], pvpTicketsRestoreCount=tickets["count"], _pvpTicketsAdRestore=5,
        _cycleStartDayOfWeek="Tuesday", _cycleStartHour=4, _cycleEndingHours=24,
        _seasons=seasons(tables["matches.seasons"]),
        _boardRewardsClearAfterDays=14, _nightModeLevelLock=rules["night_level"], _refreshEnvironmentModeDelay=1,
        _nightLength=span(*rules["night_minutes"]))


def events(tables):
    groups = [group for group in tables["matches.groups"].values() if "event" in group]
    return node("EventsInfo", _eventOpenLevel=min((group["event"]["levels"][0] for group in groups), default=1),
                _pvpEvents=[
        node("EventInfo", MatchGroup=entity(group["id"]), PlayerMinMaxLevel=span(*group["event"]["levels"]),
             PreStartShowInHours=24,
             StartDate=date(group["event"]["from"]), EndDate=date(group["event"]["to"]),
             BackSpriteRef=asset(f"pictures/maps/{next(iter(group['matches'].values()))['map']}_night.png"))
        for group in groups])
