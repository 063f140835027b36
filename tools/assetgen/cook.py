"""Cook states of a food piece: colour tint, grill marks, char and seasoning, applied over one drawing."""
import math
import random

import cairo
import numpy as np

from draw import canvas, mix, highlight, ellipse, circle, pixels

# Each state a clear step more done than the one before; the last is browned, never black.
TINT = (0.0, 0.3, 0.55, 0.75)
EDGE = (0.0, 0.16, 0.28, 0.38)
MARKS = (0.0, 0.2, 0.45, 0.58)
CHAR = (0.0, 0.0, 0.0, 0.38)
BROWN = (0.28, 0.13, 0.05)
GOLDEN = (0.8, 0.52, 0.25)


BONE = (0.98, 0.95, 0.88)
BONE_KEY = (1.0, 0.0, 1.0)


class Cook:
    """Passed to every food drawer: tints its colours and collects its highlights.

    Highlights are kept aside and drawn after the grill marks, so the white shine stays on top.
    `bone` is the colour of bones and sticks; a second pass paints them in a key colour to find them.
    """

    def __init__(self, state, bone=BONE):
        self.state = state
        self.t = TINT[state - 1]
        self.bone = bone
        self.shines = []

    def __call__(self, c):
        return roast(c, self.t)

    def shine(self, ctx, cx, cy, rx, ry, angle=-0.6):
        x, y = ctx.user_to_device(cx, cy)
        s = ctx.user_to_device_distance(1, 0)[0]
        self.shines.append((x, y, rx * s, ry * s, angle))


def roast(c, t):
    """A colour cooked by `t`: darkened towards its own hue and turned golden brown by its lightness."""
    seared = (c[0] * 0.7 + 0.1, c[1] * 0.5 + 0.06, c[2] * 0.32 + 0.03)
    light = 0.45 + 0.6 * (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
    return mix(c, mix(seared, tuple(g * light for g in GOLDEN), 0.45), t)


def _fit(ctx, w, h, box):
    """Maps the box, as large as fits and centred, onto the `w` x `h` canvas."""
    bw, bh = box
    s = min(w / bw, h / bh)
    ctx.translate((w - bw * s) / 2, (h - bh * s) / 2)
    ctx.scale(s, s)


def _draw(drawer, w, h, box, k):
    surface, ctx = canvas(w, h)
    _fit(ctx, w, h, box)
    drawer(ctx, k)
    return surface


def _bone_mask(drawer, w, h, box, state, food):
    """Where the bones show: the pixels that change when bones are painted in the key colour."""
    keyed = pixels(_draw(drawer, w, h, box, Cook(state, BONE_KEY))).astype(np.int16)
    diff = np.abs(keyed[..., :3] - pixels(food)[..., :3].astype(np.int16)).max(axis=2)
    alpha = np.clip(diff * 3, 0, 255).astype(np.uint8)
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, w)
    data = np.zeros((h, stride), np.uint8)
    data[:, :w] = alpha
    return cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_A8, w, h, stride)


def _cook_layer(drawer, w, h, box, state, season):
    """Rub, browning, marks and char on their own layer, so bones can be cut out of it.

    The rub goes first: it is on the meat before the grill, so it browns and takes the marks.
    """
    surface, ctx = canvas(w, h)
    name = drawer.__name__
    if season:
        _season(ctx, w, h, box, season, name, state)
    _edges(ctx, w, h, state)
    _marks(ctx, w, h, state, name)
    _char(ctx, w, h, state, name)
    return surface, ctx


def render(drawer, w, h, state, box, season=None):
    """The drawer's piece in cook `state`, fitted into `w` x `h` by its `box`.

    `season`, when given, is the size of the drawing itself: the rub's specks are spread over it.
    """
    k = Cook(state)
    food = _draw(drawer, w, h, box, k)
    layer, lctx = _cook_layer(drawer, w, h, box, state, season)
    lctx.set_operator(cairo.OPERATOR_DEST_OUT)
    lctx.set_source_rgb(0, 0, 0)
    lctx.mask_surface(_bone_mask(drawer, w, h, box, state, food))
    ctx = cairo.Context(food)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_surface(layer)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)
    for x, y, rx, ry, a in k.shines:
        highlight(ctx, x, y, rx, ry, a, 0.85 - 0.12 * (state - 1))
    return food


def _edges(ctx, w, h, state):
    if not EDGE[state - 1]:
        return
    r = max(w, h) * 0.55
    g = cairo.RadialGradient(w / 2, h / 2, r * 0.35, w / 2, h / 2, r)
    g.add_color_stop_rgba(0, *BROWN, 0)
    g.add_color_stop_rgba(1, *BROWN, EDGE[state - 1])
    ctx.set_source(g)
    ctx.paint()


def _marks(ctx, w, h, state, name):
    """Grill stripes at an angle of the piece's own, the same in every cook state of that piece."""
    alpha = MARKS[state - 1]
    if not alpha:
        return
    size = min(w, h)
    gap, width = size * 0.26, size * 0.075
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(random.Random("marks-" + name).uniform(-1.0, -0.25))
    ctx.set_source_rgba(0.17, 0.08, 0.03, alpha)
    ctx.set_line_width(width)
    n = int(max(w, h) / gap) + 2
    for i in range(-n, n + 1):
        ctx.move_to(i * gap, -max(w, h))
        ctx.line_to(i * gap, max(w, h))
    ctx.stroke()
    ctx.restore()


def _char(ctx, w, h, state, name):
    alpha = CHAR[state - 1]
    if not alpha:
        return
    rnd = random.Random("char-" + name)
    for _ in range(5):
        x, y = rnd.uniform(0.15, 0.85) * w, rnd.uniform(0.15, 0.85) * h
        r = rnd.uniform(0.06, 0.11) * min(w, h)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, 0.2, 0.09, 0.03, alpha)
        g.add_color_stop_rgba(1, 0.08, 0.04, 0.02, 0)
        ctx.set_source(g)
        circle(ctx, x, y, r)
        ctx.fill()


def _season(ctx, w, h, box, drawing, name, state):
    """A rub of glaze with pepper, red sugar and garlic bits, only where the meat is.

    The specks are placed in the drawing's own coordinates, so a piece shows the same specks at
    every size it is drawn at, browned as far as its cook state.
    """
    t = TINT[state - 1]
    ctx.set_source_rgba(*roast((0.62, 0.2, 0.08), t), 0.32)
    ctx.paint()
    ctx.save()
    _fit(ctx, w, h, box)
    dw, dh = drawing
    rnd = random.Random("season-" + name)
    specks = [((0.1, 0.07, 0.05), 0.016, 70), ((0.85, 0.2, 0.15), 0.018, 40), ((0.97, 0.93, 0.75), 0.023, 30)]
    for color, size, count in specks:
        for _ in range(count):
            x, y = rnd.uniform(0.05, 0.95) * dw, rnd.uniform(0.05, 0.95) * dh
            r = size * min(dw, dh) * rnd.uniform(0.7, 1.3)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rnd.uniform(0, math.pi))
            ellipse(ctx, 0, 0, r * 1.4, r)
            ctx.restore()
            ctx.set_source_rgba(*roast(color, t * 0.8), 0.95)
            ctx.fill()
    ctx.restore()
