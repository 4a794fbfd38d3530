"""The node forms of the design document: every object is wrapped in its full type name, every value is a text."""

import calendar

NAMESPACE = "Brasswhistle.GDI."
FULL_NAMES = {  # the types that do not stand directly in NAMESPACE
    "AssetRef": "Quarn.AssetBundles.AssetRef",
    "AssetRefScene": "Quarn.AssetBundles.AssetRefScene",
    "Bounds": "Engine.Bounds",
    "Color": "Engine.Color",
    "Vec2": "Engine.Vector2",
    "Vec3": "Engine.Vector3",
    "ByteMult": "Quarn.Utils.ByteMult",
    "RangeInt": "Quarn.Utils.RangeInt",
    "UnixDateTimeUtc": "Quarn.Utils.UnixDateTimeUtc",
    "Price": NAMESPACE + "Loot.Price",
}
LEVEL_NAMES = ["BaseLevel", "Level1", "Level2", "Level3", "Level4", "Level5"]


def encode(value):
    if isinstance(value, (list, tuple)):
        return [encode(element) for element in value]
    if isinstance(value, float):
        return f"{value:.7g}"
    if isinstance(value, int):  # also bool
        return str(value)
    return value  # a text, a finished node or None


def node(type_name, /, **members):
    """A class or record. A member that is left out reads as zero, whatever the class's own default."""
    return {FULL_NAMES.get(type_name, NAMESPACE + type_name): {name: encode(value) for name, value in members.items()}}


def entity(uid=0):
    return node("EntityType", _uid=uid)


def record(type_name, row, /, **members):
    """The design record of a table row."""
    return node(type_name, _id=entity(row["id"]), _name=row.name, **members)


def span(low, high):
    return node("RangeInt", _min=low, _max=high)


def vec2(x, y):
    return node("Vec2", x=x, y=y)


def vec3(x, y, z):
    return node("Vec3", x=x, y=y, z=z)


def date(day):
    return node("UnixDateTimeUtc", UnixSeconds=calendar.timegm(day.timetuple()))


def tenths(value):
    return node("ByteMult", _data=round(value * 10))


def asset(address=""):
    return node("AssetRef", _addressableName=address, _subObjectName="")


def scene(name):
    return node("AssetRefScene", _addressableName=name, _sceneName=name)


def ramp(start, end):
    """A curve that runs straight from one (time, value) to another and is flat outside."""
    slope = (end[1] - start[1]) / (end[0] - start[0])
    keys = [{"m_Time": time, "m_Value": value, "m_InTangent": slope, "m_OutTangent": slope,
             "m_WeightedMode": 0, "m_InWeight": 0, "m_OutWeight": 0} for time, value in (start, end)]
    return {"keys": [{name: encode(value) for name, value in key.items()} for key in keys],
            "postWrapMode": "ClampForever", "preWrapMode": "ClampForever"}


def per_level(values, suffix=None):
    """The six members of a per-level table. With a suffix they are named BaseX, Level1X and so on."""
    names = [name.removesuffix("Level") + suffix for name in LEVEL_NAMES] if suffix else LEVEL_NAMES
    return dict(zip(names, values, strict=True))
