"""Small pictures as float arrays of (rows, columns[, channels]) from 0 to 1. Noises tile."""

import io

import numpy as np
from PIL import Image

from .colour import rgb


def noise(size, feature, seed, stretch=1.0):
    """Blotches about `feature` pixels high and `stretch` times as wide, evenly spread over 0 to 1."""
    white = np.random.default_rng(seed).standard_normal((size, size))
    frequency = np.hypot(np.fft.fftfreq(size)[:, None], np.fft.rfftfreq(size) * stretch)
    blurred = np.fft.irfft2(np.fft.rfft2(white) * np.exp(-(frequency * feature)**2), (size, size))
    return blurred.argsort(axis=None).argsort().reshape(size, size) / (size * size - 1)


def clouds(size, feature, seed, octaves=3):
    weights = 0.5**np.arange(octaves)
    return sum(weight * noise(size, feature * weight, seed + octave)
               for octave, weight in enumerate(weights)) / weights.sum()


def grid(size):
    """The x and y of every pixel's centre, from -1 to 1, with y up."""
    steps = (np.arange(size) + 0.5) * 2 / size - 1
    return np.meshgrid(steps, -steps)


def ramp(values, *colours):
    stops = np.linspace(0, 1, len(colours))
    return np.stack([np.interp(values, stops, channel) for channel in np.array([rgb(c) for c in colours]).T], -1)


def over(picture, colour, coverage):
    return picture + (rgb(colour) - picture) * np.clip(coverage, 0, 1)[..., None]


def with_alpha(picture, alpha):
    """`picture` is an array or one colour."""
    return np.dstack([np.broadcast_to(rgb(picture), (*alpha.shape, 3)), alpha])


def to_image(picture):
    if isinstance(picture, Image.Image):
        return picture
    return Image.fromarray(np.round(np.clip(picture, 0, 1) * 255).astype(np.uint8))


def png(picture):
    buffer = io.BytesIO()
    to_image(picture).save(buffer, "PNG", compress_level=3)
    return buffer.getvalue()
