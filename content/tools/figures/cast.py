"""Whole figures: those met in missions, and the sitters for the players' portraits."""

from artkit.mesh import join
from artkit.shapes import box, extrude, lathe, oval, rounded

from . import headgear, outfits
from .gloves import GLOVES, Gloves
from .headgear import GLASSES, HATS
from .heads import FACES, worn_on_head
from .outfits import OUTFITS


def figure(outfit, face, gloves, *on_head):
    return join(outfit.body(), FACES[face].skinned(), gloves.mesh(), map(worn_on_head, on_head))


def _bare(face):
    return Gloves(FACES[face].skin, FACES[face].skin, cuff=0.03)


# Each kind keeps a colour of its own from head to foot, so that it is told apart by its look at 40 m and more, and
# the briefings name the men to take by their red: only they wear it, in crimson under a white hat. The armed ones
# wear no red: the guards are dark from cap to boots, and the marksman, who holds a post with a scoped rifle, is in
# olive under a bush hat. The hostages are in white shirts. Where two marks meet, one of them is the courier,
# in working clothes and a cap with the satchel at his hip, and the other in the suit and the fedora.
NPCS = {
    "guard": lambda: figure(outfits.armoured("#45433F", "#2A2A30", "#9AA3AD"), "bruno", GLOVES["tactical"],
                            headgear.field_cap("#33343A")),
    "hostage": lambda: figure(outfits.clerk(), "ash", _bare("ash")),
    "boss": lambda: figure(outfits.suit("#B3203F", "#E8B04A", trousers="#5A1428"), "old_tom", _bare("old_tom"),
                           headgear.fedora("#F4EEDF", "#2F2A33"), GLASSES["aviators"]()),
    "courier": lambda: figure(outfits.courier("#B3203F", "#3A2E36"), "imani", _bare("imani"),
                              headgear.field_cap("#F4EEDF")),
    "marksman": lambda: figure(outfits.ranger("#5C5439", "#463F2C", "#2E2A22", "#7D7A52"), "mei", GLOVES["tactical"],
                               headgear.bush_hat(), GLASSES["goggles"]()),
}

# Outfit, face, hat, glasses, background.
PORTRAITS = [("ranger", "ash", "field_cap", None, "#3E6E8E"), ("docker", "bruno", None, None, "#B5763A"),
             ("aviator", "imani", None, None, "#3D8A78"), ("nightwatch", "mei", None, None, "#A2485A"),
             ("gentleman", "old_tom", "fedora", "monocle", "#6C5B9A"),
             ("ranger_sand", "bruno", "bush_hat", "aviators", "#4E8552"),
             ("ranger_slate", "imani", "beret_crimson", None, "#C09A45"),
             ("aviator", "ash", "helmet", "goggles", "#8C5244"), ("ghillie", "old_tom", "bush_hat", None, "#55708F"),
             ("gentleman_ivory", "mei", "beret", "aviators", "#B9634A")]
# The range officer who gives the hints of the first battles.
INSTRUCTOR = ("ranger_slate", "old_tom", "field_cap", None, "#2C3A4C")


def sitter(outfit, face, hat, glasses):
    return figure(OUTFITS[outfit](), face, GLOVES["field"],
                  *(make() for make in (HATS.get(hat), GLASSES.get(glasses)) if make))


def target_board():
    """Returns the foot and the board, which is hinged at the origin and faces z."""
    half = [(0.2, 0.75), (0.27, 1.42), (0.085, 1.5), (0.125, 1.6), (0.11, 1.79)]
    outline = rounded(half + [(-x, y) for x, y in reversed(half)], 0.05)
    rings = (extrude(oval(radius, radius, 20), 0.034 + 0.006 * index,
                     ("#E2483C", "#F4EFE2")[index % 2]).moved(0, 1.17, 0)
             for index, radius in enumerate((0.2, 0.155, 0.11, 0.07, 0.035)))
    board = join(extrude(outline, 0.028, "#F4EFE2", 0.005), rings,
                 extrude(oval(0.05, 0.05, 12), 0.036, "#E2483C").moved(0, 1.66, 0),
                 box((0.07, 1.0, 0.035), "#9B6B3D", 0.006).moved(0, 0.5, -0.03))
    foot = box((0.5, 0.08, 0.3), "#4D555F", 0.012).moved(0, 0.04, 0) + lathe(
        [(-0.14, 0.045), (0.14, 0.045)], "#E8B04A").turned(yaw=90).moved(0, 0.09, -0.02)
    return foot, board
