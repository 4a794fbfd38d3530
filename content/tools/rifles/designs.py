"""The rifles, each with an outline of its own."""

from dataclasses import dataclass, field

import numpy as np
from artkit.mesh import Mesh, join
from artkit.shapes import ellipsoid, extrude, oval

from .layout import BORE, MAGAZINE_SEAT
from .pieces import (BLACK, BRASS, GUNMETAL, PALE, STEEL, band, barrel, block, bolt_handle, boxed_receiver, butt_pad,
                     charging_handle, folded_bipod, front_sight, magazine, panel, pins, pistol_grip, rail, rod,
                     round_receiver, slots, sporter_stock, strap, trigger, turned)


@dataclass
class Rifle:
    finish: str  # the furniture's own colour
    wooden: bool
    muzzle: float
    furniture: Mesh
    metal: Mesh
    bolt: Mesh
    magazine: Mesh
    magazine_seat: np.ndarray = field(default_factory=MAGAZINE_SEAT.copy)


def wren():
    # a stalking carbine: the stock runs almost to the muzzle, held by two bands
    metal = join(round_receiver(), barrel(0.68, 0.0095), trigger(), front_sight(0.655, 0.026),
                 butt_pad(-0.34, -0.098, 0.03), strap(0.35, GUNMETAL, top=0.071), strap(0.585, GUNMETAL, top=0.068),
                 pins([(0.02, 0.028), (0.17, 0.028)], 0.046))
    return Rifle("#A26F42", True, 0.68, sporter_stock(0.6), metal, bolt_handle(knob=STEEL),
                 magazine(0.03, colour=GUNMETAL))


def kestrel():
    guard = turned([(0.19, 0.021), (0.36, 0.019), (0.37, 0.014)], PALE, BORE + 0.004)
    furniture = sporter_stock(0.36, comb=0.04, toe=-0.08, width=0.042) + guard
    metal = join(boxed_receiver(-0.05, 0.19, 0.036, bottom=0.04), rail(-0.01, 0.14), barrel(0.56, 0.009), trigger(),
                 front_sight(0.53, 0.036), rod([(0.36, 0.034), (0.47, 0.034), (0.485, BORE)], 0.006),
                 strap(0.335, GUNMETAL, 0.048, 0.082), slots(0.21, 0.32, 4, 0.066, 0.039, 0.006),
                 butt_pad(-0.34, -0.08, 0.034, GUNMETAL, 0.042), slots(-0.27, -0.21, 1, -0.015, 0.042, 0.014))
    return Rifle("#C49A62", True, 0.56, furniture, metal, charging_handle(), magazine(0.095, 0.012))


def drover():
    cheek = panel([(-0.29, 0.0), (-0.28, 0.062), (-0.17, 0.056), (-0.145, 0.01)], 0.054, corner=0.03, bevel=0.012)
    cartridges = (rod([(z, -0.05), (z, 0.008), (z, 0.026)], (0.006, 0.006, 0.002), BRASS).moved(0.032, 0, 0).paired()
                  for z in np.linspace(-0.275, -0.215, 4))
    metal = join(round_receiver(BLACK), barrel(0.76, 0.0135, BLACK), trigger(BLACK), front_sight(0.73, 0.03, BLACK),
                 cartridges, block(-0.29, -0.2, -0.03, -0.004, 0.08, "#4A3122"),
                 butt_pad(-0.34, -0.115, 0.04, "#9A3B2A", 0.052),
                 panel([(0.41, 0.014), (0.41, 0.054), (0.47, 0.054), (0.455, 0.024)], 0.054, BLACK))
    furniture = sporter_stock(0.42, 0.046, -0.115, -0.012, 0.052) + cheek
    return Rifle("#85502F", True, 0.76, furniture, metal, bolt_handle(), magazine(0.036))


def magpie():
    frame = join(panel([(-0.07, 0.058), (-0.34, 0.046), (-0.34, 0.014), (-0.07, 0.02)], 0.036),
                 panel([(-0.07, -0.104), (-0.34, -0.09), (-0.34, -0.06), (-0.08, -0.078)], 0.032),
                 panel([(-0.345, -0.09), (-0.345, 0.046), (-0.285, 0.046), (-0.305, -0.02), (-0.285, -0.09)], 0.038))
    guard = panel([(0.19, 0.012), (0.19, 0.08), (0.45, 0.074), (0.45, 0.026)], 0.05, bevel=0.012)
    metal = join(boxed_receiver(-0.08, 0.19, 0.04), rail(-0.02, 0.15), barrel(0.82, 0.009), trigger(),
                 front_sight(0.74, 0.042), slots(0.24, 0.43, 4, 0.058, 0.05),
                 rod([(0.45, 0.074), (0.55, 0.074), (0.57, BORE)], 0.007), turned([(0.75, 0.013), (0.82, 0.013)],
                                                                                  BLACK),
                 block(-0.26, -0.15, 0.036, 0.07, 0.046, BLACK, 0.01), butt_pad(-0.345, -0.09, 0.046))
    return Rifle("#A2573A", True, 0.82, join(frame, guard, pistol_grip()), metal, charging_handle(),
                 magazine(0.1, 0.022))


def shrike():
    shell = panel([(-0.33, -0.075), (-0.33, 0.072), (0.2, 0.076), (0.32, 0.066), (0.335, 0.035), (0.27, 0.008),
                   (-0.13, 0.004), (-0.15, -0.02), (-0.25, -0.026)], 0.056, corner=0.024, bevel=0.012)
    bow = panel([(0.1, 0.012), (0.125, 0.012), (0.05, -0.112), (-0.07, -0.108), (-0.06, -0.092), (0.038, -0.094)],
                0.024, corner=0.008)
    metal = join(rail(-0.06, 0.24), barrel(0.52, 0.011), trigger(), slots(0.16, 0.3, 4, 0.048, 0.056, 0.016),
                 turned([(0.47, 0.016), (0.52, 0.016)], BLACK), butt_pad(-0.33, -0.075, 0.072, width=0.056),
                 block(-0.28, -0.1, 0.05, 0.084, 0.06, BLACK, 0.01),
                 pins([(-0.29, -0.01), (-0.05, 0.03), (0.1, 0.03)], 0.056))
    return Rifle("#7C8F5A", False, 0.52, join(shell, bow, pistol_grip()), metal, charging_handle(),
                 magazine(0.115, 0.018), np.array([0, -0.005, -0.2]))


def heron():
    stock = panel([(-0.35, 0.03), (-0.13, 0.024), (-0.04, 0.05), (0.48, 0.05), (0.45, 0.016), (0.16, 0.002),
                   (-0.09, 0.004), (-0.2, -0.008), (-0.29, -0.02), (-0.3, -0.07), (-0.35, -0.075)], 0.044, bevel=0.008)
    metal = join(round_receiver(STEEL), barrel(0.92, 0.009, STEEL), trigger(STEEL), slots(0.24, 0.44, 5, 0.034, 0.044),
                 turned([(0.81, 0.01), (0.82, 0.016), (0.91, 0.016)], BLACK),
                 block(-0.28, -0.14, 0.044, 0.066, 0.04, BLACK, 0.007), rod([(-0.25, 0.02), (-0.25, 0.05)], 0.004,
                                                                            STEEL),
                 rod([(-0.17, 0.02), (-0.17, 0.05)], 0.004, STEEL), rod([(-0.09, -0.09), (-0.3, -0.06)], 0.006, STEEL),
                 butt_pad(-0.35, -0.085, 0.045), rod([(-0.36, -0.08), (-0.385, -0.1), (-0.42, -0.095)], 0.006, STEEL))
    return Rifle("#5E9BC9", False, 0.92, stock + pistol_grip(), metal, bolt_handle(knob="#D8483C"),
                 magazine(0.045, colour=GUNMETAL))


def nightjar():
    struts = join(rod([(-0.07, 0.045), (-0.32, 0.04)], 0.009, BLACK),
                  rod([(-0.07, 0.022), (-0.16, 0.0), (-0.32, -0.07)], 0.008, BLACK))
    furniture = join(panel([(0.15, 0.008), (0.15, 0.078), (0.3, 0.082), (0.3, 0.016)], 0.058, bevel=0.012),
                     pistol_grip(), block(-0.27, -0.13, 0.028, 0.064, 0.04, bevel=0.01),
                     turned([(0.38, 0.028), (0.56, 0.028)], PALE))
    metal = join(boxed_receiver(-0.08, 0.16, 0.042, BLACK), rail(-0.03, 0.15), struts, trigger(BLACK),
                 butt_pad(-0.32, -0.085, 0.055), turned([(0.29, 0.025), (0.65, 0.025), (0.665, 0.019)], BLACK),
                 band(0.666, 0.007, "#101114", 0.002), (band(z, 0.029, GUNMETAL) for z in (0.375, 0.565, 0.62)),
                 slots(0.18, 0.29, 3, 0.05, 0.058, 0.02))
    return Rifle("#5D5F8C", False, 0.666, furniture, metal, charging_handle(), magazine(0.085, 0.02, GUNMETAL))


def goshawk():
    chassis = panel([(-0.1, 0.01), (-0.1, 0.052), (0.19, 0.052), (0.19, 0.008), (0.145, -0.022), (0.05, -0.022),
                     (0.045, 0.004)], 0.05, corner=0.006)
    guard = extrude(oval(0.031, 0.036, 8), 0.33, PALE, 0.004).moved(0, 0.046, 0.355)
    butt = panel([(-0.13, 0.05), (-0.34, 0.05), (-0.34, -0.085), (-0.27, -0.085), (-0.255, -0.06), (-0.305, -0.05),
                  (-0.295, 0.012), (-0.13, 0.018)], 0.032, corner=0.006)
    metal = join(round_receiver(BLACK), rail(0.19, 0.5), barrel(0.8, 0.012, BLACK), trigger(BLACK), pistol_grip(BLACK),
                 slots(0.22, 0.51, 6, 0.046, 0.058, 0.012), block(-0.135, -0.095, 0.012, 0.056, 0.04, GUNMETAL),
                 block(-0.29, -0.16, 0.054, 0.076, 0.042, BLACK, 0.007), butt_pad(-0.34, -0.085, 0.056),
                 folded_bipod(0.48), rod([(-0.29, -0.08), (-0.29, -0.125)], 0.008),
                 pins([(-0.2, 0.034), (-0.25, 0.034), (0.02, 0.03)], 0.05))
    return Rifle("#C9AA78", False, 0.8, join(chassis, guard, butt), metal, bolt_handle(GUNMETAL), magazine(0.085))


def harrier():
    upper = panel([(-0.085, 0.03), (-0.085, 0.076), (0.46, 0.076), (0.475, 0.05), (0.45, 0.016), (0.17, 0.012),
                   (0.15, 0.03)], 0.05, corner=0.006, bevel=0.009)
    butt = panel([(-0.18, 0.076), (-0.33, 0.076), (-0.33, -0.07), (-0.29, -0.07), (-0.25, 0.0), (-0.18, 0.028)], 0.044)
    lower = panel([(-0.085, 0.034), (0.155, 0.034), (0.145, -0.03), (0.05, -0.036), (0.045, 0.004), (-0.085, 0.006)],
                  0.042, BLACK, 0.005)
    metal = join(lower, rail(-0.07, 0.45), barrel(0.66, 0.0105), trigger(BLACK), pistol_grip(BLACK),
                 slots(0.22, 0.44, 5, 0.046, 0.05, 0.014), turned([(-0.2, 0.016), (-0.08, 0.016)], BLACK),
                 butt_pad(-0.33, -0.07, 0.076), slots(0.04, 0.15, 1, BORE, 0.05, 0.014),
                 turned([(0.6, 0.012), (0.61, 0.016), (0.66, 0.015)], BLACK),
                 pins([(-0.05, 0.018), (0.13, 0.016)], 0.042),
                 panel([(0.33, 0.016), (0.43, 0.016), (0.41, -0.03), (0.39, -0.03)], 0.028, BLACK))
    return Rifle("#8E9AA5", False, 0.66, upper + butt, metal, charging_handle(), magazine(0.165, 0.04, "#A88B5E"))


def condor():
    body = panel([(-0.37, -0.09), (-0.37, 0.05), (0.2, 0.05), (0.21, 0.08), (0.5, 0.08), (0.53, 0.05), (0.5, 0.008),
                  (0.17, 0.0), (0.16, -0.03), (0.045, -0.03), (0.04, 0.004), (-0.2, 0.0), (-0.28, -0.09)], 0.066,
                 corner=0.008, bevel=0.01)
    metal = join(round_receiver(), barrel(1.0, 0.017), trigger(), pistol_grip(BLACK),
                 slots(0.24, 0.5, 5, 0.052, 0.066, 0.022), slots(0.56, 0.9, 2, BORE, 0.035, 0.005),
                 turned([(0.92, 0.018), (0.935, 0.031), (1.0, 0.031)], BLACK, sides=8),
                 slots(0.945, 1.0, 2, BORE, 0.058, 0.026), folded_bipod(0.48, 0.27),
                 butt_pad(-0.37, -0.1, 0.062, width=0.066), block(-0.31, -0.14, 0.046, 0.078, 0.058, BLACK, 0.01),
                 rod([(-0.32, -0.08), (-0.32, -0.15)], 0.011),
                 rod([(0.3, 0.075), (0.33, 0.125), (0.45, 0.125)], (0.005, 0.006, 0.012), BLACK),
                 pins([(-0.3, -0.03), (-0.15, 0.025), (0.02, 0.025), (0.17, 0.025)], 0.066, radius=0.007))
    return Rifle("#66754C", False, 1.0, body, metal, bolt_handle(), magazine(0.1, length=0.1, width=0.036))


def thunderhead():
    upper = panel([(-0.14, 0.026), (-0.12, 0.078), (0.56, 0.078), (0.56, 0.034), (0.5, 0.01), (0.2, 0.01),
                   (0.18, 0.026)], 0.064, corner=0.004, bevel=0.014)
    lower = panel([(-0.36, -0.095), (-0.36, 0.055), (-0.13, 0.055), (-0.12, 0.03), (0.19, 0.03), (0.17, -0.04),
                   (0.045, -0.04), (0.04, 0.004), (-0.16, 0.0), (-0.3, -0.03), (-0.31, -0.095)], 0.05, GUNMETAL, 0.006)
    brake = extrude([(-0.05, -0.045), (0.05, -0.045), (0.024, 0.045), (-0.024, 0.045)], 0.046, BLACK,
                    0.006).turned(90).moved(0, BORE, 0.835)
    metal = join(lower, brake, rail(-0.08, 0.42), barrel(0.88, 0.015), trigger(), pistol_grip(BLACK),
                 butt_pad(-0.36, -0.1, 0.06, width=0.056),
                 pins([(z, 0.05) for z in np.linspace(0.24, 0.52, 8)], 0.062, "#1C1E22", 0.011),
                 slots(0.03, 0.17, 1, BORE, 0.064, 0.016), slots(0.803, 0.83, 1, BORE, 0.094, 0.026),
                 slots(0.838, 0.865, 1, BORE, 0.075, 0.026), front_sight(0.54, 0.06),
                 block(-0.1, -0.07, 0.04, 0.064, 0.066, "#E8B04A", 0))
    furniture = upper + block(-0.32, -0.16, 0.02, 0.07, 0.058, bevel=0.012)
    return Rifle("#5B6B7F", False, 0.88, furniture, metal, charging_handle(),
                 magazine(0.135, 0.012, length=0.105, width=0.036))


def brass_regent():
    turns = np.linspace(0, 11, 22)
    scroll = rod(zip(-0.265 + np.cos(turns) * turns * 0.003, -0.022 + np.sin(turns) * turns * 0.003), 0.0026, BRASS)
    inlay = scroll + rod([(-0.265, -0.055), (-0.22, -0.04), (-0.19, -0.01), (-0.14, -0.008)], 0.0026, BRASS)
    plate = panel([(-0.045, 0.024), (-0.01, 0.046), (0.14, 0.046), (0.19, 0.028), (0.14, 0.008), (-0.01, 0.008)], 0.052,
                  BRASS, bevel=0.002)
    metal = join(round_receiver(BRASS), barrel(0.84, 0.012, "#36425C"), trigger(BRASS), plate,
                 inlay.moved(0.023, 0, 0).paired(), (strap(z, BRASS) for z in (0.33, 0.46, 0.59)),
                 turned([(0.77, 0.013), (0.775, 0.017), (0.79, 0.014), (0.825, 0.017), (0.84, 0.023)], BRASS),
                 butt_pad(-0.34, -0.112, 0.042, BRASS, 0.05), front_sight(0.76, 0.03, BRASS),
                 ellipsoid((0.03, 0.009, 0.014), "#2FA9A0", 8).moved(0, 0.027, 0.065),
                 block(-0.116, -0.058, -0.094, -0.08, 0.048, BRASS))
    return Rifle("#70391F", True, 0.84, sporter_stock(0.62, 0.046, -0.11), metal, bolt_handle(BRASS, "#F2EAD6"),
                 magazine(0.032, colour=BRASS))


RIFLES = {
    design.__name__: design
    for design in (wren, kestrel, drover, magpie, shrike, heron, nightjar, goshawk, harrier, condor, thunderhead,
                   brass_regent)
}
