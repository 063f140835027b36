"""White outlined symbols for buttons, drawn around (0, 0) within a radius of about 1."""
import math

from draw import circle, rrect, polygon, stroke, OUTLINE, px

GLYPH = (1.0, 1.0, 1.0)


def _fill_outlined(ctx, color=GLYPH):
    path = ctx.copy_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(px(ctx, 7))
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgb(*color)
    ctx.fill()


def _line_outlined(ctx, width, color=GLYPH):
    path = ctx.copy_path()
    stroke(ctx, width + 7)
    ctx.append_path(path)
    stroke(ctx, width, color)


def play(ctx):
    polygon(ctx, [(-0.35, -0.6), (0.65, 0), (-0.35, 0.6)])
    _fill_outlined(ctx)


def gear(ctx):
    for i in range(8):
        a = i * math.pi / 4
        ctx.save()
        ctx.rotate(a)
        rrect(ctx, -0.16, -0.8, 0.32, 0.4, 0.06)
        ctx.restore()
    circle(ctx, 0, 0, 0.56)
    _fill_outlined(ctx)
    circle(ctx, 0, 0, 0.22)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()


def home(ctx):
    polygon(ctx, [(-0.75, -0.02), (0, -0.7), (0.75, -0.02), (0.52, -0.02), (0.52, 0.62),
                  (-0.52, 0.62), (-0.52, -0.02)])
    _fill_outlined(ctx)
    rrect(ctx, -0.15, 0.18, 0.3, 0.44, 0.06)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()


def speaker(ctx, on=True):
    polygon(ctx, [(-0.7, -0.25), (-0.38, -0.25), (0.02, -0.6), (0.02, 0.6), (-0.38, 0.25), (-0.7, 0.25)])
    _fill_outlined(ctx)
    if on:
        for r in (0.32, 0.58):
            ctx.new_sub_path()
            ctx.arc(0.08, 0, r, -0.8, 0.8)
            _line_outlined(ctx, 5)
    else:
        ctx.move_to(0.22, -0.3)
        ctx.line_to(0.72, 0.3)
        ctx.move_to(0.72, -0.3)
        ctx.line_to(0.22, 0.3)
        _line_outlined(ctx, 6, (1.0, 0.35, 0.3))


def share(ctx):
    pts = [(0.45, -0.5), (-0.45, 0), (0.45, 0.5)]
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    _line_outlined(ctx, 5)
    for x, y in pts:
        circle(ctx, x, y, 0.22)
        _fill_outlined(ctx)


def arrow(ctx):
    polygon(ctx, [(-0.65, -0.22), (0.05, -0.22), (0.05, -0.55), (0.7, 0), (0.05, 0.55), (0.05, 0.22),
                  (-0.65, 0.22)])
    _fill_outlined(ctx)


def restart(ctx):
    ctx.new_sub_path()
    ctx.arc(0, 0, 0.5, -0.6, math.pi * 1.45)
    _line_outlined(ctx, 9)
    a = -0.6
    x, y = 0.5 * math.cos(a), 0.5 * math.sin(a)
    polygon(ctx, [(x - 0.32, y - 0.12), (x + 0.22, y - 0.3), (x + 0.1, y + 0.28)])
    _fill_outlined(ctx)


def cross(ctx):
    ctx.move_to(-0.45, -0.45)
    ctx.line_to(0.45, 0.45)
    ctx.move_to(0.45, -0.45)
    ctx.line_to(-0.45, 0.45)
    _line_outlined(ctx, 8)


def grid(ctx):
    colors = [(1.0, 0.8, 0.2), (0.4, 0.8, 1.0), (0.5, 0.9, 0.4), (1.0, 0.5, 0.6)]
    for i, c in enumerate(colors):
        x, y = -0.62 + (i % 2) * 0.66, -0.62 + (i // 2) * 0.66
        rrect(ctx, x, y, 0.58, 0.58, 0.14)
        _fill_outlined(ctx, c)
