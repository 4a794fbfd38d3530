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


def write_scenery(out, site, plan):
    meshes = site.merged()
    body = write_model(out, site.name, {material: mesh for material, mesh in meshes.items() if material not in LIGHTS})
    day = write_model(out, f"{site.name}_day", {"light": meshes["light"]})
    night = write_model(out, f"{site.name}_night", {"light": join(site.night_lights), "lamplight": meshes["lamplight"]},
                        MATERIALS | {"light": NIGHT_LIGHT})
    night.append(element("AudioSource", clip="sounds/ambience/night.wav", playOnAwake=True, loop=True, volume=0.5,
                         mixer="Effects"))
    for time, look, lights in (("Day", plan.DAY, day), ("Night", plan.NIGHT, night)):
        scenery = element("Object", environment(look, shadowRadius=SHADOW_RADIUS), body, lights, name="Scenery")
        write_xml(out, f"maps/{site.name}.Env.{time}.xml", element("Scene", scenery))


def write_pictures(out, site, plan):
    scenery = pictures.Scenery(site)
    for suffix, pair in (("", pictures.cards(scenery, plan.DAY, plan.NIGHT, *plan.CARD_VIEW)),
                         ("_plan", pictures.plans(scenery, plan.DAY, plan.NIGHT))):
        for time, picture in zip(("day", "night"), pair):
            write_png(out, f"pictures/maps/{site.name}_{time}{suffix}.png", picture)


def write_map(out, name):
    """Returns the map's faults."""
    plan, site = importlib.import_module(f"{__package__}.{name}"), Site(name)
    plan.build(site)
    write_xml(out, f"maps/{name}.xml", rules.scene(site, plan.AMBIENCE))
    write_scenery(out, site, plan)
    write_pictures(out, site, plan)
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
    with concurrent.futures.ProcessPoolExecutor(len(MAPS)) as pool:
        results = pool.map(write_map, itertools.repeat(out), MAPS)
        write_backdrop(out)
        faults = [fault for result in results for fault in result]
    if faults:
        sys.exit("\n".join(faults))
