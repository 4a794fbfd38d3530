"""The hit box check judges a limb by where its skin is, not by where its vertices happen to be."""

import sys
import unittest
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content/tools"))

from anatomy.skeleton import INDEX
from artkit.mesh import join
from artkit.shapes import column
from artkit.space import Placement, vec
from checks.hit_boxes import measure

UNPOSED = np.tile(np.eye(4), (len(INDEX), 1, 1))
FOREARM = {"LArm": (Placement(vec(0, 0.3, 0)), {"type": "capsule", "height": 0.5, "radius": 0.1})}


def area(mesh):
    corners = mesh.positions.reshape(-1, 3, 3)
    return np.linalg.norm(np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0]), axis=1).sum() / 2


class HitBoxes(unittest.TestCase):
    def test_a_sparse_sleeve_covers_the_whole_axis(self):
        # Two rings 40 cm apart: the middle of the box's axis is 20 cm from any vertex, but 5 cm from the skin.
        sleeve = column([(0.1, 0.05, 0.05), (0.5, 0.05, 0.05)], "#FFFFFF", 8).bound(INDEX["LeftLowerArm"])
        _, [(_, inside, on_limb)] = measure(sleeve, UNPOSED, FOREARM)
        self.assertEqual((inside, on_limb), (1, 1))

    def test_skin_is_weighed_by_its_area(self):
        # The sleeve is inside the box; a tassel of many small rings hangs outside it.
        sleeve = column([(0.1, 0.05, 0.05), (0.5, 0.05, 0.05)], "#FFFFFF", 8)
        tassel = column([(0.2 + step * 0.005, 0.01, 0.01, 0, 0.3) for step in range(40)], "#FFFFFF", 8)
        _, [(_, inside, _)] = measure(join(sleeve, tassel).bound(INDEX["LeftLowerArm"]), UNPOSED, FOREARM)
        self.assertGreater(len(tassel.positions), len(sleeve.positions))
        self.assertAlmostEqual(inside, area(sleeve) / (area(sleeve) + area(tassel)), delta=0.01)


if __name__ == "__main__":
    unittest.main()
