#!/usr/bin/env python3
"""Builds content/Animations/Person.json: the clips of the people of the levels.

The person is a rig of pivots (see content/Resources/People/Person.json): "Rig" at the feet,
"Rig/Hips" 0.8 m up, the legs hanging from "Rig/Hip L" and "Rig/Hip R", the arms from
"Rig/Hips/Shoulder L" and "R", and "Rig/Hips/Head". Rotations are Euler degrees; a positive x
turn tips a part forward at the top (a leg or arm turned by -90 on x points forward).

Run it again after changing a clip:  python3 tools/anim/person_clips.py
"""
import math

from clip_keys import cycle, keys, track, wave, write_clips

RIG, HIPS, HEAD = "Rig", "Rig/Hips", "Rig/Hips/Head"
LEG_L, LEG_R = "Rig/Hip L", "Rig/Hip R"
ARM_L, ARM_R = "Rig/Hips/Shoulder L", "Rig/Hips/Shoulder R"
HIPS_AT = [0, 0.8, 0]
LYING_LIFT = 0.16  # half the body's depth: lying on the back, the body rests on the ground


def walk(length, leg, arm, bob, lean=0.0, arms_up=0.0):
    return {"length": length, "tracks": [
        track(LEG_L, rotation=cycle(length, 8, lambda p: [wave(p, leg), 0, 0])),
        track(LEG_R, rotation=cycle(length, 8, lambda p: [wave(p, leg, shift=0.5), 0, 0])),
        track(ARM_L, rotation=cycle(length, 8, lambda p: [wave(p, arm, -arms_up, 0.5), 0, 0])),
        track(ARM_R, rotation=cycle(length, 8, lambda p: [wave(p, arm, -arms_up), 0, 0])),
        track(HIPS, position=cycle(length, 8, lambda p: [0, 0.8 + bob * abs(math.sin(2 * math.pi * p)), 0]),
              rotation=keys((0, [lean, 0, 0]))),
    ]}


def fall(length, angle, lift_at):
    """Tips over at the feet by `angle` on x (negative: onto the back) and comes to rest on the ground."""
    return {"length": length, "tracks": [
        track(RIG, rotation=keys((0, [0, 0, 0]), (length * 0.25, [angle * 0.15, 0, 0]), (length * 0.8, [angle * 1.04, 0, 0]),
                                 (length, [angle, 0, 0])),
              position=keys((0, [0, 0, 0]), (lift_at * length, [0, 0, 0]), (length, [0, LYING_LIFT, 0]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (length * 0.4, [-160, 0, -20]), (length, [-170, 0, -60]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (length * 0.4, [-160, 0, 20]), (length, [-170, 0, 60]))),
        track(LEG_L, rotation=keys((0, [0, 0, 0]), (length * 0.5, [-35, 0, 0]), (length, [0, 0, -8]))),
        track(LEG_R, rotation=keys((0, [0, 0, 0]), (length * 0.5, [-20, 0, 0]), (length, [0, 0, 8]))),
        track(HEAD, rotation=keys((0, [0, 0, 0]), (length * 0.6, [-25, 0, 0]), (length, [0, 20, 0]))),
    ]}


LYING = [-90, 0, 0]


def lying_pose(length, breathe=True):
    lift = LYING_LIFT
    return [
        track(RIG, rotation=keys((0, LYING)), position=keys((0, [0, lift, 0]))),
        track(ARM_L, rotation=keys((0, [-170, 0, -60]))),
        track(ARM_R, rotation=keys((0, [-170, 0, 60]))),
        track(LEG_L, rotation=keys((0, [0, 0, -8]))),
        track(LEG_R, rotation=keys((0, [0, 0, 8]))),
        track(HIPS, scale=cycle(length, 4, lambda p: [1, 1, 1 + (0.04 * math.sin(2 * math.pi * p) if breathe else 0)])),
        track(HEAD, rotation=keys((0, [0, 20, 0]))),
    ]


clips = {
    "Idle": {"length": 2.0, "tracks": [
        # Breathing: the chest rises and the arms and head sway with it.
        track(HIPS, position=cycle(2.0, 8, lambda p: [0, 0.8 + wave(p, 0.015), 0])),
        track(ARM_L, rotation=cycle(2.0, 8, lambda p: [wave(p, 6), 0, -5])),
        track(ARM_R, rotation=cycle(2.0, 8, lambda p: [wave(p, 6, shift=0.5), 0, 5])),
        track(HEAD, rotation=cycle(2.0, 8, lambda p: [wave(p, 4), wave(p, 6, shift=0.25), 0])),
    ]},
    "Crouched": {"length": 2.0, "tracks": [
        track(HIPS, position=cycle(2.0, 4, lambda p: [0, 0.5 + wave(p, 0.01), 0.05]), rotation=keys((0, [25, 0, 0]))),
        track(LEG_L, position=keys((0, [-0.11, 0.5, 0])), rotation=keys((0, [-50, 0, 0])), scale=keys((0, [1, 0.8, 1]))),
        track(LEG_R, position=keys((0, [0.11, 0.5, 0])), rotation=keys((0, [-50, 0, 0])), scale=keys((0, [1, 0.8, 1]))),
        track(ARM_L, rotation=keys((0, [-50, 0, 10]))),
        track(ARM_R, rotation=keys((0, [-50, 0, -10]))),
        track(HEAD, rotation=keys((0, [-25, 0, 0]))),
    ]},
    "StandingLook": {"length": 3.0, "tracks": [
        track(HEAD, rotation=keys((0, [0, 0, 0]), (0.6, [0, 45, 0]), (1.3, [0, 45, 0]), (2.0, [0, -45, 0]),
                                  (2.6, [0, -45, 0]), (3.0, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [0, 0, -4]))),
        track(ARM_R, rotation=keys((0, [0, 0, 4]))),
    ]},
    "Hitting": {"length": 1.2, "tracks": [
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (0.35, [-170, 0, 0]), (0.55, [-40, 0, 0]), (1.2, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [-60, 0, 10]))),
        track(HIPS, rotation=keys((0, [0, 0, 0]), (0.35, [-8, 0, 0]), (0.55, [14, 0, 0]), (1.2, [0, 0, 0]))),
    ]},
    "Terrified": {"length": 1.5, "tracks": [
        track(ARM_L, rotation=cycle(1.5, 12, lambda p: [-150 + wave(p * 6, 6), 0, -25])),
        track(ARM_R, rotation=cycle(1.5, 12, lambda p: [-150 + wave(p * 6, 6, shift=0.5), 0, 25])),
        track(HIPS, position=cycle(1.5, 12, lambda p: [wave(p * 6, 0.015), 0.78, 0]), rotation=keys((0, [-10, 0, 0]))),
        track(HEAD, rotation=cycle(1.5, 12, lambda p: [-10, wave(p * 6, 8), 0])),
    ]},
    "Walking": walk(1.0, leg=28, arm=24, bob=0.03),
    "ScaredRun": walk(0.6, leg=50, arm=30, bob=0.06, lean=14, arms_up=150),
    "ScaryJump": {"length": 0.7, "tracks": [
        track(RIG, position=keys((0, [0, 0, 0]), (0.1, [0, -0.05, 0]), (0.35, [0, 0.55, 0]), (0.6, [0, 0, 0]), (0.7, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (0.3, [-175, 0, -35]), (0.6, [-120, 0, -20]), (0.7, [0, 0, 0]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (0.3, [-175, 0, 35]), (0.6, [-120, 0, 20]), (0.7, [0, 0, 0]))),
        track(LEG_L, rotation=keys((0, [0, 0, 0]), (0.35, [-30, 0, -10]), (0.7, [0, 0, 0]))),
        track(LEG_R, rotation=keys((0, [0, 0, 0]), (0.35, [20, 0, 10]), (0.7, [0, 0, 0]))),
        track(HEAD, rotation=keys((0, [0, 0, 0]), (0.3, [-20, 0, 0]), (0.7, [0, 0, 0]))),
    ]},
    "HeadCrash": {"length": 0.9, "tracks": [
        track(RIG, rotation=keys((0, [0, 0, 0]), (0.15, [-18, 0, 6]), (0.5, [-10, 0, -4]), (0.9, [0, 0, 0]))),
        track(HEAD, rotation=keys((0, [0, 0, 0]), (0.1, [-35, 0, 0]), (0.4, [10, 0, 15]), (0.9, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (0.2, [-150, 0, -10]), (0.9, [0, 0, 0]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (0.2, [-150, 0, 10]), (0.9, [0, 0, 0]))),
    ]},
    "BackwardsFall": fall(1.1, angle=-90, lift_at=0.7),
    "FallNoRotation": {"length": 1.0, "tracks": [
        # The legs give way and the person drops straight down onto the back.
        track(RIG, rotation=keys((0, [0, 0, 0]), (0.45, [-10, 0, 0]), (0.85, [-92, 0, 0]), (1.0, LYING)),
              position=keys((0, [0, 0, 0]), (0.45, [0, -0.35, 0.1]), (0.85, [0, LYING_LIFT, 0.25]), (1.0, [0, LYING_LIFT, 0]))),
        track(LEG_L, rotation=keys((0, [0, 0, 0]), (0.45, [-70, 0, 0]), (1.0, [0, 0, -8]))),
        track(LEG_R, rotation=keys((0, [0, 0, 0]), (0.45, [-70, 0, 0]), (1.0, [0, 0, 8]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (0.5, [-90, 0, -40]), (1.0, [-170, 0, -60]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (0.5, [-90, 0, 40]), (1.0, [-170, 0, 60]))),
        track(HEAD, rotation=keys((0, [0, 0, 0]), (1.0, [0, 20, 0]))),
    ]},
    "LyingDown": {"length": 2.0, "tracks": lying_pose(2.0)},
    "HitWhileLying": {"length": 0.6, "tracks": [
        t if t["part"] != RIG else track(RIG, rotation=keys((0, LYING)),
                                         position=keys((0, [0, LYING_LIFT, 0]), (0.15, [0, LYING_LIFT + 0.18, 0]),
                                                       (0.35, [0, LYING_LIFT, 0]), (0.45, [0, LYING_LIFT + 0.05, 0]),
                                                       (0.6, [0, LYING_LIFT, 0])))
        for t in lying_pose(0.6, breathe=False)
    ]},
    "StandUp": {"length": 1.4, "tracks": [
        track(RIG, rotation=keys((0, LYING), (0.5, [-60, 0, 0]), (1.0, [-10, 0, 0]), (1.4, [0, 0, 0])),
              position=keys((0, [0, LYING_LIFT, 0]), (0.6, [0, 0.1, 0]), (1.4, [0, 0, 0]))),
        track(HIPS, position=keys((0, HIPS_AT), (0.7, [0, 0.55, 0.1]), (1.4, HIPS_AT)),
              rotation=keys((0, [0, 0, 0]), (0.7, [40, 0, 0]), (1.4, [0, 0, 0]))),
        track(LEG_L, rotation=keys((0, [0, 0, -8]), (0.6, [-80, 0, 0]), (1.4, [0, 0, 0]))),
        track(LEG_R, rotation=keys((0, [0, 0, 8]), (0.6, [-60, 0, 0]), (1.4, [0, 0, 0]))),
        track(ARM_L, rotation=keys((0, [-170, 0, -60]), (0.6, [-30, 0, -20]), (1.4, [0, 0, 0]))),
        track(ARM_R, rotation=keys((0, [-170, 0, 60]), (0.6, [-30, 0, 20]), (1.4, [0, 0, 0]))),
        track(HEAD, rotation=keys((0, [0, 20, 0]), (1.4, [0, 0, 0]))),
    ]},
    "SitKicking": {"length": 1.0, "tracks": [
        track(HIPS, position=keys((0, [0, 0.22, 0])), rotation=keys((0, [-10, 0, 0]))),
        track(LEG_L, position=keys((0, [-0.11, 0.22, 0])), rotation=cycle(1.0, 8, lambda p: [-75 + wave(p, 20), 0, 0])),
        track(LEG_R, position=keys((0, [0.11, 0.22, 0])), rotation=cycle(1.0, 8, lambda p: [-75 + wave(p, 20, shift=0.5), 0, 0])),
        track(ARM_L, rotation=cycle(1.0, 8, lambda p: [wave(p * 2, 25, -60), 0, -15])),
        track(ARM_R, rotation=cycle(1.0, 8, lambda p: [wave(p * 2, 25, -60, 0.5), 0, 15])),
        track(HEAD, rotation=cycle(1.0, 8, lambda p: [wave(p * 2, 8, -5), 0, 0])),
    ]},
    "GetPossessed": {"length": 0.5, "tracks": [
        # The twist: a full turn on the spot, stretched up as the ghost slips in.
        track(RIG, rotation=keys((0, [0, 0, 0]), (0.25, [0, 180, 0]), (0.5, [0, 360, 0])),
              scale=keys((0, [1, 1, 1]), (0.2, [0.85, 1.2, 0.85]), (0.5, [1, 1, 1]))),
        track(ARM_L, rotation=keys((0, [0, 0, 0]), (0.25, [0, 0, -70]), (0.5, [0, 0, 0]))),
        track(ARM_R, rotation=keys((0, [0, 0, 0]), (0.25, [0, 0, 70]), (0.5, [0, 0, 0]))),
    ]},
}

write_clips("Person", "The clips of the people of the levels, made by tools/anim/person_clips.py: run it again after a change.", clips)
