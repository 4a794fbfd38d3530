"""The pieces that rifles are put together from. Outlines are (z, y), as seen from the side.

Furniture is left pale: its colour comes from the factory finish or from a paint.
"""

import numpy as np
from artkit.mesh import join
from artkit.shapes import box, cylinder, ellipsoid, extrude, lathe, rounded, slab, tube

from .layout import BOLT_KNOB, BORE, RAIL

PALE = "#DCDCDC"
GUNMETAL, BLACK, STEEL, BRASS, RUBBER = "#5A636F", "#383D45", "#A3ACB6", "#D4A040", "#303338"


def panel(outline, width, colour=PALE, corner=0.014, bevel=0.006):
    return slab(rounded(outline, corner), width, colour, min(bevel, width / 3))


def block(z0, z1, y0, y1, width, colour=PALE, bevel=0.004):
    return box((width, y1 - y0, z1 - z0), colour, bevel).moved(0, (y0 + y1) / 2, (z0 + z1) / 2)


def turned(profile, colour=GUNMETAL, height=BORE, sides=10):
    return lathe(profile, colour, sides).moved(0, height, 0)


def band(z, radius, colour, width=0.012, height=BORE):
    return turned([(z - width / 2, radius), (z + width / 2, radius)], colour, height)


def strap(z, colour, width=0.052, top=0.074):
    """A band round the barrel and the fore-end."""
    outline = rounded([(-width / 2, 0.012), (width / 2, 0.012), (width / 2, top), (-width / 2, top)], 0.016)
    return extrude(outline, 0.016, colour).moved(0, 0, z)


def rod(points, radius, colour=GUNMETAL):
    return tube([(0, y, z) for z, y in points], radius, colour, up=(1, 0, 0))


def barrel(muzzle, radius=0.011, colour=GUNMETAL):
    return join(turned([(0.16, radius * 1.5), (0.3, radius * 1.2), (muzzle - 0.02, radius)], colour),
                band(muzzle - 0.012, radius * 1.2, colour, 0.024), band(muzzle, radius * 0.6, "#101114", 0.002))


def slots(z0, z1, count, y, width, height=0.009):
    """A row of dark openings through a part that is `width` wide."""
    pitch = (z1 - z0) / count
    return join(
        block(z, z + pitch * 0.65, y - height / 2, y + height / 2, width + 0.002, "#1C1E22", 0)
        for z in np.linspace(z0, z1, count, endpoint=False))


def rail(z0, z1):
    teeth = (block(z, z + 0.011, RAIL - 0.005, RAIL, 0.022, GUNMETAL, 0) for z in np.arange(z0, z1 - 0.011, 0.022))
    return join(block(z0, z1, RAIL - 0.014, RAIL - 0.004, 0.018, BLACK, 0), teeth)


def pins(points, width, colour=STEEL, radius=0.0045):
    return join(
        cylinder((-width / 2 - 0.002, y, z), (width / 2 + 0.002, y, z), radius, colour, sides=6) for z, y in points)


def trigger(colour=GUNMETAL):
    guard = [(0, y, z) for z, y in ((0.04, 0.008), (0.04, -0.022), (0.024, -0.036), (-0.015, -0.036), (-0.04, -0.02))]
    return join(
        tube(guard, 0.003, colour, 4, flatness=2.6, up=(1, 0, 0)),
        slab([(-0.006, 0.008), (0.004, 0.008), (0.002, -0.012), (0.011, -0.026), (-0.004, -0.016)], 0.006, STEEL))


def round_receiver(colour=GUNMETAL):
    port = box((0.012, 0.014, 0.07), "#16181B").moved(0.014, BORE + 0.008, 0.085)
    return join(turned([(-0.03, 0.017), (-0.02, 0.02), (0.17, 0.02), (0.18, 0.016)], colour), port, rail(-0.01, 0.14))


def boxed_receiver(z0, z1, width, colour=GUNMETAL, bottom=0.008):
    outline = [(z0, bottom), (z0, 0.058), (z0 + 0.025, 0.077), (z1, 0.077), (z1, bottom)]
    port = box((0.004, 0.016, 0.075), "#16181B").moved(width / 2, BORE, 0.085)
    return join(panel(outline, width, colour, 0.005, 0.005), port, pins([(z0 + 0.025, 0.024), (z1 - 0.02, 0.024)],
                                                                        width))


def pistol_grip(colour=PALE):
    return panel([(-0.02, 0.014), (-0.033, -0.03), (-0.052, -0.105), (-0.102, -0.095), (-0.08, -0.02), (-0.09, 0.014)],
                 0.033, colour)


def butt_pad(z, y0, y1, colour=RUBBER, width=0.046):
    return panel([(z + 0.004, y0), (z + 0.004, y1), (z - 0.02, y1), (z - 0.014, (y0 + y1) / 2), (z - 0.02, y0)], width,
                 colour, 0.006)


def sporter_stock(fore_end, comb=0.036, toe=-0.098, belly=0.0, width=0.046):
    """A one-piece stock with a curved wrist."""
    return panel([(-0.34, comb - 0.006), (-0.16, comb), (-0.115, 0.016), (-0.04, 0.05), (fore_end, 0.053),
                  (fore_end + 0.012, 0.034), (fore_end - 0.02, 0.018), (0.15, belly), (-0.022, 0.002), (-0.048, -0.03),
                  (-0.062, -0.088), (-0.112, -0.08), (-0.128, -0.044), (-0.34, toe)], width, corner=0.024, bevel=0.01)


def front_sight(z, height=0.03, colour=GUNMETAL):
    return slab([(z - 0.028, BORE), (z - 0.006, BORE + height), (z + 0.002, BORE + height), (z + 0.006, BORE)], 0.007,
                colour)


def folded_bipod(z, reach=0.19):
    leg = cylinder((0.02, 0.002, z), (0.024, 0.008, z + reach), 0.0065, BLACK, sides=6)
    foot = cylinder((0.024, 0.008, z + reach), (0.024, 0.008, z + reach + 0.02), 0.01, RUBBER, sides=6)
    return join(block(z - 0.02, z + 0.015, -0.008, 0.022, 0.05, GUNMETAL), (leg + foot).paired())


def bolt_handle(colour=STEEL, knob=BLACK):
    """About the bolt's seat."""
    body = lathe([(-0.055, 0.007), (-0.045, 0.013), (-0.025, 0.014), (-0.02, 0.011), (0.11, 0.011)], colour, 8)
    return join(body, tube([(0, 0, 0), (0.034, 0.002, -0.003), BOLT_KNOB], 0.0045, colour),
                ellipsoid(0.0115, knob, 8).moved(BOLT_KNOB))


def charging_handle():
    return cylinder((0.015, 0, 0.11), (0.052, 0, 0.11), 0.005, STEEL, 0.0075, 6)


def magazine(depth, curve=0.0, colour=BLACK, length=0.074, width=0.028):
    """About the magazine's seat."""
    steps = [(curve * share**2, -depth * share, curve * share**2 * 0.3) for share in (0, 0.4, 0.7, 1)]
    outline = [(z + length / 2, y + tilt) for z, y, tilt in steps] + [(z - length / 2, y - tilt)
                                                                      for z, y, tilt in reversed(steps)]
    ribs = (tube([(0, y * 0.88, z * 0.8 + side * length / 5)
                  for z, y, _ in steps], 0.003, GUNMETAL, 4, width / 0.004, (1, 0, 0)) for side in (-1, 1))
    return join(slab(outline, width, colour, 0.003), ribs)
