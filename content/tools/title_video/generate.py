"""The video of a first start: the game's emblem and name come up on the dark ground, a glint crosses the brass, and
all fades to black. Drawn here frame by frame, and encoded by the build's own encoder, whose path the build gives in
VP8_ENCODER."""

import io
import os
import re
import subprocess
from pathlib import Path

import numpy
from PIL import Image, ImageDraw, ImageFilter

INPUTS = ["tools/icons/brand.svg"]

WIDTH, HEIGHT, RATE = 1280, 720, 30
SECONDS = 3.0
GROUND, PANEL, GOLD, TEXT = "#0E131A", "#18202B", "#E8B04A", "#EEF2F6"
EMBLEM_PIXELS = 220
NAME_SIZE = 84  # of the letters, in pixels


def _rasterise(body, width, height, zoom):
    document = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                '<style>text { font-family: Play; font-weight: bold }</style>' + body + '</svg>')
    done = subprocess.run(["rsvg-convert", "--zoom", str(zoom)], input=document.encode(), stdout=subprocess.PIPE,
                          check=True)
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA")


def _layers():
    brand = (Path(__file__).parents[1] / "icons/brand.svg").read_text()
    emblem = re.search(r'<g id="emblem">.*</g>', brand)[0]
    name = (f'<text x="4" y="{NAME_SIZE}" font-size="{NAME_SIZE}" letter-spacing="3">'
            f'<tspan fill="{GOLD}">BRASS</tspan><tspan fill="{TEXT}">WHISTLE</tspan></text>')
    wordmark = _rasterise(name, 720, NAME_SIZE + 24, 1)
    return _rasterise(emblem, 64, 64, EMBLEM_PIXELS / 64), wordmark.crop(wordmark.getbbox())


def _ground():
    """A soft light behind the middle, so that the ground is not flat."""
    glow = Image.new("L", (WIDTH, HEIGHT), 0)
    ImageDraw.Draw(glow).ellipse((WIDTH * 0.2, HEIGHT * 0.05, WIDTH * 0.8, HEIGHT * 0.95), fill=255)
    glow = glow.filter(ImageFilter.GaussianBlur(140))
    return Image.composite(Image.new("RGBA", glow.size, PANEL), Image.new("RGBA", glow.size, GROUND), glow)


def _ease(t, start, end):
    """0 before start, 1 after end, smooth between."""
    x = min(max((t - start) / (end - start), 0.0), 1.0)
    return x * x * (3 - 2 * x)


def _faded(layer, alpha):
    faded = layer.copy()
    faded.putalpha(faded.getchannel("A").point(lambda a: round(a * alpha)))
    return faded


def _frame(t, ground, emblem, wordmark):
    picture = ground.copy()
    rise = _ease(t, 0.1, 0.9)
    if rise > 0:
        side = round(EMBLEM_PIXELS * (0.9 + 0.1 * rise))
        icon = _faded(emblem.resize((side, side), Image.LANCZOS), rise)
        picture.alpha_composite(icon, ((WIDTH - side) // 2, 170 + (EMBLEM_PIXELS - side) // 2))
    arrive = _ease(t, 0.7, 1.5)
    top = 430
    if arrive > 0:
        picture.alpha_composite(_faded(wordmark, arrive),
                                ((WIDTH - wordmark.width) // 2, top + round(24 * (1 - arrive))))
    rule = _ease(t, 1.2, 1.9)
    if rule > 0:
        half = round(wordmark.width / 2 * rule)
        ImageDraw.Draw(picture).rectangle((WIDTH // 2 - half, top + wordmark.height + 28,
                                           WIDTH // 2 + half, top + wordmark.height + 31), fill=GOLD)
    sweep = (t - 1.9) / 0.6
    if 0 < sweep < 1:  # a band of light across the letters only
        band = Image.new("L", wordmark.size, 0)
        x = -120 + sweep * (wordmark.width + 240)
        ImageDraw.Draw(band).polygon(((x, 0), (x + 60, 0), (x + 20, wordmark.height), (x - 40, wordmark.height)),
                                     fill=150)
        band = Image.composite(band.filter(ImageFilter.GaussianBlur(8)), Image.new("L", band.size, 0),
                               wordmark.getchannel("A"))
        light = Image.new("RGBA", wordmark.size, "#FFF3D0")
        light.putalpha(band)
        picture.alpha_composite(light, ((WIDTH - wordmark.width) // 2, top))
    return numpy.asarray(picture.convert("RGB"), dtype=numpy.float32) * (1 - _ease(t, 2.5, SECONDS))


def _i420(rgb):
    """Video-range BT.601 luma, and chroma averaged over each square of four pixels."""
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    y = 16 + 0.257 * r + 0.504 * g + 0.098 * b
    u = 128 - 0.148 * r - 0.291 * g + 0.439 * b
    v = 128 + 0.439 * r - 0.368 * g - 0.071 * b
    quarter = lambda plane: plane.reshape(HEIGHT // 2, 2, WIDTH // 2, 2).mean(axis=(1, 3))
    planes = (y, quarter(u), quarter(v))
    return b"".join(numpy.clip(numpy.rint(plane), 0, 255).astype(numpy.uint8).tobytes() for plane in planes)


def generate(out):
    encoder = os.environ.get("VP8_ENCODER")
    if not encoder:
        raise SystemExit("title_video: VP8_ENCODER must name the encoder that the build makes")
    target = Path(out) / "video/title.ivf"
    target.parent.mkdir(parents=True)
    ground, (emblem, wordmark) = _ground(), _layers()
    with subprocess.Popen([encoder, str(WIDTH), str(HEIGHT), str(RATE), str(target)], stdin=subprocess.PIPE) as job:
        for index in range(round(SECONDS * RATE)):
            job.stdin.write(_i420(_frame(index / RATE, ground, emblem, wordmark)))
        job.stdin.close()
        if job.wait() != 0:
            raise SystemExit("title_video: the encoder failed")
