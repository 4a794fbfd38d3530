"""Floors, water and the landscape that closes every view."""

from dataclasses import replace

import numpy as np
from artkit.colour import mix
from artkit.mesh import Mesh
from artkit.space import smoothstep

from ..site import FLOOR_QUAD

TILE = 24  # metres; light and fog are worked out at the corners
HORIZON = 1100
DECAL_LIFT = 0.05  # enough to keep apart from the floor at 150 m


def floor(site, material, colour, xs, zs, y=0.0, solid=True, tile=TILE):
    """Covers the rectangle from xs[0], zs[0] to xs[1], zs[1]."""
    width, depth = xs[1] - xs[0], zs[1] - zs[0]
    columns, rows = (int(np.ceil(side / tile)) for side in (width, depth))
    for column in range(columns):
        for row in range(rows):
            site.patch(material, colour, width / columns, depth / rows,
                       (xs[0] + (column + 0.5) * width / columns, y, zs[0] + (row + 0.5) * depth / rows))
    if solid:
        site.collider(material, (width, 1, depth), (sum(xs) / 2, y - 1, sum(zs) / 2), "Unpenetrable")


def marking(site, colour, width, depth, x=0.0, z=0.0):
    site.patch("paint", colour, width, depth, (x, DECAL_LIFT / 2, z))


SIDES = ("left", "front", "right", "back")  # towards -x, +z, +x and -z


def contact_shadow(site, width, depth, z=0.0, reach=1.6, sides=SIDES):
    """Darkens the ground round a footprint, or along some of its sides only: each side costs two triangles, and all
    of a map's darkening is drawn at once while it stays within one batch."""
    corners = np.array([(-1, 0, -1), (-1, 0, 1), (1, 0, 1), (1, 0, -1)])
    inner, outer = (corners * (width / 2 + grow, 0, depth / 2 + grow) + (0, DECAL_LIFT, z) for grow in (-0.05, reach))
    inner_next, outer_next = np.roll(inner, -1, 0), np.roll(outer, -1, 0)
    chosen = [SIDES.index(side) for side in sides]
    skirt = Mesh.of_triangles(np.stack([inner, outer, outer_next, inner, outer_next, inner_next], 1)[chosen])
    fade = np.tile([0.03, 0.97, 0.97, 0.03, 0.97, 0.03], len(chosen))
    site.add("contact", replace(skirt, uvs=np.column_stack([np.full(len(fade), 0.5), fade])))


def lamplight(site, colour, radius, at=(0, 0, 0), upright=False):
    """The pool of light under a lamp, or on the wall behind it. Seen only at night."""
    pool = replace(FLOOR_QUAD, uvs=FLOOR_QUAD.positions[:, [0, 2]] + 0.5).painted(colour).scaled(2 * radius, 1,
                                                                                                 2 * radius)
    pool = pool.moved(0, DECAL_LIFT * 1.5, 0)
    site.add("lamplight", (pool.turned(pitch=90) if upright else pool).moved(*at))


def sea(site, colour, shore_x, y):
    """Everything beyond `shore_x`."""
    floor(site, "water", colour, (shore_x, shore_x + 120), (-180, 180), y, tile=60)
    floor(site, "water", colour, (shore_x + 120, HORIZON), (-HORIZON, HORIZON), y, solid=False, tile=280)
    for zs in ((-HORIZON, -180), (180, HORIZON)):
        floor(site, "water", colour, (shore_x, shore_x + 120), zs, y, solid=False, tile=280)


def hills(site, low_colour, high_colour, radii, heights, open_sector=0.0, steps=56):
    """Rings of land round the map. `open_sector` degrees to either side of +x sink away, to leave room for a sea."""
    with site.detail("Terrain"):
        angles = np.linspace(-180, 180, steps, endpoint=False)
        land = smoothstep(open_sector, open_sector + 25, np.abs(angles)) if open_sector else np.ones(steps)
        rings = []
        for radius, height in zip(radii, heights):
            bumps = np.array([site.random.uniform(0.35, 1) for _ in angles])
            bumps = (2 * bumps + np.roll(bumps, 1)) / 3
            turned = np.radians(angles + np.array([site.random.uniform(-2, 2) for _ in angles]))
            rings.append(np.column_stack([radius * np.cos(turned), (height * bumps + 4) * land - 4.3,
                                          radius * np.sin(turned)]))
        near, far = np.array(rings[:-1]), np.array(rings[1:])
        near_next, far_next = np.roll(near, -1, 1), np.roll(far, -1, 1)
        triangles = np.stack([near, near_next, far_next, near, far_next, far], 2).reshape(-1, 3, 3)
        mesh = Mesh.of_triangles(triangles[triangles[:, :, 1].max(1) > -4])
        share = np.clip(mesh.centres()[:, 1:2] / max(heights) * 1.5, 0, 1)
        site.add("distance", replace(mesh, colours=mix(low_colour, high_colour, share)))
