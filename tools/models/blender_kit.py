"""What every model script needs from Blender: an empty scene, plain materials, bone clips and
the glTF export the game reads."""
import math
import sys

import bpy

FPS = 30  # clip keys fall on whole frames: 0.4 s is frame 12


def output_path():
    """The .glb path given after "--" on Blender's command line."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1:
        sys.exit("usage: blender -b --factory-startup --python SCRIPT -- OUT.glb")
    return args[0]


def clear_scene():
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.object.delete()
    for block in (bpy.data.meshes, bpy.data.materials, bpy.data.armatures, bpy.data.actions):
        for item in list(block):
            block.remove(item)
    bpy.context.scene.frame_start = 0
    bpy.context.scene.render.fps = FPS


def material(name, rgb, roughness=0.7):
    """A material whose base colour (sRGB, as authored) is the whole of its look."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*[srgb_to_linear(c) for c in rgb], 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    m.diffuse_color = (*rgb, 1.0)
    m.use_backface_culling = True
    return m


def srgb_to_linear(c):
    # Blender keeps colours linear; the exporter writes them as they are, glTF reads them linear.
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def keyframe_bones(rig, name, bones):
    """One action named `name`, from frame 0 at FPS frames a second. `bones` maps a bone to its
    channels, each a list of (frame, (x, y, z)) keys in the bone's own axes (Y along the bone):
    "rotation" in Euler degrees from the rest pose, "location" an offset, "scale" a factor. A
    positive x rotation of an upright bone tips its top towards the front (-Y)."""
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    rig.animation_data_create()
    rig.animation_data.action = action
    for bone_name, channels in bones.items():
        bone = rig.pose.bones[bone_name]
        bone.rotation_mode = "XYZ"
        for channel, keys in channels.items():
            prop = {"rotation": "rotation_euler", "location": "location", "scale": "scale"}[channel]
            for frame, value in keys:
                setattr(bone, prop, [math.radians(v) for v in value] if channel == "rotation" else value)
                bone.keyframe_insert(prop, frame=frame, group=bone_name)
        bone.rotation_euler, bone.location, bone.scale = (0, 0, 0), (0, 0, 0), (1, 1, 1)
    # Every action is kept as a strip so that the exporter writes each as its own clip.
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    rig.animation_data.action = None


def export_glb(path):
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_texcoords=False, export_colors=False,
        export_animations=True, export_frame_range=False, export_force_sampling=True,
        export_skins=True, export_morph=True, export_morph_normal=False, export_def_bones=False,
        export_optimize_animation_size=True, export_yup=True)
    print("wrote", path)
