"""Writing assets at their asset paths."""

from xml.etree import ElementTree

from .texture import png


def write(out, path, data):
    file = out / path
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_bytes(data.encode() if isinstance(data, str) else data)


def write_png(out, path, picture):
    write(out, path, png(picture))


def _attribute(value):
    if isinstance(value, (bool, str)):
        return value if isinstance(value, str) else str(value).lower()
    return " ".join(map(_attribute, value)) if hasattr(value, "__iter__") else f"{round(value, 4) + 0:g}"


def element(tag, *children, **attributes):
    """An XML element. Attributes that are None are left out; a trailing _ in a name is dropped."""
    result = ElementTree.Element(
        tag, {name.rstrip("_"): _attribute(value)
              for name, value in attributes.items() if value is not None})
    result.extend(children)
    return result


def write_xml(out, path, root):
    ElementTree.indent(root)
    write(out, path, ElementTree.tostring(root, "unicode") + "\n")
