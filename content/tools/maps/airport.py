"""Airport: the hangars face the terminal across an apron, with the runway at one end."""

from .kit import buildings, ground, plants, posts, props, vehicles
from .kit.buildings import STOREY
from .looks import Look, moonlight

DAY = Look((19, 70), "#FFE0B8", 1.45, "#AEB8C8", "#BDB6AA", "#7EA6CF", "#E2E0DA", 35, 620, clouds=0.25)  # morning haze
NIGHT = moonlight(65)
AMBIENCE = "airport"
CARD_VIEW = ((-22, 13, -27), 5, 42)  # eye, pitch, yaw
CONCRETE, ORANGE, STEEL, SLATE, PALE, YELLOW = "#C9C4B8", "#F2761F", "#9BA9B4", "#4F6F8A", "#E2E0D8", "#F0C63A"
SHIELDS = posts.Style("metal", ORANGE, "#3A4048", rail=ORANGE)
PARAPET = posts.Style("concrete", "#A9ADB0", ORANGE, rail=ORANGE)
APRON_X, APRON_Z = 84, 96
PAVEMENT = [((-APRON_Z, -27), "concrete", CONCRETE), ((-27, -19), "sand", "#74777E"), ((-19, 0), "concrete", CONCRETE)]

CARGO_POSTS = [(0, -31, SLATE), (-30, -32, "#B5482F"), (30, -31, "#4C7F6A")]
GANTRIES = [(15, -42), (-15, -42)]
# x, front, (width, storeys, depth), shooting line
OFFICES = [(21, -54, (12, 4, 14), 4), (-21, -54, (12, 4, 14), 4), (48, -56, (14, 3, 14), 5), (-48, -56, (14, 3, 14), 5)]
TERMINAL = [(21, -54, (18, 4, 16), 4), (-21, -54, (18, 4, 16), 4), (44, -56, (28, 3, 14), 5),
            (-44, -56, (28, 3, 14), 5)]


def cargo_post(site, colour):
    """Six containers, packed into one platform."""
    _, height, depth = props.CONTAINER
    for x in (-3.06, 3.06):
        for row in range(3):
            with site.at(x, 0, -(row + 0.5) * (depth + 0.1)):
                props.container(site, colour if (x > 0) == (row % 2 == 0) else STEEL)
    site.solid("metal", "#7D858C", (9.4, 0.08, 7.6), (0, height, -3.8), "Unpenetrable")
    posts.roof_post(site, 0, SHIELDS, height + 0.08, ("metal", PALE))
    site.place(vehicles.stairs, [(-6.1, -5, 90)], height)


def firing_lines(site, blocks, bay):
    for x, z, colour in CARGO_POSTS:
        site.place(cargo_post, [(x, z)], colour)
    site.place(posts.scaffold_post, GANTRIES, 1, SHIELDS, 6.0, "metal", STEEL, PALE)
    for x, z, size, line in blocks:
        with site.at(x, 0, z):
            buildings.house(site, size, PALE, bay, SLATE, "concrete")
            posts.roof_post(site, line, PARAPET, size[1] * STOREY, ("metal", PALE))
            with site.at(y=size[1] * STOREY):
                site.place(props.air_unit, [(-4, -10), (4, -11)])


def hangars(site):
    firing_lines(site, OFFICES, buildings.glazed_bay)
    site.place(buildings.hangar, [(0, -55)], 29, 28, STEEL, ORANGE, "01")
    site.place(buildings.hangar, [(-70, -50, 20)], 26, 26, SLATE, ORANGE, "02")
    site.place(buildings.hangar, [(70, -50, -20)], 26, 26, STEEL, ORANGE, "03")
    site.place(buildings.shed, [(34, -58), (-34, -58)], STEEL, ORANGE, 12, 9)


def terminal(site):
    firing_lines(site, TERMINAL, buildings.glazed_bay)
    with site.at(z=-57):
        buildings.house(site, (24, 3, 18), PALE, buildings.glazed_bay, ORANGE, "concrete")
        site.box("metal", SLATE, (23.8, 3.4, 0.5), (0, 3 * STOREY, -0.4))
        props.lettering(site, "TERMINAL", 2.2, props.WHITE, "#FFE9B8", (0, 3 * STOREY + 0.6, -0.05))
    site.place(buildings.control_tower, [(-8, -84)], ORANGE)


def apron(site):
    site.place(vehicles.airliner, [(-43, -6, 65)], ORANGE if site.side == "R" else "#2F7FB8")
    site.place(vehicles.stairs, [(-36.7, -4.9, -25)], 2.3)
    site.place(vehicles.fuel_lorry, [(-24, -17, 80), (50, -30, 10)])
    site.place(vehicles.baggage_train, [(14, -15, 100)])
    site.place(props.crates, [(-8, -9, 15), (24, -24, -5), (-41, -29, 30)])
    site.place(props.barrels, [(-10.5, -26), (39, -34), (9, -33)], ORANGE)
    site.place(props.barrier, [(-15, -30), (15, -30), (4, -6, 12), (33, -14, -20)])
    site.place(props.cone, [(x, -21) for x in (-6, -3, 0, 3, 6)] + [(-28, -3), (-29, 2), (-52, -19)])
    site.place(props.floodlight, [(-40, -38, 20), (42, -39, -20), (7.5, -44)])
    for x, y, z, yaw, colour in ((62, 0, -20, 80, SLATE), (62.2, 2.6, -20, 84, ORANGE), (65, 0, -21, 80, "#B5482F"),
                                 (-58, 0, -32, 10, "#4C7F6A")):
        with site.at(x, y, z, yaw):
            props.container(site, colour)
    ground.marking(site, "#C8452F", 2 * APRON_X, 0.35, 0, -26.5)
    for x in range(-80, 81, 8):
        ground.marking(site, props.WHITE, 4, 0.25, x, -23)
    for x in (-20, 20):
        ground.marking(site, YELLOW, 0.3, 18, x, -9.3)
        ground.marking(site, YELLOW, 4, 0.3, x, -18.5)
    ground.lamplight(site, "#9C9070", 20, (-10, 0, -8))


def runway(site):
    """It lies along one end of the apron."""
    ground.floor(site, "sand", "#6E7074", (112, 146), (-420, 420), 0.06, solid=False, tile=70)
    for z in range(-400, 401, 30):
        site.patch("paint", props.WHITE, 1.0, 14, (129, 0.16, z))
        for x in (111, 147):
            site.box("light", PALE, (0.4, 0.5, 0.4), (x, 0, z), night="#7FB8FF")
    site.place(vehicles.airliner, [(129, 40, 180)], "#C8452F")
    site.place(props.flag, [(92, -20)], ORANGE)


def build(site):
    ground.marking(site, YELLOW, 2 * APRON_X, 0.35)
    ground.hills(site, "#74895E", "#55708E", (400, 450, 540, 680, 800), (0, 22, 60, 120, 0))
    runway(site)
    for side, build_side in (("R", hangars), ("B", terminal)):
        with site.half(side):
            for zs, material, colour in PAVEMENT:
                ground.floor(site, material, colour, (-APRON_X, APRON_X), zs)
            build_side(site)
            apron(site)
            ground.floor(site, "grass", "#97A46C", (APRON_X, 440), (-440, 440), tile=110)
            ground.floor(site, "grass", "#97A46C", (-APRON_X, APRON_X), (-440, -APRON_Z), tile=110)
            site.place(plants.tree, [(x + site.random.uniform(-4, 4), site.random.uniform(-125, -102))
                                     for x in range(-100, 101, 11)], "#5F8250")
    site.place(plants.tree, [(site.random.uniform(-135, -100), z) for z in range(-100, 101, 10)], "#5F8250")
    buildings.skyline(site, [PALE, STEEL, CONCRETE],
                      [(site.random.uniform(-300, -220), z) for z in range(-200, 201, 32)], (4, 13))
