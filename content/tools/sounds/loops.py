"""The ambience of each map and the lobby's music: stereo, and seamless at the loop point."""

import numpy as np

from .synth import RATE, clock, looped, mix, noise, phase_of, pitch, reverberant, ring, swell

AMBIENCE_SECONDS = 16


def _gusting(low, high, seed, depth=0.35):
    gusts = np.tanh(noise(AMBIENCE_SECONDS, 0.08, 0.35, seed))
    return noise(AMBIENCE_SECONDS, low, high, seed, 0.5) * (1 + depth * gusts)**2


def _calls(make, count, seed):
    """Scattered over the loop, each at its own place between the ears."""
    chance = np.random.default_rng(seed)
    calls = [((index + chance.uniform(0, 0.8)) * AMBIENCE_SECONDS / count, chance.uniform(0.15, 0.85),
              make(chance) * chance.uniform(0.5, 1)) for index in range(count)]
    return np.column_stack([
        looped(mix(*((time, call * abs(ear - pan)) for time, pan, call in calls)), AMBIENCE_SECONDS) for ear in (1, 0)
    ])


def _songbird(chance):
    base = chance.uniform(2600, 3900)
    chirp = swell(np.sin(phase_of(0.08, *(base * chance.uniform(0.8, 1.3, 3)))))
    return reverberant(mix(*((index * 0.115, chirp) for index in range(chance.integers(2, 6)))), 0.6, 0.4, 6000)


def _gull(chance):
    phase = phase_of(0.32, *(chance.uniform(0.9, 1.15) * np.array([950, 1500, 1380, 1200, 980])))
    cry = swell(np.sin(phase) + 0.6 * np.sin(2 * phase) + 0.3 * np.sin(3 * phase), 0.25) * 0.6
    return reverberant(mix(*((index * 0.38, cry * 0.75**index) for index in range(3))), 0.9, 0.7)


def _cricket(chance):
    pulse = swell(np.sin(phase_of(0.028, *[chance.choice((4200, 4650))] * 2)))
    return mix(*((index * 0.036, pulse) for index in range(4)))


def _stereo(make):
    return np.column_stack([make(seed) for seed in (1, 2)])


def ambiences():
    def surf(seed):
        return noise(AMBIENCE_SECONDS, 200, 2600, seed, 0.5) * (
            0.55 + 0.4 * np.sin(clock(AMBIENCE_SECONDS) * 6 * np.pi / AMBIENCE_SECONDS + seed * 0.4))**2

    wind = _stereo(lambda seed: _gusting(90, 700, seed))
    birds = _calls(_songbird, 7, 1)
    turbines = _stereo(lambda seed: _gusting(40, 240, seed, 0.2) * 1.5 + _gusting(2250, 2330, seed, 0.5) * 0.07)
    return {
        "range": wind + birds * 1.2,
        "cuba": wind * 0.5 + _stereo(surf) * 1.3 + _calls(_gull, 3, 2) * 1.5,
        "hotel": wind * 0.5 + _stereo(lambda seed: _gusting(900, 5000, seed, 0.08)) * 0.25 +
        np.roll(birds, RATE, 0)[:, ::-1] * 1.5,
        "airport": wind * 0.6 + turbines,
        "night": wind * 0.5 + _calls(_cricket, 34, 3) * 0.7
    }


BAR = 3.2  # seconds
CHORDS = [(45, 57, 60, 64, 71), (41, 57, 60, 64, 69), (48, 55, 60, 64, 67), (43, 55, 59, 62, 69), (45, 57, 60, 64, 71),
          (41, 57, 60, 65, 69), (38, 57, 62, 65, 69), (40, 56, 59, 64, 71)]
PICKING = (1, 3, 2, 4, 3, 2, 4, 3)  # which note of the chord, for each eighth of a bar
TUNE = [(1.5, 76), (1.75, 72), (2, 74), (2.5, 76), (3, 71), (4.5, 76), (4.75, 79), (5, 81), (5.5, 77), (6, 76),
        (6.5, 74), (7, 71)]  # bar, note


def lobby():
    def pad(note, detune):
        phase = phase_of(BAR * 1.5, *[pitch(note) * detune] * 2)
        return swell(np.sin(phase) + 0.25 * np.sin(2 * phase), 0.35) * 0.07

    plucks = {
        note: ring(pitch(note), 0.42, (1, 2, 3, 4), 0.004)
        for note in sorted({note
                            for chord in CHORDS for note in chord})
    }
    bass = [(bar * BAR, ring(pitch(chord[0]), 1.0, (1, 2), 0.015) * 0.7) for bar, chord in enumerate(CHORDS)]
    tune = [(bar * BAR, ring(pitch(note), 0.7, (1, 2, 4.02), 0.006) * 0.33) for bar, note in TUNE]
    channels = []
    for ear, detune in enumerate((0.998, 1.002)):
        picking = [((bar + step / 8) * BAR, plucks[chord[voice]] * (0.3 if step % 2 == ear else 0.17))
                   for bar, chord in enumerate(CHORDS) for step, voice in enumerate(PICKING)]
        pads = [(bar * BAR, pad(note, detune)) for bar, chord in enumerate(CHORDS) for note in chord[1:4]]
        channels.append(looped(reverberant(mix(*bass, *tune, *picking, *pads), 2.5, 0.45, 2800, ear),
                               BAR * len(CHORDS)))
    return np.column_stack(channels)
