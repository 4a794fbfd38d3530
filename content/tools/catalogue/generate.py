"""The view catalogue: a small template for each thing of the design tables, and the list that finds it by its id."""

import tomllib
from dataclasses import replace
from pathlib import Path
from xml.etree import ElementTree

import numpy as np
from artkit.files import element, write, write_png, write_xml
from artkit.texture import with_alpha
from artkit.glb import Material, Node, glb
from artkit.mesh import Mesh

from .icon_tables import RARITIES, icon_tables

INPUTS = ["tools/artkit", "design/weapons.toml", "design/skins.toml", "design/gear.toml", "design/characters.toml",
          "design/perks.toml", "design/matches.toml", "ui/palette.xml"]

DESIGN = Path(__file__).resolve().parents[2] / "design"
PALETTE = Path(__file__).resolve().parents[2] / "ui/palette.xml"

SCOPES = {0x9101: "scope_field", 0x9102: "scope_hunter", 0x9103: "scope_precision"}
BIPODS = {0x9601: "bipod"}
BARREL_AND_MAGAZINE_PARTS = {0x9901: "brake", 0x9965: "suppressor", 0x9401: None, 0x9402: "magazine_extended"}
IMPACTS = ("stone", "brick", "dirt", "metal", "wood", "glass", "water", "foliage", "fabric")
SKIN_SLOTS = ("body", "head", "hat", "glasses", "gloves", "weapon")
RETICLES = 6
MARK_SECONDS = 12
GLOW_SIZE = 128  # pixels; it is stretched over the picture
GLOW_STRENGTH = 0.55  # its opacity at the brightest
GLOW_NARROWING = 1.2  # it reaches less far to the sides than upwards
GLOW_FALLOFF = 1.6  # above 1 it fades sooner than in a straight line


def _table(name):
    return tomllib.loads((DESIGN / f"{name}.toml").read_text())


def _id(number):
    return f"0x{number:04X}"


class Templates:
    """Writes templates, and returns their paths."""

    def __init__(self, out):
        self.out = out

    def add(self, path, root):
        write_xml(self.out, f"views/{path}.xml", root)
        return f"views/{path}"

    def plain(self, folder, name, number, model, *more, view="EntityView"):
        parts = [element(view, _id=_id(number)), *([element("Model", source=model)] if model else []), *more]
        return self.add(f"{folder}/{name}", element("Object", *parts, name=name))

    def rifle(self, name, row):
        family, handling = ("auto", "Auto") if not row["bolt"] else ("rounds", "BoltBullet") if row.get("by_round") else (
            "bolt", "BoltMag")
        shot = "suppressed" if row.get("suppressed") else "light" if row["damage"] < 85 else (
            "medium" if row["damage"] < 250 else "heavy")
        return self.add(f"rifles/{name}", element("Use", template="views/rifle", rifle=name, type=_id(row["id"]),
                                                  family=family, handling=handling, shot=shot))

    def scope(self, number, name):
        return self.add(f"parts/{name}", element("Use", template="views/scope", scope=name, type=_id(number)))

    def part(self, number, name):
        return self.plain("parts", name or "magazine", number, name and f"models/rifle_parts/{name}.glb",
                          view="WeaponPartView")

    def prop(self, name, number, model):
        return self.plain("props", name, number, f"models/props/{model}.glb")

    def headgear(self, slot, name, number):
        collider = element("BoxCollider", enabled=False, center=(0, 0.17, 0), size=(0.22, 0.12, 0.24))
        return self.plain("skins", name, number, f"models/skins/{slot}_{name}.glb", collider)


def _box(field, templates, *variants):
    return element(field, *variants, _assetIds=" ".join(map(_id, templates)), _assets="; ".join(templates.values()))


def _mesh_skins(field, skins, slot, mesh):
    def row(number, name):
        model = f"models/skins/{slot}_{name}.glb"
        return element("Skin", element("Mesh", _addressableName=model, _subObjectName=mesh),
                       element("Material", _addressableName=model, _subObjectName="Cloth"), Type=_id(number))

    return element(field, *(row(*skin) for skin in skins[slot].items()))


def _skins_by_slot():
    skins = {slot: {} for slot in SKIN_SLOTS}
    for name, row in _table("skins")["skins"].items():
        skins[SKIN_SLOTS[row["id"] >> 8 & 0xF]][row["id"]] = name.removesuffix("_gloves")
    return skins


def _wear(templates, gear, skins):
    wear = {row["id"]: templates.prop(name, row["id"], f"{name}_1") for name, row in gear["armour"].items()}
    wear |= {
        row["id"]: templates.prop(name, row["id"], f"belt_{grade}")
        for grade, (name, row) in enumerate(gear["belts"].items(), 1)
    }
    for slot in ("hat", "glasses"):
        wear |= {number: templates.headgear(slot, name, number) for number, name in skins[slot].items() if number & 0xFF}
    return wear


def _catalogue(templates):
    gear, skins, characters = _table("gear"), _skins_by_slot(), _table("characters")
    supplies = {name: row for table in gear.values() for name, row in table.items()
                if isinstance(row, dict) and row["id"] >> 12 == 5}
    hands = element("_variants", element("Variant", _viewVariant="View1", _assets="views/hands", _folder="views"))
    return element(
        "ItemViews",
        _box("_heroesBox", {characters["hero"]["id"]: "views/hero"}, hands),
        _box("_targetsBox", {row["id"]: f"views/npcs/{name.removesuffix('_board')}" for name, row in characters["npcs"].items()}),
        _box("_consumableBox", {row["id"]: templates.prop(name, row["id"], row.get("of", name)) for name, row in supplies.items()}),
        _box("_weaponToolsBox_2_0", {row["id"]: templates.rifle(name, row) for name, row in _table("weapons")["rifles"].items()}),
        _box("_weaponScopesBox", {number: templates.scope(number, name) for number, name in SCOPES.items()}),
        _box("_weaponBipodsBox", {number: templates.part(number, name) for number, name in BIPODS.items()}),
        _box("_weaponSuppressorsBox", {number: templates.part(number, name) for number, name in BARREL_AND_MAGAZINE_PARTS.items()}),
        _box("_wearBox", _wear(templates, gear, skins)),
        _mesh_skins("_tpBodiesBox", skins, "body", "ThirdPerson"),
        _mesh_skins("_fpBodiesBox", skins, "body", "FirstPerson"),
        _mesh_skins("_tpGlovesBox", skins, "gloves", "ThirdPerson"),
        _mesh_skins("_fpGlovesBox", skins, "gloves", "FirstPerson"),
        _mesh_skins("_headsBox", skins, "head", "ThirdPerson"),
        element("_weaponBox", *(element("Skin", Type=_id(number), Texture=f"textures/paints/{name}.png")
                                for number, name in skins["weapon"].items())),
        _uiInfo="views/icons")


def _lens(sides=64):
    """A disc of diameter 1 that shows the middle of a picture."""
    angles = np.arange(sides + 1) * 2 * np.pi / sides
    rim = np.column_stack([np.sin(angles), np.cos(angles), 0 * angles]) / 2
    corners = np.stack([0 * rim[1:], rim[:-1], rim[1:]], 1)
    return replace(Mesh.of_triangles(corners), uvs=corners.reshape(-1, 3)[:, :2] * (1, -1) + 0.5)


def _write_scope_materials(out):
    materials = {f"reticle_{style}": {"texture": f"textures/scope/reticle_{style}.png"} for style in range(RETICLES)}
    materials |= {
        "rim": {"texture": "textures/scope/surround.png"},
        "dark": {"color": "#000000"},
        "shadow": {"texture": "textures/effects/vignette.png", "color": "#000000"},
        "glass": {"color": "#9FD0FF10"},
        "screen": {"blend": "Opaque"}
    }
    for name, look in materials.items():
        write_xml(out, f"materials/scope/{name}.xml",
                  element("Material", **{"blend": "Alpha", **look}, unlit=True, doubleSided=True, fog=False, castShadows=False))


def _rarity_glows(out):
    """The shop cards' backgrounds: a glow of the rarity's colour that rises from the bottom of the picture."""
    palette = {colour.get("name"): colour.get("value") for colour in ElementTree.parse(PALETTE).getroot()}
    y, x = np.mgrid[0:GLOW_SIZE, 0:GLOW_SIZE] / (GLOW_SIZE - 1)
    distance = np.hypot((x - 0.5) * GLOW_NARROWING, y - 1)
    alpha = np.clip(1 - distance, 0, 1) ** GLOW_FALLOFF * GLOW_STRENGTH
    for colour in RARITIES.values():
        write_png(out, f"pictures/shop/glow_{colour}.png", with_alpha(palette[colour], alpha))


def generate(out):
    templates = Templates(out)
    write_xml(out, "views/catalogue.xml", _catalogue(templates))
    write_xml(out, "views/icons.xml", icon_tables(_table, _skins_by_slot(), RETICLES))
    _rarity_glows(out)
    for name in IMPACTS:
        templates.add(f"marks/{name}", element("Use", element("ShootMark", _liveTime=MARK_SECONDS), template=f"effects/impact_{name}"))
    write(out, "models/lens.glb", glb([Node("Lens", mesh=_lens(), material=Material("Lens"))]))
    _write_scope_materials(out)
