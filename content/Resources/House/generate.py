#!/usr/bin/env python3
"""Writes the ghost's house, Murkel_Home.json beside this script: the room (ground and wall
colliders), the furnishable spots with their elements, the furniture that fills the needs, the
three cameras and the spawn point. Run it after changing the house below.

Units: world units, the ghost is about 0.9 tall. The room spans x -6..6 and z -4..8; the back
wall stands at z 8, the side walls at x -6 and 6. Boxes and spheres are 1 across at size 1; a
cylinder is 1 across and 2 tall at size 1."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def shape(name, kind, position, size, color, rotation=None, emissive=False, shadows=True):
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    r = {"type": "ShapeRenderer", "shape": kind, "color": color, "size": size}
    if emissive:
        r["emissive"] = True
    if not shadows:
        r["castShadows"] = False
    o["components"] = [r]
    return o


def box(name, position, size, color, **kw):
    return shape(name, "Box", position, size, color, **kw)


def group(name, position, children, id=None, active=True, components=None, rotation=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if not active:
        o["active"] = False
    o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    o["children"] = children
    return o


def collider(name, position, size):
    return {"name": name, "position": position, "components": [{"type": "BoxCollider", "size": size}]}


# ---- elements --------------------------------------------------------------------------------

def element(eid, name, position, price, children, default=False, extra=None, rotation=None):
    comp = {"type": "BuildingElement", "elementID": eid, "price": price}
    if default:
        comp["isDefault"] = True
    return group(name, position, children + (extra or []), id=eid, components=[comp], rotation=rotation)


NEED_ICONS = {"Energy": "UI/Need Icon Energy", "Food": "UI/Need Icon Food", "Fun": "UI/Need Icon Fun"}


def need_use(eid, need, trigger, zone_center, zone_size, stand, stand_rotation, solid=None):
    """The parts that make an element fill a need: a StatIncreaser on the element, a zone the ghost
    walks into to start using it, the place the ghost takes meanwhile and, for furniture the
    ghost stands on or bumps into, a solid body."""
    comp = {"type": "StatIncreaser", "statType": need, "animationTriggerName": trigger,
            "spriteToBar": {"asset": NEED_ICONS[need]}, "characterTransform": {"ref": eid + "_stand"}}
    parts = [
        {"name": "Use Zone", "position": zone_center, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": zone_size},
            {"type": "PlayerTrigger", "OnTrigger": [
                {"target": {"ref": eid}, "component": "StatIncreaser", "method": "StartIncrease"}]}]},
        {"id": eid + "_stand", "name": "Ghost Place", "position": stand, "rotation": stand_rotation},
    ]
    if solid:
        parts.append(collider("Body", solid[0], solid[1]))
    return comp, parts


def need_element(eid, name, position, price, look, need, trigger, zone, stand, stand_rotation,
                 solid=None, default=False):
    comp, parts = need_use(eid, need, trigger, zone[0], zone[1], stand, stand_rotation, solid)
    o = element(eid, name, position, price, look, default=default, extra=parts)
    o["components"].append(comp)
    return o


# Floors: a slab over the ground collider.
def floor(eid, name, price, tiles, default=False):
    children = []
    if len(tiles) == 1:
        children.append(box("Slab", [0, -0.05, 2], [12, 0.1, 12], tiles[0]))
    else:
        for i in range(6):
            for j in range(6):
                children.append(box("Tile %d %d" % (i, j), [-5 + 2 * i, -0.05, -3 + 2 * j], [2, 0.1, 2],
                                    tiles[(i + j) % len(tiles)]))
    return element(eid, name, [0, 0, 0], price, children, default=default)


def walls(eid, name, price, wall, side, trim, stripes=None, default=False):
    children = [
        box("Back", [0, 2, 8], [12, 4, 0.2], wall),
        box("Left", [-6, 2, 2], [0.2, 4, 12], side),
        box("Right", [6, 2, 2], [0.2, 4, 12], side),
        box("Trim Back", [0, 0.15, 7.88], [12, 0.3, 0.05], trim),
        box("Trim Left", [-5.88, 0.15, 2], [0.05, 0.3, 12], trim),
        box("Trim Right", [5.88, 0.15, 2], [0.05, 0.3, 12], trim),
    ]
    if stripes:
        for k in range(11):
            children.append(box("Stripe %d" % k, [-5 + k, 2.1, 7.88], [0.18, 3.5, 0.02], stripes))
    return element(eid, name, [0, 0, 0], price, children, default=default)


def window(eid, name, price, frame, pane, round_top=False, default=False):
    children = [
        box("Pane", [0, 0, 0], [1.8, 1.4, 0.04], pane, emissive=True, shadows=False),
        box("Frame Top", [0, 0.74, 0], [1.96, 0.1, 0.1], frame),
        box("Frame Bottom", [0, -0.74, 0], [2.1, 0.12, 0.16], frame),
        box("Frame L", [-0.95, 0, 0], [0.1, 1.5, 0.1], frame),
        box("Frame R", [0.95, 0, 0], [0.1, 1.5, 0.1], frame),
        box("Mullion", [0, 0, 0], [0.06, 1.4, 0.06], frame),
        box("Transom", [0, 0, 0], [1.8, 0.06, 0.06], frame),
    ]
    if round_top:
        children.append(shape("Arch", "Cylinder", [0, 0.74, 0], [1.9, 0.04, 1.9], pane, rotation=[90, 0, 0],
                              emissive=True, shadows=False))
    return element(eid, name, [1.5, 2.3, 7.86], price, children, default=default)


# ---- the needs -----------------------------------------------------------------------------

def bed(eid, name, price, frame, blanket, pillow, posts=None, default=False):
    look = [
        box("Frame", [0, 0.22, 0], [1.5, 0.44, 2.3], frame),
        box("Mattress", [0, 0.5, 0], [1.36, 0.14, 2.1], "#fbf8f1"),
        box("Blanket", [0, 0.58, -0.3], [1.42, 0.08, 1.4], blanket),
        box("Pillow", [0, 0.62, 0.75], [0.9, 0.14, 0.4], pillow),
        box("Headboard", [0, 0.75, 1.12], [1.5, 0.9, 0.1], frame),
    ]
    if posts:
        for i, (x, z) in enumerate([(-0.7, -1.1), (0.7, -1.1), (-0.7, 1.1), (0.7, 1.1)]):
            look.append(box("Post %d" % i, [x, 1.1, z], [0.08, 2.2, 0.08], frame))
        look.append(box("Canopy", [0, 2.2, 0], [1.56, 0.06, 2.36], posts))
    return need_element(eid, name, [-4.2, 0, 6.3], price, look, "Energy", "Sleep",
                        zone=([0, 0.5, -1.3], [1.8, 1.2, 1.2]), stand=[0, 0.66, 0],
                        stand_rotation=[0, 180, 0], solid=([0, 0.3, 0], [1.5, 0.6, 2.3]), default=default)


def fridge(eid, name, price, body, handle, height, default=False):
    look = [
        box("Body", [0, height / 2, 0], [1.1, height, 0.9], body),
        box("Door Line", [0, height * 0.62, -0.46], [1.06, 0.03, 0.02], "#9aa7b0"),
        box("Handle", [0.4, height * 0.8, -0.48], [0.06, 0.3, 0.05], handle),
        box("Handle Low", [0.4, height * 0.35, -0.48], [0.06, 0.3, 0.05], handle),
        box("Magnet", [-0.2, height * 0.8, -0.46], [0.14, 0.14, 0.02], "#ff6b6b"),
    ]
    return need_element(eid, name, [4.6, 0, 7.2], price, look, "Food", "Eat",
                        zone=([0, 0.5, -1.0], [1.6, 1.2, 1.0]), stand=[0, 0, -1.0],
                        stand_rotation=[0, 0, 0], solid=([0, height / 2, 0], [1.1, height, 0.9]),
                        default=default)


def fun(eid, name, price, look, default=False):
    return need_element(eid, name, [4.6, 0, 2.4], price, look, "Fun", "Play",
                        zone=([-1.1, 0.5, 0], [1.2, 1.2, 1.6]), stand=[-1.2, 0, 0],
                        stand_rotation=[0, 90, 0], solid=([0, 0.4, 0], [1.0, 0.8, 1.2]), default=default)


TOY_BOX = [
    box("Chest", [0, 0.3, 0], [1.0, 0.6, 0.9], "#d9822b"),
    box("Lid", [0, 0.63, 0], [1.04, 0.08, 0.94], "#b86a1f"),
    shape("Ball", "Sphere", [0.1, 0.9, 0.1], [0.45, 0.45, 0.45], "#4dabf7"),
    box("Block", [-0.28, 0.78, -0.15], [0.26, 0.26, 0.26], "#ffd43b", rotation=[0, 25, 0]),
]
TV = [
    box("Stand", [0, 0.3, 0], [0.7, 0.6, 1.5], "#6b4f3a"),
    box("Screen Frame", [0, 1.15, 0], [0.1, 0.9, 1.5], "#222428"),
    box("Screen", [-0.06, 1.15, 0], [0.02, 0.76, 1.36], "#5ad1ff", emissive=True, shadows=False),
    box("Pad", [-0.1, 0.63, 0.4], [0.2, 0.06, 0.3], "#e03131"),
]
ARCADE = [
    box("Cabinet", [0, 0.85, 0], [0.9, 1.7, 1.0], "#7048e8"),
    box("Screen", [-0.46, 1.25, 0], [0.02, 0.5, 0.7], "#63e6be", emissive=True, shadows=False),
    box("Panel", [-0.6, 0.9, 0], [0.4, 0.08, 0.9], "#343a40"),
    shape("Stick", "Sphere", [-0.65, 1.0, -0.2], [0.12, 0.12, 0.12], "#ff6b6b"),
    shape("Button A", "Sphere", [-0.65, 0.96, 0.15], [0.09, 0.09, 0.09], "#ffd43b"),
    box("Marquee", [-0.45, 1.62, 0], [0.04, 0.16, 0.9], "#ffd43b", emissive=True, shadows=False),
]


# ---- decoration ------------------------------------------------------------------------------

def rug(eid, name, price, parts, default=False):
    return element(eid, name, [0, 0.01, 2.4], price, parts, default=default)


def plant(eid, name, price, parts, default=False):
    return element(eid, name, [-5.0, 0, 3.4], price, default=default, children=[
        shape("Pot", "Cylinder", [0, 0.25, 0], [0.6, 0.25, 0.6], "#c2703d"),
        shape("Soil", "Cylinder", [0, 0.5, 0], [0.52, 0.01, 0.52], "#5c3d2e"),
    ] + parts)


def lamp(eid, name, price, parts):
    return element(eid, name, [5.3, 0, 4.7], price, parts)


def painting(eid, name, price, frame, parts, default=False):
    return element(eid, name, [-2.2, 2.3, 7.86], price, [box("Frame", [0, 0, 0], [1.6, 1.1, 0.06], frame)] + parts,
                   default=default)


def sofa(eid, name, price, color, cushion, width):
    return element(eid, name, [0, 0, 6.9], price, [
        box("Seat", [0, 0.25, 0], [width, 0.5, 1.0], color),
        box("Back", [0, 0.7, 0.38], [width, 0.9, 0.25], color),
        box("Arm L", [-width / 2, 0.45, 0], [0.22, 0.6, 1.0], color),
        box("Arm R", [width / 2, 0.45, 0], [0.22, 0.6, 1.0], color),
        box("Cushion", [0, 0.55, -0.05], [width - 0.5, 0.1, 0.8], cushion),
    ])


ELEMENTS = {
    "Floor": [
        floor("Floor_Wood", "Wooden Floor", 100, ["#d8b98a"], default=True),
        floor("Floor_Tiles", "Checker Tiles", 60, ["#f1f3f5", "#9ec5d8"]),
        floor("Floor_Meadow", "Meadow Carpet", 90, ["#8fcf7a"]),
    ],
    "Walls": [
        walls("Walls_Cream", "Cream Walls", 100, "#f3e6d0", "#efdcc0", "#b08a5a", default=True),
        walls("Walls_Mint", "Mint Walls", 80, "#c9ecd9", "#bde4cf", "#5c9d7e"),
        walls("Walls_Candy", "Candy Stripes", 120, "#fbe3ee", "#f7d4e4", "#c2577f", stripes="#f4b6cf"),
    ],
    "Window": [
        window("Window_Square", "Square Window", 100, "#ffffff", "#bfe6ff", default=True),
        window("Window_Arch", "Arched Window", 70, "#8d6e63", "#ffe8a3", round_top=True),
    ],
    "Bed": [
        bed("Bed_Cot", "Little Cot", 100, "#a47148", "#74c0fc", "#ffffff", default=True),
        bed("Bed_Cozy", "Cozy Bed", 150, "#5f3dc4", "#ffa8a8", "#fff3bf"),
        bed("Bed_Canopy", "Canopy Bed", 320, "#f0c674", "#b197fc", "#ffffff", posts="#e599f7"),
    ],
    "Fridge": [
        fridge("Fridge_Mini", "Mini Fridge", 120, "#e9f3f7", "#868e96", 1.2),
        fridge("Fridge_Big", "Big Fridge", 260, "#ff8787", "#f1f3f5", 2.1),
    ],
    "Toys": [
        fun("Fun_ToyBox", "Toy Box", 100, TOY_BOX, default=True),
        fun("Fun_TV", "TV Corner", 180, TV),
        fun("Fun_Arcade", "Arcade", 300, ARCADE),
    ],
    "Rug": [
        rug("Rug_Red", "Red Rug", 100, [box("Rug", [0, 0, 0], [4, 0.02, 3], "#c0576a"),
                                      box("Border", [0, -0.002, 0], [4.3, 0.02, 3.3], "#f2c14e")], default=True),
        rug("Rug_Round", "Round Rug", 40, [shape("Rug", "Cylinder", [0, 0, 0], [3.4, 0.01, 3.4], "#4dabf7"),
                                          shape("Ring", "Cylinder", [0, 0.004, 0], [2.2, 0.01, 2.2], "#a5d8ff")]),
        rug("Rug_Stripes", "Striped Rug", 60, [box("Stripe %d" % k, [-1.6 + 0.8 * k, 0, 0], [0.8, 0.02, 3],
                                                   ["#ffd43b", "#69db7c", "#ff8787", "#74c0fc", "#b197fc"][k])
                                               for k in range(5)]),
    ],
    "Plant": [
        plant("Plant_Fern", "Fern", 50, [shape("Leaf %d" % k, "Sphere", [0.25 * ((k % 3) - 1), 0.85 + 0.1 * (k % 2),
                                                                     0.2 * ((k // 3) - 0.5)],
                                               [0.45, 0.6, 0.45], "#40c057") for k in range(6)], default=True),
        plant("Plant_Cactus", "Cactus", 40, [shape("Trunk", "Capsule", [0, 0.95, 0], [0.3, 0.9, 0.3], "#2f9e44"),
                                            shape("Arm", "Capsule", [0.22, 1.05, 0], [0.16, 0.4, 0.16], "#2f9e44"),
                                            shape("Bloom", "Sphere", [0, 1.42, 0], [0.14, 0.14, 0.14], "#f783ac")]),
        plant("Plant_Tree", "Little Tree", 90, [shape("Trunk", "Cylinder", [0, 1.0, 0], [0.14, 0.5, 0.14], "#8d6e63"),
                                               shape("Crown", "Sphere", [0, 1.85, 0], [1.2, 1.1, 1.2], "#51cf66"),
                                               shape("Apple", "Sphere", [0.4, 1.7, -0.35], [0.16, 0.16, 0.16], "#fa5252")]),
    ],
    "Lamp": [
        lamp("Lamp_Floor", "Floor Lamp", 70, [shape("Foot", "Cylinder", [0, 0.03, 0], [0.5, 0.03, 0.5], "#495057"),
                                             shape("Pole", "Cylinder", [0, 0.9, 0], [0.06, 0.9, 0.06], "#495057"),
                                             shape("Shade", "Cylinder", [0, 1.85, 0], [0.7, 0.22, 0.7], "#ffe066",
                                                   emissive=True)]),
        lamp("Lamp_Lava", "Lava Lamp", 90, [box("Table", [0, 0.3, 0], [0.6, 0.6, 0.6], "#f08c00"),
                                           shape("Glass", "Capsule", [0, 0.95, 0], [0.3, 0.7, 0.3], "#ff6b6bcc",
                                                 emissive=True),
                                           shape("Blob", "Sphere", [0, 1.05, 0], [0.16, 0.2, 0.16], "#ffd43b",
                                                 emissive=True)]),
    ],
    "Painting": [
        painting("Painting_Sunset", "Sunset", 60, "#8d6e63", [
            box("Sky", [0, 0.15, -0.04], [1.4, 0.6, 0.02], "#ffa94d"),
            box("Sea", [0, -0.3, -0.04], [1.4, 0.3, 0.02], "#4dabf7"),
            shape("Sun", "Sphere", [0.3, 0.05, -0.05], [0.3, 0.3, 0.02], "#fff3bf", emissive=True)], default=True),
        painting("Painting_Moon", "Moonlit Ghost", 100, "#343a40", [
            box("Night", [0, 0, -0.04], [1.4, 0.9, 0.02], "#364fc7"),
            shape("Moon", "Sphere", [-0.4, 0.2, -0.05], [0.28, 0.28, 0.02], "#fff9db", emissive=True),
            shape("Ghost", "Capsule", [0.3, -0.1, -0.05], [0.3, 0.35, 0.02], "#f8f9fa")]),
        painting("Painting_Map", "Treasure Map", 80, "#a47148", [
            box("Paper", [0, 0, -0.04], [1.4, 0.9, 0.02], "#ffec99"),
            box("Island", [-0.1, 0, -0.05], [0.7, 0.4, 0.02], "#8ce99a"),
            box("Mark", [0.1, 0.05, -0.06], [0.12, 0.12, 0.02], "#e03131", rotation=[0, 0, 45])]),
    ],
    "Sofa": [
        sofa("Sofa_Red", "Red Sofa", 150, "#e8590c", "#ffd8a8", 2.4),
        sofa("Sofa_Armchair", "Armchair", 110, "#1c7ed6", "#a5d8ff", 1.3),
    ],
}

# Spot: tab, where its button floats (and what the selection camera follows).
SPOTS = [
    ("Floor", "WallsAndFloor", [-2.6, 0.3, 0.6]),
    ("Walls", "WallsAndFloor", [-3.2, 3.4, 7.6]),
    ("Window", "WallsAndFloor", [1.5, 3.4, 7.6]),
    ("Bed", "Needs", [-4.2, 1.4, 6.0]),
    ("Fridge", "Needs", [4.6, 2.4, 6.8]),
    ("Toys", "Needs", [4.6, 1.6, 2.4]),
    ("Rug", "Decoration", [0, 0.4, 2.4]),
    ("Plant", "Decoration", [-5.0, 1.8, 3.4]),
    ("Lamp", "Decoration", [5.3, 2.4, 4.7]),
    ("Painting", "Decoration", [-2.2, 3.2, 7.6]),
    ("Sofa", "Decoration", [0, 1.3, 6.8]),
]


def spot(name, tab, position):
    return {
        "name": name + " Spot", "position": position,
        "components": [{"type": "HouseBuilderUI", "builderType": tab, "buildingTypeName": name,
                        "elementList": [{"ref": e["id"]} for e in ELEMENTS[name]]}],
        "children": [{"template": "UI/House Spot Button",
                      "overrides": {"Button/Label": {"Text": {"text": name}}, "Button": {"name": name}}}],
    }


def camera(id, name, position, rotation, priority, fov, active, offset=None):
    cam = {"type": "VirtualCamera", "priority": priority, "fieldOfView": fov}
    if offset:
        cam["followOffset"] = offset
        cam["damping"] = 0.35
    return {"id": id, "name": name, "active": active, "position": position, "rotation": rotation,
            "components": [cam]}


def house():
    furniture = [group(name, [0, 0, 0], ELEMENTS[name]) for name in ELEMENTS]
    return {
        "name": "Murkel_Home",
        "comment": "Generated by generate.py: the ghost's own house, furnished spot by spot.",
        "components": [{"type": "HouseViewManager", "label": "Murkel's home",
                        "useSkin": True, "levelSkin": {"skyColor": "#b9a6e8", "buttonsColor": "#ffc23f"},
                        "decoCam": {"ref": "decoCam"}, "playCam": {"ref": "playCam"},
                        "selectCam": {"ref": "selectCam"}}],
        "children": [
            group("Room", [0, 0, 0], [
                collider("Ground", [0, -0.5, 2], [14, 1, 14]),
                collider("Back Wall", [0, 2, 8.4], [14, 4, 0.6]),
                collider("Left Wall", [-6.4, 2, 2], [0.6, 4, 14]),
                collider("Right Wall", [6.4, 2, 2], [0.6, 4, 14]),
                collider("Front Edge", [0, 1, -4.3], [14, 2, 0.6]),
            ]),
            # The lawn round the floor (under the walls and on to the horizon): no camera sees where the ground ends.
            {"name": "Garden", "position": [0, 0, 2],
             "components": [{"type": "GroundSkirt", "size": [12, 12], "color": "#9ccf8f"}]},
            group("Furniture", [0, 0, 0], furniture),
            group("Spots", [0, 0, 0], [spot(*s) for s in SPOTS]),
            {"name": "Player Spawner", "position": [0, 0, 1.2], "rotation": [0, 180, 0], "components": [{"type": "PlayerSpawner"}]},
            group("Cameras", [0, 0, 0], [
                camera("playCam", "Play Cam", [0, 8, -7.3], [43, 0, 0], 30, 55, True, offset=[0, 8, -8.5]),
                camera("decoCam", "Deco Cam", [0, 15, -9.5], [50, 0, 0], 30, 62, False),
                camera("selectCam", "Select Cam", [0, 4, -3], [35, 0, 0], 40, 50, False, offset=[0, 3.2, -5.2]),
            ]),
        ],
    }


if __name__ == "__main__":
    with open(os.path.join(HERE, "Murkel_Home.json"), "w") as f:
        json.dump(house(), f, indent=1)
        f.write("\n")
