"""Houses and halls. A building's front stands at z = 0 and its body behind that."""

import functools

import numpy as np
from artkit.colour import shade
from artkit.mesh import Mesh
from artkit.shapes import column, extrude

from . import plants, props
from .ground import contact_shadow
from .props import IRON, WHITE

STOREY = 3.5
PROUD = 0.05  # how far a flat detail stands off its wall, so that the two never flicker
PANE, DARK_ROOM = "#35505F", "#2A2622"
NIGHT_PANES = ["#FFD48A", "#F7B964", "#FFE6B0"] + ["#141C33"] * 5


def pane(site, width, height, at, colour=PANE):
    site.panel("light", site.vary(colour, 0.15), width, height, at, foot=0.75, night=site.random.choice(NIGHT_PANES))


@functools.cache
def _arch(width, height):
    angles = np.linspace(0, np.pi, 8)
    outline = [(width / 2, 0, 0), *zip(np.cos(angles) * width / 2, height + (np.sin(angles) - 1) * width / 2,
                                       0 * angles), (-width / 2, 0, 0)]
    return Mesh.of_triangles([[(0, 0, 0), a, b] for a, b in zip(outline, outline[1:])])


def arch(site, width, height, at, trim=WHITE):
    x, y, z = at
    site.add("plaster", _arch(width + 0.4, height + 0.2).painted(trim).moved(x, y, z + PROUD))
    site.add("light", _arch(width, height).painted(DARK_ROOM).moved(x, y, z + 2 * PROUD),
             site.random.choice(NIGHT_PANES[:5]))


def awning(site, width, colour, at, reach=1.5):
    x, y, z = at
    edges = np.linspace(x - width / 2, x + width / 2, 2 * round(width / 0.9) + 2)
    for index, (left, right) in enumerate(zip(edges, edges[1:])):
        tone = WHITE if index % 2 else colour
        low, front = y - 0.6, z + reach
        site.add("cloth", Mesh.of_triangles([(left, y, z), (left, low, front), (right, low, front), (left, y, z),
                                             (right, low, front), (right, y, z)], tone))
        site.panel("cloth", tone, right - left, 0.22, ((left + right) / 2, low - 0.22, front))
    site.screen((width, 0.82, reach), (x, y - 0.82, z + reach / 2))


# A facade draws one bay of one storey, whose floor is the frame's origin.

def plain_bay(site, storey, accent):
    pane(site, 1.1, 1.7, (0, 1.0, PROUD))


def colonial_bay(site, storey, accent):
    if storey == 0:
        arch(site, 2.0, 2.8, (0, 0, 0))
        if site.random.random() < 0.4:
            awning(site, 2.8, accent, (0, 3.2, 0.1))
        return
    site.panel("plaster", WHITE, 1.4, 2.3, (0, 0.55, PROUD))
    site.box("plaster", WHITE, (1.7, 0.14, 0.25), (0, 2.85, 0.1))
    pane(site, 1.0, 2.0, (0, 0.7, 2 * PROUD))
    spread = 0.26 if site.random.random() < 0.2 else 0.8
    for x in (-spread, spread):
        site.panel("planks", accent, 0.5, 2.0, (x, 0.7, 3 * PROUD))
    if storey % 2 and site.random.random() < 0.6:
        site.box("plaster", WHITE, (2.3, 0.15, 0.8), (0, 0.35, 0.4))
        props.railing(site, 2.2, IRON, (0, 0.5, 0.75), 0.3)


def resort_bay(site, storey, accent):
    for x in (-0.62, 0.62):
        pane(site, 1.15, 2.3, (x, 0.3, PROUD), "#3F7488")
    if storey == 0:
        awning(site, 2.9, accent, (0, 3.15, 0.05))
        return
    site.box("plaster", WHITE, (3.1, 0.2, 1.1), (0, 0, 0.55))
    site.box("paint", accent, (3.0, 0.65, 0.06), (0, 0.3, 1.05), foot=1)
    site.box("plaster", WHITE, (0.14, STOREY - 0.4, 1.0), (1.55, 0.2, 0.5))
    if site.random.random() < 0.25:
        with site.at(site.random.uniform(-1, 1), 0.65, 0.8):
            site.box("plaster", WHITE, (0.6, 0.45, 0.3), (0, -0.45, 0))  # the pot, on the balcony's floor
            plants.bush(site, site.random.choice(("#D9578A", "#3E8046")), 0.45)


def glazed_bay(site, storey, accent):
    for x in (-1.05, 0, 1.05):
        pane(site, 0.97, 2.3, (x, 0.75, PROUD), "#5A8299")
    site.panel("metal", accent, 3.1, 0.4, (0, 0.2, PROUD))


def _facade(site, width, storeys, bay, accent, clear):
    count = max(1, int(width / 3.3))
    for storey in storeys:
        for x in (np.arange(count) - (count - 1) / 2) * width / count:
            if not (storey in clear and abs(x) < 5):
                with site.at(x, storey * STOREY):
                    bay(site, storey, accent)


def house(site, size, colour, bay=plain_bay, accent=IRON, material="plaster", hidden=0, clear=()):
    """`size` is (width, storeys, depth).

    The lowest `hidden` storeys are never seen; those in `clear` leave room for a terrace.
    """
    width, storeys, depth = size
    height, middle = storeys * STOREY, -depth / 2
    site.solid(material, colour, (width, height - 0.02, depth), (0, 0, middle), "Unpenetrable", foot=0.86)
    site.box("concrete", shade(colour, 0.72), (width + 0.06, 0.7, depth + 0.06), (0, 0, middle))
    for storey in range(max(1, hidden), storeys):
        site.box("plaster", shade(colour, 1.12), (width + 0.16, 0.18, depth + 0.16),
                 (0, storey * STOREY - 0.18, middle))
    site.box("plaster", WHITE, (width + 0.5, 0.34, depth + 0.5), (0, height - 0.4, middle))
    site.patch("concrete", "#BDB2A0", width, depth, (0, height, middle))
    for x in (-0.5, 0.5):
        site.box(material, colour, (0.3, 0.5, depth - 0.02), (x * (width - 0.32), height - 0.06, middle))
    contact_shadow(site, width, depth, middle)
    _facade(site, width, range(hidden, storeys), bay, accent, clear)
    for x, z, yaw, length in ((width / 2, middle, 90, depth), (-width / 2, middle, -90, depth),
                              (0, -depth, 180, width)):
        with site.at(x, 0, z, yaw):
            _facade(site, length, range(hidden, storeys), plain_bay, accent, ())


def tiled_roof(site, width, depth, y, colour="#B85C3C"):
    roof = extrude([(-depth / 2 - 0.5, 0), (depth / 2 + 0.5, 0), (0, depth * 0.22)], width + 0.6, colour)
    site.add("metal", roof.turned(yaw=90).moved(0, y, -depth / 2))


def skyline(site, colours, spots, storeys):
    """Far houses: plain blocks, with windows on the two sides that face the map."""
    with site.detail("ThirdLine"):
        for x, z in spots:
            width, count = site.random.uniform(11, 17), site.random.randint(*storeys)
            with site.at(x, 0, z):
                colour = site.vary(site.random.choice(colours))
                site.box("plaster", colour, (width, count * STOREY, width))
                if site.random.random() < 0.6 and count <= 5:
                    with site.at(z=width / 2):
                        tiled_roof(site, width, width, count * STOREY)
                else:
                    site.box("plaster", WHITE, (width + 0.5, 0.4, width + 0.5), (0, count * STOREY, 0))
                for yaw in (180 if z > 0 else 0, -90 if x > 0 else 90):
                    with site.at(yaw=yaw), site.at(z=width / 2 + PROUD):
                        _facade(site, width, range(count), plain_bay, IRON, ())


def bell_tower(site, colour, height=21):
    site.solid("brick", colour, (6, height, 6), density="Unpenetrable")
    for y in (height * 0.45, height - 5.5, height):
        site.box("plaster", WHITE, (6.7, 0.5, 6.7), (0, y, 0))
    for yaw in (0, 90, 180, 270):
        with site.at(yaw=yaw):
            arch(site, 2.0, 3.6, (0, height - 4.6, 3))
            arch(site, 1.0, 2.4, (0, height * 0.52, 3))
    props.dome(site, 2.7, "#4FA69A", height + 0.8)


def church(site, colour):
    site.solid("brick", colour, (16, 12, 22), (0, 0, -11), "Unpenetrable")
    site.add("brick", extrude([(-8.4, 0), (8.4, 0), (0, 4.5)], 22.4, colour).painted("#B85C3C", lambda x, y,
                                                                                     z: abs(z) < 11).moved(0, 12, -11))
    site.box("plaster", WHITE, (16.4, 0.5, 0.6), (0, 11.6, 0.1))
    for x, width, height, y in ((0, 3.6, 6, 0), (-5, 2, 4, 0), (5, 2, 4, 0), (0, 2.2, 3.2, 7.5)):
        arch(site, width, height, (x, y, 0))
    site.place(bell_tower, [(-11, -2.5), (11, -2.5)], colour)
    contact_shadow(site, 28, 22, -11)


def lighthouse(site):
    site.add("rock", column([(-2, 16, 12), (2.5, 11, 8), (3, 7, 6)], "#9A8C78", 9))
    shaft = column([(y, 2.8 - y * 0.055, 2.8 - y * 0.055) for y in range(3, 24, 4)], WHITE, 10)
    site.add("paint", shaft.painted("#D8563F", lambda x, y, z: (y - 3) // 4 % 2 == 1))
    site.add("light", column([(23, 1.2, 1.2), (25, 1.2, 1.2)], PANE, 8), "#FFF2C0")
    site.add("paint", column([(25, 1.9, 1.9), (26.8, 0.05, 0.05)], IRON, 8))


def hangar(site, width, depth, colour, accent, label):
    wall = 8.0
    angles = np.linspace(0, np.pi, 11)
    vault = extrude(np.column_stack([np.cos(angles) * (width / 2 + 0.3), np.sin(angles) * 4.5]), depth + 0.8,
                    shade(colour, 1.12))
    site.solid("metal", colour, (width, wall, depth), (0, 0, -depth / 2), "Unpenetrable")
    site.add("metal", vault.moved(0, wall, -depth / 2))
    site.collider("metal", (width * 0.7, 3.6, depth), (0, wall, -depth / 2), "Unpenetrable")
    site.box("paint", accent, (width + 0.3, 0.7, 1.2), (0, wall - 0.7, 0))
    site.panel("light", "#23282E", width * 0.3, wall - 0.7, (0, 0, PROUD), foot=0.7, night="#B89A62")
    for x in (-0.4, -0.24, 0.24, 0.4):
        site.box("metal", shade(colour, 0.78 + abs(x) * 0.3), (width * 0.165, wall - 0.7, 0.7 - abs(x)),
                 (x * width, 0, 0.2))
        pane(site, width * 0.12, 0.8, (x * width, 4.8, 0.5))
    props.lettering(site, label, 2.2, accent, "#FFB060", (0, wall + 1.0, 0.5))
    contact_shadow(site, width, depth, -depth / 2)


def control_tower(site, accent):
    site.add("concrete", column([(0, 3.4, 3.4), (22, 2.4, 2.4), (24.5, 5, 5), (25.3, 5, 5)], "#D5D3CB",
                                8).painted(accent, lambda x, y, z: y > 24.5))
    site.add("light", column([(25.3, 4.5, 4.5), (28.3, 5.3, 5.3)], "#4A7890", 8), "#9FE0D0")
    site.add("paint", column([(28.3, 5.7, 5.7), (29, 5.5, 5.5), (29.8, 0.2, 0.2), (35, 0.04, 0.04)], WHITE, 8))
    site.collider("concrete", (5, 28, 5), density="Unpenetrable")


def shed(site, colour, roof, width=8.0, depth=5.0):
    site.solid("planks", colour, (width, 3, depth), (0, 0, -depth / 2), "Unpenetrable")
    tiled_roof(site, width, depth, 3, roof)
    site.panel("paint", DARK_ROOM, 1.1, 2.1, (0, 0, PROUD))
    for x in (-0.3, 0.3):
        pane(site, 1.2, 0.9, (x * width, 1.2, PROUD))
    contact_shadow(site, width, depth, -depth / 2)
