#!/usr/bin/env python3
"""Writes the housing screen's templates beside this script: "Housing Screen.json" (mode and tab
buttons, the buying panel, the three need bars, the house tutorial), "House Spot Button.json" (the
button floating over a furnishable spot) and the three need icons that fly into the bars.
Run it after changing the layout below. Canvas units, 1080 x 1920, origin at the bottom left."""

import json
import os
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = "screen"  # the id of the screen's root, the target of every button


def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def fill_parent():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def label(text, size, color="#ffffff", name="Label", align="MiddleCenter", bold=True, r=None):
    return {"name": name, "components": [r or fill_parent(),
                                         {"type": "Text", "text": text, "fontSize": size, "alignment": align,
                                          "bold": bold, "color": color, "raycastTarget": False}]}


def call(method, arg=None, target=SCREEN, component="HousingUIManager"):
    c = {"target": {"ref": target}, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(id, anchor, position, size, color, text, font, on_click, active=True, children=None, sprite="rounded"):
    o = {"id": id, "name": id}
    if not active:
        o["active"] = False
    o["components"] = [rect(anchor, position, size), {"type": "Image", "sprite": sprite, "color": color},
                       {"type": "Button", "targetGraphic": {"ref": id}, "disabledColor": "#9aa0a6",
                        "onClick": on_click}]
    o["children"] = (children or []) + ([label(text, font)] if text else [])
    return o


def need_bar(id, need, y, color):
    colors = ["#e03131", "#f76707", "#fcc419", "#94d82d", "#37b24d"]
    return {"id": id, "name": need + " Bar",
            "components": [rect((0, 1), (300, y), (520, 96)),
                           {"type": "Image", "color": "#00000055", "raycastTarget": False},
                           {"type": "CharacterStatBar", "selfSlider": {"ref": id + "Slider"},
                            "fillImage": {"ref": id + "Fill"}, "maxValue": 4, "progressColors": colors,
                            "selfRect": {"ref": id + "Target"}}],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (52, 0), (64, 64)),
                                                {"type": "Image", "sprite": "circle", "color": color,
                                                 "raycastTarget": False}]},
                label(need, 40, align="MiddleLeft", r=rect((0, 0.5), (200, 0), (180, 80))),
                {"id": id + "Slider", "name": "Slider",
                 "components": [rect((0, 0.5), (395, 0), (210, 44)),
                                {"type": "Image", "sprite": "rounded", "color": "#ffffff40"},
                                {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 4,
                                 "wholeNumbers": False, "fillRect": {"ref": id + "FillRect"}}],
                 "children": [{"id": id + "FillRect", "name": "Fill Area", "components": [fill_parent()],
                               "children": [{"id": id + "Fill", "name": "Fill",
                                             "components": [fill_parent(),
                                                            {"type": "Image", "sprite": "rounded",
                                                             "color": colors[0], "raycastTarget": False}]}]}]},
                {"id": id + "Target", "name": "Icon Target", "components": [rect((0, 0.5), (395, 0), (10, 10))]},
            ]}


# The renderer wraps nothing by itself at this size: the lines are broken here.
TUTORIAL_TEXT = "\n".join(textwrap.fill(p, 34) for p in [
    "This little house is yours.", "",
    "Tap Decorate, pick a tab and tap a spot to try its furniture. Buy what you like with your coins.", "",
    "Energy, Food and Fun run down while you are away: walk into the bed, the fridge or the toys to fill "
    "them up. A full bar pays coins!"])


def screen():
    tabs = [("buildTypeButtons[0]", -350, "Walls & Floor", "#5c7cfa"),
            ("buildTypeButtons[1]", 0, "Needs", "#f06595"),
            ("buildTypeButtons[2]", 350, "Decor", "#20c997")]
    children = [
        {"name": "Needs Panel", "components": [fill_parent()], "children": [
            need_bar("energyBar", "Energy", -90, "#ffd43b"),
            need_bar("foodBar", "Food", -200, "#ff8787"),
            need_bar("funBar", "Fun", -310, "#74c0fc"),
        ]},
        button("decoModeButton", (1, 0), (-180, 180), (280, 140), "#ff922b", "Decorate", 46,
               [call("SwitchDecorationMode", True)]),
        button("playModeButton", (1, 0), (-180, 180), (280, 140), "#339af0", "Play", 52,
               [call("SwitchDecorationMode", False)], active=False),
    ]
    for index, (name, x, text, color) in enumerate(tabs):
        children.append(button(name, (0.5, 0), (x, 380), (320, 120), color, text, 40,
                               [call("SetBuildTypeTab", index)], active=False))
    children += [
        button("nextPrevButtons[0]", (1, 0.5), (-100, -80), (150, 150), "#ffffffd0", None, 0,
               [call("AdvanceElement")], active=False, sprite="circle",
               children=[label(">", 90, color="#495057")]),
        button("nextPrevButtons[1]", (0, 0.5), (100, -80), (150, 150), "#ffffffd0", None, 0,
               [call("PreviousElement")], active=False, sprite="circle",
               children=[label("<", 90, color="#495057")]),
        button("buyButton", (0.5, 0), (0, 400), (380, 150), "#40c057", None, 0, [call("TryBuyElement")],
               active=False, children=[
                   label("100", 60, name="Price", align="MiddleLeft", r=rect((0.5, 0.5), (70, -12), (200, 110))),
                   {"name": "Coin", "components": [rect((0.5, 0.5), (-60, -12), (70, 70)),
                                                   {"type": "Image", "sprite": "circle", "color": "#ffcf3a",
                                                    "raycastTarget": False}]},
                   label("BUY", 28, name="Buy", r=rect((0.5, 1), (0, -20), (200, 36))),
               ]),
        button("selectButton", (0.5, 0), (0, 400), (380, 150), "#4c6ef5", "Use this", 54,
               [call("SelectCurrentElement")], active=False),
        {"id": "selectedLabel", "name": "selectedLabel", "active": False,
         "components": [rect((0.5, 0), (0, 400), (380, 150)),
                        {"type": "Image", "sprite": "rounded", "color": "#00000066", "raycastTarget": False}],
         "children": [label("In your house", 48)]},
        button("closeButton", (1, 0), (-180, 180), (280, 140), "#868e96", "Done", 52,
               [call("CloseBuyingPanel")], active=False),
        {"id": "tutorial", "name": "tutorial", "active": False,
         "components": [fill_parent(), {"type": "Image", "color": "#1b1035b0"}],
         "children": [
             {"name": "Card", "components": [rect((0.5, 0.5), (0, 60), (900, 900)),
                                             {"type": "Image", "sprite": "rounded", "color": "#fff8ef"}],
              "children": [
                  label("Welcome home!", 72, color="#5f3dc4", r=rect((0.5, 1), (0, -110), (820, 120))),
                  label(TUTORIAL_TEXT, 40, color="#343a40", bold=False, r=rect((0.5, 0.5), (0, 10), (800, 560))),
                  button("tutorialOkButton", (0.5, 0), (0, 110), (360, 130), "#7950f2", "Let's go!", 50,
                         [{"target": {"ref": "tutorial"}, "method": "SetActive", "arg": False}]),
              ]},
         ]},
    ]
    return {
        "comment": "Generated by generate_housing.py: the housing screen, shown in the housing mode only.",
        "id": SCREEN, "name": "Housing UI",
        "components": [{"type": "Canvas", "sortingOrder": 6}, fill_parent(),
                       {"type": "HousingUIManager",
                        "decoModeButton": {"ref": "decoModeButton"}, "playModeButton": {"ref": "playModeButton"},
                        "buyButton": {"ref": "buyButton"}, "selectButton": {"ref": "selectButton"},
                        "nextPrevButtons": [{"ref": "nextPrevButtons[0]"}, {"ref": "nextPrevButtons[1]"}],
                        "buildTypeButtons": [{"ref": t[0]} for t in tabs],
                        "closeButton": {"ref": "closeButton"}, "selectedLabel": {"ref": "selectedLabel"},
                        "energyStatBar": {"ref": "energyBar"}, "foodStatBar": {"ref": "foodBar"},
                        "funStatBar": {"ref": "funBar"}, "tutorial": {"ref": "tutorial"}}],
        "children": children,
    }


def spot_button():
    return {
        "comment": "Generated by generate_housing.py: the button floating over a furnishable spot; the spot "
                   "renames Button after its buildingTypeName and keeps it over its place on screen.",
        "name": "Spot Button Canvas",
        "components": [{"type": "Canvas", "sortingOrder": 7}],
        "children": [{"id": "button", "name": "Button",
                      "components": [rect((0, 0), (0, 0), (230, 96)),
                                     {"type": "Image", "sprite": "rounded", "color": "#ffffffe6"},
                                     {"type": "Button", "targetGraphic": {"ref": "button"}}],
                      "children": [
                          {"name": "Plus", "components": [rect((0, 0.5), (36, 0), (52, 52)),
                                                          {"type": "Image", "sprite": "circle", "color": "#7950f2",
                                                           "raycastTarget": False}],
                           "children": [label("+", 46)]},
                          label("Spot", 36, color="#343a40",
                                r=rect((0.5, 0.5), (26, 0), (170, 80)))]}],
    }


def need_icon(need, color):
    return {"comment": "Generated by generate_housing.py: one point flying into the " + need + " bar.",
            "name": need + " Icon",
            "components": [rect((0.5, 0.5), (0, 0), (72, 72)),
                           {"type": "Image", "sprite": "circle", "color": color, "raycastTarget": False}],
            "children": [{"name": "Shine", "components": [rect((0.5, 0.5), (-10, 12), (24, 24)),
                                                          {"type": "Image", "sprite": "circle", "color": "#ffffffb0",
                                                           "raycastTarget": False}]}]}


def write(name, data):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Housing Screen", screen())
    write("House Spot Button", spot_button())
    write("Need Icon Energy", need_icon("Energy", "#ffd43b"))
    write("Need Icon Food", need_icon("Food", "#ff8787"))
    write("Need Icon Fun", need_icon("Fun", "#74c0fc"))
