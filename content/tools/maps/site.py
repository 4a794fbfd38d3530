"""A map under construction: what is seen, what stops a bullet and where players stand, gathered in one pass."""

import contextlib
import random
from collections import defaultdict
from dataclasses import dataclass, replace

import numpy as np
from artkit.colour import rgb
from artkit.mesh import Mesh, join
from artkit.shapes import BEVEL_LIGHT, box
from artkit.space import vec

_CUBE = box((1, 1, 1), "#FFFFFF").moved(0, 0.5, 0)
_CUBE_WITHOUT_FLOOR = _CUBE.select(_CUBE.normals[:, 1] > -0.5)
_WALL_QUAD = Mesh.of_triangles([(-0.5, 0, 0), (0.5, 0, 0), (0.5, 1, 0), (-0.5, 0, 0), (0.5, 1, 0), (-0.5, 1, 0)])
FLOOR_QUAD = _WALL_QUAD.moved(0, -0.5, 0).turned(pitch=-90)
_CUBE_TOP = _CUBE.select(_CUBE.normals[:, 1] > 0.5)


def _chamfered_box(size, chamfer):
    """A box on the ground whose top edges are cut at 45 degrees by `chamfer` metres, in twenty triangles, and how
    much lighter each vertex is: the cut edges catch the light, as worn ones do."""
    width, height, depth = size
    low = height - chamfer

    def side(along, out):
        """The face towards +z that is `along` wide and `out` from the middle, with its cut."""
        inset = along - chamfer
        return Mesh.of_triangles([(-along, 0, out), (along, 0, out), (along, low, out), (-along, 0, out),
                                  (along, low, out), (-along, low, out), (-along, low, out), (along, low, out),
                                  (inset, height, out - chamfer), (-along, low, out), (inset, height, out - chamfer),
                                  (-inset, height, out - chamfer)])

    top = _CUBE_TOP.scaled(width - 2 * chamfer, 1, depth - 2 * chamfer).moved(0, height - 1, 0)
    x, z = width / 2, depth / 2
    mesh = join(top, side(x, z), side(x, z).turned(yaw=180), side(z, x).turned(yaw=90), side(z, x).turned(yaw=270))
    return mesh, np.where(np.abs(mesh.normals[:, 1] - np.sqrt(0.5)) < 0.01, BEVEL_LIGHT, 1.0)


def _banded_cube(band):
    """A unit cube without a floor whose sides have an edge at `band` of their height, so that vertex colours can
    darken the foot of a wall without darkening all of it."""
    side = join(_WALL_QUAD.scaled(1, band, 1), _WALL_QUAD.scaled(1, 1 - band, 1).moved(0, band, 0)).moved(0, 0, 0.5)
    return join(_CUBE_TOP, *(side.turned(yaw=yaw) for yaw in (0, 90, 180, 270)))
FOOT_SHADE = 0.82  # where a thing meets what it stands on
CONTACT_BAND, CONTACT_DARK = 0.9, 0.68  # metres above the ground that a tall thing darkens over, and how dark its foot
COVER_LAYER = 14
SCREEN_LAYER = 2  # the engine's casts leave it out unless they name it
SURFACES = {"plaster": "Plaster", "brick": "Brick", "planks": "Wood", "concrete": "Concrete", "metal": "Metall",
            "paint": "Metall",
            "sand": "Sand", "rock": "Rock", "paving": "Concrete", "grass": "Dirt", "cloth": "Fabric", "water": "Water"}


@dataclass(frozen=True)
class Frame:
    """A place and a heading. Nothing on a map is tilted as a whole, so this is all that parts need."""

    position: np.ndarray
    yaw: float = 0.0

    @property
    def turn(self):
        """Rows times this matrix are turned by the heading."""
        sine, cosine = np.sin(np.radians(self.yaw)), np.cos(np.radians(self.yaw))
        return np.array([[cosine, 0, -sine], [0, 1, 0], [sine, 0, cosine]])

    def inside(self, x=0.0, y=0.0, z=0.0, yaw=0.0):
        return Frame(self.position + vec(x, y, z) @ self.turn, (self.yaw + yaw) % 360)


@dataclass(frozen=True)
class Collider:
    frame: Frame  # at its centre
    size: tuple
    surface: str
    density: str
    layer: int


class Site:
    """Sizes are (width, height, depth); a thing is placed by the middle of its underside."""

    def __init__(self, name):
        self.name = name
        self.random = random.Random(name)
        self.frame = Frame(np.zeros(3))
        self.side = "R"
        self.meshes = defaultdict(list)  # by material
        self.kinds = defaultdict(list)  # by material: the scene detail that each mesh belongs to, or None
        self.night_lights = []  # the meshes of "light", in the colours that they have at night, with their details
        self.kind = None
        self.colliders = []
        self.screens = []  # boxes that stop sight alone: see screen()
        self.breakables = []  # (kind, frame): things on the client's side that a bullet breaks
        self.posts = []

    @contextlib.contextmanager
    def at(self, x=0.0, y=0.0, z=0.0, yaw=0.0):
        outer = self.frame
        self.frame = outer.inside(x, y, z, yaw)
        yield
        self.frame = outer

    @contextlib.contextmanager
    def half(self, side):
        """Red builds towards -z. Blue's half is turned round, so that it too has the enemy at +z."""
        self.side = side
        with self.at(yaw=0 if side == "R" else 180):
            yield

    @contextlib.contextmanager
    def detail(self, kind):
        """What is added meanwhile is shown only while the player's scene details include `kind` (a name of
        ESceneDetails). It must stop no bullet, so that what cannot be seen cannot be hit. The outermost kind holds."""
        outer = self.kind
        self.kind = outer or kind
        yield
        self.kind = outer

    def place(self, part, spots, *arguments, **options):
        """Builds `part` on the ground at each (x, z) or (x, z, yaw)."""
        for x, z, *yaw in spots:
            with self.at(x, 0, z, *yaw):
                part(self, *arguments, **options)

    def add(self, material, mesh, night=None):
        """With a `night` colour the mesh is a light: dull by day, shining after dark."""
        turn = self.frame.turn
        placed = replace(mesh, positions=mesh.positions @ turn + self.frame.position, normals=mesh.normals @ turn)
        self.meshes[material].append(placed)
        self.kinds[material].append(self.kind)
        if material == "light":
            self.night_lights.append((placed.painted(night), self.kind))

    def _stretched(self, unit_mesh, colour, size, at, foot, band=0.0):
        """`foot` shades the whole height a little; a `band` (a share of the height) darkens the foot more sharply."""
        height = unit_mesh.positions[:, 1:2]
        shade = foot + (1 - foot) * height
        if band:
            shade = shade * (CONTACT_DARK + (1 - CONTACT_DARK) * np.minimum(height / band, 1))
        return replace(unit_mesh, positions=unit_mesh.positions * size + at, colours=rgb(colour) * shade)

    def box(self, material, colour, size, at=(0, 0, 0), foot=FOOT_SHADE, night=None):
        grounded = self.frame.position[1] + at[1] <= 0
        if grounded and foot < 1 and size[1] > 2 * CONTACT_BAND:
            band = CONTACT_BAND / size[1]
            self.add(material, self._stretched(_banded_cube(band), colour, size, at, foot, band), night)
            return
        self.add(material, self._stretched(_CUBE_WITHOUT_FLOOR if grounded else _CUBE, colour, size, at, foot), night)

    def bevelled(self, material, colour, size, at=(0, 0, 0), bevel=0.04, foot=FOOT_SHADE):
        """A box on the ground whose top edges catch the light, for what the player sees close to: cover and its
        trims. `bevel` is in metres."""
        mesh, light = _chamfered_box(size, bevel)
        shade = (foot + (1 - foot) * mesh.positions[:, 1:2] / size[1]) * light[:, None]
        self.add(material, replace(mesh.moved(*at), colours=np.clip(rgb(colour) * shade, 0, 1)))

    def panel(self, material, colour, width, height, at, foot=1.0, night=None):
        """An upright rectangle that is seen from +z."""
        self.add(material, self._stretched(_WALL_QUAD, colour, (width, height, 1), at, foot), night)

    def patch(self, material, colour, width, depth, at):
        """A rectangle that lies flat."""
        self.add(material, self._stretched(FLOOR_QUAD, colour, (width, 1, depth), at, 1.0))

    def collider(self, material, size, at=(0, 0, 0), density="Default", layer=0):
        """Piercing rounds pass through the default density; nothing passes through "Unpenetrable"."""
        if self.kind:
            raise ValueError(f"a scene detail ({self.kind}) that can be hidden may stop no bullet")
        centre = self.frame.inside(at[0], at[1] + size[1] / 2, at[2])
        self.colliders.append(Collider(centre, tuple(size), SURFACES[material], density, layer))

    def screen(self, size, at=(0, 0, 0)):
        """A box round drawn-only scenery, such as cloth, that hides what lies behind it from a scripted camera. It stops
        no bullet and nobody: a trigger on the layer that the casts leave out unless they ask for it."""
        centre = self.frame.inside(at[0], at[1] + size[1] / 2, at[2])
        self.screens.append(Collider(centre, tuple(size), "Fabric", "Penetrable", SCREEN_LAYER))

    def breakable(self, kind, at=(0, 0, 0)):
        """One of BREAKABLES, standing at `at`. It is drawn and broken by the client alone, and stops no bullet."""
        self.breakables.append((kind, self.frame.inside(*at)))

    def solid(self, material, colour, size, at=(0, 0, 0), density="Default", foot=FOOT_SHADE):
        self.box(material, colour, size, at, foot)
        self.collider(material, size, at, density)

    def vary(self, colour, amount=0.06):
        return np.clip(rgb(colour) * self.random.uniform(1 - amount, 1 + amount), 0, 1)

    def details(self):
        """The kinds of scene detail that the map has."""
        return sorted({kind for kinds in self.kinds.values() for kind in kinds} - {None})

    def merged(self, kind=...):
        """By material: everything, or what belongs to one kind of scene detail (None for what is always shown)."""
        chosen = {material: [mesh for mesh, own in zip(meshes, self.kinds[material]) if kind is ... or own == kind]
                  for material, meshes in sorted(self.meshes.items())}
        return {material: join(meshes) for material, meshes in chosen.items() if meshes}

    def lights_at_night(self, kind=...):
        return [mesh for mesh, own in self.night_lights if kind is ... or own == kind]
