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


def _ring(size):
    """A brass ring with a soft glow about it, laid over a control that a hint points at."""
    distance = np.hypot(*grid(size))
    line = 1 - smoothstep(0.03, 0.07, np.abs(distance - 0.8))
    glow = 0.45 * (1 - smoothstep(0, 0.2, np.abs(distance - 0.8)))
    return with_alpha("#E8B04A", np.maximum(line, glow))


def generate(out):
    for name, picture in sprites().items():
        write_png(out, f"textures/effects/{name}.png", picture)
    write_png(out, "textures/effects/vignette.png", with_alpha("#FFFFFF", smoothstep(0.55, 1.4, np.hypot(*grid(256)))))
    write_png(out, "textures/effects/hint_highlight.png", _ring(128))
    write_png(out, "textures/scope/surround.png", surround(768))
    _write_reticles(out)
