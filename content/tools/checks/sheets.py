"""Lays the pictures of all rifles on one sheet and those of all skins on another, to see that no two look alike.

Run from content/tools: python3 -m checks.sheets [--data FOLDER] [--out FOLDER]. The pictures are the game's own,
read from the bundles of a data folder, so the sheets show what the shop and the wardrobe show.
"""

import argparse
import io
import re
import zipfile
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

DATA = Path(__file__).resolve().parents[3] / "build/release/bin/data"
LABEL_FONT = "/usr/share/fonts/opentype/inter/Inter-Regular.otf"
BACKGROUND, PANEL, QUIET = "#0E131A", "#18202B", "#93A1B3"
SLOTS = ("body", "head", "hat", "glasses", "gloves", "weapon")  # one row of the skins' sheet each
GAP, LABEL = 8, 24  # pixels


def pictures(data, folder):
    """By name, the pictures under pictures/FOLDER, in name order."""
    with zipfile.ZipFile(data / "bundles/pictures.zip") as bundle:
        found = {}
        for path in sorted(bundle.namelist()):
            match = re.fullmatch(rf"pictures/{folder}/(\w+)\.png", path)
            if match:
                found[match[1]] = Image.open(io.BytesIO(bundle.read(path))).convert("RGBA")
    return found


def sheet(rows, cell):
    """`rows` is a list of lists of (name, picture); each picture is fitted into a cell and named under it."""
    columns = max(len(row) for row in rows)
    size = (GAP + columns * (cell[0] + GAP), GAP + len(rows) * (cell[1] + LABEL + GAP))
    result = Image.new("RGBA", size, BACKGROUND)
    draw = ImageDraw.Draw(result)
    font = ImageFont.truetype(LABEL_FONT, 15)
    for y, row in enumerate(rows):
        for x, (name, picture) in enumerate(row):
            left, top = GAP + x * (cell[0] + GAP), GAP + y * (cell[1] + LABEL + GAP)
            draw.rounded_rectangle((left, top, left + cell[0], top + cell[1] + LABEL), 6, PANEL)
            fitted = picture.copy()
            fitted.thumbnail(cell)
            result.alpha_composite(fitted, (left + (cell[0] - fitted.width) // 2, top + (cell[1] - fitted.height) // 2))
            draw.text((left + cell[0] // 2, top + cell[1] + LABEL // 2), name, QUIET, font, "mm")
    return result


def rifle_sheet(data):
    rifles = [(name, picture) for name, picture in pictures(data, "rifles").items() if not name.endswith("_solid")]
    return sheet([rifles[index:index + 3] for index in range(0, len(rifles), 3)], (400, 125))


def skin_sheet(data):
    skins = pictures(data, "skins")
    rows = [[(name.removeprefix(f"{slot}_"), picture) for name, picture in skins.items() if name.startswith(f"{slot}_")]
            for slot in SLOTS]
    return sheet([row for row in rows if row], (160, 160))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", type=Path, default=DATA, help="the game's data folder")
    parser.add_argument("--out", type=Path, default=Path("."), help="where rifles.png and skins.png go")
    options = parser.parse_args()
    options.out.mkdir(parents=True, exist_ok=True)
    rifle_sheet(options.data).save(options.out / "rifles.png")
    skin_sheet(options.data).save(options.out / "skins.png")


if __name__ == "__main__":
    main()
