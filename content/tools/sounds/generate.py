"""Every sound, synthesised, and an audio library for each folder of them."""

from artkit.files import element, write, write_xml

from . import battle, interface, loops
from .synth import trimmed, wav

INPUTS = ["tools/artkit/files.py"]

# Every clip of the battle and the screens is kept this far under its own peak, so that a shot, its impact and the
# shots of others that overlap it still leave 5 dB or so below full scale in the mix. The ambience and the music are
# set against them: the ambience close under the shots, so that a battle is never silent between them, and the lobby's
# music about as loud as a battle.
HEADROOM = 0.27  # -11.4 dB: the player's own shot over another's and an impact still peaks near -6 dBFS
# What a shot lands on, and the cries of those hit, come on top of the shot itself, often within a tenth of a second.
LANDING = 0.7  # -3 dB more
AMBIENCE_PEAK, MUSIC_PEAK = 0.5, 0.26


def _write_library(out, name, sounds):
    """A clip's key is its place in the table, from 1: add new sounds at the end."""
    for clip, (signal, peak) in sounds.items():
        write(out, f"sounds/{name}/{clip}.wav", wav(signal, peak))
    clips = (element("Clip", _name=clip, _key=key, _clip=f"sounds/{name}/{clip}.wav")
             for key, clip in enumerate(sounds, 1))
    write_xml(out, f"sounds/{name}.xml", element("AudioLibrary", element("_clips", *clips)))


def generate(out):
    libraries = {"weapons": (battle.weapons, HEADROOM), "impacts": (battle.impacts, HEADROOM * LANDING),
                 "bodies": (battle.bodies, HEADROOM * LANDING), "interface": (interface.interface, HEADROOM)}
    for name, (make, level) in libraries.items():
        _write_library(out, name, {clip: (trimmed(signal), peak * level) for clip, (signal, peak) in make().items()})
    _write_library(out, "ambience", {clip: (signal, AMBIENCE_PEAK) for clip, signal in loops.ambiences().items()})
    _write_library(out, "music", {"lobby": (loops.lobby(), MUSIC_PEAK)})
