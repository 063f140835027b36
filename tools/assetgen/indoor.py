"""The kitchen behind the skewer stage: a tiled wall with a curtained window over a wooden counter.

The wall is lit from the window, tiles and doors carry a bevel, and the window and counter cast soft
shadows, so the stick and plates in front of it stand out.
"""
import cairo

from draw import canvas, hexc, circle, ellipse, rrect, blob, paint_shape, stroke, flat, highlight, vgrad, \
    lighter, darker
import outdoor

W, H = 640, 1136
COUNTER = 640
FRAME = hexc("f6a33a")


def _wall(ctx):
    ctx.rectangle(0, 0, W, COUNTER + 60)
    ctx.set_source(vgrad(0, COUNTER + 60, [(0, hexc("ffe9c4")), (1, hexc("ffd89a"))]))
    ctx.fill()
    for y in range(0, COUNTER + 60, 64):
        for x in range(0, W, 64):
            rrect(ctx, x + 3, y + 3, 58, 58, 8)
            flat(ctx, (1, 1, 1), 0.38 if (x + y) // 64 % 2 else 0.2)
            ctx.move_to(x + 6, y + 58)
            ctx.line_to(x + 58, y + 58)
            ctx.line_to(x + 58, y + 6)
            stroke(ctx, 2, hexc("d9a25c"), 0.35)
    g = cairo.RadialGradient(320, 260, 60, 320, 300, 520)
    g.add_color_stop_rgba(0, 1, 1, 0.92, 0.45)
    g.add_color_stop_rgba(1, 1, 1, 0.92, 0)
    ctx.rectangle(0, 0, W, COUNTER)
    ctx.set_source(g)
    ctx.fill()


def _view(ctx, x, y, w, h):
    """The garden seen through the glass: sky, one cloud and a hill."""
    ctx.save()
    rrect(ctx, x, y, w, h, 12)
    ctx.clip()
    ctx.rectangle(x, y, w, h)
    ctx.set_source(vgrad(y, y + h, [(0, hexc("5cc3f5")), (1, hexc("d8f4ff"))]))
    ctx.fill()
    outdoor.cloud(ctx, x + 80, y + 50, 0.6)
    blob(ctx, [(x - 20, y + h + 20), (x + 40, y + h - 60), (x + 150, y + h - 40), (x + 260, y + h - 80),
               (x + w + 30, y + h - 30), (x + w + 30, y + h + 20)])
    ctx.set_source(vgrad(y + h - 80, y + h, [(0, hexc("9ee25a")), (1, hexc("4aa532"))]))
    ctx.fill()
    ctx.rectangle(x, y, w, 16)
    ctx.set_source(vgrad(y, y + 16, [(0, (0.3, 0.15, 0.02, 0.3)), (1, (0.3, 0.15, 0.02, 0))]))
    ctx.fill()
    ctx.move_to(x + 40, y + h - 20)
    ctx.line_to(x + 110, y + 20)
    ctx.move_to(x + 200, y + h - 30)
    ctx.line_to(x + 250, y + 30)
    stroke(ctx, 12, (1, 1, 1), 0.35)
    ctx.restore()


def _curtain(ctx, x0, x1, top, bottom):
    pink = hexc("ff7a8a")
    sway = (x1 - x0) * 0.35
    blob(ctx, [(x0, top), (x1, top), (x1 - sway * 0.3, (top + bottom) / 2), (x1 + sway * 0.2, bottom),
               (x0, bottom)])
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for i in range(7):
        t = i / 6
        g.add_color_stop_rgb(t, *(lighter(pink, 0.25) if i % 2 else darker(pink, 0.1)))
    paint_shape(ctx, g)


def _window(ctx):
    ctx.save()
    ctx.translate(8, 12)
    rrect(ctx, 150, 90, 340, 230, 20)
    flat(ctx, (0.45, 0.25, 0.05), 0.18)
    ctx.restore()
    rrect(ctx, 150, 90, 340, 230, 20)
    paint_shape(ctx, FRAME)
    _view(ctx, 168, 108, 304, 194)
    rrect(ctx, 168, 108, 304, 194, 12)
    stroke(ctx, 3)
    ctx.move_to(320, 108)
    ctx.line_to(320, 302)
    ctx.move_to(168, 205)
    ctx.line_to(472, 205)
    stroke(ctx, 16)
    ctx.move_to(320, 108)
    ctx.line_to(320, 302)
    ctx.move_to(168, 205)
    ctx.line_to(472, 205)
    stroke(ctx, 10, FRAME)
    rrect(ctx, 132, 312, 376, 24, 10)
    paint_shape(ctx, lighter(FRAME, 0.15))
    highlight(ctx, 180, 96, 22, 4, -0.05, 0.6)
    rrect(ctx, 116, 62, 408, 18, 9)
    paint_shape(ctx, hexc("b8743c"))
    _curtain(ctx, 104, 176, 70, 300)
    ctx.save()
    ctx.translate(W, 0)
    ctx.scale(-1, 1)
    _curtain(ctx, 104, 176, 70, 300)
    ctx.restore()


def _counter(ctx):
    ctx.rectangle(0, COUNTER + 40, W, 34)
    ctx.set_source(vgrad(COUNTER + 40, COUNTER + 74, [(0, (0.35, 0.18, 0.05, 0.4)), (1, (0.35, 0.18, 0.05, 0))]))
    ctx.fill()
    ctx.rectangle(0, COUNTER + 50, W, H - COUNTER - 50)
    ctx.set_source(vgrad(COUNTER + 50, H, [(0, hexc("e89a55")), (1, hexc("b86a30"))]))
    ctx.fill()
    for x in range(0, W, 160):
        rrect(ctx, x + 14, 730, 132, 380, 14)
        ctx.set_source(vgrad(730, 1110, [(0, (1, 0.9, 0.75, 0.25)), (1, (0.3, 0.12, 0.02, 0.15))]))
        ctx.fill_preserve()
        stroke(ctx, 4, hexc("9c5a2a"), 0.7)
        circle(ctx, x + 126, 900, 8)
        paint_shape(ctx, hexc("ffd23f"), width=2.5)
    rrect(ctx, -10, COUNTER, W + 20, 60, 10)
    paint_shape(ctx, vgrad(COUNTER, COUNTER + 60, [(0, hexc("ffffff")), (0.5, hexc("f0f0f4")),
                                                   (1, hexc("c9c9d6"))]))
    ctx.rectangle(0, COUNTER - 20, W, 20)
    ctx.set_source(vgrad(COUNTER - 20, COUNTER, [(0, (0.4, 0.2, 0.05, 0)), (1, (0.4, 0.2, 0.05, 0.18))]))
    ctx.fill()
    highlight(ctx, 90, COUNTER + 14, 60, 4, 0, 0.7)


def _jar(ctx, x, base, w, h, color):
    rrect(ctx, x - w / 2, base - h, w, h, 12)
    paint_shape(ctx, color)
    rrect(ctx, x - w / 2 - 3, base - h - 12, w + 6, 16, 6)
    paint_shape(ctx, hexc("e8322b"), width=3)
    rrect(ctx, x - w / 2 + 8, base - h * 0.62, w - 16, h * 0.32, 5)
    flat(ctx, (1, 1, 1), 0.85)
    highlight(ctx, x - w / 2 + 9, base - h + 14, 3, 8, 0.1, 0.7)


def _plant(ctx, x, base):
    for a in (-0.7, -0.25, 0.2, 0.65):
        ctx.save()
        ctx.translate(x, base - 40)
        ctx.rotate(a)
        ellipse(ctx, 0, -22, 9, 22)
        ctx.restore()
        paint_shape(ctx, hexc("4fb846"), width=3)
    ctx.move_to(x - 26, base - 44)
    ctx.line_to(x + 26, base - 44)
    ctx.line_to(x + 20, base)
    ctx.line_to(x - 20, base)
    ctx.close_path()
    paint_shape(ctx, hexc("e07a3a"))


def _shelf(ctx, y):
    """A wall shelf with jars and a herb pot, a quiet band between the stick and the plates."""
    ctx.rectangle(40, y + 16, 560, 18)
    ctx.set_source(vgrad(y + 16, y + 34, [(0, (0.4, 0.2, 0.05, 0.3)), (1, (0.4, 0.2, 0.05, 0))]))
    ctx.fill()
    for x, reach in ((80, 24), (560, -24)):
        ctx.move_to(x, y + 14)
        ctx.line_to(x, y + 40)
        ctx.line_to(x + reach, y + 14)
        stroke(ctx, 6, hexc("9c5a2a"))
    _jar(ctx, 130, y, 56, 70, hexc("ffd23f"))
    _jar(ctx, 206, y, 48, 56, hexc("f0493a"))
    _plant(ctx, 480, y)
    _jar(ctx, 556, y, 44, 62, hexc("8fd14f"))
    rrect(ctx, 40, y, 560, 16, 6)
    paint_shape(ctx, vgrad(y, y + 16, [(0, hexc("e8a565")), (1, hexc("a8632c"))]))


def kitchen():
    surface, ctx = canvas(W, H)
    _wall(ctx)
    _window(ctx)
    _shelf(ctx, 520)
    _counter(ctx)
    outdoor.vignette(ctx, 0.18)
    return surface
