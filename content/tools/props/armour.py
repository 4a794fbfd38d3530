"""Armour and belts, as the armour room shows them. A grade is the colours of its cloth, plates and trim."""

from artkit.mesh import join
from artkit.shapes import box, column, ellipsoid, extrude, rounded, tube

from figures.gloves import Gloves
from figures.headgear import helmet
from figures.tailoring import pouch, strip, wrap

from .supplies import BRASS, SILVER, star

GRADES = [("#8C7E5A", "#6B7C47", "#5A3B26"), ("#4C5666", "#7F93AB", SILVER), ("#474C57", "#6A7280", BRASS)]


def _plate(outline, colour, depth=0.024):
    return extrude(rounded(outline, 0.02), depth, colour, 0.007)


def vest(cloth, plate, trim):
    straps = tube([(0.115, 1.38, 0.125), (0.12, 1.48, 0.09), (0.12, 1.515, 0), (0.12, 1.48, -0.1),
                   (0.115, 1.38, -0.13)], 0.012, cloth, 6, 3.2, (1, 0, 0))
    breast = _plate([(-0.13, 1.22), (0.13, 1.22), (0.14, 1.35), (0.09, 1.43), (-0.09, 1.43), (-0.14, 1.35)],
                    plate).moved(0, 0, 0.152)
    return join(wrap(1.06, 1.4, cloth, 0.012), straps.paired(), breast,
                star(0.045, 0.01, trim).moved(0, 1.33, 0.165), wrap(1.05, 1.08, trim, 0.018),
                (pouch(x, 1.15, (0.075, 0.11, 0.055), plate) for x in (-0.088, 0, 0.088)),
                strip([(0, 1.1, 0.08), (0, 1.42, 0.08)], plate, 0.02, back=True))


def gauntlets(cloth, plate, trim):
    glove = Gloves(cloth, plate, cuff=0.075, plated=True).mesh(True, ["Right"]).moved(-0.212, -0.84, 0)
    glove += box((0.012, 0.03, 0.03), trim, 0.004).moved(0.045, 0.085, 0)
    return glove.turned(yaw=-90).turned(roll=172).moved(-0.1, 0, 0).paired()


def headguard(cloth, plate, trim):
    ear = ellipsoid((0.022, 0.045, 0.04), cloth, 8).moved(0.112, 0.095, 0.012)
    return join(helmet(plate), ear.paired(),
                box((0.03, 0.02, 0.15), trim, 0.006).moved(0, 0.25, 0),
                ellipsoid((0.092, 0.11, 0.098), "#1E2228").moved(0, 0.095, 0.005))


def greaves(cloth, plate, trim):
    sock = column([(0, 0.05, 0.052), (0.2, 0.068, 0.07), (0.34, 0.066, 0.068), (0.42, 0.072, 0.072)], cloth,
                  10).smoothed()
    shin = _plate([(-0.036, 0.01), (0.036, 0.01), (0.056, 0.26), (-0.056, 0.26)], plate,
                  0.04).turned(3).moved(0, 0, 0.05)
    bands = (column([(y, radius, radius), (y + 0.022, radius + 0.002, radius + 0.002)], trim, 10).smoothed()
             for y, radius in ((0.05, 0.06), (0.19, 0.073)))
    return join(sock, shin, bands,
                ellipsoid((0.062, 0.07, 0.042), plate, 8, 3).moved(0, 0.34, 0.06)).moved(0.09, 0, 0).paired()


def belt(cloth, plate, trim):
    band = column([(1.02, 0.19, 0.13), (1.08, 0.18, 0.124)], cloth, 16, 2.7, capped=False).smoothed()
    return join(band,
                band.inside_out().shaded(0.6),
                box((0.07, 0.07, 0.016), trim, 0.006).moved(0, 1.05, 0.13),
                pouch(0.1, 1.035, (0.075, 0.11, 0.045), plate).paired())


PIECES = {piece.__name__: piece for piece in (vest, gauntlets, headguard, greaves, belt)}
