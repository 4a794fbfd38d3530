"""Maps and the single match: its variants by player level, its mode's rules and its goals."""

from .nodes import asset, entity, node, record, scene, span
from .tables import LAST_LEVEL, TIERS, tier_of

MAX_GOALS = 8
FIRST_BOARD = 0xF0  # ids from here on are a group's leaderboards
OFFLINE_GROUPS = 0xC800  # training and the episodes, from here on
LINE_SETS = {"near": ("RNear", "BNear"), "far": ("RFar", "BFar"), "both": ("RNearFar", "BNearFar")}
SOLO_MODES = {"DeathMatch", "ScoredDeathMatch", "DeathMatchLastStand", "RoyalSandbox"}
TEAM_MODES = {"TeamDeathMatch", "ScoredTeamDeathMatch", "TeamDeathMatchLastStand", "Duel"}
MODES = SOLO_MODES | TEAM_MODES | {"PveShootTargets", "PveSimple"}
MISSION_TEXTS = {"main_goal": "PveMain", "side_goal_1": "PveSide1", "side_goal_2": "PveSide2",
                 "side_goal_3": "PveSide3",
                 "secondary_goal": "PveSecondary"}
PREVIOUS_MATCH = -1
UNREACHABLE_SCORE = 60000  # a mission is won by its targets, not by points
SOFT_AT_TOP_SCORE = 2200  # at the first tier, and again for each tier above
BODY_LEVEL_1 = 1


def map_record(tables, row):
    tables.claim(row, 0x8000, 0x80FF, "Name", "Description")
    unused = node("MapInfo+Difficulty", Mode=[], Players=[], Lines=[], Time=[], Wind=[], K_HeadHit=[], K_RealDamage=[],
                  BotTypes=[])
    tier = node("MapInfo+TierSettings", Difficulty_Easy=unused, Difficulty_Normal=unused, Difficulty_Hard=unused)
    name = f"maps/{row.name}"
    return record("MapInfo", row, MapAssetRef=scene(name), DayAppearanceScene=scene(f"{name}.Env.Day"),
                  NightAppearanceScene=scene(f"{name}.Env.Night"), NearLine_MinMaxDistances=span(*row["near"]),
                  FarLine_MinMaxDistances=span(*row["far"]), PerTierSettings=[tier] * TIERS, FakeOnlineWeight=1.0)


def maps_section(tables):
    return node("MapsGdInfoSection", _types=[map_record(tables, row) for row in tables["matches.maps"].values()])


def multipliers(tables, kind, factor=1.0):
    rules, bonus = tables["matches.rules"], tables["matches.bonus"][kind]
    return node(
        "MatchMutipliersInfo", ScoreMultiplier=factor, Score_Win=bonus["win"], Score_Loose=bonus["defeat"],
        **{f"Score_WinPlace{place + 1}": score for place, score in enumerate(bonus["places"])},
        **{f"Score_LoosePlace{place + 1}": score // 2 for place, score in enumerate(bonus["places"])},
        KBattleScoreToXp=rules["xp_per_score"], KBattleScoreToGlory=rules["glory_per_score"], DistanceMultipliers=[])


def lines_of(match):
    return LINE_SETS.get(match["lines"]) or match["lines"].split()


def mode_rules(tables, match):
    winners = 3 if match["mode"] in SOLO_MODES else 1
    match match["mode"]:
        case "DeathMatch" | "TeamDeathMatch" | "Duel":
            return node("MatchInfoExtDM", WinnersCount=winners, WinScore=0)
        case "ScoredDeathMatch" | "ScoredTeamDeathMatch":
            return node("MatchInfoExtDM", WinnersCount=winners, WinScore=match["win_score"])
        case "DeathMatchLastStand" | "TeamDeathMatchLastStand":
            return node("MatchInfoExtLastStand", WinnersCount=winners, WinScore=0, LifesCount=match["lives"],
                        ShowAllPlayersTime=match["seconds"] // 2)
        case "RoyalSandbox":
            return node("MatchInfoExtRoyalSandbox", WinnersCount=winners)
        case "PveSimple":
            return node("MatchInfoExtPvESimple", ScoreToWin=UNREACHABLE_SCORE, ShootsToLose=match.get("shots", 1000))
        case "PveShootTargets":
            return node("MatchInfoExtPvERandomTargets", ScoreToWin=match["win_score"],
                        TotalTargetsToFinish=match["targets"],
                        MaxSimultaneousTargetsCount=4, SpawnDelay=3, SpawnLines=lines_of(match)[1],
                        TargetTypes=[tables.ref("npc", "target_board", match)])
    return match.fail(f"unknown mode '{match['mode']}'")


def variant(tables, match, band, levels):
    players = match.get("players", "1")
    match.require(("x" in players) == (match["mode"] in TEAM_MODES), f"'{players}' players do not fit the mode")
    red, blue = lines_of(match)
    if match["mode"] == "PveShootTargets":  # the shooter must not be placed among the targets
        blue = red
    easy_percent, easy_power = band["easy"] if players not in ("1", "1x1") else (0, 1.0)  # no seat to spare
    return node(
        "MatchSetting", PlayerMinMaxLevel=span(*levels), Duration=match["seconds"], Players=f"_{players}",
        LinesTeamR=red,
        LinesTeamB=blue, SpawnDelay=span(*tables["matches.rules"]["spawn_delay"]), Wind=span(*band["wind"]),
        DayOnly=match["id"] >= OFFLINE_GROUPS, EasyBotPercent=easy_percent, EasyBotKPower=easy_power,
        BotTypes=[node("ProbableBot", BotType=tables.ref("bot", name, band), Probability=weight)
                  for name, weight in match.get("bots", band["bots"]).items()])  # a match may name its own


def variants(tables, match):
    """One for each band from the match's level on. Where nobody else plays, the first band serves all levels."""
    bands, first = list(tables["matches.bands"].values()), match.get("level", 1)
    if match["mode"].startswith("Pve"):
        return [variant(tables, match, bands[0], (first, LAST_LEVEL))]
    return [variant(tables, match, band, (max(first, band["levels"][0]), band["levels"][1]))
            for band in bands if band["levels"][1] >= first]


def goals(tables, match, repeats):
    match.require(match["goals"] in tables["matches.goals"], f"there are no goals '{match['goals']}'")
    rows = tables["matches.goals"][match["goals"]]
    match.require(1 <= len(rows) <= MAX_GOALS, f"a match has 1 to {MAX_GOALS} goals")
    tables.claim(match, 0xC000, 0xCFFF, "Name", "Description",
                 *(MISSION_TEXTS[row[0]] for row in rows if row[0] in MISSION_TEXTS))
    return [node("SimpleReward", ScoreType=tables.score_type(counted, match), Equality="Ge", TargetScore=target,
                 MaxDoneCount=repeats, Xp=xp, Reward=tables.loot(reward, match), _ks=0)
            for counted, target, xp, reward in rows]


def activity(period, simple_goals=(), soft=0, per_condition=0, boards=(), lines=()):
    """The members that matches, groups and leaderboards share."""
    simple = node("SimpleRewards", _softMoneyFromBattleScore=soft, _softMoneyPerCondition=per_condition,
                  _goals=simple_goals)
    return dict(_period=period, _simpleRewards=simple, _boardRewards=boards, _lineRewards=lines,
                _leaderboardRewards=None)


def pictures(map_row):
    return dict(_matchImage=f"{map_row['picture']}_1", _altAppearanceMatchImage=f"{map_row['picture']}Night_1",
                _matchImageRef=asset(f"pictures/maps/{map_row.name}_day.png"),
                _matchImageAltRef=asset(f"pictures/maps/{map_row.name}_night.png"))


def forced_rifle(tables, match):
    forced = "rifle" in match
    item = node("Item", _type=tables.ref("rifle", match["rifle"], match) if forced else entity(), _value=0,
                _data=BODY_LEVEL_1 if forced else 0)
    return dict(_predefinedWeaponForPlayers=forced, _predefinedWeaponForBots=forced,
                _predefinedWeapon=node("WeaponItem", _innerItem=item))


def perk_when_alone(tables):
    perks = tables["perks"]
    return node("SelectedBuffMutable", Type=tables.ref("perk", perks["when_alone"], perks), Level="BaseLevel")


def recommendations(tables, match):
    """What the cheapest rifle of the match's level offers, so that a player who keeps up is never warned."""
    level = match.get("level", 1)
    reachable = [rifle for rifle in tables["weapons.rifles"].values() if rifle["level"] <= level]
    return dict(_recommendedZoomValue=6, _recommendedRangeValue=100,
                _recommendedDamageValue=min(rifle["damage"] for rifle in reachable[-3:]),
                _recommendedArmorValue=20 + 2 * (level - 1))


def match_record(tables, match, group, locked):
    """`locked`: it opens with the first goal of the match before it."""
    match.require(match["id"] >> 8 == group["id"] >> 8 and match["id"] & 0xFF < FIRST_BOARD,
                  "its id does not fit its group's")
    rules, mode = tables["matches.rules"], match["mode"]
    map_row = tables.find("map", match["map"], match)
    alone = mode.startswith("Pve")
    bonus = "duel" if mode == "Duel" else "solo" if mode in SOLO_MODES else "team"
    no_skins = node("MobSkinData",
                    **{f"{slot}Skin": entity() for slot in ("Body", "Head", "Hat", "Glasses", "Gloves", "Weapon")})
    return record(
        "MatchInfo", match,
        **activity("Daily" if group.get("period") == "Daily" else "None",
                   goals(tables, match, 20 if "event" in group else 1),
                   SOFT_AT_TOP_SCORE * tier_of(match.get("level", 1)), rules["soft_per_condition"]),
        _intencity="Skirmish", _mode=mode, _ext=mode_rules(tables, match), _mapId=entity(map_row["id"]),
        _mapAppearance="Day", _allowStatsCutoffAndEnter=True, _onlyOnline=False,
        _launchOffline=alone or match["id"] >= OFFLINE_GROUPS, _enableBallistic=match["lines"] == "far",
        **pictures(map_row),
        _matchLocks=[node("MatchRewardLock", MatchIndex=PREVIOUS_MATCH, RewardIndex=0, Value=1)] if locked else [],
        _matchSettings=variants(tables, match), _multipliers=multipliers(tables, bonus, match.get("multiplier", 1.0)),
        _kDamageMultiplier=1.0, **forced_rifle(tables, match), _predefinedPerks=[perk_when_alone(tables)]
        if alone else [],
        ActivePerk1HudEnabled=True, ActivePerk2HudEnabled=True, ActivePerk3HudEnabled=True, MedkitHudEnabled=True,
        PiercingBulletsHudEnabled=True, OpenMapHudEnabled=not alone, DronesHudEnabled=not alone,
        FastRunInsteadOfMap=False,
        _teamToSpawnIn="Red" if alone else "Random", _radarEnabled=not alone, FakeOnlineWeight=0.0 if alone else 1.0,
        _disallowMobHit=False, _playerSkin=no_skins, _botSkin=no_skins, _prepareTime=rules["prepare_seconds"],
        **recommendations(tables, match))
