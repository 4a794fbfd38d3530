"""Where players stand. A post is three shoot points with their cover, and a door to come and go by.

Seen from above, with the enemy at the top:

    ##   .   ___   .   ##      two pillars and a low wall
         0    1    2           the points; 0 and 2 step behind the pillars
              +                the junction
            [door]
"""

from dataclasses import dataclass

from artkit.colour import shade

from ..site import COVER_LAYER, SURFACES, Frame
from . import buildings, props
from .ground import contact_shadow, lamplight
from .props import IRON, TIMBER, WHITE, beam

POINTS = ((-2.2, "CoverLeft"), (0.0, "CoverLow"), (2.2, "CoverRight"))
PILLAR_X, COVER_Z = 3.7, 0.65  # where the game puts a side cover's collider
PILLAR = (1.0, 1.9, 0.3)
# Lower than the game's own low cover, which hides the chest that bots aim at. It still hides a crouching head.
LOW_WALL = (1.3, 1.13, 0.3)
FRONT, BACK = 1.0, -3.8  # the floor that a post needs; its door stands at the back
WIDTH = 9.0
ROOF_HEIGHT = 2.9
DOORWAY = "#C4BBA8"  # pale, since the middle point is seen against it
TEAM_COLOURS = {"R": "#D8563F", "B": "#3F8FD0"}


@dataclass(frozen=True)
class Post:
    line: str  # such as "R00"
    frame: Frame
    surface: str  # of its cover
    on_ledge: bool


@dataclass(frozen=True)
class Style:
    """What a post's cover is made of. "sand" means sandbags."""

    material: str
    colour: str
    trim: str = WHITE
    canopy: str = None  # the colour of an awning over it
    rail: str = IRON


def _cover(site, style, size, x):
    with site.at(x):  # on the side of the shoot points, where the player sees it close to
        contact_shadow(site, size[0], size[2], COVER_Z, 0.35, ("back",))
    if style.material == "sand":
        with site.at(x):
            props.sandbags(site, size[0], size[1], COVER_Z)
    else:
        site.bevelled(style.material, style.colour, (size[0], size[1] - 0.08, size[2]), (x, 0, COVER_Z))
        site.bevelled("paint", style.trim, (size[0] + 0.08, 0.1, size[2] + 0.08), (x, size[1] - 0.1, COVER_Z), 0.025,
                      foot=1.0)


def _canopy(site, colour):
    for x in (-PILLAR_X - 0.3, PILLAR_X + 0.3):
        site.box("paint", IRON, (0.08, ROOF_HEIGHT - 1.6, 0.08), (x, 1.9, COVER_Z))
        site.box("paint", IRON, (0.08, ROOF_HEIGHT + 0.85, 0.08), (x, 0, COVER_Z - 1.5))
    buildings.awning(site, 2 * PILLAR_X + 0.8, colour, (0, ROOF_HEIGHT + 0.88, COVER_Z - 1.5), 1.55)


def post(site, line, style):
    """The cover and the door alone, for a place that has a floor and a wall at the back."""
    on_ledge = float(site.frame.position[1]) > 3
    site.posts.append(Post(f"{site.side}{line:02}", site.frame, SURFACES[style.material], on_ledge))
    _cover(site, style, LOW_WALL, 0)
    site.collider(style.material, LOW_WALL, (0, 0, COVER_Z), layer=COVER_LAYER)
    for side in (-1, 1):
        _cover(site, style, PILLAR, side * PILLAR_X)
        if on_ledge:
            props.railing(site, 2.5, style.rail, (side * 1.93, 0, COVER_Z), 0.6)
    if style.canopy:
        _canopy(site, style.canopy)
    site.box("paint", TEAM_COLOURS[site.side], (1.6, 2.4, 0.1), (0, 0, BACK + 0.03))
    site.panel("light", DOORWAY, 1.25, 2.2, (0, 0, BACK + 0.14), foot=0.55, night="#D9B070")
    site.box("light", "#E9E2C8", (0.4, 0.16, 0.25), (0, 2.45, BACK + 0.15), night=props.WARM_LIGHT)
    lamplight(site, "#FFB860", 3.6, (0, 0, BACK + 2.2))


def _wall_lamps(site):
    """They light the wall behind the outer points, so that at night a figure shows against it."""
    for x in (-1.9, 1.9):
        site.box("light", "#E9E2C8", (0.2, 0.25, 0.2), (x, 1.85, BACK + 0.1), night=props.WARM_LIGHT)
        lamplight(site, "#FFC478", 2.3, (x, 1.6, BACK), upright=True)


def _hut(site, material, colour):
    """A pale back wall makes a figure in front of it easy to make out."""
    site.solid(material, colour, (6.4, 2.8, 2.6), (0, 0, BACK - 1.3), "Unpenetrable")
    site.box("metal", shade(colour, 0.7), (6.9, 0.16, 3.1), (0, 2.8, BACK - 1.3))
    contact_shadow(site, 6.4, 2.6, BACK - 1.3, 0.8)
    _wall_lamps(site)


def roof_post(site, line, style, height, hut=None):
    """At the front edge of a flat top that is `height` up. `hut` is the material and colour of its stairhead."""
    with site.at(0, height, -FRONT):
        post(site, line, style)
        _hut(site, *(hut or (style.material, style.colour)))


def terrace_post(site, line, style, height=buildings.STOREY):
    """On a portico against the front of a house."""
    depth = FRONT - BACK
    site.solid("plaster", style.trim, (WIDTH, 0.35, depth), (0, height - 0.35, depth / 2), "Unpenetrable")
    for x in (-4.1, -1.4, 1.4, 4.1):
        site.solid(style.material, style.colour, (0.5, height - 0.35, 0.5), (x, 0, depth - 0.4))
        site.box("plaster", style.trim, (0.75, 0.25, 0.7), (x, height - 0.6, depth - 0.4))
    for side in (-1, 1):
        with site.at(side * (WIDTH / 2 - 0.1), height, depth / 2, 90):
            props.railing(site, depth - 0.4, style.rail)
    with site.at(0, height, -BACK):
        post(site, line, style)
        _wall_lamps(site)


def scaffold_post(site, line, style, height, material="planks", colour=TIMBER, hut="#D8C9A3"):
    """On a braced tower of its own."""
    depth = FRONT - BACK + 2.8
    site.solid(material, colour, (WIDTH, 0.25, depth), (0, height - 0.25, -depth / 2), "Unpenetrable")
    for z in (-0.3, 0.3 - depth):
        for x in (-4.2, 0, 4.2):
            site.solid("paint", shade(colour, 0.8), (0.28, height - 0.25, 0.28), (x, 0, z))
        site.add("paint", (beam((0, 0.3, z), (4.2, height - 0.4, z), 0.14,
                                colour) + beam((4.2, 0.3, z), (0, height - 0.4, z), 0.13, colour)).paired())
    site.add("paint", beam((4.2, 0.3, -0.3), (4.2, height - 0.4, 0.3 - depth), 0.14, colour).paired())
    site.solid(material, shade(hut, 0.85), (2.2, height - 0.25, 2.2), (0, 0, 1.6 - depth), "Unpenetrable")
    for side in (-1, 1):
        with site.at(side * (WIDTH / 2 - 0.1), height, -depth / 2, 90):
            props.railing(site, depth - 0.4, style.rail, spacing=0.9)
    roof_post(site, line, style, height, (material, hut))
