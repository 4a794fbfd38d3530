"""The score types that goals and contracts count."""

from .nodes import node

PROPERTIES = {
    "Map": 1, "MapAppearence": 2, "GameMode": 3, "GameTime": 4,
    "Use_Perk": 25, "Use_MedKit": 26, "Use_PiercingBullet": 27, "Use_Drone": 28, "Flags_PosChanged": 35,
    "Flags_CoverEntered": 36, "Misc_RestoredHp": 45,
    "WinState": 50, "Position": 51, "BattleScore": 52, "Xp": 53, "Glory": 54, "DeathCount": 58,
    "Kill": 100, "HitTarget": 101, "BodyPart": 102, "ThroughCover": 103, "HpPercentSelf": 104, "HpPercentTarget": 105,
    "Damage": 106, "DamagePercent": 107, "MobStateTarget": 108, "KillStreak": 109, "KillSeries": 110, "SelfAim": 113,
}
NAMED_VALUES = {"Win": 4, "Head": 0, "Run": 3, "Assist": 0, "FinishHim": 1, "ClearKill": 3, "Liquidation": 4,
                "Revenge": 7, "Rescue": 8}
COMPARATORS = {"<": "Less", ">": "Greater"}
IDS_THE_GAME_NAMES = [*range(1, 9), 17, 158]
FIRST_WORDED_ID = 10  # those below are worded by each match


def score_filter(text, row):
    match text.split():
        case [prop, "+"]:
            comparator, value = "UseScore", "0"
        case [prop, value]:
            comparator = "Equals"
        case [prop, sign, value] if sign in COMPARATORS:
            comparator = COMPARATORS[sign]
        case _:
            return row.fail(f"'{text}' is not a filter")
    row.require(prop in PROPERTIES and (value.isdigit() or value in NAMED_VALUES),
                f"'{text}' has an unknown property or value")
    return node("FilterByProp", Prop=PROPERTIES[prop], Comparator=comparator, Value=NAMED_VALUES.get(value, value))


def score_type(tables, row):
    filters = row.get("if", [])
    counting = [text.endswith("+") for text in filters]
    row.require(counting == sorted(counting), "a '+' filter must come last, or it counts although a later filter fails")
    if row["id"] >= FIRST_WORDED_ID:
        tables.text(f"Common/BattleCondition_{row['id']}", row)
    return node("BattleScoreTypeInfo", Name=row.name, Id=row["id"], ScoreType=node(
        "BattleScoreType", Event=row["on"], ResetEvent=row.get("reset", "Battle"),
        Filters=[score_filter(text, row) for text in filters]))


def score_types(tables):
    table = tables["scores.counted"]
    ids = [row["id"] for row in table.values()]
    table.require(len(set(ids)) == len(ids), "two rows share an id")
    table.require(set(IDS_THE_GAME_NAMES) <= set(ids), f"the game needs the ids {IDS_THE_GAME_NAMES}")
    return node("BattleScoreTypes", ScoreTypes=[score_type(tables, row) for row in table.values()])
