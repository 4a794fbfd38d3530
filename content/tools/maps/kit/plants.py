"""Trees, hedges and rocks."""

import functools
import itertools
from dataclasses import replace

import numpy as np
from artkit.mesh import Mesh, join
from artkit.shapes import box, column, loft, oval, tube

from .ground import contact_shadow

BARK = "#7A5B3E"
# tints of the beds in a rock face
STRATA = [(1, 1, 1), (0.95, 0.84, 0.74), (1.04, 1.04, 1.02), (0.86, 0.84, 0.82), (1, 0.92, 0.8)]
PALM_LEAN = 0.9  # metres that a palm's top stands aside from its foot
PALM_RADII = (0.24, 0.14)  # of its trunk, at the foot and at the top, in metres
PALM_PIECES = 4  # boxes up the bend of a trunk, for the bullets


def _darker_below(mesh, low=0.72):
    bottom, top = mesh.bounds()
    return mesh.shaded(low + (1.08 - low) * (mesh.positions[:, 1] - bottom[1]) / (top[1] - bottom[1]))


def _frond(length, lift, colour):
    along = np.linspace(0, 1, 5)
    spine = np.column_stack([0 * along, length * (lift * along - 0.62 * along ** 2), length * along])
    widths = np.array([0.05, 0.42, 0.5, 0.36, 0.0])[:, None]
    halves = []
    for edge in (spine + widths * (1, -0.45, 0), spine + widths * (-1, -0.45, 0)):
        half = Mesh.of_triangles(np.stack([spine[:-1], spine[1:], edge[1:], spine[:-1], edge[1:], edge[:-1]], 1),
                                 colour)
        halves.append(half if half.normals[:, 1].sum() > 0 else half.inside_out())
    return join(halves)


def _palm_spine(height, along):
    return np.column_stack([PALM_LEAN * along ** 2, height * along, 0 * along])


@functools.cache
def _palm(height):
    along = np.linspace(0, 1, 5)
    spine = _palm_spine(height, along)
    crown = join(_frond(3.1 - index % 2 * 0.5, (0.3, 0.85)[index % 2],
                        ("#3F7D3C", "#5C9C45")[index % 2]).turned(yaw=index * 30)
                 for index in range(12))
    return tube(spine, np.linspace(*PALM_RADII, 5), "#9A7F5E", up=(0, 0, 1)), crown.moved(*spine[-1])


def palm(site):
    height = site.random.choice((7, 8, 9))
    trunk, crown = _palm(height)
    with site.at(yaw=site.random.uniform(0, 360)):
        site.add("paint", trunk)
        site.add("cloth", crown)
        # The trunk hides a man from its foot to its crown, so it stops a bullet as far up; the leaves stop neither.
        ends = _palm_spine(height, np.linspace(0, 1, PALM_PIECES + 1))
        radii = np.linspace(*PALM_RADII, PALM_PIECES + 1)
        for (low_x, low_y, _), (high_x, high_y, _), radius in zip(ends[:-1], ends[1:], radii):
            site.collider("planks", (high_x - low_x + 2 * radius, high_y - low_y, 2 * radius),
                          ((low_x + high_x) / 2, low_y, 0))


@functools.cache
def _pine():
    tiers = [_darker_below(column([(y, radius, radius), (y + 3.4, 0.02, 0.02)], "#3B6B48", 7)).turned(yaw=y * 40)
             for y, radius in ((1.3, 2.2), (3.2, 1.7), (5.0, 1.15))]
    return join(column([(-1, 0.25, 0.25), (2, 0.2, 0.2)], BARK, 5, capped=False), tiers)


def pine(site):
    site.add("paint", _pine().scaled(site.random.uniform(0.8, 1.5)).shaded(site.random.uniform(0.82, 1.15)))


def _lump_rings(site, radii, sides):
    levels = ((-0.8, 0.55), (-0.25, 1.0), (0.45, 0.88), (0.92, 0.4))
    rings = [[(x * site.random.uniform(0.85, 1.1), y + site.random.uniform(-0.1, 0.1),
               z * site.random.uniform(0.85, 1.1))
              for x, z in oval(radius, radius, sides)] for y, radius in levels]
    return np.array(rings) * radii


def _lump(site, radii, colour, sides=7):
    return _darker_below(loft(_lump_rings(site, radii, sides), site.vary(colour, 0.1)))


def bush(site, colour="#3E8046", radius=0.9):
    site.add("paint", _lump(site, (radius, radius * 0.8, radius), colour).smoothed(70).moved(0, radius * 0.55, 0))


def tree(site, colour="#3E8046"):
    size = site.random.uniform(0.85, 1.25)
    crowns = [_lump(site, (radius, radius * 0.8, radius), colour).moved(*at)
              for radius, at in ((2.3, (0, 4.6, 0)), (1.5, (1.6, 3.7, 0.6)), (1.6, (-1.3, 3.8, -0.8)))]
    trunk = column([(0, 0.3, 0.3), (3.5, 0.18, 0.18)], BARK, 6, capped=False)
    site.add("paint", join(trunk, crowns).scaled(size).turned(yaw=site.random.uniform(0, 360)))


def hedge(site, length, height=1.0):
    site.add("grass", _darker_below(box((length, height, 1.0), "#2F7043", 0.12)).moved(0, height / 2, 0))
    site.collider("grass", (length, height, 1.0), density="Penetrable")
    contact_shadow(site, length, 1.0, reach=0.6)


def turf(site, colour, radius):
    """A ragged patch of grass."""
    edge = [(x * reach, 0.03, z * reach) for x, z in oval(radius, radius * 0.7, 16)
            for reach in [site.random.uniform(0.7, 1.1)]]
    patch = Mesh.of_triangles([[(0, 0.03, 0), b, a] for a, b in zip(edge, edge[1:] + edge[:1])], colour)
    site.add("grass", patch)


def boulder(site, colour, radius=1.4):
    """A box for each band between two rings, a little inside their outline, so that its rounded sides stop a bullet
    where they are drawn and its flanks stop none in the air beside them."""
    inside = 0.85
    lift = radius * 0.4
    rings = _lump_rings(site, (radius, radius * 0.75, radius * 0.85), 6)
    site.add("rock", _darker_below(loft(rings, site.vary(colour, 0.1))).moved(0, lift, 0))
    for low, high in itertools.pairwise(rings):
        band = np.concatenate((low, high))
        bottom, top = low[:, 1].mean() + lift, high[:, 1].mean() + lift
        width, depth = (2 * inside * (np.abs(low[:, axis]).max() + np.abs(high[:, axis]).max()) / 2 for axis in (0, 2))
        site.collider("rock", (width, top - max(bottom, 0), depth), (band[:, 0].mean(), max(bottom, 0),
                                                                    band[:, 2].mean()), "Unpenetrable")


def crag(site, colour, top_colour, size):
    """A block of cut rock with a flat top of `size`, whose front edge is at z = 0. Its faces lean outwards."""
    width, height, depth = size
    across, along = (np.linspace(-0.5, 0.5, max(3, int(side / 3.5)), endpoint=False) for side in (width, depth))
    outline = np.array([(t, -0.5) for t in across] + [(0.5, t) for t in along] +
                       [(-t, 0.5) for t in across] + [(-0.5, -t) for t in along])
    outward = outline / np.abs(outline).max(1, keepdims=True)
    rings = []
    for y in np.linspace(-0.3, height, max(2, int(height / 3) + 1)):
        bulge = np.array([site.random.uniform(0, 1.0 if y < height else 0.35)
                          for _ in outline])[:, None] + (height - y) * 0.09
        flat = outline * (width, depth) + outward * bulge
        rings.append(np.column_stack([flat[:, 0], np.full(len(flat), y), flat[:, 1] - depth / 2]))
    mesh = loft(rings, site.vary(colour))
    mesh = mesh.select(mesh.normals[:, 1] > -0.9)
    is_top = mesh.normals[:, 1] > 0.95
    faces = mesh.select(~is_top)
    strata = np.array(STRATA)[(faces.centres()[:, 1] // 3).astype(int) % len(STRATA)]
    facets = np.repeat([site.random.uniform(0.95, 1.04) for _ in range(len(faces))], 3)
    site.add("rock", _darker_below(replace(faces, colours=faces.colours * strata).shaded(facets), 0.84))
    site.add("sand", mesh.select(is_top).painted(top_colour))
    _stepped_collider(site, rings, (len(across), len(along)))


def _stepped_collider(site, rings, counts):
    """A box for each band between two rings of a crag, whose sides stand where that band's faces stand on average,
    so that a bullet stops at the lean and the bulges of the rock that is drawn, and not metres behind them."""
    across, along = counts
    sides = np.cumsum([0, across, along, across, along])  # the outline runs along the back, +x, the front and -x
    for low, high in itertools.pairwise(rings):
        band = [np.concatenate((low[start:end], high[start:end])) for start, end in itertools.pairwise(sides)]
        back, right, front, left = (band[side][:, axis].mean() for side, axis in enumerate((2, 0, 2, 0)))
        bottom = low[0, 1]
        site.collider("rock", (right - left, high[0, 1] - bottom, front - back),
                      ((right + left) / 2, bottom, (front + back) / 2), "Unpenetrable")
