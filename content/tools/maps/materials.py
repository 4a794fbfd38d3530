"""The few grey textures that all maps share; vertex colours tint them. Walls are seen through a scope at up to twelve
times, so their pictures are larger and their detail bolder than the ground's; the mipmaps keep them calm from afar."""

import numpy as np
from artkit.glb import Material
from artkit.texture import clouds, grid, noise, with_alpha

WALL_SIZE, GROUND_SIZE = 512, 256
RIBS = 24  # to a sheet of metal's texture, so about 13 cm apart
MEAN_TONE = 0.92  # every texture is scaled to this average, so that the colours of the maps keep their brightness


def _pixels(size):
    return np.mgrid[0:size, 0:size]


def _mottled(size, seed, blotch, grain, feature=70):
    return 1 - blotch * clouds(size, feature, seed) - grain * noise(size, 3, seed + 9)


def _courses(size, rows, columns, seed, joint, contrast, stagger=True, width_of_joint=2):
    """Rows of blocks, each of its own tone, with darker joints. Also returns the blocks' numbers and the place of each
    pixel inside its block, from 0 to 1."""
    pixel_rows, pixel_columns = _pixels(size)
    height, width = size // rows, size // columns
    row = pixel_rows // height
    along = (pixel_columns + stagger * (row % 2) * width // 2) % size
    tones = 1 - contrast * np.random.default_rng(seed).random((rows, columns))
    in_joint = (pixel_rows % height < width_of_joint) | (along % width < width_of_joint)
    block = row * columns + along // width
    inside = (pixel_rows % height / height, along % width / width)
    return tones[row, along // width] * np.where(in_joint, joint, 1), block, inside


def _cracks(size, seed, count, length, darkness):
    """Hairlines that wander, wrapped round the edges so that the picture still tiles."""
    random = np.random.default_rng(seed)
    picture = np.ones((size, size))
    for _ in range(count):
        point, heading = random.random(2) * size, random.uniform(0, 2 * np.pi)
        for _ in range(length):
            heading += random.normal(0, 0.35)
            point = point + (np.cos(heading), np.sin(heading))
            row, column = int(point[0]) % size, int(point[1]) % size
            picture[row, column] = min(picture[row, column], darkness)
            picture[(row + 1) % size, column] = min(picture[(row + 1) % size, column], (1 + darkness) / 2)
    return picture


def _dots(size, seed, spots, radius, darkness):
    """Round marks at (row, column) shares of the picture, such as nails, rivets and the holes of shuttering ties."""
    rows, columns = _pixels(size)
    picture = np.ones((size, size))
    for row, column in spots:
        away = np.hypot((rows - row * size + size / 2) % size - size / 2, (columns - column * size + size / 2) % size
                        - size / 2)
        picture = np.minimum(picture, 1 - (1 - darkness) * np.clip(radius + 0.5 - away, 0, 1))
    return picture


def _plaster():
    size = WALL_SIZE
    patches = noise(size, 34, 21)
    patched = np.where(patches > 0.9, 0.95, 1) * np.where(np.abs(patches - 0.9) < 0.004, 0.86, 1)
    strokes = 0.035 * (noise(size, 7, 22, 5) - 0.5)
    streaks = 0.06 * np.clip(noise(size, 46, 23, 0.12) - 0.55, 0, 1)
    return (_mottled(size, 1, 0.085, 0.06) + strokes - streaks) * patched * _cracks(size, 24, 5, 140, 0.8)


def _brick():
    size = WALL_SIZE
    courses, block, (down, across) = _courses(size, 16, 8, 3, 0.68, 0.2, width_of_joint=4)
    worn = np.random.default_rng(31).random(16 * 8)[block] > 0.8
    edge = np.where(down < 0.2, 1, 0.97) * np.where(down > 0.82, 0.93, 1) * np.where(across > 0.95, 0.95, 1)
    return courses * edge * _mottled(size, 3, 0.1, 0.08) * np.where(worn, 0.96 - 0.08 * noise(
        size, 4, 32), 1)


def _planks():
    size = WALL_SIZE
    boards, block, (down, across) = _courses(size, 8, 2, 4, 0.5, 0.18, width_of_joint=3)
    grain = 1 - 0.16 * noise(size, 2, 41, 30) - 0.07 * noise(size, 9, 42, 12)
    rounded = np.where(down > 0.9, 0.9, 1) * np.where(down < 0.08, 1.03, 1)
    nails = _dots(size, 43, [((row + 0.5) / 8, (column + 0.5 * (row % 2)) / 2 + side) for row in range(8)
                             for column in range(2) for side in (0.012, 0.488)], 2.2, 0.45)
    return np.minimum(boards * grain * rounded, 1) * nails * _mottled(size, 4, 0.07, 0.0)


def _sacking():
    """Coarse woven jute: threads both ways, each of its own thickness, and the stains of wet sand."""
    size, threads = GROUND_SIZE, 64
    rows, columns = _pixels(size)
    thickness = np.random.default_rng(61).uniform(0.8, 1.0, (2, threads))
    warp = thickness[0][columns * threads // size] * (0.86 + 0.14 * np.sin(np.pi * (columns * threads / size % 1)))
    weft = thickness[1][rows * threads // size] * (0.86 + 0.14 * np.sin(np.pi * (rows * threads / size % 1)))
    over = (rows * threads // size + columns * threads // size) % 2 == 0
    return np.where(over, warp, weft) * _mottled(size, 62, 0.16, 0.05, feature=40)


def _concrete():
    size = WALL_SIZE
    panels, _, _ = _courses(size, 2, 2, 5, 0.72, 0.06, stagger=False, width_of_joint=3)
    ties = _dots(size, 51, [(row / 4, column / 4) for row in (1, 3) for column in (1, 3)], 4, 0.6)
    streaks = 0.1 * np.clip(noise(size, 40, 52, 0.1) - 0.5, 0, 1)
    pits = np.where(noise(size, 1, 53) > 0.985, 0.82, 1)
    return (_mottled(size, 5, 0.13, 0.06) - streaks) * panels * ties * pits


def _metal():
    """Corrugated sheets: each rib lit on its crest and shaded on one flank, as light from above and aside falls on
    it, so that the sheet reads as metal and not as grain; a little rust runs down from the seams."""
    size = WALL_SIZE
    rows, columns = _pixels(size)
    phase = 2 * np.pi * columns / (size / RIBS)
    ribs = 0.9 + 0.08 * np.sin(phase) + 0.1 * np.maximum(np.cos(phase - 0.6), 0) ** 12
    seam = np.where(rows % (size // 2) < 3, 0.7, 1)
    rivets = _dots(size, 61, [(0.5 * row + 0.012, column / 12) for row in range(2) for column in range(12)], 2.5, 0.6)
    below_seam = (rows % (size // 2)) / (size // 2)
    rust = 0.16 * np.clip(noise(size, 18, 62, 0.35) - 0.8, 0, 1) * 5 * np.exp(-below_seam / 0.3)
    return (_mottled(size, 6, 0.08, 0.02) - rust) * ribs * seam * rivets


def _rock():
    """A cut face, as a quarry's walls are seen through a scope: beds of their own tone between thin partings that
    wander a little, broken by upright joints, and weathered in wide smears. Partings and joints wrap round, so that
    the picture tiles."""
    size = WALL_SIZE
    random = np.random.default_rng(91)
    rows, columns = _pixels(size)
    beds = random.uniform(0.6, 1.4, 11)
    tops = np.round(np.cumsum(beds) / beds.sum() * size).astype(int)
    wander = np.round(14 * (noise(size, 24, 92, 5) - 0.5) + 3 * (noise(size, 6, 94, 3) - 0.5)).astype(int)
    row = (rows + wander) % size
    bed = np.searchsorted(tops, row, side="right") % len(beds)
    tone = (1 - 0.16 * random.random(len(beds)))[bed]
    parting = np.min(np.abs(row[..., None] - np.concatenate([[0], tops])), axis=-1) < 2
    joints = np.ones((size, size))
    for index in range(len(beds)):
        for at in random.uniform(0, size, 2):
            lean = random.uniform(-0.25, 0.25)
            joints[(bed == index) & ((columns - at - lean * rows + wander) % size < 1.6)] = 0.8
    smears = 0.1 * noise(size, 14, 93, 6)
    return tone * np.where(parting, 0.78, 1) * joints * (_mottled(size, 9, 0.1, 0.07) - smears)


def _levelled(picture):
    """Brought to the mean tone, unless that would burn out the lightest hundredth."""
    return np.clip(picture * min(MEAN_TONE / picture.mean(), 1 / np.percentile(picture, 99)), 0, 1)


def _grey(values):
    return np.dstack([values] * 3)


TEXTURES = {  # material -> metres that its texture covers, and its painter
    "plaster": (4.0, _plaster),
    "brick": (2.4, _brick),
    "planks": (2.0, _planks),
    "concrete": (5.0, _concrete),
    "metal": (3.2, _metal),
    "paving": (6.0, lambda: _courses(GROUND_SIZE, 8, 8, 7, 0.8, 0.12)[0] * _mottled(GROUND_SIZE, 7, 0.09, 0.05)),
    "sacking": (0.5, _sacking),
    "sand": (9.0, lambda: _mottled(GROUND_SIZE, 8, 0.14, 0.08) - 0.04 * noise(GROUND_SIZE, 8, 81, 6)),
    "rock": (8.0, _rock),
    "grass": (7.0, lambda: _mottled(GROUND_SIZE, 10, 0.16, 0.12)),
    "water": (14.0, lambda: 0.86 + 0.14 * np.exp(-((noise(GROUND_SIZE, 26, 11, 1.8) - 0.5) / 0.09) ** 2)),
}


def texture_path(name):
    return f"textures/maps/{name}.png"


def textures():
    """Asset path -> picture."""
    radius = np.hypot(*grid(64))
    fade = np.linspace(1, 0, 32)[:, None] * np.ones(4)
    return {texture_path(name): _grey(_levelled(paint())) for name, (_, paint) in TEXTURES.items()} | {
        texture_path("contact"): with_alpha("#000000", fade ** 1.6),
        texture_path("lamplight"): with_alpha("#FFFFFF", np.clip(1 - radius, 0, 1) ** 2),
    }


NO_SHADOW = {"castShadows": False}
MATERIALS = {name: Material(name, texture=texture_path(name)) for name in TEXTURES} | {
    "water": Material("water", texture=texture_path("water"), extras=NO_SHADOW | {"scroll": [0.012, 0.007]}),
    "paint": Material("paint"),
    "cloth": Material("cloth", double_sided=True),  # also leaves
    "distance": Material("distance", extras=NO_SHADOW),
    "light": Material("light", roughness=0.6),
    "contact": Material("contact", texture=texture_path("contact"), alpha=0.55, unlit=True, extras=NO_SHADOW),
    "lamplight": Material("lamplight", texture=texture_path("lamplight"), alpha=0.6, unlit=True,
                          extras=NO_SHADOW | {"blend": "Additive"}),
}
NIGHT_LIGHT = Material("night_light", unlit=True)
