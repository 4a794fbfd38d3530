"""Vectors, rotations and rigid placements. Quaternions are (x, y, z, w); angles are degrees."""

import math
from dataclasses import dataclass, field

import numpy as np

RIGHT, UP, FORWARD = np.eye(3)
IDENTITY = np.array([0.0, 0.0, 0.0, 1.0])


def vec(*values):
    return np.array(values[0] if len(values) == 1 else values, dtype=float)


def length(vector):
    return math.sqrt(np.dot(vector, vector))


def unit(vectors):
    """Scales one vector, or each row of an array, to length 1. Zero stays zero."""
    vectors = np.asarray(vectors, dtype=float)
    return vectors / np.maximum(np.sqrt((vectors * vectors).sum(-1, keepdims=True)), 1e-12)


def cross(a, b):
    """For one pair of vectors, where numpy's own is many times slower."""
    return np.array([a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]])


def lerp(a, b, share):
    return a + (b - a) * share


def smoothstep(low, high, value):
    share = np.clip((value - low) / (high - low), 0.0, 1.0)
    return share * share * (3 - 2 * share)


def about(axis, angle):
    half = math.radians(angle) / 2
    return np.array([*(unit(axis) * math.sin(half)), math.cos(half)])


def multiply(a, b):
    """The rotation `b` followed by `a`."""
    (ax, ay, az, aw), (bx, by, bz, bw) = a.tolist(), b.tolist()
    return np.array([
        aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
        aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz
    ])


def inverse(rotation):
    return rotation * (-1, -1, -1, 1)


def euler(pitch=0.0, yaw=0.0, roll=0.0):
    """Roll, then pitch (positive looks down), then yaw (positive turns right)."""
    return multiply(about(UP, yaw), multiply(about(RIGHT, pitch), about(FORWARD, roll)))


def matrix_of(rotation):
    x, y, z, w = rotation.tolist()
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def rotation_of(matrix):
    (a, b, c), (d, e, f), (g, h, i) = matrix.tolist()
    # Each row is the quaternion times one of its own components; the largest is the best conditioned.
    rows = [[1 + a - e - i, b + d, c + g, h - f], [b + d, 1 - a + e - i, f + h, c - g],
            [c + g, f + h, 1 - a - e + i, d - b], [h - f, c - g, d - b, 1 + a + e + i]]
    return unit(rows[max(range(4), key=lambda index: rows[index][index])])


def rotate(rotation, vector):
    return matrix_of(rotation) @ vector


def look(forward, up=UP):
    """The rotation whose z axis is `forward` and whose y axis is as near to `up` as it can be."""
    forward = unit(forward)
    right = cross(up, forward)
    right = unit(right if length(right) > 1e-6 else cross(FORWARD, forward))
    return rotation_of(np.column_stack([right, cross(forward, right), forward]))


def blend_rotations(a, b, share):
    return unit(lerp(a, b if np.dot(a, b) >= 0 else -b, share))


@dataclass(frozen=True)
class Placement:
    """A position and a rotation. `parent @ child` chains them."""

    position: np.ndarray = field(default_factory=lambda: np.zeros(3))
    rotation: np.ndarray = field(default_factory=IDENTITY.copy)

    def __matmul__(self, child):
        return Placement(self.point(child.position), multiply(self.rotation, child.rotation))

    def point(self, local):
        return self.position + rotate(self.rotation, local)

    def direction(self, local):
        return rotate(self.rotation, local)

    def inverse(self):
        back = inverse(self.rotation)
        return Placement(-rotate(back, self.position), back)

    def blend(self, other, share):
        return Placement(lerp(self.position, other.position, share),
                         blend_rotations(self.rotation, other.rotation, share))

    def matrix(self):
        result = np.eye(4)
        result[:3, :3], result[:3, 3] = matrix_of(self.rotation), self.position
        return result


def at(x=0.0, y=0.0, z=0.0, pitch=0.0, yaw=0.0, roll=0.0):
    return Placement(vec(x, y, z), euler(pitch, yaw, roll))
