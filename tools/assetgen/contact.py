"""Lays every picture on one PNG, with its name, over a checkerboard that shows transparency."""
import cairo

from draw import canvas

CELL = 180
LABEL = 16


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for j in range(0, h, 12):
        for i in range(0, w, 12):
            shade = 0.86 if (i + j) // 12 % 2 else 0.76
            ctx.set_source_rgb(shade, shade, shade)
            ctx.rectangle(x + i, y + j, 12, 12)
            ctx.fill()
    ctx.restore()


def write(path, makers, columns=12):
    names = sorted(makers)
    rows = (len(names) + columns - 1) // columns
    surface, ctx = canvas(columns * CELL, rows * (CELL + LABEL))
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for n, name in enumerate(names):
        x, y = (n % columns) * CELL, (n // columns) * (CELL + LABEL)
        img = makers[name]()
        w, h = img.get_width(), img.get_height()
        s = min(1.0, (CELL - 8) / max(w, h))
        _checker(ctx, x + 4, y + 4, int(w * s), int(h * s))
        ctx.save()
        ctx.translate(x + 4, y + 4)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0, 0, 0)
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(10)
        ctx.move_to(x + 4, y + CELL + 10)
        ctx.show_text(f"{name} {w}x{h}")
    surface.write_to_png(path)
