"""Packs each screen's pictures into one atlas page with its frame list (plist, format 2).

A page is at most 2048 x 2048. Every picture is trimmed of its fully transparent border but for
one transparent pixel, which a filtered sprite samples at its visible edge as it did before, and
keeps its pixels unrotated, with its edge pixels repeated into a border around it, so that a sprite
samples the same colours at its edges as from its own clamped texture. The frame list gives the
trimmed part's place in the whole picture (offset and source colour rectangle). The full-screen
backgrounds stay files of their own (they are opaque and drawn unblended), but for the grill yard's,
which shares the grill layers' page so that it and the back layer's opaque middle draw as one; the
particle pictures stay files too, which particle files name.

The grill yard and the back grill layer also get an opaque rectangle: the largest rectangle of the
trimmed part whose pixels, and every pixel a filtered sprite samples with them, are opaque. The
sprite draws it with blending off, in the draw call of the yard. (The front layer's would cost the
grilling stage an eleventh draw call: it lies over the fire, between other pages' pictures.)

A large picture with much clear space inside its trimmed box also gets a mesh: rectangles of the
trimmed part, beside each other and the opaque rectangle, outside of which every pixel a filtered
sprite samples is wholly transparent. An upright sprite draws only those.
"""
import fnmatch

import cairo
import numpy

MAX_SIDE = 2048
BORDER = 2

# Page name -> the picture name patterns it holds. A picture goes into the first page that
# matches it; pictures no page matches stay files of their own.
PAGES = [
    ("atlas_home", ["main_Character.png", "hand.png", "eye.png", "moreapp.png", "play.png",
                    "main_title.png", "sounodn.png", "soundof.png", "setting_*.png",
                    "Setting_3_off.png", "next_btn.png", "restart.png"]),
    # Every piece a plate of the strip may show, so that the strip draws from one page. The meat
    # rubbed with seasoning is the seasoning stage's own.
    ("atlas_skewer", ["dish_penal.png", "view_plate.png", "view_?_btn.png",
                      "view_1_dish_item_?_?.png", "view_1_dish_item_4_?_1.png"]),
    # The stick with the raw pieces on it, drawn one after the other. Their cooked states, which
    # only the grilling and the serving show, are on a page of their own: the skewer stage, which
    # a web page fetches while the home screen plays, waits for a quarter of the pieces' bytes.
    ("atlas_food", ["view_1_stick.png", "Stick_item_*_1.png"]),
    # The cooked pieces with the decorations: what the serving stage's bite canvas takes in, from
    # three pages (this, the stick's and the meat's), in a draw call each.
    ("atlas_plated", ["Stick_item_*.png", "v_3_main_item_*.png"]),
    # The grilling stage draws its bar, smiley and table right before its shakers: one page.
    ("atlas_seasoning", ["plastic.png", "view_1_wood.png", "view_1_bowl_?.png", "shup_?.png",
                         "bowl_item_?.png", "item_use_*.png", "hand_indigation.png",
                         "circle_hint.png", "progress_bar_?.png", "smily.png",
                         "view_2_table.png", "view_1_dish_item_4_?_2.png"]),
    ("atlas_grilling", ["vew_2_bg.png", "bbq_?.png"]),
    # The decorations' choices with the plate and the panels they are drawn between.
    ("atlas_serving", ["level_3_plate.png", "plat_main_item_*.png", "main_penal_icon_*.png",
                       "LEVEL_3_*_panel.png", "penal_close_btn.png", "Eat_it.png", "eat.png",
                       "sub_penal_item_*.png"]),
] + [
    # A stage shows one meat: its four cook states on a small page of their own.
    (f"atlas_meat_{meat}", [f"view_2_mite_{meat}_?.png"]) for meat in range(1, 9)
]


# Pages of pictures of about one width: packed in columns, so they stack instead of standing in
# one row as tall as the tallest.
COLUMN_PAGES = {"atlas_grilling"}

# Pictures whose opaque rectangle the frame list gives.
OPAQUE_CORES = ["vew_2_bg.png", "bbq_1.png"]

# A picture whose transparent cells of MESH_CELL pixels make up MESH_SAVING of it or more, and
# MESH_MIN_SAVED pixels, is drawn as the rectangles around its visible pixels only: at most
# MESH_MAX_RECTS of them, as many as the game's frame-list reader takes.
MESH_CELL = 16
MESH_SAVING = 0.10
MESH_MIN_SAVED = 8192
MESH_MAX_RECTS = 64


def page_of(name):
    for page, patterns in PAGES:
        if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
            return page
    return None


def shelf_pack(sizes, columns=False):
    """Places (name, w, h) cells on shelves, tallest first (or in columns, widest first); returns
    {name: (x, y)}, width, height."""
    if columns:
        places, height, width = shelf_pack([(n, h, w) for n, w, h in sizes])
        return {n: (y, x) for n, (x, y) in places.items()}, width, height
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    places, x, y, shelf, width = {}, 0, 0, 0, 0
    for name, w, h in order:
        if x + w > MAX_SIDE:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x, y)
        x += w
        shelf = max(shelf, h)
        width = max(width, x)
    height = y + shelf
    if width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError(f"pictures of {MAX_SIDE} x {MAX_SIDE} page overflow: {width} x {height}")
    return places, width, height


def visible_box(surface):
    """(x, y, w, h) of the pixels with any alpha, one transparent pixel around them kept where
    the picture has it; the whole picture when nothing in it shows."""
    alpha = alpha_of(surface)
    h, w = alpha.shape
    ys, xs = numpy.nonzero(alpha)
    if len(xs) == 0:
        return 0, 0, w, h
    x0, y0 = max(int(xs.min()) - 1, 0), max(int(ys.min()) - 1, 0)
    x1, y1 = min(int(xs.max()) + 2, w), min(int(ys.max()) + 2, h)
    return x0, y0, x1 - x0, y1 - y0


def alpha_of(surface):
    w, h = surface.get_width(), surface.get_height()
    surface.flush()
    rows = numpy.frombuffer(surface.get_data(), numpy.uint8).reshape(h, surface.get_stride())
    # ARGB32 is native-endian: on a little-endian machine the alpha is each pixel's last byte.
    return rows[:, 3:w * 4:4]


def with_neighbours(mask, combine):
    """Each pixel's value combined (all or any) with its eight neighbours' (a neighbour past the
    edge repeats the edge, as the page's border does): what a filtered sample there reads."""
    h, w = mask.shape
    padded = numpy.pad(mask, 1, mode="edge")
    out = mask.copy()
    for dy in range(3):
        for dx in range(3):
            out = combine(out, padded[dy:dy + h, dx:dx + w])
    return out


def opaque_rect(surface):
    """(x, y, w, h) of the largest rectangle whose pixels are opaque with all eight neighbours
    (a neighbour past the edge repeats the edge, as the page's border does), or None."""
    usable = with_neighbours(alpha_of(surface) == 255, numpy.logical_and)
    h, w = usable.shape
    if usable.all():
        return 0, 0, w, h
    best, heights = (0, 0, 0, 0), numpy.zeros(w, int)
    for y in range(h):
        heights = numpy.where(usable[y], heights + 1, 0)
        candidate = largest_under(heights, y)
        if candidate[2] * candidate[3] > best[2] * best[3]:
            best = candidate
    return best if best[2] else None


def largest_under(heights, bottom):
    """The largest rectangle standing on row `bottom` under its columns' heights of usable
    pixels, as (x, y, w, h); w is 0 for none."""
    best, stack = (0, 0, 0, 0), []
    for x, height in enumerate(heights.tolist() + [0]):
        start = x
        while stack and stack[-1][1] >= height:
            start, tall = stack.pop()
            if tall * (x - start) > best[2] * best[3]:
                best = (start, bottom - tall + 1, x - start, tall)
        stack.append((start, height))
    return best


def mesh_rects(surface, core):
    """The rectangles of the picture outside `core` (x, y, w, h, or None) that hold every pixel a
    filtered sample of a visible pixel reads: cells of a MESH_CELL grid, whose lines take in the
    core's edges, joined into runs along each row and runs of equal ends down the rows. None when
    they leave out less than MESH_SAVING of the picture or than MESH_MIN_SAVED pixels, or are
    more than MESH_MAX_RECTS."""
    needed = with_neighbours(alpha_of(surface) > 0, numpy.logical_or)
    h, w = needed.shape
    cx, cy, cw, ch = core or (0, 0, 0, 0)
    xs = sorted(set(range(0, w, MESH_CELL)) | {w} | ({cx, cx + cw} if core else set()))
    ys = sorted(set(range(0, h, MESH_CELL)) | {h} | ({cy, cy + ch} if core else set()))
    rects, open_runs = [], {}
    for top, bottom in zip(ys, ys[1:]):
        kept = [needed[top:bottom, left:right].any() and
                not (cx <= left and right <= cx + cw and cy <= top and bottom <= cy + ch)
                for left, right in zip(xs, xs[1:])]
        runs = {}
        for i, keep in enumerate(kept):
            if keep and (i == 0 or not kept[i - 1]):
                end = next((j for j in range(i, len(kept)) if not kept[j]), len(kept))
                runs[(xs[i], xs[end])] = open_runs.get((xs[i], xs[end]), top)
        rects += [(x0, y0, x1 - x0, top - y0) for (x0, x1), y0 in open_runs.items()
                  if (x0, x1) not in runs]
        open_runs = runs
    rects += [(x0, y0, x1 - x0, h - y0) for (x0, x1), y0 in open_runs.items()]
    left_out = w * h - cw * ch - sum(rw * rh for _, _, rw, rh in rects)
    if left_out < max(MESH_SAVING * w * h, MESH_MIN_SAVED) or len(rects) > MESH_MAX_RECTS:
        return None
    return sorted(rects, key=lambda r: (r[1], r[0]))


def trimmed(surface, box):
    x, y, w, h = box
    part = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(part)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.set_source_surface(surface, -x, -y)
    ctx.paint()
    part.flush()
    return part


def compose(surfaces, places, width, height):
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(page)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    for name, (x, y) in sorted(places.items()):
        surface = surfaces[name]
        w, h = surface.get_width(), surface.get_height()
        pattern = cairo.SurfacePattern(surface)
        pattern.set_extend(cairo.EXTEND_PAD)
        pattern.set_filter(cairo.FILTER_NEAREST)
        pattern.set_matrix(cairo.Matrix(x0=-(x + BORDER), y0=-(y + BORDER)))
        ctx.set_source(pattern)
        ctx.rectangle(x, y, w + 2 * BORDER, h + 2 * BORDER)
        ctx.fill()
    page.flush()
    return page


def frame_list(texture, places, surfaces, boxes, cores, meshes, width, height):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, (x, y) in sorted(places.items()):
        w, h = surfaces[name].get_width(), surfaces[name].get_height()
        tx, ty, tw, th = boxes[name]
        # Of the trimmed part's centre from the whole picture's, y up.
        ox, oy = number(tx + tw / 2 - w / 2), number(h / 2 - ty - th / 2)
        lines += [f'        <key>{name}</key>', '        <dict>',
                  '            <key>frame</key>',
                  f'            <string>{{{{{x + BORDER},{y + BORDER}}},{{{tw},{th}}}}}</string>',
                  '            <key>offset</key>', f'            <string>{{{ox},{oy}}}</string>']
        if cores.get(name):
            cx, cy, cw, ch = cores[name]
            lines += ['            <key>opaqueRect</key>',
                      f'            <string>{{{{{cx},{cy}}},{{{cw},{ch}}}}}</string>']
        if meshes.get(name):
            rects = ",".join(f"{{{{{mx},{my}}},{{{mw},{mh}}}}}" for mx, my, mw, mh in meshes[name])
            lines += ['            <key>meshRects</key>', f'            <string>{{{rects}}}</string>']
        lines += ['            <key>rotated</key>', '            <false/>',
                  '            <key>sourceColorRect</key>',
                  f'            <string>{{{{{tx},{ty}}},{{{tw},{th}}}}}</string>',
                  '            <key>sourceSize</key>', f'            <string>{{{w},{h}}}</string>',
                  '        </dict>']
    lines += ['    </dict>', '    <key>metadata</key>', '    <dict>',
              '        <key>format</key>', '        <integer>2</integer>',
              '        <key>realTextureFileName</key>', f'        <string>{texture}</string>',
              '        <key>size</key>', f'        <string>{{{width},{height}}}</string>',
              '        <key>textureFileName</key>', f'        <string>{texture}</string>',
              '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(lines).encode()


def number(value):
    """A whole number without its point, a half with it."""
    return int(value) if value == int(value) else value


def pack(surfaces):
    """{picture name: surface} -> ({file name: surface or plist bytes} of the pages, loose names)."""
    groups = {}
    loose = []
    for name in sorted(surfaces):
        page = page_of(name)
        if page is None:
            loose.append(name)
        else:
            groups.setdefault(page, []).append(name)
    files = {}
    for page, names in groups.items():
        boxes = {n: visible_box(surfaces[n]) for n in names}
        parts = {n: trimmed(surfaces[n], boxes[n]) for n in names}
        cores = {n: opaque_rect(parts[n]) for n in names
                 if any(fnmatch.fnmatchcase(n, pattern) for pattern in OPAQUE_CORES)}
        meshes = {n: mesh_rects(parts[n], cores.get(n)) for n in names}
        cells = [(n, boxes[n][2] + 2 * BORDER, boxes[n][3] + 2 * BORDER) for n in names]
        places, width, height = shelf_pack(cells, page in COLUMN_PAGES)
        texture = page + ".png"
        files[texture] = compose(parts, places, width, height)
        files[page + ".plist"] = frame_list(texture, places, surfaces, boxes, cores, meshes, width,
                                            height)
    return files, loose
