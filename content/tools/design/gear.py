"""Armour, belts, consumables and skins."""

from .nodes import entity, node, per_level, record, tenths
from .tables import price
from .weapons import rounded_price

ARMOUR_ORDER = [0x3000, 0x3100, 0x3300, 0x3200]
SKIN_SLOTS = {  # first id of a slot -> the section's list of gifts
    0xD000: "StartFreeBodySkis", 0xD100: "StartFreeHeadSkins", 0xD400: "StartFreeGlovesSkins",
    0xD200: "StartFreeHatSkins", 0xD300: "StartFreeGlassesSkins", 0xD500: "StartFreeWeaponSkins",
}


def upgrade(level=0, cost=0, rounds=0, medkits=0, healing=0, damage=0, armour=0):
    return node("EquipmentInfo+UpgradeInfo", AccessLock=level, Armor=armour, Price=cost, Ammo=rounds, Medkits=medkits,
                HealingBonus=healing, DamageBonus=damage)


def armour_upgrades(piece, growth):
    first, step = piece["armour"]
    return [upgrade()] + [
        upgrade(level=max(1, (index - 1) * growth["player_levels_per_armour"]), armour=first + index * step,
                cost=rounded_price(piece.get("price", 0) * growth["price_per_level"] ** (index - 1)))
        for index in range(growth["armour_levels"])]


def bot_armour_upgrades(piece, growth):
    first, step = piece["armour"]
    return [upgrade(level=index * growth["player_levels_per_armour"], armour=first + index * step)
            for index in range(growth["armour_levels"])]


def equipment_record(tables, row, upgrades, like=None):
    """`like` is the row that gives the perks and the currency, when that is not `row` itself."""
    like = like or row
    tables.claim(row, 0x3000, 0x3AFF, "Name", "Description")
    perks = [tables.ref("perk", name, like) for name in like.get("perks", [])] + [entity()] * 2
    return record("EquipmentInfo", row, Perk1=perks[0], Perk2=perks[1], _useMoneyHard=like.get("hard", False),
                  _upgrades=upgrades)


def belt_record(tables, row, belt):
    return equipment_record(tables, row, [upgrade()] + [upgrade(*values) for values in belt["rows"]], belt)


def equipment_section(tables):
    file = tables["gear"]
    growth, armour, hidden, bots = file["growth"], file["armour"], file["hidden_belt"], file["bot_armour"]
    armour.require([piece["id"] for piece in armour.values()] == ARMOUR_ORDER,
                   "needs chest, gloves, head, legs in this order")
    chest, gloves, head, legs = (piece["armour"][0] + piece["armour"][1] * (growth["armour_levels"] - 1)
                                 for piece in armour.values())
    records = [equipment_record(tables, piece, armour_upgrades(piece, growth)) for piece in armour.values()]
    records += [belt_record(tables, belt, belt) for belt in file["belts"].values()]
    records += [belt_record(tables, hidden, tables.find("belt", hidden["mirrors"], hidden)),
                equipment_record(tables, bots, bot_armour_upgrades(bots, growth))]
    return node("EquipmentsGdInfoSection", _types=records, _maxChestArmor=chest, _maxGlovesArmor=gloves,
                _maxPantsArmor=legs, _maxHeadArmor=head, _maxBeltArmor=0, _botsArmorLevels=entity(bots["id"]))


def timers(active, rollback, cooldown):
    """Each argument has a value for every perk level."""
    return node("BuffTimers", **per_level(
        [node("BuffTimer", ActiveTime=a, RollBackTime=r, CooldownTime=c)
         for a, r, c in zip(active, rollback, cooldown)]))


def consumable_record(tables, row):
    tables.claim(row, 0x5001, 0x50FF, "Name", "Description")
    common = dict(Kind=row["kind"], Condition="ManualActivate",
                  Timers=timers([row["active"]] * 6, [0] * 6, [row["cooldown"]] * 6))
    match row["kind"]:
        case "ExplosiveAmmo":
            return record("AmmoConsumableSettings", row, **common, DamagePercent=row["damage_percent"])
        case "Medkit":
            return record("DefenceRestoreConsumable", row, **common, RestoreCoeff=row["restore_percent"])
        case "Drones":
            return record("DroneConsumableSettings", row, **common, MinSearchTime=tenths(row["search"][0]),
                          MaxSearchTime=tenths(row["search"][1]), MaxTargetsCount=row["targets"])
    return row.fail(f"unknown kind '{row['kind']}'")


def pack_record(tables, row):
    tables.claim(row, 0x5100, 0x51FF, "Name", "Description")
    return record("ConsumablePackInfo", row, DontShowInArsenal=False,
                  Consumable=tables.ref("consumable", row["of"], row),
                  Count=row["count"], Price=row.price())


def consumables_section(tables):
    kinds, packs = tables["gear.consumables"], tables["gear.packs"]

    def battle_pack(name):
        offered = [pack for pack in packs.values() if pack["of"] == name and pack.get("in_battle")]
        packs.require(len(offered) == 1, f"exactly one pack of {name} must be in_battle")
        return pack_record(tables, offered[0])

    return node(
        "ConsumablesGdInfoSection",
        _types=[consumable_record(tables, row) for row in kinds.values()] + [pack_record(tables, row)
                                                                             for row in packs.values()],
        AmmoPackInBattle=battle_pack("piercing_round"), MedkitPackInBattle=battle_pack("medkit"),
        DronesPackInBattle=battle_pack("drone"), MedkitDefaultCount=kinds["medkit"]["per_life"],
        ExplosiveAmmoDefaultCount=kinds["piercing_round"]["per_life"], DronesDefaultCount=kinds["drone"]["per_life"])


def skin_record(tables, skin):
    tables.claim(skin, 0xD000, 0xD5FF, "Name")
    has_perk = "perk" in skin
    return record("SkinInfo", skin, _levelLock=skin.get("level", 0), _rankLock=0, _moneyPrice=skin.price(),
                  _cardsPrice=price(0), _perk=tables.ref("perk", skin["perk"], skin) if has_perk else entity(),
                  _perkLevel="BaseLevel" if has_perk else "Off", _disableForBots=skin.get("players_only", False))


def skins_section(tables):
    skins = tables["skins.skins"].values()
    ids = {skin["id"] for skin in skins}
    for skin in skins:
        skin.require(skin["id"] & 0xFF1F in ids, "a colour variant needs its base skin")

    def gifts(slot):
        return [entity(skin["id"]) for skin in skins
                if skin["id"] & 0xFF00 == slot and (skin.get("gift") or "price" not in skin)]

    return node("SkinsGDInfoSection", _types=[skin_record(tables, skin) for skin in skins],
                **{member: gifts(slot) for slot, member in SKIN_SLOTS.items()})
