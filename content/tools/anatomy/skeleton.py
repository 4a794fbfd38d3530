"""The bones. In the bind pose none is turned: the limbs hang straight down, palms inwards, thumbs forward."""

from artkit.glb import Node
from artkit.space import Placement, vec

SIDES = {"Left": -1, "Right": 1}
HOLDER = "HandHolderR"

SHOULDER, ELBOW, WRIST, KNUCKLE, FINGER_JOINT = 1.44, 1.15, 0.88, 0.792, 0.75
HIP, KNEE, ANKLE = 0.95, 0.515, 0.08
ARM_X, LEG_X = 0.212, 0.098
THUMB_ROOT = vec(-0.008, -0.028, 0.026)  # from the right wrist


def _bones():
    yield "Root", None, (0, 0, 0)
    yield "Hips", "Root", (0, 0.98, 0)
    yield "Spine", "Hips", (0, 1.09, 0)
    yield "Chest", "Spine", (0, 1.26, 0)
    yield "Neck", "Chest", (0, 1.5, -0.01)
    yield "Head", "Neck", (0, 1.575, 0)
    yield HOLDER, "Chest", (0, 1.26, 0)
    for side, sign in SIDES.items():
        arm, leg = sign * ARM_X, sign * LEG_X
        yield f"{side}UpperArm", "Chest", (arm, SHOULDER, 0)
        yield f"{side}LowerArm", f"{side}UpperArm", (arm, ELBOW, 0)
        yield f"{side}Hand", f"{side}LowerArm", (arm, WRIST, 0)
        yield f"{side}Thumb", f"{side}Hand", THUMB_ROOT * (sign, 1, 1) + (arm, WRIST, 0)
        for finger in ("Index", "Fingers"):
            yield f"{side}{finger}", f"{side}Hand", (arm, KNUCKLE, 0)
            yield f"{side}{finger}Tip", f"{side}{finger}", (arm, FINGER_JOINT, 0)
        yield f"{side}UpperLeg", "Hips", (leg, HIP, 0)
        yield f"{side}LowerLeg", f"{side}UpperLeg", (leg, KNEE, 0)
        yield f"{side}Foot", f"{side}LowerLeg", (leg, ANKLE, 0)


PARENT = {name: parent for name, parent, _ in _bones()}
REST = {name: vec(position) for name, _, position in _bones()}
OFFSET = {name: REST[name] - REST.get(parent, 0) for name, parent in PARENT.items()}
INDEX = {name: index for index, name in enumerate(PARENT)}


def bone_nodes():
    """A new tree of nodes, as a list in the order of INDEX. The first is the root."""
    nodes = {name: Node(name, Placement(OFFSET[name])) for name in PARENT}
    for name, parent in PARENT.items():
        if parent:
            nodes[parent].children.append(nodes[name])
    return list(nodes.values())
