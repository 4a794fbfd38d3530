"""What the body slot can wear."""

from dataclasses import dataclass

import numpy as np
from artkit.colour import shade
from artkit.mesh import Mesh, join
from artkit.shapes import box, column, cylinder, ellipsoid
from artkit.space import smoothstep

from .tailoring import (bind_arms, bind_legs, bind_trunk, buttons, collar, draped, pouch, ring, sleeve, strip,
                        trouser_leg, trunk, wrap)

BRASS, LEATHER, SHIRT = "#E0AE4A", "#5A3B26", "#F1EDE4"


@dataclass
class Outfit:
    """Colours, and what is worn over the plain cut: on the trunk, on each arm and on each leg."""

    jacket: str
    cuff: object
    trousers: str
    boots: str
    on_trunk: Mesh
    on_arm: Mesh = None
    on_leg: Mesh = None
    boot_height: float = 0.26
    sleeves: str = None

    def arms(self, sides=8):
        return bind_arms(join(sleeve(self.sleeves or self.jacket, self.cuff, sides), self.on_arm or ()))

    def body(self):
        seat = column([(0.83, 0.06, 0.07), (0.9, 0.18, 0.115), (1.0, 0.17, 0.11)], self.trousers, 8).smoothed(60)
        legs = join(trouser_leg(self.trousers, self.boots, self.boot_height), self.on_leg or ())
        mesh = join(bind_trunk(join(trunk(self.jacket), seat, self.on_trunk)), self.arms(), bind_legs(legs))
        return mesh.shaded(0.84 + 0.16 * smoothstep(0.1, 1.35, mesh.positions[:, 1]))


def _belt(colour, buckle=BRASS):
    return wrap(1.025, 1.075, colour) + draped(box((0.055, 0.042, 0.012), buckle).moved(0, 1.05, 0.008))


def _braces(colour, width=0.02, lift=0.008):
    path = [(0.085, 1.07, width), (0.1, 1.4, width), (0.115, 1.505, width)]
    return join(strip(path, colour, lift, back) for back in (False, True)).paired()


def _knee_pad(colour):
    return ellipsoid((0.055, 0.07, 0.03), colour, 6, 3).moved(0, 0.52, 0.068)


def _thigh_pocket(colour):
    return box((0.035, 0.13, 0.11), colour, 0.008).moved(0.083, 0.72, 0)


def _shirt_front(tie, lapel):
    lapels = strip([(0.006, 1.17, 0.004), (0.075, 1.41, 0.03), (0.068, 1.5, 0.014)], lapel, 0.011).paired()
    return join(strip([(0, 1.2, 0.008), (0, 1.42, 0.052), (0, 1.51, 0.05)], SHIRT, 0.003), lapels,
                collar(SHIRT, 0.035, girth=0.07),
                strip([(0, 1.22, 0.008), (0, 1.3, 0.02), (0, 1.47, 0.009), (0, 1.505, 0.016)], tie, 0.009))


def ranger(cloth, trousers, webbing, scarf):
    pack = join(pouch(0, 1.29, (0.23, 0.25, 0.085), webbing, back=True),
                cylinder((-0.15, 1.125, -0.16), (0.15, 1.125, -0.16), 0.045, shade(cloth, 0.75), sides=8))
    gear = join(_belt(LEATHER), _braces(webbing), pack, collar(scarf, 0.045, 0.004),
                strip([(0, 1.4, 0.003), (0, 1.5, 0.06)], scarf, 0.016),
                (pouch(x, 1.17, (0.07, 0.115, 0.04), webbing) for x in (-0.082, 0, 0.082)),
                pouch(0.14, 1.0, (0.07, 0.09, 0.045), LEATHER).paired(), buttons(0, (1.27, 1.34), BRASS))
    badge = box((0.014, 0.06, 0.055), BRASS, 0.004).moved(0.061, 1.36, 0)
    return Outfit(cloth, shade(cloth, 0.78), trousers, LEATHER, gear, badge,
                  _knee_pad(shade(webbing, 0.7)) + _thigh_pocket(shade(trousers, 1.12)))


def docker(jersey, overalls):
    bib = join(strip([(x, 1.1, 0.05), (x, 1.35, 0.045)], overalls, 0.007) for x in (-0.045, 0.045))
    gear = join(wrap(0.895, 1.14, overalls, 0.005), bib, _braces(overalls, 0.017, 0.01),
                buttons(0.092, [1.335], BRASS, 0.014).paired(),
                pouch(0, 1.24, (0.11, 0.09, 0.018), shade(overalls, 1.18)),
                collar(shade(jersey, 0.9), 0.055, girth=0.072), wrap(1.385, 1.41, SHIRT, 0.002),
                pouch(0.13, 0.97, (0.08, 0.12, 0.045), LEATHER))
    stripes = ring(1.33, 1.355, 0.068, SHIRT) + ring(1.28, 1.305, 0.065, SHIRT)
    return Outfit(jersey, shade(jersey, 0.8), overalls, "#D9A531", gear, stripes, boot_height=0.36)


def courier(jersey, overalls, bag=LEATHER):
    """A docker's working clothes, with the goods in a satchel slung across the chest to the hip."""
    outfit = docker(jersey, overalls)
    sling = join(strip([(0.1, 1.5, 0.022), (0.02, 1.3, 0.022), (-0.13, 1.02, 0.022)], bag, 0.014, back)
                 for back in (False, True))
    satchel = join(pouch(-0.15, 0.96, (0.2, 0.17, 0.07), bag),
                   draped(box((0.04, 0.03, 0.012), BRASS).moved(-0.15, 0.99, 0.05)))
    outfit.on_trunk = join(outfit.on_trunk, sling, satchel)
    return outfit


def suit(cloth, tie, shoes="#3A2820", trousers=None):
    skirts = column([(0.82, 0.208, 0.138), (0.92, 0.2, 0.133)], cloth, 16, 2.7).smoothed(40)
    gear = join(skirts, _shirt_front(tie, shade(cloth, 0.8)), buttons(0, (1.06, 1.13), BRASS),
                draped(box((0.05, 0.022, 0.012), tie).moved(-0.135, 1.345, 0.002)),
                draped(box((0.08, 0.022, 0.014), shade(cloth, 0.8)).moved(0.115, 1.0, 0.002)).paired())
    return Outfit(cloth, SHIRT, trousers or cloth, shoes, gear, boot_height=0.12)


def aviator():
    fleece, leather = "#EADCBE", "#8A5330"
    gear = join(wrap(0.895, 0.99, "#B9A276", 0.003), wrap(0.98, 1.04, fleece, 0.012), collar(fleece, 0.04, 0.03),
                collar("#C9433A", 0.05, girth=0.066),
                strip([(0.02, 1.33, 0.008), (0.085, 1.44, 0.042), (0.085, 1.5, 0.03)], fleece, 0.022).paired(),
                strip([(0, 1.04, 0.005), (0, 1.36, 0.005)], BRASS),
                pouch(0.1, 1.14, (0.09, 0.1, 0.018), shade(leather, 0.9)).paired(),
                draped(box((0.07, 0.016, 0.01), BRASS).moved(-0.125, 1.3, 0.004)),
                strip([(0.05, 1.2, 0.03), (0.03, 1.5, 0.025)], "#C9433A", 0.014, back=True))
    return Outfit(leather, fleece, "#B9A276", "#40291C", gear,
                  box((0.014, 0.06, 0.06), "#3F78B5", 0.006).moved(0.061, 1.36, 0), boot_height=0.4)


def _tufts(count, levels, size, seed):
    """Hanging leaves over a column of (y, half width, half depth)."""
    chance, levels = np.random.default_rng(seed), np.array(levels)
    for index in range(count):
        y, angle = np.interp(index / count, (0, 1), levels[[0, -1], 0]), index * 2.4
        out = np.array([np.sin(angle), 0, np.cos(angle)])
        root = out * [np.interp(y, levels[:, 0], levels[:, axis]) for axis in (1, 0, 2)] + (0, y, 0)
        colour = chance.choice(["#6F8A3C", "#4C6B34", "#9BA050", "#86713F"])
        yield cylinder(root, root + (out * 0.45 - (0, 1, 0)) * size * chance.uniform(0.8, 1.3), size * 0.3, colour, 0,
                       sides=3)


def ghillie():
    cloak = _tufts(100, [(0.95, 0.2, 0.14), (1.1, 0.18, 0.125), (1.42, 0.22, 0.14), (1.55, 0.1, 0.09)], 0.13, 1)
    # The sleeves' leaves hang down to the elbow from above it: on the forearm, or bent with it, they would stick out
    # of the arm's hit box.
    return Outfit("#4A5C33", "#39472A", "#535A36", "#3F3826", join(cloak, collar("#39472A", 0.055, 0.01)),
                  join(_tufts(24, [(1.2, 0.052, 0.055), (1.51, 0.06, 0.065)], 0.075, 2)),
                  join(_tufts(20, [(0.36, 0.065, 0.07), (0.88, 0.095, 0.105)], 0.11, 3)))


def armoured(cloth, plate, accent):
    gear = join(wrap(1.12, 1.41, plate, 0.016), _braces(plate, 0.032, 0.018), _belt("#23262C", "#9AA3AD"),
                collar(shade(cloth, 0.7), 0.06, girth=0.072),
                (pouch(x, 1.19, (0.068, 0.11, 0.06), shade(plate, 1.25)) for x in (-0.078, 0, 0.078)),
                (draped(box((0.14, 0.028, 0.012), accent).moved(0, 1.345, 0.022), back) for back in (False, True)),
                pouch(-0.09, 1.24, (0.07, 0.14, 0.07), plate, back=True),
                cylinder((-0.1, 1.3, -0.17), (-0.12, 1.6, -0.18), 0.004, "#23262C", sides=4))
    on_arm = ellipsoid((0.05, 0.075, 0.078), plate, 8).moved(0.036, 1.425, 0) + ring(1.28, 1.305, 0.065, accent)
    return Outfit(cloth, plate, shade(cloth, 0.9), "#282B31", gear, on_arm, _knee_pad(plate) + _thigh_pocket(plate))


def clerk():
    gear = join(wrap(0.895, 1.04, "#6F7C8C", 0.003), _belt(LEATHER), collar(SHIRT, 0.035, girth=0.07),
                strip([(0, 1.14, 0.008), (0, 1.2, 0.022), (0, 1.5, 0.011)], "#4DA8F0", 0.008),
                pouch(-0.11, 1.32, (0.06, 0.07, 0.01), SHIRT))
    return Outfit(SHIRT, "#D5D2CA", "#6F7C8C", LEATHER, gear, boot_height=0.12)


OUTFITS = {
    "ranger": lambda: ranger("#6B7C47", "#575F40", "#A08C5E", "#C8553A"),
    "ranger_sand": lambda: ranger("#CDB382", "#A68F66", "#70603F", "#3E8C8A"),
    "ranger_slate": lambda: ranger("#66788E", "#495465", "#353C47", "#E0AE4A"),
    "docker": lambda: docker("#35507E", "#5E86AE"),
    "docker_rust": lambda: docker("#C2572F", "#57504A"),
    "gentleman": lambda: suit("#4A4E5C", "#B8323A"),
    "gentleman_ivory": lambda: suit("#E2D7BC", "#2B8C85", "#7A4A2A"),
    "aviator": aviator,
    "ghillie": ghillie,
    "nightwatch": lambda: armoured("#3B4663", "#2B303A", "#4FD6E0"),
}
