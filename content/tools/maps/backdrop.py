"""The lobby's backdrop: a roof terrace at sunset. The hero stands at the origin; the view is towards +z."""

from .cuba import CREAM, OCHRE, PALETTE, TEAL, WINE
from .kit import buildings, ground, plants, props
from .looks import Look

LOOK = Look((26, 38), "#FFD2A0", 1.5, "#8E94BA", "#94786C", "#22386E", "#F0A878", 8, 300, clouds=0.5)
STREET_LEVEL = -17


def terrace(site):
    ground.floor(site, "paving", "#C98F6A", (-9, 9), (-8, 4.6), solid=False, tile=3)
    site.box("plaster", CREAM, (18, 0.3, 0.4), (0, 0, 4.4))
    props.railing(site, 18, props.IRON, (0, 0.2, 4.4), 0.22)
    for x in (-7.5, -2.6, 2.6, 7.5):
        site.box("plaster", CREAM, (0.5, 1.25, 0.5), (x, 0, 4.4))
        site.box("plaster", props.WHITE, (0.64, 0.1, 0.64), (x, 1.25, 4.4))
    with site.at(-5.6, 0, 1.5, 75):
        site.box("plaster", OCHRE, (5, 3.6, 4), (0, 0, -2))
        buildings.arch(site, 1.3, 2.4, (-0.6, 0, 0))
        buildings.awning(site, 2.6, TEAL, (-0.6, 3.2, 0), 1.1)
        ground.contact_shadow(site, 5, 4, -2, 0.8)
    with site.at(3.6, 0, 2.9, -18):
        props.crate(site, 0.8)
        site.place(props.crate, [(0.95, -0.3, 20)], 0.6, "#5F7A55")
        ground.contact_shadow(site, 0.8, 0.8, reach=0.5)
    site.place(props.planter, [(-3.9, 3.6), (6.2, 3.6)], CREAM)
    site.box("paint", props.IRON, (0.07, 3.9, 0.07), (7.5, 0, 4.4))
    props.bunting(site, (-5.2, 3.6, 3.8), (7.5, 3.9, 4.4), [WINE, OCHRE, TEAL, CREAM], 0.55)


def town(site):
    ground.floor(site, "paving", "#B9A58A", (-160, 160), (0, 130), solid=False, tile=40)
    ground.floor(site, "water", "#3F8FA8", (-700, 700), (130, 900), -1, solid=False, tile=130)
    for index, x in enumerate(range(-45, 46, 15)):
        with site.at(x, 0, 38 + index % 3 * 5, 180):
            storeys = (5, 4, 3)[index % 3]
            buildings.house(site, (14, storeys, 12), PALETTE[index], buildings.colonial_bay, (TEAL, WINE)[index % 2],
                            hidden=1)
            with site.at(3, storeys * buildings.STOREY, -4):
                props.water_tank(site)
    buildings.skyline(site, PALETTE, [(x + site.random.uniform(-3, 3), z) for z in (62, 86, 112)
                                      for x in range(-110, 111, 20)], (3, 6))
    site.place(buildings.bell_tower, [(22, 52), (-38, 74)], "#E3C99A", 25)
    site.place(buildings.lighthouse, [(-25, 190)])
    with site.at(y=3 * buildings.STOREY):
        site.place(plants.palm, [(-12, 50), (33, 51)])
    with site.at(yaw=-90):
        ground.hills(site, "#5C7A58", "#5A5A80", (170, 240, 330, 420), (0, 40, 75, 0), open_sector=3)


def build(site):
    terrace(site)
    with site.at(y=STREET_LEVEL):
        town(site)
