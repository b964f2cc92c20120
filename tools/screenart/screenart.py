#!/usr/bin/env python3
"""Writes the full-screen picture sources under content/textures/ (title, curtain, stage backgrounds).

The SVGs it writes are the sources the build renders; this script only keeps the two characters and
the scenery the same across pictures. Run it from anywhere after changing a drawing:
    python3 tools/screenart/screenart.py
storyart.py beside it draws the smaller pictures (episode covers, slideshow, roulette, moves banners)
with the same characters and scenery.
"""
import contextlib
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "textures", "tarsel_texture")
W, H = 720, 1280

# Outline colours are one shade darker than their fill.
SKIN, SKIN_LINE = "#F8DCC2", "#D9A982"
INK = "#2B2B45"
WHITE_LINE = "#D9C9B0"

TAVRIN = {
    "hair": "#3D4E86", "hair_line": "#27335C", "coat": "#2F80C6", "coat_line": "#1F5C91",
    "shirt": "#FFF6E6", "scarf": "#2BB3A3", "scarf_line": "#1D8579", "eye": "#2B2B45",
}
NEREL = {
    "hair": "#EC7A45", "hair_line": "#B8502F", "coat": "#E8574E", "coat_line": "#A93129",
    "shirt": "#FFF6E6", "ribbon": "#F5C919", "ribbon_line": "#C99E0A", "eye": "#4A2A1E",
}

# Arm poses: (elbow, hand) for the arm on the viewer's left and right, head centre at the origin.
POSES = {
    "rest": ((-128, 250), (-124, 370)),
    "wave": ((160, 116), (170, -4)),
    "hip": ((-182, 250), (-110, 330)),
    "point": ((186, 180), (270, 120)),
    "front": ((-136, 260), (-44, 262)),
    "cheer": ((160, 150), (158, 10)),
    "chin": ((-126, 270), (-40, 104)),
    "raise": ((150, 50), (132, -90)),
}
# Poses given for the arm on the viewer's right; the others are given for the left.
RIGHT_POSES = {"wave", "point", "cheer", "raise"}
SHOULDER = 96


def mirror(pose):
    (ex, ey), (hx, hy) = pose
    return (-ex, ey), (-hx, hy)


def arm_pose(name, side):
    """side 'L' (viewer's left) or 'R'. Poses are defined for one side and mirrored for the other."""
    p = POSES[name]
    defined_right = name in RIGHT_POSES
    if (side == "R") != defined_right:
        p = mirror(p)
    return p


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(*xy):
    return " ".join(fmt(v) for v in xy)


# ---------------------------------------------------------------------------------------------------
# Faces


def eyes(expr, c, big):
    rx, ry = (11, 15) if big else (9, 12)
    out = []
    for sx in (-1, 1):
        x = 32 * sx
        e = expr
        if expr == "wink" and sx == 1:
            e = "smile"
        if e in ("smile",):
            out.append(f'<path d="M{pts(x - 13, 14)} Q{pts(x, -2)} {pts(x + 13, 14)}" fill="none" '
                       f'stroke="{c["eye"]}" stroke-width="6" stroke-linecap="round"/>')
            continue
        r2 = ry + (4 if e == "surprise" else 0)
        r1 = rx + (2 if e == "surprise" else 0)
        if e in ("neutral", "worry", "anger", "surprise", "wink"):
            out.append(f'<ellipse cx="{x}" cy="10" rx="{r1}" ry="{r2}" fill="{c["eye"]}"/>')
            out.append(f'<circle cx="{x - 3}" cy="{10 - r2 / 2.4:.1f}" r="{4 if big else 3}" fill="#FFFFFF"/>')
            if big:
                out.append(f'<circle cx="{x + 4}" cy="{10 + r2 / 3:.1f}" r="2" fill="#FFFFFF" opacity="0.8"/>')
    return out


def brows(expr, c):
    out = []
    for sx in (-1, 1):
        inner, outer = 18 * sx, 48 * sx
        if expr == "worry":
            yi, yo = -34, -22
        elif expr == "anger":
            yi, yo = -14, -30
        elif expr == "surprise":
            yi, yo = -36, -34
        else:
            yi, yo = -24, -24
        mid = (inner + outer) / 2
        ym = min(yi, yo) - (5 if expr not in ("worry", "anger") else 1)
        out.append(f'<path d="M{pts(inner, yi)} Q{pts(mid, ym)} {pts(outer, yo)}" fill="none" '
                   f'stroke="{c["hair_line"]}" stroke-width="6" stroke-linecap="round"/>')
    return out


def mouth(expr):
    line = "#8A3A2E"
    if expr in ("smile", "wink"):
        return [f'<path d="M-22 40 Q0 76 22 40 Z" fill="#A8423A" stroke="{line}" stroke-width="4" '
                f'stroke-linejoin="round"/>',
                '<path d="M-11 58 Q0 52 11 58 Q0 68 -11 58 Z" fill="#F08A80"/>']
    if expr == "surprise":
        return [f'<ellipse cx="0" cy="52" rx="10" ry="13" fill="#A8423A" stroke="{line}" stroke-width="4"/>']
    if expr == "worry":
        return [f'<path d="M-15 52 Q-8 45 0 52 Q8 59 15 52" fill="none" stroke="{line}" stroke-width="5" '
                f'stroke-linecap="round"/>']
    if expr == "anger":
        return [f'<path d="M-15 56 Q0 42 15 56" fill="none" stroke="{line}" stroke-width="5" '
                f'stroke-linecap="round"/>']
    return [f'<path d="M-14 46 Q0 58 14 46" fill="none" stroke="{line}" stroke-width="5" stroke-linecap="round"/>']


# ---------------------------------------------------------------------------------------------------
# Bodies


def torso(c):
    return [
        f'<rect x="-22" y="56" width="44" height="60" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="5"/>',
        f'<path d="M-66 100 Q-104 104 -112 150 L-128 560 L128 560 L112 150 Q104 104 66 100 Z" '
        f'fill="{c["coat"]}" stroke="{c["coat_line"]}" stroke-width="6" stroke-linejoin="round"/>',
        # highlight at the upper left
        f'<path d="M-96 150 Q-92 124 -70 116" fill="none" stroke="#FFFFFF" stroke-width="8" '
        f'stroke-linecap="round" opacity="0.35"/>',
    ]


def tavrin_outfit(c):
    return [
        # shirt in the coat's opening
        f'<path d="M-34 104 L0 300 L34 104 Z" fill="{c["shirt"]}" stroke="{WHITE_LINE}" stroke-width="4" '
        f'stroke-linejoin="round"/>',
        f'<path d="M0 300 L0 560" stroke="{c["coat_line"]}" stroke-width="5"/>',
        f'<circle cx="-18" cy="360" r="8" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>',
        f'<circle cx="-18" cy="430" r="8" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>',
        # scarf and its tail
        f'<path d="M-64 96 Q0 132 64 96 L60 124 Q0 156 -60 124 Z" fill="{c["scarf"]}" '
        f'stroke="{c["scarf_line"]}" stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M-40 128 L-62 250 L-26 244 L-14 134 Z" fill="{c["scarf"]}" stroke="{c["scarf_line"]}" '
        f'stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M-58 232 L-28 228" stroke="{c["scarf_line"]}" stroke-width="4"/>',
    ]


def nerel_outfit(c):
    return [
        f'<path d="M-60 106 Q-30 150 0 112 Q30 150 60 106 Q30 100 0 104 Q-30 100 -60 106 Z" '
        f'fill="{c["shirt"]}" stroke="{WHITE_LINE}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M0 118 L-10 132 L0 146 L10 132 Z" fill="{c["ribbon"]}" stroke="{c["ribbon_line"]}" '
        f'stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="M-118 330 Q0 350 118 330" fill="none" stroke="{c["coat_line"]}" stroke-width="5"/>',
        f'<circle cx="-40" cy="230" r="7" fill="{c["shirt"]}" stroke="{WHITE_LINE}" stroke-width="3"/>',
        f'<circle cx="40" cy="230" r="7" fill="{c["shirt"]}" stroke="{WHITE_LINE}" stroke-width="3"/>',
    ]


def head(c):
    return [
        f'<ellipse cx="-86" cy="14" rx="14" ry="20" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="5"/>',
        f'<ellipse cx="86" cy="14" rx="14" ry="20" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="5"/>',
        f'<ellipse cx="0" cy="0" rx="86" ry="90" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="6"/>',
    ]


def tavrin_hair(c):
    return [
        f'<path d="M-92 18 C-104 -78 -44 -114 8 -110 C70 -106 104 -62 92 16 C86 -18 72 -40 50 -50 '
        f'C34 -18 -12 -16 -44 -34 C-58 -16 -76 -2 -92 18 Z" fill="{c["hair"]}" stroke="{c["hair_line"]}" '
        f'stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M-6 -108 C6 -134 34 -136 40 -120 C24 -126 10 -118 6 -104 Z" fill="{c["hair"]}" '
        f'stroke="{c["hair_line"]}" stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M-58 -70 Q-40 -92 -12 -96" fill="none" stroke="#FFFFFF" stroke-width="7" '
        f'stroke-linecap="round" opacity="0.35"/>',
    ]


def nerel_hair_back(c):
    return [
        f'<path d="M52 -84 C140 -100 176 0 150 96 C140 130 118 150 104 160 C126 110 124 40 70 -20 Z" '
        f'fill="{c["hair"]}" stroke="{c["hair_line"]}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M-80 0 C-104 60 -100 110 -84 140 L-62 60 Z" fill="{c["hair"]}" '
        f'stroke="{c["hair_line"]}" stroke-width="5" stroke-linejoin="round"/>',
    ]


def nerel_hair(c):
    return [
        f'<path d="M-96 26 C-108 -84 -30 -120 14 -114 C84 -108 110 -50 96 28 C88 -6 82 -22 72 -30 '
        f'L56 -10 L42 -40 L16 -8 L-4 -42 L-28 -10 L-46 -38 L-70 -4 C-80 4 -90 14 -96 26 Z" '
        f'fill="{c["hair"]}" stroke="{c["hair_line"]}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M-62 -66 Q-44 -90 -14 -98" fill="none" stroke="#FFFFFF" stroke-width="7" '
        f'stroke-linecap="round" opacity="0.4"/>',
        # the ribbon on the ponytail
        f'<path d="M58 -86 L30 -112 L30 -62 Z M58 -86 L88 -116 L92 -64 Z" fill="{c["ribbon"]}" '
        f'stroke="{c["ribbon_line"]}" stroke-width="5" stroke-linejoin="round"/>',
        f'<circle cx="58" cy="-86" r="11" fill="{c["ribbon"]}" stroke="{c["ribbon_line"]}" stroke-width="5"/>',
    ]


def arm(c, side, pose):
    sx = -SHOULDER if side == "L" else SHOULDER
    (ex, ey), (hx, hy) = arm_pose(pose, side)
    d = f"M{pts(sx, 140)} L{pts(ex, ey)} L{pts(hx, hy)}"
    # the cuff sits a little before the hand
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
    ], (hx, hy)


def figure(who, x, y, s=1.0, expr="neutral", left="rest", right="rest", props=(), lean=0.0):
    """One character, head centre at (x, y). props: (name, 'L'|'R'|(dx, dy)) placed at a hand or point."""
    c = TAVRIN if who == "tavrin" else NEREL
    parts = []
    if who == "nerel":
        parts += nerel_hair_back(c)
    parts += torso(c)
    parts += tavrin_outfit(c) if who == "tavrin" else nerel_outfit(c)
    parts += head(c)
    parts += tavrin_hair(c) if who == "tavrin" else nerel_hair(c)
    parts += brows(expr, c)
    parts += eyes(expr, c, big=(who == "nerel"))
    parts += mouth(expr)
    if who == "nerel" or expr in ("smile", "surprise"):
        op = 0.75 if who == "nerel" else 0.45
        parts.append(f'<ellipse cx="-54" cy="40" rx="15" ry="9" fill="#F7A1A1" opacity="{op}"/>')
        parts.append(f'<ellipse cx="54" cy="40" rx="15" ry="9" fill="#F7A1A1" opacity="{op}"/>')
    hands = {}
    for side, pose in (("L", left), ("R", right)):
        a, hand = arm(c, side, pose)
        parts += a
        hands[side] = hand
    for name, at in props:
        px, py = hands[at] if isinstance(at, str) else at
        parts.append(PROPS[name](px, py))
    body = "\n    ".join(parts)
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(lean)}) scale({fmt(s)})">\n    '
            f'{body}\n  </g>')


# ---------------------------------------------------------------------------------------------------
# Props (drawn at a point, usually a hand)


def quill(x, y, angle=-35):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({angle})">'
            '<path d="M0 40 L0 -10" stroke="#7A5A3A" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M0 -6 C-34 -40 -30 -120 0 -170 C30 -120 34 -40 0 -6 Z" fill="#FFFFFF" '
            'stroke="#9FB8D6" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M0 -10 L0 -160" stroke="#9FB8D6" stroke-width="3"/>'
            '<path d="M-14 -60 L0 -74 M14 -92 L0 -106 M-12 -120 L0 -132" stroke="#9FB8D6" stroke-width="3" '
            'stroke-linecap="round"/>'
            '<path d="M-4 40 L0 58 L4 40 Z" fill="#2E5AA8"/></g>')


def lantern(x, y):
    return (f'<g transform="translate({fmt(x)} {fmt(y)})">'
            '<path d="M0 -10 L0 16" stroke="#5A3F26" stroke-width="5"/>'
            '<circle cx="0" cy="70" r="64" fill="#FFE58A" opacity="0.35"/>'
            '<rect x="-26" y="16" width="52" height="12" rx="5" fill="#7A5A3A" stroke="#5A3F26" stroke-width="4"/>'
            '<rect x="-22" y="28" width="44" height="70" rx="14" fill="#FFD54A" stroke="#C99E0A" stroke-width="5"/>'
            '<path d="M0 44 Q10 58 0 80 Q-10 58 0 44 Z" fill="#FFFFFF" opacity="0.85"/>'
            '<rect x="-26" y="96" width="52" height="12" rx="5" fill="#7A5A3A" stroke="#5A3F26" stroke-width="4"/>'
            '</g>')


def book(x, y):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate(-6)">'
            '<path d="M-96 -40 Q-48 -58 0 -40 Q48 -58 96 -40 L96 40 Q48 22 0 40 Q-48 22 -96 40 Z" '
            'fill="#FFF6E6" stroke="#B89A6E" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M0 -40 L0 40" stroke="#B89A6E" stroke-width="4"/>'
            '<path d="M-80 -22 Q-44 -34 -14 -22 M-80 -6 Q-44 -18 -14 -6 M-80 10 Q-44 -2 -14 10" fill="none" '
            'stroke="#7FA6D8" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M14 -22 Q44 -34 80 -22 M14 -6 Q44 -18 70 -6" fill="none" stroke="#7FA6D8" stroke-width="4" '
            'stroke-linecap="round"/></g>')


def letter(x, y):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate(8)">'
            '<rect x="-50" y="-34" width="100" height="68" rx="8" fill="#FFFFFF" stroke="#D9B98A" stroke-width="5"/>'
            '<path d="M-50 -30 L0 8 L50 -30" fill="none" stroke="#D9B98A" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="0" cy="8" r="10" fill="#E8574E" stroke="#A93129" stroke-width="3"/></g>')


def cup(x, y):
    return (f'<g transform="translate({fmt(x)} {fmt(y)})">'
            '<path d="M-26 -24 L26 -24 L20 18 Q0 26 -20 18 Z" fill="#FFFFFF" stroke="#D9C9B0" stroke-width="5" '
            'stroke-linejoin="round"/>'
            '<path d="M24 -14 Q42 -12 38 4 Q34 14 20 10" fill="none" stroke="#D9C9B0" stroke-width="5"/>'
            '<path d="M-8 -36 Q-14 -50 -6 -62 M8 -36 Q2 -50 10 -62" fill="none" stroke="#FFFFFF" stroke-width="4" '
            'stroke-linecap="round" opacity="0.8"/></g>')


def _prop_block(kind):
    return lambda x, y: block(kind, x, y - 44, 40)


PROPS = {
    "quill": lambda x, y: quill(x, y),
    "lantern": lantern,
    "book": book,
    "letter": letter,
    "cup": cup,
    "stone_blue": _prop_block("blue"),
}

# ---------------------------------------------------------------------------------------------------
# The six block shapes, as the board draws them


BLOCK_COLOURS = {
    "red": ("#E8433A", "#B02E27"), "orange": ("#F28C28", "#C06A15"), "yellow": ("#F5C919", "#C99E0A"),
    "green": ("#3DB54A", "#2A8436"), "blue": ("#2E86DE", "#1F62A8"), "purple": ("#8E44AD", "#6A2F82"),
}


def block_shape(kind, r):
    if kind == "red":
        return f'<circle cx="0" cy="0" r="{fmt(r)}"/>'
    if kind == "orange":
        return f'<rect x="{fmt(-r * 0.9)}" y="{fmt(-r * 0.9)}" width="{fmt(r * 1.8)}" height="{fmt(r * 1.8)}" rx="{fmt(r * 0.4)}"/>'
    if kind == "yellow":
        return f'<path d="M0 {fmt(-r)} L{fmt(r * 0.98)} {fmt(r * 0.75)} L{fmt(-r * 0.98)} {fmt(r * 0.75)} Z"/>'
    if kind == "green":
        return f'<path d="M0 {fmt(-r)} Q{fmt(r * 1.05)} 0 0 {fmt(r)} Q{fmt(-r * 1.05)} 0 0 {fmt(-r)} Z"/>'
    if kind == "blue":
        return (f'<path d="M0 {fmt(-r)} C{fmt(r * 0.5)} {fmt(-r * 0.4)} {fmt(r * 0.85)} 0 {fmt(r * 0.85)} '
                f'{fmt(r * 0.3)} A{fmt(r * 0.85)} {fmt(r * 0.85)} 0 0 1 {fmt(-r * 0.85)} {fmt(r * 0.3)} '
                f'C{fmt(-r * 0.85)} 0 {fmt(-r * 0.5)} {fmt(-r * 0.4)} 0 {fmt(-r)} Z"/>')
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        star.append(f"{fmt(math.cos(a) * rr)} {fmt(math.sin(a) * rr)}")
    return f'<path d="M{" L".join(star)} Z"/>'


def block(kind, x, y, r, angle=0, opacity=1.0):
    fill, line = BLOCK_COLOURS[kind]
    shape = block_shape(kind, r)
    hl = f'<ellipse cx="{fmt(-r * 0.32)}" cy="{fmt(-r * 0.36)}" rx="{fmt(r * 0.22)}" ry="{fmt(r * 0.13)}" fill="#FFFFFF" opacity="0.8"/>'
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({angle})" opacity="{opacity}">'
            f'<g fill="{fill}" stroke="{line}" stroke-width="{fmt(max(3, r * 0.1))}" stroke-linejoin="round">{shape}</g>'
            f'{hl}</g>')


# ---------------------------------------------------------------------------------------------------
# Scenery


def sky(top, bottom, gid):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#{gid})"/>')


def cloud(x, y, s=1.0, colour="#FFFFFF", opacity=0.95):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})" opacity="{opacity}">'
            f'<path d="M-70 20 Q-90 20 -88 0 Q-86 -22 -60 -20 Q-54 -52 -20 -50 Q4 -72 30 -50 Q64 -58 68 -24 '
            f'Q96 -22 92 4 Q90 20 70 20 Z" fill="{colour}" stroke="#D6E6F2" stroke-width="4" stroke-linejoin="round"/>'
            f'</g>')


def sun(x, y, r, colour="#FFE27A", rays=True):
    out = []
    if rays:
        for i in range(12):
            a = i * math.pi / 6
            out.append(f'<path d="M{pts(x + math.cos(a) * (r + 16), y + math.sin(a) * (r + 16))} '
                       f'L{pts(x + math.cos(a) * (r + 44), y + math.sin(a) * (r + 44))}" stroke="{colour}" '
                       f'stroke-width="10" stroke-linecap="round" opacity="0.8"/>')
    out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{colour}" stroke="#F2B93B" stroke-width="5"/>')
    out.append(f'<ellipse cx="{fmt(x - r * 0.35)}" cy="{fmt(y - r * 0.4)}" rx="{fmt(r * 0.25)}" ry="{fmt(r * 0.14)}" '
               f'fill="#FFFFFF" opacity="0.8"/>')
    return "".join(out)


def moon(x, y, r, bg):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 1.6)}" fill="#FFF6C8" opacity="0.15"/>'
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#FFF3B8" stroke="#E8D47A" stroke-width="4"/>'
            f'<circle cx="{fmt(x + r * 0.45)}" cy="{fmt(y - r * 0.25)}" r="{fmt(r * 0.85)}" fill="{bg}"/>')


def stars(n, seed, y0=0, y1=700, colour="#FFF6C8"):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(10, W - 10), rnd.uniform(y0, y1), rnd.uniform(2, 5)
        if rnd.random() < 0.25:
            k = r * 2.6
            out.append(f'<path d="M{pts(x, y - k)} Q{pts(x + k * 0.15, y - k * 0.15)} {pts(x + k, y)} '
                       f'Q{pts(x + k * 0.15, y + k * 0.15)} {pts(x, y + k)} Q{pts(x - k * 0.15, y + k * 0.15)} '
                       f'{pts(x - k, y)} Q{pts(x - k * 0.15, y - k * 0.15)} {pts(x, y - k)} Z" fill="{colour}"/>')
        else:
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{colour}" opacity="0.85"/>')
    return "".join(out)


def hill(y, fill, line, bumps, seed, amp=40, hl=True):
    rnd = random.Random(seed)
    xs = [i * W / bumps for i in range(bumps + 1)]
    ys = [y + rnd.uniform(-amp, amp) for _ in xs]
    d = f"M-20 {fmt(ys[0])}"
    for i in range(1, len(xs)):
        mx = (xs[i - 1] + xs[i]) / 2
        d += f" Q{pts(mx, min(ys[i - 1], ys[i]) - amp * 0.8)} {pts(xs[i] + (20 if i == len(xs) - 1 else 0), ys[i])}"
    d += f" L{W + 20} {H + 20} L-20 {H + 20} Z"
    return f'<path d="{d}" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'


def house(x, y, w, h, roof, roof_line, wall="#FFF1D6", wall_line="#D9B98A", lit=False, chimney=False):
    win = "#FFD54A" if lit else "#9CC9EE"
    winl = "#C99E0A" if lit else "#6E9FC9"
    rh = w * 0.55
    out = [f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" fill="{wall}" '
           f'stroke="{wall_line}" stroke-width="4"/>']
    if chimney:
        out.append(f'<rect x="{fmt(x + w * 0.18)}" y="{fmt(y - h - rh * 0.9)}" width="{fmt(w * 0.14)}" '
                   f'height="{fmt(rh * 0.6)}" fill="#B07A55" stroke="#8A5A3A" stroke-width="4"/>')
    out.append(f'<path d="M{pts(x - w / 2 - 10, y - h + 4)} L{pts(x, y - h - rh)} L{pts(x + w / 2 + 10, y - h + 4)} Z" '
               f'fill="{roof}" stroke="{roof_line}" stroke-width="5" stroke-linejoin="round"/>')
    ww = max(10, w * 0.22)
    out.append(f'<rect x="{fmt(x - ww / 2)}" y="{fmt(y - h * 0.72)}" width="{fmt(ww)}" height="{fmt(ww * 1.2)}" '
               f'rx="{fmt(ww / 2)}" fill="{win}" stroke="{winl}" stroke-width="3"/>')
    if lit:
        out.insert(0, f'<circle cx="{fmt(x)}" cy="{fmt(y - h * 0.6)}" r="{fmt(w * 0.6)}" fill="#FFE58A" opacity="0.18"/>')
    return "".join(out)


ROOFS = [("#E8743F", "#B8502F"), ("#2E86DE", "#1F62A8"), ("#8E44AD", "#6A2F82"), ("#3DB54A", "#2A8436"),
         ("#E8433A", "#B02E27"), ("#F28C28", "#C06A15")]


def town(y, seed, lit=False, scale=1.0, tower=True, wall="#FFF1D6", wall_line="#D9B98A"):
    rnd = random.Random(seed)
    out = []
    x = 30
    items = []
    while x < W - 20:
        w = rnd.uniform(52, 80) * scale
        h = rnd.uniform(46, 80) * scale
        items.append((x + w / 2, w, h))
        x += w + rnd.uniform(6, 20) * scale
    mid = len(items) // 2
    for i, (hx, w, h) in enumerate(items):
        if tower and i == mid:
            out.append(lantern_tower(hx, y, scale, lit))
            continue
        r = ROOFS[rnd.randrange(len(ROOFS))]
        out.append(house(hx, y + rnd.uniform(-4, 4), w, h, r[0], r[1], wall, wall_line, lit and rnd.random() < 0.8,
                         rnd.random() < 0.4))
    return "".join(out)


def lantern_tower(x, y, s=1.0, lit=True):
    glow = "#FFD54A" if lit else "#F5E6B0"
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            + (f'<circle cx="0" cy="-190" r="70" fill="#FFE58A" opacity="0.3"/>' if lit else "")
            + '<path d="M-30 0 L-22 -150 L22 -150 L30 0 Z" fill="#FFF1D6" stroke="#D9B98A" stroke-width="5" '
              'stroke-linejoin="round"/>'
              '<rect x="-9" y="-120" width="18" height="26" rx="9" fill="#9CC9EE" stroke="#6E9FC9" stroke-width="3"/>'
              '<rect x="-9" y="-70" width="18" height="26" rx="9" fill="#9CC9EE" stroke="#6E9FC9" stroke-width="3"/>'
            + f'<rect x="-26" y="-214" width="52" height="64" rx="10" fill="{glow}" stroke="#C99E0A" stroke-width="5"/>'
            + '<path d="M-40 -212 L0 -262 L40 -212 Z" fill="#8E44AD" stroke="#6A2F82" stroke-width="5" '
              'stroke-linejoin="round"/>'
              '<path d="M0 -262 L0 -284" stroke="#6A2F82" stroke-width="5" stroke-linecap="round"/>'
              '<circle cx="0" cy="-288" r="7" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
              '</g>')


def tree(x, y, s=1.0, leaf="#4CC35A", leaf_line="#2E8F3B", trunk="#9A6A44", shape="round"):
    out = [f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">',
           f'<rect x="-10" y="-70" width="20" height="70" rx="6" fill="{trunk}" stroke="#6E4A2E" stroke-width="4"/>']
    if shape == "pine":
        out.append(f'<path d="M0 -190 L46 -110 L26 -110 L58 -50 L-58 -50 L-26 -110 L-46 -110 Z" fill="{leaf}" '
                   f'stroke="{leaf_line}" stroke-width="5" stroke-linejoin="round"/>')
    else:
        out.append(f'<path d="M-56 -70 Q-78 -96 -56 -124 Q-56 -168 -10 -170 Q30 -190 54 -150 Q86 -130 66 -96 '
                   f'Q72 -66 40 -64 Q0 -52 -56 -70 Z" fill="{leaf}" stroke="{leaf_line}" stroke-width="5" '
                   f'stroke-linejoin="round"/>')
        out.append('<ellipse cx="-24" cy="-140" rx="16" ry="9" fill="#FFFFFF" opacity="0.3"/>')
    out.append("</g>")
    return "".join(out)


def ink_ribbon(d, colour="#7FD6FF", width=10):
    """A glowing ink stroke: a wide soft line under a bright core."""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width * 3}" stroke-linecap="round" opacity="0.18"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" opacity="0.9"/>'
            f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{max(2, width // 3)}" stroke-linecap="round" opacity="0.8"/>')


def sparkle(x, y, r, colour="#FFFFFF", opacity=1.0):
    k = r
    return (f'<path d="M{pts(x, y - k)} Q{pts(x + k * 0.14, y - k * 0.14)} {pts(x + k, y)} '
            f'Q{pts(x + k * 0.14, y + k * 0.14)} {pts(x, y + k)} Q{pts(x - k * 0.14, y + k * 0.14)} {pts(x - k, y)} '
            f'Q{pts(x - k * 0.14, y - k * 0.14)} {pts(x, y - k)} Z" fill="{colour}" opacity="{opacity}"/>')


def leaves(n, seed, y0, y1, colours=("#F28C28", "#E8433A", "#F5C919")):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        a = rnd.uniform(0, 360)
        c = colours[rnd.randrange(len(colours))]
        out.append(f'<path transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(a)})" d="M0 -14 Q12 0 0 14 Q-12 0 0 -14 Z" '
                   f'fill="{c}" opacity="0.9"/>')
    return "".join(out)


def snow(n, seed, y0=0, y1=H):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{fmt(rnd.uniform(0, W))}" cy="{fmt(rnd.uniform(y0, y1))}" r="{fmt(rnd.uniform(3, 8))}" '
                   f'fill="#FFFFFF" opacity="{fmt(rnd.uniform(0.6, 0.95))}"/>' for _ in range(n))


def floating_blocks(seed, n, y0, y1, r0=22, r1=34, opacity=1.0):
    """Blocks spread over a jittered grid of four columns, so they never clump."""
    rnd = random.Random(seed)
    kinds = list(BLOCK_COLOURS)
    rows = (n + 3) // 4
    cw, rh = (W - 120) / 4, (y1 - y0) / rows
    out = []
    for i in range(n):
        col, row = i % 4, i // 4
        x = 60 + cw * (col + 0.5) + rnd.uniform(-0.3, 0.3) * cw + (cw / 2 if row % 2 else 0) - cw / 4
        y = y0 + rh * (row + 0.5) + rnd.uniform(-0.3, 0.3) * rh
        out.append(block(kinds[(i * 5 + row) % 6], x, y, rnd.uniform(r0, r1), rnd.uniform(-25, 25), opacity))
    return "".join(out)


@contextlib.contextmanager
def canvas(w, h):
    """Draws on a w x h canvas instead of the screen: the scenery helpers and write() read W and H."""
    global W, H
    saved = W, H
    W, H = w, h
    try:
        yield
    finally:
        W, H = saved


def svg(body, note, zoom=1):
    """zoom: pixels per unit, 2 for pictures shown small, so they stay sharp in large windows."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * zoom}" height="{H * zoom}" '
            f'viewBox="0 0 {W} {H}">\n  <!-- {note} -->\n  {body}\n</svg>\n')


def write(rel, body, note, zoom=1):
    """Writes the SVG unless the file already holds exactly it, so an unchanged picture keeps its time and
    the build renders only what changed."""
    path = os.path.join(OUT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg(body, note, zoom)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------------------------------------------
# Title pictures

LANGS = {
    "kor": {"font": "Noto Sans CJK KR", "lines": ["타르셀", "퀼론"], "size": 120, "loading": "불러오는 중...",
            "start": "터치하여 시작"},
    "jpn": {"font": "Noto Sans CJK JP", "lines": ["タルセル", "クィロン"], "size": 112, "loading": "読み込み中...",
            "start": "タッチしてスタート"},
    "eng": {"font": "DejaVu Sans", "lines": ["Tarsel", "Quillon"], "size": 128, "loading": "Loading...",
            "start": "TOUCH TO START"},
}
LATIN = "DejaVu Sans"


def outlined_text(x, y, text, font, size, fill, line, width, weight="bold"):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{font}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="middle" fill="{fill}" stroke="{line}" stroke-width="{width}" stroke-linejoin="round" '
            f'paint-order="stroke">{text}</text>')


def logo(lang, cx, cy):
    L = LANGS[lang]
    size = L["size"]
    out = []
    # a quill behind the name, its ink trail under it
    out.append(ink_ribbon(f"M{pts(cx - 250, cy + 150)} Q{pts(cx - 40, cy + 200)} {pts(cx + 120, cy + 140)} "
                          f"T{pts(cx + 280, cy + 110)}", "#7FD6FF", 12))
    out.append(f'<g transform="translate({fmt(cx + 230)} {fmt(cy + 60)}) scale(1.5)">{quill(0, 0, 28)}</g>')
    lines = L["lines"]
    gap = size * (1.02 if lang == "eng" else 1.18)
    y0 = cy - gap / 2 + size * 0.36
    placed = [((i * 40 - 20) if lang == "eng" else 0, y0 + i * gap, t) for i, t in enumerate(lines)]
    # every shadow first, so a lower line's shadow never covers the line above
    for dx, y, t in placed:
        out.append(outlined_text(cx + dx, y + 8, t, L["font"], size, "#1F3D73", "#1F3D73", 26))
    for dx, y, t in placed:
        out.append(outlined_text(cx + dx, y, t, L["font"], size, "#FFFFFF", "#2E5AA8", 26))
    out.append(sparkle(cx - 280, cy - 60, 22, "#FFE27A"))
    out.append(sparkle(cx + 200, cy - 150, 14, "#FFFFFF"))
    if lang != "eng":
        top = placed[-1][1] + size * 0.2 + 10
        out.append(f'<rect x="{fmt(cx - 190)}" y="{fmt(top)}" width="380" height="52" rx="26" fill="#E8743F" '
                   f'stroke="#B8502F" stroke-width="5"/>')
        out.append(f'<text x="{fmt(cx)}" y="{fmt(top + 37)}" font-family="{LATIN}" font-weight="bold" font-size="30" '
                   f'text-anchor="middle" fill="#FFFFFF" letter-spacing="4">TARSEL QUILLON</text>')
    return "".join(out)


def title_scene():
    out = [sky("#8FD3FF", "#E8F7FF", "sky")]
    out.append(sun(96, 96, 46))
    out.append(cloud(610, 120, 0.75))
    out.append(cloud(560, 330, 0.7))
    out.append(cloud(300, 560, 0.6, opacity=0.8))
    out.append(hill(760, "#A7DC8E", "#7DBF68", 4, 11, 30))
    out.append(town(742, 5, lit=False, scale=0.9))
    out.append(hill(860, "#7FCB72", "#5AA852", 5, 12, 26))
    out.append(tree(70, 880, 1.0))
    out.append(tree(660, 890, 0.9, shape="pine", leaf="#3DB54A", leaf_line="#2A8436"))
    for k, kind in enumerate(("red", "orange", "yellow", "green", "blue", "purple")):
        t = (k + 0.5) / 6
        out.append(block(kind, 110 + 500 * t, 640 - 70 * math.sin(math.pi * t), 20, (k - 2.5) * 8))
    out.append(figure("tavrin", 200, 930, 0.82, "smile", "rest", "wave", lean=-3))
    out.append(figure("nerel", 520, 930, 0.82, "smile", "wave", "rest", props=(("lantern", "R"),), lean=3))
    out.append(hill(1110, "#5DB85F", "#3F944A", 4, 13, 18))
    out.append(f'<path d="M0 1190 Q360 1150 720 1190 L720 1280 L0 1280 Z" fill="#4BA852" opacity="0.5"/>')
    return "".join(out)


def title_load(lang):
    L = LANGS[lang]
    plate = (f'<rect x="190" y="1150" width="340" height="64" rx="32" fill="#1F3D73" opacity="0.55"/>'
             f'<text x="360" y="1194" font-family="{L["font"]}, {LATIN}" font-weight="bold" font-size="32" '
             f'text-anchor="middle" fill="#FFFFFF">{L["loading"]}</text>')
    return title_scene() + logo(lang, 360, 270) + plate


def title_logo(lang):
    return title_scene() + logo(lang, 360, 270)


def title_start(lang):
    L = LANGS[lang]
    size = 40 if lang != "jpn" else 36
    btn = ('<rect x="132" y="1128" width="456" height="112" rx="56" fill="#2E8F3B" opacity="0.35"/>'
           '<rect x="130" y="1120" width="460" height="108" rx="54" fill="#4CC35A" stroke="#2E8F3B" stroke-width="6"/>'
           '<rect x="150" y="1130" width="420" height="40" rx="20" fill="#8BE196" opacity="0.55"/>'
           '<ellipse cx="182" cy="1146" rx="18" ry="9" fill="#FFFFFF" opacity="0.8"/>'
           f'<text x="360" y="1190" font-family="{L["font"]}, {LATIN}" font-weight="bold" font-size="{size}" '
           f'text-anchor="middle" fill="#FFFFFF" stroke="#2E8F3B" stroke-width="8" stroke-linejoin="round" '
           f'paint-order="stroke">{L["start"]}</text>')
    return title_scene() + logo(lang, 360, 270) + btn


# ---------------------------------------------------------------------------------------------------
# Curtain pictures: both characters in front of a scene; 0-3 before the lobby, 4-7 before a stage.


def curtain(i):
    out = []
    if i == 0:  # morning on the lantern hill: a wave hello
        out += [sky("#9ED8FF", "#F2FAFF", "s"), sun(140, 150, 60), cloud(520, 150), cloud(300, 330, 0.7),
                hill(560, "#A7DC8E", "#7DBF68", 3, 31, 40), town(540, 8, scale=0.9),
                hill(680, "#7FCB72", "#5AA852", 4, 32, 30)]
        out.append(figure("tavrin", 210, 745, 1.07, "smile", "wave", "rest"))
        out.append(figure("nerel", 510, 760, 1.05, "smile", "hip", "wave"))
    elif i == 1:  # the old ledger: Tavrin reads, Nerel is surprised
        out += [sky("#F6E3C4", "#FFF6E6", "s")]
        for k in range(4):  # bookshelves
            y = 120 + k * 150
            out.append(f'<rect x="0" y="{y}" width="720" height="18" fill="#B07A55" stroke="#8A5A3A" stroke-width="4"/>')
            rnd = random.Random(40 + k)
            x = 10
            while x < 700:
                w = rnd.uniform(22, 40)
                h = rnd.uniform(90, 124)
                c = ROOFS[rnd.randrange(len(ROOFS))]
                out.append(f'<rect x="{fmt(x)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" rx="4" '
                           f'fill="{c[0]}" stroke="{c[1]}" stroke-width="3" opacity="0.85"/>')
                x += w + rnd.uniform(2, 8)
        out.append('<rect x="0" y="660" width="720" height="620" fill="#E9CFA6"/>')
        out.append(ink_ribbon("M120 560 Q260 470 360 540 T620 470", "#7FD6FF", 9))
        out.append(sparkle(620, 470, 20, "#FFFFFF"))
        out.append(figure("tavrin", 210, 735, 1.07, "neutral", "front", "front", props=(("book", (0, 250)),)))
        out.append(figure("nerel", 510, 730, 1.05, "surprise", "rest", "raise", lean=6))
    elif i == 2:  # evening walk: Nerel runs ahead with the lantern, Tavrin follows calmly
        out += [sky("#F7A78A", "#FFE2B8", "s"), sun(360, 560, 90, "#FFD08A", rays=False),
                cloud(140, 200, 0.8, "#FFE8DA"), cloud(560, 260, 0.6, "#FFE8DA"),
                hill(600, "#C9A0C8", "#A47FA3", 3, 51, 30), town(590, 9, lit=True, scale=0.85,
                                                               wall="#F3DCCB", wall_line="#C9A58C"),
                hill(700, "#9C7FB8", "#7B6196", 4, 52, 26)]
        out.append(figure("tavrin", 210, 755, 1.07, "neutral", "rest", "front", props=(("quill", "R"),)))
        out.append(figure("nerel", 510, 730, 1.05, "wink", "raise", "rest", props=(("lantern", "L"),), lean=8))
    elif i == 3:  # a quiet night: tea under the stars
        out += [sky("#20305E", "#4A5D96", "s"), stars(60, 61, 0, 620), moon(560, 170, 60, "#243468"),
                hill(620, "#3A4F86", "#2C3D6C", 3, 62, 30), town(610, 10, lit=True, scale=0.8,
                                                               wall="#C9C2D9", wall_line="#9A93AE"),
                hill(720, "#2F4478", "#233560", 4, 63, 24)]
        out.append(ink_ribbon("M60 420 Q200 300 360 380 T680 300", "#9FE3FF", 8))
        out.append(figure("tavrin", 210, 745, 1.07, "smile", "rest", "front", props=(("cup", "R"),)))
        out.append(figure("nerel", 510, 760, 1.05, "smile", "front", "rest", props=(("cup", "L"),)))
    elif i == 4:  # ready to play: Nerel cheers, Tavrin holds up a stone
        out += [sky("#8FD3FF", "#E8F7FF", "s"), cloud(140, 140), cloud(580, 260, 0.8),
                floating_blocks(71, 12, 80, 560), hill(660, "#7FCB72", "#5AA852", 4, 72, 30)]
        out.append(figure("tavrin", 210, 755, 1.07, "smile", "raise", "rest", props=(("stone_blue", "L"),)))
        out.append(figure("nerel", 510, 750, 1.05, "smile", "cheer", "cheer"))
    elif i == 5:  # the quill writes by itself: both look up
        out += [sky("#2A3D75", "#6C83C2", "s"), stars(40, 81, 0, 500)]
        out.append(ink_ribbon("M80 520 C160 300 320 420 380 260 S600 120 640 220", "#7FD6FF", 12))
        out.append(ink_ribbon("M120 600 C260 520 420 620 620 520", "#FFE27A", 8))
        out.append(f'<g transform="translate(560 170) scale(1.6)">{quill(0, 0, 30)}</g>')
        out.append(sparkle(640, 230, 24, "#FFFFFF"))
        out.append(hill(700, "#3A4F86", "#2C3D6C", 4, 82, 26))
        out.append(figure("tavrin", 210, 755, 1.07, "surprise", "rest", "point"))
        out.append(figure("nerel", 510, 760, 1.05, "surprise", "front", "front", lean=-4))
    elif i == 6:  # stones raining down: a cheer and a thumbs-up pose
        out += [sky("#FFE3A0", "#FFF8E6", "s"), sun(360, 230, 80)]
        out.append(floating_blocks(91, 14, 40, 600, 24, 38))
        out.append(hill(690, "#F2C46B", "#D9A441", 4, 92, 24))
        out.append(figure("tavrin", 210, 755, 1.07, "smile", "cheer", "hip"))
        out.append(figure("nerel", 510, 750, 1.05, "wink", "front", "cheer", lean=4))
    else:  # a letter by lantern light: Nerel worries, Tavrin thinks it over
        out += [sky("#1C2A52", "#3B4E86", "s"), stars(50, 101, 0, 560), moon(150, 160, 50, "#1F2E5A"),
                hill(640, "#2F4478", "#233560", 3, 102, 28)]
        out.append(lantern_tower(560, 640, 1.0, True))
        out.append(figure("tavrin", 210, 755, 1.07, "worry", "chin", "rest"))
        out.append(figure("nerel", 510, 760, 1.05, "worry", "front", "rest", props=(("letter", (-44, 250)),)))
    return "".join(out)


CURTAIN_NOTES = [
    "curtain 0: morning on the lantern hill, both wave hello",
    "curtain 1: the old ledger, Tavrin reads and Nerel is surprised",
    "curtain 2: evening walk, Nerel runs ahead with the lantern",
    "curtain 3: tea under the stars",
    "curtain 4: ready to play, a stone held up and a cheer",
    "curtain 5: the quill writes by itself in glowing ink",
    "curtain 6: stones raining down, both cheer",
    "curtain 7: a letter by lantern light, both worried",
]

# ---------------------------------------------------------------------------------------------------
# Stage backgrounds, by stage range: the top quarter carries the scene (the top bar may show only
# that part), the rest stays calm behind the board.


def cover(n):
    out = []
    if n == 1:  # stages 1-50: garden path in the morning
        out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(600, 100, 46), cloud(150, 110, 0.8), cloud(430, 200, 0.55),
                hill(300, "#A7DC8E", "#7DBF68", 4, 111, 24), town(290, 12, scale=0.7),
                hill(380, "#A9DE98", "#7DBF68", 5, 112, 20), tree(60, 420, 0.8), tree(670, 430, 0.7)]
        out.append(_meadow(113, "#93D283", ("#FFFFFF", "#F7A1A1", "#F5C919")))
    elif n == 2:  # 51-100: the brook and the old mill
        out += [sky("#A8DDF5", "#EEF9FF", "s"), cloud(560, 90, 0.7), cloud(180, 170, 0.6),
                hill(300, "#9CD3A0", "#74B27A", 3, 121, 26), _mill(560, 330),
                hill(390, "#9FD6A6", "#74B27A", 4, 122, 18),
                '<path d="M-20 420 Q200 380 360 430 T740 410 L740 470 Q520 500 360 470 T-20 480 Z" '
                'fill="#7FC8F0" stroke="#4FA3D6" stroke-width="5"/>',
                '<path d="M80 440 Q140 430 200 444 M420 452 Q480 440 540 452" fill="none" stroke="#FFFFFF" '
                'stroke-width="5" stroke-linecap="round" opacity="0.8"/>']
        out.append(_meadow(123, "#8CCB94", ("#FFFFFF", "#7FD6FF", "#F5C919")))
    elif n == 3:  # 101-150: lantern row at dusk, falling leaves
        out += [sky("#F6A77E", "#FFE4C2", "s"), sun(120, 230, 60, "#FFD08A", rays=False),
                hill(300, "#E0A070", "#BE7E52", 3, 131, 20),
                town(300, 13, lit=True, scale=0.8, wall="#F6DFC8", wall_line="#C9A58C"),
                hill(390, "#F1C896", "#D19A62", 4, 132, 16), tree(70, 430, 0.8, "#F28C28", "#C06A15"),
                tree(650, 440, 0.75, "#E8433A", "#B02E27")]
        out.append(leaves(40, 133, 0, 1280))
    elif n == 4:  # 151-200: the winter market in snow
        out += [sky("#B8CCE8", "#EEF3FA", "s"),
                hill(300, "#FFFFFF", "#C9D6E8", 3, 141, 20),
                town(300, 14, lit=True, scale=0.8, wall="#FFF6EC", wall_line="#C9B9A6"),
                hill(390, "#E6EEF8", "#C0CFE3", 4, 142, 16),
                tree(70, 430, 0.8, "#3DB54A", "#2A8436", shape="pine"),
                tree(650, 440, 0.75, "#3DB54A", "#2A8436", shape="pine")]
        out.append(snow(90, 143))
    else:  # 201 on: Quillon at night, the sky written over in glowing ink
        out += [sky("#1C2A52", "#3B4E86", "s"), stars(70, 151, 0, 420), moon(600, 110, 44, "#1F2E5A"),
                ink_ribbon("M40 220 C160 120 300 260 420 160 S620 80 700 160", "#7FD6FF", 8),
                hill(300, "#33477E", "#263866", 3, 152, 20),
                town(300, 15, lit=True, scale=0.8, wall="#C9C2D9", wall_line="#9A93AE"),
                hill(390, "#2A3A6A", "#1F2D55", 4, 153, 16)]
        out.append(stars(40, 154, 480, 1280, "#9FB3E6"))
    return "".join(out)


def _meadow(seed, tuft, flowers):
    rnd = random.Random(seed)
    out = []
    for _ in range(50):
        x, y = rnd.uniform(0, W), rnd.uniform(480, H)
        out.append(f'<path d="M{pts(x - 10, y)} Q{pts(x - 6, y - 14)} {pts(x, y - 18)} Q{pts(x + 2, y - 8)} '
                   f'{pts(x + 10, y)} Z" fill="{tuft}"/>')
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(480, H)
        c = flowers[rnd.randrange(len(flowers))]
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="7" fill="{c}" opacity="0.9"/>'
                   f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.5" fill="#F2B93B"/>')
    return "".join(out)


def _mill(x, y):
    blades = "".join(f'<rect x="-9" y="-120" width="18" height="112" rx="6" fill="#FFF6E6" stroke="#B89A6E" '
                     f'stroke-width="4" transform="rotate({a})"/>' for a in (15, 105, 195, 285))
    return (f'<g transform="translate({x} {y})">'
            '<path d="M-44 0 L-30 -150 L30 -150 L44 0 Z" fill="#E9CFA6" stroke="#B89A6E" stroke-width="5" '
            'stroke-linejoin="round"/>'
            '<path d="M-40 -148 L0 -196 L40 -148 Z" fill="#B8502F" stroke="#8A3820" stroke-width="5" '
            'stroke-linejoin="round"/>'
            '<rect x="-12" y="-46" width="24" height="46" rx="10" fill="#9A6A44" stroke="#6E4A2E" stroke-width="4"/>'
            f'<g transform="translate(0 -156)">{blades}<circle r="12" fill="#9A6A44" stroke="#6E4A2E" stroke-width="4"/></g>'
            '</g>')


# ---------------------------------------------------------------------------------------------------
# Lobby: the scenery behind the lobby screen, and the two characters standing in it


def lobby_bg():
    out = [sky("#FFD9A8", "#FFF4E2", "lsky"), sun(560, 250, 70, "#FFE7A0", rays=False)]
    out.append(cloud(160, 190, 0.7, opacity=0.8))
    out.append(cloud(620, 420, 0.55, opacity=0.7))
    out.append(hill(640, "#B9DE96", "#8FBF6E", 4, 31, 26))
    out.append(town(620, 21, lit=True, scale=0.8))
    out.append(lantern_tower(600, 560, 0.8))
    out.append(hill(760, "#9CD27F", "#74AE5C", 5, 32, 22))
    out.append(tree(70, 780, 0.9))
    out.append(tree(660, 790, 0.8, shape="pine", leaf="#3DB54A", leaf_line="#2A8436"))
    # The reading terrace the two stand on.
    out.append('<path d="M0 900 Q360 860 720 900 L720 1280 L0 1280 Z" fill="#E9C99A" stroke="#C49E6C" '
               'stroke-width="6"/>')
    for k in range(7):
        x = 40 + k * 110
        out.append(f'<path d="M{x} 905 L{x - 60} 1280" stroke="#D4B07E" stroke-width="4" opacity="0.7"/>')
    out.append(floating_blocks(33, 8, 300, 560, opacity=0.55))
    out.append(sparkle(210, 330, 10, opacity=0.8))
    out.append(sparkle(470, 470, 8, opacity=0.7))
    return "".join(out)


def main():
    for lang in LANGS:
        write(f"tql_bg/title_load_{lang}", title_load(lang), f"title while loading ({lang})")
        write(f"tql_bg/title_logo_{lang}", title_logo(lang), f"title with the logo only ({lang})")
        write(f"tql_bg/title_start_{lang}", title_start(lang), f"title with the start button ({lang})")
    for i in range(8):
        write(f"LoadingTexture/Loading_0{i}", curtain(i), CURTAIN_NOTES[i])
    for n in range(1, 6):
        write(f"ingame_bg/cover{n}", cover(n), f"stage background {n}")
    write("tql_bg/lobby_bg", lobby_bg(), "lobby scenery")


if __name__ == "__main__":
    main()
