"""The hero, the cast of the missions, the bots and their names."""

from .nodes import node, record, span, vec2, vec3

BOT_LIMIT_ROWS = 20
BODY_EXTENTS = (0.35, 0.9, 0.35)


def body(head_height):
    return dict(BoundBox=node("Bounds", center=vec3(0, BODY_EXTENTS[1], 0), extents=vec3(*BODY_EXTENTS)),
                HeadPosition=vec3(0, head_height, 0))


def mobs_section(tables):
    file = tables["characters"]
    hero, breath = file["hero"], file["hero"]["breath"]
    tables.claim(hero, 0x6000, 0x6000, "Name")
    records = [record("CreatureInfo", hero, **body(hero["head_height"]), ShootOriginOffset=vec3(0, 0, 0),
                      ShakeXAmplitude=breath["x"], ShakeYAmplitude=breath["y"],
                      ShakeXPeriod=breath["x_period"], ShakeYPeriod=breath["y_period"])]
    for npc in file["npcs"].values():
        tables.claim(npc, 0x6800, 0x68FF, "Name")
        records.append(record("NpcInfo", npc, **body(hero["head_height"]), WalkSpeed=npc["walk"], RunSpeed=npc["run"],
                              Health=npc["health"], Score=npc["score"], HeadDamageMult=1.0))
    return node("MobsGdInfoSection", _types=records, _hitRecordForgetSpeed=5, _hitRecordForgetStartTime=8.0,
                _common=node("CommonSettings", **file["hit_zones"]))


def step_weight(start_input, start_weight, finish_input, finish_weight):
    return node("StepWeight", StartInput=start_input, StartWeight=start_weight, FinishInput=finish_input,
                FinishWeight=finish_weight)


def brain_weight(name, value):
    if not isinstance(value, list):
        return value
    if name == "Attack_MissShootsToDropTarget":
        return span(*value)
    return step_weight(*value) if len(value) == 4 else node("BooleanWeight", FalseWeight=value[0], TrueWeight=value[1])


def bot_record(tables, bot):
    tables.claim(bot, 0xF100, 0xF1FF)
    brain = node("BrainSettings",
                 **{name: brain_weight(name, value) for name, value in tables["characters.brain"].items()})
    return record(
        "BotInfo", bot, EnabledBrain=True, Health=100, Armor=10, MedikitsPerLifeCount=bot["medkits"],
        SearchTimeMinMax=vec2(1.5, 3.5), SearchSpeedMinMax=vec2(*bot["search"]), SearchViewAngle=40.0,
        PlayerSearchMult=bot["notice"], SearchDistanceMult=step_weight(30, 1.5, 200, 1),
        AimSpeedMinMax=vec2(*bot["aim"]),
        HitChance=bot["hit"], HeadshotChance=bot["head"], CoverPiercingAmmoCount=bot["piercing"], Brain=brain,
        Agression=bot["aggression"], Attention=bot["attention"], Reaction=bot["reaction"])


def bots_section(tables):
    return node("GdInfoSection", _types=[bot_record(tables, bot) for bot in tables["characters.bots"].values()])


def bot_progression(tables):
    damage = tables["characters.bot_damage"]
    first, step = damage["limit"]
    return node("BotProgressionInfo",
                **{f"_tier{index + 1}SvdDamage": vec2(*pair)
                   for index, pair in enumerate(damage.by_tier("percent_by_tier"))},
                BotLimit=[node("BotLimits", MaxDamage=first + row * step) for row in range(BOT_LIMIT_ROWS)])


def nicknames(tables):
    names = tables["characters.nicknames"]
    return node("NickNameGenerator", _nickNames=names["players"], _nickNamesBot=names["bots"],
                _forbiddenWord=names["forbidden"],
                _suffix=[node("Suffix", Chance=chance, Range=vec2(low, high))
                         for chance, low, high in names["suffixes"]])
