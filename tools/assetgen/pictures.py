"""Collects the picture makers of every module into one name -> maker table."""
import character
import decor
import foods
import grill
import kitchen
import particles
import scenes
import splash
import ui


def all_pictures():
    table = {}
    for module in (foods, grill, character, ui, kitchen, decor, scenes, splash, particles):
        made = module.pictures()
        clash = table.keys() & made.keys()
        if clash:
            raise ValueError(f"{module.__name__} redefines {sorted(clash)}")
        table.update(made)
    return table
