"""Builds content/Models/Face.glb: a small skinned head that talks and pulls faces.

Run by Blender in background mode (scripts/models runs every model script):
    blender -b --factory-startup --python tools/models/face.py -- content/Models/Face.glb

One mesh (neck, head, ears, nose, eyes, brows, mouth) on a three-bone armature (Neck, Head, Jaw),
nine shape keys in the order the game's face modifiers index them:
    0 eyes closed  1 brows up  2 cheeks puffed  3 smile  4 mouth open
    5 eyes crossed (dizzy)  6 frown  7 big ears  8 big nose
and two actions exported as clips: "Idle" (a small nod, 2 s) and "Talk" (the jaw, 1 s). Colours
come from three materials: skin, eye white and the dark of pupils, brows and mouth.

Blender's axes: +Z up, the face looks along -Y (the glTF file has +Y up and the face along +Z).
"""
import math
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from blender_kit import clear_scene, export_glb, keyframe_bones, material, output_path  # noqa: E402

SKIN, WHITE, DARK = 0, 1, 2


class Part:
    """The vertices one primitive added to the shared mesh, with the point it was built around."""

    def __init__(self, verts, centre, bone):
        self.verts, self.centre, self.bone = verts, Vector(centre), bone


def add(bm, kind, centre, radii, material_index, bone, rotation=None, detail=1):
    """One primitive of the mesh; `detail` 2 for the head, whose cheeks the shape keys bend."""
    m = Matrix.Translation(centre)
    if rotation:
        m = m @ rotation
    m = m @ Matrix.Diagonal((radii[0], radii[1], radii[2], 1))
    if kind == "sphere":
        made = bmesh.ops.create_uvsphere(bm, u_segments=14 * detail, v_segments=8 * detail, radius=1.0, matrix=m)
    elif kind == "cube":
        made = bmesh.ops.create_cube(bm, size=2.0, matrix=m)
    else:
        made = bmesh.ops.create_cone(bm, cap_ends=True, segments=16, radius1=1.0, radius2=1.0, depth=2.0, matrix=m)
    verts = made["verts"]
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = material_index
        f.smooth = kind != "cube"
    return Part(verts, centre, bone)


def build_mesh():
    bm = bmesh.new()
    parts = {
        "neck": add(bm, "cylinder", (0, 0, 0.16), (0.15, 0.15, 0.16), SKIN, "Neck"),
        "head": add(bm, "sphere", (0, 0, 0.62), (0.40, 0.38, 0.44), SKIN, "Head", detail=2),
        "ear_l": add(bm, "sphere", (-0.40, 0.0, 0.63), (0.05, 0.08, 0.11), SKIN, "Head"),
        "ear_r": add(bm, "sphere", (0.40, 0.0, 0.63), (0.05, 0.08, 0.11), SKIN, "Head"),
        "nose": add(bm, "sphere", (0, -0.38, 0.6), (0.05, 0.06, 0.055), SKIN, "Head"),
        "eye_l": add(bm, "sphere", (-0.14, -0.33, 0.71), (0.085, 0.05, 0.1), WHITE, "Head"),
        "eye_r": add(bm, "sphere", (0.14, -0.33, 0.71), (0.085, 0.05, 0.1), WHITE, "Head"),
        "pupil_l": add(bm, "sphere", (-0.14, -0.372, 0.70), (0.04, 0.02, 0.05), DARK, "Head"),
        "pupil_r": add(bm, "sphere", (0.14, -0.372, 0.70), (0.04, 0.02, 0.05), DARK, "Head"),
        "brow_l": add(bm, "cube", (-0.14, -0.335, 0.84), (0.08, 0.02, 0.017), DARK, "Head",
                      Matrix.Rotation(math.radians(-8), 4, "Y")),
        "brow_r": add(bm, "cube", (0.14, -0.335, 0.84), (0.08, 0.02, 0.017), DARK, "Head",
                      Matrix.Rotation(math.radians(8), 4, "Y")),
        "mouth": add(bm, "sphere", (0, -0.345, 0.44), (0.12, 0.035, 0.03), DARK, "Head"),
    }
    bm.verts.index_update()
    for p in parts.values():
        p.verts = [v.index for v in p.verts]  # bmesh vertices die with the bmesh
    mesh = bpy.data.meshes.new("Face")
    bm.to_mesh(mesh)
    bm.free()
    for m in (material("Skin", (0.96, 0.78, 0.62)), material("Eye White", (0.97, 0.97, 0.95)),
              material("Dark", (0.13, 0.08, 0.07))):
        mesh.materials.append(m)
    return mesh, parts


# ---- shape keys: each a function of (part name, rest position) -> moved position ------------------

def squash_to(centre, co, sx=1.0, sy=1.0, sz=1.0):
    d = co - centre
    return centre + Vector((d.x * sx, d.y * sy, d.z * sz))


def eyes_closed(name, co, part):
    if name.startswith(("eye", "pupil")):
        lid = Vector((part.centre.x, -0.33, 0.70))
        return squash_to(lid, co, sz=0.1) + Vector((0, 0.012, 0))
    return co


def brows_up(name, co, part):
    return co + Vector((0, 0, 0.07)) if name.startswith("brow") else co


def cheeks_puffed(name, co, part):
    if name != "head":
        return co
    out = co.copy()
    for side in (-1, 1):
        cheek = Vector((0.24 * side, -0.27, 0.5))
        w = math.exp(-((co - cheek).length_squared) / 0.012)
        out += (co - Vector((0, 0, 0.62))).normalized() * 0.09 * w
    return out


def mouth_curve(lift):
    def shape(name, co, part):
        if name != "mouth":
            return co
        across = (co.x - part.centre.x) / 0.12
        return squash_to(part.centre, co, sx=1.15) + Vector((0, 0, lift * (across * across - 0.35)))
    return shape


def mouth_open(name, co, part):
    if name != "mouth":
        return co
    below = co.z < part.centre.z
    return squash_to(part.centre, co, sx=0.85, sz=4.0 if below else 2.0) + Vector((0, 0.01, -0.03))


def eyes_crossed(name, co, part):
    if name.startswith("pupil"):
        return co + Vector((-0.045 if part.centre.x > 0 else 0.045, 0, 0.01))
    return co


def frown(name, co, part):
    if name.startswith("brow"):
        inner = 1 - abs(co.x) / 0.22  # higher towards the middle of the face
        return co + Vector((0, 0, -0.05 * max(inner, 0.0)))
    return mouth_curve(-0.045)(name, co, part)


def scaled_part(which, factor, push):
    def shape(name, co, part):
        if not name.startswith(which):
            return co
        return squash_to(part.centre, co, factor, factor, factor) + Vector(push)
    return shape


def big_ears(name, co, part):
    if not name.startswith("ear"):
        return co
    side = 1 if part.centre.x > 0 else -1
    return squash_to(part.centre, co, 1.6, 1.8, 1.8) + Vector((0.06 * side, 0, 0.02))


SHAPES = [
    ("EyesClosed", eyes_closed),
    ("BrowsUp", brows_up),
    ("CheeksPuffed", cheeks_puffed),
    ("Smile", mouth_curve(0.045)),
    ("MouthOpen", mouth_open),
    ("EyesCrossed", eyes_crossed),
    ("Frown", frown),
    ("BigEars", big_ears),
    ("BigNose", scaled_part("nose", 2.0, (0, -0.05, 0))),
]


def add_shape_keys(obj, parts):
    obj.shape_key_add(name="Basis", from_mix=False)
    rest = [v.co.copy() for v in obj.data.vertices]
    for key_name, move in SHAPES:
        key = obj.shape_key_add(name=key_name, from_mix=False)
        for name, part in parts.items():
            for i in part.verts:
                key.data[i].co = move(name, rest[i], part)


# ---- the armature and its clips -------------------------------------------------------------------

def build_armature():
    data = bpy.data.armatures.new("Face Rig")
    rig = bpy.data.objects.new("Face Rig", data)
    bpy.context.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    neck = data.edit_bones.new("Neck")
    neck.head, neck.tail = (0, 0, 0), (0, 0, 0.3)
    head = data.edit_bones.new("Head")
    head.head, head.tail, head.parent = (0, 0, 0.3), (0, 0, 1.0), neck
    jaw = data.edit_bones.new("Jaw")
    jaw.head, jaw.tail, jaw.parent = (0, -0.05, 0.52), (0, -0.3, 0.40), head
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def skin_to(obj, rig, parts):
    groups = {name: obj.vertex_groups.new(name=name) for name in ("Neck", "Head", "Jaw")}
    mouth = parts["mouth"]
    for name, part in parts.items():
        for i in part.verts:
            co = obj.data.vertices[i].co
            if name == "mouth" and co.z < mouth.centre.z:
                groups["Jaw"].add([i], 1.0, "REPLACE")
            elif name == "head" and co.z < 0.42 and co.y < -0.12:
                # The chin goes with the jaw, blending into the head above and behind it.
                w = min(1.0, (0.42 - co.z) / 0.08) * min(1.0, (-0.12 - co.y) / 0.12)
                groups["Jaw"].add([i], w, "REPLACE")
                groups["Head"].add([i], 1 - w, "REPLACE")
            else:
                groups[part.bone].add([i], 1.0, "REPLACE")
    obj.parent = rig
    obj.modifiers.new("Rig", "ARMATURE").object = rig


def add_clips(rig):
    keyframe_bones(rig, "Idle", {
        "Head": {"rotation": [(0, (0, 0, 0)), (15, (6, 0, 3)), (30, (0, 0, 0)), (45, (4, 0, -3)), (60, (0, 0, 0))]},
        "Neck": {"rotation": [(0, (0, 0, 0)), (30, (0, 0, 4)), (60, (0, 0, 0))]},
    })
    # The jaw hangs forward and down: a positive x turn drops it.
    keyframe_bones(rig, "Talk", {
        "Jaw": {"rotation": [(0, (0, 0, 0)), (5, (18, 0, 0)), (10, (4, 0, 0)), (15, (14, 0, 0)), (20, (0, 0, 0)),
                             (25, (10, 0, 0)), (30, (0, 0, 0))]},
        "Head": {"rotation": [(0, (0, 0, 0)), (8, (3, 0, 2)), (15, (-2, 0, 0)), (23, (3, 0, -2)), (30, (0, 0, 0))]},
    })


def main():
    clear_scene()
    mesh, parts = build_mesh()
    face = bpy.data.objects.new("Face", mesh)
    bpy.context.collection.objects.link(face)
    add_shape_keys(face, parts)
    rig = build_armature()
    skin_to(face, rig, parts)
    add_clips(rig)
    export_glb(output_path())


main()
