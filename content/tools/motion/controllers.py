"""The animator controllers: which clip plays when."""

from artkit.files import element

HERO_CLIPS, HAND_CLIPS, NPC_CLIPS = (f"models/clips/{name}.glb" for name in ("hero", "hands", "npc"))

# The simulation's numbers for what a mob is doing.
STILL, MOVING, ALIVE, DEAD = "MoveState eq 0", "MoveState gt 0, MoveState lt 15", "MoveState ne 15", "MoveState eq 15"
RELOADING, NOT_RELOADING = "TorsoState eq 8", "TorsoState ne 8"
BOLTING, NOT_BOLTING = "TorsoState eq 9", "TorsoState ne 9"
COVERS = {"CoverLeft": 3, "CoverRight": 4, "CoverLow": 5}
NPC_STATES = {"Sneak": 1, "Walk": 2, "Run": 3, "Sprint": 4, "Aim": 10, "Fear": 13, "Knocked": 14}

MOB_PARAMETERS = {
    "Int": "MoveState TorsoState CurrentPointType NextPointType WeaponType CoverExitDirection",
    "Float": "ReloadMultiplier BoltMultiplier DeathMultiplier",
    "Bool": "Aim WasInCover IsInCover IsSeekCover DeathDirection DeathByHeadshot LowRun",
    "Trigger": "TorsoStateRepeat AimTrigger Hitted Fire DeathOnRun"
}
NPC_PARAMETERS = {
    "Int": "State HitPart HitDirection DeathType",
    "Float": "MoveSpeedMult",
    "Bool": "Injured LookAround Talk",
    "Trigger": "Attack Hit"
}
ARMS = "LeftUpperArm RightUpperArm HandHolderR"


def _controller(parameters, *layers, **attributes):
    declared = (element("Parameter", name=name, type=kind, value=1 if kind == "Float" else None)
                for kind, names in parameters.items() for name in names.split())
    return element("Controller", *declared, *layers, **attributes)


def _go(to, *conditions, fade=0.15, **attributes):
    return element("Transition", to=to, when=", ".join(conditions) or None, duration=fade, **attributes)


def _states_of(file, actions):
    """Returns a maker of states that play the clips of `file` and raise the events of their actions."""
    def state(name, *transitions, clip=None, **attributes):
        action = actions[clip or name]
        events = (element("Event", time=share * action.seconds, name="AnimExecuteEvent", argument=key)
                  for key, share in action.events.items())
        return element("State", *transitions, *events, name=name, clip=f"{file}#{clip or name}", **attributes)

    return state


def _empty(*transitions):
    return element("State", *transitions, name="None")


def _jolts(fire, hit):
    states = (element("State", _go("None", exitTime=1, fade=0), name=name, clip=f"{HERO_CLIPS}#{name}")
              for name in ("Fire", "Hit"))
    return element("Layer", _empty(), *states, _go("Hit", hit, fade=0.03, self=True),
                   _go("Fire", fire, fade=0, self=True), name="Jolts",
                   mask=f"Spine {' '.join('!' + bone for bone in ARMS.split())}", additive=True)


def _stance_layer(state):
    return element(
        "Layer", *map(state, ("Idle", "Run", "LowRun", *COVERS)), _go("LowRun", MOVING, "LowRun", fade=0.2),
        _go("Run", MOVING, "!LowRun", fade=0.2), _go("Idle", STILL, "!IsInCover", fade=0.2),
        *(_go(name, STILL, "IsInCover", f"CurrentPointType eq {kind}", fade=0.22) for name, kind in COVERS.items()),
        _go("Idle", STILL, "CurrentPointType lt 3", fade=0.2), name="Stance")


def _handling_layer(state, reload):
    """At the shoulder while standing in the open; otherwise held before the chest."""
    states, entries = [], []
    for name, clip, begun, over in (("Reload", reload, RELOADING, NOT_RELOADING), ("Bolt", "Bolt", BOLTING,
                                                                                   NOT_BOLTING)):
        states += [
            state(name + held, _go("None", over), clip=clip + held, speedParameter=f"{name}Multiplier")
            for held in ("", "Held")
        ]
        entries += [
            _go(name, begun, STILL, "!IsInCover"),
            _go(f"{name}Held", begun, "IsInCover"),
            _go(f"{name}Held", begun, MOVING)
        ]
    return element("Layer", _empty(*entries), *states, _go("None", DEAD), name="Handling", mask=ARMS)


def _death_layer(state):
    deaths = {
        "DeathOnRun": ["DeathOnRun"],
        **{f"Death{name}": ["IsInCover", f"CurrentPointType eq {kind}"]
           for name, kind in COVERS.items()}, "DeathForward": ["!DeathDirection"],
        "DeathHeadshot": ["DeathByHeadshot"],
        "DeathIdle": []
    }
    return element("Layer", _empty(*(_go(name, DEAD, *conditions, fade=0.08) for name, conditions in deaths.items())),
                   *(state(name, _go("None", ALIVE, fade=0), speedParameter="DeathMultiplier") for name in deaths),
                   name="Death")


def body(actions, reload):
    state = _states_of(HERO_CLIPS, actions)
    return _controller(MOB_PARAMETERS, _stance_layer(state), _handling_layer(state, reload), _death_layer(state),
                       _jolts("Fire", "Hitted"))


def hands(actions, reload):
    state = _states_of(HAND_CLIPS, actions)

    def free():
        return _go("AimIn", "Aim", NOT_RELOADING, fade=0.04), _go("Bolt", BOLTING, fade=0.08)

    def unscope():
        return _go("AimOut", "!Aim", fade=0), _go("AimOut", RELOADING, fade=0)

    def start_reload():
        return _go("Reload", RELOADING, fade=0.1)

    main = element(
        "Layer", state("Draw", start_reload(), *free(), _go("Idle", exitTime=1, fade=0.05)),
        state("Idle", start_reload(), *free(), _go("Run", MOVING)),
        state("Run", start_reload(), *free(), _go("Idle", STILL)),
        state("AimIn", _go("Idle", "!Aim", fade=0.1), _go("Aim", exitTime=1, fade=0)),
        state("Aim", *unscope(), _go("AimBolt", BOLTING, fade=0), tag_="AimState"),
        state("AimBolt", *unscope(), _go("Aim", NOT_BOLTING, fade=0), tag_="AimState", speedParameter="BoltMultiplier"),
        state("AimOut", start_reload(), *free(), _go("Idle", exitTime=1, fade=0.03)),
        state("Bolt", _go("AimIn", "Aim", fade=0.06), _go("Idle", NOT_BOLTING, fade=0.1),
              speedParameter="BoltMultiplier"),
        state("Reload", _go("Idle", NOT_RELOADING, fade=0.1), clip=reload, speedParameter="ReloadMultiplier"),
        name="Hands")
    # Through the scope the camera's own kick is enough, but the trigger must still be used up.
    recoil = element("Layer", _empty(), state("Fire", _go("None", exitTime=1, fade=0)),
                     _go("Fire", "Fire", "!Aim", fade=0, self=True), _go("None", "Fire", fade=0, self=True),
                     name="Recoil", mask="Hips !Spine", additive=True)
    return _controller(MOB_PARAMETERS, main, recoil)


def lobby(actions):
    state = _states_of(HERO_CLIPS, actions)
    layer = element("Layer", state("Lobby", _go("LobbyGloves", "SkinGloves", fade=0.35)),
                    state("LobbyGloves", _go("Lobby", "!SkinGloves", fade=0.35)), name="Lobby")
    return _controller({"Int": "Character", "Bool": "SkinGloves"}, layer)


def npc(actions, kind):
    """`kind` is "Armed" or "Unarmed"."""
    state, armed = _states_of(NPC_CLIPS, actions), kind == "Armed"
    gestures = {"LookAround": f"{kind}LookAround", "Talk": "ArmedLookAround" if armed else "Talk"}
    states = [state("Idle", *(_go(name, name, fade=0.3) for name in gestures), clip=f"{kind}Idle")]
    states += [state(name, _go("Idle", f"!{name}", fade=0.3), clip=clip) for name, clip in gestures.items()]

    def held(name, clip, **attributes):
        return element("State", _go("Idle", "State eq 0", fade=0.25), name=name, clip=clip, **attributes)

    gaits = (("Sneak", "Sneak", 1), ("Walk", "Walk", 1), ("Run", "Run", 1), ("Sprint", "Run", 1.25))
    for name, gait, speed in gaits:
        states.append(held(name, f"{NPC_CLIPS}#{kind}{gait}", speed=speed, speedParameter="MoveSpeedMult"))
    states.append(held("Aim", f"{HERO_CLIPS}#Idle" if armed else f"{NPC_CLIPS}#Talk"))
    states += [held("Fear", f"{NPC_CLIPS}#Fear"), held("Knocked", f"{NPC_CLIPS}#{kind}DeathBack")]
    deaths = ("DeathBack", "DeathForward")
    main = element("Layer", *states, *(state(name, clip=kind + name) for name in deaths),
                   *(_go(name, "State eq 15", f"DeathType eq {index}", fade=0.1) for index, name in enumerate(deaths)),
                   *(_go(name, f"State eq {value}", fade=0.25) for name, value in NPC_STATES.items()), name="Body")
    return _controller(NPC_PARAMETERS, main, _jolts("Attack", "Hit"), rootBone="Root")


def target_board():
    def tipping(name, keys, *transitions):
        return element("State", element("Track", target="Board", property="rotation", keys=keys), *transitions,
                       name=name)

    layer = element("Layer", _empty(),
                    tipping("Hit", "0: 0 0 0; 0.06: -7 0 0; 0.2: 3 0 0; 0.35: 0 0 0", _go("None", exitTime=1)),
                    tipping("Down", "0: 0 0 0; 0.12: -30 0 0; 0.26: -86 0 0; 0.36: -78 0 0; 0.46: -86 0 0"),
                    _go("Down", "State eq 15", fade=0), _go("Hit", "Hit", "State ne 15", fade=0, self=True),
                    name="Board")
    return _controller(NPC_PARAMETERS, layer)
