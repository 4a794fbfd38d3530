"""Scopes, muzzle devices, magazines and the bipod, each about the joint that takes it."""

from dataclasses import dataclass

from artkit.mesh import join
from artkit.shapes import box, cylinder, lathe

from .layout import SCOPE_AXIS
from .pieces import BLACK, BRASS, GUNMETAL, block, folded_bipod, magazine, slots

GLASS = "#2C5C86"


@dataclass(frozen=True)
class Scope:
    front: float  # z of the objective
    bell: float  # its radius
    turret: float  # radius of the knobs
    colour: str
    trim: str

    REAR, EYEPIECE, TUBE = -0.15, 0.022, 0.0145

    def tube(self):
        profile = [(self.REAR + 0.008, self.EYEPIECE - 0.004), (self.REAR, self.EYEPIECE - 0.003),
                   (self.REAR, self.EYEPIECE), (-0.095, self.EYEPIECE), (-0.07, self.TUBE), (0.07, self.TUBE),
                   (0.115, self.bell), (self.front, self.bell), (self.front, self.bell - 0.003),
                   (self.front - 0.008, self.bell - 0.004)]
        rings = (lathe([(z - 0.006, radius), (z + 0.006, radius)], colour, 16)
                 for z, radius, colour in ((-0.048, 0.0185, GUNMETAL), (0.048, 0.0185, GUNMETAL),
                                           (-0.105, self.EYEPIECE + 0.0015,
                                            self.trim), (self.front - 0.018, self.bell + 0.0015, self.trim)))
        knob = join(cylinder((0, 0, 0), (0, 0.026, 0), self.turret * 0.8, self.trim),
                    cylinder((0, 0.026, 0), (0, 0.026 + self.turret, 0), self.turret, GUNMETAL))
        optic = join(lathe(profile, self.colour, 16, capped=False), rings, box((0.034, 0.034, 0.04), self.colour,
                                                                               0.007), knob, knob.turned(roll=-90))
        feet = (block(z - 0.009, z + 0.009, -0.004, SCOPE_AXIS - 0.014, 0.026, GUNMETAL, 0.003)
                for z in (-0.048, 0.048))
        return join(optic.moved(0, SCOPE_AXIS, 0), feet)

    def lenses(self):
        rear = lathe([(self.REAR + 0.003, 0), (self.REAR + 0.007, self.EYEPIECE - 0.003)], GLASS, 16)
        front = lathe([(self.front - 0.008, self.bell - 0.003), (self.front - 0.002, 0)], GLASS, 16)
        return (rear + front).moved(0, SCOPE_AXIS, 0)


SCOPES = {
    "scope_field": Scope(0.15, 0.022, 0.009, "#414750", GUNMETAL),
    "scope_hunter": Scope(0.19, 0.028, 0.012, "#414750", BRASS),
    "scope_precision": Scope(0.25, 0.033, 0.015, "#7C7460", BLACK)
}


def brake():
    return block(-0.012, 0.075, -0.019, 0.019, 0.046, GUNMETAL, 0.006) + slots(0.008, 0.072, 3, 0, 0.046, 0.02)


def suppressor():
    can = lathe([(-0.03, 0.016), (-0.015, 0.026), (0.17, 0.026), (0.182, 0.019)], BLACK)
    return join(can, lathe([(0.02, 0.028), (0.13, 0.028)], "#8A7A5C"), lathe([(0.18, 0.007), (0.183, 0.007)],
                                                                             "#101114"))


def extended_magazine():
    """Wide and long enough to hide the rifle's own magazine."""
    return magazine(0.12, 0.02, length=0.108, width=0.04) + block(-0.04, 0.08, -0.13, -0.11, 0.046, BRASS)


PLAIN_PARTS = {
    "brake": brake,
    "suppressor": suppressor,
    "magazine_extended": extended_magazine,
    "bipod": lambda: folded_bipod(0)
}
