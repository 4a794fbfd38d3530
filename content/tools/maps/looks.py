"""Sun, sky and fog of a map at one time of day."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Look:
    """The fields of the engine's Environment, under its names."""

    sunAngles: tuple
    sunColor: str
    sunIntensity: float
    ambientSky: str
    ambientGround: str
    skyTop: str
    skyHorizon: str
    fogStart: float = 90
    fogEnd: float = 900
    clouds: float = 0.4
    stars: float = 0


def moonlight(yaw):
    """Bright for a night, since enemies must stay readable."""
    return Look((42, yaw), "#9DB8F0", 0.55, "#56679A", "#474C6E", "#060B1E", "#1D2B50", 70, 650, clouds=0.1, stars=1)
