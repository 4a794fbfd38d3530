"""Hats and glasses, about the head bone."""

import numpy as np
from artkit.colour import shade
from artkit.mesh import join
from artkit.shapes import box, column, cylinder, ellipsoid, extrude, loft, oval, rounded, tube

from .heads import EYE_X, EYE_Y, SQUARENESS

BRASS = "#E0AE4A"
HAT_LINE = 0.15
FIT = (0.103, 0.119)  # half width and depth that clear every hair style


def _crown(levels, colour):
    """Levels are (height above the hat line, share of the fit), with z and x offsets if wanted."""
    return column([(HAT_LINE + y, FIT[0] * size, FIT[1] * size, *offsets) for y, size, *offsets in levels], colour, 16,
                  SQUARENESS).smoothed(40)


def _brim(width, colour, droop, curl=0.0):
    circle = oval(1, 1, 16)

    def ring(reach, y):
        edge = reach / width
        return np.column_stack([
            circle[:, 0] * (FIT[0] * 0.95 + reach), HAT_LINE + y + edge * (curl * circle[:, 0]**2 - droop),
            circle[:, 1] * (FIT[1] * 0.95 + reach)
        ])

    return loft([ring(0, -0.002), ring(width, 0), ring(width, 0.005), ring(0, 0.008)], colour).smoothed(40)


def field_cap(colour):
    peak = extrude(rounded([(-0.085, 0), (0.085, 0), (0.07, 0.105), (-0.07, 0.105)], 0.04), 0.008,
                   shade(colour, 0.8)).turned(98)
    return join(_crown([(0, 1), (0.07, 0.97), (0.086, 0.88, 0.004), (0.09, 0.5)], colour),
                _crown([(-0.002, 1.02), (0.02, 1.02)], shade(colour, 0.8)), peak.moved(0, HAT_LINE + 0.01, 0.075),
                box((0.022, 0.022, 0.006), BRASS).turned(roll=45).moved(0, HAT_LINE + 0.048, 0.116))


def beret(colour):
    felt = _crown([(0.014, 1), (0.036, 1.2, 0, 0.018), (0.062, 1.16, 0, 0.02), (0.088, 0.72, 0, 0.01), (0.094, 0.1)],
                  colour)
    badge = ellipsoid((0.013, 0.017, 0.005), BRASS, 6).turned(yaw=-20).moved(-0.036, HAT_LINE + 0.044, 0.134)
    return join(felt, badge, _crown([(0, 1), (0.016, 1.02)],
                                    "#2A2422")).moved(0, -HAT_LINE, 0).turned(roll=-9).moved(0, HAT_LINE + 0.004, 0)


def bush_hat():
    cloth = "#A6955F"
    return join(
        _crown([(0, 1), (0.07, 0.92), (0.088, 0.78), (0.092, 0.1)], cloth),
        _crown([(0.004, 1.03), (0.028, 1)], "#5F6B3C"), _brim(0.072, shade(cloth, 0.94), 0.026, 0.012),
        tube([(0.102, 0.16, 0.02), (0.112, 0.21, -0.03), (0.11, 0.25, -0.1)], (0.004, 0.013, 0.002), "#C8553A", 4))


def fedora(felt="#4B4650", ribbon="#A83238"):
    return join(_crown([(0, 1), (0.075, 0.88), (0.108, 0.74), (0.112, 0.6), (0.096, 0.2)], felt),
                _crown([(0.004, 1.02), (0.034, 0.975)], ribbon), _brim(0.058, felt, 0.008, 0.028))


def helmet(colour="#5B6748"):
    dome = _crown([(-0.006, 1.13), (0.004, 1.1), (0.045, 1.05), (0.08, 0.82), (0.1, 0.46), (0.106, 0.05)], colour)
    skirt = column([(0.085, 0.116, 0.09, -0.045), (0.15, 0.113, 0.1, -0.03)], colour, 12, 2.8).smoothed(40)
    strap = tube([(0.1, 0.13, 0.02), (0.08, 0.03, 0.035), (0.045, -0.014, 0.055), (0, -0.026, 0.066)], 0.005, "#2E2B26",
                 4)
    return join(dome, skirt, strap.paired(), _crown([(0.016, 1.11), (0.034, 1.09)], "#2E2B26"),
                box((0.036, 0.04, 0.016), "#353A42", 0.004).turned(-18).moved(0, 0.198, 0.122))


def _lens(outline, glass, rim, depth=0.003, border=1.14):
    outline = np.asarray(outline)
    glint = box((0.004, 0.02, 0.001), "#DDEEF8").turned(roll=-35).moved(-0.006, 0.003, depth / 2 + 0.0015)
    return join(extrude(outline * border, depth, rim), extrude(outline, depth + 0.002, glass),
                glint).turned(yaw=9).moved(EYE_X + 0.002, EYE_Y - 0.002, 0.112)


def aviators():
    lens = _lens(rounded([(-0.024, 0.016), (0.028, 0.016), (0.026, -0.024), (-0.012, -0.02)], 0.014), "#27343D", BRASS)
    frame = tube([(0, 0.12, 0.117), (0.066, 0.118, 0.107), (0.088, 0.118, 0.06), (0.092, 0.114, -0.01)], 0.0022, BRASS,
                 4)
    return (lens + frame).paired()


def goggles():
    strap = column([(0.096, 0.094, 0.108), (0.12, 0.095, 0.108)], "#4A3122", 16, SQUARENESS).smoothed(40)
    return _lens(oval(0.024, 0.021, 10), "#F09A3C", "#8C949E", 0.024, 1.28).paired() + strap


def monocle():
    angles = np.linspace(0, 2 * np.pi, 13)
    rim = tube(
        np.column_stack(
            [EYE_X + 0.022 * np.cos(angles), EYE_Y + 0.022 * np.sin(angles), 0.107 - 0.006 * np.cos(angles)]), 0.003,
        BRASS, 4, up=(0, 0, 1))
    chain = tube([(0.058, 0.1, 0.1), (0.07, 0.04, 0.09), (0.082, 0.012, 0.06), (0.088, 0.035, 0.025),
                  (0.089, 0.075, 0.004)], 0.0016, BRASS, 4)
    return join(rim, chain, cylinder((0.058, 0.1, 0.097), (0.058, 0.1, 0.105), 0.005, BRASS, sides=6))


HATS = {
    "field_cap": lambda: field_cap("#66753F"),
    "field_cap_sand": lambda: field_cap("#CDB382"),
    "beret": lambda: beret("#35604A"),
    "beret_crimson": lambda: beret("#AE2C38"),
    "bush_hat": bush_hat,
    "fedora": fedora,
    "helmet": helmet
}
GLASSES = {"aviators": aviators, "goggles": goggles, "monocle": monocle}
