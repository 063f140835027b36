"""The web page's icons, kept in assets/page/: the home-screen icon at 192 and 512 px and the
browser tab's favicon, all one drawing: a diagonal skewer of cooked pieces over the splash's
sunburst, on a rounded square that the launcher may crop to a circle."""
import math
import os

import cairo

import foods_meat
import foods_veg
from cook import render
from draw import canvas, hexc, rrect, stroke, sunburst

FOLDER = "page"
SIZE = 512
PIECES = (foods_veg.red_pepper, foods_meat.meatball, foods_veg.onion, foods_meat.sausage)
SIZES = {"icon-192.png": 192, "icon-512.png": 512, "favicon.png": 48}


def _skewer(ctx):
    ctx.save()
    ctx.translate(SIZE / 2, SIZE / 2)
    ctx.rotate(-math.pi / 4)
    ctx.move_to(-230, 0)
    ctx.line_to(230, 0)
    stroke(ctx, 22)
    ctx.move_to(-230, 0)
    ctx.line_to(230, 0)
    stroke(ctx, 11, hexc("e0b07a"))
    for i, drawer in enumerate(PIECES):
        ctx.set_source_surface(render(drawer, 120, 120, 3, (100, 100)), -225 + i * 100, -60)
        ctx.paint()
    ctx.restore()


def icon():
    surface, ctx = canvas(SIZE, SIZE)
    rrect(ctx, 0, 0, SIZE, SIZE, SIZE * 0.18)
    ctx.clip()
    sunburst(ctx, SIZE / 2, SIZE / 2, 20, SIZE * 0.75, SIZE, 12, 0.14)
    _skewer(ctx)
    return surface


def _scaled(source, size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / SIZE, size / SIZE)
    ctx.set_source_surface(source)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return surface


def write_all(out):
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    source = icon()
    for name, size in sorted(SIZES.items()):
        _scaled(source, size).write_to_png(os.path.join(folder, name))
