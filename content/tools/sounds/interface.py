"""Clicks, confirmations, coins and fanfares, as {name: (signal, peak level)}."""

import numpy as np

from .synth import burst, decay, mix, noise, phase_of, pitch, reverberant, ring, swell, thump


def _tap(frequency, seconds=0.012):
    return mix(ring(frequency, seconds, (1, 2.4)), burst(2000, 7000, 0.0015) * 0.35)


def _chimes(notes, gap, seconds=0.16):
    return reverberant(
        mix(*((index * gap, ring(pitch(note), seconds, (1, 2, 3.01, 4.2), 0.002)) for index, note in enumerate(notes))),
        0.9, 0.25, 6000)


def _horn(note, seconds):
    """Brighter as it grows louder, as brass is."""
    phase = phase_of(seconds, pitch(note), pitch(note))
    time = np.linspace(0, seconds, len(phase))
    loudness = np.interp(time, (0, 0.035, seconds * 0.6, seconds), (0, 1, 0.75, 0))
    phase = phase + 0.25 * time * np.sin(2 * np.pi * 5.5 * time)
    return sum(np.sin(phase * k) * loudness**(1 + 0.35 * k) / k**1.2 for k in range(1, 10))


def _fanfare(*chords):
    """Each chord is (start, length, notes)."""
    return reverberant(mix(*((start, _horn(note, seconds)) for start, seconds, notes in chords for note in notes)), 1.6,
                       0.4)


def _coins(count):
    chance = np.random.default_rng(count)
    return mix(*((index * 0.055 + chance.uniform(0, 0.025),
                  ring(chance.uniform(2900, 4300), 0.06, (1, 1.34, 2.2)) * 0.9**index) for index in range(count)))


def _pea_whistle():
    phase = phase_of(0.55, 2450, 2700, 2720, 2700, 2620)
    trill = np.sin(phase_of(0.55, 30, 38))
    return reverberant(swell(np.sin(phase + 2.5 * trill) * (1 + 0.35 * trill) + noise(0.55, 2000, 5000) * 0.1, 0.2),
                       1.0, 0.3, 5000)


def interface():
    lid = mix(_tap(700, 0.02), (0.1, _tap(950, 0.02)), (0.16, swell(noise(0.3, 500, 4000), 0.8) * 0.1),
              (0.44, thump(170, 80, 0.04)))
    return {
        "click": (_tap(1050), 0.26),
        "hover": (_tap(1700, 0.005), 0.08),
        "back": (mix(_tap(850), (0.045, _tap(620))), 0.22),
        "toggle_on": (mix(_tap(900), (0.05, _tap(1350))), 0.24),
        "toggle_off": (mix(_tap(1350), (0.05, _tap(900))), 0.22),
        "tick": (_tap(2100, 0.004), 0.14),
        "open": (swell(noise(0.2, 500, 3000, tilt=0.5), 0.6), 0.12),
        "denied": (mix(ring(196, 0.04, (1, 2, 3)), (0.11, ring(165, 0.06, (1, 2, 3)))), 0.35),
        "notify": (_chimes((81, 88), 0.09), 0.3),
        "coin": (_coins(2), 0.3),
        "coins": (_coins(9), 0.38),
        "purchase": (mix(_coins(5) * 0.7, (0.16, _chimes((84, 91), 0.08))), 0.42),
        "upgrade": (mix(*((index * 0.05, _tap(1200 + 150 * index)) for index in range(4)),
                        (0.22, _chimes((74, 81, 86), 0.06))), 0.42),
        "box_open": (mix(lid, (0.45, _chimes((72, 76, 79, 84, 88, 91), 0.055, 0.25) * 0.6)), 0.55),
        "reward": (_chimes((79, 84, 88), 0.07), 0.4),
        "level_up": (_fanfare((0, 0.16, [60]), (0.14, 0.16, [64]), (0.28, 0.16, [67]),
                              (0.42, 1.0, [60, 67, 72, 76])), 0.55),
        "victory": (_fanfare((0, 0.2, [55, 62]), (0.2, 0.13, [55, 62]), (0.34, 0.13, [55, 62]),
                             (0.48, 0.45, [56, 63, 68]), (0.92, 0.42, [58, 65, 70]),
                             (1.34, 1.5, [48, 60, 67, 72, 76])), 0.6),
        "defeat": (_fanfare((0, 0.55, [51, 58, 67]), (0.55, 0.55, [50, 56, 65]), (1.1, 1.6, [36, 48, 55, 63])), 0.45),
        "countdown": (ring(880, 0.05, (1, 2), 0.003), 0.32),
        "match_start": (_pea_whistle(), 0.4),
        "hit": (mix(_tap(1900, 0.014),
                    thump(420, 240, 0.014) * 0.6), 0.5),
        "hit_armour": (mix(_tap(1900),
                           ring(2600, 0.035) * 0.7), 0.45),
        "headshot": (mix(thump(240, 80, 0.04), ring(2093, 0.2, (1, 1.5, 2.76)), burst(3000, 9000, 0.004)), 0.6),
        "kill": (mix(thump(200, 60, 0.06),
                     _chimes((76, 83), 0.07, 0.11) * 0.8), 0.6),
        "warning": (mix(*((start, decay(np.sin(phase_of(0.14, 1320, 1250)), 0.035, 0.004))
                          for start in (0, 0.15))), 0.32)
    }
