"""Levels, ranks, quests and the fresh profile."""

from .nodes import date, node, span
from .tables import LAST_LEVEL

RANKS = 14
GRADES = ["Easy", "Middle", "Hard"]
CONTRACT_PACKS = ["_contractsEasyCuba", "_contractsMidHotel", "_contractsHardAirport"]
UIDS_PER_PACK = 100
SLOTS_PER_GRADE = 2


def levels(tables):
    row = tables["career.levels"]
    tiers = [node("TierInfo", XpMultiplier=growth, LevelUpLootBox=tables.loot(f"box {box}", row),
                  TierUpLootBox=tables.loot(f"box {row['tier_box']}", row))
             for growth, box in zip(row.by_tier("step_growth"), row.by_tier("level_box"))]
    return node("LevelsInfo", _hpStartPoint=row["health"], _hpAddPerLevel=row["health_per_level"],
                _level1Experience=row["first_level_xp"], _level1ExperienceChange=row["first_step"],
                _perTierXpMultipliers=tiers)


def ranks(tables):
    table = tables["career.ranks"]
    table.require(len(table) == RANKS, f"there are {RANKS} ranks")
    return node("RanksInfo", _ranks=[
        node("RankInfo", Id=index, LocalizeNameKey=tables.text(f"Ranks/{name}", table), RankPoints=glory,
             DefeatPoints=defeat, WinPoints=win, Reward=tables.loot(reward, table))
        for index, (name, (glory, win, defeat, reward)) in enumerate(table.items())])


def contract_pack(tables, contracts, first_uid):
    def condition(row):
        row.require(0 < row["number"] < UIDS_PER_PACK and row["grade"] in GRADES, "bad number or grade")
        best = row.get("best", False)
        return node(
            "QuestCondition", Uid=first_uid + row["number"], LevelLock=0,
            BattleScoreType=tables.score_type(row["count"], row),
            TargetScore=row["target"], RewardScore=contracts["points"][GRADES.index(row["grade"])],
            ApplyMethod="ReplaceByMax" if best else "Add", Complexity=row["grade"],
            _localizationKey=tables.text(f"Contracts/Best/{row['count']}", row) if best else "", Disabled=False)

    return node("ContractsPack", _conditions=[condition(row) for row in contracts["conditions"]])


def quests(tables):
    daily, contracts = tables["career.daily_goals"], tables["career.contracts"]
    conditions = contracts["conditions"]
    contracts.require(len({row["number"] for row in conditions}) == len(conditions), "two conditions share a number")
    for grade in GRADES:
        contracts.require(sum(row["grade"] == grade for row in conditions) > SLOTS_PER_GRADE,
                          f"too few {grade} conditions to draw from")
    easy, middle, hard = (tables.loot(text, contracts) for text in contracts["rewards"])
    hours = contracts["reset_hours"]
    return node(
        "QuestsInfo", _enableOnMatchCount=contracts["open_after_matches"], _enableOnLevel=contracts["open_at_level"],
        _goalCountForListReward=daily["needed"], _goalConditionReward=tables.loot(daily["goal_reward"], daily),
        _goalDailyReward=tables.loot(daily["list_reward"], daily),
        _goalList=[node("LockedTask", Condition=goal, Count=count) for goal, count in daily["goals"].items()],
        _contractsEasyLoot=easy, _contractsMiddleLoot=middle, _contractsHardLoot=hard,
        _contractsResetPrice=contracts.price("reset_price"), _contractsResetEasyHours=hours[0],
        _contractsResetMidHours=hours[1], _contractsResetHardHours=hours[2],
        _rewardLine=[node("QuestsInfo+RewardLineItem", QuestScore=points, Reward=tables.loot(reward, contracts))
                     for points, reward in contracts["line"]],
        _minPackConditionUid=len(CONTRACT_PACKS) * UIDS_PER_PACK,
        **{pack: contract_pack(tables, contracts, index * UIDS_PER_PACK) for index, pack in enumerate(CONTRACT_PACKS)})


def fresh_profile(tables):
    fresh, weapons = tables["career.fresh"], tables["weapons"]
    return node(
        "ProfleFreshData", DefaultPlayerName=fresh["name"], Soft=fresh["soft"], Hard=fresh["hard"], QualityPoints=0,
        PerkPoints=0,
        SkinSchemesWeapon=0, SkinSchemesCharacter=0, ConsumableMedKit=fresh["medkits"],
        ConsumableAmmoKit=fresh["rounds"],
        ConsumableDrones=fresh["drones"], Weapon=tables.ref("rifle", weapons["starter"], weapons), ArmorBodyLevel=1,
        ArmorGloveLevel=1, ArmorPantsLevel=1, ArmorHeadLevel=1, DefaultWeaponFilters=0,
        TutorialXp=tables["career.levels"]["first_level_xp"], RenameNicknamePrice=fresh.price("rename_price"),
        _renameNicknameFreeCount=1, _renameNicknameMultiplier=2.0)


def promocodes(tables):
    return node("PromocodeInfos", _promocodes=[
        node("PromocodeInfo", Code=row.name, ActivationLimit=row["limit"], StartDate=date(row["from"]),
             EndDate=date(row["to"]),
             Reward=tables.loot(row["reward"], row)) for row in tables["career.promocodes"].values()])


def tips(tables):
    """A tip is the first and last player level at which the loading screen may show it."""
    table = tables["career.tips"]
    table.require(any(levels[1] == LAST_LEVEL for levels in table.values()), "no tip reaches the last level")
    return node("GameTipsGdInfoSection", _types=[], _tips=[
        node("GameTipInfo", LocalizationKey=tables.text(f"Tips/{name}", table), PlayerLevel=span(*levels),
             ShowDuration=6.0)
        for name, levels in table.items()])
