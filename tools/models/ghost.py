"""Builds content/Models/Ghost.glb: the ghost's body as one skinned mesh, a look a skin can wear.

Run by Blender in background mode (scripts/models runs every model script):
    blender -b --factory-startup --python tools/models/ghost.py -- content/Models/Ghost.glb

A round body with a wavy hem, two stubby arms, eyes, mouth and cheeks, on a five-bone armature:
"Root" on the ground, "Body" up to the middle, "Top" to the crown, "Arm L" and "Arm R" from the
shoulders. Clips: "Idle" (a float, 1.6 s), "Run" (leaning, bobbing twice a cycle, 0.5 s) and
"Jump" (squash, stretch, squash on landing, 0.4 s), the lengths of the ghost's animator states.
Materials: the body, the dark of eyes and mouth, and the cheeks.

Blender's axes: +Z up, the ghost looks along -Y (the glTF file has +Y up and the ghost along +Z).
"""
import math
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from blender_kit import clear_scene, export_glb, keyframe_bones, material, output_path  # noqa: E402

BODY, DARK, CHEEK = 0, 1, 2
CROWN = 0.9


def sphere(bm, centre, radii, material_index, segments=(16, 10)):
    m = Matrix.Translation(centre) @ Matrix.Diagonal((*radii, 1))
    verts = bmesh.ops.create_uvsphere(bm, u_segments=segments[0], v_segments=segments[1], radius=1.0, matrix=m)["verts"]
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = material_index
        f.smooth = True
    return verts


def shape_body(verts):
    """A dome that widens towards the ground and ends in a hem of six soft scallops."""
    for v in verts:
        x, y, z = v.co
        low = max(0.0, (0.45 - z) / 0.45)  # 0 at the waist, 1 at the bottom
        angle = math.atan2(y, x)
        widen = 1 + 0.28 * low * low
        v.co.x, v.co.y = x * widen, y * widen
        floor = 0.06 + 0.05 * (0.5 + 0.5 * math.cos(6 * angle))
        if v.co.z < floor:
            v.co.z = floor


def build_mesh():
    bm = bmesh.new()
    parts = {
        "body": sphere(bm, (0, 0, 0.45), (0.34, 0.34, 0.45), BODY, (28, 16)),
        "arm_l": sphere(bm, (-0.38, -0.02, 0.42), (0.08, 0.08, 0.12), BODY),
        "arm_r": sphere(bm, (0.38, -0.02, 0.42), (0.08, 0.08, 0.12), BODY),
        "eye_l": sphere(bm, (-0.11, -0.305, 0.62), (0.045, 0.03, 0.06), DARK),
        "eye_r": sphere(bm, (0.11, -0.305, 0.62), (0.045, 0.03, 0.06), DARK),
        "mouth": sphere(bm, (0, -0.315, 0.5), (0.04, 0.02, 0.012), DARK),
        "cheek_l": sphere(bm, (-0.2, -0.27, 0.53), (0.05, 0.02, 0.03), CHEEK),
        "cheek_r": sphere(bm, (0.2, -0.27, 0.53), (0.05, 0.02, 0.03), CHEEK),
    }
    shape_body(parts["body"])
    bm.verts.index_update()
    parts = {name: [v.index for v in verts] for name, verts in parts.items()}
    mesh = bpy.data.meshes.new("Ghost")
    bm.to_mesh(mesh)
    bm.free()
    for m in (material("Ghost Body", (0.95, 0.96, 1.0)), material("Ghost Eyes", (0.11, 0.12, 0.2)),
              material("Ghost Cheeks", (1.0, 0.7, 0.78))):
        mesh.materials.append(m)
    return mesh, parts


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
    bone("Arm L", (-0.32, 0, 0.5), (-0.42, -0.02, 0.34), body)
    bone("Arm R", (0.32, 0, 0.5), (0.42, -0.02, 0.34), body)
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def skin_to(obj, rig, parts):
    groups = {name: obj.vertex_groups.new(name=name) for name in ("Body", "Top", "Arm L", "Arm R")}
    for name, verts in parts.items():
        for i in verts:
            if name == "arm_l":
                groups["Arm L"].add([i], 1.0, "REPLACE")
            elif name == "arm_r":
                groups["Arm R"].add([i], 1.0, "REPLACE")
            elif name == "body":
                # The crown follows "Top", the hem "Body", blended across the middle.
                top = min(1.0, max(0.0, (obj.data.vertices[i].co.z - 0.35) / 0.3))
                if top > 0:
                    groups["Top"].add([i], top, "REPLACE")
                if top < 1:
                    groups["Body"].add([i], 1 - top, "REPLACE")
            else:
                groups["Top"].add([i], 1.0, "REPLACE")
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
        "Arm L": {"rotation": cycle(48, 8, lambda p: (0, wave(p, 10), 0))},
        "Arm R": {"rotation": cycle(48, 8, lambda p: (0, wave(p, -10), 0))},
    })
    keyframe_bones(rig, "Run", {
        "Root": {"location": cycle(15, 15, lambda p: (0, 0.05 + 0.04 * (1 - math.cos(4 * math.pi * (p + 0.25))), 0))},
        "Body": {"rotation": cycle(15, 15, lambda p: (12 + wave(p * 2, 2), 0, wave(p, 4)))},
        "Arm L": {"rotation": cycle(15, 15, lambda p: (wave(p, 35), 0, 0))},
        "Arm R": {"rotation": cycle(15, 15, lambda p: (wave(p, 35, 0.5), 0, 0))},
    })
    # 0.4 s is 12 frames: squash, stretch through the rise and fall, squash on landing.
    keyframe_bones(rig, "Jump", {
        "Body": {"scale": [(0, (1, 1, 1)), (1, (1.22, 0.74, 1.22)), (4, (0.8, 1.3, 0.8)), (6, (0.95, 1.06, 0.95)),
                           (9, (0.84, 1.22, 0.84)), (11, (1.24, 0.76, 1.24)), (12, (1, 1, 1))]},
        "Arm L": {"rotation": [(0, (0, 0, 0)), (4, (0, 0, -100)), (9, (0, 0, -60)), (12, (0, 0, 0))]},
        "Arm R": {"rotation": [(0, (0, 0, 0)), (4, (0, 0, 100)), (9, (0, 0, 60)), (12, (0, 0, 0))]},
    })


def main():
    clear_scene()
    mesh, parts = build_mesh()
    ghost = bpy.data.objects.new("Ghost", mesh)
    bpy.context.collection.objects.link(ghost)
    rig = build_armature()
    skin_to(ghost, rig, parts)
    add_clips(rig)
    export_glb(output_path())


main()
