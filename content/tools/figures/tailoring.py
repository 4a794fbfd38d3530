"""The cut that all clothes share: trunk, sleeves, trousers and boots, bound to the skeleton."""

from dataclasses import replace

import numpy as np
from artkit.colour import shade
from artkit.mesh import join
from artkit.shapes import box, column, loft, rounded, slab
from artkit.space import smoothstep, unit

from anatomy.skeleton import ANKLE, ARM_X, ELBOW, INDEX, KNEE, LEG_X, SIDES

# Levels are (y, half width, half depth, z offset).
TRUNK = np.array([(0.9, 0.2, 0.132, 0), (1.0, 0.186, 0.124, 0), (1.09, 0.168, 0.114, 0), (1.2, 0.178, 0.122, 0.004),
                  (1.32, 0.198, 0.132, 0.008), (1.42, 0.212, 0.12, 0), (1.478, 0.196, 0.09, -0.006),
                  (1.525, 0.07, 0.062, -0.01)])
TRUNK_SQUARENESS = 2.7
SLEEVE = [(0.915, 0.039, 0.042), (0.98, 0.045, 0.049), (1.07, 0.054, 0.057), (1.12, 0.053, 0.056), (1.15, 0.053, 0.057),
          (1.18, 0.056, 0.06), (1.3, 0.064, 0.07), (1.4, 0.068, 0.074, 0, -0.004), (1.448, 0.06, 0.066, 0, -0.012),
          (1.476, 0.03, 0.04, 0, -0.026)]
TROUSER = [(0.29, 0.066, 0.072), (0.39, 0.071, 0.08, -0.004), (0.47, 0.069, 0.076), (0.515, 0.071, 0.08),
           (0.56, 0.074, 0.083), (0.7, 0.084, 0.09), (0.86, 0.09, 0.097), (0.98, 0.07, 0.1)]


def _section(y):
    return [np.interp(y, TRUNK[:, 0], TRUNK[:, axis]) for axis in (1, 2, 3)]


def draped(mesh, back=False):
    """Lays a mesh that was built on the plane z = 0 onto the chest, or onto the back."""
    x, y, z = mesh.positions.T
    width, depth, centre = _section(y)
    bulge = depth * (1 - np.minimum(abs(x) / width, 1)**TRUNK_SQUARENESS)**(1 / TRUNK_SQUARENESS)
    result = replace(mesh, positions=np.column_stack([x, y, z + bulge + (-centre if back else centre)]))
    return result.scaled(1, 1, -1) if back else result


def strip(path, colour, lift=0.006, back=False):
    """A band of cloth on the trunk, through points of (x, y, half width)."""
    path = np.asarray(path, dtype=float)
    steps = np.linspace(0, len(path) - 1, (len(path) - 1) * 3 + 1)
    across = unit((path[-1] - path[0])[[1, 0]] * (1, -1))
    samples = np.column_stack([np.interp(steps, range(len(path)), values) for values in path.T])
    rings = [[(*(point[:2] + across * point[2] * side), z)
              for side, z in ((-1, -0.012), (-1, lift), (1, lift), (1, -0.012))] for point in samples]
    return draped(loft(rings, colour), back)


def pouch(x, y, size, colour, back=False):
    width, height, depth = size
    flap = box((width + 0.006, height * 0.38, depth + 0.01), shade(colour, 0.82)).moved(0, height * 0.33, 0)
    return draped((box(size, colour, 0.005) + flap).moved(x, y, depth * 0.35), back)


def buttons(x, heights, colour, lift=0.006):
    return join(draped(box((0.015, 0.015, 0.01), colour).turned(roll=45).moved(x, y, lift)) for y in heights)


def wrap(low, high, colour, lift=0.008):
    """A belt or vest round the trunk."""
    heights = [low, *(y for y in TRUNK[:, 0] if low < y < high), high]
    levels = [(y, width + lift, depth + lift, centre) for y in heights for width, depth, centre in [_section(y)]]
    return column(levels, colour, 16, TRUNK_SQUARENESS).smoothed(40)


def collar(colour, height=0.04, flare=0.0, girth=0.078):
    return column([(1.485, girth + 0.025, girth + 0.012, -0.004),
                   (1.51 + height / 2, girth + flare, girth + flare, -0.008),
                   (1.51 + height, girth - 0.012 + flare, girth - 0.012 + flare, -0.012)], colour, 10).smoothed(60)


def trunk(colour):
    return column(TRUNK, colour, 16, TRUNK_SQUARENESS).smoothed(50)


def sleeve(colour, cuff, sides=8):
    """About the arm's own axis, as are things to be worn on it."""
    return column(SLEEVE, colour, sides).smoothed(60) + ring(0.905, 0.945, 0.047, cuff, sides)


def ring(low, high, radius, colour, sides=8):
    return column([(low, radius, radius * 1.07), (high, radius * 1.04, radius * 1.11)], colour, sides).smoothed(60)


def trouser_leg(colour, boot, shaft):
    """About the leg's own axis. `shaft` is how high the boot reaches."""
    girth = np.interp(shaft, (0.1, 0.25, 0.4), (0.052, 0.062, 0.072))
    hem = [(shaft - 0.012, girth * 0.9, girth), (shaft + 0.004, girth + 0.006, girth * 1.1 + 0.006)]
    cloth = column(hem + [level for level in TROUSER if level[0] > shaft + 0.04], colour, 8).smoothed(60)
    upper = column([(0.07, 0.052, 0.062), (min(0.14, shaft - 0.01), 0.05, 0.056), (shaft, girth, girth * 1.1)], boot,
                   8).smoothed(60)
    foot = slab(
        rounded([(-0.07, 0.02), (-0.062, 0.13), (0.045, 0.13), (0.09, 0.085), (0.19, 0.066), (0.195, 0.02)], 0.025, 1),
        0.104, boot, 0.018)
    return join(cloth, upper, foot, box((0.108, 0.028, 0.272), shade(boot, 0.55), 0.006).moved(0, 0.014, 0.062))


def bind_trunk(mesh):
    y = mesh.positions[:, 1]
    upper = y > 1.14
    return mesh.bound(INDEX["Spine"], np.where(upper, INDEX["Chest"], INDEX["Hips"]),
                      np.where(upper, smoothstep(1.14, 1.3, y), 1 - smoothstep(1.03, 1.14, y)))


def both_sides(mesh, x, bind):
    """Puts a right limb and its mirror image in place; `bind(mesh, side)` binds each."""
    return join(bind(mesh.moved(x, 0, 0).scaled(sign, 1, 1), side) for side, sign in SIDES.items())


def bind_arms(mesh):
    def bind(arm, side):
        return arm.bound(INDEX[f"{side}LowerArm"], INDEX[f"{side}UpperArm"],
                         smoothstep(ELBOW - 0.045, ELBOW + 0.045, arm.positions[:, 1]))

    return both_sides(mesh, ARM_X, bind)


def bind_legs(mesh):
    def bind(leg, side):
        y = leg.positions[:, 1]
        low = y < 0.3
        share = np.where(low, 1 - smoothstep(ANKLE + 0.04, ANKLE + 0.12, y), smoothstep(KNEE - 0.06, KNEE + 0.06, y))
        return leg.bound(INDEX[f"{side}LowerLeg"], np.where(low, INDEX[f"{side}Foot"], INDEX[f"{side}UpperLeg"]), share)

    return both_sides(mesh, LEG_X, bind)
