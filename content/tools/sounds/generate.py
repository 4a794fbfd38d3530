"""Every sound, synthesised, and an audio library for each folder of them."""

from artkit.files import element, write, write_xml

from . import battle, interface, loops
from .synth import trimmed, wav

INPUTS = ["tools/artkit/files.py"]

AMBIENCE_PEAK, MUSIC_PEAK = 0.25, 0.5


def _write_library(out, name, sounds):
    """A clip's key is its place in the table, from 1: add new sounds at the end."""
    for clip, (signal, peak) in sounds.items():
        write(out, f"sounds/{name}/{clip}.wav", wav(signal, peak))
    clips = (element("Clip", _name=clip, _key=key, _clip=f"sounds/{name}/{clip}.wav")
             for key, clip in enumerate(sounds, 1))
    write_xml(out, f"sounds/{name}.xml", element("AudioLibrary", element("_clips", *clips)))


def generate(out):
    for name, make in (("weapons", battle.weapons), ("impacts", battle.impacts), ("bodies", battle.bodies),
                       ("interface", interface.interface)):
        _write_library(out, name, {clip: (trimmed(signal), peak) for clip, (signal, peak) in make().items()})
    _write_library(out, "ambience", {clip: (signal, AMBIENCE_PEAK) for clip, signal in loops.ambiences().items()})
    _write_library(out, "music", {"lobby": (loops.lobby(), MUSIC_PEAK)})
