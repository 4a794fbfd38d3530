"""Badges that come in series: ranks, tiers, leagues and places. Each is SVG for a square of 64."""

import math

from artkit.colour import shade, to_hex

BRONZE, SILVER, GOLD, JADE, SAPPHIRE, RUBY = "#CD8A55", "#CBD6E2", "#E8B04A", "#5CC98A", "#4DA8F0", "#F0594D"
DARK = "#18202B"
SHIELD = "M32 3 56 10v24c0 13-11 22-24 27C19 56 8 47 8 34V10z"
HEXAGON = "M32 4 56 18v28L32 60 8 46V18z"


def _star(x, y, radius, colour):
    corners = ((radius * (0.45 if index % 2 else 1), index * math.pi / 5) for index in range(10))
    points = " ".join(f"{x + reach * math.sin(angle):.1f},{y - reach * math.cos(angle):.1f}"
                      for reach, angle in corners)
    return f'<polygon points="{points}" fill="{colour}"/>'


def _plate(outline, colour, field=None):
    field = field or to_hex(shade(colour, 0.3))
    return f'<path d="{outline}" fill="{field}" stroke="{colour}" stroke-width="3.5" stroke-linejoin="round"/>'


def _label(text, colour, y=43, size=31):
    return f'<text x="32" y="{y}" font-size="{size}" fill="{colour}">{text}</text>'


def _chevrons(count, colour):
    return "".join(
        f'<path d="m18 {36 - 4.5 * count + 9 * index} 14-8 14 8v6l-14-8-14 8z" fill="{colour}"/>'
        for index in range(count))


def _bars(count, colour):
    return "".join(f'<rect x="{33.5 - 5 * count + 10 * index}" y="18" width="7" height="25" rx="1.5" fill="{colour}"/>'
                   for index in range(count))


def _stars(count, colour):
    layouts = {1: [(32, 31, 15)], 2: [(32, 21, 10), (32, 41, 10)], 3: [(22, 24, 9.5), (42, 24, 9.5), (32, 41, 9.5)]}
    return "".join(_star(*star, colour) for star in layouts[count])


def _sight(count, colour):
    rings = "".join(f'<circle cx="32" cy="30" r="{13 - 7 * index}"/>' for index in range(count))
    hairs = '<path d="M32 12v10m0 16v10M14 30h10m16 0h10"/>'
    return f'<g fill="none" stroke="{colour}" stroke-width="3">{rings}{hairs}</g>'


def _crown(_, colour):
    return f'<path d="m16 20 9 8 7-13 7 13 9-8-4 22H20z" fill="{colour}"/>'


def ranks():
    ladder = [(_bars, 1, BRONZE), *((_chevrons, count, BRONZE) for count in (1, 2, 3)), (_chevrons, 3, SILVER),
              (_sight, 1, SILVER), (_sight, 2, SILVER), *((_bars, count, GOLD) for count in (1, 2, 3)),
              *((_stars, count, GOLD) for count in (1, 2, 3))]
    badges = [_plate(SHIELD, colour) + device(count, colour) for device, count, colour in ladder]
    return {
        f"rank_{index}": badge
        for index, badge in enumerate([*badges, _plate(SHIELD, GOLD, "#8E2430") + _crown(1, "#FFE08A")])
    }


def tiers():
    letters = [("–", "#93A1B3"), ("D", SILVER), ("C", JADE), ("B", SAPPHIRE), ("A", "#A97FF5"), ("S", GOLD),
               ("S+", RUBY)]
    return {
        f"tier_{index}": _plate(HEXAGON, colour) + _label(letter, colour)
        for index, (letter, colour) in enumerate(letters)
    }


def leagues():
    def wings(count, colour):
        feathers = "".join(
            f'<path d="M20 {22 + 9 * index} {1 + 3 * index} {12 + 13 * index}'
            f'q2 13 {19 - 3 * index} {19 - 4 * index}z"/>'
            for index in range(count))
        mirrored = f'<g transform="matrix(-1 0 0 1 64 0)">{feathers}</g>'
        return f'<g fill="{to_hex(shade(colour, 0.8))}">{feathers}{mirrored}</g>'

    steps = [(count, colour) for colour in (BRONZE, SILVER, GOLD) for count in (1, 2, 3)]
    return {
        f"league_{number}":
        wings(count, colour) + _plate("M32 8 49 18v24L32 58 15 42V18z", colour) + _label(number, colour, 41, 28)
        for number, (count, colour) in enumerate(steps, 1)
    }


def places():
    ribbon = f'<path d="M12 2h15l12 24H24z" fill="{SAPPHIRE}"/><path d="M52 2H37L25 26h15z" fill="#2F74B0"/>'
    return {
        f"place_{number}":
        f'{ribbon}<circle cx="32" cy="40" r="20" fill="{colour}" '
        f'stroke="{to_hex(shade(colour, 0.72))}" stroke-width="4"/>'
        + _label(number, DARK, 50, 28)
        for number, colour in enumerate((GOLD, SILVER, BRONZE), 1)
    }
