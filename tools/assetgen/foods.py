"""Every food picture: the skewer pieces, the plate pieces, the big cuts raw and seasoned, and on the grill."""
import foods_big
import foods_meat
import foods_sea
import foods_veg
from cook import render

SMALL = (100, 100)
BIG = (150, 100)
GROUPS = {1: foods_veg.DRAWERS, 2: foods_meat.DRAWERS, 3: foods_sea.DRAWERS}


def pictures():
    out = {}
    for group, drawers in GROUPS.items():
        for variant, drawer in enumerate(drawers, 1):
            out[f"view_1_dish_item_{group}_{variant}.png"] = lambda d=drawer: render(d, 150, 120, 1, SMALL)
            for state in range(1, 5):
                out[f"Stick_item_{group}_{variant}_{state}.png"] = (
                    lambda d=drawer, s=state: render(d, 86, 86, s, SMALL))
    for variant, drawer in enumerate(foods_big.DRAWERS, 1):
        out[f"view_1_dish_item_4_{variant}_1.png"] = lambda d=drawer: render(d, 200, 140, 1, BIG)
        out[f"view_1_dish_item_4_{variant}_2.png"] = lambda d=drawer: render(d, 200, 140, 1, BIG, season=True)
        for state in range(1, 5):
            out[f"view_2_mite_{variant}_{state}.png"] = lambda d=drawer, s=state: render(d, 260, 170, s, BIG)
    return out
