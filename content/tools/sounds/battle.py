"""Rifles, bullets, bodies and what they hit. Each table is {name: (signal, peak level)}."""

import numpy as np

from .synth import burst, decay, filtered, mix, noise, phase_of, reverberant, ring, swell, thump


def _shot(weight, seed):
    """A crack, a blast, and its return from far walls. `weight` runs from a carbine's 0 to 1."""
    blast = mix(
        burst(1800, 12000, 0.006, seed) * 2.2,
        burst(350 - 170 * weight, 3200 - 1300 * weight, 0.022 + 0.03 * weight, seed) * 2.4,
        burst(60, 420, 0.05 + 0.07 * weight, seed) * 1.3,
        thump(190 - 60 * weight, 68 - 26 * weight, 0.04 + 0.06 * weight) * 1.5)
    blast = np.tanh(blast * 1.3)
    echoes = ((delay + 0.03 * seed, burst(140, 1500 - 700 * delay, 0.07 + 0.1 * delay, seed + index, 0.015) * level)
              for index, (delay, level) in enumerate(((0.17, 0.26), (0.38, 0.15), (0.7, 0.07))))
    return mix(reverberant(blast, 1.2 + 1.4 * weight, 0.38, 2200, seed), *echoes)


def _muffled_shot(seed):
    puff = mix(burst(500, 4500, 0.02, seed),
               burst(3000, 9000, 0.05, seed, 0.004) * 0.3, thump(260, 90, 0.025), (0.035, _click(1900, seed) * 0.35))
    return reverberant(puff, 0.6, 0.16, seed=seed)


def _click(pitch, seed=0, body=0.3):
    return mix(
        burst(pitch, pitch * 4, 0.003, seed) * 1.5, ring(pitch, 0.012),
        burst(pitch / 8, pitch / 2, 0.012, seed) * body * 2)


def _slide(seconds, pitch):
    return swell(noise(seconds, pitch, pitch * 2.6) * (1 + 0.5 * noise(seconds, 40, 160)), 0.75) * 0.09


def _rustle(seconds, seed):
    return swell(noise(seconds, 500, 3800, seed, 0.5) * (1 + 0.5 * noise(seconds, 8, 45, seed)), 0.35) * 0.2


def _debris(count, seconds, make, seed):
    chance = np.random.default_rng(seed)
    return mix(*((seconds * share, make(chance) * (1 - share)**1.5) for share in chance.uniform(0.05, 0.95, count)))


def _grit(low, seed):
    return _debris(14, 0.35, lambda chance: burst(low, low * 3, 0.004, int(chance.integers(99))) * 0.35, seed)


def _bouncing(pitch):
    return mix(*((time, ring(pitch * (1 + 0.02 * index), 0.035, (1, 1.43, 2.1)) * 0.62**index)
                 for index, time in enumerate((0, 0.14, 0.24, 0.3, 0.335))))


def _whistle():
    glide = phase_of(0.42, 3900, 3600, 2100, 1350, 1150)
    return mix(swell(np.sin(glide + 0.5 * noise(0.42, 60, 700)) * 0.45 + noise(0.42, 1200, 5200) * 0.22, 0.28),
               (0.1, burst(2500, 11000, 0.004) * 1.4))


def _grunt(seconds, pitches, formants, seed):
    """A buzz and some breath, through the resonances of a vowel."""
    phase = phase_of(seconds, *pitches) + 0.25 * noise(seconds, 15, 70, seed)
    source = sum(np.sin(phase * harmonic) / harmonic
                 for harmonic in range(1, 26)) + noise(seconds, 300, 4000, seed) * 0.3
    vowel = filtered(source, lambda f: sum(1 / (1 + ((f - centre) / 90)**2) for centre in formants))
    return swell(vowel, 0.12)


def _step(seed):
    return mix(
        thump(130, 70, 0.018) * 0.7, burst(180, 1300, 0.018, seed, 0.003),
        (0.045, burst(900, 5500, 0.028, seed, 0.012) * 0.3))


def weapons():
    sounds = {
        f"shot_{name}_{take}": (_shot(weight, take), 0.92)
        for name, weight in (("light", 0), ("medium", 0.45), ("heavy", 1)) for take in (1, 2)
    }
    return sounds | {
        "shot_suppressed_1": (_muffled_shot(1), 0.6),
        "shot_suppressed_2": (_muffled_shot(2), 0.6),
        "bolt_unlock": (mix((0.04, _click(1500)), (0.1, _slide(0.16, 1700)), (0.25, _click(2100, 1))), 0.45),
        "bolt_lock": (mix(_slide(0.14, 1400), (0.13, _click(1250, 2, 0.6)), (0.24, _click(1750, 3, 0.8))), 0.5),
        "cock": (mix(
            _click(1800) * 0.5, (0.05, _slide(0.18, 1900)), (0.23, _click(2300, 1) * 0.6),
            (0.35, _click(1150, 2, 1))), 0.5),
        "magazine_out": (mix(_click(2400) * 0.7, (0.03, _slide(0.17, 900))), 0.38),
        "magazine_in": (mix(_slide(0.08, 800), (0.07, _click(900, 1, 1.2)), (0.095, _click(2200) * 0.5)), 0.5),
        "load_round": (mix(_slide(0.06, 2200), (0.06, _click(2700)), (0.06, ring(3900, 0.025) * 0.2)), 0.36),
        "empty": (_click(2000, 4), 0.4),
        "equip": (mix(_rustle(0.25, 1), (0.16, _click(1100, 5) * 0.4)), 0.28),
        "aim_in": (mix(_rustle(0.2, 2), (0.14, _click(800, 6) * 0.15)), 0.2),
        "aim_out": (_rustle(0.17, 3), 0.15),
        "casing_1": (_bouncing(4300), 0.2),
        "casing_2": (_bouncing(3750), 0.2),
        "whistle": (_whistle(), 0.65)
    }


def impacts():
    ricochet = decay(np.sin(phase_of(0.5, 3400, 2100, 1600) + 0.6 * noise(0.5, 40, 200)), 0.11, 0.02) * 0.14
    shards = _debris(26, 0.55, lambda chance: ring(chance.uniform(2800, 7200), 0.035) * 0.4, 1)
    drops = _debris(12, 0.45, lambda chance: thump(chance.uniform(500, 900), chance.uniform(1200, 2200), 0.012) * 0.2,
                    2)
    blast = np.tanh(mix(burst(40, 500, 0.22) * 3, burst(300, 4000, 0.06) * 2, thump(110, 34, 0.16) * 2))
    return {
        "stone": (mix(burst(700, 7000, 0.012) * 1.5,
                      thump(260, 120, 0.018) * 0.6, _grit(2000, 1), ricochet), 0.7),
        "dirt": (mix(burst(110, 1100, 0.035),
                     thump(150, 70, 0.03) * 0.7,
                     burst(1500, 6000, 0.08, 1, 0.02) * 0.14), 0.6),
        "metal": (mix(burst(1500, 9000, 0.005) * 1.5, ring(830, 0.13, (1, 1.47, 2.09, 2.76, 3.93, 5.4)),
                      ricochet), 0.7),
        "wood": (mix(burst(600, 4500, 0.008) * 1.4,
                     ring(290, 0.028, (1, 1.8, 2.9, 4.3)) * 1.4,
                     _grit(1100, 2) * 0.7), 0.7),
        "glass": (mix(burst(2000, 12000, 0.025), ring(2350, 0.05), shards), 0.65),
        "water": (mix(thump(220, 620, 0.03) * 0.6,
                      burst(700, 6500, 0.09, 0, 0.012) * 0.7, drops), 0.55),
        "soft": (mix(burst(250, 2200, 0.016),
                     _rustle(0.22, 4) * 0.6), 0.45),
        "flesh": (mix(thump(190, 62, 0.04),
                      burst(250, 1900, 0.022) * 1.3, (0.012, burst(900, 3200, 0.03) * 0.3)), 0.75),
        "explosion": (reverberant(mix(blast, (0.1, _grit(900, 3))), 2, 0.4, 1200), 0.92)
    }


def _rotors():
    """Two of them, slightly out of tune, passing by."""
    phases = [phase_of(2, pitch, pitch) for pitch in (186, 191)]
    hum = sum(np.sin(phase * harmonic) / harmonic for phase in phases for harmonic in range(1, 9))
    return swell(hum + noise(2, 900, 4000) * 0.3, 0.25)


def bodies():
    steps = {f"step_{take}": (_step(take), 0.35) for take in range(1, 5)}
    beat = mix(thump(75, 46, 0.05), (0.2, thump(85, 52, 0.04) * 0.7))
    slowing = mix(swell(noise(0.5, 300, 2500), 0.9) * 0.15, (0.45, thump(220, 48, 0.22)))
    rising = swell(noise(0.3, 900, 5000) * 0.15 + np.sin(phase_of(0.3, 220, 660)) * 0.3, 0.8)
    spray = mix(_click(1400), (0.08, swell(noise(0.35, 3500, 9000), 0.2) * 0.12))
    return steps | {
        "hurt_1": (_grunt(0.22, (150, 135, 100), (620, 1150, 2450), 1), 0.45),
        "hurt_2": (_grunt(0.18, (170, 120), (500, 950, 2400), 2), 0.45),
        "die": (mix(_grunt(0.55, (165, 140, 105, 72), (660, 1080, 2500), 3), (0.75, _step(5) * 0.5)), 0.5),
        "breath_in": (mix(swell(noise(0.6, 900, 2900), 0.7) * 0.12, (0.7, beat), (1.6, beat * 0.8)), 0.45),
        "breath_out": (swell(noise(0.8, 400, 1800, tilt=0.5), 0.18), 0.22),
        "heartbeat": (beat, 0.6),
        "concentration": (reverberant(slowing, 1.5, 0.4), 0.6),
        "ability": (mix(rising, (0.26, ring(880, 0.14, (1, 1.5, 2)))), 0.5),
        "medkit": (mix(spray, (0.35, ring(784, 0.15, (1, 2)) * 0.5), (0.47, ring(1175, 0.2, (1, 2)) * 0.5)), 0.45),
        "drone": (_rotors(), 0.35),
    }
