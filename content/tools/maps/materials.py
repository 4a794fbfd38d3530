"""The few grey textures that all maps share; vertex colours tint them."""

import numpy as np
from artkit.glb import Material
from artkit.texture import clouds, grid, noise, with_alpha

SIZE = 256
ROWS, COLUMNS = np.mgrid[0:SIZE, 0:SIZE]


def _mottled(seed, blotch, grain):
    return 1 - blotch * clouds(SIZE, 70, seed) - grain * noise(SIZE, 3, seed + 9)


def _courses(rows, columns, seed, joint, contrast, stagger=True):
    """Rows of blocks, each of its own tone, with darker joints."""
    height, width = SIZE // rows, SIZE // columns
    row = ROWS // height
    along = (COLUMNS + stagger * (row % 2) * width // 2) % SIZE
    tones = 1 - contrast * np.random.default_rng(seed).random((rows, columns))
    return tones[row, along // width] * np.where((ROWS % height < 2) | (along % width < 2), joint, 1)


def _grey(values):
    return np.dstack([values] * 3)


TEXTURES = {  # material -> metres that its texture covers, and its painter
    "plaster": (4.0, lambda: _mottled(1, 0.055, 0.03) - 0.02 * noise(SIZE, 60, 2, 0.12)),
    "brick": (2.4, lambda: _courses(16, 8, 3, 0.8, 0.14) * _mottled(3, 0.08, 0.04)),
    "planks": (2.0, lambda: _courses(8, 1, 4, 0.62, 0.14) * (1 - 0.1 * noise(SIZE, 3, 4, 18))),
    "concrete": (5.0, lambda: _courses(2, 2, 5, 0.84, 0.04, stagger=False) * _mottled(5, 0.1, 0.04)),
    "metal": (3.2, lambda: (0.92 + 0.08 * np.clip(2 * np.sin(COLUMNS * np.pi / 10.667), -1,
                                                  1)) * _mottled(6, 0.08, 0.0)),
    "paving": (6.0, lambda: _courses(8, 8, 7, 0.86, 0.08) * _mottled(7, 0.07, 0.03)),
    "sand": (9.0, lambda: _mottled(8, 0.1, 0.06)),
    "rock": (11.0, lambda: _mottled(9, 0.1, 0.05) - 0.12 * noise(SIZE, 9, 9, 9)),
    "grass": (7.0, lambda: _mottled(10, 0.14, 0.09)),
    "water": (14.0, lambda: 0.86 + 0.14 * np.exp(-((noise(SIZE, 26, 11, 1.8) - 0.5) / 0.09) ** 2)),
}


def texture_path(name):
    return f"textures/maps/{name}.png"


def textures():
    """Asset path -> picture."""
    radius = np.hypot(*grid(64))
    fade = np.linspace(1, 0, 32)[:, None] * np.ones(4)
    return {texture_path(name): _grey(paint()) for name, (_, paint) in TEXTURES.items()} | {
        texture_path("contact"): with_alpha("#000000", fade ** 2),
        texture_path("lamplight"): with_alpha("#FFFFFF", np.clip(1 - radius, 0, 1) ** 2),
    }


NO_SHADOW = {"castShadows": False}
MATERIALS = {name: Material(name, texture=texture_path(name)) for name in TEXTURES} | {
    "water": Material("water", texture=texture_path("water"), extras=NO_SHADOW | {"scroll": [0.012, 0.007]}),
    "paint": Material("paint"),
    "cloth": Material("cloth", double_sided=True),  # also leaves
    "distance": Material("distance", extras=NO_SHADOW),
    "light": Material("light", roughness=0.6),
    "contact": Material("contact", texture=texture_path("contact"), alpha=0.4, unlit=True, extras=NO_SHADOW),
    "lamplight": Material("lamplight", texture=texture_path("lamplight"), alpha=0.6, unlit=True,
                          extras=NO_SHADOW | {"blend": "Additive"}),
}
NIGHT_LIGHT = Material("night_light", unlit=True)
