"""Drawing helpers shared by every picture: canvases, outlined shapes, soft fills, highlights, text."""
import math

import cairo
import numpy as np

OUTLINE = (0.23, 0.13, 0.08)
OUTLINE_PX = 3.5
WHITE = (1.0, 1.0, 1.0)
FONT = "DejaVu Sans"


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def pixels(surface):
    """The picture's premultiplied BGRA pixels as a height x width x 4 array (a view, not a copy)."""
    surface.flush()
    return np.ndarray((surface.get_height(), surface.get_stride() // 4, 4), np.uint8,
                      surface.get_data())[:, :surface.get_width()]


def hexc(code):
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.3):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    return mix(c, (0.0, 0.0, 0.0), t)


def px(ctx, n):
    """Convert device pixels to user units so outlines keep their width at any scale."""
    return ctx.device_to_user_distance(n, 0)[0]


# ---- paths ---------------------------------------------------------------

def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def blob(ctx, pts, closed=True):
    """A smooth curve through the points (Catmull-Rom turned into Bezier segments)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)
    if closed:
        ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        (ctx.line_to if i else ctx.move_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


# ---- fills ---------------------------------------------------------------

def soft(ctx, color, strength=0.28):
    """A radial gradient lit from the upper left, used as the body fill of rounded shapes."""
    x0, y0, x1, y1 = ctx.fill_extents()
    w, h = max(x1 - x0, 1e-3), max(y1 - y0, 1e-3)
    g = cairo.RadialGradient(x0 + w * 0.35, y0 + h * 0.3, 0, x0 + w * 0.45, y0 + h * 0.45, max(w, h) * 0.75)
    g.add_color_stop_rgb(0, *lighter(color, strength))
    g.add_color_stop_rgb(0.55, *color)
    g.add_color_stop_rgb(1, *darker(color, strength * 0.8))
    return g


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c) if len(c) == 4 else g.add_color_stop_rgb(t, *c)
    return g


def paint_shape(ctx, color, outline=True, strength=0.28, width=OUTLINE_PX):
    """Fill the current path softly and stroke it with the dark outline, consuming the path."""
    if isinstance(color, cairo.Pattern):
        ctx.set_source(color)
    else:
        ctx.set_source(soft(ctx, color, strength))
    if outline:
        ctx.fill_preserve()
        stroke(ctx, width)
    else:
        ctx.fill()


def paint_union(ctx, fill, width=OUTLINE_PX):
    """Fill overlapping sub-paths as one shape: the outline goes under the fill, so only its outside shows."""
    path = ctx.copy_path()
    if not isinstance(fill, cairo.Pattern):
        fill = soft(ctx, fill)
    stroke(ctx, width * 2)
    ctx.append_path(path)
    ctx.set_source(fill)
    ctx.fill()


def stroke(ctx, width=OUTLINE_PX, color=OUTLINE, alpha=1.0):
    ctx.set_source_rgba(*color, alpha)
    ctx.set_line_width(px(ctx, width))
    ctx.stroke()


def flat(ctx, color, alpha=1.0):
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def sunburst(ctx, cx, cy, inner, outer, reach, rays, alpha):
    """The warm glow behind the title, with pale rays out to reach; the page's icon shares it."""
    g = cairo.RadialGradient(cx, cy, inner, cx, cy, outer)
    g.add_color_stop_rgb(0, *hexc("fff0a0"))
    g.add_color_stop_rgb(1, *hexc("ff8a2a"))
    ctx.set_source(g)
    ctx.paint()
    for i in range(rays):
        a = i * 2 * math.pi / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, reach, a, a + math.pi / rays)
        ctx.close_path()
        flat(ctx, (1, 1, 1), alpha)


def highlight(ctx, cx, cy, rx, ry, angle=-0.6, alpha=0.85):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ellipse(ctx, 0, 0, rx, ry)
    ctx.restore()
    flat(ctx, WHITE, alpha)


def shadow(ctx, cx, cy, rx, ry, alpha=0.22):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    circle(ctx, 0, 0, 1)
    ctx.fill()
    ctx.restore()


# ---- text ----------------------------------------------------------------

def text(ctx, s, cx, cy, size, fill, outline_px=6, slant=cairo.FONT_SLANT_NORMAL):
    """Bold outlined text centred on (cx, cy); the outline is drawn under the fill so letters stay fat."""
    ctx.select_font_face(FONT, slant, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    xb, yb, tw, th, _, _ = ctx.text_extents(s)
    ctx.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
    ctx.text_path(s)
    path = ctx.copy_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(px(ctx, outline_px * 2))
    ctx.stroke()
    ctx.append_path(path)
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgb(*fill)
    ctx.fill()
    return cy - th / 2, cy + th / 2
