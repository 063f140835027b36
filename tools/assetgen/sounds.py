"""Writes every sound of the game as a mono 44.1 kHz mp3 with a bit rate that suits its kind."""
import os

import music
import sfx
import voice
from audio import encode

MUSIC_KBPS, LOOP_KBPS, EFFECT_KBPS, VOICE_KBPS = 96, 64, 56, 64


def write_all(out):
    encode(music.render(), os.path.join(out, "bg_sound.mp3"), MUSIC_KBPS)
    encode(sfx.sizzle(), os.path.join(out, "BBQskewer.mp3"), LOOP_KBPS)
    for name, make in sfx.EFFECTS.items():
        encode(make(), os.path.join(out, name), EFFECT_KBPS)
    for name, line in voice.LINES.items():
        encode(voice.speak(line), os.path.join(out, name), VOICE_KBPS)
