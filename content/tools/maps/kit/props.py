"""Street furniture, cargo and other small things."""

import functools
from dataclasses import dataclass

import numpy as np
from artkit.colour import shade
from artkit.mesh import Mesh, join
from artkit.shapes import box, column, cylinder, ellipsoid, lathe, tube

from . import plants
from .ground import contact_shadow, lamplight

IRON, TIMBER, WHITE, WARM_LIGHT = "#30343B", "#A8814F", "#F4F1E8", "#FFD98C"
SACKING = "#BCA678"
CONTAINER = (6.1, 2.6, 2.45)
GLYPHS = {  # strokes on a grid two wide and four high, a point being two digits
    "A": "00 03 14 23 20;02 22", "B": "00 04 14 23 12 21 10 00;02 12", "C": "24 04 00 20", "D": "00 04 14 23 21 10 00",
    "E": "24 04 00 20;02 12", "F": "24 04 00;02 12", "G": "24 04 00 20 22 12", "H": "00 04;20 24;02 22", "I": "10 14",
    "L": "04 00 20", "M": "00 04 12 24 20", "N": "00 04 20 24", "O": "00 04 24 20 00", "P": "00 04 24 22 02",
    "R": "00 04 24 22 02 20", "S": "24 04 02 22 20 00", "T": "04 24;10 14", "U": "04 00 20 24", "1": "03 14 10",
    "2": "04 24 22 02 00 20", "3": "04 24 20 00;12 22", "0": "00 04 24 20 00", "5": "24 04 02 22 20 00", " ": "",
}


def beam(start, end, thickness, colour):
    return cylinder(start, end, thickness * 0.7, colour, sides=4)


def lettering(site, text, height, colour, night, at):
    """Block letters, centred on `at`, that read from +z."""
    unit, strokes = height / 4, []
    for index, letter in enumerate(text):
        left = (len(text) * 3.2 - 1.2) / 2 - index * 3.2
        for stroke in filter(None, GLYPHS[letter].split(";")):
            points = np.array([(left - int(x), int(y), 0) for x, y in stroke.split()]) * unit
            for start, end in zip(points, points[1:]):
                overshoot = (end - start) / np.linalg.norm(end - start) * unit * 0.26
                strokes.append(beam(start - overshoot, end + overshoot, unit * 0.55, colour))
    site.add("light", join(strokes).scaled(1, 1, 0.4).moved(*at), night)


def railing(site, length, colour, at=(0, 0, 0), spacing=0.45):
    """Too thin to stop a bullet."""
    with site.detail("Fence"):
        x, y, z = at
        for height in (0.12, 0.92):
            site.box("paint", colour, (length, 0.05, 0.05), (x, y + height, z))
        for offset in np.linspace(-length / 2, length / 2, int(length / spacing) + 2):
            site.panel("cloth", colour, 0.04, 0.92, (x + offset, y, z))


@dataclass(frozen=True)
class Breakable:
    mesh: Mesh  # standing on its origin
    size: tuple  # of its collider
    surface: str  # what its splinters are made of, a TypeOfMaterial


BREAKABLES = {
    "Bottle": Breakable(column([(0, 0.034, 0.034), (0.19, 0.036, 0.036), (0.235, 0.014, 0.014), (0.3, 0.012, 0.012)],
                               "#3F8A55", 8), (0.08, 0.3, 0.08), "Glass"),
    "Tumbler": Breakable(column([(0, 0.03, 0.03), (0.11, 0.036, 0.036)], "#CFE6EE", 8), (0.08, 0.11, 0.08), "Glass"),
}


def crate(site, size=1.1, colour=TIMBER):
    site.solid("planks", site.vary(colour), (size, size, size))
    for x in (-0.5, 0.5):
        site.box("planks", shade(colour, 0.75), (0.12, size + 0.03, size + 0.06), (x * (size - 0.08), 0, 0))


def crates(site):
    contact_shadow(site, 2.4, 1.1, reach=0.7)
    for x, y, yaw in ((-0.6, 0, 0), (0.65, 0, 8), (-0.3, 1.1, -12)):
        with site.at(x, y, 0, yaw):
            crate(site, 1.1 - y * 0.2)
    for x, z in ((-0.45, 0.1), (-0.2, -0.15)):
        site.breakable("Bottle", (x, 1.98, z))
    site.breakable("Bottle", (0.5, 1.1, 0.2))


def barrels(site, colour):
    barrel = lathe([(0, 0.29), (0.28, 0.3), (0.31, 0.33), (0.34, 0.3), (0.9, 0.29)], colour, 8).turned(pitch=-90)
    for at in ((-0.35, 0, 0.2), (0.35, 0, 0.25), (0, 0, -0.38)):
        site.add("paint", barrel.shaded(site.random.uniform(0.85, 1.1)).moved(*at))
    site.collider("metal", (1.3, 0.9, 1.2))
    contact_shadow(site, 1.2, 1.1, reach=0.5)


def container(site, colour):
    length, height, depth = CONTAINER
    site.solid("metal", site.vary(colour), CONTAINER, density="Unpenetrable")
    frame = shade(colour, 0.72)
    for x in (-0.5, 0.5):
        site.box("paint", frame, (0.2, height + 0.02, depth + 0.08), (x * (length - 0.14), 0, 0))
    for y in (0, height - 0.2):
        site.box("paint", frame, (length, 0.16, depth + 0.06), (0, y, 0))
    if site.frame.position[1] == 0:
        contact_shadow(site, length, depth, reach=1.0)


def water_tank(site, colour="#5E93A8"):
    for x in (-0.6, 0.6):
        site.box("concrete", "#B9B2A4", (0.25, 0.7, 1.4), (x, 0, 0))
    site.add("metal", column([(0.7, 0.9, 0.9), (2.2, 0.9, 0.9), (2.55, 0.1, 0.1)], site.vary(colour), 10))
    site.collider("metal", (1.6, 2.3, 1.6))


def air_unit(site):
    site.solid("metal", "#BFC6CB", (1.8, 1.0, 1.2))
    site.add("paint", column([(1.0, 0.45, 0.45), (1.12, 0.45, 0.45)], IRON, 8))


def street_lamp(site):
    site.add("paint", column([(0, 0.16, 0.16), (0.9, 0.07, 0.07), (3.7, 0.05, 0.05)], IRON, 6, capped=False))
    site.add("light", column([(3.7, 0.13, 0.13), (4.2, 0.27, 0.27)], "#E9E2C8", 4), WARM_LIGHT)
    site.add("paint", column([(4.2, 0.36, 0.36), (4.45, 0.03, 0.03)], IRON, 4))
    site.collider("metal", (0.16, 4.2, 0.16))
    lamplight(site, "#FFB860", 7)


def floodlight(site, height=15):
    site.add("paint", column([(0, 0.25, 0.25), (height, 0.12, 0.12)], "#8A939B", 6, capped=False))
    site.collider("metal", (0.36, height, 0.36))
    site.box("paint", IRON, (2.6, 0.8, 0.3), (0, height, 0))
    for x in (-0.85, 0, 0.85):
        site.box("light", "#D8DEE2", (0.65, 0.55, 0.45), (x, height + 0.12, 0), night="#FFF6DC")
    lamplight(site, "#C9B98F", 17, (0, 0, 7))


@functools.cache
def _parasol(colour):
    canopy = column([(2.05, 1.6, 1.6), (2.2, 1.55, 1.55), (2.75, 0.02, 0.02)], WHITE, 8, capped=False)
    return canopy.painted(colour, lambda x, y, z: np.floor(np.arctan2(z, x) / (np.pi / 4) + 0.5) % 2 == 0)


def parasol(site, colour):
    site.add("cloth", _parasol(colour))
    site.box("paint", WHITE, (0.06, 2.6, 0.06))


def cafe_table(site, colour):
    parasol(site, colour)
    site.add("paint", column([(0.7, 0.55, 0.55), (0.76, 0.55, 0.55)], WHITE, 8))
    site.breakable("Bottle", (0.22, 0.76, 0.1))
    site.breakable("Tumbler", (-0.15, 0.76, -0.2))
    for x in (-1, 1):
        site.box("planks", TIMBER, (0.42, 0.45, 0.42), (x * 0.95, 0, 0))
        site.box("planks", TIMBER, (0.05, 0.45, 0.42), (x * 1.14, 0.45, 0))
    contact_shadow(site, 2.3, 0.9, reach=0.4)


def loungers(site, colour):
    """Two of them under a parasol."""
    parasol(site, colour)
    for x in (-0.9, 0.9):
        site.box("planks", TIMBER, (0.7, 0.26, 1.9), (x, 0, 0.4))
        site.box("paint", WHITE, (0.62, 0.08, 1.3), (x, 0.26, 0.68))
        site.add("paint", box((0.62, 0.08, 0.8), colour).turned(pitch=38).moved(x, 0.52, -0.25))
    contact_shadow(site, 2.5, 1.9, 0.4, reach=0.3)


def bench(site):
    site.box("planks", "#4E7A5E", (1.8, 0.08, 0.5), (0, 0.42, 0))
    site.box("planks", "#4E7A5E", (1.8, 0.35, 0.06), (0, 0.58, -0.26))
    for x in (-0.8, 0.8):
        site.box("paint", IRON, (0.08, 0.6, 0.5), (x, 0, -0.04))
    contact_shadow(site, 1.7, 0.45, reach=0.35)


def planter(site, colour=WHITE, bloom="#D9578A"):
    site.solid("plaster", colour, (2.0, 0.7, 1.0))
    contact_shadow(site, 2.0, 1.0, reach=0.5)
    for x, z, leaves, radius in ((-0.55, 0, "#3E8046", 0.46), (0.5, 0, "#4C9048", 0.5), (0, 0.18, bloom, 0.3),
                                 (-0.05, -0.2, bloom, 0.34)):
        with site.at(x, 0.66, z):
            plants.bush(site, leaves, radius)


def fountain(site, stone):
    site.add("concrete", column([(0, 3.4, 3.4), (0.6, 3.4, 3.4), (0.6, 3.0, 3.0), (0.3, 3.0, 3.0)], stone, 12,
                                capped=False))
    site.add("water", column([(0.3, 3.0, 3.0), (0.45, 3.0, 3.0)], "#55C2CF", 12))
    site.add("concrete", column([(0.4, 0.5, 0.5), (1.3, 0.25, 0.25), (1.7, 1.3, 1.3), (1.8, 0.2, 0.2),
                                 (2.5, 0.15, 0.15), (2.7, 0.6, 0.6)], stone, 10))
    site.collider("concrete", (5.4, 0.6, 5.4))


def bunting(site, start, end, colours, sag=1.0):
    """Pennants by day, a string of bulbs by night."""
    with site.detail("Props"):
        start, end = np.array(start, float), np.array(end, float)
        along = np.linspace(0, 1, int(np.linalg.norm(end - start) / 0.8))[:, None]
        points = start + (end - start) * along - (0, 4 * sag, 0) * along * (1 - along)
        site.add("paint", tube(points[np.linspace(0, len(points) - 1, 9).astype(int)], 0.02, IRON, 3))
        for index, (left, right) in enumerate(zip(points, points[1:])):
            right = left + (right - left) * 0.55
            flag = Mesh.of_triangles([left, right, (left + right) / 2 - (0, 0.42, 0)], colours[index % len(colours)])
            site.add("light", flag + flag.inside_out(), shade(colours[index % len(colours)], 1.1))


@functools.cache
def _sandbag():
    """A filled sack, rounded over its top and pinched at its tied ends, darker where it sags and where bags meet."""
    bag = column([(0, 0.34, 0.21), (0.07, 0.41, 0.28), (0.18, 0.4, 0.26), (0.25, 0.3, 0.17), (0.27, 0.18, 0.08)],
                 SACKING, 8, squareness=2.8)
    ears = join(cylinder((side * 0.38, 0.13, 0), (side * 0.49, 0.14, 0), 0.09, SACKING, end_radius=0.025, sides=4)
                for side in (-1, 1))
    bag = join(bag.select(bag.normals[:, 1] > -0.9).smoothed(80), ears.smoothed(70))
    x, y, z = bag.positions.T
    sag = 0.7 + 0.3 * np.clip(y / 0.2, 0, 1)  # the lower flanks, pressed against the bag below, in shade
    ends = 1 - 0.2 * np.clip((np.abs(x) - 0.3) / 0.19, 0, 1)  # gathered cloth at the ties
    seam = 1 - 0.12 * np.exp(-((z - 0.02) / 0.02) ** 2) * (y > 0.2)  # the stitched seam along the top
    return bag.shaded(sag * ends * seam)


def sandbags(site, width, height, z=0.0):
    """Only the look; the caller says what it stops."""
    rows, columns = round(height / 0.23), round(width / 0.48)
    site.box("sand", "#6E5E3F", (width - 0.12, height - 0.06, 0.2), (0, 0, z))
    for row in range(rows):
        for x in (np.arange(columns) - (columns - 1) / 2) * width / columns + (row % 2 - 0.5) * 0.07:
            bag = _sandbag().shaded(site.random.uniform(0.85, 1.08))
            turn = 4 * np.sin(x * 7.3 + row * 2.1)  # a few degrees askew, as laid by hand
            site.add("sacking", bag.turned(yaw=turn).moved(x, row * (height - 0.25) / (rows - 1), z))


def sandbag_wall(site):
    sandbags(site, 2.6, 0.8)
    site.collider("sand", (2.6, 0.8, 0.4))
    contact_shadow(site, 2.6, 0.4, reach=0.6)


BOARD_DEPTH = 0.14


def bullseye(site):
    for x in (-0.6, 0.6):
        site.box("planks", TIMBER, (0.1, 2.2, 0.1), (x, 0, 0))
    site.solid("planks", WHITE, (1.3, 1.3, BOARD_DEPTH), (0, 0.85, 0), "Penetrable")
    # The rings lie almost flush, so that a bullet hole, a centimetre off the board, shows in front of them.
    for step, (radius, colour) in enumerate(((0.52, IRON), (0.36, WHITE), (0.18, "#D8493C"))):
        face = BOARD_DEPTH / 2 + 0.0025 * (step + 1)
        site.add("paint", cylinder((0, 1.5, -face), (0, 1.5, face), radius, colour, sides=14))


def flag(site, colour, height=6.0):
    site.box("paint", WHITE, (0.08, height, 0.08))
    hoist, tip = np.array([(0, height - 0.1, 0), (0, height - 1.0, 0)]), np.array([(0.9, height - 0.3, 0.2),
                                                                                   (0.9, height - 0.95, 0.2)])
    site.add("cloth", Mesh.of_triangles([hoist[0], hoist[1], tip[0], hoist[1], tip[1], tip[0], tip[0], tip[1],
                                         (1.9, height - 0.8, -0.1)], colour))


def cone(site):
    site.add("paint", column([(0, 0.2, 0.2), (0.3, 0.12, 0.12), (0.45, 0.09, 0.09), (0.7, 0.02, 0.02)], "#F2701E", 6)
             .painted(WHITE, lambda x, y, z: (y > 0.3) & (y < 0.45)))


def barrier(site):
    for index in range(3):
        site.box("concrete", ("#E8701F", "#E4E2DA")[index % 2], (1.2, 0.9, 0.45), (index * 1.2 - 1.2, 0, 0))
    site.collider("concrete", (3.6, 0.9, 0.45))
    contact_shadow(site, 3.6, 0.45, reach=0.6)


def dome(site, radius, colour, y):
    cap = ellipsoid((radius, radius * 1.15, radius), colour, 12)
    site.add("paint", cap.select(cap.centres()[:, 1] > -0.2 * radius).moved(0, y, 0))
    site.add("paint", column([(y + radius, 0.3, 0.3), (y + radius * 1.15 + 2, 0.02, 0.02)], "#D9B24F", 5))
