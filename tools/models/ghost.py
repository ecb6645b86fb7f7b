"""Builds content/Models/Ghost.glb: the ghost's body as one skinned mesh, the sheet skin's look.

Run by Blender in background mode (scripts/models runs every model script):
    blender -b --factory-startup --python tools/models/ghost.py -- content/Models/Ghost.glb

A round body whose sides flare to a hem of six soft scallops, 0.9 tall, on a three-bone armature:
"Root" on the ground, "Body" up to the middle, "Top" to the crown. The faces, arms and accessory
pieces are not in the model: a skin hangs them on its own pivots beside the model, so that they
come and go as the skin controller shows them (content/Resources/Skins/generate.py). Clips:
"Idle" (a float, 1.6 s), "Run" (leaning, bobbing twice a cycle, 0.5 s) and "Jump" (squash,
stretch, squash on landing, 0.4 s), the lengths of the ghost's animator states. One white
material: a skin tints it.

Blender's axes: +Z up, the ghost looks along -Y (the glTF file has +Y up and the ghost along +Z).
"""
import math
import sys

import bmesh
import bpy

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from blender_kit import clear_scene, export_glb, keyframe_bones, material, output_path  # noqa: E402

CROWN = 0.9


SEGMENTS, DOME_RINGS, SIDE_RINGS = 36, 8, 6
WAIST, RADIUS = 0.45, 0.34  # where the dome meets the sides, and its radius


def hem_height(angle):
    """The bottom edge: six soft scallops, their points on the ground."""
    return 0.02 + 0.1 * (0.5 + 0.5 * math.cos(6 * angle))


def profile(ring, angle):
    """(radius, height) of a ring of the body from the crown down: a dome to the waist, then
    sides that flare out to the scalloped hem."""
    if ring <= DOME_RINGS:
        a = 0.5 * math.pi * ring / DOME_RINGS
        return RADIUS * math.sin(a), WAIST + (CROWN - WAIST) * math.cos(a)
    t = (ring - DOME_RINGS) / SIDE_RINGS
    return RADIUS + 0.1 * t * t, WAIST + (hem_height(angle) - WAIST) * t


def build_mesh():
    """The body turned about its axis, closed underneath by a shallow hollow."""
    bm = bmesh.new()
    crown = bm.verts.new((0, 0, CROWN))
    rings = []
    for ring in range(1, DOME_RINGS + SIDE_RINGS + 1):
        row = []
        for j in range(SEGMENTS):
            angle = 2 * math.pi * j / SEGMENTS
            r, z = profile(ring, angle)
            row.append(bm.verts.new((r * math.cos(angle), r * math.sin(angle), z)))
        rings.append(row)
    hollow = bm.verts.new((0, 0, 0.14))
    for j in range(SEGMENTS):
        k = (j + 1) % SEGMENTS
        bm.faces.new((crown, rings[0][j], rings[0][k]))
        for upper, lower in zip(rings, rings[1:]):
            bm.faces.new((upper[j], lower[j], lower[k], upper[k]))
        bm.faces.new((rings[-1][k], rings[-1][j], hollow))
    for f in bm.faces:
        f.smooth = True
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    mesh = bpy.data.meshes.new("Ghost")
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(material("Ghost Body", (1.0, 1.0, 1.0)))
    return mesh


def build_armature():
    data = bpy.data.armatures.new("Ghost Rig")
    rig = bpy.data.objects.new("Ghost Rig", data)
    bpy.context.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")

    def bone(name, head, tail, parent=None):
        b = data.edit_bones.new(name)
        b.head, b.tail, b.parent = head, tail, parent
        return b

    root = bone("Root", (0, 0, 0), (0, 0, 0.1))
    body = bone("Body", (0, 0, 0.1), (0, 0, 0.5), root)
    bone("Top", (0, 0, 0.5), (0, 0, CROWN), body)
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def skin_to(obj, rig):
    """The crown follows "Top", the hem "Body", blended across the middle."""
    body, top = obj.vertex_groups.new(name="Body"), obj.vertex_groups.new(name="Top")
    for v in obj.data.vertices:
        w = min(1.0, max(0.0, (v.co.z - 0.35) / 0.3))
        if w > 0:
            top.add([v.index], w, "REPLACE")
        if w < 1:
            body.add([v.index], 1 - w, "REPLACE")
    obj.parent = rig
    obj.modifiers.new("Rig", "ARMATURE").object = rig


def cycle(frames, samples, fn):
    """Keys of a looping channel on whole frames: fn(phase in 0..1), the last key equal to the first."""
    assert frames % samples == 0, "keys between frames would be sampled off their phase"
    return [(frames * i // samples, fn(i / samples)) for i in range(samples + 1)]


def wave(phase, amplitude, shift=0.0):
    return amplitude * math.sin(2 * math.pi * (phase + shift))


def add_clips(rig):
    # "Root" stands upright: its y is up, so a float is a y offset.
    keyframe_bones(rig, "Idle", {
        "Root": {"location": cycle(48, 8, lambda p: (0, 0.05 + 0.035 * (1 - math.cos(2 * math.pi * p)), 0))},
        "Body": {"scale": cycle(48, 8, lambda p: (1 + wave(p, 0.025, 0.25), 1 - wave(p, 0.025, 0.25),
                                                   1 + wave(p, 0.025, 0.25)))},
    })
    keyframe_bones(rig, "Run", {
        "Root": {"location": cycle(15, 15, lambda p: (0, 0.05 + 0.04 * (1 - math.cos(4 * math.pi * (p + 0.25))), 0))},
        "Body": {"rotation": cycle(15, 15, lambda p: (12 + wave(p * 2, 2), 0, wave(p, 4)))},
    })
    # 0.4 s is 12 frames: squash, stretch through the rise and fall, squash on landing.
    keyframe_bones(rig, "Jump", {
        "Body": {"scale": [(0, (1, 1, 1)), (1, (1.22, 0.74, 1.22)), (4, (0.8, 1.3, 0.8)), (6, (0.95, 1.06, 0.95)),
                           (9, (0.84, 1.22, 0.84)), (11, (1.24, 0.76, 1.24)), (12, (1, 1, 1))]},
    })


def main():
    clear_scene()
    ghost = bpy.data.objects.new("Ghost", build_mesh())
    bpy.context.collection.objects.link(ghost)
    rig = build_armature()
    skin_to(ghost, rig)
    add_clips(rig)
    export_glb(output_path())


main()
