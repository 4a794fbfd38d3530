"""The pictures and colours that the screens look up for the things of the design tables."""

from artkit.files import element

RESOURCES = {
    "MoneySoft": "soft", "MoneyHard": "hard", "MoneyWexel": "note", "PvpTickets": "ticket", "PveEnergy": "energy",
    "PointsQuality": "glory", "PointsPerk": "perk_point", "CardsWeapon": "weapon_card", "CardsSkin": "skin_card",
    "SkinWeapon": "skin_card", "SkinCharacter": "skin_card", "Xp": "experience",
    "ConsumableMedKit": "pictures/props/medkit.png", "ConsumablePiercingAmmo": "pictures/props/piercing_round.png",
    "ConsumableDrones": "pictures/props/drone.png"
}
MODES = {
    "DeathMatch": "free_for_all", "TeamDeathMatch": "teams", "Duel": "duel", "ScoredDeathMatch": "score",
    "ScoredTeamDeathMatch": "score", "DeathMatchLastStand": "last_stand", "TeamDeathMatchLastStand": "last_stand",
    "PveMobWaves": "targets", "PveShootTargets": "targets", "PveSimple": "mission", "RoyalSandbox": "royal"
}
FILTERS = {"Actual": "star", "Available": "lock_open", "SemiAutomatic": "ammo", "NonAutomatic": "bullet",
           "Silver": "soft", "Gold": "hard"}
BOXES = {"Currency": "currency", "Consumables": "consumables", "SkinCards": "skin_cards", "WeaponCards": "weapon_cards"}
# The card of each shape in the shop; the first serves a shape that has none.
SHOP_CARDS = {"Vertical": "vertical", "Mini": "mini", "SmallSquare": "small_square", "Square": "square",
              "Horizontal": "horizontal", "Billboard": "billboard", "PopupBillboard": "vertical",
              "PopupBillboardSkinPack": "vertical"}
# Each rarity's glow, which fits a card of any shape.
RARITIES = {"Common": "common", "Uncommon": "uncommon", "Rare": "rare", "Epic": "epic", "Legendary": "legendary",
            "Relic": "enemy"}
SHOP_BACKGROUNDS = ("MiniBack", "SmallSquareBack", "SquareBack", "VerticalBack", "HorizontalBack", "BillboardBack",
                    "PopupBack")
ARMOUR = {"_armorChest": "vest", "_armorGloves": "gauntlets", "_armorPants": "greaves", "_armorHead": "headguard"}
ARMOUR_GRADE_LEVELS = (7, 14)  # from which the second and the third look are shown


def _rows(field, icons, key_field="Type", icon_field="Icon"):
    return element(field, *(element("Row", **{key_field: key if isinstance(key, str) else f"0x{key:04X}", icon_field: icon})
                            for key, icon in icons.items()))


def _numbered(pattern, count):
    return "; ".join(pattern.format(index) for index in range(count))


def _prop(name):
    return f"pictures/props/{name}.png"


def _weapons(rifles):
    return element("_weaponIconsTeam", element("_iconByWeapons", *(
        element("Row", Type=f"0x{row['id']:04X}", SolidIcon=f"pictures/rifles/{name}_solid.png",
                RenderIcon=f"pictures/rifles/{name}.png") for name, row in rifles.items())))


def _matches(maps):
    cards = {f"{row['picture']}{suffix}_1": f"pictures/maps/{name}_{time}.png"
             for suffix, time in (("Night", "night"), ("", "day")) for name, row in maps.items()}
    episodes = {f"Pve_Episode{index}": f"pictures/maps/{name}_day.png" for index, name in enumerate(maps)}
    return element("_matchIcons",
                   _rows("_locationIcons", {row["id"]: f"pictures/maps/{name}_day.png" for name, row in maps.items()}),
                   element("_matchIconsList", *(element("Row", IconName=key, IconSprite=icon)
                                                for key, icon in (cards | episodes).items())))


def _loot():
    shop = {f"Product{money.title()}_{size}": _prop(f"{money}_{size}") for money in ("hard", "soft") for size in range(1, 6)}
    shop |= {f"Cards_{rarity.title()}": _prop(f"cards_{rarity}") for rarity in ("common", "uncommon", "rare", "epic", "legendary")}
    tiers = {"D": "common", "C": "uncommon", "B": "rare", "A": "epic", "S": "legendary"}
    shop |= {f"WeaponBlueprints_Tier{tier}": _prop(f"cards_{rarity}") for tier, rarity in tiers.items()}
    shop |= {"Medkit_25": _prop("medkit"), "Ammo_45": _prop("piercing_round"), "Drons_3pieces": _prop("drone")}
    shop |= {"gentleman_pack": "pictures/skins/body_gentleman.png", "hunter_pack": "pictures/skins/hat_bush_hat.png"}
    shop |= {"starter_pack": _prop("box_currency_open"), "pro_pack": _prop("box_weapon_cards_open")}
    shop |= {"Outfit_pack": _prop("cards_skins"), "Medkits_ammo_dron": _prop("supplies")}
    boxes = (element("Row", Icon=kind, ClosedIcon=_prop(f"box_{name}"), OpenedIcon=_prop(f"box_{name}_empty"))
             for kind, name in BOXES.items())
    cards = (element("Row", Type=shape, Prefab=f"ui/shop/cards/{name}") for shape, name in SHOP_CARDS.items())
    glows = (element("Row", Rarity=rarity, **{back: f"pictures/shop/glow_{colour}.png" for back in SHOP_BACKGROUNDS})
             for rarity, colour in RARITIES.items())
    icons = (element("Row", Icon=key, Sprite=icon) for key, icon in shop.items())
    return element("_lootUIInfo", element("_shopLootIconAssets", *icons), element("_lootBoxIcons", *boxes),
                   element("_shopLootRarityAssets", *glows), element("_shopLootView", *cards))


def _paint_picture(paint, rifle):
    return f"pictures/skins/weapon_{paint}_{rifle}.png"


def _skins(skins, starter):
    """A paint on its own is pictured on the starter rifle."""
    def picture(slot, number, name):
        if slot == "weapon":
            return _paint_picture(name, starter)
        return f"pictures/skins/{slot}_{'none' if slot in ('hat', 'glasses') and not number & 0xFF else name}.png"

    tables = {"body": "_bodyIcons", "head": "_headIcons", "gloves": "_glovesIcons", "hat": "_hatsIcons",
              "glasses": "_glassesIcons", "weapon": "_weaponsIcons"}
    return element("_mobSkinsIcons", *(
        _rows(table, {number: picture(slot, number, name) for number, name in skins[slot].items()})
        for slot, table in tables.items()))


def _perks(perks, consumables):
    icons = {row["kind"]: f"perks/{name}" for group in ("active", "passive") for name, row in perks[group].items()
             if row["kind"] != "None"}
    return _rows("_perksIcons", icons | {row["kind"]: f"symbols/{name}" for name, row in consumables.items()})


def _armour(name, levels):
    return "; ".join(_prop(f"{name}_{sum(level >= start for start in ARMOUR_GRADE_LEVELS)}") for level in range(levels + 1))


def icon_tables(table, skins, reticles):
    gear, weapons = table("gear"), table("weapons")
    return element(
        "UIInfo",
        element("_playerIcons", Sprites=_numbered("pictures/portraits/{}.png", 10)),
        _weapons(weapons["rifles"]), _matches(table("matches")["maps"]), _loot(), _skins(skins, weapons["starter"]),
        _perks(table("perks"), gear["consumables"]),
        _rows("_consumablePackIconAssets", {row["id"]: _prop(row["of"]) for row in gear["packs"].values()}),
        _rows("_leagueIcons", {f"League{number}": f"league_{number}" for number in range(1, 10)}, "IconName", "IconSprite"),
        _rows("_resourceIcons", RESOURCES, "resource"),
        _rows("_gameModeAssets", {mode: f"mode_{name}" for mode, name in MODES.items()}, "GameMode"),
        _rows("_intencityAssets", {name: f"intensity_{index}" for index, name in enumerate(("Skirmish", "Skilled", "KillerShot"))},
              "Intensity"),
        element("_crossOverlayIcons", *(element("Row", Renderer=f"pictures/reticles/{style}.png",
                                                Solid=f"pictures/reticles/{style}_solid.png") for style in range(reticles))),
        element("_weaponsFilters", *(element("Row", Filter=name, NameLocalizationKey=f"Arsenal/Filters/{name}", Image=icon)
                                     for name, icon in FILTERS.items())),
        element("_rarityColors", **RARITIES), _tierIcons=_numbered("tier_{}", 7),
        _rankList=_numbered("rank_{}", 14), _leaderboardIcons=_numbered("tier_{}", 7),
        **{field: _armour(name, gear["growth"]["armour_levels"]) for field, name in ARMOUR.items()})
