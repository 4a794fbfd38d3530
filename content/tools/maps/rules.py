"""The scene that the battle rules read: colliders, shoot points and the ways between them. It names no model."""

import itertools

import numpy as np
from artkit.files import element
from artkit.space import vec

from .kit.posts import BACK, POINTS

ENTRY_GROUP = 63
FIRST_GROUP = {"R": 1, "B": 31}
# the map's own camera; mobs also wait here, unseen, until they walk in
OVERLOOK, OVERLOOK_ANGLES = vec(46, 27, 0), (24, -90, 0)
EYE = vec(0, 1.65, 0)
JUNCTION_Z, DOOR_Z = -1.5, BACK + 0.4
CAMERAS = {"CoverLeft": (-0.2, 1.8, -2.4), "CoverLow": (0.7, 1.7, -2.3), "CoverRight": (0.2, 1.8, -2.4)}
LOOK_LIMIT = 72
AMBIENCE_VOLUME = 0.7
WIND_YAWS = (70, 110, 250, 290)
LEAST_POINTS_A_SIDE = 10  # for eight seats and spares, on the near lines and on the far ones
LEAST_SHARE_IN_SIGHT = 0.5


def placed(name, frame, *children, **attributes):
    return element("Object", *children, name=name, position=frame.position, rotation=(0, frame.yaw, 0)
                   if frame.yaw else None, **attributes)


def collider_object(collider):
    return placed(collider.surface, collider.frame, element("BoxCollider", size=collider.size),
                  element("SurfaceMaterialType", TypeOfMaterial=collider.surface, Density=collider.density),
                  layer=collider.layer or None)


def screen_object(screen):
    return placed("Screen", screen.frame, element("BoxCollider", size=screen.size, isTrigger=True),
                  layer=screen.layer)


def shoot_point(post, number, index):
    x, pose = POINTS[index]
    point = element("ShootPoint", _type=pose, _team="Red" if post.line[0] == "R" else "Blue", _isBalkon=post.on_ledge,
                    _maxLeftAngle=LOOK_LIMIT, _maxRightAngle=LOOK_LIMIT, _maxTopAngle=35, _maxBottomAngle=40,
                    _isCreateCollider=pose != "CoverLow", _tpcPosition="Camera",
                    _max3rdCamAngles=(LOOK_LIMIT, LOOK_LIMIT),
                    _max3rdCamTopAngle=30, _max3rdCamBottomAngle=35)
    surface = element("SurfaceMaterialType", TypeOfMaterial=post.surface, Density="Default")
    return element("Object", point, surface,
                   element("Object", name="Camera", position=CAMERAS[pose], rotation=(4, 0, 0)),
                   name=f"Point {number}.{index}", id=f"point{number}_{index}", position=(x, 0, -JUNCTION_Z))


def group_object(post, number):
    door = element("Object", element("WayPoint"), name=f"Door {number}", id=f"door{number}",
                   position=(0, 0, DOOR_Z - JUNCTION_Z))
    return placed(f"Group {number}", post.frame.inside(z=JUNCTION_Z), element("ShootPointGroup", Number=number),
                  *(shoot_point(post, number, index) for index in range(len(POINTS))), door, id=f"group{number}")


def end_name(end_id):
    """The object name of a way's end, from the id that the scene gives it."""
    if end_id.startswith("point"):
        return "Point " + end_id.removeprefix("point").replace("_", ".")
    fixed = {"entry": "Entry point", "backstage": "Backstage"}
    if end_id in fixed:
        return fixed[end_id]
    kind = end_id.rstrip("0123456789")
    return f"{kind.capitalize()} {end_id.removeprefix(kind)}"


def way(start, end, **settings):
    """Named after its two ends: "Door 3-Backstage"."""
    return element("Object", element("WaySegment", _point1=f"#{start}", _point2=f"#{end}", **settings),
                   name=f"{end_name(start)}-{end_name(end)}")


def straight_way(post, start, end):
    """Between two (id, x, z) of one post."""
    third = (post.frame.inside(end[1], 0, end[2]).position - post.frame.inside(start[1], 0, start[2]).position) / 3
    return way(start[0], end[0], Tangent1=third, Tangent2=-third)


def post_ways(post, number):
    """Steps between neighbours, a walk to the door, and from there an unseen way to every other door."""
    points = [(f"point{number}_{index}", x, 0) for index, (x, _) in enumerate(POINTS)]
    junction, door = (f"group{number}", 0, JUNCTION_Z), (f"door{number}", 0, DOOR_Z)
    pairs = [*itertools.pairwise(points), *((point, junction) for point in points), (junction, door)]
    return [straight_way(post, *pair) for pair in pairs] + [way(door[0], "backstage", _visibility="Hidden")]


def entry_line():
    """A mob leaves its point backwards, so this one faces away from the map. The box shields whoever waits there."""
    point = element("Object", element("ShootPoint", _type="Stand", _tpcPosition="Camera"),
                    element("Object", name="Camera", position=(0, 1.65, 0), rotation=(OVERLOOK_ANGLES[0], 180, 0)),
                    name="Entry point", id="entry")
    shelter = element("Object", element("BoxCollider", center=(0, 1, 0), size=(1.4, 2.4, 1.4)),
                      element("SurfaceMaterialType", Density="Unpenetrable"), name="Shelter")
    group = element("Object", element("ShootPointGroup", Number=ENTRY_GROUP), point, shelter, name="Entry group",
                    position=OVERLOOK + (2, -1.65, 0), rotation=(0, OVERLOOK_ANGLES[1] + 180, 0))
    return element("Object", element("ShootingLine", LineEnum="0"), group, name="Entry")


def numbered(posts):
    """Each side's posts by line, and within a line in the order that they were built."""
    return [(FIRST_GROUP[side] + index, post) for side in FIRST_GROUP
            for index, post in enumerate(sorted((post for post in posts if post.line[0] == side),
                                                key=lambda post: post.line))]


def scene(site, ambience):
    groups = numbered(site.posts)
    lines = [element("Object", element("ShootingLine", LineEnum=line),
                     *(group_object(post, number) for number, post in members), name=line)
             for line, members in itertools.groupby(groups, lambda pair: pair[1].line)]
    ways = [segment for number, post in groups for segment in post_ways(post, number)]
    winds = {f"_windDirection{index + 1}": f"Wind {index + 1}" for index in range(len(WIND_YAWS))}
    return element("Scene", element(
        "Object",
        element("Map", _linesRoot="Lines", _spectatorPosition="Spectator", _hasWater="water" in site.meshes,
                _ambientAudio=f"sounds/ambience#{ambience} {AMBIENCE_VOLUME}", **winds),
        element("Object", element("Camera", depth=-1), name="Spectator", position=OVERLOOK, rotation=OVERLOOK_ANGLES),
        *(element("Object", name=name, rotation=(0, yaw, 0)) for name, yaw in zip(winds.values(), WIND_YAWS)),
        element("Object", *lines, entry_line(), name="Lines"),
        element("Object", element("Object", element("WayPoint"), name="Backstage", id="backstage",
                                  position=(0, -20, 0)),
                way("entry", "backstage", _visibility="Hidden", _direction="OneWay1To2"), *ways, name="Ways"),
        element("Object", *map(collider_object, site.colliders), name="Colliders"),
        element("Object", *map(screen_object, site.screens), name="Screens"),
        name="Map"))


def in_sight(colliders, starts, ends):
    """Whether each start sees each end."""
    seen = np.ones((len(starts), len(ends)), bool)
    for collider in colliders:
        near, far = ((points - collider.frame.position) @ collider.frame.turn.T for points in (starts, ends))
        along = far[None] - near[:, None] + 1e-9
        low, high = ((sign * vec(collider.size) / 2 - near[:, None]) / along for sign in (-1, 1))
        seen &= np.maximum(np.minimum(low, high).max(2), 0) > np.minimum(np.maximum(low, high).min(2), 1)
    return seen


def faults(site):
    """What would spoil a match: too few points, or a point from which too little of the enemy is seen."""
    for kind, is_far in (("near", False), ("far", True)):
        red, blue = ([post.frame.inside(x).position + EYE for post in site.posts for x, _ in POINTS
                      if post.line[0] == side and (int(post.line[1:]) >= 4) == is_far] for side in "RB")
        if min(len(red), len(blue)) < LEAST_POINTS_A_SIDE:
            yield f"the {kind} lines have too few points"
            continue
        seen = in_sight(site.colliders, np.array(red), np.array(blue))
        for eye, share in zip(red + blue, [*seen.mean(1), *seen.mean(0)]):
            if share < LEAST_SHARE_IN_SIGHT:
                yield f"the point at {np.round(eye - EYE, 1)} sees only {share:.0%} of the enemy's {kind} lines"
