"""The clips of the hero, the hands and the figures of missions, and the controllers that play them."""

from artkit.files import write, write_xml
from artkit.glb import Node, glb

from anatomy.skeleton import bone_nodes

from . import controllers
from .acting import bake
from .body import hero_actions, npc_actions
from .hands import hand_actions

INPUTS = ["tools/artkit", "tools/anatomy", "tools/rifles/layout.py"]

RIFLE_NODES = ("BoltJoint", "MagazineJoint", "Frame", "Tube")  # found by name once a rifle is in the hand


def generate(out):
    hero, hands, npc = hero_actions(), hand_actions(), npc_actions()
    for path, actions in ((controllers.HERO_CLIPS, hero), (controllers.HAND_CLIPS, hands), (controllers.NPC_CLIPS,
                                                                                            npc)):
        hideable = sorted({node for action in actions.values() for node in action.hidden})
        clips = [bake(name, action, hideable) for name, action in actions.items()]
        write(out, path, glb([bone_nodes()[0], *map(Node, RIFLE_NODES)], clips))

    documents = {
        "hero_lobby": controllers.lobby(hero),
        "npc_armed": controllers.npc(npc, "Armed"),
        "npc_unarmed": controllers.npc(npc, "Unarmed"),
        "npc_target": controllers.target_board()
    }
    for family, reload in (("bolt", "ReloadBolt"), ("auto", "ReloadAuto"), ("rounds", "ReloadRounds")):
        documents |= {
            f"body_{family}": controllers.body(hero, reload),
            f"hands_{family}": controllers.hands(hands, reload)
        }
    for name, document in documents.items():
        write_xml(out, f"animation/{name}.xml", document)
