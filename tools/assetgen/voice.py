"""Spoken lines: festival's HTS voice, a little quicker and brighter, trimmed and set to the pack's level."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from audio import HEARD_DB, fade_edges, level, seconds

LINES = {
    "title.mp3": "Kor vash!",
    "i look so doffrents.mp3": "I look so different!",
    "i loved it.mp3": "I loved it!",
    "its amazing.mp3": "It's amazing!",
    "its beautiful.mp3": "It's beautiful!",
    "its much better now.mp3": "It's much better now!",
    "wow.mp3": "Wow!",
}

VOICE = "(voice_cmu_us_slt_arctic_hts)"
# Speaking rate of the voice model, then a resampling speed-up that lifts pitch and formants by a third
# of a semitone: a lighter, brighter speaker. Twice that lift already costs "I look so different" its
# clarity to a recogniser.
SPEAKING_RATE = 1.05
SPEED = 1.02
# Warmth under 250 Hz and a little presence above 4 kHz; rumble and DC go under 90 Hz. The gentle
# compression over -20 dB evens the lines out, so that a one-word line is as loud as a sentence.
SHAPING = ["highpass", "90", "bass", "+2", "250", "treble", "+2", "4000",
           "compand", "0.002,0.1", "-40,-40,-20,-16,0,-10"]
ONSET_DB = -40.0
LEAD_IN, TAIL = 0.01, 0.06


def _synthesise(line, tmp):
    raw, out = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "out.wav")
    rate = f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {SPEAKING_RATE}))))'
    subprocess.run(["text2wave", "-eval", VOICE, "-eval", rate, "-o", raw], input=line.encode(), check=True)
    subprocess.run(["sox", "-R", "-D", raw, "-r", "44100", "-b", "16", out, "gain", "-6", "speed", str(SPEED),
                    *SHAPING], check=True)
    with wave.open(out) as w:
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2") / 32768.0


def _trim(x):
    """Cuts the silence before the first and after the last sound louder than ONSET_DB under the peak."""
    loud = np.flatnonzero(np.abs(x) >= np.max(np.abs(x)) * 10 ** (ONSET_DB / 20))
    start = max(0, loud[0] - seconds(LEAD_IN))
    return np.concatenate([x[start:loud[-1] + 1], np.zeros(seconds(TAIL))])


def speak(line):
    with tempfile.TemporaryDirectory() as tmp:
        pcm = _synthesise(line, tmp)
    return fade_edges(level(_trim(pcm), HEARD_DB), ms=3)
