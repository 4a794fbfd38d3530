"""Perks and the perk tree."""

from .gear import timers
from .nodes import LEVEL_NAMES, node, per_level, record
from .tables import LAST_LEVEL

TREE_CELLS = 11
PASSIVE_CLASSES = {  # every other kind is a PercentPerkSettings
    "Pass_UraniumBullets": "ImproveConsumablePerkSettings", "Pass_Stimulator": "ImproveConsumablePerkSettings",
    "Pass_AddMedkits": "MoreConsumablesPerkSettings", "Pass_TacticalPockets": "MoreConsumablesPerkSettings",
    "Pass_HeadBonusDamage": "MultiplierPerkSettings",
}
CHANCE_PERKS = {"Pass_StunShot": ("StunShotPerkSettings", "StunTime"),
                "Pass_FraudDeath": ("FraudDeathPerkSettings", "HealthLeft")}


def steps(first, last):
    """Six even steps; whole numbers stay whole."""
    values = [first + (last - first) * index / (len(LEVEL_NAMES) - 1) for index in range(len(LEVEL_NAMES))]
    return [round(value) for value in values] if isinstance(first, int) else values


def active_values(perk):
    match perk["kind"]:
        case "Active_HoldBreath":  # each coefficient counts in whole multiples of the sway: -1 stills it, 1 doubles it
            still = node("HoldBreathCoeffs", HoldCoeff=-1, HoldRollbackCoeff=1, HoldWeaponCoeff=-1,
                         HoldWeaponRollbackCoeff=0)
            return "HoldBreathPerkSettings", per_level([still] * len(LEVEL_NAMES))
        case "Active_DeadlyShot":
            return "KillerShotPerkSettings", per_level(steps(*perk["value"]), "DamageMultiplier")
        case "Active_Concentration":
            return "ConcentrationPerkSettings", per_level(
                [node("ConcentrationCoeffs", SlowMoMult=value) for value in steps(*perk["value"])])
        case "Active_BattleRage":
            return "BattleRagePerkSettings", {}
        case "Active_Chameleon":
            return "ChameleonPerkSettings", per_level(steps(*perk["value"]), "Transparency")
    return perk.fail(f"unknown kind '{perk['kind']}'")


def passive_values(perk):
    if perk["kind"] not in CHANCE_PERKS:
        return PASSIVE_CLASSES.get(perk["kind"], "PercentPerkSettings"), per_level(steps(*perk["value"]))
    settings, effect = CHANCE_PERKS[perk["kind"]]
    return settings, per_level([node(f"{settings}+Params", ActivateChance=chance, **{effect: amount})
                                for chance, amount in zip(steps(*perk["value"]), steps(*perk["second"]))])


def perk_record(tables, perk, values, condition):
    tables.claim(perk, 0x7000, 0x70FF, "Name", "Description")
    settings, members = values(perk)
    times = timers(*(steps(*perk.get(phase, [0, 0])) for phase in ("active", "rollback", "cooldown")))
    return record(settings, perk, Kind=perk["kind"], Condition=perk.get("on", condition), Timers=times, **members)


def perk_tree(tables, tree):
    tree.require(len(tree["cells"]) == TREE_CELLS, f"the tree has {TREE_CELLS} cells")

    def cell(name, level):
        levels = [min(level + index * tree["levels_per_step"], LAST_LEVEL) for index in range(len(LEVEL_NAMES))]
        return node("TreeCell", Perk=tables.ref("perk", name, tree), MaxLevel=len(LEVEL_NAMES),
                    LevelRequirements=node("UpgradeRequirements", **per_level(levels)),
                    RankRequirements=node("UpgradeRequirements", **per_level(steps(0, 0))),
                    Price=node("BuffPrice", **per_level(steps(*tree["price"]))))

    return node("PerkTree", **{f"_treeCell{index + 1}": cell(*row) for index, row in enumerate(tree["cells"])},
                Length=TREE_CELLS)


def perks_section(tables):
    file = tables["perks"]
    records = [perk_record(tables, perk, active_values, "ManualActivate") for perk in file["active"].values()]
    records += [perk_record(tables, perk, passive_values, "Permanent") for perk in file["passive"].values()]
    groups = ["ActiveBuffs", "Consumables", "Passive1", "Passive2", "Passive3"]
    return node("PerksGdInfoSection", _types=records,
                **{f"{group}CommonCooldown": file["common_cooldown"] for group in groups},
                AgentPerkTree=perk_tree(tables, file["tree"]), DefaultPerk=tables.ref("perk", file["default"], file))
