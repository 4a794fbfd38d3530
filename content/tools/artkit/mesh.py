"""A triangle mesh as a value: every operation returns a new mesh."""

from dataclasses import dataclass, replace

import numpy as np

from .colour import rgb
from .space import Placement, euler, matrix_of, unit, vec

_ATTRIBUTES = ("positions", "normals", "colours", "uvs", "joints", "weights")


@dataclass(frozen=True)
class Mesh:
    """Three rows for each triangle (a, b, c), whose outside is where cross(b - a, c - a) points."""

    positions: np.ndarray
    normals: np.ndarray
    colours: np.ndarray
    uvs: np.ndarray
    joints: np.ndarray  # two bone indices a vertex
    weights: np.ndarray  # and their shares

    @staticmethod
    def of_triangles(corners, colour="#FFFFFF"):
        """Flat-shaded; triangles without area are dropped."""
        corners = np.asarray(corners, dtype=float).reshape(-1, 3, 3)
        normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
        kept = (normals * normals).sum(1) > 1e-20
        count = 3 * int(kept.sum())
        return Mesh(corners[kept].reshape(-1, 3), np.repeat(unit(normals[kept]), 3, 0),
                    np.tile(rgb(colour), (count, 1)), np.zeros((count, 2)), np.zeros((count, 2), int),
                    np.tile([1.0, 0.0], (count, 1)))

    def __len__(self):
        return len(self.positions) // 3

    def __add__(self, other):
        return join(self, other)

    def bounds(self):
        return self.positions.min(0), self.positions.max(0)

    def centres(self):
        """For each vertex, the centre of its triangle."""
        return np.repeat(self.positions.reshape(-1, 3, 3).mean(1), 3, 0)

    def select(self, rows):
        return Mesh(*(getattr(self, name)[rows] for name in _ATTRIBUTES))

    def inside_out(self):
        turned = self.select(np.arange(len(self.positions)).reshape(-1, 3)[:, ::-1].ravel())
        return replace(turned, normals=-turned.normals)

    def moved(self, *offset):
        return replace(self, positions=self.positions + vec(*offset))

    def turned(self, pitch=0.0, yaw=0.0, roll=0.0):
        return self.placed(Placement(rotation=euler(pitch, yaw, roll)))

    def placed(self, placement):
        turn = matrix_of(placement.rotation).T
        return replace(self, positions=self.positions @ turn + placement.position, normals=self.normals @ turn)

    def scaled(self, *factors):
        factors = vec(*factors) * np.ones(3)
        result = replace(self, positions=self.positions * factors, normals=unit(self.normals / factors))
        return replace(result, normals=-result.normals).inside_out() if factors.prod() < 0 else result

    def mirrored(self):
        return self.scaled(-1, 1, 1)

    def paired(self):
        """The mesh and its mirror image across x = 0."""
        return self + self.mirrored()

    def painted(self, colour, where=None):
        """`where(x, y, z)` picks whole triangles by their centres."""
        chosen = np.ones(len(self.positions), bool) if where is None else where(*self.centres().T)
        return replace(self, colours=np.where(chosen[:, None], rgb(colour), self.colours))

    def shaded(self, factors):
        """Multiplies the colours by one factor, or one for each vertex."""
        return replace(self, colours=np.clip(self.colours * np.reshape(factors, (-1, 1)), 0, 1))

    def smoothed(self, crease=50.0):
        """Shares normals between the triangles at a point that meet at less than `crease` degrees."""
        _, point = np.unique(
            np.round(self.positions * 1e5).astype(np.int64) @ (1, 1 << 21, 1 << 42), return_inverse=True)
        order = np.argsort(point, kind="stable")
        point, normals = point[order], self.normals[order]
        sums = normals.copy()
        for step in range(1, np.bincount(point).max()):
            alike = (normals[step:] * normals[:-step]).sum(1) > np.cos(np.radians(crease))
            shared = ((point[step:] == point[:-step]) & alike)[:, None]
            sums[step:] += normals[:-step] * shared
            sums[:-step] += normals[step:] * shared
        return replace(self, normals=unit(sums)[np.argsort(order)])

    def box_mapped(self, metres=1.0):
        """Projects a texture that repeats every `metres` along the axis that each triangle faces."""
        facing = np.repeat(np.abs(self.normals.reshape(-1, 3, 3).sum(1)).argmax(1), 3)
        axes = np.array([[2, 1], [0, 2], [0, 1]])[facing]
        return replace(self, uvs=np.take_along_axis(self.positions, axes, 1) * (1, -1) / metres)

    def bound(self, bone, other=0, share=0.0):
        """Follows `bone`, and `other` by `share`. Each is one value, or one for each vertex."""
        ones = np.ones(len(self.positions), int)
        return replace(self, joints=np.column_stack([bone * ones, other * ones]),
                       weights=np.column_stack([(1 - share) * ones, share * ones]))

    def deformed(self, matrices):
        """Skins the mesh with one 4x4 matrix for each bone."""
        blended = (np.asarray(matrices)[self.joints] * self.weights[:, :, None, None]).sum(1)
        return replace(self, positions=np.einsum("nij,nj->ni", blended[:, :3, :3], self.positions) + blended[:, :3, 3],
                       normals=unit(np.einsum("nij,nj->ni", blended[:, :3, :3], self.normals)))


def join(*parts):
    """One mesh from meshes and iterables of meshes."""
    meshes = [mesh for part in parts for mesh in ([part] if isinstance(part, Mesh) else part)]
    if not meshes:
        return Mesh.of_triangles([])
    return Mesh(*(np.concatenate([getattr(mesh, name) for mesh in meshes]) for name in _ATTRIBUTES))
