"""Textures for a rifle's furniture: two grey factory finishes, and the paints that replace them."""

import numpy as np
from artkit.texture import clouds, grid, noise, over, ramp

SIZE = 256
REPEAT = 0.42  # metres


def wood():
    rings = np.sin(clouds(SIZE, 90, 1, 2) * 5 + grid(SIZE)[1] * np.pi * 14) / 2 + 0.5
    return ramp(0.45 * rings + 0.55 * noise(SIZE, 3, 2, stretch=22), "#C9BFB6", "#F2EEEA", "#FFFFFF")


def polymer():
    return ramp(clouds(SIZE, 3, 3, 2), "#EDEDED", "#FFFFFF")


def _camouflage(seed, ground, *patches, stretch=1.8):
    picture = ramp(np.zeros((SIZE, SIZE)), ground, ground)
    for index, colour in enumerate(patches):
        blotches = 0.8 * noise(SIZE, 30 - 5 * index, seed + index, stretch) + 0.2 * noise(SIZE, 10, seed - index)
        picture = over(picture, colour, (blotches - 0.56 - 0.06 * index) * 60)
    return picture


def arctic():
    blocks = _camouflage(30, "#F4F8FC", "#B7C6D6", "#6F8296", stretch=1.2)[::8, ::8]
    return blocks.repeat(8, 0).repeat(8, 1)


def coral():
    x, y = grid(SIZE)
    phase = (x * 2 + y * 2 + 0.07 * np.sin(y * np.pi * 8)) % 1
    picture = ramp(np.zeros_like(x), "#FF6F5E", "#FF6F5E")
    picture = over(picture, "#FFF0DC", (0.24 - abs(phase - 0.5)) * 60)
    return over(picture, "#25C2B8", (0.16 - abs(phase - 0.5)) * 60)


def gilded():
    x, y = grid(SIZE)
    scales = np.hypot((x * 7 + np.floor(y * 14) % 2 / 2) % 1 - 0.5, (y * 14) % 1 / 2)
    return over(ramp(noise(SIZE, 70, 50), "#E3A632", "#FFD766", "#FFEDAA"), "#A8701C", (0.05 - abs(scales - 0.46)) * 16)


PAINTS = {
    "woodland": lambda: _camouflage(10, "#7C8F52", "#4A6238", "#7A5A38", "#262C22"),
    "desert": lambda: _camouflage(20, "#EBD3A0", "#CFA66B", "#9A7048", stretch=4),
    "arctic": arctic,
    "coral": coral,
    "gilded": gilded
}
