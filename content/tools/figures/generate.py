"""The hero in first and third person, every skin, the figures of missions, and their pictures."""

import numpy as np
from artkit.colour import shade
from artkit.files import write, write_png
from artkit.glb import Material, Node, glb
from artkit.mesh import join
from artkit.raster import render
from artkit.texture import grid, ramp, to_image

from anatomy.pose import skin_matrices
from anatomy.skeleton import bone_nodes
from anatomy.stances import STANDING, free_hand

from .cast import INSTRUCTOR, NPCS, PORTRAITS, sitter, target_board
from .gloves import GLOVES
from .headgear import GLASSES, HATS
from .heads import FACES
from .outfits import OUTFITS

INPUTS = ["tools/artkit", "tools/anatomy", "tools/rifles/layout.py"]

CLOTH = Material("Cloth", extras={"Vector1_C9231836": 1.0})  # the strength of the glow of healing and of a hit
CARD = (256, 256)
THREE_QUARTERS = {"yaw": 202, "pitch": 5}
HEAD_FRAME = [(0, -0.05, 0.02), (0.01, 0.29, 0.02)]


def _write_skinned(out, path, **meshes):
    bones = bone_nodes()
    write(out, f"models/{path}.glb",
          glb([bones[0], *(Node(name, mesh=mesh, material=CLOTH, bones=bones) for name, mesh in meshes.items())]))


def _write_card(out, name, mesh, frame=None, view=THREE_QUARTERS):
    write_png(out, f"pictures/skins/{name}.png", render([mesh], CARD, frame=frame, **view))


def _write_bodies(out, head, gloves):
    standing = skin_matrices(STANDING)
    for name, make in OUTFITS.items():
        outfit = make()
        body = outfit.body()
        _write_skinned(out, f"skins/body_{name}", ThirdPerson=body, FirstPerson=outfit.arms(12))
        _write_card(out, f"body_{name}", join(body, head, gloves).deformed(standing), [(0, 0.72, 0), (0.01, 1.8, 0)])


def _write_heads(out):
    for name, face in FACES.items():
        _write_skinned(out, f"skins/head_{name}", ThirdPerson=face.skinned())
        _write_card(out, f"head_{name}", face.mesh(), HEAD_FRAME)
    model = FACES["ash"].mesh()
    for slot, makers in (("hat", HATS), ("glasses", GLASSES)):
        _write_card(out, f"{slot}_none", model, HEAD_FRAME)
        for name, make in makers.items():
            write(out, f"models/skins/{slot}_{name}.glb", glb([Node(slot.title(), mesh=make(), material=CLOTH)]))
            _write_card(out, f"{slot}_{name}", model + make(), HEAD_FRAME)


def _write_gloves(out):
    raised = skin_matrices(
        STANDING.but(right=free_hand(1, (0.22, 0.22, 0.28), (0, 1, 0), (-1, 0, 0), (0, -1, 0), curl=14)))
    for name, gloves in GLOVES.items():
        _write_skinned(out, f"skins/gloves_{name}", ThirdPerson=gloves.mesh(), FirstPerson=gloves.mesh(close_up=True))
        _write_card(out, f"gloves_{name}",
                    gloves.mesh(True, ["Right"]).deformed(raised), view={
                        "yaw": 15,
                        "pitch": 10,
                        "roll": -15,
                        "margin": 0.08
                    })


def _write_portraits(out):
    standing = skin_matrices(STANDING)
    x, y = grid(128)
    for name, (*look, background) in [*enumerate(PORTRAITS), ("instructor", INSTRUCTOR)]:
        picture = to_image(ramp(np.hypot(x, y - 0.2) / 1.5, shade(background, 1.2), shade(background,
                                                                                          0.6))).convert("RGBA")
        picture.alpha_composite(
            render([sitter(*look).deformed(standing)], picture.size, frame=[(0, 1.45, 0), (0.01, 1.83, 0)],
                   **THREE_QUARTERS))
        write_png(out, f"pictures/portraits/{name}.png", picture)


def _write_npcs(out):
    for name, make in NPCS.items():
        _write_skinned(out, f"npcs/{name}", Body=make())
    foot, board = target_board()
    write(out, "models/npcs/target.glb",
          glb([Node("Foot", mesh=foot, material=CLOTH),
               Node("Board", mesh=board, material=CLOTH)]))


def generate(out):
    outfit, head, gloves = OUTFITS["ranger"](), FACES["ash"].skinned(), GLOVES["field"]
    _write_skinned(out, "hero", Body=outfit.body(), Face=head, Gloves=gloves.mesh())
    _write_skinned(out, "hands", Body=outfit.arms(12), Gloves=gloves.mesh(close_up=True))
    _write_bodies(out, head, gloves.mesh())
    _write_heads(out)
    _write_gloves(out)
    _write_portraits(out)
    _write_npcs(out)
