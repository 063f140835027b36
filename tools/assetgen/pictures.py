"""Collects the picture makers of every module into one name -> maker table."""
import character
import decor
import foods
import kitchen
import particles
import scenes
import ui


def all_pictures():
    table = {}
    for module in (foods, character, ui, kitchen, decor, scenes, particles):
        made = module.pictures()
        clash = table.keys() & made.keys()
        if clash:
            raise ValueError(f"{module.__name__} redefines {sorted(clash)}")
        table.update(made)
    return table
