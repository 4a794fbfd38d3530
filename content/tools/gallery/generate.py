"""The yard of the scene "gallery": one of each kind of surface."""

from artkit.files import write
from artkit.glb import Material, Node, glb
from artkit.shapes import box, cylinder, ellipsoid

INPUTS = ["tools/artkit"]


def textured(name, mesh, metres):
    return Node(name, mesh=mesh.box_mapped(metres), material=Material(name, texture=f"textures/maps/{name}.png"))


def generate(out):
    crate = box((0.8, 0.8, 0.8), "#C0925A", bevel=0.02)
    write(out, "models/gallery.glb", glb([
        textured("paving", box((200, 1, 200), "#C9B79C").moved(0, -0.5, 0), 3),
        textured("brick", box((5, 1.9, 0.4), "#C9735A").moved(-0.6, 0.95, 2.4), 2),
        textured("planks", crate.turned(yaw=25).moved(1.1, 0.4, 1.2), 1.5),
        textured("metal", cylinder((-1.3, 0, 0.4), (-1.3, 0.85, 0.4), 0.3, "#4F8A8C", sides=20).smoothed(), 1.5),
        Node("brass", mesh=ellipsoid((0.22, 0.22, 0.22), "#E8B04A", sides=24).smoothed().moved(1.1, 1.02, 1.2),
             material=Material("brass", roughness=0.1)),
        Node("glass", mesh=box((0.6, 0.6, 0.03), "#9AD4F0").turned(yaw=-20).moved(0.9, 0.3, 0.2),
             material=Material("glass", alpha=0.4, roughness=0.2)),
    ]))
