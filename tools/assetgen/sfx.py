"""Short interface effects and the grill sizzle, synthesised from tones and shaped noise."""
import random

import numpy as np

from audio import (RATE, HEARD_DB, seconds, partials, noise, bandpass, resonant_sweep, envelope, mix_at,
                   fade_edges, level, normalise)
from music import hz


def _pad(x, tail=0.02):
    return fade_edges(level(np.concatenate([x, np.zeros(seconds(tail))]), HEARD_DB), ms=2)


def tap():
    pop = partials(900, 0.08, [1, 0.3], 45, 0.001, sweep=620)
    return _pad(pop)


def button():
    buf = np.zeros(seconds(0.2))
    mix_at(buf, partials(hz(72), 0.1, [1, 0.2, 0.1], 30), 0)
    mix_at(buf, partials(hz(79), 0.12, [1, 0.2, 0.1], 30), seconds(0.06))
    return _pad(buf)


def choose():
    return _pad(partials(380, 0.18, [1, 0.4], 16, 0.003, sweep=980))


def stick_food():
    n = seconds(0.32)
    slide = resonant_sweep(noise(n, 1), 3500, 1200, 3) * envelope(n, 0.02, 9)
    buf = slide * 0.6
    mix_at(buf, partials(140, 0.12, [1, 0.3], 30, 0.001, sweep=80), seconds(0.2))
    return _pad(buf)


def whoosh(duration, f0, f1, seed):
    n = seconds(duration)
    shape = np.sin(np.linspace(0, np.pi, n)) ** 2
    return _pad(resonant_sweep(noise(n, seed), f0, f1, 2.5) * shape)


def grains(duration, seed, density, band):
    rnd = random.Random(seed)
    n = seconds(duration)
    buf = bandpass(noise(n, seed), band[0], band[1]) * 0.15
    tick = bandpass(noise(seconds(0.004), seed + 1), 3000, 12000) * envelope(seconds(0.004), 0, 900)
    for _ in range(int(density * duration)):
        mix_at(buf, tick * rnd.uniform(0.3, 1.0), rnd.randrange(0, n - len(tick)))
    fade = np.minimum(1, np.minimum(np.arange(n) / seconds(0.08), (n - np.arange(n)) / seconds(0.25)))
    return _pad(buf * fade)


def rub():
    n = seconds(0.75)
    t = np.arange(n) / RATE
    strokes = np.abs(np.sin(np.pi * t / 0.25)) ** 1.5
    return _pad(bandpass(noise(n, 21), 300, 2200) * strokes)


def sparkle():
    buf = np.zeros(seconds(1.0))
    for i, note in enumerate((96, 100, 103, 108, 103)):
        mix_at(buf, 0.4 * partials(hz(note), 0.6, [1, 0, 0, 0.2], 7, 0.002), seconds(0.07 * i))
    return _pad(buf)


def jingle():
    buf = np.zeros(seconds(1.0))
    for i, note in enumerate((72, 76, 79, 84)):
        mix_at(buf, partials(hz(note), 0.5 if i < 3 else 0.7, [1, 0, 0.3, 0.1], 6, 0.002), seconds(0.1 * i))
    return _pad(buf)


def fanfare():
    buf = np.zeros(seconds(1.2))
    brass = [1, 0.6, 0.45, 0.3, 0.2, 0.12]
    for start, notes, dur in ((0.0, (67,), 0.14), (0.15, (67,), 0.14), (0.3, (72, 76, 79), 0.85)):
        for note in notes:
            tone = partials(hz(note), dur, brass, 2.5, 0.02)
            vib = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * np.arange(len(tone)) / RATE)
            mix_at(buf, tone * vib * 0.5, seconds(start))
    return _pad(buf)


def crunch():
    buf = np.zeros(seconds(0.6))
    for i, start in enumerate((0.0, 0.16, 0.3)):
        n = seconds(0.12)
        burst = bandpass(noise(n, 40 + i), 900, 5000) * envelope(n, 0.002, 28)
        mix_at(buf, burst * (1.0 - 0.25 * i), seconds(start))
    return _pad(buf)


def sizzle(duration=8.0):
    """Shaped noise with crackles; every part repeats with the loop's period, so it loops without a seam."""
    n = seconds(duration)
    t = np.arange(n) / n
    hiss = bandpass(noise(n, 77), 2500, 9000, 0.4)
    swell = 0.8 + 0.12 * np.sin(2 * np.pi * 3 * t) + 0.08 * np.sin(2 * np.pi * 7 * t + 1)
    buf = hiss * swell * 0.35
    rnd = random.Random(78)
    for _ in range(int(duration * 22)):
        m = seconds(rnd.uniform(0.002, 0.008))
        pop = bandpass(noise(m + 64, rnd.randrange(1 << 30)), 1500, None)[:m] * envelope(m, 0, 600)
        mix_at(buf, pop * rnd.uniform(0.15, 0.6), rnd.randrange(n), wrap=True)
    return fade_edges(normalise(buf, 0.7), ms=3.0)


EFFECTS = {
    "tap button.mp3": tap,
    "button_general.mp3": button,
    "choose.mp3": choose,
    "stickfood.mp3": stick_food,
    "ingredients_fly_in.mp3": lambda: whoosh(0.55, 400, 3000, 31),
    "add sugar.mp3": lambda: grains(1.2, 50, 180, (4000, 12000)),
    "decoration_sprinkle.mp3": rub,
    "particle_sparkle.mp3": sparkle,
    "award stick_in.mp3": jingle,
    "all star .mp3": fanfare,
    "loading_3.mp3": lambda: whoosh(0.45, 2500, 500, 32),
    "eating.mp3": crunch,
}
