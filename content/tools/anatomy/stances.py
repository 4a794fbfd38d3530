"""The poses that a figure rests in. The four of battle are laid over the hit boxes of the simulation."""

from artkit.space import FORWARD, Placement, at, cross, euler, inverse, look, multiply, rotate, unit, vec

from rifles.layout import FORE_GRIP

from .pose import Hand, Pose, wrist
from .skeleton import ANKLE

BACK = 0.595  # from the hips to the head bone
SKULL_CENTRE = vec(0, 0.1, 0)  # from the head bone

ON_GRIP = Hand(wrist((0.04, -0.04, -0.135), (-0.06, -0.02, 1), (0, 1, 0.25)), vec(0.8, -1, -0.1), index=26, fingers=62,
               thumb=62)
ON_FORE_END = Hand(wrist(FORE_GRIP + (-0.05, -0.036, -0.05), (0.8, 0.22, 0.6), (-0.5, 0.25, 0.8)), vec(-0.6, -1, 0), 44,
                   50, 38)


def free_hand(sign, position, fingers, thumb, elbow=(0.5, -0.4, -1), curl=22):
    """Given for the right hand in the chest's space, and mirrored when `sign` is -1."""
    side = vec(sign, 1, 1)
    return Hand(wrist(side * position, side * fingers, side * thumb), side * elbow, curl * 0.7, curl, 12)


def hanging(sign, swing=0.0):
    """`swing` is how far forward the wrist is."""
    return free_hand(sign, (0.27, -0.365 + swing * swing * 1.5, 0.04 + swing), (0, -1, 0.2 + 3 * swing), (-0.3, 0, 1))


def _over_hit_boxes(body, head, facing, gaze, left_foot, right_foot, weapon, sway=(0, 0, 0), twist=0.0):
    """`body` and `head` are the centres of those boxes; the back is the line from the hips to the head.

    `sway` moves the hips in the trunk's own space and `twist` turns them about the back (degrees), so that the
    thighs hang where the legs' boxes do.
    """
    nape = vec(head) - gaze.direction(SKULL_CENTRE)
    back = unit(nape - body)
    forward = at(yaw=facing).direction(FORWARD)
    trunk = look(cross(cross(back, forward), back), back)
    hips = nape - back * BACK + Placement(rotation=trunk).direction(vec(sway))
    return Pose(Placement(hips, multiply(trunk, euler(yaw=twist))), Placement(rotation=trunk), gaze, left_foot, right_foot, ON_FORE_END, ON_GRIP,
                weapon)


def braced(pose, position, fingers, elbow):
    """The left hand off the rifle and forward against the cover.

    The wrist and the elbow's way are in the chest's space.
    """
    thumb = vec(0, 1, 0) - cross(unit(fingers), vec(0, 1, 0))
    chest_wrist = wrist(position, fingers, thumb)
    return pose.but(left=Hand(pose.weapon.inverse() @ chest_wrist, vec(elbow), 20, 30, 12))


PORT_ARMS = at(0.09, -0.07, 0.235, pitch=-48, yaw=-72, roll=-8)
HIGH_READY = at(0.07, -0.06, 0.25, pitch=-62, yaw=-30)
LOW_READY = at(0.08, -0.09, 0.235, pitch=27, yaw=-62, roll=8)


def leaning(pose, pitch=0.0, yaw=0.0, roll=0.0):
    return pose.but(chest=Placement(rotation=multiply(pose.chest.rotation, euler(pitch, yaw, roll))))


# Aiming, the right elbow rides high and out, so that the forearm lies in its box along the grip, and the chest turns
# further than the hips, so that the right shoulder comes round behind the butt. The elbows are given before that turn.
AIM_TURN = 35  # degrees, of the chest about the back
_AIM_HIPS = _over_hit_boxes((0.014, 1.175, -0.067), (0.085, 1.655, -0.045), 39, at(pitch=8, yaw=4, roll=-9),
                            at(-0.06, ANKLE, 0.135, yaw=15), at(0.07, ANKLE, -0.315, yaw=62), Placement(),
                            (0.015, -0.005, 0), 23.75)
_UNTURN = inverse(euler(yaw=AIM_TURN))
AIM = leaning(_AIM_HIPS, yaw=AIM_TURN).holding_at(at(0.115, 1.495, 0.15))
AIM = AIM.but(right=AIM.right.but(elbow=rotate(_UNTURN, vec(1.2, -0.8, -0.1))),
              left=AIM.left.but(elbow=rotate(_UNTURN, AIM.left.elbow)))
# In the side covers the rifle stands upright at the right shoulder while the left hand rests against the cover, and
# in the low one both forearms reach forward along the rifle: there the simulation has them.
UPRIGHT_RIGHT = at(0.187, 0.271, -0.007, pitch=-68, yaw=-70, roll=-72)
UPRIGHT_LEFT = at(0.194, 0.276, -0.034, pitch=-67, yaw=-118, roll=-66)
COVER_RIGHT = braced(
    _over_hit_boxes((1.223, 1.175, 0.252), (1.19, 1.656, 0.31), -90, at(yaw=-72), at(1.27, ANKLE, -0.095, yaw=-110),
                    at(1.39, ANKLE, 0.42, yaw=-82), UPRIGHT_RIGHT, (-0.01, -0.025, -0.01), -8.75), (-0.249, -0.197, 0.159), (0.05, -0.38, 1),
    (-0.12, 0.09, -2.28))
COVER_LEFT = braced(
    _over_hit_boxes((-1.32, 1.195, 0.255), (-1.31, 1.672, 0.235), 90, at(yaw=70), at(-1.265, ANKLE, 0.39, yaw=84),
                    at(-1.39, ANKLE, -0.015, yaw=112), UPRIGHT_LEFT, (0.01, -0.005, -0.02), 20), (-0.087, -0.199, 0.241), (0.17, -0.3, 0.91),
    (-0.55, -0.88, -2.3))
COVER_LOW = _over_hit_boxes((0.14, 0.593, 0.15), (-0.09, 0.995, 0.17), -89, at(pitch=4, yaw=-70),
                            at(-0.21, ANKLE, -0.01, yaw=-95), at(0.354, 0.196, 0.204, pitch=48, yaw=-90),
                            at(-0.036, 0.232, 0.279, pitch=-20, yaw=-63, roll=-13), (0.01, -0.01, -0.005), -7.5)

STANDING = Pose(at(0.012, 0.968, 0, yaw=6, roll=1.5), at(pitch=-1, yaw=2, roll=-1), at(),
                at(-0.15, ANKLE, 0.04, yaw=-12), at(0.15, ANKLE, -0.03, yaw=18), hanging(-1), hanging(1))
ON_GUARD = STANDING.but(left=ON_FORE_END, right=ON_GRIP, weapon=LOW_READY)
ON_PARADE = ON_GUARD.but(weapon=at(0.11, -0.14, 0.225, pitch=-27, yaw=-76, roll=-4),
                         left_foot=at(-0.19, ANKLE, 0.07, yaw=-16))

_COWER = {"position": (0.13, 0.44, 0.1), "fingers": (-0.6, 0.7, -0.4), "thumb": (0, -0.4, -1), "elbow": (0.4, -0.3, 1)}
COWERING = Pose(at(0, 0.46, -0.14, pitch=28), at(pitch=42), at(pitch=52), at(-0.17, ANKLE, 0.06, yaw=-16),
                at(0.17, ANKLE, 0.0, yaw=16), free_hand(-1, **_COWER), free_hand(1, **_COWER))

# First person: the eye is the origin. Only the arms are drawn, so the body stands wherever they reach best.
IN_VIEW = at(0.25, -0.212, 0.76, pitch=-2, yaw=-11, roll=7)
FIRST_PERSON = AIM.but(hips=at(0.17, -0.86, 0.4, yaw=32), chest=at(yaw=32), left=ON_FORE_END, right=ON_GRIP).holding_at(IN_VIEW)
