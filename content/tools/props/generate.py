"""Boxes, consumables, the drone and armour: their models, and the pictures of what the shop sells."""

from artkit.files import write, write_png
from artkit.glb import Material, Node, glb
from artkit.raster import Surface, render
from artkit.space import at

from . import supplies
from .armour import GRADES, PIECES
from .supplies import BRASS, HINGE, IRON, SILVER, card, chest, coin_stacks, cross, fan, ingots, sight, star, with_lid

INPUTS = ["tools/artkit", "tools/anatomy/skeleton.py", "tools/figures"]

PAINTED = Material("Painted", roughness=0.55)
JACKET = Material("Jacket", roughness=0.2)  # a bullet shines as metal does
WHITE = "#EEF2F6"
RARITIES = {"common": "#8494A8", "uncommon": "#45B074", "rare": "#3F94DE", "epic": "#9467E8", "legendary": "#E8A030"}


def _write_model(out, name, mesh, *children, material=PAINTED):
    write(out, f"models/props/{name}.glb", glb([Node("Body", mesh=mesh, material=material, children=list(children))]))


def _write_picture(out, name, mesh, pitch=20):
    write_png(out, f"pictures/props/{name}.png",
              render([Surface(mesh, gloss=0.14)], (256, 256), yaw=205, pitch=pitch, margin=0.06))


def _write_boxes(out):
    blueprints, outfits = fan(card(RARITIES["rare"], sight(0.075,
                                                           WHITE))), fan(card("#DE5C96", star(0.07, 0.01, WHITE)))
    kit = supplies.medkit().turned(-12, 10).moved(0.14, 0, 0) + supplies.piercing_rounds().moved(-0.17, 0, 0.03)
    boxes = {
        "currency": (chest("#8A5533", BRASS, star(0.09, 0.02, BRASS)),
                     ingots(3).scaled(1.4).moved(0.08, 0.05, 0) + coin_stacks(9, 4, 6).moved(-0.17, 0.04, 0.05)),
        "consumables": (chest("#657A45", IRON, cross(0.15, 0.016, WHITE)), kit),
        "weapon_cards": (chest("#3D6491", SILVER, sight(0.095, WHITE)), blueprints.scaled(1.3)),
        "skin_cards": (chest("#8E3F6B", BRASS, star(0.09, 0.02, WHITE)), outfits.scaled(1.3))
    }
    for name, ((body, lid), contents) in boxes.items():
        _write_model(out, f"box_{name}", body, Node("Lid", HINGE, lid, PAINTED))
        _write_picture(out, f"box_{name}", with_lid(body, lid, 0))
        _write_picture(out, f"box_{name}_open", with_lid(body, lid, 105) + contents.moved(0, 0.27, 0.03))
        # A box of any kind may pay anything, so the opening shows it empty above the rewards that it paid.
        _write_picture(out, f"box_{name}_empty", with_lid(body, lid, 105))
    _write_picture(out, "supplies", kit + supplies.drone_with_rotors().scaled(0.8).turned(18).moved(0, 0.29, -0.1))
    _write_picture(out, "cards_skins", outfits, 5)


def _write_shop(out):
    stacks = [(3, ), (6, 3, 2), (9, 6, 4, 2), (12, 7, 5, 3, 9, 10), (16, 10, 8, 4, 13, 14, 6, 5)]
    for size, heights in enumerate(stacks, 1):
        _write_picture(out, f"soft_{size}", coin_stacks(*heights))
        _write_picture(out, f"hard_{size}", ingots(size), 25)
    for name, colour in RARITIES.items():
        _write_picture(out, f"cards_{name}", fan(card(colour, sight(0.075, WHITE))), 5)


def _write_consumables(out):
    for name, mesh in (("medkit", supplies.medkit()), ("piercing_round", supplies.piercing_rounds())):
        _write_model(out, name, mesh)
        _write_picture(out, name, mesh, 12)
    _write_model(
        out, "drone", supplies.drone(),
        *(Node(f"Rotor{index}", at(*seat), supplies.rotor(), PAINTED)
          for index, seat in enumerate(supplies.ROTOR_SEATS)))
    _write_picture(out, "drone", supplies.drone_with_rotors(), 28)
    # Mapped, so that the kill-cam can lay a skin on it; a bullet without one keeps its colours.
    _write_model(out, "bullet", supplies.bullet().box_mapped(0.034), material=JACKET)
    _write_model(out, "shell", supplies.shell())


def _write_armour(out):
    for name, piece in PIECES.items():
        for grade, colours in enumerate(GRADES):
            mesh = piece(*colours)
            mesh = mesh.moved(-sum(mesh.bounds()) / 2)
            _write_model(out, f"{name}_{grade}", mesh)
            _write_picture(out, f"{name}_{grade}", mesh, 22 if name == "belt" else 8)


def generate(out):
    _write_boxes(out)
    _write_shop(out)
    _write_consumables(out)
    _write_armour(out)
