#!/usr/bin/env python3
"""Builds content/Animations/Ghost.json: the clips of the ghost's skins.

Every skin is built on the same pivots (see content/Resources/Skins/generate.py): "Rig" on the
ground under the body, carrying the body, the faces and the accessories, and the arms hanging from
"Rig/Shoulder L" and "Rig/Shoulder R". The normal face's eyes and mouth ("Rig/Normal Face/Eye L",
"Eye R", "Mouth") close and open for sleeping and eating. Rotations are Euler degrees; a positive
x turn tips a part forward at the top (an arm turned by -90 on x points forward); an arm turned on
z swings out to its side: negative for the left arm, positive for the right.

Clip lengths match the states of content/Animators/Ghost.json; the run cycles put a footprint at
a quarter and three quarters of the cycle, so the body dips at those times.

Run it again after changing a clip:  python3 tools/anim/ghost_clips.py
"""
import math

from clip_keys import cycle, keys, track, wave, write_clips

RIG, ARM_L, ARM_R = "Rig", "Rig/Shoulder L", "Rig/Shoulder R"
EYE_L, EYE_R, MOUTH = "Rig/Normal Face/Eye L", "Rig/Normal Face/Eye R", "Rig/Normal Face/Mouth"
FLOAT = 0.05  # the ghost hovers this far above its feet at rest in a float


def hover(phase, height, bob, steps=1):
    """A float: the body rises and sinks `steps` times a cycle, always above the ground."""
    return height + bob * 0.5 * (1 - math.cos(2 * math.pi * steps * phase))


def run(length, lean, bob, arm, arms_back):
    """Leaning into the run, bobbing once a step (two steps a cycle), the arms paddling."""
    return {"length": length, "tracks": [
        track(RIG, position=cycle(length, 8, lambda p: [0, hover(p + 0.25, FLOAT, bob, steps=2), 0]),
              rotation=cycle(length, 8, lambda p: [lean + wave(p * 2, 2), 0, wave(p, 4)])),
        track(ARM_L, rotation=cycle(length, 8, lambda p: [wave(p, arm, arms_back), 0, -15])),
        track(ARM_R, rotation=cycle(length, 8, lambda p: [wave(p, arm, arms_back, 0.5), 0, 15])),
    ]}


def hop(length):
    """Squash before take-off, stretch up through the rise and fall, squash on landing."""
    t = lambda f: length * f
    return {"length": length, "tracks": [
        track(RIG, scale=keys((0, [1, 1, 1]), (t(0.12), [1.22, 0.74, 1.22]), (t(0.3), [0.8, 1.3, 0.8]),
                              (t(0.55), [0.95, 1.06, 0.95]), (t(0.8), [0.84, 1.22, 0.84]),
                              (t(0.92), [1.24, 0.76, 1.24]), (length, [1, 1, 1])),
              rotation=keys((0, [0, 0, 0]), (t(0.12), [-6, 0, 0]), (t(0.4), [12, 0, 0]), (t(0.85), [-4, 0, 0]),
                            (length, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (t(0.12), [0, 0, 20]), (t(0.35), [0, 0, -115]),
                                   (t(0.8), [0, 0, -70]), (length, [0, 0, 0]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (t(0.12), [0, 0, -20]), (t(0.35), [0, 0, 115]),
                                   (t(0.8), [0, 0, 70]), (length, [0, 0, 0]))),
    ]}


def closed_eyes():
    return [track(EYE_L, scale=keys((0, [1.2, 0.15, 1]))), track(EYE_R, scale=keys((0, [1.2, 0.15, 1])))]


clips = {
    "Idle": {"length": 1.6, "tracks": [
        # Floating in place: the body rises and sinks, breathing out a little at the bottom.
        track(RIG, position=cycle(1.6, 8, lambda p: [0, hover(p, FLOAT, 0.07), 0]),
              scale=cycle(1.6, 8, lambda p: [1 + wave(p, 0.025, shift=0.25), 1 - wave(p, 0.025, shift=0.25),
                                             1 + wave(p, 0.025, shift=0.25)])),
        track(ARM_L, rotation=cycle(1.6, 8, lambda p: [0, 0, wave(p, 12, -4)])),
        track(ARM_R, rotation=cycle(1.6, 8, lambda p: [0, 0, wave(p, -12, 4)])),
    ]},
    "Run": run(0.5, lean=12, bob=0.08, arm=30, arms_back=0),
    # Fleeing: leaning hard, the arms thrown back and fluttering.
    "SpeedRun": run(0.5, lean=24, bob=0.11, arm=18, arms_back=55),
    "Jump": hop(0.4),
    "Sleep": {"length": 2.0, "tracks": [
        # Curled low on one side, breathing slowly, eyes shut, the arms folded in.
        track(RIG, position=keys((0, [0, 0, 0])), rotation=keys((0, [-8, 0, 16])),
              scale=cycle(2.0, 8, lambda p: [1.12 + wave(p, 0.03), 0.8 + wave(p, 0.04), 1.12 + wave(p, 0.03)])),
        track(ARM_L, rotation=keys((0, [-40, 0, 30]))),
        track(ARM_R, rotation=keys((0, [-40, 0, -30]))),
    ] + closed_eyes()},
    "Eat": {"length": 0.6, "tracks": [
        # Both arms at the mouth, nodding into each bite, the mouth opening and shutting.
        track(RIG, position=keys((0, [0, FLOAT, 0])),
              rotation=cycle(0.6, 6, lambda p: [6 + wave(p, 8), 0, 0])),
        track(ARM_L, rotation=cycle(0.6, 6, lambda p: [-80 + wave(p, 12), 0, 25])),
        track(ARM_R, rotation=cycle(0.6, 6, lambda p: [-80 + wave(p, 12), 0, -25])),
        track(MOUTH, scale=cycle(0.6, 6, lambda p: [1.4, 1 + 2.5 * max(0.0, math.sin(2 * math.pi * p)), 1.5])),
    ]},
    "Play": {"length": 0.8, "tracks": [
        # Bouncing on the spot and swaying, waving both arms over the head.
        track(RIG, position=cycle(0.8, 8, lambda p: [0, FLOAT + 0.18 * abs(math.sin(2 * math.pi * p)), 0]),
              rotation=cycle(0.8, 8, lambda p: [0, wave(p, 20), wave(p, 12)])),
        track(ARM_L, rotation=cycle(0.8, 8, lambda p: [0, 0, wave(p * 2, 30, -130)])),
        track(ARM_R, rotation=cycle(0.8, 8, lambda p: [0, 0, wave(p * 2, 30, 130, 0.5)])),
    ]},
}

write_clips("Ghost", "The clips of the ghost's skins, made by tools/anim/ghost_clips.py: run it again after a change.",
            clips)
