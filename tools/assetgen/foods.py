"""Every food picture: the skewer pieces, the plate pieces, the big cuts raw and seasoned, and on the grill.

The big cut is always seasoned before it is grilled, so its grill pictures carry the rub of the bowl.
"""
import foods_big
import foods_meat
import foods_sea
import foods_veg
from cook import render
from shadow import cast

SMALL = (100, 100)
BIG = (150, 100)
SMALL_ON_PLATE = (112, 112)
BIG_ON_PLATE = (160, 108)
GROUPS = {1: foods_veg.DRAWERS, 2: foods_meat.DRAWERS, 3: foods_sea.DRAWERS}


def on_plate(piece):
    """A plate piece drawn a little smaller than its picture, so its shadow fits below it."""
    return cast(piece, 2, 5, radius=3, strength=0.4, lift=3)


def pictures():
    out = {}
    for group, drawers in GROUPS.items():
        for variant, drawer in enumerate(drawers, 1):
            out[f"view_1_dish_item_{group}_{variant}.png"] = (
                lambda d=drawer: on_plate(render(d, 150, 120, 1, SMALL_ON_PLATE)))
            for state in range(1, 5):
                out[f"Stick_item_{group}_{variant}_{state}.png"] = (
                    lambda d=drawer, s=state: render(d, 86, 86, s, SMALL))
    for variant, drawer in enumerate(foods_big.DRAWERS, 1):
        for kind, season in ((1, None), (2, BIG)):
            out[f"view_1_dish_item_4_{variant}_{kind}.png"] = (
                lambda d=drawer, s=season: on_plate(render(d, 200, 140, 1, BIG_ON_PLATE, season=s)))
        for state in range(1, 5):
            out[f"view_2_mite_{variant}_{state}.png"] = (
                lambda d=drawer, s=state: render(d, 260, 170, s, BIG, season=BIG))
    return out
