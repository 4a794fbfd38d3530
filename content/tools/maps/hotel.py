"""Hotel: two white wings across a pool and its gardens, with the reception at one end and the beach at the other."""

from .kit import buildings, ground, plants, posts, props, vehicles
from .kit.buildings import STOREY
from .kit.props import WHITE
from .looks import Look, moonlight

# Noon: the sky at its brightest, and the pale deck throwing light back up, so that the wings in their own shade stay
# white rather than grey.
DAY = Look((66, 75), "#FFF7E8", 1.05, "#C2D0E4", "#F0EDE0", "#2474D8", "#C8E4F4", 130, 1000, clouds=0.15)
NIGHT = moonlight(80)
AMBIENCE = "hotel"
CARD_VIEW = ((38, 15, -14), 8, -48)  # eye, pitch, yaw
WALL, DECK, LAWN, POOL = "#FFFCF4", "#E2D2B2", "#6B9E52", "#35C4E0"
DEEP_GREEN, NAVY, APRICOT = "#1F6B4E", "#27689F", "#F0A45E"
ACCENTS = {"R": DEEP_GREEN, "B": NAVY}
POOL_X, POOL_Z, WATER_LEVEL = 19, 6, -0.25
DECK_X, DECK_Z = 30, 13
BEACH_X = 58

# x, front, (width, storeys, depth), shooting line. Line 0 is on terraces, the others are on roofs.
WING = [
    (0, -31, (15, 2, 11), 0), (-32, -30, (15, 2, 12), 0), (32, -30, (15, 2, 12), 0),
    (16, -35, (17, 2, 10), 1), (-16, -35, (17, 2, 10), 1),
    (19, -48, (20, 4, 13), 4), (-19, -48, (20, 4, 13), 4),
    (39, -51, (20, 5, 13), 5), (-39, -51, (20, 5, 13), 5),
]


def wing(site):
    accent = ACCENTS[site.side]
    for x, z, size, line in WING:
        style = posts.Style("plaster", "#E4DFD0", accent if line else WHITE, accent if line < 4 else None, accent)
        with site.at(x, 0, z):
            buildings.house(site, size, WALL, buildings.resort_bay, accent, hidden=int(line >= 4), clear=[]
                            if line else [1])
            if line:
                posts.roof_post(site, line, style, size[1] * STOREY, ("plaster", "#F3DDB8"))
            else:
                posts.terrace_post(site, line, style)
            with site.at(y=size[1] * STOREY):
                site.place(props.planter, [(-6.2, -0.9), (6.2, -0.9)])
                site.place(props.air_unit, [(5.5, -8)])
    with site.at(z=-47):
        buildings.house(site, (18, 6, 16), "#F3DDB8", buildings.resort_bay, accent, hidden=1)
        site.box("paint", props.IRON, (15, 0.25, 0.2), (0, 6 * STOREY, -0.5))
        props.lettering(site, "HOTEL" if site.side == "R" else "PALMAR", 3.2, accent, "#7FF2FF"
                        if site.side == "B" else "#FF8FB0",
                        (0, 6 * STOREY + 0.45, -0.5))


def gardens(site):
    accent = ACCENTS[site.side]
    ground.floor(site, "paving", DECK, (-DECK_X, DECK_X), (-DECK_Z, -POOL_Z))
    ground.floor(site, "paving", DECK, (-DECK_X, -POOL_X), (-POOL_Z, POOL_Z))
    ground.floor(site, "grass", LAWN, (-BEACH_X, BEACH_X), (-23, -DECK_Z))
    ground.floor(site, "grass", LAWN, (-BEACH_X, -DECK_X), (-DECK_Z, DECK_Z))
    ground.floor(site, "paving", DECK, (-BEACH_X, BEACH_X), (-66, -23))
    ground.floor(site, "grass", LAWN, (-BEACH_X, BEACH_X), (-130, -66), tile=40)
    for x in (-32, 0, 32):
        site.patch("paving", DECK, 3.5, 10, (x, 0.03, -18))
    site.box("plaster", WHITE, (2 * POOL_X + 1, 0.4, 0.5), (0, -0.34, -POOL_Z))
    site.box("plaster", WHITE, (0.5, 0.39, 2 * POOL_Z), (-POOL_X, -0.34, 0))
    site.place(props.loungers, [(x, -9.8) for x in (-21, -14, -7, 7, 14, 21)], accent)
    site.place(props.cafe_table, [(-26, -3), (-17, -28), (-12, -27), (13, -27.5), (18, -28)], APRICOT)
    site.place(plants.hedge, [(x, -14) for x in (-22, -9, 9, 22)], 9)
    site.place(plants.hedge, [(x, -22, 0) for x in (-44, 44)], 12, 1.4)
    site.place(plants.palm, [(-41, -16), (42, -15), (-35, -6), (-49, -27), (48, -27), (-52, -38), (53, -40)])
    site.place(plants.bush, [(x, -19.5) for x in (-25, -7, 7, 25)], "#D9578A")
    site.place(plants.bush, [(x, -20.5) for x in (-23.5, -15, -8.5, 8.5, 16, 23.5)])
    site.place(plants.tree, [(x, z) for x in range(-52, 56, 13) for z in (-72, -88)])
    site.place(props.street_lamp, [(x, -13) for x in (-29, -2.5, 29)] + [(-46, -9), (-16, -23), (16, -23)])
    for x in (-13, 0, 13):
        ground.lamplight(site, "#30C8E8", 7.5, (x, WATER_LEVEL, -2))


def beach(site):
    ground.floor(site, "sand", "#F1E2B8", (BEACH_X, BEACH_X + 22), (-130, 130), tile=40)
    ground.sea(site, "#2AA9CF", BEACH_X + 21, -0.3)
    site.place(props.loungers, [(BEACH_X + 10, z, 90) for z in range(-30, 31, 12)], APRICOT)
    site.place(plants.palm, [(BEACH_X + 3, z) for z in (-70, -50, -22, 8, 26, 55, 75)])
    for x, z, yaw in ((120, -25, 30), (170, 50, -60)):
        with site.at(x, -0.3, z, yaw):
            vehicles.boat(site, WHITE)


def build(site):
    ground.floor(site, "water", POOL, (-POOL_X, POOL_X), (-POOL_Z, POOL_Z), WATER_LEVEL)
    ground.floor(site, "grass", LAWN, (-150, -BEACH_X), (-130, 130), tile=50)
    ground.hills(site, "#4F8448", "#3A6A58", (125, 210, 380, 620, 850), (0, 16, 62, 150, 0), open_sector=52)
    beach(site)
    for side in "RB":
        with site.half(side):
            wing(site)
            gardens(site)
    with site.at(-56, 0, 0, 90):
        buildings.house(site, (36, 2, 14), WALL, buildings.colonial_bay, DEEP_GREEN)
        buildings.tiled_roof(site, 36, 14, 2 * STOREY, DEEP_GREEN)
    site.place(props.fountain, [(-42, 0)], WHITE)
    site.place(plants.tree, [(x, z) for x in (-64, -80, -98) for z in (-62, -44, -27, 27, 44, 62)])
    buildings.skyline(site, [WALL, "#F3DDB8"], [(-105, -90), (-112, 10), (-100, 95), (-30, 112), (25, -112)], (4, 8))
