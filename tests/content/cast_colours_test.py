"""The briefings tell the men to take by their red and the hostages by their white, so no one else may wear either."""

import colorsys
import sys
import unittest
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content/tools"))

from figures.cast import NPCS

MARKS, HOSTAGES = {"boss", "courier"}, {"hostage"}


def shares(mesh):
    """The shares of the figure's surface that are red and white, as they read at a distance."""
    corners = mesh.positions.reshape(-1, 3, 3)
    area = np.linalg.norm(np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0]), axis=1) / 2
    hsv = np.array([colorsys.rgb_to_hsv(*colour) for colour in mesh.colours.reshape(-1, 3, 3).mean(axis=1)])
    hue, saturation, value = hsv.T
    red = ((hue > 0.92) | (hue < 0.03)) & (saturation > 0.55) & (value > 0.3)
    white = (saturation < 0.12) & (value > 0.8)
    return area[red].sum() / area.sum(), area[white].sum() / area.sum()


class CastColours(unittest.TestCase):
    def test_only_the_marks_wear_red_and_the_hostages_are_the_whitest(self):
        figures = {name: shares(make()) for name, make in NPCS.items()}
        whitest = max(white for name, (_, white) in figures.items() if name not in HOSTAGES)
        for name, (red, white) in figures.items():
            with self.subTest(name):
                if name in MARKS:
                    self.assertGreater(red, 0.2)
                else:
                    self.assertLess(red, 0.01)
                if name in HOSTAGES:
                    self.assertGreater(white, 2 * whitest)


if __name__ == "__main__":
    unittest.main()
