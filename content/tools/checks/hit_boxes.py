"""Measures how well the four battle poses fill the hit boxes of the simulation, and draws them over each other.

Run from content/tools: python3 -m checks.hit_boxes [--picture FILE [--outfit NAME]]. For each outfit, pose and limb
it prints the share of the limb's skin that lies inside its hit box, and the share of the box's axis that lies on the
limb. Both should be high: what the player sees is what can be hit. It fails when a part has no box in a pose, or
falls below the lowest shares that still look right. The skin is judged by points spread evenly over its surface, not
by its vertices: a long plain stretch, such as a boot's shaft, has few vertices but is as much skin as any other.
"""

import argparse
import json
from pathlib import Path

import numpy as np
from artkit.mesh import join
from artkit.raster import render
from artkit.shapes import box, column
from artkit.space import Placement, rotate, vec

from anatomy.pose import skin_matrices
from anatomy.skeleton import INDEX
from anatomy.stances import AIM, COVER_LEFT, COVER_LOW, COVER_RIGHT

from figures.gloves import GLOVES
from figures.heads import FACES
from figures.outfits import OUTFITS

POSES_FILE = Path(__file__).resolve().parents[2] / "design/hit_box_poses.json"
POSES = {"Idle": AIM, "CoverRight": COVER_RIGHT, "CoverLeft": COVER_LEFT, "CoverSit": COVER_LOW}
# the bones whose skin each box stands for
LIMBS = {"LArm": ["LeftLowerArm", "LeftHand"], "RArm": ["RightLowerArm", "RightHand"],
         "LLeg": ["LeftUpperLeg", "LeftLowerLeg"], "RLeg": ["RightUpperLeg", "RightLowerLeg"], "Head": ["Head"],
         "Body": ["Spine", "Chest"]}
SHINS = 0.6  # a leg's box shorter than this stands for the shin alone, as when kneeling
SAMPLES = 21
SPACING = 0.015  # metres between the points that stand for the skin
# The lowest shares that still look right. The head's sphere leaves out the ears and the hair, so it sets the first.
LEAST_INSIDE, LEAST_ON_LIMB = 0.6, 0.9


def hit_boxes():
    """By pose and part: (placement, collider) in the figure's space."""
    result = {}
    for name, root in json.loads(POSES_FILE.read_text()).items():
        parts = {}

        def walk(node, parent):
            rotation = node["rot"]
            placement = parent @ Placement(vec(*node["pos"].values()), np.array([rotation[k] for k in "xyzw"]))
            if "collider" in node:
                parts[node["name"]] = placement, node["collider"]
            for child in node["childs"]:
                walk(child, placement)

        walk(root, Placement())
        result[name] = parts
    return result


def inside(points, placement, collider):
    local = rotate(placement.inverse().rotation, (points - placement.position).T).T if len(points) else points
    if collider["type"] == "box":
        half = vec(*collider["size"].values()) / 2
        return np.all(np.abs(local) <= half, axis=1)
    if collider["type"] == "sphere":
        return np.linalg.norm(local, axis=1) <= collider["radius"]
    reach = max(collider["height"] / 2 - collider["radius"], 0)
    nearest = np.column_stack([np.zeros(len(local)), np.clip(local[:, 1], -reach, reach), np.zeros(len(local))])
    return np.linalg.norm(local - nearest, axis=1) <= collider["radius"]


def axis_points(placement, collider):
    if collider["type"] != "capsule":
        return np.array([placement.position])
    reach = collider["height"] / 2 - collider["radius"]
    return np.array([placement.point(vec(0, y, 0)) for y in np.linspace(-reach, reach, SAMPLES)])


def figure(outfit):
    return join(OUTFITS[outfit]().body(), FACES["ash"].skinned(), GLOVES["field"].mesh())


def _grid(steps):
    """The centres of the triangles that cut a triangle into steps x steps alike ones, as weights of its corners."""
    up = [(i + 1 / 3, j + 1 / 3) for i in range(steps) for j in range(steps - i)]
    down = [(i + 2 / 3, j + 2 / 3) for i in range(steps - 1) for j in range(steps - 1 - i)]
    u, v = np.array(up + down).T / steps
    return np.column_stack([1 - u - v, u, v])


def surface(mesh):
    """Points spread evenly over the triangles, no farther apart than SPACING, each as (triangle, weights of its
    corners), with the area that each stands for and the bone that it follows most: that of its nearest corner."""
    corners = mesh.positions.reshape(-1, 3, 3)
    areas = np.linalg.norm(np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0]), axis=1) / 2
    longest = np.linalg.norm(corners - np.roll(corners, 1, axis=1), axis=2).max(1)
    steps = np.maximum(np.ceil(longest / SPACING), 1).astype(int)
    triangles, weights = [], []
    for count in np.unique(steps):
        chosen, grid = np.flatnonzero(steps == count), _grid(count)
        triangles.append(np.repeat(chosen, len(grid)))
        weights.append(np.tile(grid, (len(chosen), 1)))
    triangles, weights = np.concatenate(triangles), np.concatenate(weights)
    strongest = mesh.joints[np.arange(len(mesh.positions)), mesh.weights.argmax(1)].reshape(-1, 3)
    return triangles, weights, areas[triangles] / steps[triangles]**2, strongest[triangles, weights.argmax(1)]


def measure(mesh, matrices, parts, points=None):
    """The skinned mesh, and by part: (name, share of the limb's skin inside the box, share of the axis on the limb).
    `matrices` pose the mesh, one for each bone; `points` are its `surface`, if already found."""
    skin = mesh.deformed(matrices)
    triangles, weights, areas, bones = points or surface(mesh)
    spread = np.einsum("nk,nkj->nj", weights, skin.positions.reshape(-1, 3, 3)[triangles])
    rows = []
    for part, (placement, collider) in parts.items():
        limb = LIMBS[part][1:] if part.endswith("Leg") and collider["height"] < SHINS else LIMBS[part]
        chosen = np.isin(bones, [INDEX[bone] for bone in limb])
        own = spread[chosen]
        covered = inside(own, placement, collider)
        if part.endswith("Leg"):
            covered |= inside(own, *parts["Body"])  # the top of the thigh is in the hips, which the body's box holds
        filled = np.average(covered, weights=areas[chosen])
        # an axis point is on the limb when the limb's skin comes within the box's radius of it
        axis = axis_points(placement, collider)
        gaps = np.array([np.linalg.norm(own - point, axis=1).min() for point in axis])
        reach = collider["radius"] if "radius" in collider else min(collider["size"].values()) / 2
        on_body = (gaps <= reach).mean()
        rows.append((part, filled, on_body))
    return skin, rows


def collider_mesh(placement, collider, colour):
    if collider["type"] == "box":
        shape = box(tuple(collider["size"].values()), colour)
    elif collider["type"] == "sphere":
        radius = collider["radius"]
        shape = column([(-radius, 0.02, 0.02), (-radius * 0.7, radius * 0.7, radius * 0.7), (0, radius, radius),
                        (radius * 0.7, radius * 0.7, radius * 0.7), (radius, 0.02, 0.02)], colour, 12)
    else:
        radius, reach = collider["radius"], collider["height"] / 2 - collider["radius"]
        shape = column([(-reach - radius, 0.02, 0.02), (-reach, radius, radius), (reach, radius, radius),
                        (reach + radius, 0.02, 0.02)], colour, 10)
    return shape.placed(placement)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--picture", help="a PNG of the four poses with their boxes, from the front and the side")
    parser.add_argument("--outfit", choices=OUTFITS, default=next(iter(OUTFITS)), help="the one to draw")
    options = parser.parse_args()
    boxes = hit_boxes()
    pictures, faults = [], []
    for name in POSES:
        # a limb without its box cannot be hit in that pose
        faults += [f"{name} {part} has no box" for part in LIMBS if part not in boxes.get(name, {})]
    if faults:
        raise SystemExit(f"off the body: {', '.join(faults)}")
    for outfit in OUTFITS:
        mesh = figure(outfit)
        points = surface(mesh)
        for name, pose in POSES.items():
            skin, rows = measure(mesh, skin_matrices(pose), boxes[name], points)
            print(f"{outfit} {name}")
            for part, filled, on_body in rows:
                print(f"  {part:5} skin inside {filled:4.0%}   axis on limb {on_body:4.0%}")
                if filled < LEAST_INSIDE or on_body < LEAST_ON_LIMB:
                    faults.append(f"{outfit} {name} {part}")
            if outfit == options.outfit:
                pictures.append((skin, join(collider_mesh(*boxes[name][part], "#F0594D") for part in boxes[name])))
    if options.picture:
        from PIL import Image  # only for the picture
        cell = (320, 400)
        sheet = Image.new("RGBA", (len(pictures) * cell[0], 2 * cell[1]), "#0E131A")
        for index, (skin, shell) in enumerate(pictures):
            low, high = skin.positions.min(0) - 0.15, skin.positions.max(0) + 0.15
            frame = [(x, y, z) for x in (low[0], high[0]) for y in (low[1], high[1]) for z in (low[2], high[2])]
            for row, yaw in enumerate((180, 90)):
                body = render([skin], cell, yaw=yaw, frame=frame)
                boxes = render([shell], cell, yaw=yaw, frame=frame)
                boxes.putalpha(boxes.getchannel("A").point(lambda alpha: alpha * 45 // 100))
                body.alpha_composite(boxes)
                sheet.alpha_composite(body, (index * cell[0], row * cell[1]))
        sheet.save(options.picture)
    if faults:
        raise SystemExit(f"off the body: {', '.join(faults)}")

if __name__ == "__main__":
    main()
