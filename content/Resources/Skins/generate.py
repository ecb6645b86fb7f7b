#!/usr/bin/env python3
"""Writes the ghost's skin templates (<itemID>.json beside this script): one rounded body in the
skin's colours on a rig of pivots, both faces, every accessory piece of the catalogue (hidden
unless worn), four foot points, the animator and the footprint maker. Run it after changing the looks below."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def shape(name, kind, position, size, color, rotation=None, emissive=False, active=True, children=None,
          components=None, id=None, rim=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if not active:
        o["active"] = False
    o["position"] = position
    if rotation:
        o["rotation"] = rotation
    comps = []
    if kind:
        r = {"type": "ShapeRenderer", "shape": kind, "color": color, "size": size}
        if emissive:
            r["emissive"] = True
        if rim:
            r["rimColor"], r["rimStrength"] = rim
        comps.append(r)
    comps += components or []
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def group(name, position, children, id=None, active=True, components=None):
    return shape(name, None, position, None, None, id=id, active=active, children=children,
                 components=components)


# ---- accessories: the pieces every skin can wear ------------------------------------------------

def accessory(item_id, name, position, children):
    return group(name, position, children, id="acc_" + item_id, active=False,
                 components=[{"type": "AccessorySkinView", "accessoryID": item_id}])


ACCESSORIES = [
    accessory("tophat", "Top Hat", [0, 0.9, 0], [
        shape("Brim", "Cylinder", [0, 0, 0], [0.44, 0.01, 0.44], "#1f1f24"),
        shape("Crown", "Cylinder", [0, 0.15, 0], [0.27, 0.14, 0.27], "#26262d"),
        shape("Band", "Cylinder", [0, 0.04, 0], [0.28, 0.03, 0.28], "#c0392b"),
    ]),
    accessory("bow", "Bow Tie", [0, 0.28, 0.33], [
        shape("Knot", "Sphere", [0, 0, 0.01], [0.06, 0.06, 0.05], "#d6336c"),
        shape("Wing L", "Box", [-0.07, 0, 0], [0.1, 0.08, 0.03], "#e64980", rotation=[0, 0, 12]),
        shape("Wing R", "Box", [0.07, 0, 0], [0.1, 0.08, 0.03], "#e64980", rotation=[0, 0, -12]),
    ]),
    accessory("crown", "Crown", [0, 0.88, 0], [
        shape("Ring", "Cylinder", [0, 0, 0], [0.32, 0.05, 0.32], "#f2c94c"),
        shape("Point Front", "Box", [0, 0.1, 0.14], [0.06, 0.1, 0.02], "#f2c94c", rotation=[0, 0, 45]),
        shape("Point Back", "Box", [0, 0.1, -0.14], [0.06, 0.1, 0.02], "#f2c94c", rotation=[0, 0, 45]),
        shape("Point Left", "Box", [-0.14, 0.1, 0], [0.02, 0.1, 0.06], "#f2c94c", rotation=[45, 0, 0]),
        shape("Point Right", "Box", [0.14, 0.1, 0], [0.02, 0.1, 0.06], "#f2c94c", rotation=[45, 0, 0]),
        shape("Jewel", "Sphere", [0, 0.02, 0.165], [0.05, 0.05, 0.03], "#e03131", emissive=True),
    ]),
    accessory("glasses", "Round Glasses", [0, 0.61, 0.34], [
        shape("Lens L", "Cylinder", [-0.11, 0, 0], [0.14, 0.01, 0.14], "#343a4099", rotation=[90, 0, 0]),
        shape("Lens R", "Cylinder", [0.11, 0, 0], [0.14, 0.01, 0.14], "#343a4099", rotation=[90, 0, 0]),
        shape("Bridge", "Box", [0, 0.02, 0], [0.08, 0.015, 0.015], "#212529"),
    ]),
    accessory("scarf", "Scarf", [0, 0.3, 0], [
        shape("Wrap", "Cylinder", [0, 0, 0], [0.68, 0.05, 0.68], "#e03131"),
        shape("Stripe", "Cylinder", [0, 0.03, 0], [0.69, 0.015, 0.69], "#ffffff"),
        shape("End", "Box", [0.16, -0.12, 0.3], [0.09, 0.22, 0.03], "#e03131", rotation=[0, 0, -8]),
    ]),
    accessory("wizard", "Wizard Hat", [0, 0.88, 0], [
        shape("Brim", "Cylinder", [0, 0, 0], [0.5, 0.01, 0.5], "#3b5bdb"),
        shape("Base", "Cylinder", [0, 0.1, 0], [0.3, 0.1, 0.3], "#3b5bdb"),
        shape("Middle", "Cylinder", [0, 0.27, -0.02], [0.2, 0.08, 0.2], "#4263eb"),
        shape("Tip", "Sphere", [0, 0.4, -0.05], [0.1, 0.12, 0.1], "#4c6ef5"),
        shape("Star", "Sphere", [0, 0.12, 0.15], [0.06, 0.06, 0.02], "#ffe066", emissive=True),
    ]),
    accessory("headphones", "Headphones", [0, 0.6, 0], [
        shape("Band", "Box", [0, 0.31, 0], [0.74, 0.04, 0.07], "#343a40"),
        shape("Cup L", "Cylinder", [-0.36, 0, 0], [0.17, 0.04, 0.17], "#495057", rotation=[0, 0, 90]),
        shape("Cup R", "Cylinder", [0.36, 0, 0], [0.17, 0.04, 0.17], "#495057", rotation=[0, 0, 90]),
        shape("Light L", "Sphere", [-0.4, 0, 0], [0.02, 0.06, 0.06], "#63e6be", emissive=True),
        shape("Light R", "Sphere", [0.4, 0, 0], [0.02, 0.06, 0.06], "#63e6be", emissive=True),
    ]),
    accessory("flower", "Flower", [0.2, 0.84, 0.08], [
        shape("Centre", "Sphere", [0, 0, 0], [0.07, 0.07, 0.07], "#ffd43b"),
        shape("Petal N", "Sphere", [0, 0.06, 0], [0.07, 0.07, 0.03], "#f783ac"),
        shape("Petal E", "Sphere", [0.06, 0.02, 0], [0.07, 0.07, 0.03], "#f783ac"),
        shape("Petal S", "Sphere", [0.04, -0.05, 0], [0.07, 0.07, 0.03], "#f783ac"),
        shape("Petal W", "Sphere", [-0.04, -0.05, 0], [0.07, 0.07, 0.03], "#f783ac"),
        shape("Petal NW", "Sphere", [-0.06, 0.02, 0], [0.07, 0.07, 0.03], "#f783ac"),
    ]),
    accessory("halo", "Halo", [0, 1.02, 0], [
        shape("Ring", "Cylinder", [0, 0, 0], [0.42, 0.01, 0.42], "#ffe066cc", emissive=True),
        shape("Hole", "Cylinder", [0, 0.002, 0], [0.3, 0.011, 0.3], "#fff9db55"),
    ]),
]


# ---- skins --------------------------------------------------------------------------------------

SKINS = {
    "classic": {"body": "#f4f7fff2", "eyes": "#1d1f33", "cheeks": "#ffb3c7"},
    "pumpkin": {"body": "#ff8a2a", "eyes": "#ffd34d", "eyesGlow": True, "cheeks": "#e8590c",
                "extras": [shape("Stem", "Cylinder", [0, 0.9, -0.02], [0.07, 0.06, 0.07], "#2f9e44",
                                 rotation=[10, 0, 0]),
                           shape("Rib L", "Capsule", [-0.18, 0.45, 0.25], [0.06, 0.4, 0.06], "#f76707"),
                           shape("Rib R", "Capsule", [0.18, 0.45, 0.25], [0.06, 0.4, 0.06], "#f76707")]},
    "mint": {"body": "#b8f5d6f2", "eyes": "#1d3b33", "cheeks": "#ffc9c9",
             "extras": [shape("Leaf", "Sphere", [0.05, 0.9, 0], [0.14, 0.04, 0.08], "#2f9e44",
                              rotation=[0, 30, 20])]},
    # A sheet with a scalloped hem: the body is the model tools/models/ghost.py makes.
    "sheet": {"body": "#fbfbf5", "eyes": "#212121", "cheeks": "#fbfbf5", "model": "Ghost.glb"},
    "midnight": {"body": "#2b3170", "eyes": "#9ff3ff", "eyesGlow": True, "cheeks": "#5c63b5",
                 "extras": [shape("Star Mark", "Sphere", [-0.16, 0.72, 0.27], [0.05, 0.05, 0.02], "#fff3bf",
                                  emissive=True)]},
    "candy": {"body": "#ffb6e1", "eyes": "#4a1038", "cheeks": "#ff7ccf",
              "extras": [shape("Swirl", "Sphere", [0, 0.86, 0], [0.22, 0.1, 0.22], "#ff7ccf"),
                         shape("Sprinkle A", "Box", [-0.2, 0.5, 0.28], [0.05, 0.015, 0.015], "#74c0fc"),
                         shape("Sprinkle B", "Box", [0.22, 0.38, 0.26], [0.05, 0.015, 0.015], "#ffe066",
                               rotation=[0, 0, 40])]},
    "royal": {"body": "#8e5cff", "eyes": "#ffffff", "eyesGlow": True, "cheeks": "#b197fc",
              "extras": [shape("Trim", "Cylinder", [0, 0.16, 0], [0.72, 0.04, 0.72], "#ffd24a"),
                         shape("Cape", "Box", [0, 0.42, -0.3], [0.5, 0.6, 0.03], "#5f3dc4")]},
}


def faces(look):
    eyes, glow = look["eyes"], look.get("eyesGlow", False)
    normal = group("Normal Face", [0, 0.6, 0.3], [
        shape("Eye L", "Sphere", [-0.11, 0.02, 0.02], [0.09, 0.12, 0.06], eyes, emissive=glow),
        shape("Eye R", "Sphere", [0.11, 0.02, 0.02], [0.09, 0.12, 0.06], eyes, emissive=glow),
        shape("Mouth", "Box", [0, -0.1, 0.04], [0.08, 0.02, 0.02], "#2b2b3b"),
        shape("Cheek L", "Sphere", [-0.2, -0.07, 0], [0.08, 0.05, 0.03], look["cheeks"]),
        shape("Cheek R", "Sphere", [0.2, -0.07, 0], [0.08, 0.05, 0.03], look["cheeks"]),
    ], id="normalFace")
    scared = group("Scared Face", [0, 0.6, 0.3], [
        shape("Eye L", "Sphere", [-0.11, 0.03, 0.02], [0.14, 0.16, 0.06], "#ffffff",
              children=[shape("Pupil", "Sphere", [0, 0, 0.03], [0.05, 0.05, 0.03], "#111111")]),
        shape("Eye R", "Sphere", [0.11, 0.03, 0.02], [0.14, 0.16, 0.06], "#ffffff",
              children=[shape("Pupil", "Sphere", [0, 0, 0.03], [0.05, 0.05, 0.03], "#111111")]),
        shape("Mouth", "Sphere", [0, -0.12, 0.04], [0.09, 0.12, 0.04], "#2b2b3b"),
    ], id="scaredFace", active=False)
    return [normal, scared]


def feet():
    spots = [("Front L", [-0.12, 0.01, 0.12]), ("Front R", [0.12, 0.01, 0.12]),
             ("Rear L", [-0.12, 0.01, -0.12]), ("Rear R", [0.12, 0.01, -0.12])]
    return group("Feet", [0, 0, 0], [shape("Foot " + n, None, p, None, None, id="foot%d" % i)
                                     for i, (n, p) in enumerate(spots)])


# The edge every skin's body shows on any ground: a colour that stands apart from the body's own
# (a deep tint on a pale body, a glow on a dark one) and how strongly the silhouette takes it.
RIMS = {
    "classic": ("#3d55e0", 0.8), "pumpkin": ("#7a2400", 0.7), "mint": ("#0f7a57", 0.75),
    "sheet": ("#3d55e0", 0.8), "midnight": ("#9ff3ff", 0.85), "candy": ("#a0105f", 0.7),
    "royal": ("#ffe08a", 0.75),
}


def torso(look, rim):
    """The body under the face: a rounded capsule with a tail, or a model's mesh in the skin's
    colour (its joints are the model's own and stay at rest; the rig moves the whole)."""
    if "model" in look:
        return [group("Body", [0, 0, 0], [], components=[
            {"type": "ModelRenderer", "model": look["model"], "color": look["body"],
             "rimColor": rim[0], "rimStrength": rim[1]}])]
    return [shape("Body", "Capsule", [0, 0.45, 0], [0.7, 0.42, 0.7], look["body"], rim=rim),
            shape("Tail", "Sphere", [0, 0.12, -0.24], [0.28, 0.22, 0.3], look["body"], rim=rim)]


def rig(look, rim):
    """The floating body on the pivots that content/Animations/Ghost.json moves: "Rig" at the
    ground under the body (it bobs, leans and squashes the whole ghost, face and accessories with
    it) and the arms hanging from "Rig/Shoulder L" and "R". The foot points stay on the ground."""
    body = look["body"]
    return group("Rig", [0, 0, 0], torso(look, rim) + [
        group("Shoulder L", [-0.3, 0.5, 0.04], [
            shape("Arm L", "Sphere", [-0.06, -0.08, 0], [0.16, 0.22, 0.16], body, rotation=[0, 0, 20], rim=rim)]),
        group("Shoulder R", [0.3, 0.5, 0.04], [
            shape("Arm R", "Sphere", [0.06, -0.08, 0], [0.16, 0.22, 0.16], body, rotation=[0, 0, -20], rim=rim)]),
    ] + look.get("extras", []) + faces(look) + [group("Accessories", [0, 0, 0], ACCESSORIES)])


def skin(item_id, look):
    children = [rig(look, RIMS[item_id]), feet()]
    return {
        "name": "Skin " + item_id,
        "components": [
            {"type": "SkinController", "normalFace": {"ref": "normalFace"}, "scaredFace": {"ref": "scaredFace"},
             "accessoryList": [{"ref": a["id"]} for a in ACCESSORIES]},
            {"type": "Animator", "controller": "Ghost"},
            {"type": "FootprintMaker", "feet": [{"ref": "foot%d" % i} for i in range(4)],
             "footprintPrefab": {"asset": "Ghost/Footprint"}},
        ],
        "children": children,
    }


if __name__ == "__main__":
    for item_id, look in SKINS.items():
        with open(os.path.join(HERE, item_id + ".json"), "w") as f:
            json.dump(skin(item_id, look), f, indent=1)
            f.write("\n")
