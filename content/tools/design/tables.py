"""Reads the design tables, resolves the names by which rows refer to each other, and words every complaint."""

import tomllib

from .nodes import entity, node

TIERS = 7  # tables by tier also have the unused tier 0
LEVELS_PER_TIER = 20
LAST_LEVEL = 100
RESOURCE_BASE = 0xF000
CURRENCIES = {"soft": "MoneySoft", "hard": "MoneyHard"}
RESOURCES = {"soft": 0, "hard": 1, "tickets": 8, "energy": 9, "medkits": 20, "rounds": 22, "drones": 23}
BOUGHT_AND_UNLOCKED = -0xFFFFFF  # a rifle's data word with body level 1 and all its cards, as a signed number

KINDS = {  # what a row can be called by name -> the tables that hold such rows
    "rifle": ["weapons.rifles"],
    "skin": ["skins.skins"],
    "perk": ["perks.active", "perks.passive"],
    "belt": ["gear.belts"],
    "consumable": ["gear.consumables"],
    "npc": ["characters.npcs"],
    "bot": ["characters.bots"],
    "score": ["scores.counted"],
    "box": ["loot.boxes", "loot.shop", "loot.offers"],
    "map": ["matches.maps"],
    "group": ["matches.groups"],
}


class DesignError(Exception):
    """A mistake in the tables, worded for the designer who made it."""


class Row(dict):
    """A TOML table that knows where it stands, so that a complaint can name the file, table and row."""

    def __init__(self, path, values):
        self.path = path
        self.name = path.rpartition(".")[2]
        super().__init__({key: self._adopt(f"{path}.{key}", value) for key, value in values.items()})

    @classmethod
    def _adopt(cls, path, value):
        if isinstance(value, list):
            return [cls._adopt(f"{path}[{index}]", element) for index, element in enumerate(value)]
        return cls(path, value) if isinstance(value, dict) else value

    def __missing__(self, key):
        self.fail(f"'{key}' is missing")

    def fail(self, reason):
        file, _, table = self.path.partition(".")
        raise DesignError(f"design/{file}.toml: {table or 'top level'}: {reason}")

    def require(self, condition, reason):
        if not condition:
            self.fail(reason)

    def by_tier(self, key):
        self.require(len(self[key]) == TIERS, f"'{key}' needs {TIERS} entries, one for each tier from 0")
        return self[key]

    def price(self, key="price"):
        amount, _, currency = self.get(key, "0 soft").partition(" ")
        self.require(amount.isdigit() and currency in CURRENCIES, f"'{self.get(key)}' is not a price")
        return price(int(amount), currency)


def price(amount, currency="soft"):
    return node("Price", Currency=CURRENCIES[currency], Amount=amount)


def loot_item(reward="None", uid=0, value=0):
    return node("LootItem", Value=value, EntityType=entity(uid), Reward=reward, Weight=1)


def tier_of(level):
    return level // LEVELS_PER_TIER + 1


def id_text(uid):
    """An id as it stands in text keys."""
    categories = {1: "Weapon", 3: "Wear", 5: "Consumable", 6: "Mob", 7: "Buff", 8: "Maps", 11: "Loot", 12: "Match",
                  13: "Skin", 15: "Misc"}
    return f"{categories[uid >> 12]}:{uid >> 8 & 0xF}:{uid & 0xFF}"


class Tables:
    """All design tables, and the English texts that they must find."""

    def __init__(self, folder, texts):
        self._files = {file.stem: self._read(file) for file in sorted(folder.glob("*.toml"))}
        self._text_keys = {line.partition("\t")[0] for line in texts.read_text().splitlines()}
        self._claimed = {}

    @staticmethod
    def _read(file):
        try:
            return Row(file.stem, tomllib.loads(file.read_text()))
        except tomllib.TOMLDecodeError as error:
            raise DesignError(f"design/{file.name}: {error}") from None

    def __getitem__(self, path):
        file, *keys = path.split(".")
        found = self._files[file]
        for key in keys:
            found = found[key]
        return found

    def find(self, kind, name, user):
        """The row called `name`, which the row `user` refers to."""
        for path in KINDS[kind]:
            if name in self[path]:
                return self[path][name]
        return user.fail(f"there is no {kind} '{name}'")

    def ref(self, kind, name, user):
        return entity(self.find(kind, name, user)["id"])

    def score_type(self, name, user):
        return node("BattleScoreTypeId", Id=self.find("score", name, user)["id"])

    def claim(self, row, first, last, *texts):
        """Checks that a row's id is its own, lies in its table's range and has the given texts."""
        uid = row["id"]
        row.require(first <= uid <= last, f"id {uid:#x} is outside {first:#x} to {last:#x}")
        owner = self._claimed.setdefault(uid, row)
        row.require(owner is row, f"id {uid:#x} is taken by {owner.path}")
        for text in texts:
            self.text(f"!GDInfo/{id_text(uid)}/{text}", row)

    def require_ids(self, *uids):
        """The game's code names these records."""
        for uid in uids:
            if uid not in self._claimed:
                raise DesignError(f"design: the game needs a record with the id {uid:#x}")

    def text(self, key, user):
        user.require(key in self._text_keys, f"texts/en/design.tsv has no text '{key}'")
        return key

    def loot(self, text, user):
        """One loot item; design/loot.toml explains the notation."""
        match text.split():
            case []:
                return loot_item()
            case [amount, resource] if amount.isdigit() and resource in RESOURCES:
                return loot_item("Resource", RESOURCE_BASE + RESOURCES[resource], int(amount))
            case [amount, "cards", rifle] if amount.isdigit():
                return loot_item("WeaponCard", self.find("rifle", rifle, user)["id"], int(amount))
            case ["box", name]:
                box = self.find("box", name, user)
                return loot_item("Lootbox", box["id"], reward_count(box))
            case ["rifle", name]:
                return loot_item("Weapon", self.find("rifle", name, user)["id"], BOUGHT_AND_UNLOCKED)
            case ["lend", index] if index.isdigit():
                return loot_item("TempWeapon", 0, int(index))
            case ["skin", name]:
                return loot_item("Skin", self.find("skin", name, user)["id"], 1)
        return user.fail(f"'{text}' is not loot")


def reward_count(box):
    return len(box["always"]) + box.get("picks", 0)
