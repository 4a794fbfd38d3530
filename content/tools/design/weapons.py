"""The rifles and their upgrade tables."""

from .nodes import LEVEL_NAMES, entity, node, ramp, record, vec2, vec3
from .tables import LAST_LEVEL, price, tier_of

TIER_NAMES = ["None", "D", "C", "B", "A", "S", "Sp"]
NO_PERK = 0x7000
PARTS = {"scope": 0x9100, "bipod": 0x9600, "suppressor": 0x9900, "magazine": 0x9400}
MUFFLING_SUPPRESSOR = 101
BURST_SHOTS = 5  # after so many quick shots the spread stops growing
PRICE_STEP = 50


def rounded_price(amount):
    return round(amount / PRICE_STEP) * PRICE_STEP


def upgrade_row(**values):
    zero = dict(AccessLock=0, BodyLock=0, Price=price(0), Damage=0, BulletSpeed=0, UseTime=0, BoltTime=0, Capacity=0,
                ReloadTime=0, ZoomMax=0, RecoilDecrease=0, Shake=0)
    return node("UpgradeLevelInfo", **zero | values)


def body_row(rifle, growth, step):
    """The rifle's whole stats, `step` upgrades after it was bought."""
    def grown(stat):
        return round(rifle[stat] * (1 + step * growth[f"{stat}_per_body"]))

    upgrade = price(rounded_price(rifle["upgrade"] * growth["price_per_body"] ** step))
    return upgrade_row(
        AccessLock=min(rifle["level"] + max(0, step * growth["levels_per_body"] - 1), LAST_LEVEL),
        Price=upgrade if step else rifle.price(), Damage=grown("damage"), BulletSpeed=grown("speed"),
        UseTime=rifle["shot"], BoltTime=rifle["bolt"], Capacity=rifle["rounds"], ReloadTime=grown("reload"),
        ZoomMax=rifle["zoom"][1], Shake=rifle["sway"])


def module_row(rifle, growth, level):
    """What a module of this level adds to the body's stats."""
    def share(stat, rate):
        return round(rifle[stat] * level * growth[f"{rate}_per_module"])

    return upgrade_row(
        BodyLock=max(1, level - 1),
        Price=price(rounded_price(rifle["upgrade"] * growth["price_per_module"] ** (level - 1))),
        Damage=share("damage", "damage"), BulletSpeed=share("speed", "speed"), UseTime=share("shot", "cycle"),
        BoltTime=share("bolt", "cycle"), Capacity=level, ZoomMax=level,
        RecoilDecrease=level * growth["recoil_per_module"],
        Shake=-(level * rifle["sway"] // (2 * growth["module_levels"])))


def perk_members(tables, rifle):
    perks = [(tables.ref("perk", name, rifle), LEVEL_NAMES[level - 1])
             for name, level in rifle.get("perks", {}).items()]
    rifle.require(len(perks) <= 2, "a rifle has at most two perks")
    first, second = (perks + [(entity(NO_PERK), "Off")] * 2)[:2]
    return dict(Perk1=first[0], Perk1Level=first[1], Perk2=second[0], Perk2Level=second[1])


def part_members(parts, rifle):
    def ids(kind, elements):
        return [entity(PARTS[kind] + element if element else 0) for element in elements]

    suppressors = [MUFFLING_SUPPRESSOR] * len(parts["suppressor"]) if rifle.get("suppressed") else parts["suppressor"]
    return dict(ScopeUpgrades=ids("scope", parts["scope"]), BipodUpgrades=ids("bipod", parts["bipod"]),
                SuppressorUpgrades=ids("suppressor", suppressors), MagazinesUpgrades=ids("magazine", parts["magazine"]))


def handling_members(rifle):
    """Spread, sway and recoil; what the eye sees of a shot follows from its kick."""
    kick = rifle["kick"]
    first, last = rifle["spread"]
    no_spray = ramp((0, 0), (BURST_SHOTS, 0))
    return dict(
        K_ZoomMin=rifle["zoom"][0], SprayX=no_spray, SprayY=no_spray, TakeOutTime=400,
        Dispersion=ramp((0, first), (BURST_SHOTS, last)), K_NotInAimDispersion=14.0, K_WindSail=rifle["wind"],
        K_DamageOnZeroSpeed=0.8, DispersionFadeTime=350, DispersionShootCup=BURST_SHOTS, CrosshairAnimCoef=5.0,
        ShakePeriaod=3.0, IsSwappableMagazin=not rifle.get("by_round", False), MaxRangeAddition=200,
        ShootRangeAngle=30, ShootRangeNear=1.0, ShootRangeFar=20.0, Recoil=vec2(kick * 0.1, kick),
        RecoilDeviation=kick * 0.2, VisualRecoilTime=0.2 + kick / 600,
        VisualRecoilTranslation=vec3(kick / 8000, kick / 6000, -0.03 - kick / 1400),
        VisualRecoilRotation=2 + kick / 20, VisualRecoilCameraRotation=0.3 + kick / 110)


def rifle_record(tables, rifle):
    tables.claim(rifle, 0x1101, 0x113B, "Name", "Description")
    rifle.require(rifle["shot"] > 0, "the time between shots must be above 0")
    growth = tables["weapons.growth"]
    return record(
        "ShootTypeInfo", rifle, UseTime=rifle["shot"], UseClass="ShootHit", UseClassLogic=0, Name=rifle.name,
        DontShowInArsenal=False, NotUbgradable=False, IsTempWeapon=False, AccessByRank=False,
        Tier=TIER_NAMES[tier_of(rifle["level"])], Rarity=rifle["rarity"], **handling_members(rifle),
        **perk_members(tables, rifle), _cardsToUnlock=rifle.get("cards", 0),
        _bodyLevels=[upgrade_row()] + [body_row(rifle, growth, step) for step in range(growth["body_levels"])],
        _moduleLevels=[upgrade_row()] + [module_row(rifle, growth, level + 1)
                                         for level in range(growth["module_levels"])],
        **part_members(tables["weapons.parts"], rifle))


def lent_rifles(tables, lending, names):
    return node(
        "WeaponsGdInfoSection+PerTierData", UseMin=lending["uses"][0], UseMax=lending["uses"][1],
        TemporaryWeapons=[tables.ref("rifle", name, lending) for name in names],
        UsesLeftToAbleProlong=lending["prolong_at_uses_left"], ProlongPrice=lending.price("prolong_price"),
        MaxProlongCount=lending["prolong_limit"], KProlongPrice=lending["prolong_factor"])


def weapons_section(tables):
    file = tables["weapons"]
    power = file["power"]
    return node(
        "WeaponsGdInfoSection", _types=[rifle_record(tables, rifle) for rifle in file["rifles"].values()],
        ModulesPercents=node("ModulePercents", **{name: node(name, **row) for name, row in file["modules"].items()}),
        WeaponMainStatsCoeffs=node("WeaponMainStatsCoeffs", **file["stats"]),
        TempWeaponsPerTier=[lent_rifles(tables, file["temporary"], names)
                            for names in file["temporary"].by_tier("tiers")],
        BestPower=round(100 * sum(weight for weight, _ in power.values())),
        **{f"Best{stat}": best for stat, (_, best) in power.items()},
        **{f"KPower{stat}": weight for stat, (weight, _) in power.items()})
