"""Boxes, money and consumables. Each stands on y = 0 and faces z."""

import numpy as np
from artkit.colour import shade
from artkit.mesh import join
from artkit.shapes import box, column, cylinder, ellipsoid, extrude, lathe, oval, rounded, tube
from artkit.space import at

BRASS, SILVER, IRON = "#DDA944", "#C3CEDA", "#454C57"
JACKET = "#A07A5A"  # a bullet's gilding metal, dulled: a bright one read as a carrot
JACKET_TAIL, JACKET_GROOVE = "#735538", "#3A281B"
CHEST_SIZE = (0.7, 0.32, 0.44)
HINGE = at(0, CHEST_SIZE[1], -CHEST_SIZE[2] / 2)


def star(radius, depth, colour):
    angles, reach = np.arange(10) * np.pi / 5, np.tile((radius, radius * 0.48), 5)
    return extrude(np.column_stack([np.sin(angles) * reach, np.cos(angles) * reach]), depth, colour)


def cross(size, depth, colour):
    return box((size, size / 3, depth), colour) + box((size / 3, size, depth), colour)


def sight(radius, colour):
    angles = np.linspace(0, 2 * np.pi, 17)
    ring = tube(
        np.column_stack([np.cos(angles), np.sin(angles), 0 * angles]) * radius * 0.7, radius * 0.12, colour, 4,
        up=(0, 0, 1))
    return join(ring, (box(
        (radius * 0.6, radius * 0.16, radius * 0.16), colour).moved(radius * 0.7, 0, 0).turned(roll=roll)
                       for roll in range(0, 360, 90)))


def chest(colour, trim, badge):
    """Returns the body, and the lid about its HINGE."""
    width, height, depth = CHEST_SIZE
    planks = (box((width, height / 3, depth), shade(colour, tone), 0.01).moved(0,
                                                                               height * (row + 0.5) / 3, 0)
              for row, tone in enumerate((0.86, 0.94, 1)))
    fittings = join((box(
        (0.07, height, 0.07), trim, 0.012).moved(width / 2 - 0.024, height / 2, side * (depth / 2 - 0.024))
                     for side in (-1, 1)),
                    box((0.05, 0.1, 0.026), trim, 0.008).moved(0.2, height - 0.04, depth / 2 + 0.012),
                    tube([(width / 2, 0.21, -0.08), (width / 2 + 0.035, 0.17, -0.06), (width / 2 + 0.035, 0.17, 0.06),
                          (width / 2, 0.21, 0.08)], 0.011, trim))
    body = join(planks, fittings.paired(),
                box((width - 0.07, 0.004, depth - 0.07), "#1A1612").moved(0, height, 0),
                badge.moved(0, 0.155, depth / 2 + 0.004))
    bands = box((0.06, 0.135, depth + 0.034), trim, 0.016).moved(0.2, 0.066, 0).paired()
    return body, (box(
        (width + 0.02, 0.12, depth + 0.02), colour, 0.024).moved(0, 0.06, 0) + bands).moved(0, 0, depth / 2)


def with_lid(body, lid, angle):
    return body + lid.placed(HINGE @ at(pitch=-angle))


def coin():
    disc = lathe([(-0.005, 0.036), (-0.007, 0.038), (-0.007, 0.046), (0.007, 0.046), (0.007, 0.038), (0.005, 0.036)],
                 SILVER)
    return (disc + star(0.027, 0.015, "#EEF3F8")).turned(-90)


def coin_stacks(*heights):
    places = [(0, 0), (0.095, 0.03), (-0.09, 0.04), (0.02, 0.11), (-0.06, -0.085), (0.07, -0.08), (0.18, -0.03),
              (-0.175, -0.03)]
    chance, one = np.random.default_rng(1), coin()
    stacks = (one.shaded(1 - 0.12 * (level % 2)).moved(x + chance.uniform(-0.004, 0.004), 0.007 + level * 0.0145, z)
              for (x, z), height in zip(places, heights) for level in range(height))
    return join(stacks, one.turned(68, -15).moved(-0.075, 0.044, 0.125))


def ingots(base):
    """A pyramid with `base` bars at the bottom."""
    bar = join(column([(0, 0.045, 0.11), (0.042, 0.036, 0.098), (0.047, 0.031, 0.093)], "#F0B63C", 8, 14),
               star(0.02, 0.004, "#C0861E").turned(-90).moved(0, 0.047, 0))
    return join(
        bar.moved((index - (base - row - 1) / 2) * 0.092, row * 0.047, 0) for row in range(base)
        for index in range(base - row))


def card(colour, device):
    outline = rounded([(-0.1, 0), (0.1, 0), (0.1, 0.28), (-0.1, 0.28)], 0.02)
    return join(extrude(outline, 0.005, "#EEF2F6"), extrude(outline * (0.9, 0.93) + (0, 0.01), 0.007, colour),
                device.scaled(1, 1, 0.3).moved(0, 0.15, 0.004))


def fan(one):
    return join(one.moved(0, 0.1, 0).turned(roll=index * 20).moved(0, -0.1, index * 0.012) for index in (-1, 0, 1))


def bullet(tip=JACKET):
    """Along z, from its base: a darker boat tail, the bearing band with a dark crimping groove, and a long pointed
    nose. Seen from a hand's breadth in the bullet's ride, one smooth colour read as a vegetable, not as metal."""
    radius, nose = 0.0039, (0.015, 0.034)  # where the nose starts and ends
    # A tangent ogive, so that the nose leaves the band without a kink and narrows to a sharp point.
    ogive = [(z, radius * np.sqrt(1 - ((z - nose[0]) / (nose[1] - nose[0]))**2)**1.4)
             for z in np.linspace(nose[0], nose[1], 9)]
    tail = [(0, 0.0030), (0.003, radius)]
    band = [(0.003, radius), (0.008, radius)]
    groove = [(0.008, radius), (0.0085, 0.0036), (0.0095, 0.0036), (0.010, radius)]
    return (lathe(tail, JACKET_TAIL, 20) + lathe(band, JACKET, 20) + lathe(groove, JACKET_GROOVE, 20) +
            lathe([(0.010, radius), nose[:1] + (radius, )], JACKET, 20) + lathe([*ogive[:-1], (nose[1], 0.0001)], tip, 20))


def shell():
    return lathe([(0, 0.0064), (0.002, 0.0064), (0.003, 0.0052), (0.005, 0.0066), (0.046, 0.006), (0.052, 0.0045),
                  (0.06, 0.0045)], BRASS)


def piercing_rounds():
    cartridge = (shell() + bullet("#E2483C").moved(0, 0, 0.054)).turned(-90).scaled(3)
    return join((cartridge.moved(x, 0.004, 0) for x in np.linspace(-0.088, 0.088, 5)),
                box((0.235, 0.06, 0.054), IRON, 0.008).moved(0, 0.03, 0))


def medkit():
    handle = tube([(-0.06, 0.21, 0), (-0.05, 0.255, 0), (0.05, 0.255, 0), (0.06, 0.21, 0)], 0.011, IRON, up=(0, 0, 1))
    case = join(
        box((0.3, 0.22, 0.11), "#E4E8EC", 0.02),
        extrude(rounded([(-0.154, -0.114), (0.154, -0.114), (0.154, 0.114), (-0.154, 0.114)], 0.03, 1), 0.016,
                "#3FA96C"), cross(0.13, 0.118, "#3FA96C"))
    return case.moved(0, 0.11, 0) + handle


ROTOR_SEATS = [(x, 0.13, z) for x in (-0.2, 0.2) for z in (-0.18, 0.18)]


def drone():
    """Without its rotors."""
    angles = np.linspace(0, 2 * np.pi, 15)
    guard = tube(np.column_stack([np.cos(angles), 0 * angles, np.sin(angles)]) * 0.125, 0.008, BRASS, 4)
    arms = (join(cylinder((0, 0.1, 0), (x, 0.105, z), 0.016, IRON, 0.011, 6),
                 cylinder((x, 0.085, z), (x, y, z), 0.022, IRON), guard.moved(x, y - 0.01, z),
                 box((0.25, 0.006, 0.01), IRON).moved(x, y - 0.014, z),
                 cylinder((x * 0.35, 0.09, z * 0.35), (x * 0.55, 0, z * 0.5), 0.006, IRON, sides=5))
            for x, y, z in ROTOR_SEATS)
    eye = join(ellipsoid(0.042, IRON), lathe([(0.02, 0.027), (0.05, 0.027)], "#23262C"),
               lathe([(0.05, 0.02), (0.056, 0.004)], "#4DC8F0"))
    return join(arms,
                ellipsoid((0.08, 0.045, 0.14), "#DDE3EA", 12, 2.8).moved(0, 0.115, 0),
                eye.turned(12).moved(0, 0.065, 0.115),
                box((0.04, 0.012, 0.12), BRASS, 0.004).moved(0, 0.157, 0))


def rotor():
    return extrude(oval(0.055, 0.014, 8), 0.004, "#9AA5B3").turned(-78).moved(0.055, 0.004, 0).paired()


def drone_with_rotors():
    return join(drone(), (rotor().turned(yaw=50 * index).moved(seat) for index, seat in enumerate(ROTOR_SEATS)))
