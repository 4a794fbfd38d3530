"""Faces and hair, about the head bone. Angles go round the skull in degrees, from 0 at the nose."""

from dataclasses import dataclass

import numpy as np
from artkit.colour import mix, shade
from artkit.mesh import join
from artkit.shapes import box, column, ellipsoid, extrude, loft, oval, tube
from artkit.space import smoothstep

from anatomy.skeleton import INDEX, REST

# Levels are (y, half width, half depth, z offset).
SKULL = np.array([(-0.02, 0.026, 0.024, 0.066), (-0.004, 0.054, 0.06, 0.04), (0.03, 0.074, 0.088, 0.018),
                  (0.075, 0.083, 0.099, 0.008), (0.11, 0.085, 0.099, 0.003), (0.145, 0.086, 0.102, 0.003),
                  (0.185, 0.075, 0.09, 0), (0.212, 0.048, 0.06, -0.003), (0.223, 0.004, 0.005, -0.005)])
SQUARENESS = 2.35
EYE_X, EYE_Y, CROWN = 0.036, 0.107, SKULL[-1, 0]
AROUND = (np.arange(16) + 0.5) * 22.5 - 180


def _section(y):
    return [np.interp(y, SKULL[:, 0], SKULL[:, axis]) for axis in (1, 2, 3)]


def _skull_ring(y, lift):
    width, depth, centre = _section(y)
    x, z = (np.sign(value) * abs(value)**(2 / SQUARENESS)
            for value in (np.sin(np.radians(AROUND)), np.cos(np.radians(AROUND))))
    return np.column_stack([x * (width + lift), y + lift * smoothstep(0.16, CROWN, y), z * (depth + lift) + centre])


def _by_angle(table):
    return np.interp(abs(AROUND), list(table), list(table.values()))


def _shell(low, high, lift, colour):
    """A layer over the skull. Its edges and its thickness are each a table of {angle: value}."""
    low, high, lift = _by_angle(low), _by_angle(high), _by_angle(lift)
    layers = [(0, -0.002), (0.03, lift), (0.3, lift), (0.55, lift), (0.76, lift), (0.92, lift), (1, lift * 0.6)]
    return loft([_skull_ring(low + (high - low) * share, thickness) for share, thickness in layers],
                colour).smoothed(42)


def on_face(mesh, x, y, lift=0.0):
    width, depth, centre = _section(y)
    z = centre + depth * (1 - (x / width)**SQUARENESS)**(1 / SQUARENESS)
    return mesh.turned(yaw=x * 480).moved(x, y, z + lift - 0.001)


def _eye(iris, lash):
    layers = [(0.0155, 0.0085, 0, "#F6F3EE"), (0.0078, 0.0082, 0, iris), (0.004, 0.0045, 0, "#15120F"),
              (0.017, 0.0024, 0.0078, lash)]
    return join(
        extrude(oval(width, height, 8), 0.002, colour).moved(0, y, 0.0007 * index)
        for index, (width, height, y, colour) in enumerate(layers))


def _nose(skin, size):
    return column([(0.058, 0.01 * size, 0.008, 0.106), (0.067, 0.017 * size, 0.017 * size, 0.108),
                   (0.085, 0.011 * size, 0.014 * size, 0.105), (0.122, 0.007, 0.007, 0.099)],
                  shade(mix(skin, "#D9705A", 0.12), 0.98), 6).smoothed(70)


def hair(colour, fringe=0.172, nape=0.035, thickness=0.007):
    line = {0: fringe, 35: fringe + 0.004, 56: 0.15, 78: 0.088, 100: 0.118, 125: nape + 0.025, 180: nape}
    return _shell(line, {0: CROWN}, {0: thickness}, colour)


def beard(colour, thickness):
    return _shell({0: -0.02}, {
        0: 0.029,
        14: 0.029,
        34: 0.058,
        56: 0.064,
        80: 0.1
    }, {
        0: thickness,
        80: thickness * 0.6,
        101: -0.01
    }, colour)


def moustache(colour, reach, curl):
    half = tube([(0, 0.053, 0.109), (0.018, 0.05, 0.108), (reach * 0.75, 0.043, 0.1), (reach, 0.043 + curl, 0.093)],
                (0.005, 0.008, 0.006, 0.002), colour, 5)
    return half.paired()


@dataclass
class Face:
    skin: str
    hair_colour: str
    iris: str
    style: object  # makes the hair from its colour
    nose: float = 1.0
    brow: float = 0.006
    lips: str = "#9C5548"

    def mesh(self):
        skull = column(SKULL, self.skin, 16, SQUARENESS).smoothed(60)
        eye = on_face(_eye(self.iris, shade(self.hair_colour, 0.5)), EYE_X, EYE_Y, 0.001)
        brow = on_face(box((0.038, self.brow, 0.008), self.hair_colour).turned(roll=7), EYE_X + 0.002, EYE_Y + 0.021)
        ear = ellipsoid((0.009, 0.023, 0.015), shade(self.skin, 0.95), 6).turned(yaw=-20).moved(0.087, 0.095, -0.002)
        mouth = tube([(-0.022, 0.0395, 0.1), (-0.009, 0.037, 0.105), (0.009, 0.037, 0.105), (0.022, 0.0405, 0.1)],
                     (0.0015, 0.0042, 0.0042, 0.0015), mix(self.skin, self.lips, 0.8), 4)
        return join(skull, (eye + brow + ear).paired(), _nose(self.skin, self.nose), mouth,
                    self.style(self.hair_colour))

    def skinned(self):
        neck = column([(1.48, 0.06, 0.058, -0.01), (1.55, 0.051, 0.054, -0.006), (1.63, 0.056, 0.06, -0.004)],
                      shade(self.skin, 0.86), 8).smoothed(60)
        return join(worn_on_head(self.mesh()),
                    neck.bound(INDEX["Neck"], INDEX["Head"], smoothstep(1.53, 1.62, neck.positions[:, 1])))


def worn_on_head(mesh):
    return mesh.moved(REST["Head"]).bound(INDEX["Head"])


def _swept(colour):
    locks = (ellipsoid((0.03, 0.014, 0.034), shade(colour, tone),
                       6).turned(25, 20, -x * 350).moved(x, 0.192 - abs(x) * 0.16, 0.062)
             for x, tone in ((-0.036, 1.0), (0, 1.12), (0.036, 0.94)))
    return join(hair(colour), locks)


def _braided(colour):
    return join(hair(colour, 0.168, 0.05, 0.008),
                ellipsoid(0.045, colour, 8).moved(0, 0.095, -0.125),
                ellipsoid((0.004, 0.011, 0.011), "#E8B04A", 6).moved(0.09, 0.064, 0.002).paired())


def _bobbed(colour):
    bob = _shell({
        0: 0.14,
        38: 0.14,
        55: 0.03,
        180: 0.015
    }, {0: CROWN}, {
        0: 0.008,
        55: 0.008,
        80: 0.015,
        180: 0.011
    }, colour)
    return bob + tube([(0, 0.07, -0.1), (0, 0.045, -0.135), (0, -0.05, -0.135)], (0.018, 0.024, 0.005), colour)


FACES = {
    "ash": Face("#E5B08A", "#6A4529", "#4C7C93", _swept),
    "bruno": Face("#C98E66", "#33261F", "#54381F",
                  lambda c: join(hair(c, 0.185, thickness=0.006), beard(c, 0.012), moustache(c, 0.036, -0.014)), 1.2,
                  0.01),
    "imani": Face("#8B583B", "#221A19", "#3B2414", _braided, 1.0, 0.0045, "#6E2C2C"),
    "mei": Face("#EEC6A0", "#22242F", "#3B2A1E", _bobbed, 0.8, 0.004, "#C2504F"),
    "old_tom": Face(
        "#E0A58A", "#D8D6D0", "#5D7F6A", lambda c: _shell({
            0: 0.12,
            78: 0.06,
            100: 0.115,
            180: 0.04
        }, {0: 0.17}, {
            50: -0.012,
            75: 0.009
        }, c) + moustache(c, 0.062, 0.014), 1.25, 0.011),
}
