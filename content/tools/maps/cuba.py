"""Cuba: two rows of houses across a harbour street, with the church at one end and the quay at the other."""

from artkit.colour import shade

from .kit import buildings, ground, plants, posts, props, vehicles
from .kit.buildings import STOREY
from .looks import Look, moonlight

DAY = Look((17, -68), "#FFB878", 1.7, "#A09CC8", "#C79C7E", "#3C74BE", "#F7C994", 110, 950)  # late afternoon
NIGHT = moonlight(-70)
AMBIENCE = "cuba"
CARD_VIEW = ((38, 15, -14), 8, -48)  # eye, pitch, yaw
OCHRE, CORAL, TURQUOISE, CREAM, ROSE, SKY = "#EDB95A", "#EB8468", "#5FC2B8", "#F0E2C0", "#E9A9A0", "#8DB8D8"
TEAL, WINE, MOSS = "#1F8584", "#B2443A", "#4C7F58"
PALETTE = [OCHRE, CORAL, TURQUOISE, CREAM, CREAM, ROSE, SKY]
QUAY_X, SEA_LEVEL = 54, -1.6
FRONT_ROW_Z, BACK_ROW_Z = -25, -47

# x, storeys, wall, shutters, the line whose post it carries. Line 0 is on porticos, the others are on roofs.
FRONT_ROWS = {
    "R": [(0, 3, OCHRE, TEAL, 0), (-28, 3, TURQUOISE, WINE, 0), (28, 3, CORAL, TEAL, 0), (14, 2, CREAM, WINE, 1),
          (-14, 2, ROSE, MOSS, 1), (-42, 2, OCHRE, MOSS, None), (42, 2, SKY, WINE, None)],
    "B": [(0, 3, CORAL, TEAL, 0), (-28, 3, OCHRE, MOSS, 0), (28, 3, SKY, WINE, 0), (14, 2, TURQUOISE, WINE, 1),
          (-14, 2, CREAM, TEAL, 1), (-42, 2, TURQUOISE, WINE, None), (42, 2, ROSE, TEAL, None)],
}
BACK_ROWS = {
    "R": [(14, 5, TURQUOISE, WINE, 4), (-14, 5, CORAL, TEAL, 4), (-42, 5, CREAM, MOSS, 5), (42, 5, OCHRE, TEAL, 5),
          (0, 4, CREAM, WINE, None), (-28, 4, SKY, WINE, None), (28, 4, ROSE, MOSS, None)],
    "B": [(14, 5, OCHRE, TEAL, 4), (-14, 5, ROSE, MOSS, 4), (-42, 5, CORAL, TEAL, 5), (42, 5, TURQUOISE, WINE, 5),
          (0, 4, SKY, WINE, None), (-28, 4, CREAM, TEAL, None), (28, 4, CORAL, MOSS, None)],
}
PAVEMENT_LAMPS = (-35, -7, 21)  # x
SHOP_SIGNS = {"R": {-42: "CAFE", 42: "RON"}, "B": {-42: "PUERTO", 42: "BAR"}}


def row(site, houses, z, hidden):
    for x, storeys, wall, shutters, line in houses:
        height = storeys * STOREY
        style = posts.Style("plaster", shade(wall, 0.92), canopy=shutters if line in (0, 1, 5) else None)
        with site.at(x, 0, z - (storeys % 2 == 0) * 0.6):
            buildings.house(site, (13.9, storeys, 12), wall, buildings.colonial_bay, shutters, hidden=hidden, clear=[1]
                            if line == 0 else [])
            if line == 0:
                posts.terrace_post(site, line, style)
            elif line:
                posts.roof_post(site, line, style, height, ("plaster", CREAM))
            if not line and x % 28 == 0:
                buildings.tiled_roof(site, 13.9, 8, height)
            else:
                with site.at(site.random.choice((-5, 5)), height, -9.5):
                    props.water_tank(site)
            if not hidden and x in SHOP_SIGNS[site.side]:
                props.lettering(site, SHOP_SIGNS[site.side][x], 1.5, shutters, "#FF7FA8" if x > 0 else "#6FF0E0",
                                (0, height + 0.2, -0.2))


def street(site):
    """One side of it: pavement, carriageway and half of the promenade."""
    site.place(props.street_lamp, [(x, -6.3) for x in (-36, -12, 12, 36)] + [(x, -18.5) for x in PAVEMENT_LAMPS])
    site.place(plants.palm, [(-45, -4), (-21, -4.5), (44, -17.5), (-49, -19)])
    site.place(props.bench, [(-16, -5.5), (8, -5.5), (31, -5.5)])
    site.place(props.planter, [(-28, -5.8), (20, -5.8)], CREAM)
    site.place(props.cafe_table, [(-17, -21.5), (-11.5, -21), (-41, -21)], WINE if site.side == "R" else TEAL)
    site.place(props.crates, [(37, -21, 10)])
    site.place(props.barrels, [(17, -22.5)], TEAL)
    for x, colour in zip((-31, -5, 13, 33),
                         site.random.sample(("#D9473B", "#39B3AE", "#F0C24B", "#EE93A8", "#4C86C6"), 4)):
        site.place(vehicles.old_car, [(x, -15.3, 90)], colour)
    for x in range(-46, 48, 6):
        ground.marking(site, "#E5DCC3", 2.6, 0.18, x, -11.5)
    props.bunting(site, (-36, 4.3, -6.3), (-35, 9.5, FRONT_ROW_Z), [WINE, OCHRE, TEAL, CREAM], 0.6)
    # Along the pavement, from one lamp to the next: the lines from the posts down to the people in the street pass
    # over the pennants, and those from the far side's posts to the porticos of this one pass over them too.
    for start, end in zip(PAVEMENT_LAMPS, PAVEMENT_LAMPS[1:]):
        props.bunting(site, (start, 4.2, -18.5), (end, 4.2, -18.5), [WINE, OCHRE, TEAL, CREAM], 0.5)


def harbour(site):
    ground.sea(site, "#2FA3B5", QUAY_X, SEA_LEVEL)
    site.solid("brick", "#C9B795", (1.2, 2.3, 260), (QUAY_X, SEA_LEVEL, 0), "Unpenetrable")
    for x, z, yaw, colour in ((62, -9, 10, WINE), (64, 8, 170, SKY), (83, -26, 60, OCHRE), (98, 21, -40, CREAM),
                              (70, 44, 0, TEAL)):
        with site.at(x, SEA_LEVEL, z, yaw):
            vehicles.boat(site, colour)
    site.place(buildings.lighthouse, [(150, 38)])
    site.place(plants.palm, [(51, z) for z in (-60, -38, 38, 60)])


def build(site):
    ground.floor(site, "paving", "#DCC8A2", (-54, QUAY_X), (-7, 7))
    for near, far in ((7, 17), (-17, -7)):
        ground.floor(site, "sand", "#85858A", (-54, QUAY_X), (near, far))
    for zs in ((17, 130), (-130, -17)):
        ground.floor(site, "paving", "#CDBBA0", (-54, QUAY_X), zs)
    ground.floor(site, "paving", "#CDBBA0", (-150, -54), (-130, 130), tile=50)
    ground.hills(site, "#6C8F52", "#5C8468", (125, 230, 380, 620, 850), (0, 22, 60, 130, 0), open_sector=55)
    harbour(site)
    for side in "RB":
        with site.half(side):
            row(site, FRONT_ROWS[side], FRONT_ROW_Z, 0)
            row(site, BACK_ROWS[side], BACK_ROW_Z, 1)
            street(site)
    site.place(props.fountain, [(0, 0)], CREAM)
    site.place(buildings.church, [(-58, 0, 90)], "#E3C99A")
    blocks = [(x, sign * z) for sign in (-1, 1) for z in (76, 98) for x in range(-80, 50, 20)]
    buildings.skyline(site, PALETTE, blocks, (3, 7))
    buildings.skyline(site, PALETTE,
                      [(x, sign * z) for sign in (-1, 1) for z in (28, 50) for x in (-64, -86)] + [(-100, 0)], (3, 5))
    with site.at(-20, 0, 120):
        site.box("plaster", CREAM, (24, 27, 24))
        props.dome(site, 10, "#E9DFC8", 28)
