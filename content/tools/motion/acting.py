"""An action is a pose as a function of time, from 0 to 1; `bake` turns it into a clip."""

import math
from dataclasses import dataclass, field

import numpy as np
from artkit.glb import Clip
from artkit.space import at, smoothstep

from anatomy.pose import local_placements
from anatomy.skeleton import HOLDER
from anatomy.stances import leaning

MOVING_BONES = ("Hips", HOLDER)  # the rest only turn
HIDDEN_SCALE = 0.001


@dataclass
class Action:
    pose_at: object
    seconds: float
    keys_per_second: float = 20
    loop: bool = False
    travel: float = 0.0  # metres of root motion
    hidden: tuple = ()  # nodes that are shrunk out of sight
    events: dict = field(default_factory=dict)  # {name: share of the action}


def keyed(*keys):
    """Eases from one (share of the action, pose) to the next."""
    def pose_at(share):
        (start, first), (end, second) = next(pair for pair in zip(keys, keys[1:]) if share <= pair[1][0] + 1e-9)
        return first.blend(second, smoothstep(start, end, share))

    return pose_at


def wave(share, phase=0.0):
    return math.sin(2 * math.pi * (share + phase))


def shifted(pose, *offset):
    """With the hips moved and the feet where they were."""
    return pose.but(hips=at(*offset) @ pose.hips)


def breathing(pose, depth=1.0, seconds=3.6):
    return Action(
        lambda share: leaning(shifted(pose, 0, 0.003 * depth * wave(share), 0), pitch=-0.7 * depth * wave(share, -0.1)),
        seconds, 2.5, loop=True)


def bake(name, action, hideable):
    """Every clip sizes the `hideable` nodes, so they come back even if the animator restarts while they are hidden."""
    shares = np.linspace(0, 1, max(2, round(action.seconds * action.keys_per_second) + 1))
    poses = [action.pose_at(share) for share in shares]
    frames = [
        local_placements(pose) | {
            "BoltJoint": pose.bolt,
            "MagazineJoint": pose.magazine,
            "Root": at(z=share * action.travel)
        } for share, pose in zip(shares, poses)
    ]
    tracks = {(bone, "rotation"): [frame[bone].rotation for frame in frames] for bone in frames[0]}
    tracks |= {(bone, "translation"): [frame[bone].position for frame in frames]
               for bone in (*MOVING_BONES, "BoltJoint", "MagazineJoint", "Root")}
    tracks |= {(node, "scale"): np.full((len(shares), 3), HIDDEN_SCALE if node in action.hidden else 1.0)
               for node in hideable}
    return Clip(name, shares * action.seconds, tracks, action.loop)
