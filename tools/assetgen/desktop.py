"""The desktop player's overlay pictures, kept in assets/desktop/: dialog panels with their titles,
labelled answer buttons, the two full-screen ad cards, the banner strip, the loading card and bar,
the share-sheet frame, the notice of a link that could not be opened, and the glyph sheet the
overlays write their changing lines with. Every label is written out, so a player can read what each
box does."""
import math
import os

import cairo

import glyphs
from draw import (canvas, hexc, circle, rrect, star, paint_shape, stroke, flat, highlight, text, vgrad,
                  lighter, darker, OUTLINE, FONT, WHITE)
from ui import ORANGE, GREEN, BLUE, RED, YELLOW, CREAM

GREY = hexc("9aa3ad")
PURPLE = hexc("8e5bd8")
BROWN = hexc("8a5a34")
FOLDER = "desktop"


def fitted_size(ctx, s, size, width):
    """The font size, at most `size`, at which the bold text fits into `width`."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    measured = ctx.text_extents(s)[2]
    return size if measured <= width else size * width / measured


def label(ctx, s, cx, cy, size, width, fill=WHITE, outline_px=5):
    """Fitted text centred on its letters above the line, so "Stay" sits as level as "Leave"."""
    size = fitted_size(ctx, s, size, width)
    ctx.set_font_size(size)
    _, yb, _, th, _, _ = ctx.text_extents(s)
    text(ctx, s, cx, cy + (yb + th) / 2, size, fill, outline_px)


def card(ctx, x, y, w, h, color, radius):
    """A rounded card with a dark lip under it, a soft top-lit gradient and a light inner rim."""
    rrect(ctx, x, y + 6, w, h - 6, radius)
    flat(ctx, darker(color, 0.35))
    rrect(ctx, x, y, w, h - 6, radius)
    ctx.set_source(vgrad(y, y + h, [(0, lighter(color, 0.3)), (0.6, color), (1, darker(color, 0.1))]))
    ctx.fill_preserve()
    stroke(ctx, 4)
    rrect(ctx, x + 9, y + 9, w - 18, h - 24, max(radius - 8, 4))
    stroke(ctx, 3, lighter(color, 0.45), 0.8)


def button(w, h, color, words):
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, color, (h - 8) / 2)
    label(ctx, words, w / 2, h / 2 - 2, h * 0.46, w - 70)
    highlight(ctx, 44, 22, 20, 6, -0.15, 0.7)
    return surface


def dialog_panel(w, h, title, ornament):
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, CREAM, 34)
    rrect(ctx, 30, 24, w - 60, 66, 33)
    paint_shape(ctx, ORANGE)
    label(ctx, title, w / 2, 56, 34, w - 100)
    highlight(ctx, 62, 38, 16, 5, -0.1, 0.7)
    ornament(ctx, w / 2, 122)
    return surface


def three_stars(ctx, cx, cy):
    for i, (dx, r) in enumerate(((-58, 20), (0, 26), (58, 20))):
        star(ctx, cx + dx, cy - (4 if i == 1 else 0), r, r * 0.48)
        paint_shape(ctx, YELLOW, width=3)


def door(ctx, cx, cy):
    rrect(ctx, cx - 20, cy - 28, 40, 56, 6)
    paint_shape(ctx, hexc("c9823f"), width=3)
    circle(ctx, cx + 10, cy + 2, 4)
    flat(ctx, YELLOW)
    ctx.move_to(cx + 34, cy)
    ctx.line_to(cx + 62, cy)
    stroke(ctx, 9)
    ctx.save()
    ctx.translate(cx + 66, cy)
    ctx.scale(16, 16)
    glyphs.arrow(ctx)
    ctx.restore()


def sunburst(ctx, cx, cy, radius, color, rays=16):
    for i in range(rays):
        a = i * 2 * math.pi / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, radius, a, a + math.pi / rays)
        ctx.close_path()
    flat(ctx, lighter(color, 0.55), 0.6)


def ad_card(headline, color, badge_color, emblem):
    w, h = 520, 536
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, lighter(color, 0.75), 36)
    ctx.save()
    rrect(ctx, 22, 22, w - 44, h - 56, 26)
    ctx.clip()
    sunburst(ctx, w / 2, 250, 360, color)
    ctx.restore()
    rrect(ctx, 150, 30, 220, 60, 30)
    paint_shape(ctx, badge_color)
    label(ctx, "AD", w / 2, 60, 36, 160)
    label(ctx, headline, w / 2, 136, 54, w - 80, YELLOW, 6)
    emblem(ctx, w / 2, 272)
    rrect(ctx, 40, 380, w - 80, 120, 30)
    paint_shape(ctx, badge_color)
    label(ctx, "Advertisement", w / 2, 416, 38, w - 130)
    label(ctx, "tap to close", w / 2, 464, 30, w - 130, CREAM, 4)
    highlight(ctx, 72, 400, 18, 5, -0.1, 0.6)
    return surface


def gift(ctx, cx, cy):
    rrect(ctx, cx - 70, cy - 30, 140, 100, 12)
    paint_shape(ctx, RED)
    rrect(ctx, cx - 80, cy - 62, 160, 38, 10)
    paint_shape(ctx, lighter(RED, 0.15))
    rrect(ctx, cx - 14, cy - 62, 28, 132, 4)
    paint_shape(ctx, YELLOW, width=3)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * 26, cy - 78)
        ctx.scale(side, 1)
        ctx.move_to(-22, 14)
        ctx.curve_to(-4, -26, 40, -20, 4, 14)
        ctx.close_path()
        ctx.restore()
        paint_shape(ctx, YELLOW, width=3)


def big_star(ctx, cx, cy):
    star(ctx, cx, cy, 95, 44)
    paint_shape(ctx, YELLOW)
    highlight(ctx, cx - 20, cy - 40, 12, 5, -0.6)


def banner():
    w, h = 600, 60
    surface, ctx = canvas(w, h)
    card(ctx, 3, 3, w - 6, h - 6, YELLOW, 22)
    rrect(ctx, 16, 13, 56, 30, 15)
    paint_shape(ctx, RED, width=3)
    label(ctx, "AD", 44, 28, 20, 40, outline_px=3)
    label(ctx, "Ad banner", w / 2 + 20, 28, 34, w - 200, WHITE, 4)
    return surface


def loading_card():
    w, h = 460, 180
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, CREAM, 30)
    label(ctx, "Loading...", w / 2, 50, 40, w - 80, ORANGE, 5)
    return surface


def bar_frame():
    w, h = 400, 40
    surface, ctx = canvas(w, h)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rrect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    rrect(ctx, 5, 5, w - 10, h - 10, (h - 10) / 2)
    paint_shape(ctx, BROWN)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(ctx, 5, 5, w - 10, h - 10, (h - 10) / 2)
    flat(ctx, (0.2, 0.1, 0.05), 0.3)
    return surface


def bar_fill():
    w, h = 390, 30
    surface, ctx = canvas(w, h)
    rrect(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2)
    g = cairo.LinearGradient(0, 0, w, 0)
    for t, c in ((0, "ffd23f"), (0.5, "ff9a2a"), (1, "f0493a")):
        g.add_color_stop_rgb(t, *hexc(c))
    ctx.set_source(g)
    ctx.fill()
    rrect(ctx, 10, 5, w - 20, 7, 3.5)
    flat(ctx, WHITE, 0.45)
    return surface


# The glyph sheet: printable ASCII from the space on, GLYPH_COLUMNS to a row, each in a cell of
# GLYPH_CELL pixels, dark on clear, for the overlays' lines that change (a path, a link).
GLYPH_CELL = (20, 34)
GLYPH_COLUMNS = 16
GLYPHS = "".join(chr(c) for c in range(32, 127))
MONO = "DejaVu Sans Mono"


def glyph_sheet():
    cw, ch = GLYPH_CELL
    rows = (len(GLYPHS) + GLYPH_COLUMNS - 1) // GLYPH_COLUMNS
    surface, ctx = canvas(cw * GLYPH_COLUMNS, ch * rows)
    ctx.select_font_face(MONO, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(ch * 0.82)
    ascent = ctx.font_extents()[0]
    ctx.set_source_rgb(*OUTLINE)
    for i, g in enumerate(GLYPHS):
        x, y = (i % GLYPH_COLUMNS) * cw, (i // GLYPH_COLUMNS) * ch
        advance = ctx.text_extents(g)[4]
        ctx.move_to(x + (cw - advance) / 2, y + (ch - ctx.font_extents()[2]) / 2 + ascent)
        ctx.show_text(g)
    return surface


# The share frame's window for the picture, and under it the panel its path is written on.
SHARE_WINDOW = (18, 18, 304, 394)
SHARE_TEXT = (18, 420, 304, 82)


def share_frame():
    w, h = 340, 600
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, WHITE, 26)
    for (x, y, bw, bh), paper in ((SHARE_WINDOW, hexc("e9e2d4")), (SHARE_TEXT, hexc("fbf6ea"))):
        rrect(ctx, x, y, bw, bh, 12)
        flat(ctx, paper)
        rrect(ctx, x, y, bw, bh, 12)
        stroke(ctx, 3, OUTLINE, 0.6)
    rrect(ctx, 20, 512, w - 40, 70, 35)
    paint_shape(ctx, BLUE)
    label(ctx, "Shared!", w / 2, 536, 30, w - 90)
    label(ctx, "Tap to close", w / 2, 564, 20, w - 90, CREAM, 3)
    return surface


def link_notice():
    """The card shown when the desktop has nothing to open a link with; the link is written under its title."""
    w, h = 460, 330
    surface, ctx = canvas(w, h)
    card(ctx, 4, 4, w - 8, h - 8, CREAM, 34)
    rrect(ctx, 30, 24, w - 60, 66, 33)
    paint_shape(ctx, ORANGE)
    label(ctx, "Could not open", w / 2, 57, 34, w - 110)
    label(ctx, "the store page", w / 2, 128, 34, w - 80, ORANGE, 4)
    rrect(ctx, 30, 162, w - 60, 80, 12)
    flat(ctx, hexc("fbf6ea"))
    rrect(ctx, 30, 162, w - 60, 80, 12)
    stroke(ctx, 3, OUTLINE, 0.6)
    label(ctx, "Tap to close", w / 2, 280, 24, w - 110, BLUE, 3)
    return surface


def pictures():
    return {
        "panel_rating.png": lambda: dialog_panel(460, 510, "Enjoying the game?", three_stars),
        "panel_exit.png": lambda: dialog_panel(460, 390, "Leave the game?", door),
        "button_rate.png": lambda: button(360, 90, GREEN, "Rate it!"),
        "button_later.png": lambda: button(360, 90, GREY, "Later"),
        "button_decline.png": lambda: button(360, 90, RED, "No thanks"),
        "button_stay.png": lambda: button(360, 90, GREEN, "Stay"),
        "button_leave.png": lambda: button(360, 90, RED, "Leave"),
        "ad_interstitial.png": lambda: ad_card("Great games!", ORANGE, RED, big_star),
        "ad_host.png": lambda: ad_card("Host ad", PURPLE, BLUE, gift),
        "banner.png": banner,
        "loading_card.png": loading_card,
        "loading_frame.png": bar_frame,
        "loading_fill.png": bar_fill,
        "share_frame.png": share_frame,
        "notice_link.png": link_notice,
        "glyphs.png": glyph_sheet,
    }


def write_all(out):
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, make in sorted(pictures().items()):
        make().write_to_png(os.path.join(folder, name))
