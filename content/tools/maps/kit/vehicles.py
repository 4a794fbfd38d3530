"""Cars, lorries, boats and aircraft. Their noses point to +z."""

import functools

import numpy as np
from artkit.mesh import join
from artkit.shapes import box, cylinder, lathe, loft, rounded, slab

from .ground import contact_shadow
from .props import IRON, WHITE, beam

GLASS, CHROME, STEEL = "#2B4353", "#D5DBDF", "#9BA5AD"


def _wheels(half_track, radius, axles):
    return join((cylinder((half_track - 0.24, radius, z), (half_track, radius, z), radius, "#22242A") +
                 cylinder((half_track, radius, z), (half_track + 0.03, radius, z), radius * 0.55, CHROME,
                          sides=8)).paired()
                for z in axles)


def _lit_from_above(mesh, low, high, darkest=0.6, brightest=1.12):
    """Paint reads as a curved, lit panel: in shade under the waist and at the sills, catching the sky above."""
    share = np.clip((mesh.positions[:, 1] - low) / (high - low), 0, 1)
    return mesh.shaded(darkest + (brightest - darkest) * share ** 0.8)


@functools.cache
def _saloon(colour):
    body = slab(rounded([(-2.4, 0.3), (2.35, 0.3), (2.4, 0.9), (0.9, 1.0), (-2.45, 0.95)], 0.25), 1.85, colour, 0.07)
    body = _lit_from_above(body.smoothed(40), 0.3, 1.0)
    cabin = slab([(-1.5, 0.95), (0.85, 0.95), (0.35, 1.45), (-1.0, 1.45)], 1.55, GLASS)
    cabin = _lit_from_above(cabin, 0.95, 1.45, 0.75, 1.9)  # the sky in the glass, brighter towards the roof
    roof = box((1.6, 0.09, 1.5), WHITE, 0.03).moved(0, 1.48, -0.33)
    pillars = [box((1.57, 0.5, 0.09), colour).moved(0, 1.2, z) for z in (-0.45,)]
    trim = join(slab([(-2.5, 0.9), (-1.2, 0.95), (-2.55, 1.2)], 0.12, colour).moved(0.82, 0, 0),
                box((0.06, 0.5, 0.09), WHITE).moved(0.77, 1.2, -0.3),
                box((0.03, 0.06, 3.6), CHROME).moved(0.93, 0.78, 0),
                cylinder((0.66, 0.72, 2.3), (0.66, 0.72, 2.44), 0.13, "#FFF3C8", sides=8),
                # door seams and handles, dark arches over the wheels, and the tail lamps
                box((0.012, 0.52, 0.025), "#15171B").moved(0.928, 0.62, 0.82),
                box((0.012, 0.52, 0.025), "#15171B").moved(0.928, 0.62, -0.42),
                box((0.03, 0.04, 0.16), CHROME).moved(0.94, 0.84, 0.6),
                box((0.03, 0.04, 0.16), CHROME).moved(0.94, 0.84, -0.64),
                *(cylinder((0.9, 0.36, z), (0.935, 0.36, z), 0.47, "#17181C", sides=14) for z in (-1.45, 1.5)),
                box((0.22, 0.12, 0.04), "#B3261E").moved(0.7, 0.78, -2.47)).paired()
    grille = join(box((0.9, 0.22, 0.04), "#1C1E22").moved(0, 0.62, 2.41),
                  *(box((0.9, 0.025, 0.05), CHROME).moved(0, y, 2.42) for y in (0.55, 0.62, 0.69)))
    plates = [box((0.5, 0.12, 0.03), "#E9E4D2").moved(0, 0.4, z) for z in (-2.54, 2.51)]
    bumpers = [box((1.9, 0.14, 0.16), CHROME).moved(0, 0.4, z) for z in (-2.45, 2.42)]
    underside = box((1.7, 0.12, 4.4), "#101114").moved(0, 0.26, 0)  # the shadow under the body, seen from low down
    return join(body, cabin, roof, pillars, trim, grille, plates, bumpers, underside,
                _wheels(0.95, 0.36, (-1.45, 1.5)))


def old_car(site, colour):
    site.add("paint", _saloon(colour))
    site.collider("metal", (1.85, 1.0, 4.8))
    contact_shadow(site, 1.2, 4.0, reach=1.0)


def _lorry_chassis(colour):
    cab = slab([(2.2, 0.6), (4.2, 0.6), (4.2, 1.7), (3.85, 2.7), (2.2, 2.7)], 2.3, colour, 0.08)
    windows = slab([(2.9, 1.75), (4.23, 1.75), (3.95, 2.5), (2.9, 2.5)], 2.34, GLASS)
    return join(cab, windows, box((2.0, 0.35, 8.2), IRON).moved(0, 0.8, 0.15), _wheels(1.2, 0.52, (-2.9, -1.7, 3.0)))


def _lorry_body(site):
    site.collider("metal", (2.3, 2.8, 8.2), (0, 0, 0.1), "Unpenetrable")
    contact_shadow(site, 1.6, 7.4, reach=1.3)


def fuel_lorry(site):
    tank = lathe([(-4, 0.6), (-3.7, 1.05), (-1.3, 1.05), (-0.5, 1.05), (1.7, 1.05), (2, 0.6)], CHROME, 12)
    site.add("paint", _lorry_chassis("#F2761F") + tank.painted("#F2761F", lambda x, y,
                                                               z: abs(z + 0.9) < 0.4).moved(0, 1.95, 0))
    _lorry_body(site)


def tipper(site, colour="#E0A92E"):
    site.add("paint", _lorry_chassis(colour))
    site.add("metal", slab([(-3.6, 1.0), (1.9, 1.0), (2.1, 2.8), (-4.1, 2.5)], 2.4, colour, 0.06).shaded(0.85))
    _lorry_body(site)


def baggage_train(site):
    site.add("paint", join(box((1.3, 0.7, 2.0), "#F2C230", 0.1).moved(0, 0.65, 3),
                           _wheels(0.72, 0.28, (2.4, 3.6, 0.7, -0.7, -2.1, -3.5))))
    for z in (0, -2.8):
        site.solid("metal", STEEL, (1.3, 0.25, 2.3), (0, 0.35, z))
        for offset in (-0.7, 0, 0.7):
            site.box("paint", site.random.choice(("#8C4A36", "#35597A", "#3F4A44", "#C9A15A")),
                     (1.0, site.random.uniform(0.35, 0.7), 0.6), (0, 0.6, z + offset))


def stairs(site, height, colour=STEEL, rail="#F2761F"):
    """Rises towards +z and ends at the origin."""
    steps = round(height / 0.26)
    run = steps * 0.3
    profile = [point for step in range(steps) for point in ((step * 0.3 - run, step * height / steps),
                                                            (step * 0.3 - run, (step + 1) * height / steps))]
    site.add("paint", slab([*profile, (0, height), (0, height - 0.4), (0.45 - run, 0)], 1.2, colour))
    side = join(beam((0.6, 1, -run), (0.6, height + 0.9, 0), 0.06, rail),
                beam((0.6, 0, -run), (0.6, 1, -run), 0.06, rail),
                beam((0.6, 0, 0), (0.6, height + 0.9, 0), 0.09, rail))
    site.add("paint", side.paired())


def boat(site, colour):
    sections = ((-3.5, 1.1, 0.9), (0, 1.35, 0.9), (2.6, 0.9, 1.1), (4.2, 0.03, 1.4))
    hull = loft([[(-half, top, z), (-half * 0.6, -0.2, z * 0.9), (half * 0.6, -0.2, z * 0.9), (half, top, z)]
                 for z, half, top in sections], colour)
    site.add("paint", hull.painted("#C9A874", lambda x, y, z: y > 0.88))
    site.box("paint", WHITE, (1.5, 1.5, 2.0), (0, 0.9, -1.2))
    site.box("light", GLASS, (1.56, 0.45, 1.7), (0, 1.7, -1.0), night="#FFD98C")
    site.box("paint", WHITE, (0.1, 5.0, 0.1), (0, 0.9, 1.0))


def _wing(root, tip, root_chord, tip_chord, colour):
    def section(point, chord):
        return np.array(point) + np.array([(0, 0, 0), (0, 0.07, -0.25), (0, 0, -1), (0, -0.04, -0.25)]) * chord

    return loft([section(root, root_chord), section(tip, tip_chord)], colour)


@functools.cache
def _airliner(livery):
    stations = ((-12.5, 0.2, 1.0), (-9, 0.95, 0.5), (-5, 1.45, 0), (7.5, 1.45, 0), (9.3, 1.25, -0.12),
                (10.5, 0.85, -0.4), (11.6, 0.45, -0.55), (12, 0.05, -0.6))
    angles = (np.arange(14) + 0.5) * 2 * np.pi / 14
    body = loft([np.column_stack([np.sin(angles) * radius, np.cos(angles) * radius + lift, np.full(14, z)])
                 for z, radius, lift in stations], WHITE)
    body = body.smoothed(40).painted(livery, lambda x, y, z: (y < -0.2) & (y > -0.8) & (z < 9.3) & (z > -9))
    body = body.painted(STEEL, lambda x, y, z: y <= -0.8).painted(GLASS, lambda x, y,
                                                                  z: (z > 9.3) & (z < 10.5) & (y > 0.15))
    engine = lathe([(-1.6, 0.35), (0, 0.62), (1.5, 0.62), (2.0, 0.25), (2.3, 0.03)], livery, 10)
    blades = join(box((0.2, 3.0, 0.05), IRON).turned(roll=roll) for roll in (25, 115)).moved(0, 0, 2.05)
    side = join(_wing((1, -0.7, 3), (12.5, 0.2, 1.4), 4.2, 1.5, "#D9DDE0"),
                _wing((0.2, 0.9, -9.6), (4.6, 1.1, -11), 2.4, 1.1, "#D9DDE0"),
                (engine + blades).moved(4.2, -0.45, 2.8), beam((4.2, -0.8, 2), (4.2, -2.2, 2), 0.16, STEEL),
                cylinder((3.95, -2.25, 2), (4.45, -2.25, 2), 0.45, "#22242A"),
                (box((0.08, 0.36, 0.3), GLASS).moved(1.39, 0.4, z) for z in np.arange(-4.5, 7.5, 0.95)))
    fin = slab([(-7.4, 1.2), (-10.9, 5.2), (-12.6, 5.2), (-12.2, 1.0)], 0.25, livery, 0.05)
    nose_gear = beam((0, -1, 9), (0, -2.4, 9), 0.14, STEEL) + cylinder((-0.2, -2.38, 9), (0.2, -2.38, 9), 0.32,
                                                                       "#22242A")
    return join(body, side.paired(), fin, nose_gear).moved(0, 2.7, 0)


def airliner(site, livery):
    site.add("paint", _airliner(livery))
    site.collider("metal", (2.5, 2.6, 19), (0, 1.4, 0.5), "Unpenetrable")
    site.collider("metal", (16, 0.4, 2.6), (0, 2.1, 1))
    site.collider("metal", (0.25, 3.8, 2.2), (0, 4, -11.2))
