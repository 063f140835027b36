"""Soft drop shadows cast by a picture's own silhouette, for pieces that rest on something."""
import cairo
import numpy as np

from draw import canvas, pixels

TONE = (0.18, 0.09, 0.04)


def _alpha(surface):
    return pixels(surface)[..., 3] / 255.0


def _blur(a, radius):
    """Three box blurs in a row approximate a gaussian and keep the result exact for the same input."""
    k = np.ones(2 * radius + 1) / (2 * radius + 1)
    for _ in range(3):
        a = np.apply_along_axis(lambda r: np.convolve(r, k, mode="same"), 1, a)
        a = np.apply_along_axis(lambda c: np.convolve(c, k, mode="same"), 0, a)
    return a


def _mask(a):
    h, w = a.shape
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, w)
    data = np.zeros((h, stride), np.uint8)
    data[:, :w] = np.clip(a * 255 + 0.5, 0, 255).astype(np.uint8)
    return cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_A8, w, h, stride)


def cast(picture, dx, dy, radius=4, strength=0.35, lift=0):
    """The picture, raised by `lift`, over its blurred silhouette moved by (dx, dy), on a canvas of the same size."""
    w, h = picture.get_width(), picture.get_height()
    dy -= lift
    a = np.zeros((h, w))
    src = _alpha(picture)
    a[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        src[max(-dy, 0):h - max(dy, 0), max(-dx, 0):w - max(dx, 0)]
    out, ctx = canvas(w, h)
    ctx.set_source_rgba(*TONE, strength)
    ctx.mask_surface(_mask(_blur(a, radius)))
    ctx.set_source_surface(picture, 0, -lift)
    ctx.paint()
    return out
