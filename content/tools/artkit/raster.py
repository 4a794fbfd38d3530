"""Renders meshes to a picture with a transparent background, lit as in a photographer's studio."""

from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageFilter

from .mesh import Mesh, join
from .space import Placement, euler, look, matrix_of, unit, vec
from .texture import to_image

SUPERSAMPLING = 2
SHADOW_MAP = 384
NEAR = 0.02

# Towards each lamp, in the camera's space.
KEY, FILL, RIM = unit(vec(-0.45, 0.7, -0.6)), unit(vec(0.7, -0.1, -0.6)), unit(vec(0.65, 0.5, 0.55))
KEY_COLOUR, FILL_COLOUR, RIM_COLOUR = vec(1.25, 1.15, 1.0), vec(0.2, 0.24, 0.32), vec(0.2, 0.27, 0.38)
SKY, GROUND = vec(0.52, 0.57, 0.68), vec(0.24, 0.22, 0.21)


@dataclass(frozen=True)
class Surface:
    """A mesh with a texture, which multiplies its colours, and the strength of its highlights."""

    mesh: Mesh
    texture: np.ndarray = None
    gloss: float = 0.05


def _expand(counts):
    """For runs of these lengths: the run of each element, and its place in the run."""
    owner = np.repeat(np.arange(len(counts)), counts)
    return owner, np.arange(len(owner)) - (np.cumsum(counts) - counts)[owner]


def scan(screen, width, height):
    """Returns, for each pixel, the nearest triangle (-1 for none) and its depth; and the triangles' planes.

    A triangle's plane, times (x, y, 1), gives the shares of its three corners at that point.
    """
    corners = np.concatenate([screen[:, :, :2], np.ones((len(screen), 3, 1))], 2)
    area = np.linalg.det(corners)
    drawn = area > 1e-6
    planes = np.cross(np.roll(corners, -1, 1), np.roll(corners, -2, 1)) / np.where(drawn, area, 1)[:, None, None]

    top, bottom = (np.clip(np.ceil(edge - 0.5), 0, height).astype(int)
                   for edge in (screen[:, :, 1].min(1), screen[:, :, 1].max(1)))
    triangle, step = _expand((bottom - top) * drawn)
    row = top[triangle] + step
    slope = planes[triangle, :, 0]
    level = planes[triangle, :, 1] * (row + 0.5)[:, None] + planes[triangle, :, 2]
    crossing = -level / np.where(slope == 0, 1, slope)
    left, right = (np.clip(np.ceil(edge - 0.5), 0, width).astype(int)
                   for edge in (np.where(slope > 0, crossing, 0).max(1), np.where(slope < 0, crossing, width).min(1)))

    span, step = _expand(np.maximum(right - left, 0))
    column = left[span] + step
    depths = screen[triangle, :, 2]
    depth = (slope * depths).sum(1)[span] * (column + 0.5) + (level * depths).sum(1)[span]
    order = np.argsort(-depth)
    pixel = (row[span] * width + column)[order]
    nearest, nearest_depth = np.full(width * height, -1), np.full(width * height, np.inf)
    nearest[pixel], nearest_depth[pixel] = triangle[span][order], depth[order]
    return nearest, nearest_depth, planes


def _sunlit(positions, points, normals):
    """How much of the key light reaches each of `points`."""
    to_lamp = matrix_of(look(-KEY)) * (1, -1, 1)
    seen = positions @ to_lamp
    low, texel = seen.min(0), np.ptp(seen[:, :2], axis=0).max() / (SHADOW_MAP - 4)
    _, depth, _ = scan(((seen - low) / texel + 2).reshape(-1, 3, 3), SHADOW_MAP, SHADOW_MAP)
    x, y, z = (((points + normals * texel * 2) @ to_lamp - low) / texel + 2).T
    lit = 0.0
    for dx, dy in ((-0.9, -0.3), (0.3, -0.9), (0.9, 0.3), (-0.3, 0.9)):
        column, row = (np.clip(value.astype(int), 0, SHADOW_MAP - 1) for value in (x + dx, y + dy))
        lit = lit + (depth[row * SHADOW_MAP + column] > z - 1.5) / 4
    return lit


def _light(albedo, normals, sunlit, gloss):
    def facing(direction):
        return np.maximum(normals @ direction, 0)[:, None]

    sunlit = sunlit[:, None]
    light = GROUND + (SKY - GROUND) * (normals[:, 1:2] + 1) / 2
    light = light + KEY_COLOUR * facing(KEY) * sunlit + FILL_COLOUR * facing(FILL)
    highlight = facing(unit(KEY - (0, 0, 1)))**24 * sunlit * gloss[:, None]
    linear = albedo**2.2 * light + highlight + RIM_COLOUR * facing(RIM)**3
    return (linear / (1 + linear**3)**(1 / 3))**(1 / 2.2)  # bright things ease into white and keep their shape


def _project(positions, width, height, fov, frame, margin):
    if fov:
        depth = np.maximum(positions[:, 2], NEAR)
        flat = positions[:, :2] / depth[:, None] * height / 2 / np.tan(np.radians(fov) / 2)
        depth = -1 / depth
    else:
        low, high = frame[:, :2].min(0), frame[:, :2].max(0)
        flat = (positions[:, :2] - (low + high) / 2) * (vec(width, height) / (high - low)).min() * (1 - 2 * margin)
        depth = positions[:, 2]
    return np.column_stack([width / 2 + flat[:, 0], height / 2 - flat[:, 1], depth]).reshape(-1, 3, 3)


def render(surfaces, size, yaw=0.0, pitch=0.0, roll=0.0, frame=None, margin=0.04, eye=(0, 0, 0), fov=None):
    """Looks along the given angles at meshes or Surfaces, and returns an RGBA image.

    Without `fov` the view is parallel and just holds the points `frame` (by default, everything).
    """
    surfaces = [each if isinstance(each, Surface) else Surface(each) for each in surfaces]
    to_camera = Placement(vec(eye), euler(pitch, yaw, roll)).inverse()
    mesh = join(each.mesh for each in surfaces).placed(to_camera)
    width, height = (side * SUPERSAMPLING for side in size)
    frame = mesh.positions if frame is None else np.array([to_camera.point(vec(point)) for point in frame])
    screen = _project(mesh.positions, width, height, fov, frame, margin)
    if fov:
        screen[(mesh.positions[:, 2] < NEAR).reshape(-1, 3).any(1)] = 0
    nearest, _, planes = scan(screen, width, height)

    pixel = np.flatnonzero(nearest >= 0)
    triangle = nearest[pixel]
    centres = np.column_stack([pixel % width + 0.5, pixel // width + 0.5, np.ones(len(pixel))])
    shares = np.clip(np.einsum("nij,nj->ni", planes[triangle], centres), 0, 1).astype(np.float32)
    attributes = np.hstack([mesh.positions, mesh.normals, mesh.colours, mesh.uvs]).astype(np.float32)
    values = np.einsum("ni,nij->nj", shares, attributes.reshape(len(mesh), 3, -1)[triangle])
    points, normals, albedo, uvs = values[:, :3], unit(values[:, 3:6]), values[:, 6:9], values[:, 9:]

    owner = np.repeat(np.arange(len(surfaces)), [len(each.mesh) for each in surfaces])[triangle]
    for index, surface in enumerate(surfaces):
        if surface.texture is not None:
            rows, columns = surface.texture.shape[:2]
            u, v = (uvs[owner == index] % 1).T
            albedo[owner == index] *= surface.texture[(v * rows).astype(int) % rows,
                                                      (u * columns).astype(int) % columns, :3]

    picture = np.zeros((width * height, 4), np.float32)
    picture[pixel, 3] = 1
    picture[pixel, :3] = _light(albedo, normals, _sunlit(mesh.positions, points, normals),
                                np.array([each.gloss for each in surfaces])[owner])
    return _bleed(to_image(picture.reshape(height, width, 4)).resize(size, Image.LANCZOS))


def _bleed(image):
    """Spreads the colours into the transparent pixels around them, so that filtering leaves no dark fringe."""
    spread = image.convert("RGBa").filter(ImageFilter.BoxBlur(2)).convert("RGBA")
    alpha = image.getchannel("A")
    result = Image.composite(image, spread, alpha.point(lambda value: 255 * (value > 0)))
    result.putalpha(alpha)
    return result
