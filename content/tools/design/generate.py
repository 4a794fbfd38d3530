"""Expands the tables of content/design/ into the design document that the game loads."""

import json
import sys
from pathlib import Path

from . import career, characters, gear, groups, loot, matches, perks, scores, settings, weapons
from .nodes import node
from .tables import DesignError, Tables

INPUTS = ["design", "texts/en/design.tsv", "missions"]
CONTENT = Path(__file__).resolve().parents[2]
IDS_THE_GAME_NAMES = [
    0x1104, 0x110F, 0x3400, 0x3401, 0x3402, 0x3A00, 0x5001, 0x5002, 0x500A, 0x6000, 0x7000, 0x8000, 0x8001, 0x8002,
    0x8003,
    0xC000, 0xC100, 0xC101, 0xC800, 0xC801, 0xD201, *gear.SKIN_SLOTS,
]


def document(tables):
    root = node(
        "GDInfo", _version=settings.VERSION, _levels=career.levels(tables), _ranks=career.ranks(tables),
        _quests=career.quests(tables), _battleScoreTypes=scores.score_types(tables), _events=groups.events(tables),
        _promocodeInfos=career.promocodes(tables), _profileFreshData=career.fresh_profile(tables),
        _battleInfo=settings.battle_info(tables), _battleRewardLimits=settings.offline_limits(),
        _botProgression=characters.bot_progression(tables),
        _uILevelLocks=node("UILevelLocks", **tables["career.opens_at"]),
        _localNotificationInfo=settings.notifications(tables), _onlineSettings=settings.online_counter(),
        _deviceVibrationSettings=settings.vibration(), _nickNameGenerator=characters.nicknames(tables),
        _featureToggles=settings.feature_toggles(tables), _gameTipsGdInfoSection=career.tips(tables),
        _mobs=characters.mobs_section(tables), _weapons=weapons.weapons_section(tables),
        _bots=characters.bots_section(tables),
        _loot=loot.loot_section(tables), _perks=perks.perks_section(tables),
        _consumables=gear.consumables_section(tables),
        _equipment=gear.equipment_section(tables), _maps=matches.maps_section(tables),
        _matches=groups.matches_section(tables),
        _skins=gear.skins_section(tables))
    tables.require_ids(*IDS_THE_GAME_NAMES)
    return root


def generate(out):
    try:
        root = document(Tables(CONTENT / "design", CONTENT / "texts/en/design.tsv"))
    except DesignError as error:
        sys.exit(str(error))
    (out / "design").mkdir()
    (out / "design/game_settings.json").write_text(json.dumps(root, separators=(",", ":")))
