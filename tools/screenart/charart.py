#!/usr/bin/env python3
"""Writes the characters' picture layers under content/textures/tarsel_texture/character_illust/illust_motion/
and the developer template content/prefabs/Dev/CharacterSheet.json that shows every motion.

Full illustrations: one 420x820 canvas per character (knees up, facing the middle), every layer on the
same canvas so they stack: bodies, arms ("hand"), mouths ("mouse"), eyes with brows, Nerel's blush
("red") and Tavrin's mark over his head. Portraits: 170x170 round busts "sd_m0N" (Tavrin) and "sd_w0N"
(Nerel), one per expression. The stage screen's talk bubbles "ingame_bg/talk_bubble_left" and "_right"
(330x130, the tail pointing at the portrait beside them). The figures, colours and faces are screenart.py's, so the characters
match the title, the covers and the comics. Run it after changing a drawing:
    python3 tools/screenart/charart.py
The motion tables content/tables/MotionTable_Tavrin.tsv and MotionTable_Nerel.tsv name these layers.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenart as sa  # noqa: E402
from screenart import NEREL, SKIN, SKIN_LINE, TAVRIN, WHITE_LINE, fmt, pts  # noqa: E402

ROOT = sa.ROOT
OUT = os.path.join(sa.OUT, "character_illust", "illust_motion")
SHEET = os.path.join(ROOT, "content", "prefabs", "Dev", "CharacterSheet.json")
CW, CH = 420, 820  # full illustration canvas
PW = 170  # portrait canvas
HEAD = (210, 196)  # head centre on the full canvas
SCALE = 0.92

# Arm poses on the full canvas, (elbow, hand) with the head centre at the origin, for the arm on the
# viewer's left and right. "mid" is the side that faces the middle of the screen.
ARMS = {
    "rest": (((-128, 250), (-124, 370)), ((128, 250), (124, 370))),
    "raised": (((-172, 180), (-150, 56)), ((172, 180), (150, 56))),
    "point": (((-128, 250), (-124, 370)), "mid", ((160, 180), (174, 110))),
    "chin": (((-128, 250), (-124, 370)), "mid", ((112, 262), (34, 110))),
    "cheer": (((-170, 250), (-112, 334)), "mid", ((166, 150), (160, 14))),
    "front": (((-136, 262), (-30, 276)), ((136, 262), (30, 276))),
}


def arms_for(who, pose):
    """Both arms' (elbow, hand) for the viewer's left and right; one-armed poses use the arm nearer
    the middle (Tavrin's right, Nerel's left)."""
    p = ARMS[pose]
    if len(p) == 2:
        return p
    other, _, mid = p
    if who == "tavrin":
        return other, mid
    mirror = lambda arm: ((-arm[0][0], arm[0][1]), (-arm[1][0], arm[1][1]))  # noqa: E731
    return mirror(mid), mirror(other)


def arm(c, side, pose):
    sx = -sa.SHOULDER if side == "L" else sa.SHOULDER
    (ex, ey), (hx, hy) = pose
    d = f"M{pts(sx, 140)} L{pts(ex, ey)} L{pts(hx, hy)}"
    vx, vy = hx - ex, hy - ey
    n = math.hypot(vx, vy) or 1
    cx, cy = hx - vx / n * 26, hy - vy / n * 26
    return [
        f'<path d="{d}" fill="none" stroke="{c["coat_line"]}" stroke-width="52" stroke-linecap="round" '
        f'stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="{c["coat"]}" stroke-width="40" stroke-linecap="round" '
        f'stroke-linejoin="round"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="21" fill="{c["shirt"]}" stroke="{WHITE_LINE}" stroke-width="4"/>',
        f'<circle cx="{fmt(hx)}" cy="{fmt(hy)}" r="24" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="5"/>',
    ]


def pointer(c, hand, who):
    """A finger out of the hand, toward the middle."""
    hx, hy = hand
    dx = 24 if who == "tavrin" else -24
    return [f'<path d="M{pts(hx, hy - 6)} L{pts(hx + dx, hy - 30)}" stroke="{SKIN_LINE}" stroke-width="18" '
            f'stroke-linecap="round"/>',
            f'<path d="M{pts(hx, hy - 6)} L{pts(hx + dx, hy - 30)}" stroke="{SKIN}" stroke-width="10" '
            f'stroke-linecap="round"/>']


# ---------------------------------------------------------------------------------------------------
# Layers, drawn with the head centre at the origin


def colours(who):
    return TAVRIN if who == "tavrin" else NEREL


def body(who, variant):
    c = colours(who)
    parts = []
    if who == "nerel":
        back = sa.nerel_hair_back(c)
        if variant == 2:  # the ponytail swung out
            back[0] = (f'<path d="M52 -84 C150 -120 206 -20 188 70 C180 104 160 128 144 140 C158 90 142 30 70 -20 Z" '
                       f'fill="{c["hair"]}" stroke="{c["hair_line"]}" stroke-width="6" stroke-linejoin="round"/>')
        parts += back
    parts += sa.torso(c)
    outfit = sa.tavrin_outfit(c) if who == "tavrin" else sa.nerel_outfit(c)
    if who == "tavrin" and variant == 2:  # the scarf's tail blown toward the middle
        outfit[-2] = (f'<path d="M-40 128 Q40 150 150 118 L142 150 Q40 180 -14 150 Z" fill="{c["scarf"]}" '
                      f'stroke="{c["scarf_line"]}" stroke-width="5" stroke-linejoin="round"/>')
        outfit[-1] = f'<path d="M126 124 L132 152" stroke="{c["scarf_line"]}" stroke-width="4"/>'
    parts += outfit
    parts += sa.head(c)
    parts += sa.tavrin_hair(c) if who == "tavrin" else sa.nerel_hair(c)
    return parts


HANDS = {1: "rest", 2: "raised", 3: "point", 4: "chin", 5: "cheer", 0: "front"}


def hands(who, code):
    c = colours(who)
    left, right = arms_for(who, HANDS[code])
    parts = arm(c, "L", left) + arm(c, "R", right)
    if HANDS[code] == "point":
        parts += pointer(c, (right if who == "tavrin" else left)[1], who)
    return parts


MOUTH_LINE = "#8A3A2E"
MOUTHS = {  # closed, smile, open laugh, small "o", wavy worry, frown
    1: [f'<path d="M-12 48 Q0 54 12 48" fill="none" stroke="{MOUTH_LINE}" stroke-width="5" stroke-linecap="round"/>'],
    2: [f'<path d="M-18 44 Q0 64 18 44" fill="none" stroke="{MOUTH_LINE}" stroke-width="5" stroke-linecap="round"/>'],
    3: sa.mouth("smile"),
    4: sa.mouth("surprise"),
    5: sa.mouth("worry"),
    6: sa.mouth("anger"),
}


def mouth(code):
    return MOUTHS[code]


def eyes(who, code):
    """Eyes with brows: neutral, happy arcs, wide, worried, cross, closed, looking aside."""
    c = colours(who)
    big = who == "nerel"
    expr = {1: "neutral", 2: "smile", 3: "surprise", 4: "worry", 5: "anger", 6: "closed", 7: "aside"}[code]
    if expr == "closed":
        out = sa.brows("neutral", c)
        for sx in (-1, 1):
            x = 32 * sx
            out.append(f'<path d="M{pts(x - 13, 6)} Q{pts(x, 18)} {pts(x + 13, 6)}" fill="none" '
                       f'stroke="{c["eye"]}" stroke-width="6" stroke-linecap="round"/>')
        return out
    if expr == "aside":
        out = sa.brows("neutral", c)
        dx = 6 if who == "tavrin" else -6  # toward the middle
        rx, ry = (11, 15) if big else (9, 12)
        for sx in (-1, 1):
            x = 32 * sx + dx
            out.append(f'<ellipse cx="{x}" cy="12" rx="{rx}" ry="{ry - 2}" fill="{c["eye"]}"/>')
            out.append(f'<circle cx="{x + dx // 2 - 2}" cy="6" r="{4 if big else 3}" fill="#FFFFFF"/>')
        return out
    return sa.brows(expr, c) + sa.eyes(expr, c, big)


def blush(code):
    op = 0.6 if code == 1 else 0.9
    out = [f'<ellipse cx="{sx * 54}" cy="40" rx="{16 if code == 1 else 19}" ry="{9 if code == 1 else 11}" '
           f'fill="#F7A1A1" opacity="{op}"/>' for sx in (-1, 1)]
    if code == 2:
        for sx in (-1, 1):
            for k in (-8, 0, 8):
                x = sx * 54 + k
                out.append(f'<path d="M{pts(x + 3, 34)} L{pts(x - 3, 46)}" stroke="#E0707A" stroke-width="3" '
                           f'stroke-linecap="round"/>')
    return out


def sweat():
    return ['<path d="M112 -112 Q126 -86 124 -74 A14 14 0 0 1 98 -74 Q98 -88 112 -112 Z" fill="#9FD8F5" '
            'stroke="#5AA8D6" stroke-width="5" stroke-linejoin="round"/>',
            '<ellipse cx="106" cy="-82" rx="3" ry="6" fill="#FFFFFF" opacity="0.85"/>']


# ---------------------------------------------------------------------------------------------------
# Files


def layer_svg(parts, note):
    g = "\n    ".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CW}" height="{CH}" viewBox="0 0 {CW} {CH}">\n'
            f'  <!-- {note} -->\n  <g transform="translate({HEAD[0]} {HEAD[1]}) scale({SCALE})">\n    {g}\n  </g>\n'
            f'</svg>\n')


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


# The portraits' expressions: (eyes, mouth, blush or 0, Tavrin's sweat) per portrait number, in the order
# of the motions Normal, Smile, Laugh, Surprise, Worry, Angry, Think, Shy.
PORTRAITS = [(1, 1, 0, False), (2, 2, 0, False), (6, 3, 0, False), (3, 4, 0, False), (4, 5, 0, True),
             (5, 6, 0, False), (7, 1, 0, False), (7, 2, 2, True)]


def portrait(who, n):
    eye, mo, red, mark = PORTRAITS[n - 1]
    c = colours(who)
    bg, ring = ("#D8ECFA", c["coat_line"]) if who == "tavrin" else ("#FDE3D6", c["coat_line"])
    parts = body(who, 1) + eyes(who, eye) + mouth(mo)
    if who == "nerel":
        parts += blush(red or 1)
    elif mark:
        parts += sweat()
    g = "\n    ".join(parts)
    r = PW / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW * 2}" height="{PW * 2}" viewBox="0 0 {PW} {PW}">\n'
            f'  <!-- portrait {n} of {who} -->\n'
            f'  <defs><clipPath id="c"><circle cx="{r}" cy="{r}" r="{r - 5}"/></clipPath></defs>\n'
            f'  <circle cx="{r}" cy="{r}" r="{r - 5}" fill="{bg}"/>\n'
            f'  <g clip-path="url(#c)"><g transform="translate({r} {r - 6}) scale(0.56)">\n    {g}\n  </g></g>\n'
            f'  <circle cx="{r}" cy="{r}" r="{r - 5}" fill="none" stroke="{ring}" stroke-width="6"/>\n'
            f'  <circle cx="{r}" cy="{r}" r="{r - 9}" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>\n'
            f'</svg>\n')


LAYERS = ("Body", "Hand", "Mouth", "Eye", "Fifth")
MOTIONS = ["Normal", "Smile", "Laugh", "Surprise", "Worry", "Angry", "Think", "Shy"]


def sheet():
    """Both characters in every motion, two motions a row, each figure on a 180x352 cell."""
    k = 0.4
    children = []
    for i, motion in enumerate(MOTIONS):
        x0 = -180 if i % 2 == 0 else 180
        y0 = 440 - (i // 2) * 300
        cell = {"name": f"Motion{i}", "position": [x0, y0], "children": [
            {"name": "Name", "position": [0, 150],
             "components": [{"type": "UILabel", "text": motion, "fontSize": 26, "size": [300, 34], "depth": 20,
                             "font": "bold", "color": "#5A3F26"}]}]}
        for who, dx in (("Tavrin", -80), ("Nerel", 80)):
            layers = []
            for d, layer in enumerate(LAYERS):
                entry = {"name": layer, "components": [
                    {"type": "UITexture", "size": [CW * k, CH * k], "depth": 2 + d}]}
                if who == "Tavrin" and layer == "Fifth":
                    entry["components"][0]["texture"] = \
                        "tarsel_texture/character_illust/illust_motion/tavrin_sweat_01"
                if layer == "Fifth":
                    entry["active"] = False
                layers.append(entry)
            cell["children"].append({"name": who, "position": [dx, -14], "children": layers})
        children.append(cell)
    doc = {"name": "CharacterSheet",
           "components": [{"type": "UIPanel", "depth": 5},
                          {"type": "CharacterSheet", "motions": MOTIONS}],
           "children": [{"name": "Back", "components": [
               {"type": "UISprite", "sprite": "white", "size": [720, 1280], "depth": 0, "color": "#FFF6E6"}]}]
           + children}
    os.makedirs(os.path.dirname(SHEET), exist_ok=True)
    with open(SHEET, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


BW, BH = 330, 130  # talk bubble canvas


def bubble(side):
    """A rounded cream bubble with its tail pointing out of the side toward the portrait."""
    x0, x1, y0, y1, r = 22, BW - 6, 6, BH - 6, 30
    tail = f"M{pts(x0, 46)} L{pts(0, 40)} L{pts(x0, 84)} Z"
    body = (f"M{pts(x0 + r, y0)} L{pts(x1 - r, y0)} Q{pts(x1, y0)} {pts(x1, y0 + r)} L{pts(x1, y1 - r)} "
            f"Q{pts(x1, y1)} {pts(x1 - r, y1)} L{pts(x0 + r, y1)} Q{pts(x0, y1)} {pts(x0, y1 - r)} "
            f"L{pts(x0, y0 + r)} Q{pts(x0, y0)} {pts(x0 + r, y0)} Z")
    flip = f' transform="translate({BW} 0) scale(-1 1)"' if side == "right" else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{BW}" height="{BH}" viewBox="0 0 {BW} {BH}">\n'
            f'  <!-- the stage screen\'s talk bubble, its tail on the {side} -->\n'
            f'  <g{flip}>\n'
            f'    <path d="{tail}" fill="#FFFDF6" stroke="#C9A77E" stroke-width="4" stroke-linejoin="round"/>\n'
            f'    <path d="{body}" fill="#FFFDF6" stroke="#C9A77E" stroke-width="4"/>\n'
            f'    <rect x="{x0 - 2}" y="49" width="8" height="28" fill="#FFFDF6"/>\n'
            f'    <path d="M{pts(x0 + 16, 30)} Q{pts(x0 + 20, 16)} {pts(x0 + 40, 14)}" fill="none" '
            f'stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.9"/>\n'
            f'  </g>\n</svg>\n')


def write_bubbles():
    out = os.path.join(sa.OUT, "ingame_bg")
    os.makedirs(out, exist_ok=True)
    for side in ("left", "right"):
        with open(os.path.join(out, f"talk_bubble_{side}.svg"), "w", encoding="utf-8") as f:
            f.write(bubble(side))


def main():
    write_bubbles()
    for who in ("tavrin", "nerel"):
        for v in (1, 2):
            write(f"{who}_body_0{v}", layer_svg(body(who, v), f"{who}'s body {v}"))
        for code in sorted(HANDS):
            if code == 0 and who == "tavrin":
                continue
            write(f"{who}_hand_0{code}", layer_svg(hands(who, code), f"{who}'s arms: {HANDS[code]}"))
        for code in MOUTHS:
            write(f"{who}_mouse_0{code}", layer_svg(mouth(code), f"{who}'s mouth {code}"))
        for code in range(1, 8):
            write(f"{who}_eye_0{code}", layer_svg(eyes(who, code), f"{who}'s eyes {code}"))
        for n in range(1, len(PORTRAITS) + 1):
            write(f"sd_{'m' if who == 'tavrin' else 'w'}0{n}", portrait(who, n))
    for code in (1, 2):
        write(f"red_0{code}", layer_svg(blush(code), f"Nerel's blush {code}"))
    write("tavrin_sweat_01", layer_svg(sweat(), "Tavrin's mark over his head"))
    sheet()


if __name__ == "__main__":
    main()
