"""Boxes, the shop and special offers."""

from .nodes import asset, node, record, span
from .tables import LAST_LEVEL, reward_count

DAYS_OF_REWARDS = 7
SHOP_GROUPS = ["Arsenal", "Skins", "Consumables", "Hard", "Soft"]
OFFER_FILTERS = {"LoseSequence": "Lose Sequence", "NoMvpFewTimes": "No Mvp Few Times"}
SECONDS_PER_HOUR = 3600
# The shapes of a card in the shop, and what each has room for beside its picture, name and price.
SHOP_VIEWS = {"Mini": (), "SmallSquare": ("contents",), "Horizontal": ("description",), "Square": ("description", "contents"),
              "Vertical": ("description", "contents"), "Billboard": ("description", "contents")}
PIECES = {  # resource -> its amount in a full box, and the size of a piece
    "SoftMoney": (100, 100), "HardMoney": (2, 2), "PerkPoints": (0.1, 1), "QualityPoints": (5, 5),
    "SkinWeapon": (0.5, 1),
    "SkinCharacter": (0.7, 1), "ConsumablesAmmo": (1, 2), "ConsumablesMedKit": (0.5, 2), "ConsumablesDrones": (1, 2),
}


def box_members(tables, box, opening, icon):
    """The sure items are one mandatory list that is given whole; the picks that remain go to the pool."""
    tables.claim(box, 0xB000, 0xBFFF, "Name", "Description")
    box.require(not box["price"].startswith("0"), "every box needs a price")
    pool = box.get("pool", [])
    box.require(box.get("picks", 0) <= len(pool), "more picks than the pool holds")
    sure = node("LootList", Weight=100, _maxLootToGet=0, _onlyForPrem=False,
                Loot=[tables.loot(text, box) for text in box["always"]])
    return dict(LootboxType=opening, OpenPrice=box.price(), TimeToOpen=60 * box.get("minutes", 0), Icon=icon,
                RewardOutOfTierLoot=True, EquipAfterApply=False, CustomIconClosed=asset(), CustomIconOpen=asset(),
                Loot=[tables.loot(text, box) for text in pool], MandatoryTrySequential=False, MandatoryLootLists=[sure])


def box_record(tables, box):
    opening = "Timer" if "minutes" in box else "ImmediatelyOpen"
    return record("LootBoxInfo", box, **box_members(tables, box, opening, box.get("icon", "Currency")))


def shop_record(tables, box, kind, extension):
    is_offer = kind == "SpecialOffer"
    view = box.get("view", "Vertical")
    box.require(view in SHOP_VIEWS, f"a card's shape is one of {list(SHOP_VIEWS)}")
    return record(
        "ShopLootBoxInfo", box, **box_members(tables, box, "Pay", "Currency"), RewardsCount=reward_count(box),
        Discount=box.get("discount", 0), ShopView=view, PopupView="PopupBillboard", ShopIcon=box["icon"],
        RarityBG=box.get("rarity", "Common"), OfferSign="Discount" if "discount" in box else "Nothing",
        ShowDescription="description" in SHOP_VIEWS[view],
        ShowContentList="contents" in SHOP_VIEWS[view], Tag=box.name if is_offer else "", PlayerLevel=span(*box.get("levels", [0, LAST_LEVEL])),
        ShopLootBoxType=kind, Extension=extension)


def bundle_record(tables, box):
    box.require(box.get("group", SHOP_GROUPS[0]) in SHOP_GROUPS, f"the shop's groups are {SHOP_GROUPS}")
    # The wardrobe and the shop agree on when a suit can first be had.
    first_level = box.get("levels", [0])[0]
    for text in box["always"]:
        if text.startswith("skin "):
            skin = tables.find("skin", text.split()[1], box)
            box.require(skin.get("level", 0) <= first_level,
                        f"it is sold from level {first_level}, before '{text}' opens at level {skin.get('level', 0)}")
    return shop_record(tables, box, "Bundle", node(
        "ShopLootBoxInfoBundleExt", FreeAfterTime=SECONDS_PER_HOUR * box.get("free_hours", 0),
        MultiplyBuyOpportunity="None"))


def offer_record(tables, box):
    conditions = box.get("if", {})
    box.require(set(conditions) <= set(OFFER_FILTERS), f"an offer can depend on {list(OFFER_FILTERS)}")
    filters = [node(f"SpecialOfferFilter{kind}", Name=OFFER_FILTERS[kind], Count=count)
               for kind, count in conditions.items()]
    filters.append(node("SpecialOfferFilterWithTagExist", Name="Offers With Tag Exist", MaxCount=1))
    return shop_record(tables, box, "SpecialOffer", node(
        "ShopLootBoxInfoExtSpecialOffer", TimeAvailable=SECONDS_PER_HOUR * box["hours"], EventType=box["after"],
        Filters=filters))


def loot_section(tables):
    file, slots = tables["loot"], tables["loot.slots"]
    file.require(len(file["daily"]) == DAYS_OF_REWARDS, f"there are {DAYS_OF_REWARDS} daily rewards")
    records = [box_record(tables, box) for box in file["boxes"].values()]
    records += [bundle_record(tables, box) for box in file["shop"].values()]
    records += [offer_record(tables, box) for box in file["offers"].values()]

    def shelf(group):
        return node("ShopGroupInfo", ShopLootInfos=[bundle_record(tables, box)
                                                    for box in file["shop"].values() if box.get("group") == group])

    return node(
        "LootGdInfoSection", _types=records, **{f"Shop{group}Group": shelf(group) for group in SHOP_GROUPS},
        DailyRewardLoot=[tables.loot(text, file) for text in file["daily"]], LimitSpecialOfferBoxes=2,
        LimitSpecialOfferPopups=1,
        LimitTimerSlots=slots["timers"], ClosedTimerSlots=slots["closed"], HardMoneyPerHour=slots["hard_per_hour"],
        MinutesPerVideoAd=30.0, BuySlotPrice=slots.price(),
        PerTierShopBox=[tables.loot(f"box {name}", file) for name in file.by_tier("tier_box")], TechPoints=11,
        **{name: amount for name, (amount, _) in PIECES.items()},
        **{f"{name}Piece": size for name, (_, size) in PIECES.items()})
