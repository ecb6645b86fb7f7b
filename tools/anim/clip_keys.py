"""Key helpers shared by the clip generators (content/Animations/<model>.json, the format of
src/platform/anim/animation_clip.h)."""
import json
import math
import pathlib


def keys(*pairs):
    return [[round(t, 4), [round(v, 4) for v in value]] for t, value in pairs]


def cycle(length, samples, fn):
    """Keys of a looping channel: fn(phase in 0..1) -> [x, y, z], the last key equal to the first."""
    return keys(*[(length * i / samples, fn(i / samples)) for i in range(samples + 1)])


def wave(phase, amplitude, offset=0.0, shift=0.0):
    return offset + amplitude * math.sin(2 * math.pi * (phase + shift))


def track(part, **channels):
    t = {"part": part}
    t.update(channels)
    return t


def write_clips(name, header, clips):
    """Writes content/Animations/<name>.json: one comment line, then the clips."""
    out = pathlib.Path(__file__).resolve().parents[2] / "content/Animations" / (name + ".json")
    body = json.dumps({"clips": clips}, separators=(",", ":"))
    out.write_text("// " + header + "\n" + body + "\n")
    print(f"wrote {out} ({len(clips)} clips)")
