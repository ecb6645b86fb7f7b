#!/usr/bin/env python3
"""Writes the game's synthesised sounds next to this script (16-bit mono WAV, 44100 Hz).

    python3 content/Sounds/generate.py

Every tone is built by additive synthesis that leaves out each partial at or above 0.45 of the
sample rate (and fades partials in near that limit), so nothing folds back below half the rate.
The rate is the output device's, so the mixer plays the clips without resampling them.

pop.wav          a soft pop: a sine that drops from 900 to 300 Hz in 0.12 s
coin.wav         a two-note chime, B5 then E6, ringing out over 0.45 s
whoosh.wav       a breath of filtered noise that swells and fades over 0.5 s
click.wav        a short wooden tick for buttons
step.wav         a soft footfall: a low thump with a brush of noise
yelp.wav         a person's startled cry: a voice-like tone that leaps up and falls back
fall.wav         a body hitting the ground: a low thud and a scuff
win.wav          a rising major arpeggio on bells, C5 E5 G5 C6, with a held chord
lose.wav         a falling minor line, G4 E-flat4 C4, on a muted reed
music_menu.wav   a quiet 8-second loop: soft pads and a music-box line
music_level.wav  a quiet 8-second loop: a plucked bass and a light arpeggio
"""
import math
import os
import struct
import wave

RATE = 44100
LIMIT = 0.45 * RATE  # no partial at or above this frequency
HERE = os.path.dirname(os.path.abspath(__file__))
TAU = 2 * math.pi


def write(name, samples, level=0.8):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = level * 32767 / peak
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in samples))


def partial_gain(freq):
    """1 well below the limit, 0 at and above it, a smooth fade over the last 10 %."""
    if freq >= LIMIT:
        return 0.0
    start = 0.9 * LIMIT
    if freq <= start:
        return 1.0
    x = (LIMIT - freq) / (LIMIT - start)
    return x * x * (3 - 2 * x)


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def tone(out, start, seconds, freq, harmonics, attack, decay, gain=1.0, wrap=False, vibrato=0.0):
    """Adds a note to `out` from `start` seconds: harmonic k (1-based) at harmonics[k-1]."""
    n = int(seconds * RATE)
    first = int(start * RATE)
    phases = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(TAU * 5.5 * t))
        env = min(1.0, t / attack) * math.exp(-t * decay) * gain
        s = 0.0
        for k, amp in enumerate(harmonics, start=1):
            fk = f * k
            g = partial_gain(fk)
            if g == 0.0:
                break
            phases[k - 1] += TAU * fk / RATE
            s += amp * g * math.sin(phases[k - 1])
        at = first + i
        if wrap:
            at %= len(out)
        elif at >= len(out):
            break
        out[at] += s * env


def noise(seed):
    while True:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        yield seed / 0x3FFFFFFF - 1.0


def lowpassed_noise(n, cutoff_of, seed, poles=4):
    """Noise through four one-pole low-passes in a row (24 dB an octave) whose cutoff (Hz)
    follows cutoff_of(x), x in 0..1, so the noise too stays well below half the rate."""
    out, lows, source = [], [0.0] * poles, noise(seed)
    for i in range(n):
        a = 1 - math.exp(-TAU * cutoff_of(i / n) / RATE)
        s = next(source)
        for p in range(poles):
            lows[p] += a * (s - lows[p])
            s = lows[p]
        out.append(s)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def pop(seconds=0.12):
    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        freq = 300 + 600 * math.exp(-t * 30)
        phase += TAU * freq / RATE
        out.append(math.sin(phase) * min(1.0, t / 0.003) * math.exp(-t * 28))
    return out


def coin():
    out = silence(0.45)
    bell = [1.0, 0.3, 0.12, 0.05]
    tone(out, 0.0, 0.45, 987.77, bell, 0.004, 20)
    tone(out, 0.08, 0.37, 1318.51, bell, 0.004, 7)
    return out


def whoosh(seconds=0.5):
    n = int(seconds * RATE)
    body = lowpassed_noise(n, lambda x: 150 + 2400 * math.sin(math.pi * x), 12345)
    return [s * math.sin(math.pi * i / n) ** 2 for i, s in enumerate(body)]


def click():
    out = silence(0.06)
    tone(out, 0.0, 0.06, 1750, [1.0, 0.0, 0.35, 0.0, 0.15], 0.0008, 90)
    tone(out, 0.0, 0.06, 620, [1.0, 0.2], 0.0008, 60, gain=0.6)
    return out


def step():
    n = int(0.16 * RATE)
    scuff = lowpassed_noise(n, lambda x: 1800 * (1 - x) + 200, 777)
    out = [s * 0.6 * math.exp(-i / RATE * 35) for i, s in enumerate(scuff)]
    tone(out, 0.0, 0.16, 95, [1.0, 0.4, 0.15], 0.004, 30, gain=0.9)
    return out


def yelp():
    """A glide of a voice-like tone; formants near 700 and 1200 Hz shape the partials."""
    seconds = 0.42
    out, phases = [], [0.0] * 24
    for i in range(int(seconds * RATE)):
        t = i / RATE
        x = t / seconds
        f0 = 320 + 380 * math.sin(math.pi * min(1.0, x * 1.6)) ** 0.7  # up fast, down slower
        env = min(1.0, t / 0.02) * (1 - x) ** 1.5
        s = 0.0
        for k in range(1, len(phases) + 1):
            fk = f0 * k
            g = partial_gain(fk)
            if g == 0.0:
                break
            formant = math.exp(-((fk - 750) / 260) ** 2) + 0.6 * math.exp(-((fk - 1250) / 320) ** 2) + 0.05
            phases[k - 1] += TAU * fk / RATE
            s += g * formant / k ** 0.5 * math.sin(phases[k - 1])
        out.append(s * env)
    return out


def fall():
    n = int(0.5 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (70 + 60 * math.exp(-t * 20)) / RATE
        out[i] += math.sin(phase) * min(1.0, t / 0.003) * math.exp(-t * 12)
    scuff = lowpassed_noise(n, lambda x: 900 * (1 - x) + 120, 4242)
    for i, s in enumerate(scuff):
        t = i / RATE
        out[i] += 0.8 * s * math.exp(-t * 9)
    return out


BELL = [1.0, 0.45, 0.2, 0.12, 0.06, 0.03]
REED = [1.0, 0.5, 0.5, 0.3, 0.25, 0.15, 0.1, 0.06]


def win():
    out = silence(1.6)
    notes = [72, 76, 79, 84]
    for j, note in enumerate(notes):
        tone(out, 0.11 * j, 1.6 - 0.11 * j, midi(note), BELL, 0.005, 3.5)
    for note in (72, 76, 79):
        tone(out, 0.45, 1.15, midi(note), [1.0, 0.3, 0.1], 0.05, 2.2, gain=0.4)
    return out


def lose():
    out = silence(1.5)
    for j, note in enumerate([67, 63, 60]):
        held = 0.8 if j == 2 else 0.3
        tone(out, 0.28 * j, held + 0.4, midi(note), REED, 0.02, 4 if j < 2 else 2.2, vibrato=0.006 * j)
    return out


def loop(seconds, notes):
    """Notes (start, length, midi, harmonics, attack, decay, gain) on a circular buffer, so that the
    tails of the last notes ring into the start and the loop has no seam."""
    out = silence(seconds)
    for start, length, note, harmonics, attack, decay, gain in notes:
        tone(out, start, length, midi(note), harmonics, attack, decay, gain=gain, wrap=True)
    return out


PAD = [1.0, 0.25, 0.08]
MUSIC_BOX = [1.0, 0.0, 0.2, 0.0, 0.05]
PLUCK = [1.0, 0.6, 0.3, 0.15, 0.07]


def music_menu():
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G, two seconds each
    melody = [76, 72, 69, 72, 74, 72, 71, 67]
    notes = []
    for bar, chord in enumerate(chords):
        for note in chord:
            notes.append((2.0 * bar, 2.6, note, PAD, 0.4, 1.2, 0.22))
    for j, note in enumerate(melody):
        notes.append((1.0 * j, 1.2, note, MUSIC_BOX, 0.004, 3.0, 0.28))
    return loop(8.0, notes)


def music_level():
    bass = [45, 45, 41, 41, 36, 36, 43, 43]  # A F C G, on the beats of 120 per minute
    arpeggio = [(69, 72, 76), (65, 69, 72), (60, 64, 67), (67, 71, 74)]
    notes = []
    for beat in range(16):
        notes.append((0.5 * beat, 0.5, bass[beat // 2], PLUCK, 0.005, 6.0, 0.5))
    for bar, chord in enumerate(arpeggio):
        for j in range(8):
            notes.append((2.0 * bar + 0.25 * j, 0.4, chord[j % 3], MUSIC_BOX, 0.003, 9.0, 0.2))
    return loop(8.0, notes)


if __name__ == "__main__":
    write("pop", pop())
    write("coin", coin())
    write("whoosh", whoosh())
    write("click", click(), level=0.6)
    write("step", step(), level=0.5)
    write("yelp", yelp(), level=0.7)
    write("fall", fall())
    write("win", win())
    write("lose", lose())
    write("music_menu", music_menu(), level=0.5)
    write("music_level", music_level(), level=0.5)
