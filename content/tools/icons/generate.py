"""Rasterises the game's own icons, the wordmark and the window's icon."""

import io
import re
import subprocess
from pathlib import Path

from artkit.files import write, write_png
from PIL import Image

from . import insignia

INPUTS = ["tools/artkit"]

UNITS, PIXELS = 64, 128  # an icon's side in its drawing, and in its picture
STYLE = """<style>
  text { font-family: Play; font-weight: bold; text-anchor: middle }
  .line, .cut { fill: none; stroke-linecap: round; stroke-linejoin: round }
  .line { stroke: #FFF; stroke-width: 5 }
  .cut { stroke: #000; stroke-width: 3.5 }
</style>"""


def _drawings(file):
    """Each top group of the file stands on a line of its own."""
    return dict(re.findall(r'^<g id="(\w+)">(.*)</g>$', Path(__file__).with_name(file).read_text(), re.MULTILINE))


def _rasterise(body, width, height, zoom, background="none"):
    size = f'width="{width}" height="{height}"'
    document = f'<svg xmlns="http://www.w3.org/2000/svg" {size} fill="#FFF">{STYLE}{body}</svg>'
    done = subprocess.run(
        ["rsvg-convert", "--zoom", str(zoom), "--background-color", background], input=document.encode(),
        stdout=subprocess.PIPE, check=True)
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA")


def _write_icons(out, folder, drawings, stencil=False):
    """All in one strip, since starting the rasteriser is what takes time. A stencil is white, to be tinted.

    Returns the strip and the names of its icons, left to right."""
    cells = "".join(f'<svg x="{index * UNITS}" width="{UNITS}" height="{UNITS}">{drawing}</svg>'
                    for index, drawing in enumerate(drawings.values()))
    strip = _rasterise(cells, len(drawings) * UNITS, UNITS, PIXELS / UNITS, "black" if stencil else "none")
    if stencil:
        coverage, strip = strip.convert("L"), Image.new("RGBA", strip.size, "white")
        strip.putalpha(coverage)
    for index, name in enumerate(drawings):
        write_png(out, f"icons/{folder}/{name}.png", strip.crop((index * PIXELS, 0, (index + 1) * PIXELS, PIXELS)))
    return strip, [f"{folder}/{name}" for name in drawings]


def _write_atlas(out, strips):
    """The interface's icons on one sheet, a strip a row, which the boot loads before its first screen, and beside it
    the names of the icons on it, row by row."""
    sheet = Image.new("RGBA", (max(strip.width for strip, _ in strips), len(strips) * PIXELS))
    for row, (strip, _) in enumerate(strips):
        sheet.paste(strip, (0, row * PIXELS))
    write_png(out, "icons/UIAtlas.png", sheet)
    write(out, "icons/UIAtlas.atlas", "".join(f"{name}\n" for _, names in strips for name in names))


def _write_brand(out):
    emblem = _drawings("brand.svg")["emblem"]
    name = ('<text x="74" y="50" font-size="46" letter-spacing="1" style="text-anchor: start">'
            f'<tspan fill="{insignia.GOLD}">BRASS</tspan><tspan fill="#EEF2F6">WHISTLE</tspan></text>')
    tile = (f'<rect width="64" height="64" rx="13" fill="{insignia.DARK}"/>'
            f'<g transform="translate(5 6) scale(.85)">{emblem}</g>')
    write_png(out, "icons/brand/wordmark.png", _rasterise(emblem + name, 448, UNITS, 2.5))
    write_png(out, "icons/brand/emblem.png", _rasterise(emblem, UNITS, UNITS, 4))
    write_png(out, "icons/brand/window.png", _rasterise(tile, UNITS, UNITS, 2))


def generate(out):
    _write_atlas(out, [
        _write_icons(out, "perks", _drawings("perks.svg"), stencil=True),
        _write_icons(out, "symbols", _drawings("symbols.svg"), stencil=True),
        _write_icons(out, "resources", _drawings("resources.svg")),
        _write_icons(out, "badges", insignia.ranks() | insignia.tiers() | insignia.leagues() | insignia.places()),
    ])
    _write_brand(out)
