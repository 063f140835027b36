"""Spoken lines: espeak-ng with a bright female variant, lifted in pitch and warmed by sox."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from audio import fade_edges, normalise

LINES = {
    "title.mp3": "Kor-vash!",
    "i look so doffrents.mp3": "I look so different!",
    "i loved it.mp3": "I loved it!",
    "its amazing.mp3": "It's amazing!",
    "its beautiful.mp3": "It's beautiful!",
    "its much better now.mp3": "It's much better now!",
    "wow.mp3": "Wow!",
}


def speak(line):
    with tempfile.TemporaryDirectory() as tmp:
        raw, out = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "out.wav")
        subprocess.run(["espeak-ng", "-v", "en-us+Annie", "-p", "78", "-s", "150", "-a", "160", "-w", raw, line],
                       check=True)
        subprocess.run(["sox", "-R", "-D", raw, "-r", "44100", "-b", "16", out,
                        "gain", "-8", "pitch", "250", "highpass", "140", "treble", "+3", "3500", "reverb", "12", "50", "40",
                        "norm", "-1", "pad", "0.03", "0.05"], check=True)
        with wave.open(out) as w:
            pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return fade_edges(normalise(pcm / 32768.0), ms=3)
