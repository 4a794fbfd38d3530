"""Closed solids to build models from. All are centred on the origin unless they take points."""

import numpy as np

from .mesh import Mesh, join
from .space import UP, Placement, length, look, unit, vec

BEVEL_LIGHT = 1.16  # bevels are painted lighter, as if worn, so that edges read in flat light


def _area(outline):
    following = np.roll(outline, -1, 0)
    return (outline[:, 0] * following[:, 1] - outline[:, 1] * following[:, 0]).sum() / 2


def _ears(outline):
    """Triangulates a simple anticlockwise polygon."""
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    def is_ear(corner):
        a, b, c = (points[index] for index in corner)
        return side(a, b, c) > 0 and not any(
            min(side(a, b, points[i]), side(b, c, points[i]), side(c, a, points[i])) > 0
            for i in left if i not in corner)

    points, left, triangles = outline.tolist(), list(range(len(outline))), []
    while len(left) > 2:
        corners = [(left[i - 2], left[i - 1], left[i]) for i in range(len(left))]
        ear = next(filter(is_ear, corners), corners[0])
        triangles.append(ear)
        left.remove(ear[1])
    return np.array(triangles)


def _inset(outline, distance):
    along = unit(np.roll(outline, -1, 0) - outline)
    inward = np.column_stack([-along[:, 1], along[:, 0]])
    before = np.roll(inward, 1, 0)
    return outline + distance * (inward + before) / np.maximum(1 + (inward * before).sum(1), 0.4)[:, None]


def _walls(rings):
    low, high = rings[:-1], rings[1:]
    low_next, high_next = np.roll(low, -1, 1), np.roll(high, -1, 1)
    return np.stack([low, low_next, high_next, low, high_next, high], 2).reshape(-1, 3, 3)


def _fan(ring):
    return np.stack([np.broadcast_to(ring.mean(0), ring.shape), ring, np.roll(ring, -1, 0)], 1)


def loft(rings, colour, capped=True):
    """A skin over rings of equally many points, each convex if it is an end. Either winding will do."""
    rings = np.asarray(rings, dtype=float)
    walls = _walls(rings)
    closed = np.concatenate([walls, _fan(rings[0][::-1]), _fan(rings[-1])])
    mesh = Mesh.of_triangles(closed if capped else walls, colour)
    return mesh if np.linalg.det(closed).sum() >= 0 else mesh.inside_out()


def oval(width, depth, sides=12, squareness=2.0):
    """An outline with these half sizes: an ellipse at squareness 2, a rounded rectangle above."""
    angles = (np.arange(sides) + 0.5) * 2 * np.pi / sides
    circle = np.column_stack([np.cos(angles), np.sin(angles)])
    return np.sign(circle) * np.abs(circle)**(2 / squareness) * (width, depth)


def column(levels, colour, sides=12, squareness=2.0, capped=True):
    """Ovals stacked along y. A level is (y, half width, half depth), with z and x offsets if wanted."""
    rings = []
    for y, width, depth, z, x in ((*level, 0, 0)[:5] for level in levels):
        outline = oval(width, depth, sides, squareness)
        rings.append(np.column_stack([outline[:, 0] + x, np.full(sides, y), outline[:, 1] + z]))
    return loft(rings, colour, capped)


def lathe(profile, colour, sides=12, capped=True):
    """Turns a profile of (z, radius) about the z axis."""
    circle = oval(1, 1, sides)
    rings = [np.column_stack([circle * radius, np.full(sides, z)]) for z, radius in profile]
    return loft(rings, colour, capped).smoothed(min(360 / sides + 3, 48))


def cylinder(start, end, radius, colour, end_radius=None, sides=10):
    start, span = vec(start), vec(end) - vec(start)
    profile = [(0, radius), (length(span), radius if end_radius is None else end_radius)]
    return lathe(profile, colour, sides).placed(Placement(start, look(span)))


def tube(points, radius, colour, sides=6, flatness=1.0, up=UP):
    """A hose along `points`, with one radius or one for each point; a strap when `flatness` is small."""
    points = np.asarray(points, dtype=float)
    steps = unit(np.diff(points, axis=0))
    tangents = unit(np.concatenate([steps[:1], steps[:-1] + steps[1:], steps[-1:]]))
    outline, rings = oval(1, flatness, sides), []
    for point, tangent, size in zip(points, tangents, np.broadcast_to(radius, len(points))):
        right, up = (Placement(rotation=look(tangent, up)).matrix()[:3, axis] for axis in (0, 1))
        rings.append(point + size * (outline[:, :1] * right + outline[:, 1:] * up))
    return loft(rings, colour).smoothed(65)


def ellipsoid(radii, colour, sides=10, squareness=2.0):
    x, y, z = vec(radii) * np.ones(3)
    angles = np.linspace(0, np.pi, sides // 2 + 2)
    levels = [(-np.cos(angle) * y, np.sin(angle) * x, np.sin(angle) * z) for angle in angles]
    return column(levels, colour, sides, squareness, capped=False).smoothed(65)


def extrude(outline, thickness, colour, bevel=0.0):
    """An outline of (x, y), concave or not, made `thickness` deep along z."""
    outline = np.asarray(outline, dtype=float)
    outline = outline if _area(outline) > 0 else outline[::-1]
    face, half = _inset(outline, bevel), thickness / 2
    rings = np.array([
        np.column_stack([points, np.full(len(points), z)])
        for points, z in ((face, -half), (outline, bevel - half), (outline, half - bevel), (face, half))
    ])
    ears = _ears(outline)
    flats = np.concatenate([rings[0][ears[:, ::-1]], rings[3][ears], _walls(rings[1:3])])
    edges = np.concatenate([_walls(rings[:2]), _walls(rings[2:])])
    return join(Mesh.of_triangles(flats, colour), Mesh.of_triangles(edges, colour).shaded(BEVEL_LIGHT))


def slab(outline, width, colour, bevel=0.0):
    """An outline of (z, y), as seen from the side, made `width` wide along x."""
    return extrude(outline, width, colour, bevel).turned(yaw=-90)


def rounded(outline, radius, steps=2):
    """Cuts each corner of an outline back by up to `radius`, in `steps` straight pieces."""
    outline, points = np.asarray(outline, dtype=float), []
    for before, corner, after in zip(np.roll(outline, 1, 0), outline, np.roll(outline, -1, 0)):
        start, end = (corner + unit(other - corner) * min(radius,
                                                          length(other - corner) * 0.42) for other in (before, after))
        points += [(1 - t)**2 * start + 2 * t * (1 - t) * corner + t * t * end for t in np.linspace(0, 1, steps + 1)]
    return np.array(points)


def box(size, colour, bevel=0.0):
    x, y, z = vec(size) / 2
    outline = [(-x, -y), (x, -y), (x, y), (-x, y)]
    return extrude(rounded(outline, bevel * 1.5, 1) if bevel else outline, 2 * z, colour, bevel)
