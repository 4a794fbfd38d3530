"""Textures of particles and of the marks that bullets leave. Most are white, to be tinted where they are used."""

import numpy as np
from artkit.space import smoothstep
from artkit.texture import clouds, grid, over, ramp, with_alpha

SIZE = 128
X, Y = grid(SIZE)
RADIUS, ANGLE = np.hypot(X, Y), np.arctan2(Y, X)
FIRE = ("#FF6A14", "#FFB640", "#FFF3C8", "#FFFFFF")


def _within(edge, softness=0.04, distance=RADIUS):
    return 1 - smoothstep(edge - softness, edge, distance)


def _ragged(seed, lobes):
    """From 0 to 1 round the circle."""
    return np.interp(ANGLE, np.linspace(-np.pi, np.pi, lobes, endpoint=False),
                     np.random.default_rng(seed).random(lobes), period=2 * np.pi)


def _white(alpha):
    return with_alpha("#FFFFFF", alpha * _within(1, 0.06))


def _fire(heat):
    return with_alpha(ramp(heat, *FIRE), smoothstep(0, 0.35, heat))


def _hole(rim, reach, seed, stretch=1.0):
    distance = np.hypot(X * stretch, Y)
    chipped = _within(reach * (0.55 + 0.45 * _ragged(seed, 19)), 0.08, distance)
    picture = ramp(clouds(SIZE, 7, seed) * 0.6 + 0.4 * smoothstep(0.1, 0.5, distance), "#2A2622", rim, rim)
    return with_alpha(over(picture, "#0C0B0A", _within(0.2 + 0.04 * _ragged(seed, 11), 0.06)),
                      np.maximum(chipped, 0.3 * _within(0.95, 0.7)))


def _cracked_glass():
    spokes = _within(0.022, 0.02,
                     abs(np.sin(ANGLE * 5.5 + _ragged(1, 7) * 2)) * RADIUS / 5.5) * _within(
                         0.5 + 0.5 * _ragged(2, 9), 0.2)
    webs = sum(_within(0.02, 0.02, abs(RADIUS - ring * (0.8 + 0.3 * _ragged(3, 11)))) for ring in (0.3, 0.5))
    picture = over(ramp(RADIUS, "#FFFFFF", "#D5ECF5"), "#10161A", _within(0.11))
    return with_alpha(picture, np.clip(spokes + webs * 0.6 + _within(0.26, 0.14), 0, 1))


def _splash(seed):
    drops = np.random.default_rng(seed).uniform((-0.65, -0.65, 0.04), (0.65, 0.65, 0.1), (14, 3))
    return np.maximum.reduce([
        _within(0.3 + 0.3 * _ragged(seed, 17), 0.06),
        *(_within(size, 0.03, np.hypot(X - x, Y - y)) for x, y, size in drops)
    ])


def sprites():
    billow = clouds(SIZE, 26, 1)
    petals = 0.4 + 0.58 * (1 - abs(np.sin(ANGLE * 3.5)))**1.6 * (0.6 + 0.4 * _ragged(1, 7))
    along = (X + 1) / 2
    star = np.exp(-abs(X * Y) * 110) * _within(1, 1)
    return {
        "flash": _fire(np.clip(1 - RADIUS / petals, 0, 1) * (1 + 0.6 * billow)),
        "flash_side": _fire(np.clip(np.sin(np.pi * along**0.55) * (0.6 + 0.6 * billow) - abs(Y) * 2.1, 0, 1)),
        "fireball": _fire(np.clip((1 - RADIUS) * (0.4 + 1.3 * billow) - 0.1, 0, 1)),
        "smoke": with_alpha(ramp(billow * 0.6 + (Y + 1) * 0.2, "#B4B4B4", "#FFFFFF"),
                            smoothstep(0.08, 0.65, (1 - RADIUS) * (0.35 + 1.1 * billow))),
        "glow": _white(_within(1, 1)**2),
        "spark": _white(_within(1, 0.9, np.hypot(X, Y * 3.5))),
        "glint": _white(np.clip(star + _within(0.5, 0.5)**2, 0, 1)),
        "tracer": with_alpha("#FFFFFF",
                             np.exp(-(Y * 2.6)**2) * smoothstep(0, 0.9, along) * smoothstep(0, 0.05, 1 - along)),
        "chip": with_alpha(ramp((X > Y * 0.4) * 1.0, "#B0B0B0", "#FFFFFF"), _within(0.45 + 0.45 * _ragged(4, 5))),
        "shell": with_alpha(ramp(_within(0.3, 0.3, abs(Y - 0.06)), "#8A5E1A", "#FFE08A"),
                            _within(np.interp(X, (0.45, 0.6), (0.2, 0.14)), 0.03, abs(Y)) * (abs(X) < 0.85)),
        "leaf": _white(_within(1.15, 0.04, np.hypot(X,
                                                    abs(Y) + 0.75))),
        "ring": _white(_within(0.12, 0.12, abs(RADIUS - 0.82))),
        "splash": _white(_splash(5)),
        "cross": _white(
            _within(0.26, 0.04, np.minimum(abs(X), abs(Y))) * _within(0.78, 0.04, np.maximum(abs(X), abs(Y)))),
        "mark_stone": _hole("#C4BDB0", 0.8, 1),
        "mark_dirt": _hole("#54432F", 0.9, 2),
        "mark_wood": _hole("#DDBA82", 0.95, 3, 2.1),
        "mark_metal": _hole("#D3D9E0", 0.5, 4),
        "mark_glass": _cracked_glass(),
        "mark_blood": with_alpha(ramp(billow, "#6E0F12", "#A51C1C"), _splash(6)),
        "mark_scorch": with_alpha("#14110F",
                                  _within(0.6 + 0.4 * _ragged(7, 31), 0.6) * 0.9)
    }
