#!/usr/bin/env python3
"""Writes the game's small synthesised sounds next to this script (16-bit mono WAV, 22050 Hz).

    python3 content/Sounds/generate.py

pop.wav     a soft pop: a sine that drops from 900 to 300 Hz in 0.12 s
coin.wav    a two-note chime, B5 then E6, ringing out over 0.45 s
whoosh.wav  a breath of filtered noise that swells and fades over 0.5 s
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in samples))


def pop(seconds=0.12):
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        freq = 300 + 600 * math.exp(-t * 30)
        phase += 2 * math.pi * freq / RATE
        attack = min(1.0, t / 0.003)
        out.append(math.sin(phase) * attack * math.exp(-t * 28))
    return out


def coin(seconds=0.45):
    def note(f, t, decay):
        if t < 0:
            return 0.0
        env = min(1.0, t / 0.004) * math.exp(-t * decay)
        return env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))

    n = int(seconds * RATE)
    return [note(987.77, i / RATE, 20) + note(1318.51, i / RATE - 0.08, 7) for i in range(n)]


def whoosh(seconds=0.5):
    out, seed, low = [], 12345, 0.0
    n = int(seconds * RATE)
    for i in range(n):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = seed / 0x3FFFFFFF - 1.0
        x = i / n
        cutoff = 0.02 + 0.25 * math.sin(math.pi * x)  # the filter opens and closes again
        low += cutoff * (noise - low)
        out.append(low * math.sin(math.pi * x) ** 2)
    return out


if __name__ == "__main__":
    write("pop", pop())
    write("coin", coin())
    write("whoosh", whoosh())
