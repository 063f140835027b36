"""The splash picture (640 x 1136, opaque): the title over a sunburst, and the cook at a grill on a hill
with a skewer of real pieces, all drawn by the same code as the game's own pictures."""
import random

import character
import foods_meat
import foods_veg
import outdoor
from cook import render
from draw import canvas, hexc, blob, rrect, paint_shape, stroke, vgrad, text, sunburst
from scenes import kettle_grill

W, H = 640, 1136
HILL = 930
SKEWER = (foods_veg.red_pepper, foods_meat.meatball, foods_veg.onion, foods_meat.sausage, foods_veg.green_pepper)


def _title(ctx):
    ctx.save()
    ctx.translate(6, 10)
    text(ctx, "Qorvash", W / 2, 290, 128, (0.45, 0.2, 0.05), outline_px=8)
    ctx.restore()
    fill = vgrad(220, 360, [(0, hexc("fff06a")), (0.5, hexc("ffb21f")), (1, hexc("ff5a1f"))])
    text(ctx, "Qorvash", W / 2, 290, 128, fill, outline_px=8)


def _hill(ctx):
    blob(ctx, [(-60, H + 40), (-60, HILL + 30), (180, HILL - 30), (460, HILL - 10), (700, HILL + 20),
               (700, H + 40)])
    paint_shape(ctx, vgrad(HILL - 30, H, [(0, hexc("9ee25a")), (1, hexc("3f9a2e"))]))
    outdoor.flowers(ctx, HILL + 40, random.Random("splash-flowers"))


def _skewer(ctx, y):
    ctx.move_to(300, y)
    ctx.line_to(620, y)
    stroke(ctx, 12)
    ctx.move_to(300, y)
    ctx.line_to(620, y)
    stroke(ctx, 6, hexc("e0b07a"))
    rrect(ctx, 270, y - 12, 50, 24, 10)
    paint_shape(ctx, hexc("c98a4a"))
    for i, drawer in enumerate(SKEWER):
        ctx.set_source_surface(render(drawer, 66, 66, 3, (100, 100)), 326 + i * 56, y - 33)
        ctx.paint()


def _cook(ctx):
    ctx.save()
    ctx.translate(20, HILL - 500)
    ctx.scale(0.96, 0.96)
    outdoor.ground_shadow(ctx, 128, 508, 100, 18, 0.4)
    ctx.set_source_surface(character.character(), 0, 0)
    ctx.paint()
    ctx.translate(*character.ELBOW)
    ctx.rotate(-0.35)
    ctx.set_source_surface(character.hand(), 0, -30)
    ctx.paint()
    ctx.restore()


def splash():
    surface, ctx = canvas(W, H)
    sunburst(ctx, W / 2, 300, 40, H * 0.8, 1200, 16, 0.13)
    _title(ctx)
    _hill(ctx)
    outdoor.ground_shadow(ctx, 460, HILL + 10, 150, 30, 0.4)
    kettle_grill(ctx, 460, HILL - 200)
    _skewer(ctx, HILL - 216)
    _cook(ctx)
    outdoor.vignette(ctx, 0.2)
    return surface


def pictures():
    return {"Default2.png": splash}
