"""What the player's own hands do."""

from dataclasses import replace

from artkit.space import Placement, at

from anatomy.stances import FIRST_PERSON, IN_VIEW
from rifles.layout import SCOPE_EYE, SCOPE_SEAT

from .acting import Action, keyed, wave
from .handling import cycle_bolt, reloads

IN_THE_WAY_OF_THE_SCOPE = ("LeftUpperArm", "RightUpperArm", "Frame", "Tube")


def _rifle_at(placement):
    """The arms go along with the rifle."""
    return FIRST_PERSON.carried(placement @ IN_VIEW.inverse())


def _swaying(seconds, reach, rest=Placement()):
    def pose_at(share):
        return _rifle_at(
            at(reach * wave(share), reach * 0.6 * wave(2 * share), 0) @ IN_VIEW @ rest
            @ at(pitch=reach * 90 * wave(share, 0.2)))

    return Action(pose_at, seconds, 16 / seconds, loop=True)


def hand_actions():
    aiming = _rifle_at(Placement(-SCOPE_SEAT - SCOPE_EYE))
    lowered = _rifle_at(IN_VIEW @ at(0.04, -0.2, -0.1, pitch=28, yaw=-22))
    kicked = _rifle_at(IN_VIEW @ at(0, 0.008, -0.07, pitch=-4.5, roll=-2))
    bolt_cant, magazine_cant = at(-0.04, 0.025, 0, pitch=-3, yaw=-5, roll=16), at(-0.06, 0.11, 0.03, pitch=-13, yaw=-16,
                                                                                  roll=-28)
    bolt = cycle_bolt(FIRST_PERSON, bolt_cant)
    aim = Action(lambda share: aiming, 1, 1, loop=True, hidden=IN_THE_WAY_OF_THE_SCOPE)
    return {
        "Idle": _swaying(4.5, 0.002),
        "Run": _swaying(0.7, 0.014, at(0, -0.05, 0, pitch=10, yaw=-24)),
        "Draw": Action(keyed((0, lowered), (1, FIRST_PERSON)), 0.35, 30, events={"OnWeaponEquipEvent": 0.1}),
        "AimIn": Action(keyed((0, FIRST_PERSON), (1, aiming)), 0.16, 50),
        "Aim": aim,
        "AimBolt": replace(aim, seconds=bolt.seconds, loop=False, events=bolt.events),
        "AimOut": Action(keyed((0, aiming), (1, FIRST_PERSON)), 0.18, 50),
        "Fire": Action(keyed((0, FIRST_PERSON), (0.15, kicked), (1, FIRST_PERSON)), 0.33, 60),
        "Bolt": bolt,
        **reloads(FIRST_PERSON, magazine_cant, bolt_cant)
    }
