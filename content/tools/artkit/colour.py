"""Colours: "#RRGGBB" or three numbers from 0 to 1, in sRGB."""

import numpy as np


def rgb(colour):
    if isinstance(colour, str):
        return np.array(list(bytes.fromhex(colour.lstrip("#")))) / 255
    return np.asarray(colour, dtype=float)


def shade(colour, factor):
    """Darker below 1, lighter above."""
    return np.clip(rgb(colour) * factor, 0, 1)


def mix(a, b, share):
    return rgb(a) + (rgb(b) - rgb(a)) * share


def to_hex(colour):
    return "#" + bytes(np.round(rgb(colour) * 255).astype(np.uint8)).hex().upper()
