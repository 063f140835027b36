"""The background tune: 16 bars at 120 bpm in C major, rendered so its end flows into its start."""
import random

import numpy as np

from audio import seconds, partials, noise, bandpass, mix_at, fade_edges, normalise, envelope

BPM = 120
BEAT = 60 / BPM
BARS = 16
LENGTH = seconds(BARS * 4 * BEAT)

# I - V - vi - IV, as MIDI root and chord notes.
PROGRESSION = [(48, (60, 64, 67)), (43, (59, 62, 67)), (45, (60, 64, 69)), (41, (60, 65, 69))]
SCALE = [60, 62, 64, 67, 69, 72, 74, 76, 79]


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def _melody_bar(rnd, chord):
    """Eight eighth-notes leaning on chord tones, with a rest now and then to breathe."""
    notes = []
    for step in range(8):
        if step % 4 == 3 and rnd.random() < 0.5:
            notes.append(None)
            continue
        pool = [n for n in SCALE if (n % 12) in {c % 12 for c in chord}] if step % 2 == 0 else SCALE
        notes.append(rnd.choice(pool))
    return notes


def _phrases():
    rnd = random.Random(11)
    a = [_melody_bar(rnd, PROGRESSION[i][1]) for i in range(4)]
    b = [_melody_bar(rnd, PROGRESSION[i][1]) for i in range(4)]
    a2 = a[:3] + [_melody_bar(rnd, PROGRESSION[3][1])]
    return a + a2 + b + a


def _drums(buf):
    kick = partials(110, 0.22, [1], 18, 0.001, sweep=45)
    hat = bandpass(noise(seconds(0.05), 5), 6000, None) * envelope(seconds(0.05), 0.001, 70) * 0.25
    clap = bandpass(noise(seconds(0.14), 6), 900, 5000) * envelope(seconds(0.14), 0.001, 30) * 0.35
    for beat in range(BARS * 4):
        start = seconds(beat * BEAT)
        mix_at(buf, kick * (0.9 if beat % 2 == 0 else 0.0), start, wrap=True)
        if beat % 2 == 1:
            mix_at(buf, clap, start, wrap=True)
        mix_at(buf, hat, start + seconds(BEAT / 2), wrap=True)


def render():
    buf = np.zeros(LENGTH)
    melody = _phrases()
    for bar in range(BARS):
        root, chord = PROGRESSION[bar % 4]
        bar_start = bar * 4 * BEAT
        for beat in range(4):
            bass_note = root if beat % 2 == 0 else root + 7
            mix_at(buf, 0.32 * partials(hz(bass_note), 0.45, [1, 0.4, 0.15], 6), seconds(bar_start + beat * BEAT),
                   wrap=True)
            for n in chord:
                mix_at(buf, 0.05 * partials(hz(n), 0.4, [1, 0.3], 7, 0.01),
                       seconds(bar_start + beat * BEAT + BEAT / 2), wrap=True)
        for step, note in enumerate(melody[bar]):
            if note is not None:
                tone = partials(hz(note), 0.5, [1, 0, 0.25, 0.12], 7, 0.003)
                mix_at(buf, 0.22 * tone, seconds(bar_start + step * BEAT / 2), wrap=True)
    _drums(buf)
    return fade_edges(normalise(buf, 0.8), ms=3.0)
