"""Buttons, panels, bars, prompts and the title: the pieces of the interface laid over the scenes."""
import math

import cairo

import foods_meat
import foods_veg
import glyphs
from cook import render
from draw import (canvas, hexc, circle, rrect, ellipse, paint_shape, stroke, flat, highlight, text, vgrad,
                  lighter, darker, OUTLINE)

ORANGE = hexc("ff8c2a")
GREEN = hexc("53c23b")
BLUE = hexc("3aa7f0")
RED = hexc("f0493a")
YELLOW = hexc("ffc928")
CREAM = hexc("fff3d6")


def round_button(w, h, color, glyph, glyph_scale=0.5):
    surface, ctx = canvas(w, h)
    r = min(w, h) / 2 - 3
    circle(ctx, w / 2, h / 2 + 2, r - 1)
    flat(ctx, darker(color, 0.35))
    circle(ctx, w / 2, h / 2 - 1, r - 3)
    paint_shape(ctx, color)
    circle(ctx, w / 2, h / 2 - 1, r * 0.8)
    stroke(ctx, 2.5, lighter(color, 0.35), 0.8)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(r * glyph_scale * 1.6, r * glyph_scale * 1.6)
    glyph(ctx)
    ctx.restore()
    highlight(ctx, w / 2 - r * 0.45, h / 2 - r * 0.5, r * 0.28, r * 0.12, -0.7)
    return surface


def pill_button(w, h, color, label_glyph):
    surface, ctx = canvas(w, h)
    rrect(ctx, 4, 7, w - 8, h - 10, (h - 10) / 2)
    flat(ctx, darker(color, 0.35))
    rrect(ctx, 4, 3, w - 8, h - 10, (h - 10) / 2)
    paint_shape(ctx, color)
    ctx.save()
    ctx.translate(w / 2, h / 2 - 2)
    label_glyph(ctx, h)
    ctx.restore()
    highlight(ctx, 30, 16, 14, 5, -0.2)
    return surface


def _group_glyph(drawer):
    """Draws a food piece as the button's symbol, so the groups are told apart without words."""
    from cook import Cook

    def glyph(ctx, h):
        s = h * 0.8 / 100
        ctx.scale(s, s)
        ctx.translate(-50, -50)
        drawer(ctx, Cook(1))
    return glyph


def group_buttons():
    import foods_meat
    import foods_sea
    import foods_veg
    drawers = [foods_veg.cherry_tomato, foods_meat.sausage, foods_sea.shrimp]
    colors = [GREEN, RED, BLUE]
    return {f"view_{i}_btn.png": (lambda d=d, c=c: pill_button(180, 80, c, _group_glyph(d)))
            for i, (d, c) in enumerate(zip(drawers, colors), 1)}


def panel(w, h, color, border, radius=30):
    surface, ctx = canvas(w, h)
    rrect(ctx, 4, 4, w - 8, h - 8, radius)
    ctx.set_source(vgrad(0, h, [(0, lighter(color, 0.2)), (1, darker(color, 0.08))]))
    ctx.fill_preserve()
    stroke(ctx, 4)
    rrect(ctx, 14, 14, w - 28, h - 28, radius - 10)
    stroke(ctx, 4, border, 0.9)
    highlight(ctx, 50, 22, 28, 5, -0.05, 0.6)
    return surface


def dish_panel():
    surface, ctx = canvas(640, 430)
    rrect(ctx, 2, 20, 636, 408, 36)
    ctx.set_source(vgrad(20, 430, [(0, hexc("d99552")), (1, hexc("9c5a2a"))]))
    ctx.fill_preserve()
    stroke(ctx, 4)
    for y in (110, 200, 290, 380):
        ctx.move_to(20, y)
        ctx.curve_to(200, y - 6, 420, y + 6, 620, y)
        stroke(ctx, 2, hexc("7a4520"), 0.35)
    rrect(ctx, 18, 36, 604, 376, 26)
    stroke(ctx, 3, hexc("f3c58a"), 0.8)
    rrect(ctx, 120, 2, 400, 36, 18)
    paint_shape(ctx, hexc("f6a33a"))
    highlight(ctx, 160, 14, 22, 5, -0.05, 0.7)
    return surface


TITLE_PIECES = (foods_veg.red_pepper, foods_veg.corn, foods_veg.cherry_tomato, foods_veg.green_pepper,
                foods_meat.meatball)


def title():
    """The name over a skewer of real pieces; a warm drop shadow lifts the letters off the sky."""
    surface, ctx = canvas(520, 260)
    ctx.move_to(40, 212)
    ctx.line_to(480, 212)
    stroke(ctx, 14)
    ctx.move_to(40, 212)
    ctx.line_to(480, 212)
    stroke(ctx, 7, hexc("e0b07a"))
    for i, drawer in enumerate(TITLE_PIECES):
        ctx.set_source_surface(render(drawer, 64, 64, 1, (100, 100)), 100 + i * 80 - 32, 180)
        ctx.paint()
    ctx.save()
    ctx.translate(265, 107)
    ctx.rotate(-0.04)
    text(ctx, "Qorvash", 0, 0, 100, (0.55, 0.25, 0.05), outline_px=7)
    ctx.restore()
    fill = vgrad(-40, 40, [(0, hexc("fff06a")), (0.5, hexc("ffc21f")), (1, hexc("ff7a1f"))])
    ctx.save()
    ctx.translate(260, 100)
    ctx.rotate(-0.04)
    text(ctx, "Qorvash", 0, 0, 100, fill, outline_px=7)
    ctx.restore()
    highlight(ctx, 90, 62, 18, 7, -0.5)
    return surface


def eat_it():
    surface, ctx = canvas(300, 100)
    rrect(ctx, 6, 8, 288, 86, 43)
    flat(ctx, darker(RED, 0.35))
    rrect(ctx, 6, 4, 288, 84, 42)
    paint_shape(ctx, RED)
    text(ctx, "Eat it!", 150, 46, 52, YELLOW, outline_px=5)
    highlight(ctx, 44, 22, 16, 5, -0.2)
    return surface


def progress_fill():
    surface, ctx = canvas(290, 36)
    rrect(ctx, 8, 8, 274, 20, 10)
    g = cairo.LinearGradient(8, 0, 282, 0)
    for t, c in ((0, "ffd23f"), (0.5, "ff9a2a"), (1, "f0493a")):
        g.add_color_stop_rgb(t, *hexc(c))
    ctx.set_source(g)
    ctx.fill()
    rrect(ctx, 14, 10, 262, 6, 3)
    flat(ctx, (1, 1, 1), 0.45)
    return surface


def progress_frame():
    surface, ctx = canvas(290, 36)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rrect(ctx, 2, 2, 286, 32, 16)
    rrect(ctx, 8, 8, 274, 20, 10)
    paint_shape(ctx, hexc("8a5a34"))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(ctx, 8, 8, 274, 20, 10)
    flat(ctx, (0.2, 0.1, 0.05), 0.25)
    highlight(ctx, 30, 6, 12, 2, 0, 0.6)
    return surface


def smiley():
    surface, ctx = canvas(50, 50)
    circle(ctx, 25, 25, 21)
    paint_shape(ctx, YELLOW)
    for x in (18, 32):
        ellipse(ctx, x, 20, 2.8, 4)
        flat(ctx, OUTLINE)
    ctx.new_sub_path()
    ctx.arc(25, 26, 11, 0.3, math.pi - 0.3)
    stroke(ctx, 3)
    highlight(ctx, 15, 12, 5, 2.5, -0.6)
    return surface


def hand_pointer():
    from character import SKIN
    surface, ctx = canvas(100, 130)
    ctx.translate(50, 70)
    ctx.rotate(-0.25)
    rrect(ctx, -11, -62, 22, 70, 11)
    paint_shape(ctx, SKIN)
    for i, x in enumerate((-4, 12, 26)):
        rrect(ctx, x - 26 + i * 2, -8, 20, 34, 10)
        paint_shape(ctx, SKIN, width=3)
    rrect(ctx, -30, -6, 60, 56, 22)
    paint_shape(ctx, SKIN)
    rrect(ctx, -28, 40, 56, 20, 8)
    paint_shape(ctx, hexc("3aa7f0"))
    highlight(ctx, -4, -50, 3.5, 7, 0, 0.8)
    return surface


def circle_hint():
    surface, ctx = canvas(150, 150)
    circle(ctx, 75, 75, 62)
    flat(ctx, (1, 1, 1), 0.18)
    for color, width in ((OUTLINE, 12), ((1, 1, 1), 6)):
        ctx.set_dash([18, 12])
        circle(ctx, 75, 75, 62)
        ctx.set_source_rgba(*color, 0.9)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.set_dash([])
    return surface


def category_icon(drawer):
    def make():
        from decor import draw_decoration
        surface, ctx = canvas(110, 110)
        circle(ctx, 55, 55, 50)
        paint_shape(ctx, CREAM)
        draw_decoration(ctx, drawer, 55, 57, 78)
        return surface
    return make


def sub_panel():
    surface = panel(580, 290, hexc("ffe6b0"), hexc("f6a33a"))
    ctx = cairo.Context(surface)
    for y in (95, 225):
        for i in range(4):
            rrect(ctx, 95 + i * 120 - 52, y - 52, 104, 104, 22)
            flat(ctx, hexc("f6c77a"), 0.45)
    return surface


def pictures():
    from decor import CATEGORY_ICONS
    out = {
        "play.png": lambda: round_button(200, 200, GREEN, glyphs.play, 0.55),
        "moreapp.png": lambda: pill_button(120, 100, BLUE, lambda ctx, h: (ctx.scale(28, 28), glyphs.grid(ctx))),
        "sounodn.png": lambda: round_button(100, 100, ORANGE, glyphs.speaker),
        "soundof.png": lambda: round_button(100, 100, ORANGE, lambda c: glyphs.speaker(c, False)),
        "setting_1.png": lambda: round_button(90, 90, BLUE, glyphs.gear),
        "setting_2.png": lambda: round_button(90, 90, BLUE, glyphs.home),
        "setting_3.png": lambda: round_button(90, 90, BLUE, glyphs.speaker),
        "Setting_3_off.png": lambda: round_button(90, 90, BLUE, lambda c: glyphs.speaker(c, False)),
        "setting_4.png": lambda: round_button(90, 90, BLUE, glyphs.share),
        "next_btn.png": lambda: round_button(100, 100, GREEN, glyphs.arrow),
        "restart.png": lambda: round_button(100, 100, ORANGE, glyphs.restart),
        "penal_close_btn.png": lambda: round_button(60, 60, RED, glyphs.cross, 0.45),
        "main_title.png": title,
        "Eat_it.png": eat_it,
        "progress_bar_1.png": progress_fill,
        "progress_bar_2.png": progress_frame,
        "smily.png": smiley,
        "hand_indigation.png": hand_pointer,
        "circle_hint.png": circle_hint,
        "dish_penal.png": dish_panel,
        "LEVEL_3_main_panel.png": lambda: panel(600, 150, hexc("ffd98a"), hexc("f6a33a")),
        "LEVEL_3_SUB_panel.png": sub_panel,
    }
    out.update(group_buttons())
    for i, drawer in enumerate(CATEGORY_ICONS, 1):
        out[f"main_penal_icon_{i}.png"] = category_icon(drawer)
    return out
