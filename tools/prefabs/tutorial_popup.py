#!/usr/bin/env python3
"""Writes content/prefabs/UI/TutorialPopup.json: the stage tutorial popup with its 5 x 5 demonstration
board (cells and blocks 75 apart, row 0 at the top), the five reserve rows above it, the fly-to point,
the projectiles, beams, blasts and collectibles. Run again after a change rather than editing the JSON."""
import json
import os

STEP = 75


def cell_pos(i):
    return [(i % 5 - 2) * STEP, (2 - i // 5) * STEP]


def reserve_pos(n):
    # New block n waits in column n mod 5; 20..24 one row above row 0, 15..19 one higher, and so on.
    return [(n % 5 - 2) * STEP, (2 + 5 - n // 5) * STEP]


def sprite(name="", size=(70, 70), depth=7, **extra):
    c = {"type": "UISprite", "size": list(size), "depth": depth}
    if name:
        c["sprite"] = name
    c.update(extra)
    return c


def block(name, pos):
    return {"name": name, "position": pos, "children": [
        {"name": "BaseImg", "components": [sprite(depth=7)]},
        {"name": "SpriteImg", "active": False,
         "components": [sprite(size=(75, 75), depth=8), {"type": "UISpriteAnimation", "fps": 10}]},
        {"name": "boomSpark", "active": False,
         "components": [sprite("BombSpark_1", depth=9), {"type": "UISpriteAnimation", "prefix": "BombSpark_", "fps": 12}]},
        {"name": "finger", "active": False, "position": [28, -34],
         "components": [sprite("tutorial_finger", size=(72, 88), depth=30)]}]}


def cell(i):
    return {"name": "Cell%d" % i, "position": cell_pos(i),
            "components": [sprite("TileLight" if (i // 5 + i % 5) % 2 == 0 else "TileDark", size=(75, 75), depth=1)],
            "children": [
                {"name": "BackTile", "components": [sprite(size=(75, 75), depth=2)]},
                {"name": "FrontTile", "components": [sprite(size=(75, 75), depth=12)]},
                {"name": "Painting", "children": [
                    {"name": "2x2", "active": False, "position": [37.5, -37.5],
                     "components": [sprite("Painting_2x2", size=(150, 150), depth=3)]}]},
                {"name": "SpriteAni", "active": False,
                 "components": [sprite(size=(75, 75), depth=4), {"type": "UISpriteAnimation", "prefix": "Torch_Fire_", "fps": 12}]},
                {"name": "GoldBar", "active": False, "children": [
                    {"name": "Bar%d" % k, "position": [(k % 2) * 30 - 15, 15 - (k // 2) * 30],
                     "components": [sprite("GoldBar_Bar", size=(30, 30), depth=5)]} for k in range(4)]},
                {"name": "Cave", "active": False, "components": [sprite(size=(75, 75), depth=4)],
                 "children": [{"name": "Door", "components": [
                     sprite(size=(75, 75), depth=5, spriteType="Filled", fillDirection="Vertical", invert=True)]}]}]}


def main():
    new_blocks = [block("NewBlock%d" % n, reserve_pos(n)) for n in range(25)]
    new_blocks.append(block("NewBlock25", [0, 330]))  # the fly-to point
    board = {
        "name": "DefaultPanel",
        "components": [{"type": "UIPanel", "depth": 151, "clipping": True, "clipSize": [377, 377]}],
        "children": [
            {"name": "List_Cell", "children": [cell(i) for i in range(25)]},
            {"name": "List_Block", "children": [block("Block%d" % i, cell_pos(i)) for i in range(25)]},
            {"name": "List_NewBlock", "children": new_blocks},
            {"name": "List_PangBlock", "children": [
                {"name": "Pang%d" % k, "active": False, "components": [sprite(size=(70, 70), depth=20)]} for k in range(4)]},
            {"name": "List_PangBlock2", "children": [
                {"name": "Pang%d" % k, "active": False, "components": [sprite("LineTrail", size=(150, 60), depth=20)]} for k in range(4)]},
            {"name": "List_Beam", "children": [
                {"name": "Beam%d" % k, "active": False, "components": [sprite("white", size=(8, 8), depth=25)]} for k in range(7)]},
            {"name": "BombBlast", "active": False, "components": [sprite("tutorial_blast", size=(375, 375), depth=22)]},
            {"name": "BombBlast2", "active": False, "components": [sprite("tutorial_blast", size=(450, 450), depth=22)]},
            {"name": "ColorBombSpriteAni", "active": False,
             "components": [sprite("ColorBomb_1", size=(110, 110), depth=21), {"type": "UISpriteAnimation", "prefix": "ColorBomb_", "fps": 14}]},
            {"name": "Painting", "active": False, "components": [sprite("Painting_2x2", size=(150, 150), depth=3)]},
        ]}
    panel = {"name": "CellBlockPanel", "position": [0, 80], "children": [
        {"name": "Back", "components": [sprite("frame", size=(400, 400), depth=1, spriteType="Sliced")]},
        board,
        {"name": "List_Gold", "children": [
            {"name": "Gold%d" % k, "active": False, "components": [sprite("GoldBar_Bar", size=(30, 30), depth=30)]} for k in range(6)]},
        {"name": "List_Coin", "children": [
            {"name": "Coin%d" % k, "active": False, "components": [sprite("icon_coin", size=(40, 40), depth=30)]} for k in range(3)]}]}
    popup = {
        "name": "TutorialPopup",
        "components": [
            {"type": "UIPanel", "depth": 150},
            {"type": "TutorialPopupUI", "fields": {
                "fade": "BackSprite", "sTitle_m": "Popup/Ribbon/Title", "ConfirmLabel": "Popup/BtnCheck/Label",
                "list_pangblock": "Popup/CellBlockPanel/DefaultPanel/List_PangBlock",
                "list_pangblock2": "Popup/CellBlockPanel/DefaultPanel/List_PangBlock2",
                "list_beam": "Popup/CellBlockPanel/DefaultPanel/List_Beam",
                "mBombBlast": "Popup/CellBlockPanel/DefaultPanel/BombBlast",
                "mBombBlast2": "Popup/CellBlockPanel/DefaultPanel/BombBlast2",
                "mColorBombSpriteAni": "Popup/CellBlockPanel/DefaultPanel/ColorBombSpriteAni",
                "mPainting": "Popup/CellBlockPanel/DefaultPanel/Painting"}}],
        "children": [
            {"name": "BackSprite", "components": [
                {"type": "UIPanel", "depth": 148}, sprite("dim", size=(1500, 2600), depth=0, alpha=0.6),
                {"type": "BoxCollider"}]},
            {"name": "Popup", "position": [0, 20], "children": [
                {"name": "Back", "components": [sprite("panel", size=(620, 860), depth=0, spriteType="Sliced")]},
                {"name": "Ribbon", "position": [0, 420],
                 "components": [sprite("ribbon", size=(460, 104), depth=2, spriteType="Sliced")],
                 "children": [{"name": "Title", "position": [0, 8], "components": [
                     {"type": "UILabel", "font": "bold", "fontSize": 44, "size": [420, 60], "depth": 3,
                      "overflow": "Shrink", "effect": "Outline", "effectColor": "#8A3820"}]}]},
                panel,
                {"name": "Disc", "position": [0, -215],
                 "components": [sprite("frame", size=(540, 120), depth=1, spriteType="Sliced")],
                 "children": [{"name": "DiscLabel", "components": [
                     {"type": "UILabel", "fontSize": 26, "color": "#5A3F26", "size": [510, 104], "depth": 2,
                      "overflow": "Shrink", "spacingY": 4}]}]},
                {"name": "BtnCheck", "position": [0, -345],
                 "components": [sprite("btn_green", size=(260, 100), depth=2, spriteType="Sliced"),
                                {"type": "BoxCollider"}, {"type": "UIButton"}],
                 "children": [{"name": "Label", "position": [0, 4], "components": [
                     {"type": "UILabel", "font": "bold", "fontSize": 38, "size": [220, 60], "depth": 3,
                      "overflow": "Shrink", "effect": "Shadow", "effectColor": "#2E8F3B"}]}]}]}]}
    out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefabs", "UI", "TutorialPopup.json")
    with open(out, "w") as f:
        json.dump(popup, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
