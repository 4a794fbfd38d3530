"""Working the rifle. Each action starts and ends in the pose that it is given."""

from artkit.space import Placement, at, vec

from anatomy.pose import Hand, wrist
from rifles.layout import BOLT_LIFT, BOLT_TRAVEL, MAGAZINE_SEAT

from .acting import Action, keyed

BOLT_SECONDS, RELOAD_SECONDS = 1.0, 2.4

ON_BOLT = Hand(wrist((0.105, -0.005, -0.115), (-0.2, 0.35, 1), (-0.3, 1, -0.2)), vec(0.8, -1, -0.1), 48, 66, 50)
BOLT_RAISED = Hand(wrist((0.095, 0.05, -0.112), (-0.25, 0.45, 1), (-0.8, 1, -0.3)), ON_BOLT.elbow, 48, 66, 50)
ON_MAGAZINE = Hand(wrist(MAGAZINE_SEAT + (-0.045, -0.1, -0.065), (0.15, 0.5, 1), (0, 1, -0.4)), vec(-0.6, -1, 0), 48,
                   55, 45)


def _canted(pose, by):
    return pose.but(weapon=pose.weapon @ by)


def _bolt_strokes(pose, start, end):
    """Keys from the hand's arrival at the bolt to its leaving, and the events between them."""
    lifted = at(roll=BOLT_LIFT)
    holding = pose.but(right=ON_BOLT)
    raised = _canted(pose, at(roll=4)).but(right=BOLT_RAISED, bolt=lifted)
    drawn = _canted(pose, at(z=-0.012, pitch=-1.5, roll=5)).but(right=BOLT_RAISED.moved(0, 0, -BOLT_TRAVEL),
                                                                bolt=at(z=-BOLT_TRAVEL) @ lifted)
    times = [start + (end - start) * share for share in (0, 0.2, 0.46, 0.56, 0.8, 1)]
    return list(zip(times, (holding, raised, drawn, drawn, raised, holding))), {
        "OnBoltUnlockEvent": times[0],
        "OnBoltLockEvent": times[3]
    }


def cycle_bolt(pose, cant=Placement()):
    strokes, events = _bolt_strokes(_canted(pose, cant), 0.22, 0.8)
    return Action(keyed((0, pose), *strokes, (1, pose)), BOLT_SECONDS, 30, events=events)


def _charge(pose, start, end):
    holding = pose.but(right=BOLT_RAISED.moved(-0.005, -0.02, 0.11))
    drawn = _canted(pose, at(z=-0.015, pitch=-2)).but(right=holding.right.moved(0, 0, -BOLT_TRAVEL),
                                                      bolt=at(z=-BOLT_TRAVEL))
    times = [start + (end - start) * share for share in (0.15, 0.6, 0.8)]
    return list(zip(times, (holding, drawn, drawn.but(bolt=Placement())))), {"OnCockEvent": times[0]}


def _load_round(pose):
    """One cartridge into the open action; it repeats for as long as the reload lasts."""
    opened = pose.but(bolt=at(z=-BOLT_TRAVEL, roll=BOLT_LIFT))
    over, fetching = (opened.but(right=BOLT_RAISED.moved(offset)) for offset in ((0, 0.02, 0.1), (0.08, -0.13, -0.04)))
    pressing = _canted(opened, at(y=-0.006, roll=-2)).but(right=BOLT_RAISED.moved(-0.025, -0.005, 0.115))
    return Action(keyed((0, fetching), (0.4, over), (0.58, pressing), (0.7, over), (1, fetching)), RELOAD_SECONDS, 10,
                  loop=True, events={"OnLoadBulletEvent": 0.45})


def reloads(pose, cant, bolt_cant=Placement()):
    """The reload of each family of rifle."""
    return {
        "ReloadBolt": _change_magazine(pose, _bolt_strokes, cant, bolt_cant),
        "ReloadAuto": _change_magazine(pose, _charge, cant, bolt_cant),
        "ReloadRounds": _load_round(_canted(pose, bolt_cant))
    }


def _change_magazine(pose, chamber, cant, bolt_cant):
    """Changes the magazine with the rifle turned by `cant`, then chambers a round."""
    def magazine_at(*offset, nudge=Placement()):
        return _canted(pose, cant @ nudge).but(left=ON_MAGAZINE.moved(offset), magazine=at(*offset))

    seated, clear, away = magazine_at(0, 0, 0), magazine_at(0, -0.08,
                                                            0), magazine_at(-0.1, -0.34, -0.12, nudge=at(pitch=3))
    home = magazine_at(0, 0, 0, nudge=at(y=0.014, pitch=-2))
    strokes, events = chamber(_canted(pose, bolt_cant), 0.68, 0.91)
    keys = [(0, pose), (0.11, seated), (0.18, clear), (0.28, away), (0.34, away), (0.46, clear), (0.51, home),
            (0.56, seated), *strokes, (1, pose)]
    return Action(keyed(*keys), RELOAD_SECONDS, 25, events={
        "OnMagazineOutEvent": 0.11,
        "OnMagazineInEvent": 0.48,
        **events
    })
