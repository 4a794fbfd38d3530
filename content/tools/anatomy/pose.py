"""A pose says where the body, the hands and the feet are; `solve` works out the bones between them."""

import math
from dataclasses import dataclass, field, fields, replace

import numpy as np
from artkit.space import (FORWARD, Placement, about, blend_rotations, cross, euler, inverse, length, lerp, look,
                          multiply, rotate, unit, vec)

from .skeleton import HOLDER, OFFSET, PARENT, REST, SIDES


class Blendable:
    """A dataclass whose fields are numbers, vectors, or things with a `blend` of their own."""
    def blend(self, other, share):
        pairs = ((getattr(self, each.name), getattr(other, each.name)) for each in fields(self))
        return type(self)(*(a if a is b else a.blend(b, share) if hasattr(a, "blend") else lerp(a, b, share)
                            for a, b in pairs))

    def but(self, **changes):
        return replace(self, **changes)


@dataclass(frozen=True)
class Hand(Blendable):
    wrist: Placement  # in the weapon's space
    elbow: np.ndarray  # the way the elbow points, in the chest's space
    index: float = 20  # degrees of curl at each joint
    fingers: float = 25
    thumb: float = 0

    def moved(self, *offset):
        return self.but(wrist=Placement(vec(*offset)) @ self.wrist)


@dataclass(frozen=True)
class Pose(Blendable):
    hips: Placement  # these and the feet are in the figure's space
    chest: Placement  # of this and the head, only the rotation counts
    head: Placement
    left_foot: Placement
    right_foot: Placement
    left: Hand
    right: Hand
    weapon: Placement = field(default_factory=Placement)  # in the chest's space
    bolt: Placement = field(default_factory=Placement)  # each from its seat on the rifle
    magazine: Placement = field(default_factory=Placement)

    def carried(self, by):
        """The whole figure, moved as one."""
        return self.but(
            **{name: by @ getattr(self, name)
               for name in ("hips", "chest", "head", "left_foot", "right_foot")})

    def holding_at(self, placement):
        """With the weapon at a placement in the figure's space."""
        return self.but(weapon=_trunk(self)["Chest"].inverse() @ placement)


def wrist(position, fingers, thumb):
    """A wrist from which the knuckles lie towards `fingers`, with the thumb's side towards `thumb`."""
    fingers = unit(fingers)
    return Placement(vec(position), look(vec(thumb) - fingers * np.dot(thumb, fingers), -fingers))


def _attach(world, bone, rotation):
    world[bone] = Placement(world[PARENT[bone]].point(OFFSET[bone]), rotation)


def _trunk(pose):
    world = {"Root": Placement(), "Hips": pose.hips}
    _attach(world, "Spine", blend_rotations(pose.hips.rotation, pose.chest.rotation, 0.55))
    _attach(world, "Chest", pose.chest.rotation)
    _attach(world, "Neck", blend_rotations(pose.chest.rotation, pose.head.rotation, 0.45))
    _attach(world, "Head", pose.head.rotation)
    return world


def _reach(world, bones, target, pole, front):
    """Bends a limb so that its middle joint points towards `pole`. `front` is 1 for a knee and -1 for an elbow."""
    upper, lower, end = bones
    a, b = length(OFFSET[lower]), length(OFFSET[end])
    span = target.position - world[PARENT[upper]].point(OFFSET[upper])
    along, distance = unit(span), min(max(length(span), 0.05), (a + b) * 0.999)
    hinge = unit(cross(along, pole))
    foot = (a * a - b * b + distance * distance) / (2 * distance)
    joint = along * foot + cross(hinge, along) * math.sqrt(max(a * a - foot * foot, 0))
    for bone, direction in ((upper, joint), (lower, along * distance - joint)):
        _attach(world, bone, look(cross(hinge, direction) * front, -direction))
    _attach(world, end, target.rotation)


def _curl(world, side, hand):
    palm, inwards = world[f"{side}Hand"].rotation, -SIDES[side]
    for finger, angle in (("Index", hand.index), ("Fingers", hand.fingers)):
        _attach(world, f"{side}{finger}", multiply(palm, about(FORWARD, inwards * angle)))
        _attach(world, f"{side}{finger}Tip", multiply(palm, about(FORWARD, inwards * angle * 2.15)))
    _attach(world, f"{side}Thumb", multiply(palm, euler(yaw=inwards * hand.thumb)))


def solve(pose):
    """The placement of every bone in the figure's space."""
    world = _trunk(pose)
    world[HOLDER] = world["Chest"] @ pose.weapon
    for side, hand, foot in (("Left", pose.left, pose.left_foot), ("Right", pose.right, pose.right_foot)):
        _reach(world, [side + bone for bone in ("UpperArm", "LowerArm", "Hand")], world[HOLDER] @ hand.wrist,
               world["Chest"].direction(hand.elbow), -1)
        _curl(world, side, hand)
        knee = pose.hips.direction(vec(0, 0.15, 1)) + foot.direction(FORWARD) * 0.6
        _reach(world, [side + bone for bone in ("UpperLeg", "LowerLeg", "Foot")], foot, knee, 1)
    return world


def local_placements(pose):
    world = solve(pose)
    result = {}
    for bone, parent in PARENT.items():
        if parent:
            back = inverse(world[parent].rotation)
            free = bone in ("Hips", HOLDER)
            position = rotate(back, world[bone].position - world[parent].position) if free else OFFSET[bone]
            result[bone] = Placement(position, multiply(back, world[bone].rotation))
    return result


def skin_matrices(pose):
    """For Mesh.deformed."""
    world = solve(pose)
    return [(world[bone] @ Placement(-REST[bone])).matrix() for bone in PARENT]
