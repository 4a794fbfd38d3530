"""Rock stops a bullet where it is drawn: sights meet its colliders at its faces, not metres behind them or past its
lips into the sky, and not in the air in front of them."""

import sys
import unittest
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content/tools"))

from maps import practice
from maps.kit import ground, plants
from maps.rules import EYE, LOOK_LIMIT
from maps.site import Site

TOLERANCE = 1.0  # metres between a drawn face and the collider, before it or behind it
STRAYS = 0.01  # of the sights that meet rock: those that graze an edge between two faces or boxes
SKIPPED = 0.5  # metres: a post's own cover is the game's, not the map's


def sights(heading, yaws, pitches):
    """Unit rays over a fan of yaws about a heading and pitches up from level, in degrees."""
    yaws, pitches = (np.radians(angles) for angles in np.meshgrid(np.add(yaws, heading), pitches))
    return np.stack([np.sin(yaws) * np.cos(pitches), np.sin(pitches), np.cos(yaws) * np.cos(pitches)],
                    -1).reshape(-1, 3)


def first_triangle_hits(start, directions, triangles):
    """How far each ray goes before it meets a triangle; infinity where it meets none."""
    first, second = triangles[:, 1] - triangles[:, 0], triangles[:, 2] - triangles[:, 0]
    across = np.cross(directions[:, None], second[None])
    determinant = (first[None] * across).sum(-1)
    with np.errstate(divide="ignore", invalid="ignore"):
        inverse = 1 / determinant
        offset = start - triangles[:, 0]
        u = (offset[None] * across).sum(-1) * inverse
        up = np.cross(offset, first)
        v = (directions[:, None] * up[None]).sum(-1) * inverse
        reach = (second * up).sum(-1)[None] * inverse
    met = (np.abs(determinant) > 1e-9) & (u >= 0) & (v >= 0) & (u + v <= 1) & (reach > SKIPPED)
    return np.where(met, reach, np.inf).min(1)


def first_box_hits(start, directions, colliders):
    reach = np.full(len(directions), np.inf)
    for collider in colliders:
        turn = collider.frame.turn.T
        near, along = (start - collider.frame.position) @ turn, directions @ turn + 1e-12
        half = np.array(collider.size) / 2
        low, high = (-half - near) / along, (half - near) / along
        enter, leave = np.minimum(low, high).max(1), np.maximum(low, high).min(1)
        met = leave >= np.maximum(enter, SKIPPED)
        reach = np.where(met, np.minimum(reach, np.maximum(enter, SKIPPED)), reach)
    return reach


def triangles(site, *materials):
    meshes = site.merged(None)
    return np.concatenate([meshes[material].positions.reshape(-1, 3, 3) for material in materials])


def report(faults, count):
    return f"{len(faults)} of {count} sights, such as\n" + "\n".join(faults[::max(1, len(faults) // 12)])


class Rock(unittest.TestCase):
    def test_a_crag_stops_a_bullet_at_its_faces_lips_and_top(self):
        site = Site("crag")
        ground.floor(site, "sand", "#D8BE90", (-60, 60), (-60, 60))
        with site.at(yaw=7):
            plants.crag(site, "#DEC49C", "#D8BE90", (24, 21, 14))
        drawn_rock = triangles(site, "rock", "sand")
        faults, count = [], 0
        # From the floor in front and beside it, from level with its top, and from above it.
        for eye in ((0, 1.6, 40), (-30, 1.6, 25), (20, 3, 30), (0, 20, 45), (35, 19.5, -7), (0, 40, 30)):
            directions = np.concatenate([sights(heading, np.arange(-50, 51, 2), np.arange(-60, 31, 2))
                                         for heading in (180, 90, -90)])
            drawn = first_triangle_hits(np.array(eye, float), directions, drawn_rock)
            count += np.isfinite(drawn).sum()
            stopped = first_box_hits(np.array(eye, float), directions, site.colliders)
            for index in np.flatnonzero(np.isfinite(drawn) & (np.abs(stopped - drawn) > TOLERANCE)):
                faults.append(f"from {eye} towards {np.round(directions[index], 2)}: drawn at {drawn[index]:.1f} m, "
                              f"stopped at {stopped[index]:.1f} m")
        self.assertLess(len(faults), count * STRAYS, report(faults, count))

    def test_no_post_on_the_quarry_sees_through_its_rock(self):
        site = Site("practice")
        practice.build(site)
        rock = triangles(site, "rock")
        faults, count = [], 0
        for post in site.posts:
            eye = post.frame.position + EYE
            directions = sights(post.frame.yaw, np.arange(-LOOK_LIMIT, LOOK_LIMIT + 1, 6), np.arange(-24, 13, 3))
            drawn = first_triangle_hits(eye, directions, rock)
            count += np.isfinite(drawn).sum()
            stopped = first_box_hits(eye, directions, site.colliders)
            for index in np.flatnonzero(stopped > drawn + TOLERANCE):
                faults.append(f"{post.line} at {np.round(eye, 1)} towards {np.round(directions[index], 2)}: rock at "
                              f"{drawn[index]:.1f} m, stopped at {stopped[index]:.1f} m")
        self.assertLess(len(faults), count * STRAYS, report(faults, count))


if __name__ == "__main__":
    unittest.main()
