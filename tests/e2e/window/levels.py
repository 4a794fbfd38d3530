"""Checks the levels of two recordings of the game's own mix, the hub's and a battle's, each judged by its last
seconds: nothing reaches full scale, shots and impacts leave headroom, a battle is never silent between shots, and the
hub and the battle sound about as loud.

    levels.py LOBBY.wav BATTLE.wav
"""

import struct
import sys

import numpy as np

JUDGED = {"lobby": 15, "battle": 30}  # seconds at the end of each recording
HEADROOM = 4  # dB that the loudest moment of a battle leaves below full scale
QUIETEST = -34  # dBFS that the quieter tenth of a battle's moments stays above
APART = 4  # dB that the two may differ by in loudness
WINDOW = 0.4  # seconds


def samples(path):
    """A WAVE file of 16-bit or float samples, as float samples in columns by channel."""
    data = open(path, "rb").read()
    at = 12
    while at < len(data):
        chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if chunk == b"fmt ":
            channels, rate, bits = (struct.unpack("<HHIIHH", data[at + 8:at + 24])[i] for i in (1, 2, 5))
        elif chunk == b"data":
            body = data[at + 8:] if size in (0, 0xFFFFFFFF) else data[at + 8:at + 8 + size]
            kind = "<i2" if bits == 16 else "<f4"
            values = np.frombuffer(body[:len(body) // (bits // 8) * (bits // 8)], kind).astype(float)
            values = values / 32768 if bits == 16 else values
            return values[:len(values) // channels * channels].reshape(-1, channels), rate
        at += 8 + size + size % 2
    raise SystemExit(f"{path} has no samples")


def decibels(value):
    return 20 * np.log10(max(value, 1e-9))


def measure(path, seconds):
    values, rate = samples(path)
    values = values[-int(seconds * rate):]
    size = int(WINDOW * rate)
    windows = [np.sqrt((values[i:i + size] ** 2).mean()) for i in range(0, len(values) - size, size)]
    return {"rms": decibels(np.sqrt((values ** 2).mean())), "quiet": decibels(np.percentile(windows, 10)),
            "peak": decibels(abs(values).max()), "full": int((abs(values) >= 1).sum())}


def main():
    figures = {name: measure(path, JUDGED[name]) for name, path in zip(JUDGED, sys.argv[1:3])}
    for name, figure in figures.items():
        print(f"{name}: {figure['rms']:.1f} dBFS, the quieter tenth {figure['quiet']:.1f} dBFS, peak "
              f"{figure['peak']:.1f} dBFS, {figure['full']} samples at full scale")
    lobby, battle = figures["lobby"], figures["battle"]
    faults = [f"the {name} reaches full scale" for name, figure in figures.items() if figure["full"]]
    if battle["peak"] > -HEADROOM:
        faults.append(f"the battle peaks at {battle['peak']:.1f} dBFS, less than {HEADROOM} dB under full scale")
    if battle["quiet"] < QUIETEST:
        faults.append(f"the battle falls to {battle['quiet']:.1f} dBFS between shots")
    if abs(lobby["rms"] - battle["rms"]) > APART:
        faults.append(f"the lobby and the battle are {abs(lobby['rms'] - battle['rms']):.1f} dB apart")
    if faults:
        raise SystemExit("; ".join(faults))


if __name__ == "__main__":
    main()
