"""Builds the maps and the lobby's backdrop. docs/maps.md lists what comes out."""

import concurrent.futures
import dataclasses
import importlib
import itertools
import sys

from artkit.files import element, write, write_png, write_xml
from artkit.glb import Node, glb
from artkit.mesh import join

from . import backdrop, pictures, rules
from .kit import props
from .materials import MATERIALS, NIGHT_LIGHT, TEXTURES, textures
from .site import Site

INPUTS = ["tools/artkit"]
MAPS = ["practice", "cuba", "hotel", "airport"]
SHADOW_RADIUS = 95
LIGHTS = ("light", "lamplight")  # the materials that differ between day and night


def write_model(out, name, meshes, materials=MATERIALS):
    nodes = [Node(material, mesh=mesh.box_mapped(TEXTURES[material][0]) if material in TEXTURES else mesh,
                  material=materials[material])
             for material, mesh in meshes.items()]
    write(out, f"models/maps/{name}.glb", glb(nodes))
    return element("Object", element("Model", source=f"models/maps/{name}.glb", static=True), name=name)


def environment(look, **settings):
    return element("Environment", **dataclasses.asdict(look), skyGround=look.skyHorizon, **settings)


def write_part(out, site, kind):
    """The models of what is always shown (kind None) or of one kind of scene detail: the rest, and the lights by day
    and by night. A file is named after the map and the kind; `light` is left out where there is none."""
    meshes = site.merged(kind)
    name = site.name if kind is None else f"{site.name}_{kind.lower()}"
    rest = {material: mesh for material, mesh in meshes.items() if material not in LIGHTS}
    models = {time: [write_model(out, name, rest)] if rest else [] for time in ("Day", "Night")}
    if "light" in meshes:
        models["Day"].append(write_model(out, f"{name}_day", {"light": meshes["light"]}))
    night = {"light": join(site.lights_at_night(kind))} if "light" in meshes else {}
    night |= {"lamplight": meshes["lamplight"]} if "lamplight" in meshes else {}
    if night:
        models["Night"].append(write_model(out, f"{name}_night", night, MATERIALS | {"light": NIGHT_LIGHT}))
    return models


BREAKABLES_MODEL = "models/maps/breakables.glb"
BREAKABLES_LAYER = 19
BURST_MATERIALS = {"Glass": ("#E2F0F7", "#D5ECF5", "glass")}  # puff, splinters, sound


def write_breakables_model(out):
    nodes = [Node(name, mesh=part.mesh, material=MATERIALS["light"]) for name, part in props.BREAKABLES.items()]
    write(out, BREAKABLES_MODEL, glb(nodes))


def breakable_objects(site):
    """Each thing that breaks, and beside it the burst that replaces it."""
    for index, (kind, frame) in enumerate(site.breakables):
        part = props.BREAKABLES[kind]
        puff, splinters, sound = BURST_MATERIALS[part.surface]
        burst = element("Object", element("Use", template="effects/impact", puff=puff, bitColour=splinters,
                                          sound=sound), name=f"{kind} burst", id=f"burst{index}", active=False,
                        position=frame.position + (0, part.size[1] / 2, 0), rotation=(-90, 0, 0))
        yield element("Object", element("MeshRenderer", mesh=f"{BREAKABLES_MODEL}#{kind}"),
                      element("BoxCollider", size=part.size, center=(0, part.size[1] / 2, 0)),
                      element("SurfaceMaterialType", TypeOfMaterial=part.surface, Density="Penetrable"),
                      element("BreakableProp", ActivateOnBreak=f"#burst{index}"), name=kind,
                      position=frame.position, rotation=(0, frame.yaw, 0) if frame.yaw else None,
                      layer=BREAKABLES_LAYER)
        yield burst


def write_scenery(out, site, plan):
    always = write_part(out, site, None)
    always["Night"][-1].append(element("AudioSource", clip="sounds/ambience/night.wav", playOnAwake=True, loop=True,
                                       volume=0.5, mixer="Effects"))
    details = {kind: write_part(out, site, kind) for kind in site.details()}
    pairs = element("_pairs", *(element("Pair", Type=kind, Object=f"#{kind.lower()}") for kind in details))
    manager = element("SceneDetalizationManager", pairs)
    for time, look in (("Day", plan.DAY), ("Night", plan.NIGHT)):
        groups = [element("Object", *models[time], name=kind, id=kind.lower()) for kind, models in details.items()]
        breakables = element("Object", *breakable_objects(site), name="Breakables")
        scenery = element("Object", environment(look, shadowRadius=SHADOW_RADIUS), manager, *always[time], *groups,
                          breakables, name="Scenery")
        write_xml(out, f"maps/{site.name}.Env.{time}.xml", element("Scene", scenery))


def write_pictures(out, site, plan):
    scenery = pictures.Scenery(site)
    for suffix, pair in (("", pictures.cards(scenery, plan.DAY, plan.NIGHT, *plan.CARD_VIEW)),
                         ("_plan", pictures.plans(scenery, plan.DAY, plan.NIGHT))):
        for time, picture in zip(("day", "night"), pair):
            write_png(out, f"pictures/maps/{site.name}_{time}{suffix}.png", picture)


# Which way up each side sees the plan: its own groups at the foot, so that left on the plan is left in the battle.
LAYOUTS = {"red": 1, "blue": -1, "all": 1}


def write_layouts(out, site):
    """The buttons of the map's groups on its plan, one layout for each side and one for the team-less modes. The
    plan's picture is a parameter, as it changes with the time of day."""
    groups = rules.numbered(site.posts)
    for layout, up in LAYOUTS.items():
        pins = []
        for number, post in groups:
            position = post.frame.inside(z=rules.JUNCTION_Z).position
            u, v = (0.5 + up * float(position[axis]) / (2 * pictures.PLAN_REACH) for axis in (0, 2))
            pins.append(element("Use", template="hud/map_pin", number=number, anchor=f"{u:.4f} {v:.4f} {u:.4f} {v:.4f}",
                                pivot="0.5 0.5"))
        picture = element("Object", element("Image", sprite="pictures/maps/$plan.png", radius=6, color="#B4BCC8"),
                          name="Picture", anchor="fill", rotation=None if up > 0 else (0, 0, 180))
        # the groups look for their line above them
        root = element("Object", element("ShootingLine"), picture, *pins, name=f"{layout.capitalize()} groups",
                       anchor="fill")
        write_xml(out, f"ui/hud/map_layouts/{site.name}_{layout}.xml",
                  element("Template", element("Param", name="plan"), root))


def write_map(out, name):
    """Returns the map's faults."""
    plan, site = importlib.import_module(f"{__package__}.{name}"), Site(name)
    plan.build(site)
    write_xml(out, f"maps/{name}.xml", rules.scene(site, plan.AMBIENCE))
    write_scenery(out, site, plan)
    write_pictures(out, site, plan)
    write_layouts(out, site)
    return [f"tools/maps/{name}.py: {fault}" for fault in rules.faults(site)]


def write_backdrop(out):
    site = Site("backdrop")
    backdrop.build(site)
    model = write_model(out, site.name,
                        {material: mesh for material, mesh in site.merged().items() if material != "lamplight"})
    light = environment(backdrop.LOOK, shadowRadius=9, movingShadows=True)
    write_xml(out, "maps/backdrop.xml", element("Object", light, model, name="Backdrop"))


def generate(out):
    for path, picture in textures().items():
        write_png(out, path, picture)
    write_breakables_model(out)
    with concurrent.futures.ProcessPoolExecutor(len(MAPS)) as pool:
        results = pool.map(write_map, itertools.repeat(out), MAPS)
        write_backdrop(out)
        faults = [fault for result in results for fault in result]
    if faults:
        sys.exit("\n".join(faults))
