"""Textures for particles, bullet marks and the scope."""

import numpy as np
from artkit.files import write_png
from artkit.space import smoothstep
from artkit.texture import grid, ramp, to_image, with_alpha

from .scope import RETICLES, reticle, surround
from .sprites import sprites

INPUTS = ["tools/artkit"]

PREVIEW = 160


def _write_reticles(out):
    x, y = grid(PREVIEW)
    disc = 1 - smoothstep(0.97, 1, np.hypot(x, y))
    for index, design in enumerate(RETICLES):
        write_png(out, f"textures/scope/reticle_{index}.png", reticle(design, 768))
        bold = reticle(design, PREVIEW, weight=4.5)
        write_png(out, f"pictures/reticles/{index}_solid.png",
                  with_alpha("#FFFFFF",
                             np.asarray(bold)[:, :, 3] / 255 * disc))
        preview = to_image(ramp((y + 1) / 2, "#E8DFC8", "#CFE0EE", "#8FB8E0")).convert("RGBA")
        preview.alpha_composite(bold)
        preview.putalpha(to_image(disc))
        write_png(out, f"pictures/reticles/{index}.png", preview)


# Blood over the screen carries its own colour: the overlay that shows it fades it with white.
BLOOD = "#A01010"
BLOOD_SHAPES = ["splash", "smoke", "chip", "glow", "spark"]


def _blood(picture):
    return with_alpha(BLOOD, np.asarray(to_image(picture).convert("RGBA"), dtype=float)[:, :, 3] / 255)


def _ring(size):
    """A brass ring with a soft glow about it, laid over a control that a hint points at."""
    distance = np.hypot(*grid(size))
    line = 1 - smoothstep(0.03, 0.07, np.abs(distance - 0.8))
    glow = 0.45 * (1 - smoothstep(0, 0.2, np.abs(distance - 0.8)))
    return with_alpha("#E8B04A", np.maximum(line, glow))


# The kill-cam's bullet skins, which the jacket's own colour tints: a finish, and a band of colour round the shoulder.
BULLET_SKINS = {
    "polished": ("#FFFFFF", "#C8C8C8", None),
    "gilded": ("#FFF4B0", "#D8B850", "#FFFFFF"),
    "blackened": ("#7A7C86", "#3A3C44", None),
    "tracer": ("#FFFFFF", "#C8C8C8", "#FF3A2A"),
}


def _bullet_skin(light, dark, band, size=64):
    """Along the bullet from left to right, as its model's mapping lays a picture on it."""
    x, y = grid(size)
    along = (x + 1) / 2
    # Fine turning marks around the jacket, and a soft sheen down its length.
    shade = 0.55 + 0.3 * (1 - np.abs(y)) + 0.15 * np.sin(along * 90)
    picture = ramp(np.clip(shade, 0, 1), dark, light)
    if band:
        picture = np.where((np.abs(along - 0.62) < 0.07)[..., None], ramp(np.clip(shade, 0, 1), dark, band), picture)
    return to_image(picture).convert("RGBA")


def generate(out):
    shapes = sprites()
    for name, picture in shapes.items():
        write_png(out, f"textures/effects/{name}.png", picture)
    for name in BLOOD_SHAPES:
        write_png(out, f"textures/effects/blood_{name}.png", _blood(shapes[name]))
    rim = smoothstep(0.55, 1.4, np.hypot(*grid(256)))
    write_png(out, "textures/effects/vignette.png", with_alpha("#FFFFFF", rim))
    write_png(out, "textures/effects/blood_rim.png", with_alpha(BLOOD, rim))
    write_png(out, "textures/effects/hint_highlight.png", _ring(128))
    for name, colours in BULLET_SKINS.items():
        write_png(out, f"textures/bullets/{name}.png", _bullet_skin(*colours))
    write_png(out, "textures/scope/surround.png", surround(768))
    _write_reticles(out)
