"""The practice ground: a rifle range on the floor of a quarry."""

import numpy as np

from .kit import buildings, ground, plants, posts, props, vehicles
from .looks import Look, moonlight

DAY = Look((48, 62), "#FFEBC4", 1.2, "#A0ACC6", "#CCBA9E", "#4C8BD6", "#D3E2EA")
NIGHT = moonlight(70)
AMBIENCE = "range"
CARD_VIEW = ((38, 15, -14), 8, -48)  # eye, pitch, yaw
SAND, ROCK, TURF, PINE_GREEN = "#D8BE90", "#DEC49C", "#7F9458", "#41684C"
SANDBAGS = posts.Style("sand", "#C2AA78", rail=props.TIMBER)
BOARDS = posts.Style("planks", "#6F8A62", "#D8C9A3", rail=props.TIMBER)
TOWER = posts.Style("planks", "#6F8A62", "#D8C9A3", PINE_GREEN, props.TIMBER)
HUT = ("planks", "#F4F2E8")

LEDGES = [  # x, front edge, (width, height, depth), shooting line, cover
    (0, -21, (12, 1.6, 9), 0, SANDBAGS), (-26, -21, (12, 1.6, 9), 0, SANDBAGS), (26, -22, (12, 1.6, 9), 0, SANDBAGS),
    (0, -42, (22, 10, 26), 4, SANDBAGS), (-34, -41, (20, 9, 26), 4, BOARDS),
    (32, -44, (20, 12, 24), 5, BOARDS), (-17, -51, (13, 15, 18), 5, SANDBAGS),
]
TOWERS = [(13, -29), (-13, -29)]


def firing_lines(site):
    for x, z, size, line, style in LEDGES:
        with site.at(x, 0, z):
            plants.crag(site, ROCK, SAND, size)
            posts.roof_post(site, line, style, size[1], HUT)
            with site.at(5.2, size[1], -3):
                props.flag(site, posts.TEAM_COLOURS[site.side])
            with site.at(-4.8, size[1], -6):
                props.barrels(site, "#5F7A55")
    site.place(posts.scaffold_post, TOWERS, 1, TOWER, 5.0)


def rim(site, length, heights):
    """A quarry wall in two steps, with pines along the top."""
    for x in np.arange(-length / 2, length / 2 + 1, 22):
        for z, (low, high), top in ((0, heights[0], SAND), (-11, heights[1], TURF)):
            height = site.random.uniform(low, high)
            with site.at(x, 0, z + site.random.uniform(-2.5, 2.5), site.random.uniform(-9, 9)):
                plants.crag(site, ROCK, top, (24, height, 14 if top == SAND else 34))
                for _ in range(3):
                    with site.at(site.random.uniform(-11, 11), height, -1):
                        plants.bush(site, TURF, site.random.uniform(0.9, 1.6))
                for _ in range(1 if top == SAND else 7):
                    with site.at(site.random.uniform(-11, 11), height,
                                 -site.random.uniform(2, 6 if top == SAND else 30)):
                        plants.pine(site)


def range_floor(site):
    site.place(props.bullseye, [(-19, -14), (-16.5, -14), (-7.5, -16), (7.5, -16), (17, -13), (19.5, -13), (35, -12)])
    site.place(props.sandbag_wall, [(-9, -6, 10), (14, -4, -15), (-28, -9, 0)])
    site.place(props.crates, [(-21, -3, 20), (30, -10, -10), (8, -23, 0)])
    site.place(props.barrels, [(4, -10), (-33, -15)], "#B5532F")
    site.place(plants.boulder, [(-38, -6), (39, -19, 40), (-44, -27, 10), (20, -36, 70)], ROCK, 2.0)
    site.place(plants.boulder, [(-36, -4, 30), (24, -9), (-3, -13, 50), (41, -16), (-14, -10)], ROCK, 0.7)
    site.place(plants.bush, [(-35, -20), (-19, -22), (19, -24), (34, -25), (45, -8), (-46, -12), (-7, -30)], "#7F9458")
    site.place(plants.pine, [(-47, -34), (47, -31), (44, -36), (-49, -19)])
    site.place(props.floodlight, [(-40, -22, 50)], 10)
    site.place(props.street_lamp, [(7, -18), (-19, -18)])
    for x, z, radius in ((-43, -16, 8), (44, -24, 9), (-22, -27, 5), (25, -3, 3.5), (-6, -11, 2.5), (0, -35, 5),
                         (40, -9, 4)):
        with site.at(x, 0, z):
            plants.turf(site, "#ACAA6C", radius)
    for x in (-33, -11, 11, 33):
        for z in range(-18, 0, 4):
            ground.marking(site, "#F1E8CF", 0.25, 2.2, x, z)


def build(site):
    ground.floor(site, "sand", SAND, (-72, 72), (-80, 80))
    ground.hills(site, "#55744E", "#7E9284", (95, 190, 330, 560, 800), (0, 55, 90, 190, 0))
    for side in "RB":
        with site.half(side):
            firing_lines(site)
            range_floor(site)
            site.place(rim, [(0, -63)], 132, ((17, 21), (24, 30)))
            site.place(rim, [(-56, 0, 90)], 110, ((6, 10), (15, 22)))
    site.place(buildings.shed, [(-45, 6, 90)], "#6F8A62", "#8A5A40")
    site.place(vehicles.tipper, [(40, 2, 35)])
