"""What a figure does, as others see it."""

import math
from dataclasses import dataclass

from artkit.space import FORWARD, Placement, at, lerp, smoothstep

from anatomy.skeleton import ANKLE
from anatomy.stances import (AIM, COVER_LEFT, COVER_LOW, COVER_RIGHT, COWERING, HIGH_READY, LOW_READY, ON_GUARD,
                             ON_PARADE, STANDING, free_hand, hanging, leaning)

from .acting import Action, breathing, keyed, shifted, wave
from .handling import cycle_bolt, reloads

STANCES = {"Idle": AIM, "CoverLeft": COVER_LEFT, "CoverRight": COVER_RIGHT, "CoverLow": COVER_LOW}


@dataclass
class Gait:
    seconds: float  # for two steps
    stride: float  # how far a planted foot travels
    planted: float  # for what share of the time
    lift: float
    height: float  # of the hips
    bounce: float
    lean: float

    def _foot(self, x, share):
        share %= 1
        if share < self.planted:
            done = share / self.planted
            push = smoothstep(0.65, 1, done)
            return at(x, ANKLE + 0.07 * push, self.stride * (0.45 - done), pitch=32 * push)
        done = (share - self.planted) / (1 - self.planted)
        arc = math.sin(math.pi * done**0.75)
        return at(x, ANKLE + 0.07 * (1 - done) + self.lift * arc, self.stride * (smoothstep(0.08, 0.92, done) - 0.55),
                  pitch=32 * (1 - done) + self.lift * 170 * arc * (0.8 - done))

    def action(self, armed=True, travels=False):
        def pose_at(share):
            swing = wave(share, 0.25)  # 1 as the left foot lands
            rise = self.bounce * wave(2 * share, 0.25 - self.planted)
            pose = ON_GUARD.but(hips=at(0, self.height + rise, 0, pitch=self.lean * 0.7, yaw=7 * swing),
                                chest=at(pitch=self.lean, yaw=-8 * swing), head=at(pitch=self.lean * 0.25),
                                left_foot=self._foot(-0.1, share), right_foot=self._foot(0.1, share + 0.5))
            if armed:
                return pose.but(weapon=at(0.02 * swing, -rise * 0.4, 0) @ LOW_READY)
            reach = self.stride * 0.2 * swing
            return pose.but(weapon=Placement(), left=hanging(-1, self.lift * 0.35 - reach),
                            right=hanging(1, self.lift * 0.35 + reach))

        return Action(pose_at, self.seconds, 20 / self.seconds, loop=True, travel=self.stride / self.planted * travels)


WALK = Gait(1.05, 0.7, 0.56, 0.07, 0.935, 0.02, 3)
RUN = Gait(0.7, 0.86, 0.31, 0.3, 0.91, -0.03, 13)
LOW_RUN = Gait(0.7, 0.86, 0.38, 0.17, 0.72, -0.02, 38)


def _ground_under(pose):
    facing = pose.hips.direction(FORWARD)
    x, _, z = pose.hips.position
    return at(x, 0, z, yaw=math.degrees(math.atan2(facing[0], facing[2])))


def _limp(pose, hips, chest, head, feet, hands):
    """A key of a fall, given as if the figure had stood at the origin facing z. The rifle stays in the right hand."""
    weapon = hands[1].wrist @ pose.right.wrist.inverse() if pose.weapon.position.any() else Placement()
    left, right = (hand.but(wrist=weapon.inverse() @ hand.wrist) for hand in hands)
    fallen = pose.but(hips=hips, chest=chest, head=head, left_foot=feet[0], right_foot=feet[1], left=left, right=right,
                      weapon=weapon)
    return fallen.carried(_ground_under(pose))


def fall_back(pose, whiplash=10):
    height = pose.hips.position[1]
    flung = [free_hand(sign, (0.42, 0.05, 0.3), (0.5, 0.3, 1), (0, 1, 0)) for sign in (-1, 1)]
    spread = [
        free_hand(-1, (0.58, 0.4, -0.07), (0.6, 1, 0), (-1, 0.6, 0), (1, -1, -0.2)),
        free_hand(1, (0.62, -0.12, -0.06), (1, -0.7, 0), (0.7, 1, 0), (0.5, 1, -0.2))
    ]
    struck = leaning(shifted(pose, 0, -0.02, 0),
                     pitch=-16).but(head=Placement(rotation=(pose.head @ at(pitch=-whiplash)).rotation))
    buckling = _limp(pose, at(0, height * 0.62, -0.3, pitch=-25), at(pitch=-28, roll=8), at(pitch=-whiplash),
                     (at(-0.16, ANKLE, 0.1), at(0.16, ANKLE, -0.05)), flung)
    sprawled = (at(-0.25, 0.09, 0.22, pitch=-60, yaw=-25), at(0.17, ANKLE, 0.05, pitch=-35, yaw=20))
    landed = _limp(pose, at(0, 0.13, -0.58, pitch=-80), at(pitch=-74), at(pitch=-50),
                   [at(y=0.14) @ foot for foot in sprawled], flung)
    lying = _limp(pose, at(0, 0.13, -0.6, pitch=-88), at(pitch=-88), at(pitch=-96) @ at(yaw=35), sprawled, spread)
    fall = keyed((0, pose), (0.12, struck), (0.68, landed), (0.86, lying), (1, lying))
    return Action(lambda share: fall(share).blend(buckling, 0.6 * max(0.0, 1 - abs(share - 0.4) / 0.28)), 1.2, 15)


def fall_forward(pose):
    reaching = [free_hand(sign, (0.3, -0.2, 0.25), (0, -0.6, 1), (-0.5, 1, 0)) for sign in (-1, 1)]
    spread = [
        free_hand(-1, (0.4, 0.5, 0.08), (0, 1, 0), (-1, 0, 0), (1, -0.4, 0)),
        free_hand(1, (0.52, -0.2, 0.07), (0.6, -1, 0), (1, 0.6, 0), (1, 1, 0))
    ]
    kneeling = _limp(pose, at(0, 0.53, 0.22, pitch=12), at(pitch=26), at(pitch=42),
                     (at(-0.14, 0.17, -0.12, pitch=65), at(0.14, 0.17, -0.16, pitch=65)), reaching)
    lying = _limp(pose, at(0, 0.14, 0.66, pitch=88), at(pitch=88),
                  at(pitch=90) @ at(yaw=65), (at(-0.2, 0.1, -0.17, pitch=145), at(0.16, 0.1, -0.2, pitch=150)), spread)
    return Action(keyed((0, pose), (0.38, kneeling), (0.82, lying), (1, lying)), 1.2, 15)


def _jolt(pitch, yaw, seconds):
    """For an additive layer."""
    jolted = leaning(ON_GUARD, pitch, yaw).but(head=at(pitch=pitch * 1.2, yaw=yaw))
    return Action(keyed((0, ON_GUARD), (0.2, jolted), (1, ON_GUARD)), seconds, 10 / seconds)


def _looking_round(pose, reach, seconds):
    breath = breathing(pose, 1.6).pose_at
    gaze = keyed(*((share, pose.but(head=at(pitch=abs(turn), yaw=turn * reach)))
                   for share, turn in ((0, 0), (0.2, 0), (0.3, -1), (0.45, -1), (0.6, 0.8), (0.75, 0.8), (0.85, 0),
                                       (1, 0))))
    return Action(lambda share: breath(share * 3 % 1).but(head=gaze(share).head), seconds, 5, loop=True)


def _gesturing(pose):
    def pose_at(share):
        return pose.but(
            head=at(pitch=4 * wave(2 * share), yaw=6 * wave(share)),
            right=free_hand(1, (lerp(0.2, 0.27, wave(share)), -0.08 + 0.04 * wave(2 * share), 0.3), (0.3, 0.3, 1),
                            (0.7, 1, 0)))

    return Action(pose_at, 2.4, 6, loop=True)


def _showing_gloves():
    """Both hands stay on the rifle, which the hero lifts and turns a little to look them over: a hand held up empty
    reads as a wave."""
    held = ON_GUARD.but(head=at(pitch=16, yaw=-12))
    turned = held.but(weapon=at(0.08, -0.05, 0.25, pitch=10, yaw=-48, roll=22), head=at(pitch=20, yaw=-6))
    regrip = turned.but(left=turned.left.but(index=30, fingers=48))
    return Action(keyed((0, held), (0.45, turned), (0.6, regrip), (0.75, turned), (1, held)), 3.2, 5, loop=True)


def hero_actions():
    actions = {
        "Run": RUN.action(),
        "LowRun": LOW_RUN.action(),
        "Fire": _jolt(-6, 3, 0.35),
        "Hit": _jolt(13, -12, 0.45),
        "DeathHeadshot": fall_back(AIM, 50),
        "DeathForward": fall_forward(AIM),
        "DeathOnRun": fall_forward(RUN.action().pose_at(0)),
        "Lobby": _looking_round(ON_PARADE, 20, 11),
        "LobbyGloves": _showing_gloves()
    }
    for name, pose in STANCES.items():
        actions |= {name: breathing(pose, 0.5), f"Death{name}": fall_back(pose)}
    for suffix, pose, cant in (("", AIM, at(y=-0.08, z=0.04,
                                            pitch=-14, roll=-18)), ("Held", ON_GUARD.but(weapon=HIGH_READY),
                                                                    at(pitch=12, roll=-10))):
        actions |= {name + suffix: action for name, action in {"Bolt": cycle_bolt(pose), **reloads(pose, cant)}.items()}
    return actions


def npc_actions():
    actions = {"Fear": breathing(COWERING, 3, 0.9), "Talk": _gesturing(STANDING)}
    actions["Fear"].keys_per_second = 8
    for prefix, pose in (("Armed", ON_GUARD), ("Unarmed", STANDING)):
        armed = pose is ON_GUARD
        actions |= {
            f"{prefix}Idle": breathing(pose, 1.5),
            f"{prefix}LookAround": _looking_round(pose, 55, 6),
            f"{prefix}DeathBack": fall_back(pose),
            f"{prefix}DeathForward": fall_forward(pose)
        }
        actions |= {
            prefix + name: gait.action(armed, travels=True)
            for name, gait in (("Walk", WALK), ("Run", RUN), ("Sneak", LOW_RUN))
        }
    return actions
