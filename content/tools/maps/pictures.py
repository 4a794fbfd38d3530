"""Pictures of a whole map, in the light that the game gives it."""

import numpy as np
from artkit.colour import mix, rgb
from artkit.mesh import join
from artkit.raster import scan
from artkit.space import euler, matrix_of, vec
from artkit.texture import to_image
from PIL import Image

SUPERSAMPLING = 2
SHADOW_MAP, SHADOW_REACH = 1024, 110  # texels; metres from the middle
PLAN_SIZE, PLAN_REACH = 640, 70  # the plan shows so many metres to each side of the origin, with +z at the top
CARD_SIZE, CARD_FOV = (640, 360), 42
TEXTURE_TONE = 0.92  # the average of the grey textures, which are too fine to show here
SUN_SHARE = 0.9  # as in the game's shader, where lights add as squares
UNSEEN = ("contact", "lamplight", "light")


class Scenery:
    """A site's triangles; the lights come last, so that they can be repainted for the night."""

    def __init__(self, site):
        solid = join(mesh for material, mesh in site.merged().items() if material not in UNSEEN).shaded(TEXTURE_TONE)
        self.mesh = join(solid, site.meshes["light"])
        self.first_light = len(solid)
        self.night_colours = join(solid, site.lights_at_night()).colours
        self.pools = [(pool.positions.mean(0), np.ptp(pool.positions[:, 0]) / 2, pool.colours[0])
                      for pool in site.meshes["lamplight"]
                      if pool.normals[0, 1] > 0.5]
        self._depth_maps = {}

    def sunlit(self, look, points):
        to_sun = matrix_of(euler(*look.sunAngles)) * (1, -1, 1) * SHADOW_MAP / (2 * SHADOW_REACH)
        if look not in self._depth_maps:
            close = np.abs(self.mesh.positions).reshape(-1, 9).max(1) < SHADOW_REACH * 1.2
            screen = (self.mesh.positions @ to_sun + SHADOW_MAP / 2).reshape(-1, 3, 3)
            self._depth_maps[look] = scan(screen[close], SHADOW_MAP, SHADOW_MAP)[1]
        x, y, z = (points @ to_sun + SHADOW_MAP / 2).T
        column, row = (np.clip(value.astype(int), 0, SHADOW_MAP - 1) for value in (x, y))
        outside = (column != x.astype(int)) | (row != y.astype(int))
        return outside | (self._depth_maps[look][row * SHADOW_MAP + column] > z - 1.5)

    def colours(self, look, triangles, points, night):
        normals = self.mesh.normals[3 * triangles]
        albedo = (self.night_colours if night else self.mesh.colours).reshape(-1, 3, 3).mean(1)[triangles]
        facing = np.maximum(-normals @ matrix_of(euler(*look.sunAngles))[:, 2],
                            0) * self.sunlit(look, points + normals * 0.3)
        ambient = mix(look.ambientGround, look.ambientSky, (normals[:, 1:2] + 1) / 2)
        light = np.sqrt(ambient ** 2 + SUN_SHARE * look.sunIntensity * rgb(look.sunColor) ** 2 * facing[:, None])
        if not night:
            return albedo * light
        for centre, radius, colour in self.pools:
            inside = np.flatnonzero((abs(points[:, 0] - centre[0]) < radius) & (abs(points[:, 2] - centre[2]) < radius))
            light[inside] += colour * np.clip(1 - np.linalg.norm(points[inside] - centre, axis=1,
                                                                 keepdims=True) / radius, 0, 1) ** 2
        return np.where(triangles[:, None] >= self.first_light, albedo, albedo * light)


def _finish(pixels, size):
    return to_image(pixels.reshape(size[1] * SUPERSAMPLING, size[0] * SUPERSAMPLING, 3)).resize(size, Image.LANCZOS)


def _pixel_centres(width, height):
    rows, columns = np.divmod(np.arange(width * height), width)
    return columns + 0.5 - width / 2, height / 2 - rows - 0.5


def plans(scenery, day, night):
    """The map from straight above, by day and by night."""
    side = PLAN_SIZE * SUPERSAMPLING
    scale = side / (2 * PLAN_REACH)
    x, y, z = scenery.mesh.positions.T
    triangles, depth, _ = scan(np.column_stack([side / 2 + x * scale, side / 2 - z * scale, -y]).reshape(-1, 3, 3),
                               side, side)
    across, up = _pixel_centres(side, side)
    points = np.column_stack([across / scale, -np.minimum(depth, 10), up / scale])
    return [_finish(scenery.colours(look, triangles, points, look is night), (PLAN_SIZE, PLAN_SIZE))
            for look in (day, night)]


def cards(scenery, day, night, eye, pitch, yaw):
    """The map in perspective, by day and by night. Triangles that reach behind the eye are lost: keep it high."""
    width, height = (side * SUPERSAMPLING for side in CARD_SIZE)
    turn, focus = matrix_of(euler(pitch, yaw)), height / 2 / np.tan(np.radians(CARD_FOV) / 2)
    x, y, z = ((scenery.mesh.positions - eye) @ turn).T
    ahead = np.maximum(z, 0.5)
    screen = np.column_stack([width / 2 + x / ahead * focus, height / 2 - y / ahead * focus,
                              -1 / ahead]).reshape(-1, 3, 3)
    screen[(z < 0.5).reshape(-1, 3).any(1)] = 0
    triangles, depth, _ = scan(screen, width, height)
    across, up = _pixel_centres(width, height)
    rays = np.column_stack([across / focus, up / focus, np.ones(len(up))]) @ turn.T
    seen = triangles >= 0
    distance = -1 / depth[seen, None]
    pictures = []
    for look in (day, night):
        pixels = mix(look.skyHorizon, look.skyTop, np.clip(rays[:, 1:2] * 2.4, 0, 1))
        surface = scenery.colours(look, triangles[seen], vec(eye) + rays[seen] * distance, look is night)
        pixels[seen] = mix(surface, look.skyHorizon,
                           np.clip((distance - look.fogStart) / (look.fogEnd - look.fogStart), 0, 1))
        pictures.append(_finish(pixels, CARD_SIZE))
    return pictures
