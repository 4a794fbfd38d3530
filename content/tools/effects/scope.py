"""What is seen through a scope. Coordinates run from -1 to 1 across the lens, with y down."""

import numpy as np
from artkit.space import smoothstep
from artkit.texture import grid, with_alpha
from PIL import Image, ImageDraw

INK, LIT = (10, 12, 14, 255), (255, 64, 48, 255)
FINE, POST = 0.004, 0.02
ARMS = ((1, 0), (-1, 0), (0, 1), (0, -1))
LENS_SHARE = 0.94  # of the surround's picture that is open


class Glass:
    """A reticle being drawn. `weight` thickens every line, for small pictures."""

    OVERSIZE = 2

    def __init__(self, size, weight=1.0):
        self.image = Image.new("RGBA", (size * self.OVERSIZE, ) * 2, (*INK[:3], 0))
        self.pen, self.half, self.weight = ImageDraw.Draw(self.image), size * self.OVERSIZE / 2, weight

    def _pixels(self, *values):
        return [(value + 1) * self.half - 0.5 for value in values]

    def _thickness(self, width):
        return max(1, round(max(width, FINE * self.weight) * self.half))

    def line(self, x0, y0, x1, y1, width=FINE, colour=INK):
        self.pen.line(self._pixels(x0, y0, x1, y1), colour, self._thickness(width))

    def arms(self, start, end, width=FINE, directions=ARMS, colour=INK):
        for x, y in directions:
            self.line(x * start, y * start, x * end, y * end, width, colour)

    def ticks(self, distances, reach, directions=ARMS):
        for distance in distances:
            for x, y in directions:
                self.line(x * distance - y * reach, y * distance - x * reach, x * distance + y * reach,
                          y * distance + x * reach)

    def dot(self, x, y, radius, colour=INK):
        radius *= self.weight**0.5
        self.pen.ellipse(self._pixels(x - radius, y - radius, x + radius, y + radius), colour)

    def circle(self, radius, width=FINE, colour=INK):
        self.pen.ellipse(self._pixels(-radius, -radius, radius, radius), None, colour, self._thickness(width))

    def picture(self):
        return self.image.reduce(self.OVERSIZE)


def duplex(glass):
    glass.arms(0.02, 1)
    glass.arms(0.42, 1, POST)
    glass.ticks((0.1, 0.2, 0.3), 0.014)
    glass.dot(0, 0, 0.007, LIT)


def dotted(glass):
    glass.arms(0, 1)
    glass.arms(0.6, 1, POST)
    for step in np.arange(1, 5) * 0.12:
        for x, y in ARMS:
            glass.dot(x * step, y * step, 0.009)


def three_posts(glass):
    glass.arms(0.03, 1, directions=ARMS[:3])
    glass.arms(0.2, 1, POST * 2, ARMS[:3])
    glass.dot(0, 0, 0.009, LIT)


def chevrons(glass):
    for y, size, colour in ((0, 0.05, LIT), (0.14, 0.03, INK), (0.26, 0.03, INK), (0.38, 0.03, INK)):
        for side in (-1, 1):
            glass.line(0, y, side * size * 0.7, y + size, FINE * 1.6, colour)
    glass.arms(0.12, 1, directions=ARMS[:2])
    glass.ticks(np.arange(1, 6) * 0.12, 0.022, ARMS[:2])
    glass.line(0, 0.48, 0, 1, POST / 2)


def halo(glass):
    glass.circle(0.16, FINE * 1.6, LIT)
    glass.arms(0.16, 1)
    glass.circle(0.55)
    glass.arms(0.55, 1, POST * 0.7)
    glass.dot(0, 0, 0.008, LIT)


def ladder(glass):
    glass.arms(0.05, 1)
    glass.arms(0, 0.03, FINE * 1.3, colour=LIT)
    glass.arms(0.75, 1, POST)
    glass.ticks(np.arange(1, 7) * 0.1, 0.016)
    for row in range(1, 6):
        for column in range(-row, row + 1):
            glass.dot(column * 0.06, row * 0.1, 0.005)


RETICLES = [duplex, dotted, three_posts, chevrons, halo, ladder]


def reticle(design, size, weight=1.0):
    glass = Glass(size, weight)
    design(glass)
    return glass.picture()


def surround(size):
    """Black outside the lens, with a dim bevel, and shadow creeping in from the rim."""
    x, y = grid(size)
    radius = np.hypot(x, y) / LENS_SHARE
    bevel = np.exp(-((radius - 1.02) / 0.012)**2) * (0.1 + 0.08 * (y - x))
    return with_alpha(
        np.clip(bevel, 0, 1)[..., None] * (0.8, 0.9, 1),
        np.maximum(smoothstep(0.995, 1, radius), 0.75 * smoothstep(0.78, 1.05, radius)**2))
