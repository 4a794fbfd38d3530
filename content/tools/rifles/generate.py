"""The rifles and their attachments: models, paints and pictures."""

import numpy as np
from artkit.colour import rgb
from artkit.files import write, write_png
from artkit.glb import Material, Node, glb
from artkit.mesh import join
from artkit.raster import Surface, render
from artkit.space import Placement, at
from artkit.texture import with_alpha

from . import paints
from .attachments import PLAIN_PARTS, SCOPES
from .designs import RIFLES
from .layout import BOLT_SEAT, BORE, SCOPE_AXIS, SCOPE_EYE, SCOPE_SEAT

INPUTS = ["tools/artkit"]

METAL = Material("Metal", roughness=0.45)
GLASS = Material("Glass", roughness=0.1, emissive="#0A1A2A")
WOOD_TEXTURE, POLYMER_TEXTURE = "textures/paints/wood.png", "textures/paints/polymer.png"
FROM_THE_RIGHT = {"yaw": -98, "pitch": 7}
STARTER = "wren"  # the rifle of a new player, as the weapons table names it


def _moving_part(name, seat, mesh):
    """The joint rests at the origin of its seat, so the same clip can move it on any rifle."""
    joint = Node(f"{name}Joint", children=[Node(name, mesh=mesh, material=METAL)])
    return Node(f"{name}Seat", Placement(seat), children=[joint, Node(f"{name}Hold")])


def rifle_nodes(rifle):
    finish = Material("Furniture", rifle.finish, WOOD_TEXTURE if rifle.wooden else POLYMER_TEXTURE, roughness=0.65)
    frame = Node(
        "Frame", children=[
            Node("Furniture", mesh=rifle.furniture.box_mapped(paints.REPEAT), material=finish),
            Node("Action", mesh=rifle.metal, material=METAL),
            _moving_part("Bolt", BOLT_SEAT, rifle.bolt),
            _moving_part("Magazine", rifle.magazine_seat, rifle.magazine),
            Node("SuppressorJoint", at(0, BORE, rifle.muzzle)),
            Node("BipodJoint", at(0, 0, 0.34))
        ])
    return [
        frame,
        Node("ScopeJoint", Placement(SCOPE_SEAT)),
        Node("ShootPoint", at(0, BORE, rifle.muzzle)),
        Node("ShellPort", at(0.025, BORE + 0.01, 0.085, pitch=-30, yaw=95))
    ]


def scope_nodes(scope):
    tube = Node("Tube", mesh=scope.tube(), material=METAL, children=[Node("Lens", mesh=scope.lenses(), material=GLASS)])
    return [tube, Node("Eye", Placement(SCOPE_EYE)), Node("Objective", at(0, SCOPE_AXIS, scope.front))]


def surfaces(rifle, scope, texture):
    metal = join(rifle.metal, rifle.bolt.moved(BOLT_SEAT), rifle.magazine.moved(rifle.magazine_seat),
                 (scope.tube() + scope.lenses()).moved(SCOPE_SEAT))
    return [Surface(rifle.furniture.box_mapped(paints.REPEAT), texture, 0.08), Surface(metal, gloss=0.22)]


def _pictured_scope(rifle):
    return SCOPES["scope_field" if rifle.muzzle < 0.7 else "scope_hunter"]


def _write_rifles(out, rifles, finishes):
    for name, rifle in rifles.items():
        write(out, f"models/rifles/{name}.glb", glb(rifle_nodes(rifle)))
        own_finish = finishes[rifle.wooden] * rgb(rifle.finish)
        picture = render(surfaces(rifle, _pictured_scope(rifle), own_finish), (640, 200), **FROM_THE_RIGHT, margin=0.02)
        write_png(out, f"pictures/rifles/{name}.png", picture)
        outline = np.asarray(picture.getchannel("A").reduce(2)) / 255
        write_png(out, f"pictures/rifles/{name}_solid.png", with_alpha("#FFFFFF", outline))


def _write_parts(out):
    models = {name: scope_nodes(scope) for name, scope in SCOPES.items()}
    models |= {name: [Node("Part", mesh=build(), material=METAL)] for name, build in PLAIN_PARTS.items()}
    for name, nodes in models.items():
        write(out, f"models/rifle_parts/{name}.glb", glb(nodes))
        meshes = [Surface(node.mesh, gloss=0.25) for node, _ in nodes[0].walk()]
        write_png(out, f"pictures/rifle_parts/{name}.png", render(meshes, (192, 128), yaw=-115, pitch=14, margin=0.08))


def _write_paints(out, factory, rifles, finishes):
    """The paints, and a picture of each on the rifle that a new player holds, for the wardrobe, the rewards and the
    shop; the factory finish is pictured as that rifle's own."""
    textures = {"factory": factory, **{name: paint() for name, paint in paints.PAINTS.items()}}
    starter = rifles[STARTER]
    for name, texture in textures.items():
        write_png(out, f"textures/paints/{name}.png", texture)
        on_rifle = finishes[starter.wooden] * rgb(starter.finish) if name == "factory" else texture
        pictured = surfaces(starter, _pictured_scope(starter), on_rifle)
        picture = render(pictured, (256, 256), **FROM_THE_RIGHT, roll=-35, margin=0.02)
        write_png(out, f"pictures/skins/weapon_{name}_{STARTER}.png", picture)


def generate(out):
    finishes = {True: paints.wood(), False: paints.polymer()}
    write_png(out, WOOD_TEXTURE, finishes[True])
    write_png(out, POLYMER_TEXTURE, finishes[False])
    rifles = {name: design() for name, design in RIFLES.items()}
    _write_rifles(out, rifles, finishes)
    _write_parts(out)
    _write_paints(out, finishes[False] * rgb(rifles["shrike"].finish), rifles, finishes)
