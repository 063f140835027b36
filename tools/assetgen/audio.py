"""Sample buffers, envelopes, filters and mp3 encoding shared by the music, effects and voices."""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
# The active level (see active_rms) of every effect and spoken line, in dBFS; a peak ceiling of -1 dBFS
# leaves the soft, spiky sounds (grains, crunch) below it.
HEARD_DB = -15.0


def seconds(n):
    return int(round(n * RATE))


def envelope(n, attack, decay_rate):
    t = np.arange(n) / RATE
    env = np.exp(-t * decay_rate)
    a = max(1, seconds(attack))
    env[:a] *= np.linspace(0, 1, a)
    return env


def partials(freq, duration, weights, decay_rate, attack=0.004, sweep=None):
    """Sum of harmonics with a decaying envelope; `sweep` bends the pitch from freq to that value."""
    n = seconds(duration)
    t = np.arange(n) / RATE
    f = freq if sweep is None else freq * (sweep / freq) ** (t / duration)
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(f, t.shape)) / RATE
    out = sum(w * np.sin(phase * (i + 1)) for i, w in enumerate(weights) if w)
    return out * envelope(n, attack, decay_rate)


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def bandpass(x, lo, hi, soft=0.25):
    """Circular FFT band filter: its output repeats seamlessly when the input does."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    gain = 1 / (1 + (lo / np.maximum(f, 1e-6)) ** (2 / soft)) if lo else np.ones_like(f)
    if hi:
        gain = gain / (1 + (f / hi) ** (2 / soft))
    return np.fft.irfft(spectrum * gain, len(x))


def resonant_sweep(x, f0, f1, q=4.0):
    """Two-pole band-pass whose centre glides from f0 to f1, for whooshes and swooshes."""
    n = len(x)
    freqs = f0 * (f1 / f0) ** (np.arange(n) / n)
    y = np.zeros(n)
    y1 = y2 = x1 = x2 = 0.0
    for i in range(n):
        w = 2 * np.pi * freqs[i] / RATE
        alpha = np.sin(w) / (2 * q)
        cw = np.cos(w)
        a0 = 1 + alpha
        v = (alpha * x[i] - alpha * x2 + 2 * cw * y1 - (1 - alpha) * y2) / a0
        x2, x1 = x1, x[i]
        y2, y1 = y1, v
        y[i] = v
    return y


def mix_at(buffer, sound, start, wrap=False):
    """Adds a sound into the buffer at a sample offset; with wrap, the overhang continues at the start."""
    end = start + len(sound)
    if not wrap:
        end = min(end, len(buffer))
        buffer[start:end] += sound[:end - start]
        return
    idx = np.arange(start, start + len(sound)) % len(buffer)
    np.add.at(buffer, idx, sound)


def fade_edges(x, ms=4.0):
    n = max(1, seconds(ms / 1000))
    x = x.copy()
    ramp = np.sin(np.linspace(0, np.pi / 2, n)) ** 2
    x[:n] *= ramp
    x[-n:] *= ramp[::-1]
    return x


def normalise(x, peak=0.89):
    m = np.max(np.abs(x))
    return x * (peak / m) if m else x


def active_rms(x, block=0.05, window_db=20.0):
    """RMS over the 50 ms blocks within 20 dB of the loudest: the level of the part that is heard."""
    n = seconds(block)
    count = len(x) // n
    if count == 0:
        return float(np.sqrt(np.mean(x ** 2)))
    blocks = np.sqrt(np.mean(x[:count * n].reshape(count, n) ** 2, axis=1))
    heard = blocks[blocks >= blocks.max() * 10 ** (-window_db / 20)]
    return float(np.sqrt(np.mean(heard ** 2)))


def level(x, rms_db, peak_db=-1.0):
    """Scales to the active RMS `rms_db` (dBFS), less when the peak would pass `peak_db`; removes DC first."""
    x = x - np.mean(x)
    rms, peak = active_rms(x), np.max(np.abs(x))
    if not peak:
        return x
    return x * min(10 ** (rms_db / 20) / rms, 10 ** (peak_db / 20) / peak)


def write_wav(path, x, rate=RATE):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode(x, path, kbps):
    """Mono 44.1 kHz constant-bit-rate mp3; with fixed flags lame gives the same bytes every run."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, x)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), "--cbr",
                        "-q", "2", "--resample", "44.1", wav, path], check=True)
