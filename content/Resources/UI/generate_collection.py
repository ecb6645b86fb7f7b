#!/usr/bin/env python3
"""Writes the collection's interface templates beside this script: the shop with its tile, unlock
roulette and free-skin menu (Shop.json, Shop Slot.json), the HUD's gift offer (Gift Panel.json)
and the ghost's name field of the main menu (Player Name.json). Run it after changing a layout.
Coordinates are canvas units of the 1080x1920 reference screen, origin bottom left."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#2b2357"
CARD = "#3a3170"
GOLD = "#ffc23f"
GREEN = "#4fc08d"
PINK = "#ef6fa8"
MUTED = "#6d6896"
WHITE = "#ffffff"


def rect(x, y, w, h, anchor=(0, 0), pivot=(0, 0)):
    """A RectTransform placed by its corner inside the parent's rect."""
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def obj(name, components, children=None, id=None, active=True):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color, sprite=None, raycast=True):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if not raycast:
        i["raycastTarget"] = False
    return i


def picture():
    """An image that shows an item's icon (the code sets its sprite), untinted and in its own shape."""
    return {"type": "Image", "color": WHITE, "preserveAspect": True, "raycastTarget": False}


def text(value, size, color=WHITE, bold=False, align="MiddleCenter"):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        t["bold"] = True
    return t


def label(name, placement, value, size, color=WHITE, bold=False, id=None, active=True, align="MiddleCenter"):
    return obj(name, [placement, text(value, size, color, bold, align)], id=id, active=active)


def call(target, component, method, arg=None):
    c = {"target": {"ref": target}}
    if component:
        c["component"] = component
    c["method"] = method
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, placement, caption, color, on_click, size=48, id=None, caption_color=WHITE):
    return obj(name, [placement, image(color, "rounded"), {"type": "Button", "onClick": on_click}],
               [label("Label", fill(), caption, size, caption_color, bold=True)], id=id or name)


def write(file_name, template):
    with open(os.path.join(HERE, file_name), "w") as f:
        json.dump(template, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- one shop tile --------------------------------------------------------------------------------

def frame_bars(w, h, t, color):
    return [obj(n, [rect(x, y, bw, bh), image(color, raycast=False)]) for n, x, y, bw, bh in (
        ("Top", 0, h - t, w, t), ("Bottom", 0, 0, w, t), ("Left", 0, 0, t, h), ("Right", w - t, 0, t, h))]


SLOT_W, SLOT_H = 225, 290
ICON = 150  # the item's picture in a tile
shop_slot = obj("Shop Slot", [
    rect(0, 0, SLOT_W, SLOT_H, anchor=(0, 1), pivot=(0, 1)),
    image("#5a4fa3", "rounded"),
    {"type": "Button"},
    {"type": "ShopSlot", "unlockBGColor": "#5a4fa3", "lockedBGColor": "#3b3566", "unlockTextColor": "#ffffff",
     "lockedTextColor": "#a59fd0", "selectedTextColor": GOLD,
     "itemBackgroundImage": {"ref": "slot"}, "itemIcon": {"ref": "icon"}, "label": {"ref": "caption"},
     "selectionFrame": {"ref": "frame"}, "nameLabel": {"ref": "itemName"}},
], [
    obj("Icon Plate", [rect(20, 100, SLOT_W - 40, 178), image("#00000033", "rounded", raycast=False)]),
    obj("Icon", [rect((SLOT_W - ICON) / 2, 114, ICON, ICON), picture()], id="icon"),
    label("Name", rect(0, 52, SLOT_W, 44), "", 28, "#e9e6ff", id="itemName"),
    label("Caption", rect(0, 10, SLOT_W, 44), "Locked", 32, bold=True, id="caption"),
    obj("Selection Frame", [rect(0, 0, SLOT_W, SLOT_H)], frame_bars(SLOT_W, SLOT_H, 8, GOLD), id="frame",
        active=False),
], id="slot")


# ---- the shop -------------------------------------------------------------------------------------

def tile_grid(name, id):
    """A scroll view of tiles: the grid (the shop's container) grows with its tiles and moves
    under a dragged finger, shown only inside the view."""
    grid = obj("Tiles", [rect(0, 0, 960, 760, anchor=(0, 1), pivot=(0, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [SLOT_W, SLOT_H], "spacing": [20, 20],
                          "padding": [0, 0], "constraintCount": 4}], id=id)
    return obj(name, [rect(40, 220, 960, 760), image("#ffffff00", "square"),
                      {"type": "ScrollView", "content": {"ref": id}, "vertical": True}], [grid])


def tab(index, caption):
    x = 40 + index * 490
    b = button("tabButtons[%d]" % index, rect(x, 1010, 470, 100), caption, CARD,
               [call("shop", "ShopManager", "SwitchTab", index)], size=46)
    b["components"][2]["interactable"] = index != 0  # the current tab cannot be chosen again
    b["components"][2]["disabledColor"] = WHITE
    return b


def separator(index):
    return obj("tabSeparators[%d]" % index, [rect(40 + index * 490, 994, 470, 12), image(GOLD, raycast=False)],
               id="separator%d" % index, active=index == 0)


ALL_ICONS = ["Icons/skin_" + s for s in ("classic", "pumpkin", "mint", "sheet", "midnight", "candy")] + \
            ["Icons/accessory_" + a for a in ("tophat", "bow", "crown", "glasses", "scarf", "wizard", "headphones",
                                               "flower")]

unlock_panel = obj("unlockController", [
    fill(),
    {"type": "UnlockPanelController", "shop": {"ref": "shop"}, "background": {"ref": "unlockBackdrop"},
     "unlockSlot": {"ref": "unlockFrame"}, "unlockingIcon": {"ref": "unlockIcon"},
     "unlockedColorSprite": "rounded", "unlockFX": {"ref": "unlockBurst"}, "possibleIcons": ALL_ICONS,
     "itemNameLabel": {"ref": "unlockName"}},
    {"type": "ModalPanel", "coveredGroup": {"ref": "mainPanel"}},
], [
    obj("Backdrop", [fill(), image("#0b0820d9", "square")], id="unlockBackdrop"),
    label("Title", rect(0, 1420, 1080, 140), "A new look!", 84, GOLD, bold=True),
    obj("Burst", [rect(540, 1050, 10, 10, pivot=(0.5, 0.5))],
        [obj("Glow", [fill(), image("#ffe27a55", "circle", raycast=False)]),
         obj("Core", [rect(2, 2, 6, 6), image("#ffe27a66", "circle", raycast=False)])], id="unlockBurst"),
    obj("Frame", [rect(340, 850, 400, 400), image("#f4f1ff")], id="unlockFrame"),
    obj("Icon", [rect(410, 920, 260, 260), picture()], id="unlockIcon"),
    label("Item Name", rect(0, 700, 1080, 110), "", 64, bold=True, id="unlockName"),
    button("closeButton", rect(290, 480, 500, 150), "Great!", GREEN,
           [call("unlockPanel", "UnlockPanelController", "ClosePanel")], size=60, id="unlockClose"),
], id="unlockPanel", active=False)
# the burst's scale at rest (the roulette grows it from here)
unlock_panel["children"][2]["scale"] = [50, 50, 50]

claim_menu = obj("Skin Claim Menu", [
    fill(),
    {"type": "SkinClaimMenu", "OnUnlockPanel": {"ref": "claimed"}, "skinIcon": {"ref": "claimIcon"},
     "label": {"ref": "claimLabel"}},
    {"type": "ModalPanel", "coveredGroup": {"ref": "mainPanel"}},
], [
    obj("Backdrop", [fill(), image("#0b0820d9", "square")]),
    obj("Card", [rect(120, 520, 840, 980), image(INK, "rounded")], [
        label("Title", rect(0, 820, 840, 120), "Free skin!", 80, GOLD, bold=True),
        obj("Icon Plate", [rect(270, 440, 300, 300), image("#00000033", "rounded", raycast=False)]),
        obj("Icon", [rect(300, 470, 240, 240), picture()], id="claimIcon"),
        label("Name", rect(0, 340, 840, 80), "", 56, bold=True, id="claimLabel"),
        label("Hint", rect(0, 270, 840, 60), "Watch a video to unlock it", 38, "#c9c4f0"),
        button("claimButton", rect(170, 90, 500, 150), "Watch video", PINK,
               [call("claimMenu", "SkinClaimMenu", "OnClamReward")], size=54),
        label("Claimed", rect(0, 90, 840, 150), "Unlocked!", 72, GREEN, bold=True, id="claimed", active=False),
    ]),
    button("closeButton", rect(390, 330, 300, 120), "Close", MUTED, [call("claimMenu", None, "SetActive", False)],
           size=48, id="claimClose"),
], id="claimMenu", active=False)

main_panel = obj("mainPanel", [fill(), {"type": "CanvasGroup"}], [
    obj("Top Shade", [rect(0, 1160, 1080, 760), image("#1b154030", "square")]),
    obj("Name Plate", [rect(240, 1170, 600, 110), image("#2b2357cc", "rounded", raycast=False)]),
    obj("skinTittle", [rect(0, 1170, 1080, 110), text("Skins", 64, bold=True)], id="title"),
    button("closeButton", rect(40, -150, 200, 110, anchor=(0, 1)), "Back", MUTED,
           [call("shop", "ShopManager", "CloseShop")], size=48, id="shopClose"),
    button("skinClaimButton", rect(-340, -300, 300, 110, anchor=(1, 1)), "Free skin", PINK,
           [call("claimMenu", None, "SetActive", True)], size=46),
    obj("Panel", [rect(20, 20, 1040, 1130), image(INK, "rounded")], [
        tab(0, "Skins"),
        tab(1, "Accessories"),
        separator(0),
        separator(1),
        obj("tabViewports[0]", [rect(0, 0, 1040, 990)], [
            tile_grid("Skin Tiles", "skinGrid"),
            button("unlockButton", rect(40, 40, 600, 150), "Random skin  1000", GOLD,
                   [call("shop", "ShopManager", "UnlockRandomItem")], size=50, caption_color=INK),
        ], id="view0"),
        obj("tabViewports[1]", [rect(0, 0, 1040, 990)], [
            tile_grid("Accessory Tiles", "accessoryGrid"),
            button("unlockAccButton", rect(40, 40, 600, 150), "Random accessory  500", GOLD,
                   [call("shop", "ShopManager", "UnlockRandomAccesory")], size=40, caption_color=INK),
        ], id="view1", active=False),
        button("bonusButton", rect(670, 40, 330, 150), "+300  video", GREEN,
               [call("shop", "ShopManager", "OnBonusButtonPress")], size=46),
    ]),
], id="mainPanel", active=False)

shop = {
    "comment": "The shop of the main menu: skins and accessories in two tabs, a preview model (under "
               "modelPlaceholder, which the scene sets), random unlocks for coins, coins for a video, "
               "and a free skin for a video. Written by generate_collection.py.",
    "id": "shop",
    "name": "Shop",
    "components": [
        {"type": "Canvas", "sortingOrder": 20},
        {"type": "ShopManager", "bonusButton": {"ref": "bonusButton"}, "unlockButton": {"ref": "unlockButton"},
         "unlockAccButton": {"ref": "unlockAccButton"}, "mainPanel": {"ref": "mainPanel"},
         "skinTittle": {"ref": "title"}, "contentContainer": {"ref": "skinGrid"},
         "accesoriesContainer": {"ref": "accessoryGrid"}, "unlockController": {"ref": "unlockPanel"},
         "shopSlotPrefab": {"asset": "UI/Shop Slot"},
         "tabSeparators": [{"ref": "separator0"}, {"ref": "separator1"}],
         "tabViewports": [{"ref": "view0"}, {"ref": "view1"}],
         "tabButtons": [{"ref": "tabButtons[0]"}, {"ref": "tabButtons[1]"}]},
    ],
    "children": [main_panel, unlock_panel, claim_menu],
}


# ---- the gift offer on the HUD ----------------------------------------------------------------------

gift_panel = {
    "comment": "The HUD's offer of a gift found in a level. Written by generate_collection.py.",
    "id": "giftPanel",
    "name": "Gift Panel",
    "active": False,
    "components": [fill(), {"type": "IngameGiftUIController", "titleLabel": {"ref": "giftTitle"},
                            "seeRVButton": {"ref": "seeRVButton"}, "giftIcon": {"ref": "giftIcon"}}],
    "children": [
        obj("Card", [rect(90, 250, 900, 720), image("#2b2357ee", "rounded")], [
            label("titleLabel", rect(0, 585, 900, 110), "", 70, GOLD, bold=True, id="giftTitle"),
            obj("Icon Plate", [rect(340, 330, 220, 220), image("#00000033", "rounded", raycast=False)]),
            obj("Icon", [rect(355, 345, 190, 190), picture()], id="giftIcon"),
            label("Hint", rect(0, 250, 900, 70), "Watch a video to keep it", 42, "#d8d4f5"),
            button("seeRVButton", rect(60, 50, 460, 170), "Keep it!", GREEN,
                   [call("giftPanel", "IngameGiftUIController", "ChooseOption", True)], size=60),
            button("closeButton", rect(560, 50, 280, 170), "No, thanks", MUTED,
                   [call("giftPanel", "IngameGiftUIController", "ChooseOption", False)], size=44, id="giftClose"),
        ]),
    ],
}


# ---- the ghost's name in the main menu --------------------------------------------------------------

player_name = {
    "comment": "The ghost's name under the level label: tap the field (or Edit) and type. Written by "
               "generate_collection.py.",
    "id": "playerName",
    "name": "Player Name",
    "components": [rect(0, -120, 760, 110, anchor=(0.5, 0), pivot=(0.5, 0.5)), {"type": "NameChangerController"}],
    "children": [
        obj("nameField", [rect(0, 0, 560, 110), image("#00000040", "rounded"),
                          {"type": "InputField", "characterLimit": 16, "textComponent": {"ref": "nameText"},
                           "placeholder": {"ref": "namePlaceholder"}}], [
            label("Placeholder", fill(), "Your ghost's name", 44, "#ffffff88", id="namePlaceholder"),
            label("Text", fill(), "", 56, bold=True, id="nameText"),
        ]),
        button("editNameButton", rect(580, 0, 180, 110), "Edit", PINK,
               [call("playerName", "NameChangerController", "EditActiveName")], size=44),
    ],
}

write("Shop Slot.json", shop_slot)
write("Shop.json", shop)
write("Gift Panel.json", gift_panel)
write("Player Name.json", player_name)
