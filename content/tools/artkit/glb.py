"""Writes models as binary glTF, by the conventions of docs/rendering.md."""

import json
import struct
from dataclasses import dataclass, field

import numpy as np

from .colour import rgb
from .mesh import Mesh
from .space import Placement
from .texture import png

_COMPONENTS = {"u1": 5121, "u2": 5123, "u4": 5125, "f4": 5126}
_SHAPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}


@dataclass(eq=False)
class Material:
    name: str
    colour: object = "#FFFFFF"
    texture: object = None  # an asset path, or a picture to embed
    roughness: float = 0.9
    emissive: object = "#000000"
    alpha: float = 1.0
    unlit: bool = False
    double_sided: bool = False
    extras: dict = field(default_factory=dict)


@dataclass(eq=False)
class Node:
    """Becomes an object of this name. Its mesh has the same name, and is skinned if `bones` are given."""

    name: str
    placement: Placement = field(default_factory=Placement)
    mesh: Mesh = None
    material: Material = None
    children: list = field(default_factory=list)
    bones: list = None  # nodes, in the order that the mesh counts them; the tree stands in the bind pose

    def walk(self, parent=Placement()):
        """Yields this node and all below it, each with its placement in the model."""
        placement = parent @ self.placement
        yield self, placement
        for child in self.children:
            yield from child.walk(placement)


@dataclass
class Clip:
    name: str
    times: np.ndarray
    tracks: dict  # {(node name, "translation" | "rotation" | "scale"): one row for each time}
    loop: bool = False
    events: list = field(default_factory=list)  # (time, name)


class _Writer:
    def __init__(self, roots):
        self.document = {"asset": {"version": "2.0"}}
        self.blob = bytearray()
        self.materials, self.skins = {}, {}
        self.placements = {node: placement for root in roots for node, placement in root.walk()}
        self.indices = {node: index for index, node in enumerate(self.placements)}
        for node in self.placements:
            self.add_node(node)
        self.document["scene"] = self.add("scenes", {"nodes": [self.indices[root] for root in roots]})

    def add(self, kind, entry):
        self.document.setdefault(kind, []).append(entry)
        return len(self.document[kind]) - 1

    def add_view(self, data):
        view = self.add("bufferViews", {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)})
        self.blob += data + bytes(-len(data) % 4)
        return view

    def add_accessor(self, values, kind="f4", ranged=False, **more):
        values = np.asarray(values).reshape(len(values), -1).astype("<" + kind)
        if ranged:
            more |= {"min": values.min(0).tolist(), "max": values.max(0).tolist()}
        return self.add(
            "accessors", {
                "bufferView": self.add_view(values.tobytes()),
                "count": len(values),
                "componentType": _COMPONENTS[kind],
                "type": _SHAPES[values.shape[1]],
                **more
            })

    def add_node(self, node):
        entry = {
            "name": node.name,
            "translation": np.round(node.placement.position, 6).tolist(),
            "rotation": np.round(node.placement.rotation, 7).tolist()
        }
        if node.children:
            entry["children"] = [self.indices[child] for child in node.children]
        if node.mesh is not None:
            entry["mesh"] = self.add("meshes", {"name": node.name, "primitives": [self.primitive(node)]})
        if node.bones:
            entry["skin"] = self.skin(tuple(node.bones))
        self.add("nodes", entry)

    def primitive(self, node):
        mesh = node.mesh
        rows = np.hstack([mesh.positions, mesh.normals, mesh.colours, mesh.uvs, mesh.joints, mesh.weights])
        rows = np.round(rows * 1e5).astype(np.int32)
        _, kept, indices = np.unique(rows.view(f"V{rows[0].nbytes}").ravel(), return_index=True, return_inverse=True)
        mesh = mesh.select(kept)
        colours = np.round(np.pad(mesh.colours, ((0, 0), (0, 1)), constant_values=1) * 255)
        attributes = {
            "POSITION": self.add_accessor(mesh.positions, ranged=True),
            "NORMAL": self.add_accessor(mesh.normals),
            "COLOR_0": self.add_accessor(colours, "u1", normalized=True),
            "TEXCOORD_0": self.add_accessor(mesh.uvs)
        }
        if node.bones:
            attributes["JOINTS_0"] = self.add_accessor(np.pad(mesh.joints, ((0, 0), (0, 2))), "u1")
            attributes["WEIGHTS_0"] = self.add_accessor(np.pad(mesh.weights, ((0, 0), (0, 2))))
        return {
            "attributes": attributes,
            "material": self.material(node.material),
            "indices": self.add_accessor(indices, "u2" if len(kept) < 0xFFFF else "u4")
        }

    def skin(self, bones):
        if bones not in self.skins:
            unbind = [self.placements[bone].inverse().matrix().T for bone in bones]
            self.skins[bones] = self.add("skins", {
                "joints": [self.indices[bone] for bone in bones],
                "inverseBindMatrices": self.add_accessor(unbind)
            })
        return self.skins[bones]

    def material(self, material):
        if material in self.materials:
            return self.materials[material]
        surface = {
            "baseColorFactor": [*rgb(material.colour), material.alpha],
            "metallicFactor": 0,
            "roughnessFactor": material.roughness
        }
        if material.texture is not None:
            image = ({
                "uri": material.texture
            } if isinstance(material.texture, str) else {
                "bufferView": self.add_view(png(material.texture)),
                "mimeType": "image/png"
            })
            surface["baseColorTexture"] = {"index": self.add("textures", {"source": self.add("images", image)})}
        entry = {
            "name": material.name,
            "pbrMetallicRoughness": surface,
            "emissiveFactor": list(rgb(material.emissive)),
            "alphaMode": "BLEND" if material.alpha < 1 else "OPAQUE",
            "doubleSided": material.double_sided,
            "extras": material.extras
        }
        if material.unlit:
            entry["extensions"] = {"KHR_materials_unlit": {}}
            self.document["extensionsUsed"] = ["KHR_materials_unlit"]
        return self.materials.setdefault(material, self.add("materials", entry))

    def add_clip(self, clip):
        by_name = {node.name: index for node, index in self.indices.items()}
        all_times, ends = (self.add_accessor(times, ranged=True) for times in (clip.times, clip.times[[0, -1]]))
        samplers, channels = [], []
        for (name, path), values in clip.tracks.items():
            values = np.array(values)
            if path == "rotation":  # neighbouring keys must not go the long way round
                values[1:] *= np.cumprod(np.where((values[1:] * values[:-1]).sum(1) < 0, -1, 1))[:, None]
            still = np.ptp(values, axis=0).max() < 1e-6
            channels.append({"sampler": len(samplers), "target": {"node": by_name[name], "path": path}})
            samplers.append({
                "input": ends if still else all_times,
                "output": self.add_accessor(values[:2] if still else values)
            })
        events = [{"time": round(time, 4), "name": name} for time, name in clip.events]
        self.add("animations", {
            "name": clip.name,
            "samplers": samplers,
            "channels": channels,
            "extras": {
                "loop": clip.loop,
                "events": events
            }
        })

    def to_bytes(self):
        self.add("buffers", {"byteLength": len(self.blob)})
        text = json.dumps(self.document, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.blob),
                                                                              b"BIN") + self.blob
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def glb(roots, clips=()):
    writer = _Writer(roots)
    for clip in clips:
        writer.add_clip(clip)
    return writer.to_bytes()
