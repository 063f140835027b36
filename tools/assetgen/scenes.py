"""The full-screen backgrounds (640 x 1136, opaque): home yard, kitchen, grill yard and picnic table."""
import cairo

import indoor
import outdoor
from draw import canvas, hexc, ellipse, rrect, paint_shape, stroke, flat, highlight, vgrad

W, H = 640, 1136


def kettle_grill(ctx, cx, top):
    for dx in (-70, 0, 70):
        ctx.move_to(cx + dx * 0.6, top + 60)
        ctx.line_to(cx + dx, top + 200)
        stroke(ctx, 14)
        ctx.move_to(cx + dx * 0.6, top + 60)
        ctx.line_to(cx + dx, top + 200)
        stroke(ctx, 8, hexc("4a4a55"))
    ctx.move_to(cx - 120, top)
    ctx.curve_to(cx - 120, top + 120, cx + 120, top + 120, cx + 120, top)
    ctx.close_path()
    paint_shape(ctx, hexc("e8322b"))
    ellipse(ctx, cx, top, 120, 22)
    paint_shape(ctx, hexc("3a3a44"))
    ellipse(ctx, cx, top + 2, 104, 15)
    g = cairo.RadialGradient(cx, top, 0, cx, top, 104)
    g.add_color_stop_rgb(0, *hexc("ffd23f"))
    g.add_color_stop_rgb(1, *hexc("f0493a"))
    ctx.set_source(g)
    ctx.fill()
    _kettle_grate(ctx, cx, top)
    highlight(ctx, cx - 80, top + 40, 8, 20, 0.6)


def _kettle_grate(ctx, cx, top):
    ctx.save()
    ellipse(ctx, cx, top + 2, 104, 15)
    ctx.clip()
    for dx in range(-96, 100, 16):
        ctx.move_to(cx + dx, top - 16)
        ctx.line_to(cx + dx, top + 18)
    stroke(ctx, 3, hexc("5a5a66"))
    ctx.restore()


def home():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 640)
    outdoor.sun(ctx, 530, 110)
    outdoor.clouds(ctx, ((110, 150, 1.0), (420, 250, 0.8), (260, 80, 0.6)))
    outdoor.hills(ctx, 560)
    for x, r in ((40, 70), (600, 60)):
        outdoor.tree(ctx, x, 520, r)
    outdoor.fence(ctx, 430, 660)
    outdoor.lawn(ctx, 640)
    outdoor.bush(ctx, 590, 700, 52)
    outdoor.ground_shadow(ctx, 470, 1008, 180, 42, 0.4)
    outdoor.ground_shadow(ctx, 128, 962, 90, 20, 0.4)  # under the cook's feet, placed at (126, 428)
    kettle_grill(ctx, 458, 850)
    outdoor.vignette(ctx)
    return surface


def yard():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 560)
    outdoor.sun(ctx, 100, 120)
    outdoor.clouds(ctx, ((300, 120, 0.8), (520, 220, 0.9)))
    outdoor.hills(ctx, 470)
    outdoor.tree(ctx, 560, 420, 70)
    outdoor.fence(ctx, 330, 580)
    outdoor.lawn(ctx, 560)
    _patio(ctx, 860)
    outdoor.vignette(ctx)
    return surface


def _patio(ctx, top):
    """Paving stones with a bevel each, and a shadow band where the lawn meets them."""
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, hexc("e6b983")), (1, hexc("c48a50"))]))
    ctx.fill()
    for y in range(top + 20, H, 60):
        for x in range((y // 60 % 2) * 60 - 60, W, 120):
            rrect(ctx, x + 4, y + 4, 112, 52, 10)
            ctx.set_source(vgrad(y + 4, y + 56, [(0, (1, 0.95, 0.85, 0.3)), (1, (0.4, 0.2, 0.05, 0.12))]))
            ctx.fill_preserve()
            stroke(ctx, 3, hexc("a87040"), 0.6)
    ctx.rectangle(0, top, W, 20)
    flat(ctx, hexc("5a9a32"))
    ctx.rectangle(0, top + 20, W, 30)
    ctx.set_source(vgrad(top + 20, top + 50, [(0, (0.25, 0.12, 0.03, 0.35)), (1, (0.25, 0.12, 0.03, 0))]))
    ctx.fill()


def picnic():
    surface, ctx = canvas(W, H)
    outdoor.sky(ctx, 260)
    outdoor.clouds(ctx, ((120, 90, 0.7), (470, 130, 0.6)))
    outdoor.hills(ctx, 230)
    outdoor.lawn(ctx, 200)
    _gingham(ctx, 250)
    outdoor.vignette(ctx, 0.28)
    return surface


def _gingham(ctx, top):
    """A woven cloth: crossing translucent bands darken where they overlap, light falls from above."""
    ctx.rectangle(0, top, W, H - top)
    flat(ctx, hexc("fffaf2"))
    red = hexc("e8402f")
    for i, v in enumerate(range(top, H, 40)):
        if i % 2 == 0:
            ctx.rectangle(0, v, W, 40)
            flat(ctx, red, 0.5)
    for i, u in enumerate(range(0, W, 40)):
        if i % 2 == 0:
            ctx.rectangle(u, top, 40, H - top)
            flat(ctx, red, 0.5)
    ctx.rectangle(0, top, W, H - top)
    ctx.set_source(vgrad(top, H, [(0, (1, 1, 0.9, 0.25)), (0.5, (1, 1, 1, 0)), (1, (0.3, 0.05, 0.0, 0.18))]))
    ctx.fill()
    ctx.rectangle(0, top + 14, W, 26)
    ctx.set_source(vgrad(top + 14, top + 40, [(0, (0.3, 0.05, 0, 0.3)), (1, (0.3, 0.05, 0, 0))]))
    ctx.fill()
    ctx.rectangle(0, top - 6, W, 20)
    ctx.set_source(vgrad(top - 6, top + 14, [(0, hexc("d8472e")), (1, hexc("a8321c"))]))
    ctx.fill()
    ctx.move_to(0, top + 14)
    ctx.line_to(W, top + 14)
    stroke(ctx, 3)


def pictures():
    return {
        "main_background.png": home,
        "view_1_bg.png": indoor.kitchen,
        "vew_2_bg.png": yard,
        "level_3_gb.png": picnic,
    }
