"""Signals as numpy arrays. Filters work on the whole spectrum, so they wrap round: filtered noise loops."""

import io
import wave

import numpy as np

RATE = 32000


def clock(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def filtered(signal, gain_at):
    frequencies = np.maximum(np.fft.rfftfreq(len(signal), 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(signal) * gain_at(frequencies), len(signal))


def noise(seconds, low, high, seed=0, tilt=0.0):
    """Between two frequencies, of unit power; `tilt` 0.5 is pink."""
    white = np.random.default_rng([seed, int(low), int(high)]).standard_normal(round(seconds * RATE))
    band = filtered(white, lambda f: f**-tilt / np.sqrt((1 + (low / f)**6) * (1 + (f / high)**6)))
    return band / band.std()


def decay(signal, seconds, attack=0.0005):
    """Falls to a third every `seconds`."""
    time = np.arange(len(signal)) / RATE
    return signal * np.exp(-time / seconds) * np.minimum(time / attack, 1)


def burst(low, high, seconds, seed=0, attack=0.0005):
    return decay(noise(round(seconds * 7 + attack + 0.005, 2), low, high, seed), seconds, attack) * 0.4


def phase_of(seconds, *pitches):
    """Of a tone that glides through the pitches."""
    time = clock(seconds)
    return 2 * np.pi * np.cumsum(np.exp(np.interp(time, np.linspace(0, seconds, len(pitches)), np.log(pitches)))) / RATE


def thump(start, end, seconds):
    return decay(np.sin(phase_of(seconds * 7, start, *[end] * 4)), seconds, 0.001)


def ring(pitch, seconds, partials=(1, 1.59, 2.32, 3.4), attack=0.0005):
    """Something struck. Higher partials die sooner; the default ones are a small piece of metal's."""
    time = clock(seconds * 7)
    return sum(
        decay(np.sin(2 * np.pi * pitch * ratio * time), seconds / ratio**0.7, attack) / (1 + index)
        for index, ratio in enumerate(partials) if pitch * ratio < RATE / 2) * 0.6


def swell(signal, peak=0.5):
    share = np.linspace(0, 1, len(signal))
    return signal * np.sin(np.interp(share, (0, peak, 1), (0, np.pi / 2, np.pi)))**2


def mix(*layers):
    """Each layer is a signal, or (start in seconds, signal)."""
    layers = [(round(layer[0] * RATE), layer[1]) if isinstance(layer, tuple) else (0, layer) for layer in layers]
    result = np.zeros(max(start + len(signal) for start, signal in layers))
    for start, signal in layers:
        result[start:start + len(signal)] += signal
    return result


def looped(signal, seconds):
    """What sounds on past the end of the loop is heard at its start."""
    count = round(seconds * RATE)
    return np.pad(signal, (0, -len(signal) % count)).reshape(-1, count).sum(0)


def reverberant(signal, seconds, wet, brightness=3500, seed=0):
    room = decay(noise(seconds, 120, brightness, seed), seconds / 6, 0.02)
    count = len(signal) + len(room)
    size = 1 << count.bit_length()
    tail = np.fft.irfft(np.fft.rfft(signal, size) * np.fft.rfft(room / np.sqrt((room * room).sum()), size))[:count]
    return mix(signal, tail * wet)


def pitch(note):
    """Of a MIDI note number."""
    return 440 * 2**((note - 69) / 12)


def trimmed(signal):
    """Without its inaudible end, and faded to silence."""
    signal = signal[:np.flatnonzero(abs(signal) > abs(signal).max() * 0.002)[-1] + 1]
    return signal * np.minimum(np.linspace(10, 0, len(signal)), 1)


def wav(signal, peak):
    """`signal` is one channel, or a column for each."""
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((signal.ndim, 2, RATE, 0, "NONE", ""))
        file.writeframes(np.round(signal / abs(signal).max() * peak * 32767).astype("<i2").tobytes())
    return buffer.getvalue()
