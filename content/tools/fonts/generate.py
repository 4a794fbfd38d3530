"""Packs the installed typefaces under the names that the canvas asks for, and lists the icon font's names."""

import re
import shutil
from pathlib import Path

INPUTS = []

FACES = {
    "body.otf": "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "strong.otf": "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "heading.ttf": "/usr/share/fonts/truetype/play/Play-Bold.ttf",
    "icons.ttf": "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
}
ICON_CODES = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")


def generate(out):
    folder = Path(out) / "fonts"
    folder.mkdir()
    for name, installed in FACES.items():
        shutil.copyfile(installed, folder / name)
    codes = re.findall(r'"(\w+)": ([0-9a-f]{4,5})\b', ICON_CODES.read_text())
    (folder / "icons.txt").write_text("".join(f"{name} {code}\n" for name, code in codes))
