#!/usr/bin/env python3
"""Writes the smaller picture sources under content/textures/: the episode covers, the recollection
room's slideshow, the roulette's lights and centre pictures, and the stage-clear moves banners.

It draws with screenart.py's characters and scenery, so Tavrin, Nerel and Quillon look the same as on
the title and the curtain. Sizes are UI units (the 720x1280 reference space); each SVG carries two
pixels per unit so the pictures stay sharp in large windows:
    music panel/epi_cover_001..030                          480x270   episode covers (16:9), ten a chapter
    RecollectionTextureTestDelYes/Epsode_01/Epsode_01_1..5  600x450   slideshow (4:3)
    ui_texture/spin_on, spin_off                            48x48     one roulette light, see-through
    ui_texture/popup_character_03, _03_1                    220x220   roulette centre, round, see-through
    ingame_bg/ingame_move_01..03                            720x320   moves banners over the top bar,
                                                                      see-through
Run it after changing a drawing:
    python3 tools/screenart/storyart.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenart as sa  # noqa: E402
from screenart import block, cloud, figure, fmt, hill, ink_ribbon, lantern_tower, moon, pts, sky, sparkle, \
    stars, sun, town, tree  # noqa: E402

ZOOM = 2

# More arm poses: (elbow, hand) with the head centre at the origin.
sa.POSES.update({
    "chest": ((-132, 262), (-34, 196)),   # a hand on the heart (given for the left arm)
    "lift": ((150, 190), (150, 60)),      # a hand held up at the shoulder, palm out
    "reach": ((176, 214), (250, 190)),    # a hand held out low toward the middle
    "hold": ((-138, 262), (-52, 196)),    # a hand holding something before the chest (given for the left)
})
sa.RIGHT_POSES.update({"lift", "reach"})


# ---------------------------------------------------------------------------------------------------
# Props, at a hand (figure units)


def torn_page(x, y, s=1.0):
    """A ledger page torn at the bottom, its date scribbled over in red."""
    tear = " ".join(f"L{pts(54 - i * 12, 52 + (10 if i % 2 else 0))}" for i in range(1, 9))
    return (f'<g transform="translate({fmt(x)} {fmt(y - 70 * s)}) rotate(-8) scale({fmt(s)})">'
            f'<path d="M-54 -60 L54 -60 L54 52 {tear} L-54 52 Z" fill="#FFF6E6" stroke="#B89A6E" stroke-width="5" '
            f'stroke-linejoin="round"/>'
            '<path d="M-38 -40 L38 -40 M-38 -24 L30 -24 M-38 -8 L38 -8" stroke="#9FB8D6" stroke-width="5" '
            'stroke-linecap="round"/>'
            '<rect x="-30" y="6" width="60" height="30" rx="6" fill="#FFE9A8" stroke="#D9B98A" stroke-width="4"/>'
            '<path d="M-36 30 Q-24 2 -12 28 T12 26 T36 10" fill="none" stroke="#E8433A" stroke-width="6" '
            'stroke-linecap="round" stroke-linejoin="round"/></g>')


def broken_compass(x, y):
    return (f'<g transform="translate({fmt(x)} {fmt(y - 20)}) rotate(-12)">'
            '<circle r="58" fill="#E0B450" stroke="#A87E24" stroke-width="6"/>'
            '<circle r="44" fill="#EAF6FF" stroke="#C99E0A" stroke-width="4"/>'
            '<path d="M0 -38 L0 -30 M38 0 L30 0 M0 38 L0 30 M-38 0 L-30 0" stroke="#7A5A3A" stroke-width="4" '
            'stroke-linecap="round"/>'
            '<path d="M-4 4 L-6 -32 L6 -2 Z" fill="#E8433A" stroke="#B02E27" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M2 2 L26 18 L-2 8 Z" fill="#5A6B8C" stroke="#3D4A66" stroke-width="3" stroke-linejoin="round"/>'
            '<circle r="5" fill="#A87E24"/>'
            '<path d="M-30 -20 L-8 -6 L-14 12 L6 30 M-8 -6 L14 -16" fill="none" stroke="#6E8FB0" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M-6 -58 L-6 -74 L6 -74 L6 -58" fill="#E0B450" stroke="#A87E24" stroke-width="5"/>'
            '<ellipse cx="-20" cy="-24" rx="10" ry="6" fill="#FFFFFF" opacity="0.8"/></g>')


def quill_writing(x, y):
    return sa.quill(x, y + 20, 30)


def gold_star(x, y, r=34, angle=0):
    p = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.46
        p.append(pts(math.cos(a) * rr, math.sin(a) * rr))
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
            f'<path d="M{" L".join(p)} Z" fill="#FFD54A" stroke="#C99E0A" stroke-width="{fmt(max(3, r * 0.12))}" '
            f'stroke-linejoin="round"/>'
            f'<ellipse cx="{fmt(-r * 0.22)}" cy="{fmt(-r * 0.3)}" rx="{fmt(r * 0.16)}" ry="{fmt(r * 0.1)}" '
            f'fill="#FFFFFF" opacity="0.85"/></g>')


sa.PROPS.update({
    "page": lambda x, y: torn_page(x, y, 1.6),
    "compass": broken_compass,
    "quill_w": quill_writing,
    "star": lambda x, y: gold_star(x, y - 30, 40, -10),
})


# ---------------------------------------------------------------------------------------------------
# Scenery pieces


def lit_tower(x, y, s=1.0):
    """A lantern_tower burning, its light a soft gradient (a flat see-through disc looks grey at night)."""
    tower = lantern_tower(x, y, s, lit=True).replace('<circle cx="0" cy="-190" r="70" fill="#FFE58A" opacity="0.3"/>', "")
    return glow(x, y - 190 * s, 110 * s, "#FFE58A", 0.75) + tower


def dark_lantern(x, y, s=1.0):
    """Covers the light of a lantern_tower drawn at the same place: the lantern has gone out."""
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<rect x="-26" y="-214" width="52" height="64" rx="10" fill="#7C7F9E" stroke="#55588A" stroke-width="5"/>'
            '<path d="M0 -196 Q8 -184 0 -170 Q-8 -184 0 -196 Z" fill="#55588A"/>'
            '<path d="M18 -266 Q36 -282 26 -300 Q16 -318 34 -334" fill="none" stroke="#C9C9D6" stroke-width="8" '
            'stroke-linecap="round" opacity="0.75"/></g>')


def heron(x, y, s=1.0):
    """A grey heron standing on long legs, (x, y) at its feet."""
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<path d="M-8 0 L-4 -70 M12 0 L8 -70" stroke="#D9A13A" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M-20 0 L-2 0 M0 0 L20 0" stroke="#D9A13A" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M-46 -92 Q-40 -134 6 -136 Q40 -132 44 -104 Q30 -70 -6 -70 Q-40 -72 -46 -92 Z" '
            'fill="#E6EEF6" stroke="#8FA4BC" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M-46 -92 Q-70 -82 -84 -60 Q-56 -70 -30 -78" fill="#B7C6D8" stroke="#8FA4BC" stroke-width="4" '
            'stroke-linejoin="round"/>'
            '<path d="M-8 -104 Q26 -118 6 -128" fill="none" stroke="#B7C6D8" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M30 -122 Q46 -150 26 -176 Q8 -200 26 -222" fill="none" stroke="#8FA4BC" stroke-width="22" '
            'stroke-linecap="round"/>'
            '<path d="M30 -122 Q46 -150 26 -176 Q8 -200 26 -222" fill="none" stroke="#E6EEF6" stroke-width="13" '
            'stroke-linecap="round"/>'
            '<ellipse cx="34" cy="-230" rx="20" ry="15" fill="#E6EEF6" stroke="#8FA4BC" stroke-width="5"/>'
            '<path d="M50 -236 L96 -226 L50 -222 Z" fill="#F2B93B" stroke="#C99E0A" stroke-width="3" '
            'stroke-linejoin="round"/>'
            '<path d="M26 -242 Q6 -250 -10 -240" fill="none" stroke="#3D4A66" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="40" cy="-234" r="4" fill="#2B2B45"/></g>')


def ink_shadow(x, y, s=1.0, wave=True, lean=0):
    """The runaway story: a small figure of dark ink with bright eyes, (x, y) at its base."""
    arm = ('<path d="M34 -70 Q62 -92 66 -126" fill="none" stroke="#262A50" stroke-width="20" '
           'stroke-linecap="round"/><path d="M34 -70 Q62 -92 66 -126" fill="none" stroke="#3B3F6E" '
           'stroke-width="11" stroke-linecap="round"/>') if wave else ""
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(lean)}) scale({fmt(s)})">'
            '<path d="M-46 0 Q-54 -60 -40 -100 Q-26 -146 0 -146 Q26 -146 40 -100 Q54 -60 46 0 Q34 -12 22 0 '
            'Q10 -12 0 0 Q-12 -12 -24 0 Q-34 -12 -46 0 Z" fill="#9FE3FF" opacity="0.25" '
            'transform="scale(1.16) translate(0 6)"/>'
            '<path d="M-46 0 Q-54 -60 -40 -100 Q-26 -146 0 -146 Q26 -146 40 -100 Q54 -60 46 0 Q34 -12 22 0 '
            'Q10 -12 0 0 Q-12 -12 -24 0 Q-34 -12 -46 0 Z" fill="#3B3F6E" stroke="#262A50" stroke-width="5" '
            'stroke-linejoin="round"/>'
            + arm +
            '<ellipse cx="-14" cy="-96" rx="9" ry="12" fill="#FFFFFF"/><ellipse cx="14" cy="-96" rx="9" ry="12" '
            'fill="#FFFFFF"/><circle cx="-12" cy="-92" r="4" fill="#262A50"/><circle cx="16" cy="-92" r="4" '
            'fill="#262A50"/>'
            '<path d="M-26 -122 Q-16 -134 -4 -136" fill="none" stroke="#9FE3FF" stroke-width="5" '
            'stroke-linecap="round" opacity="0.8"/></g>')


def footprints(points, colour="#3B3F6E"):
    out = []
    for i, (x, y, a, s) in enumerate(points):
        dx = 7 * s if i % 2 else -7 * s
        out.append(f'<g transform="translate({fmt(x + dx)} {fmt(y)}) rotate({fmt(a)}) scale({fmt(s)})" '
                   f'fill="{colour}" opacity="0.85"><ellipse cx="0" cy="0" rx="6" ry="10"/>'
                   f'<circle cx="-5" cy="-13" r="2.6"/><circle cx="0" cy="-15" r="2.6"/>'
                   f'<circle cx="5" cy="-13" r="2.6"/></g>')
    return "".join(out)


def stone_bridge(x, y, w, h, fill="#D9C9B0", line="#A8957A"):
    """An arch bridge, (x, y) the middle of its deck."""
    a = w * 0.34
    return (f'<g transform="translate({fmt(x)} {fmt(y)})">'
            f'<path d="M{pts(-w / 2, 0)} Q0 {fmt(-h * 0.5)} {pts(w / 2, 0)} L{pts(w / 2, h)} L{pts(a, h)} '
            f'Q{pts(a, h * 0.2)} 0 {fmt(h * 0.2)} Q{pts(-a, h * 0.2)} {pts(-a, h)} L{pts(-w / 2, h)} Z" '
            f'fill="{fill}" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{pts(-w / 2, -8)} Q0 {fmt(-h * 0.5 - 8)} {pts(w / 2, -8)}" fill="none" stroke="{line}" '
            f'stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{pts(-w * 0.3, h * 0.22)} L{pts(-w * 0.3, h * 0.5)} M{pts(w * 0.3, h * 0.22)} '
            f'L{pts(w * 0.3, h * 0.5)}" stroke="{line}" stroke-width="3" opacity="0.6"/></g>')


def river(y, h, colour="#7FC8F0", line="#4FA3D6", seed=1):
    rnd = random.Random(seed)
    W = sa.W
    top = f"M-20 {fmt(y)} Q{pts(W * 0.3, y - h * 0.3)} {pts(W * 0.55, y)} T{pts(W + 20, y - h * 0.1)}"
    d = top + f" L{pts(W + 20, y + h)} Q{pts(W * 0.6, y + h * 1.3)} {pts(W * 0.35, y + h)} T-20 {fmt(y + h * 1.1)} Z"
    waves = "".join(
        f'<path d="M{pts(x, yy)} q{pts(14, -6)} {pts(28, 0)}" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
        f'stroke-linecap="round" opacity="0.75"/>'
        for x, yy in ((rnd.uniform(0, W - 40), rnd.uniform(y + h * 0.25, y + h * 0.85)) for _ in range(8)))
    return f'<path d="{d}" fill="{colour}" stroke="{line}" stroke-width="4"/>' + waves


def floating_words(seed, n, x0, x1, y0, y1, colour="#7FD6FF"):
    """Glowing scraps of writing: short wavy lines of ink."""
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, w = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(20, 36)
        a = rnd.uniform(-12, 12)
        d = f"M0 0 q{fmt(w / 4)} -6 {fmt(w / 2)} 0 t{fmt(w / 2)} 0"
        out.append(f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(a)})">'
                   f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round" opacity="0.25"/>'
                   f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="3.5" stroke-linecap="round"/></g>')
    return "".join(out)


def envelope(x, y, s=1.0, angle=0):
    return f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">{sa.letter(0, 0).replace("rotate(8)", f"rotate({fmt(angle)})")}</g>'


def shelves(y0, rows, gap, seed, x0=0, x1=None, wood="#B07A55", wood_line="#8A5A3A"):
    x1 = sa.W if x1 is None else x1
    out = []
    for k in range(rows):
        y = y0 + k * gap
        rnd = random.Random(seed + k)
        x = x0 + 6
        while x < x1 - 30:
            w = rnd.uniform(12, 22)
            h = rnd.uniform(gap * 0.55, gap * 0.8)
            c = sa.ROOFS[rnd.randrange(len(sa.ROOFS))]
            out.append(f'<rect x="{fmt(x)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" rx="3" '
                       f'fill="{c[0]}" stroke="{c[1]}" stroke-width="2.5" opacity="0.85"/>')
            x += w + rnd.uniform(1, 5)
        out.append(f'<rect x="{fmt(x0)}" y="{fmt(y)}" width="{fmt(x1 - x0)}" height="10" fill="{wood}" '
                   f'stroke="{wood_line}" stroke-width="3"/>')
    return "".join(out)


def bunting(x0, y0, x1, y1, sag, n, seed=0):
    colours = [sa.BLOCK_COLOURS[k] for k in ("red", "yellow", "blue", "green", "orange", "purple")]
    out = [f'<path d="M{pts(x0, y0)} Q{pts((x0 + x1) / 2, (y0 + y1) / 2 + sag * 2)} {pts(x1, y1)}" fill="none" '
           f'stroke="#7A5A3A" stroke-width="3"/>']
    for i in range(n):
        t = (i + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        f, l = colours[(i + seed) % 6]
        out.append(f'<path d="M{pts(x - 11, y)} L{pts(x + 11, y)} L{pts(x, y + 24)} Z" fill="{f}" stroke="{l}" '
                   f'stroke-width="2.5" stroke-linejoin="round"/>')
    return "".join(out)


def firework(x, y, r, colour, spokes=12):
    out = []
    for i in range(spokes):
        a = i * 2 * math.pi / spokes
        out.append(f'<path d="M{pts(x + math.cos(a) * r * 0.35, y + math.sin(a) * r * 0.35)} '
                   f'L{pts(x + math.cos(a) * r, y + math.sin(a) * r)}" stroke="{colour}" stroke-width="{fmt(r * 0.09)}" '
                   f'stroke-linecap="round"/>')
        out.append(f'<circle cx="{fmt(x + math.cos(a) * r * 1.14)}" cy="{fmt(y + math.sin(a) * r * 1.14)}" '
                   f'r="{fmt(r * 0.06)}" fill="{colour}"/>')
    return f'<g opacity="0.9">{"".join(out)}</g>'


def ice_gate(x, y, w, h):
    """An arched gate built of ice blocks, (x, y) the middle of its foot."""
    out = [f'<g transform="translate({fmt(x)} {fmt(y)})">']
    out.append(f'<path d="M{pts(-w / 2, 0)} L{pts(-w / 2, -h * 0.6)} Q{pts(-w / 2, -h)} 0 {fmt(-h)} '
               f'Q{pts(w / 2, -h)} {pts(w / 2, -h * 0.6)} L{pts(w / 2, 0)} L{pts(w * 0.3, 0)} L{pts(w * 0.3, -h * 0.55)} '
               f'Q{pts(w * 0.3, -h * 0.8)} 0 {fmt(-h * 0.8)} Q{pts(-w * 0.3, -h * 0.8)} {pts(-w * 0.3, -h * 0.55)} '
               f'L{pts(-w * 0.3, 0)} Z" fill="#CFEFFF" stroke="#7FB8E0" stroke-width="5" stroke-linejoin="round"/>')
    for k in range(1, 4):
        yy = -h * 0.15 * k
        out.append(f'<path d="M{pts(-w / 2, yy)} L{pts(-w * 0.3, yy)} M{pts(w * 0.3, yy)} L{pts(w / 2, yy)}" '
                   f'stroke="#7FB8E0" stroke-width="3"/>')
    for k in range(7):
        xx = -w * 0.27 + k * w * 0.09
        out.append(f'<path d="M{pts(xx - 5, -h * 0.78 + abs(xx) * 0.12)} L{pts(xx, -h * 0.62 + abs(xx) * 0.12)} '
                   f'L{pts(xx + 5, -h * 0.78 + abs(xx) * 0.12)} Z" fill="#EAF8FF" stroke="#7FB8E0" stroke-width="2.5" '
                   f'stroke-linejoin="round"/>')
    out.append(f'<path d="M{pts(-w * 0.42, -h * 0.5)} Q{pts(-w * 0.42, -h * 0.85)} {pts(-w * 0.1, -h * 0.93)}" '
               f'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    out.append('</g>')
    return "".join(out)


def library(x, y, w, h, lit=True, open_window=False):
    """The library of letters, (x, y) the middle of its foot."""
    win = "#FFD54A" if lit else "#9CC9EE"
    winl = "#C99E0A" if lit else "#6E9FC9"
    out = [f'<g transform="translate({fmt(x)} {fmt(y)})">']
    if lit:
        out.append(glow(0, -h * 0.7, w * 0.75, "#FFE58A", 0.45))
    out.append(f'<rect x="{fmt(-w / 2)}" y="{fmt(-h)}" width="{fmt(w)}" height="{fmt(h)}" fill="#E9D8F0" '
               f'stroke="#A58DB8" stroke-width="5"/>')
    out.append(f'<path d="M{pts(-w / 2 - 16, -h + 4)} L0 {fmt(-h - w * 0.42)} L{pts(w / 2 + 16, -h + 4)} Z" '
               f'fill="#8E44AD" stroke="#6A2F82" stroke-width="5" stroke-linejoin="round"/>')
    out.append(f'<circle cx="0" cy="{fmt(-h - w * 0.16)}" r="{fmt(w * 0.08)}" fill="{win}" stroke="{winl}" '
               f'stroke-width="3"/>')
    for k in range(4):
        px = -w / 2 + w * (k + 0.5) / 4
        out.append(f'<rect x="{fmt(px - 5)}" y="{fmt(-h * 0.42)}" width="10" height="{fmt(h * 0.42)}" '
                   f'fill="#F6EEF9" stroke="#A58DB8" stroke-width="3"/>')
    ww, wh = w * 0.34, h * 0.3
    out.append(f'<rect x="{fmt(-ww / 2)}" y="{fmt(-h * 0.86)}" width="{fmt(ww)}" height="{fmt(wh)}" '
               f'rx="{fmt(ww / 2)}" fill="{win}" stroke="{winl}" stroke-width="4"/>')
    if open_window:  # both shutters swung open
        for sx in (-1, 1):
            x0 = sx * ww / 2
            x1 = sx * (ww / 2 + ww * 0.34)
            out.append(f'<path d="M{pts(x0, -h * 0.84)} L{pts(x1, -h * 0.8)} L{pts(x1, -h * 0.6)} L{pts(x0, -h * 0.56)} Z" '
                       f'fill="#B07A55" stroke="#8A5A3A" stroke-width="3" stroke-linejoin="round"/>')
    else:
        out.append(f'<path d="M0 {fmt(-h * 0.86)} L0 {fmt(-h * 0.56)}" stroke="{winl}" stroke-width="3"/>')
    out.append(f'<rect x="{fmt(-w * 0.1)}" y="{fmt(-h * 0.3)}" width="{fmt(w * 0.2)}" height="{fmt(h * 0.3)}" '
               f'rx="{fmt(w * 0.1)}" fill="#9A6A44" stroke="#6E4A2E" stroke-width="4"/>')
    out.append('</g>')
    return "".join(out)


def bakery(x, y, w, h, grey=False):
    wall, wall_l = ("#E4E4E8", "#B0B0B8") if grey else ("#FFF1D6", "#D9B98A")
    stripe, stripe_l = ("#C9C9D0", "#9A9AA6") if grey else ("#E8433A", "#B02E27")
    out = [f'<g transform="translate({fmt(x)} {fmt(y)})">',
           f'<rect x="{fmt(-w / 2)}" y="{fmt(-h)}" width="{fmt(w)}" height="{fmt(h)}" fill="{wall}" '
           f'stroke="{wall_l}" stroke-width="4"/>']
    n = 6
    for i in range(n):
        sx = -w / 2 - 6 + i * (w + 12) / n
        col = stripe if i % 2 == 0 else "#FFFFFF"
        out.append(f'<path d="M{pts(sx, -h * 0.62)} L{pts(sx + (w + 12) / n, -h * 0.62)} '
                   f'L{pts(sx + (w + 12) / n, -h * 0.5)} Q{pts(sx + (w + 12) / n / 2, -h * 0.42)} {pts(sx, -h * 0.5)} Z" '
                   f'fill="{col}" stroke="{stripe_l}" stroke-width="2.5" stroke-linejoin="round"/>')
    # a loaf on the sign
    bread, bread_l = ("#CFCFD6", "#9A9AA6") if grey else ("#E8A656", "#B07A32")
    out.append(f'<rect x="{fmt(-w * 0.3)}" y="{fmt(-h * 0.94)}" width="{fmt(w * 0.6)}" height="{fmt(h * 0.26)}" '
               f'rx="8" fill="#FFFFFF" stroke="{wall_l}" stroke-width="3"/>')
    out.append(f'<path d="M{pts(-w * 0.18, -h * 0.72)} Q{pts(-w * 0.2, -h * 0.92)} 0 {fmt(-h * 0.9)} '
               f'Q{pts(w * 0.2, -h * 0.92)} {pts(w * 0.18, -h * 0.72)} Z" fill="{bread}" stroke="{bread_l}" '
               f'stroke-width="3"/>')
    out.append(f'<rect x="{fmt(-w * 0.12)}" y="{fmt(-h * 0.36)}" width="{fmt(w * 0.24)}" height="{fmt(h * 0.36)}" '
               f'rx="6" fill="#9A6A44" stroke="#6E4A2E" stroke-width="3"/>')
    out.append('</g>')
    return "".join(out)


def grey_town(y, seed, scale, split):
    """A row of houses whose colours are gone to the right of x = split."""
    rnd = random.Random(seed)
    out = []
    x = 16
    while x < sa.W - 10:
        w = rnd.uniform(52, 80) * scale
        h = rnd.uniform(46, 80) * scale
        hx = x + w / 2
        roof = sa.ROOFS[rnd.randrange(len(sa.ROOFS))]
        if hx > split:
            out.append(sa.house(hx, y, w, h, "#C9C9D0", "#9A9AA6", "#E4E4E8", "#B0B0B8"))
        else:
            out.append(sa.house(hx, y, w, h, roof[0], roof[1]))
        x += w + rnd.uniform(6, 18) * scale
    return "".join(out)


def falling(seed, n, y0, y1, colours, shape="ash"):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, a = rnd.uniform(0, sa.W), rnd.uniform(y0, y1), rnd.uniform(0, 360)
        c = colours[rnd.randrange(len(colours))]
        if shape == "ash":
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rnd.uniform(2, 4.5))}" fill="{c}" opacity="0.8"/>')
        else:
            out.append(f'<path transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(a)})" '
                       f'd="M0 -9 Q8 0 0 9 Q-8 0 0 -9 Z M0 -9 L0 9" fill="{c}" stroke="#2A8436" stroke-width="1.5"/>')
    return "".join(out)


def desk(y, colour="#B07A55", line="#8A5A3A"):
    return (f'<rect x="-10" y="{fmt(y)}" width="{fmt(sa.W + 20)}" height="{fmt(sa.H - y + 10)}" fill="{colour}" '
            f'stroke="{line}" stroke-width="5"/>'
            f'<path d="M0 {fmt(y + 14)} L{fmt(sa.W)} {fmt(y + 14)}" stroke="#C99670" stroke-width="4" opacity="0.7"/>')


def paper(x, y, w, h, angle, lines=3, done=False):
    out = [f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
           f'<rect x="{fmt(-w / 2)}" y="{fmt(-h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="4" fill="#FFFDF6" '
           f'stroke="#D9C9B0" stroke-width="3"/>']
    for k in range(lines):
        ly = -h / 2 + h * (k + 1) / (lines + 2)
        lw = w * (0.7 if k < lines - 1 else 0.4)
        out.append(f'<path d="M{pts(-w * 0.35, ly)} l{fmt(lw)} 0" stroke="#9FB8D6" stroke-width="3" '
                   f'stroke-linecap="round"/>')
    if done:
        ly = -h / 2 + h * (lines + 1) / (lines + 2)
        out.append(f'<path d="M{pts(-w * 0.35, ly)} q{fmt(w * 0.1)} -6 {fmt(w * 0.2)} 0 t{fmt(w * 0.2)} 0" '
                   f'fill="none" stroke="#2E86DE" stroke-width="3.5" stroke-linecap="round"/>')
    out.append('</g>')
    return "".join(out)


def question(x, y, s, colour="#FFFFFF", line="#7FB8E0"):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="DejaVu Sans" font-weight="bold" font-size="{fmt(s)}" '
            f'text-anchor="middle" fill="{colour}" stroke="{line}" stroke-width="{fmt(s * 0.1)}" '
            f'stroke-linejoin="round" paint-order="stroke">?</text>')


_glows = [0]


def glow(x, y, r, colour="#FFE58A", opacity=0.6):
    _glows[0] += 1
    gid = f"glow{_glows[0]}"
    return (f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{fmt(opacity)}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#{gid})"/>')


def frame(colour="#FFFFFF", width=6, opacity=0.55):
    """A thin light frame inside the picture's edge, so a cover reads as a card on any backing."""
    return (f'<rect x="{fmt(width / 2)}" y="{fmt(width / 2)}" width="{fmt(sa.W - width)}" height="{fmt(sa.H - width)}" '
            f'rx="10" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" opacity="{fmt(opacity)}"/>')


# ---------------------------------------------------------------------------------------------------
# Episode covers, 480x270: the episode's moment, with Tavrin on the left and Nerel on the right.
# No words on them: the screens that show a cover print the episode's title beside it.

COVER_W, COVER_H = 480, 270
FS = 0.36  # figure scale on a cover


def cover(n):
    if n > 10:
        return later_cover(n)
    out = []
    if n == 1:  # The Quill Awakens: the lantern on the hill has gone out; a quill lights up the dusk
        out += [sky("#34467E", "#F3B48E", "s"), stars(18, 201, 0, 110),
                hill(170, "#6C6FA6", "#55588A", 3, 202, 16)]
        out.append('<path d="M250 270 Q200 230 236 200 T242 150" fill="none" stroke="#E9CFA6" stroke-width="16" '
                   'stroke-linecap="round" opacity="0.8"/>')
        out.append(lantern_tower(240, 156, 0.46, lit=False))
        out.append(dark_lantern(240, 156, 0.46))
        out.append(ink_ribbon("M300 150 C330 100 360 130 392 96", "#9FE3FF", 5))
        out.append(f'<g transform="translate(396 96) scale(0.42)">{sa.quill(0, 0, 30)}</g>')
        out.append(sparkle(442, 40, 10, "#FFFFFF"))
        out.append(sparkle(300, 154, 7, "#FFFFFF"))
        out.append(hill(236, "#4F5C90", "#3E4874", 3, 203, 10))
        out.append(figure("tavrin", 74, 200, FS, "surprise", "rest", "point"))
        out.append(figure("nerel", 408, 204, FS, "worry", "front", "rest"))
    elif n == 2:  # The Torn Page: a torn ledger page in the grass, its date scribbled over
        out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(52, 44, 20), cloud(170, 44, 0.45), cloud(420, 40, 0.38),
                hill(150, "#A7DC8E", "#7DBF68", 3, 211, 14), town(150, 212, scale=0.36, tower=False),
                hill(196, "#8CCB7C", "#6AAE5E", 4, 213, 10)]
        out.append(sa._meadow(214, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
        out.append(figure("tavrin", 110, 200, FS, "surprise", "rest", "point"))
        out.append(figure("nerel", 330, 196, FS, "surprise", "rest", "raise", props=(("page", "R"),), lean=4))
    elif n == 3:  # The Missing Colors: the colours run out of the town; the baker's ink has gone cold
        out += [sky("#B9D7EC", "#EEF3F7", "s"), hill(150, "#B8D8A8", "#93B886", 3, 221, 10)]
        out.append(grey_town(150, 222, 0.46, 250))
        out.append(bakery(250, 180, 100, 96, grey=True))
        out.append(f'<rect x="-10" y="180" width="{COVER_W + 20}" height="110" fill="#E2D6C2" stroke="#BFAF94" '
                   f'stroke-width="4"/>')
        for k, kind in enumerate(("red", "yellow", "green", "blue", "orange", "purple")):
            x = 40 + k * 80
            y = 34 + (k % 2) * 20
            if k < 3:
                out.append(block(kind, x, y, 15, (k - 1) * 12))
            else:  # drained to grey
                out.append(f'<g transform="translate({x} {y}) rotate({(k - 4) * 12})" opacity="0.9">'
                           f'<g fill="#D5D5DC" stroke="#A6A6B2" stroke-width="3" stroke-linejoin="round">'
                           f'{sa.block_shape(kind, 15)}</g></g>')
        out.append(falling(223, 16, 0, 270, ("#9A9AA6", "#C0C0C8")))
        out.append(falling(224, 6, 80, 200, ("#8FE0B0",), shape="leaf"))
        out.append(figure("tavrin", 76, 204, FS, "worry", "chin", "rest"))
        out.append(figure("nerel", 404, 204, FS, "worry", "front", "rest", props=(("cup", (-44, 250)),)))
    elif n == 4:  # Tavrin's Promise: ink footprints lead to the bridge; the river carries words away
        out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(380, 40, 0.45), cloud(110, 50, 0.35),
                hill(120, "#9CD3A0", "#74B27A", 3, 231, 12), tree(40, 130, 0.32), tree(452, 134, 0.28)]
        out.append(river(136, 62, seed=232))
        out.append(floating_words(233, 8, 20, 460, 160, 200, "#2E5AA8"))
        out.append(stone_bridge(240, 140, 200, 64))
        out.append(f'<path d="M-10 212 Q240 192 490 214 L490 290 L-10 290 Z" fill="#A9DE98" stroke="#7DBF68" '
                   f'stroke-width="4"/>')
        out.append(footprints([(240 + 14 * math.sin(i * 1.3), 264 - i * 12, -4, 0.9 - i * 0.08)
                               for i in range(5)]))
        out.append(figure("tavrin", 96, 184, FS, "neutral", "chest", "rest"))
        out.append(figure("nerel", 392, 200, FS, "smile", "point", "rest", lean=-2))
    elif n == 5:  # The Ice Library: a heron guards the frozen river gate and asks a riddle
        out += [sky("#BFD9F0", "#F2F8FF", "s"), hill(180, "#FFFFFF", "#C9D6E8", 3, 241, 10)]
        out.append(ice_gate(240, 204, 180, 176))
        out.append(heron(246, 214, 0.52))
        out.append(question(300, 82, 40))
        out.append(sa.snow(40, 242))
        out.append(f'<path d="M-10 210 Q240 196 490 210 L490 290 L-10 290 Z" fill="#F4F8FD" stroke="#C0CFE3" '
                   f'stroke-width="4"/>')
        out.append(figure("tavrin", 70, 204, FS, "neutral", "chin", "rest"))
        out.append(figure("nerel", 410, 206, FS, "surprise", "rest", "rest", lean=-3))
    elif n == 6:  # Whispers in the Ink: a library of unfinished letters; grandfather's handwriting
        out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(60, 3, 58, 251)]
        out.append('<rect x="-10" y="206" width="500" height="80" fill="#E9CFA6"/>')
        for x, y, a, sc in ((60, 40, -12, 0.32), (190, 24, 10, 0.28), (320, 44, -6, 0.3), (430, 30, 14, 0.3)):
            out.append(envelope(x, y, sc, a))
        out.append(ink_ribbon("M196 150 C230 110 270 150 300 116 S360 96 400 126", "#7FD6FF", 4))
        out.append(figure("tavrin", 150, 170, FS, "surprise", "front", "front", props=(("letter", (0, 190)),)))
        out.append(figure("nerel", 370, 176, FS, "smile", "chin", "rest", lean=-6))
    elif n == 7:  # The Broken Compass: every letter lacks its ending; Nerel begins to write them
        out += [sky("#E8D6F0", "#FFF6E6", "s"), shelves(70, 2, 60, 261)]
        out.append(glow(240, 40, 70, "#FFE58A", 0.7))
        out.append(f'<g transform="translate(240 -8) scale(0.6)">{sa.lantern(0, 0)}</g>')
        out.append(desk(200))
        out.append(paper(240, 236, 74, 52, -8, 3, done=True))
        out.append(paper(444, 240, 60, 44, 10, 2))
        out.append(paper(36, 244, 56, 40, -12, 2))
        out.append(figure("tavrin", 110, 170, FS, "worry", "hold", "hold", props=(("compass", (0, 210)),)))
        out.append(figure("nerel", 360, 172, FS, "smile", "rest", "hold", props=(("quill_w", "R"),)))
    elif n == 8:  # Bridge of Slates: the ink glows pale blue again and the far lantern answers
        out += [sky("#1C2A52", "#4A5D96", "s"), stars(30, 271, 0, 110)]
        out.append(hill(116, "#33477E", "#263866", 3, 272, 10))
        out.append(lit_tower(380, 118, 0.36))
        out.append(sparkle(380, 8, 12, "#FFFFFF"))
        out.append('<rect x="-10" y="124" width="500" height="170" fill="#2E4A86"/>')
        out.append(floating_words(273, 6, 20, 460, 140, 250, "#5B7BC0"))
        slabs = [(240, 250, 84, 26), (206, 214, 70, 22), (246, 184, 60, 18), (212, 160, 50, 15), (240, 140, 40, 12)]
        for x, y, w, h in slabs:
            out.append(f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h / 2 + 6)}" width="{fmt(w)}" height="{fmt(h)}" rx="7" '
                       f'fill="#1F3566"/>')
            out.append(f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="7" '
                       f'fill="#8794B0" stroke="#56627C" stroke-width="3"/>')
            out.append(f'<path d="M{pts(x - w * 0.3, y)} q{fmt(w * 0.15)} {fmt(-h * 0.3)} {fmt(w * 0.3)} 0 '
                       f't{fmt(w * 0.3)} 0" fill="none" stroke="#BFF0FF" stroke-width="3" stroke-linecap="round"/>')
        out.append(glow(240, 200, 90, "#9FE3FF", 0.3))
        out.append(figure("tavrin", 72, 206, FS, "surprise", "rest", "rest"))
        out.append(figure("nerel", 396, 208, FS, "smile", "rest", "raise", lean=-3))
    elif n == 9:  # The Night Before: a shadow slips out of the library window
        out += [sky("#1C2A52", "#3B4E86", "s"), stars(30, 281, 0, 150), moon(420, 46, 24, "#1F2E5A"),
                hill(200, "#2F4478", "#233560", 3, 282, 10)]
        out.append(library(240, 214, 140, 120, lit=True, open_window=True))
        out.append(ink_shadow(292, 122, 0.34, wave=False, lean=28))
        out.append(ink_ribbon("M256 112 Q280 100 304 116", "#9FE3FF", 3))
        out.append(tree(40, 236, 0.44, "#2F6B4A", "#1F4F36"))
        out.append(tree(450, 240, 0.4, "#2F6B4A", "#1F4F36"))
        out.append(figure("tavrin", 84, 208, FS, "surprise", "rest", "point"))
        out.append(figure("nerel", 398, 210, FS, "surprise", "front", "front"))
    else:  # Home Again: festival night, the lantern burns bright and the shadow waves goodbye
        out += [sky("#22305E", "#5A5FA0", "s"), stars(20, 291, 0, 140)]
        out.append(firework(90, 70, 32, "#F5C919"))
        out.append(firework(396, 64, 28, "#F7A1A1"))
        out.append(firework(320, 118, 18, "#9FE3FF"))
        out.append(hill(160, "#3A4F86", "#2C3D6C", 3, 292, 14))
        out.append(lit_tower(220, 164, 0.42))
        out.append(ink_shadow(272, 166, 0.24, wave=True))
        out.append(town(206, 293, lit=True, scale=0.4, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
        out.append(bunting(-10, 10, 490, 16, 20, 14))
        out.append(figure("tavrin", 84, 204, FS, "smile", "cheer", "rest"))
        out.append(figure("nerel", 398, 204, FS, "smile", "rest", "cheer", lean=3))
    out.append(frame())
    return "".join(out)


COVER_NOTES = [
    "episode 1 cover: the lantern on the hill goes out, a quill lights up the dusk",
    "episode 2 cover: Nerel holds up a torn ledger page, its date scribbled over",
    "episode 3 cover: the town loses its colours, the baker's ink gone cold",
    "episode 4 cover: ink footprints lead to the bridge, words float down the river",
    "episode 5 cover: a heron guards the frozen river gate and asks a riddle",
    "episode 6 cover: the library of unfinished letters, Tavrin reads his grandfather's hand",
    "episode 7 cover: Tavrin holds the broken compass, Nerel writes the letters' endings",
    "episode 8 cover: the bridge of slates glows pale blue, the far lantern answers",
    "episode 9 cover: a shadow slips out of the library window",
    "episode 10 cover: festival night, the lantern bright, the shadow waves goodbye",
]


# ---------------------------------------------------------------------------------------------------
# Recollection slideshow, 600x450: the first chapter's story in five pictures.

SLIDE_W, SLIDE_H = 600, 450


def slide(i):
    out = []
    if i == 1:  # Quillon writes its stories in glowing ink; the lantern on the hill goes dark
        out += [sky("#1C2A52", "#44588F", "s"), stars(50, 301, 0, 260), moon(520, 70, 34, "#1F2E5A")]
        out.append(ink_ribbon("M20 200 C120 120 220 240 320 150 S480 90 580 160", "#7FD6FF", 7))
        out.append(floating_words(302, 9, 30, 570, 60, 230))
        out.append(hill(230, "#33477E", "#263866", 3, 303, 18))
        out.append(lantern_tower(300, 230, 0.62, lit=False))
        out.append(dark_lantern(300, 230, 0.62))
        out.append(hill(300, "#2A3A6A", "#1F2D55", 4, 304, 12))
        out.append(town(310, 305, lit=True, scale=0.55, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
        out.append(figure("tavrin", 120, 350, 0.5, "surprise", "rest", "point"))
        out.append(figure("nerel", 480, 356, 0.5, "worry", "front", "rest"))
    elif i == 2:  # Morning: the two follow the ink footprints along the hill path below the dark lantern
        out += [sky("#9ED8FF", "#F2FAFF", "s"), sun(90, 70, 30), cloud(430, 60, 0.6), cloud(250, 110, 0.4),
                hill(200, "#A7DC8E", "#7DBF68", 3, 311, 20)]
        out.append(lantern_tower(470, 196, 0.48, lit=False))
        out.append(hill(270, "#93D283", "#6AAE5E", 4, 312, 14))
        out.append('<path d="M300 460 Q220 380 330 330 T440 250" fill="none" stroke="#E9CFA6" stroke-width="40" '
                   'stroke-linecap="round"/>')
        out.append(footprints([(300 + 40 * math.sin(k * 0.7), 430 - k * 26, -20 + k * 4, 1.3 - k * 0.1)
                               for k in range(7)]))
        out.append(sa._meadow(313, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
        out.append(tree(560, 330, 0.5))
        out.append(figure("tavrin", 130, 320, 0.52, "smile", "hold", "hold", props=(("book", (0, 200)),)))
        out.append(figure("nerel", 440, 320, 0.5, "smile", "wave", "rest", lean=6))
    elif i == 3:  # The heron at the river gate asks its riddle
        out += [sky("#BFD9F0", "#F2F8FF", "s"), cloud(100, 60, 0.5), hill(240, "#E6EEF8", "#C0CFE3", 3, 321, 14)]
        out.append(river(262, 60, "#9FD3F2", "#6AAAD6", 322))
        out.append(ice_gate(360, 300, 260, 240))
        out.append(heron(370, 330, 0.78))
        out.append(question(450, 110, 54))
        out.append(question(500, 70, 30))
        out.append(sa.snow(40, 323))
        out.append(f'<path d="M-10 340 Q300 320 610 344 L610 460 L-10 460 Z" fill="#F4F8FD" stroke="#C0CFE3" '
                   f'stroke-width="4"/>')
        out.append(figure("tavrin", 90, 350, 0.48, "neutral", "chin", "rest"))
        out.append(figure("nerel", 200, 370, 0.44, "surprise", "rest", "raise", lean=-4))
    elif i == 4:  # In the library of unfinished letters Nerel writes the endings; the ink glows again
        out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(80, 4, 64, 331)]
        out.append('<rect x="-10" y="316" width="620" height="150" fill="#E9CFA6"/>')
        out.append(ink_ribbon("M330 300 C360 220 300 180 360 120 S480 60 560 90", "#7FD6FF", 7))
        for x, y, a, s in ((420, 80, 12, 0.4), (520, 150, -10, 0.36), (300, 60, -14, 0.34), (80, 40, 8, 0.34)):
            out.append(envelope(x, y, s, a))
        out.append(sparkle(360, 120, 12, "#FFFFFF"))
        out.append(desk(360))
        out.append(paper(330, 392, 90, 62, -6, 3, done=True))
        out.append(paper(520, 404, 80, 56, 8, 3, done=True))
        out.append(figure("tavrin", 120, 316, 0.5, "smile", "hold", "hold", props=(("letter", (0, 190)),)))
        out.append(figure("nerel", 420, 312, 0.5, "smile", "rest", "hold", props=(("quill_w", "R"),)))
    else:  # Festival night: the lantern burns bright and the shadow waves goodbye from the hilltop
        out += [sky("#22305E", "#5A5FA0", "s"), stars(30, 341, 0, 200)]
        out.append(firework(110, 90, 48, "#F5C919"))
        out.append(firework(500, 70, 40, "#F7A1A1"))
        out.append(firework(380, 150, 28, "#9FE3FF"))
        out.append(hill(230, "#3A4F86", "#2C3D6C", 3, 342, 20))
        out.append(lit_tower(300, 236, 0.6))
        out.append(ink_shadow(380, 236, 0.36, wave=True))
        out.append(town(300, 343, lit=True, scale=0.55, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
        out.append(bunting(-10, 14, 610, 20, 26, 18))
        out.append(figure("tavrin", 120, 340, 0.52, "smile", "cheer", "rest"))
        out.append(figure("nerel", 480, 336, 0.52, "smile", "rest", "cheer", lean=3))
    return "".join(out)


SLIDE_NOTES = [
    "slide 1: Quillon writes in glowing ink, the lantern on the hill goes dark",
    "slide 2: morning, the two follow the ink footprints along the hill path, the ledger in hand",
    "slide 3: the heron at the frozen river gate asks its riddle",
    "slide 4: in the library Nerel writes the letters' endings, the ink glows again",
    "slide 5: festival night, the lantern bright, the shadow waves goodbye",
]


# ---------------------------------------------------------------------------------------------------
# Roulette: one light of the ring around the wheel (48x48) and Nerel in the wheel's centre (220x220).


def spin_light(on):
    out = []
    if on:
        out.append('<defs><radialGradient id="halo"><stop offset="0.35" stop-color="#FFF3B0" stop-opacity="0.9"/>'
                   '<stop offset="1" stop-color="#FFE27A" stop-opacity="0"/></radialGradient></defs>')
        out.append('<circle cx="24" cy="24" r="24" fill="url(#halo)"/>')
    # the socket ring is the same in both states, so the swap only changes the bulb
    out.append('<circle cx="24" cy="24" r="15" fill="#E8574E" stroke="#A93129" stroke-width="3"/>')
    if on:
        out.append('<circle cx="24" cy="24" r="10.5" fill="#FFE27A" stroke="#F2B93B" stroke-width="2"/>')
        out.append('<circle cx="24" cy="24" r="6" fill="#FFFBE0"/>')
        out.append('<ellipse cx="20.5" cy="20" rx="3" ry="2" fill="#FFFFFF"/>')
    else:
        out.append('<circle cx="24" cy="24" r="10.5" fill="#D9C9A8" stroke="#B0A080" stroke-width="2"/>')
        out.append('<ellipse cx="20.5" cy="20" rx="3" ry="2" fill="#FFFFFF" opacity="0.6"/>')
    return "".join(out)


def spin_centre(go_back):
    """Nerel in a round badge: inviting a spin, or waving the player off until tomorrow."""
    r = 108
    out = ['<defs><clipPath id="disc"><circle cx="110" cy="110" r="100"/></clipPath>']
    if go_back:
        out.append('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2A3D75"/>'
                   '<stop offset="1" stop-color="#6C83C2"/></linearGradient></defs>')
    else:
        out.append('<radialGradient id="bg"><stop offset="0" stop-color="#FFF6C8"/>'
                   '<stop offset="1" stop-color="#FFC96B"/></radialGradient></defs>')
    out.append(f'<circle cx="110" cy="110" r="{r}" fill="#F5C919" stroke="#C99E0A" stroke-width="4"/>')
    out.append('<g clip-path="url(#disc)">')
    out.append('<rect width="220" height="220" fill="url(#bg)"/>')
    if go_back:
        rnd = random.Random(351)
        for _ in range(14):
            x, y, rr = rnd.uniform(20, 200), rnd.uniform(14, 120), rnd.uniform(1.5, 3)
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rr)}" fill="#FFF6C8"/>')
        out.append(moon(160, 50, 20, "#30447D"))
        out.append(figure("nerel", 104, 118, 0.5, "wink", "rest", "lift"))
    else:
        for k in range(12):  # a burst of rays behind her
            a0, a1 = k * math.pi / 6, k * math.pi / 6 + math.pi / 12
            out.append(f'<path d="M110 110 L{pts(110 + math.cos(a0) * 160, 110 + math.sin(a0) * 160)} '
                       f'L{pts(110 + math.cos(a1) * 160, 110 + math.sin(a1) * 160)} Z" fill="#FFFFFF" opacity="0.35"/>')
        out.append(figure("nerel", 110, 116, 0.5, "smile", "cheer", "cheer"))
        out.append(sparkle(34, 70, 10, "#FFFFFF"))
        out.append(sparkle(186, 60, 12, "#FFFFFF"))
    out.append('</g>')
    out.append('<circle cx="110" cy="110" r="100" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>')
    out.append('<path d="M40 64 Q60 30 100 20" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
               'opacity="0.45"/>')
    return "".join(out)


# ---------------------------------------------------------------------------------------------------
# Moves banners, 720x320, drawn over the top bar in place of the two portraits when a stage is cleared:
# the more moves were left, the bigger the joy. See-through, so the stage's own picture shows behind.

BANNER_W, BANNER_H = 720, 320


def sweat_drop(x, y, s=1.0):
    return (f'<path transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})" d="M0 -16 Q12 0 10 8 A10 10 0 0 1 -10 8 '
            f'Q-12 0 0 -16 Z" fill="#BFEAFF" stroke="#6AAAD6" stroke-width="3" stroke-linejoin="round"/>')


def banner(level):
    out = []
    bs = 0.64  # figure scale: head and chest above the bar's lower edge
    if level:
        out.append('<defs><radialGradient id="shine"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0.9"/>'
                   '<stop offset="1" stop-color="#FFF6C8" stop-opacity="0"/></radialGradient></defs>')
        for side_x in (150, 570):
            out.append(f'<circle cx="{side_x}" cy="180" r="{130 + 30 * level}" fill="url(#shine)"/>')
    if level == 0:  # five or fewer: a close one, a relieved smile
        out.append(figure("tavrin", 150, 176, bs, "neutral", "rest", "chest"))
        out.append(sweat_drop(218, 130, 1.1))
        out.append(figure("nerel", 570, 178, bs, "wink", "chest", "rest"))
        out.append(gold_star(360, 240, 30))
    elif level == 1:  # six to ten: a good clear, a wave and a hand raised
        out.append(figure("tavrin", 150, 174, bs, "smile", "rest", "wave"))
        out.append(figure("nerel", 570, 176, bs, "smile", "raise", "rest", lean=4))
        out.append(gold_star(316, 244, 28, -12))
        out.append(gold_star(404, 244, 28, 12))
        out.append(sparkle(300, 110, 14, "#FFFFFF"))
        out.append(sparkle(426, 120, 12, "#FFFFFF"))
    else:  # eleven or more: the best, both cheer among flying stones
        out.append(figure("tavrin", 150, 172, bs, "smile", "cheer", "cheer", lean=-3))
        out.append(figure("nerel", 570, 172, bs, "smile", "cheer", "cheer", lean=3))
        for k, kind in enumerate(("red", "yellow", "blue", "green", "purple", "orange")):
            x = 290 + (k % 3) * 70
            y = 56 + (k // 3) * 70 + (k % 2) * 14
            out.append(block(kind, x, y, 17, (k - 2.5) * 14))
        out.append(gold_star(292, 252, 28, -14))
        out.append(gold_star(360, 238, 36))
        out.append(gold_star(428, 252, 28, 14))
        for x, y, r in ((262, 190, 12), (458, 190, 12), (360, 24, 14), (250, 40, 9), (470, 36, 9)):
            out.append(sparkle(x, y, r, "#FFFFFF"))
    return "".join(out)


BANNER_NOTES = [
    "moves banner, five or fewer left: a close one, a relieved smile and a hand on the heart",
    "moves banner, six to ten left: a wave and a raised hand, two stars",
    "moves banner, eleven or more left: both cheer among flying stones, three stars",
]


# The townsfolk and things of the cuts that the covers of chapters 2 and 3 show too.


def baker(x, y, s=1.0, sad=True):
    """The baker behind the counter: a round face under a tall white hat, (x, y) the head's centre."""
    mouth = "M-16 34 Q0 24 16 34" if sad else "M-16 28 Q0 42 16 28"
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<path d="M-80 60 Q-84 150 -90 200 L90 200 Q84 150 80 60 Q40 40 0 44 Q-40 40 -80 60 Z" fill="#FFFFFF" '
            'stroke="#C9C2B0" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M-44 70 L-40 200 M44 70 L40 200" stroke="#E8A656" stroke-width="8"/>'
            f'<circle r="58" fill="{sa.SKIN}" stroke="{sa.SKIN_LINE}" stroke-width="5"/>'
            '<path d="M-48 -30 Q-70 -80 -36 -96 Q-20 -128 10 -112 Q44 -130 56 -92 Q80 -70 48 -30 Z" fill="#FFFFFF" '
            'stroke="#C9C2B0" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="-50" y="-40" width="100" height="20" rx="8" fill="#FFFFFF" stroke="#C9C2B0" stroke-width="5"/>'
            '<ellipse cx="-20" cy="2" rx="6" ry="8" fill="#2B2B45"/><ellipse cx="20" cy="2" rx="6" ry="8" fill="#2B2B45"/>'
            '<path d="M-30 18 Q-20 10 -10 18 M10 18 Q20 10 30 18" fill="none" stroke="#9A6A44" stroke-width="5" '
            'stroke-linecap="round"/>'
            f'<path d="{mouth}" fill="none" stroke="#8A3A2E" stroke-width="5" stroke-linecap="round"/>'
            '<ellipse cx="-38" cy="22" rx="10" ry="6" fill="#F7A1A1" opacity="0.6"/>'
            '<ellipse cx="38" cy="22" rx="10" ry="6" fill="#F7A1A1" opacity="0.6"/></g>')


def ink_cup(x, y, s=1.0, cold=True):
    """An inkwell; a cold one is grey with a frost line, a warm one glows."""
    ink = "#8C8CA0" if cold else "#2E5AA8"
    out = [f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">',
           '<path d="M-40 -10 L-34 40 Q0 52 34 40 L40 -10 Z" fill="#EAF6FF" stroke="#9FB8D6" stroke-width="5" '
           'stroke-linejoin="round"/>',
           f'<ellipse cx="0" cy="-10" rx="40" ry="12" fill="{ink}" stroke="#6E7690" stroke-width="4"/>',
           '<rect x="-16" y="-34" width="32" height="20" rx="5" fill="#D9C9B0" stroke="#A8957A" stroke-width="4"/>']
    if cold:
        out.append('<path d="M-30 10 l8 -8 l8 8 l8 -8 l8 8 l8 -8 l8 8" fill="none" stroke="#FFFFFF" stroke-width="4" '
                   'stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        out.append(glow(0, -10, 60, "#9FE3FF", 0.6))
    out.append('</g>')
    return "".join(out)


# ---------------------------------------------------------------------------------------------------
# Props and places of chapters 2 and 3 (the mill brook, Lantern Row), shared by the covers and the cuts.


def g(x, y, s, body, angle=0):
    return f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)}) scale({fmt(s)})">{body}</g>'


def water_wheel(x, y, r, turning=False, splash=False):
    """A wooden mill wheel, (x, y) its hub; turning adds motion arcs, splash the falling water."""
    out = [f'<circle r="{fmt(r)}" fill="none" stroke="#8A5A3A" stroke-width="{fmt(r * 0.12)}"/>',
           f'<circle r="{fmt(r * 0.82)}" fill="none" stroke="#B07A55" stroke-width="{fmt(r * 0.06)}"/>']
    for k in range(8):
        a = k * math.pi / 4 + (0.2 if turning else 0)
        out.append(f'<path d="M0 0 L{pts(math.cos(a) * r * 0.95, math.sin(a) * r * 0.95)}" stroke="#9A6A44" '
                   f'stroke-width="{fmt(r * 0.07)}" stroke-linecap="round"/>')
        px, py = math.cos(a) * r, math.sin(a) * r
        out.append(f'<rect x="{fmt(px - r * 0.12)}" y="{fmt(py - r * 0.12)}" width="{fmt(r * 0.24)}" '
                   f'height="{fmt(r * 0.24)}" rx="3" fill="#C98F63" stroke="#8A5A3A" stroke-width="3" '
                   f'transform="rotate({fmt(math.degrees(a))} {fmt(px)} {fmt(py)})"/>')
    out.append(f'<circle r="{fmt(r * 0.16)}" fill="#7A5A3A" stroke="#5A3F26" stroke-width="3"/>')
    if turning:
        for k in range(3):
            rr = r * (1.18 + k * 0.1)
            out.append(f'<path d="M{pts(rr, 0)} A{fmt(rr)} {fmt(rr)} 0 0 1 {pts(0, rr)}" fill="none" '
                       f'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="{fmt(0.8 - k * 0.25)}"/>')
    if splash:
        for k in range(6):
            a = math.pi * (0.55 + k * 0.08)
            out.append(f'<circle cx="{fmt(math.cos(a) * r * 1.2)}" cy="{fmt(math.sin(a) * r * 1.1)}" '
                       f'r="{fmt(r * 0.07)}" fill="#BFEAFF" stroke="#6AAAD6" stroke-width="2"/>')
    return g(x, y, 1, "".join(out))


def mill_house(x, y, w, h, wheel="still"):
    """The mill on the brook, (x, y) the middle of its foot, its wheel on the right side."""
    out = [f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" fill="#E9CFA6" '
           f'stroke="#B89A6E" stroke-width="5"/>',
           f'<path d="M{pts(x - w / 2 - 14, y - h + 4)} L{pts(x - w * 0.1, y - h - w * 0.5)} '
           f'L{pts(x + w / 2 + 14, y - h + 4)} Z" fill="#B8502F" stroke="#8A3820" stroke-width="5" stroke-linejoin="round"/>',
           f'<rect x="{fmt(x - w * 0.3)}" y="{fmt(y - h * 0.45)}" width="{fmt(w * 0.2)}" height="{fmt(h * 0.45)}" '
           f'rx="{fmt(w * 0.08)}" fill="#9A6A44" stroke="#6E4A2E" stroke-width="4"/>',
           f'<rect x="{fmt(x + w * 0.02)}" y="{fmt(y - h * 0.8)}" width="{fmt(w * 0.2)}" height="{fmt(h * 0.24)}" '
           f'rx="5" fill="#9CC9EE" stroke="#6E9FC9" stroke-width="3"/>']
    r = h * 0.62
    out.append(water_wheel(x + w / 2 + r * 0.55, y - r * 0.55, r, turning=wheel == "turning", splash=wheel == "turning"))
    return "".join(out)


def paper_boat(x, y, s=1.0, colour="#FFFFFF", angle=0):
    return g(x, y, s, f'<path d="M-40 -6 L40 -6 L28 14 L-28 14 Z" fill="{colour}" stroke="#B89A6E" stroke-width="4" '
                      f'stroke-linejoin="round"/><path d="M-18 -6 L0 -40 L18 -6 Z" fill="{colour}" stroke="#B89A6E" '
                      f'stroke-width="4" stroke-linejoin="round"/><path d="M0 -40 L0 -6" stroke="#D9C9B0" stroke-width="3"/>',
             angle)


def feather(x, y, s=1.0, angle=-30, colour="#B7C6D8", line="#8FA4BC"):
    return g(x, y, s, f'<path d="M0 40 C-18 10 -16 -30 0 -60 C16 -30 18 10 0 40 Z" fill="{colour}" stroke="{line}" '
                      f'stroke-width="4" stroke-linejoin="round"/><path d="M0 52 L0 -54" stroke="{line}" '
                      f'stroke-width="3" stroke-linecap="round"/>'
                      f'<path d="M-10 -10 L0 -2 M10 -26 L0 -18 M-10 14 L0 22" stroke="{line}" stroke-width="2.5"/>', angle)


def reeds(x0, x1, y, h, seed, colour="#6AAE5E", line="#4A8A44", n=None):
    rnd = random.Random(seed)
    n = n or int((x1 - x0) / 10)
    out = []
    for _ in range(n):
        x = rnd.uniform(x0, x1)
        hh = h * rnd.uniform(0.7, 1.1)
        bend = rnd.uniform(-16, 16)
        out.append(f'<path d="M{pts(x, y)} Q{pts(x + bend * 0.3, y - hh * 0.6)} {pts(x + bend, y - hh)}" fill="none" '
                   f'stroke="{line}" stroke-width="5" stroke-linecap="round"/>'
                   f'<path d="M{pts(x, y)} Q{pts(x + bend * 0.3, y - hh * 0.6)} {pts(x + bend, y - hh)}" fill="none" '
                   f'stroke="{colour}" stroke-width="2.5" stroke-linecap="round"/>')
        if rnd.random() < 0.4:
            out.append(f'<ellipse cx="{fmt(x + bend)}" cy="{fmt(y - hh)}" rx="4" ry="10" fill="#9A6A44" '
                       f'transform="rotate({fmt(bend)} {fmt(x + bend)} {fmt(y - hh)})"/>')
    return "".join(out)


def torch(x, y, s=1.0, lit=False):
    """A torch on a post, (x, y) the foot of the post."""
    out = ['<rect x="-5" y="-120" width="10" height="120" fill="#9A6A44" stroke="#6E4A2E" stroke-width="3"/>',
           '<path d="M-16 -132 L16 -132 L10 -112 L-10 -112 Z" fill="#7A5A3A" stroke="#5A3F26" stroke-width="3" '
           'stroke-linejoin="round"/>']
    if lit:
        out.insert(0, glow(0, -150, 70, "#FFD27A", 0.7))
        out.append('<path d="M0 -184 Q22 -156 12 -136 Q0 -128 -12 -136 Q-22 -156 0 -184 Z" fill="#F28C28" '
                   'stroke="#E8433A" stroke-width="3"/><path d="M0 -166 Q10 -150 4 -140 Q-4 -136 -8 -142 Q-8 -154 0 -166 Z" '
                   'fill="#FFE27A"/>')
    else:
        out.append('<path d="M-10 -132 Q0 -146 10 -132" fill="#55505E"/>')
    return g(x, y, s, "".join(out))


def jar_spark(x, y, s=1.0):
    return glow(x, y - 30 * s, 50 * s, "#FFE58A", 0.8) + g(x, y, s,
        '<path d="M-22 -60 L22 -60 L26 0 Q0 8 -26 0 Z" fill="#EAF6FF" stroke="#9FB8D6" stroke-width="4" opacity="0.9"/>'
        '<rect x="-18" y="-70" width="36" height="12" rx="4" fill="#B07A55" stroke="#8A5A3A" stroke-width="3"/>'
        '<path d="M0 -44 Q10 -30 4 -18 Q0 -14 -4 -18 Q-10 -30 0 -44 Z" fill="#F5C919" stroke="#F28C28" stroke-width="2"/>')


def fireflies(seed, n, x0, x1, y0, y1):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{fmt(rnd.uniform(x0, x1))}" cy="{fmt(rnd.uniform(y0, y1))}" r="{fmt(rnd.uniform(6, 10))}" '
                   f'fill="#FFF3B0" opacity="0.3"/>' for _ in range(n)) + \
        "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.6" fill="#FFFBE0"/>'
                for x, y in ((rnd.uniform(x0, x1), rnd.uniform(y0, y1)) for _ in range(n)))


def miller(x, y, s=1.0, mood="sad"):
    """The miller: round face, grey beard, a floppy flour cap; (x, y) the head's centre."""
    eyes_ = ('<path d="M-30 0 Q-20 -8 -10 0 M10 0 Q20 -8 30 0" fill="none" stroke="#2B2B45" stroke-width="5" '
             'stroke-linecap="round"/>') if mood == "happy" else \
        ('<ellipse cx="-20" cy="0" rx="5" ry="7" fill="#2B2B45"/><ellipse cx="20" cy="0" rx="5" ry="7" fill="#2B2B45"/>'
         '<path d="M-32 -18 L-10 -12 M32 -18 L10 -12" stroke="#9A9AA6" stroke-width="5" stroke-linecap="round"/>')
    mouth_ = '<path d="M-14 36 Q0 50 14 36" fill="#A8423A" stroke="#8A3A2E" stroke-width="4"/>' if mood == "happy" else \
        '<path d="M-12 40 Q0 32 12 40" fill="none" stroke="#8A3A2E" stroke-width="4" stroke-linecap="round"/>'
    return g(x, y, s,
             '<path d="M-84 60 Q-90 150 -92 210 L92 210 Q90 150 84 60 Q40 44 0 48 Q-40 44 -84 60 Z" fill="#8AA06A" '
             'stroke="#5E7446" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M-50 70 L-46 210 M50 70 L46 210" stroke="#C9B27A" stroke-width="10"/>'
             f'<circle r="58" fill="{sa.SKIN}" stroke="{sa.SKIN_LINE}" stroke-width="5"/>'
             '<path d="M-52 14 Q-56 84 0 96 Q56 84 52 14 Q30 36 0 34 Q-30 36 -52 14 Z" fill="#E6E6EE" stroke="#B0B0C0" '
             'stroke-width="4"/>' + mouth_ + eyes_ +
             '<path d="M-62 -20 Q-70 -70 -10 -78 Q56 -86 70 -40 Q86 -30 78 -10 Q40 -34 -62 -20 Z" fill="#FFFFFF" '
             'stroke="#C9C2B0" stroke-width="5" stroke-linejoin="round"/>'
             '<ellipse cx="-34" cy="22" rx="10" ry="6" fill="#F7A1A1" opacity="0.6"/>'
             '<ellipse cx="34" cy="22" rx="10" ry="6" fill="#F7A1A1" opacity="0.6"/>')


def sack(x, y, s=1.0, colour="#E9D8B4", line="#B89A6E", blue=False):
    body = (f'<path d="M-50 0 Q-66 -36 -46 -64 Q-32 -82 -14 -84 L14 -84 Q32 -82 46 -64 Q66 -36 50 0 Q0 10 -50 0 Z" '
            f'fill="{colour}" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M-14 -84 L-26 -104 L-6 -96 L2 -110 L10 -96 L28 -104 L14 -84" fill="{colour}" stroke="{line}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M-20 -84 Q0 -78 20 -84" fill="none" stroke="#8A5A3A" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M-30 -50 Q-20 -30 -28 -10 M24 -56 Q30 -40 22 -22" fill="none" stroke="{line}" stroke-width="3" '
            f'stroke-linecap="round"/>')
    if blue:
        body += ('<path d="M-6 -96 Q2 -116 12 -96 Z" fill="#2E5AA8" stroke="#1F3F7A" stroke-width="3"/>'
                 '<circle cx="-18" cy="-8" r="4" fill="#2E86DE"/><circle cx="6" cy="-4" r="3" fill="#2E86DE"/>')
    return g(x, y, s, body)


def blue_stones(x, y, s=1.0, basket=True):
    out = []
    if basket:
        out.append('<path d="M-60 -20 L60 -20 L48 24 L-48 24 Z" fill="#C98F63" stroke="#8A5A3A" stroke-width="4" '
                   'stroke-linejoin="round"/><path d="M-52 0 L52 0 M-50 12 L50 12" stroke="#8A5A3A" stroke-width="3"/>')
    for k, (dx, dy, r) in enumerate(((-34, -24, 18), (0, -30, 22), (32, -22, 18), (-14, -44, 15), (18, -46, 14))):
        out.append(f'<path d="M{pts(dx - r, dy)} L{pts(dx - r * 0.5, dy - r)} L{pts(dx + r * 0.6, dy - r * 0.9)} '
                   f'L{pts(dx + r, dy + r * 0.1)} L{pts(dx + r * 0.3, dy + r * 0.8)} L{pts(dx - r * 0.7, dy + r * 0.7)} Z" '
                   f'fill="#2E86DE" stroke="#1F62A8" stroke-width="3" stroke-linejoin="round"/>'
                   f'<path d="M{pts(dx - r * 0.4, dy - r * 0.5)} L{pts(dx, dy - r * 0.7)}" stroke="#BFE6FF" '
                   f'stroke-width="3" stroke-linecap="round"/>')
    return g(x, y, s, "".join(out))


def boot(x, y, s=1.0, angle=0):
    return g(x, y, s, '<path d="M-14 -50 L14 -50 L16 0 L44 6 Q50 20 40 24 L-16 24 Z" fill="#3DB54A" stroke="#2A8436" '
                      'stroke-width="4" stroke-linejoin="round"/>', angle)


def spoon(x, y, s=1.0, angle=0):
    return g(x, y, s, '<ellipse cx="0" cy="-30" rx="12" ry="17" fill="#D9DCE6" stroke="#8A8FA0" stroke-width="3"/>'
                      '<path d="M0 -14 L0 34" stroke="#8A8FA0" stroke-width="6" stroke-linecap="round"/>', angle)


def kite(x, y, s=1.0, angle=0):
    return g(x, y, s, '<path d="M0 -44 L30 0 L0 50 L-30 0 Z" fill="#E8433A" stroke="#B02E27" stroke-width="4" '
                      'stroke-linejoin="round"/><path d="M0 -44 L0 50 M-30 0 L30 0" stroke="#F5C919" stroke-width="3"/>'
                      '<path d="M0 50 Q14 70 0 86 Q-14 100 4 116" fill="none" stroke="#7A5A3A" stroke-width="3"/>', angle)


def umbrella(x, y, s=1.0, angle=0):
    return g(x, y, s, '<path d="M-50 0 Q-50 -46 0 -50 Q50 -46 50 0 Q38 -10 26 0 Q14 -10 0 0 Q-14 -10 -26 0 Q-38 -10 -50 0 Z" '
                      'fill="#8E44AD" stroke="#6A2F82" stroke-width="4" stroke-linejoin="round"/>'
                      '<path d="M0 0 L0 50 Q0 62 -10 60" fill="none" stroke="#5A3F26" stroke-width="5" '
                      'stroke-linecap="round"/>', angle)


def dam(x, y, w, h, seed, things=True):
    """A dam of sticks across the brook with lost things caught in it; (x, y) the middle of its foot."""
    rnd = random.Random(seed)
    out = [f'<path d="M{pts(x - w / 2, y)} Q{pts(x - w * 0.4, y - h)} {pts(x, y - h * 1.05)} '
           f'Q{pts(x + w * 0.4, y - h)} {pts(x + w / 2, y)} Z" fill="#9A6A44" stroke="#6E4A2E" stroke-width="5"/>']
    for _ in range(int(w / 9)):
        x0 = rnd.uniform(x - w * 0.48, x + w * 0.4)
        yy = rnd.uniform(y - h * 0.9, y - 6)
        ln = rnd.uniform(30, 70)
        a = rnd.uniform(-20, 20)
        out.append(f'<path d="M{pts(x0, yy)} l{pts(ln * math.cos(math.radians(a)), ln * math.sin(math.radians(a)))}" '
                   f'stroke="#C98F63" stroke-width="6" stroke-linecap="round"/>')
    if things:
        out.append(boot(x - w * 0.28, y - h * 0.45, h / 120, -12))
        out.append(spoon(x - w * 0.05, y - h * 0.5, h / 140, 60))
        out.append(kite(x + w * 0.14, y - h * 0.62, h / 150, 20))
        out.append(umbrella(x + w * 0.33, y - h * 0.4, h / 150, -14))
    return "".join(out)


def otter(x, y, s=1.0, pose="stand", angle=0):
    """A brown otter, (x, y) its feet (or its chin on the water line when it swims)."""
    face = ('<ellipse cx="0" cy="-96" rx="30" ry="26" fill="#A8744E" stroke="#6E4A2E" stroke-width="4"/>'
            '<ellipse cx="0" cy="-86" rx="18" ry="12" fill="#F1DCC0"/>'
            '<circle cx="-26" cy="-116" r="8" fill="#A8744E" stroke="#6E4A2E" stroke-width="3"/>'
            '<circle cx="26" cy="-116" r="8" fill="#A8744E" stroke="#6E4A2E" stroke-width="3"/>'
            '<circle cx="-11" cy="-102" r="4.5" fill="#2B2B45"/><circle cx="11" cy="-102" r="4.5" fill="#2B2B45"/>'
            '<circle cx="-10" cy="-104" r="1.6" fill="#FFFFFF"/><circle cx="12" cy="-104" r="1.6" fill="#FFFFFF"/>'
            '<ellipse cx="0" cy="-90" rx="6" ry="4" fill="#3B2A20"/>'
            '<path d="M-22 -86 L-38 -90 M-22 -82 L-38 -80 M22 -86 L38 -90 M22 -82 L38 -80" stroke="#6E4A2E" '
            'stroke-width="2"/>')
    if pose == "swim":
        body = (f'<path d="M-40 -60 Q-44 -84 -24 -88 L24 -88 Q44 -84 40 -60 Z" fill="#A8744E" stroke="#6E4A2E" '
                f'stroke-width="4"/>' + face +
                '<path d="M-56 -62 Q-28 -70 0 -62 T56 -62" fill="none" stroke="#FFFFFF" stroke-width="4" '
                'stroke-linecap="round" opacity="0.8"/>')
        return g(x, y + 60 * s, s, body, angle)
    arms = ('<path d="M-20 -60 Q-44 -54 -40 -36 M20 -60 Q44 -54 40 -36" fill="none" stroke="#8A5A3A" stroke-width="10" '
            'stroke-linecap="round"/>') if pose == "stand" else \
        ('<path d="M-20 -60 Q-44 -80 -40 -100 M20 -60 Q44 -80 40 -100" fill="none" stroke="#8A5A3A" stroke-width="10" '
         'stroke-linecap="round"/>')
    body = ('<path d="M24 -10 Q70 -6 76 -40 Q60 -20 30 -26 Z" fill="#8A5A3A" stroke="#6E4A2E" stroke-width="4"/>'
            '<path d="M-34 0 Q-44 -50 -26 -76 Q0 -90 26 -76 Q44 -50 34 0 Z" fill="#A8744E" stroke="#6E4A2E" '
            'stroke-width="4" stroke-linejoin="round"/><ellipse cx="0" cy="-34" rx="20" ry="28" fill="#F1DCC0"/>'
            + arms + face)
    return g(x, y, s, body, angle)


def sluice_gate(x, y, s=1.0, raised=0.0, rusty=True):
    """An old sluice gate: two stone posts, a wooden board raised by `raised` (0..1), a hand wheel on top."""
    lift = 90 * raised
    rust = "#B8502F" if rusty else "#7A5A3A"
    out = ['<rect x="-96" y="-170" width="36" height="170" fill="#B8B0A0" stroke="#8A8270" stroke-width="5"/>',
           '<rect x="60" y="-170" width="36" height="170" fill="#B8B0A0" stroke="#8A8270" stroke-width="5"/>',
           '<rect x="-100" y="-190" width="200" height="24" rx="5" fill="#9A6A44" stroke="#6E4A2E" stroke-width="5"/>',
           f'<rect x="-60" y="{fmt(-120 - lift)}" width="120" height="120" fill="#C98F63" stroke="#8A5A3A" '
           f'stroke-width="5"/>',
           f'<path d="M-60 {fmt(-80 - lift)} L60 {fmt(-80 - lift)} M-60 {fmt(-40 - lift)} L60 {fmt(-40 - lift)}" '
           f'stroke="#8A5A3A" stroke-width="4"/>',
           f'<path d="M0 -190 L0 {fmt(-120 - lift)}" stroke="#7A7A86" stroke-width="8"/>',
           f'<g transform="translate(0 -214)"><circle r="30" fill="none" stroke="{rust}" stroke-width="8"/>'
           f'<path d="M-30 0 L30 0 M0 -30 L0 30" stroke="{rust}" stroke-width="6"/></g>']
    if rusty:
        out.append('<path d="M-94 -120 q10 20 0 40 M70 -60 q-6 20 6 34" fill="none" stroke="#4A8A44" stroke-width="5"/>'
                   '<circle cx="-20" cy="-214" r="5" fill="#E8743F"/><circle cx="18" cy="-200" r="4" fill="#E8743F"/>')
    return g(x, y, s, "".join(out))


def gold_bar(x, y, s=1.0, angle=0):
    return g(x, y, s, '<path d="M-30 10 L-20 -10 L20 -10 L30 10 Z" fill="#F5C919" stroke="#C99E0A" stroke-width="4" '
                      'stroke-linejoin="round"/><path d="M-16 -6 L12 -6" stroke="#FFF3B0" stroke-width="3" '
                      'stroke-linecap="round"/>', angle)


def chest(x, y, s=1.0, open_=False, bars=True):
    out = ['<rect x="-70" y="-60" width="140" height="60" rx="6" fill="#B07A55" stroke="#8A5A3A" stroke-width="5"/>',
           '<rect x="-70" y="-60" width="140" height="12" fill="#8A5A3A"/>',
           '<rect x="-10" y="-46" width="20" height="22" rx="3" fill="#E0B450" stroke="#A87E24" stroke-width="3"/>']
    if open_:
        out.insert(0, '<path d="M-70 -60 L-60 -120 L80 -120 L70 -60 Z" fill="#C98F63" stroke="#8A5A3A" stroke-width="5" '
                      'stroke-linejoin="round"/>')
        if bars:
            out.insert(1, glow(0, -70, 90, "#FFE58A", 0.7))
            for k, (dx, dy) in enumerate(((-36, -66), (0, -70), (36, -66), (-18, -84), (18, -84))):
                out.insert(2 + k, gold_bar(dx, dy, 0.9))
    else:
        out.append('<path d="M-70 -60 Q0 -100 70 -60 Z" fill="#C98F63" stroke="#8A5A3A" stroke-width="5"/>')
    return g(x, y, s, "".join(out))


def weigh_pan(x, y, s=1.0, bars=0, low=False):
    """A pan hanging on chains from a beam, (x, y) the beam's hook."""
    dy = 30 if low else 0
    out = [f'<path d="M0 0 L-44 {fmt(90 + dy)} M0 0 L44 {fmt(90 + dy)}" stroke="#7A7A86" stroke-width="4"/>',
           f'<path d="M-56 {fmt(90 + dy)} L56 {fmt(90 + dy)} Q40 {fmt(116 + dy)} 0 {fmt(116 + dy)} '
           f'Q-40 {fmt(116 + dy)} -56 {fmt(90 + dy)} Z" fill="#E0B450" stroke="#A87E24" stroke-width="4"/>',
           '<circle r="8" fill="#7A7A86"/>']
    for k in range(bars):
        out.append(gold_bar(-28 + (k % 3) * 28, 80 + dy - (k // 3) * 16, 0.7))
    return g(x, y, s, "".join(out))


def millstones(x, y, s=1.0, powder=True):
    out = []
    if powder:
        out.append('<path d="M60 -10 Q110 10 150 50 L-150 50 Q-110 10 -60 -10 Z" fill="#2E86DE" opacity="0.85"/>')
        for k in range(14):
            out.append(f'<circle cx="{fmt(-120 + k * 18)}" cy="{fmt(40 - (k % 3) * 8)}" r="4" fill="#BFE6FF"/>')
    out += ['<ellipse cx="0" cy="0" rx="120" ry="34" fill="#A8A8B6" stroke="#7A7A86" stroke-width="5"/>',
            '<rect x="-120" y="-40" width="240" height="40" fill="#B8B8C6"/>',
            '<ellipse cx="0" cy="-40" rx="120" ry="34" fill="#C9C9D6" stroke="#7A7A86" stroke-width="5"/>',
            '<ellipse cx="0" cy="-40" rx="24" ry="8" fill="#7A7A86"/>',
            '<path d="M-120 -40 L-120 0 M120 -40 L120 0" stroke="#7A7A86" stroke-width="5"/>',
            '<path d="M-80 -52 Q-20 -64 40 -60" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.6" '
            'stroke-linecap="round"/>']
    return g(x, y, s, "".join(out))


def raft(x, y, s=1.0):
    out = [f'<rect x="{-120 + k * 40}" y="-14" width="38" height="28" rx="12" fill="#C98F63" stroke="#8A5A3A" '
           f'stroke-width="4"/>' for k in range(6)]
    out.append('<path d="M-124 -4 L124 -4 M-124 6 L124 6" stroke="#7A5A3A" stroke-width="3"/>')
    return g(x, y, s, "".join(out))


def brass_key(x, y, s=1.0, angle=-20, tag=True):
    out = ['<circle cx="-50" cy="0" r="22" fill="none" stroke="#C99E0A" stroke-width="10"/>',
           '<circle cx="-50" cy="0" r="22" fill="none" stroke="#F5C919" stroke-width="5"/>',
           '<path d="M-28 0 L60 0" stroke="#C99E0A" stroke-width="12" stroke-linecap="round"/>',
           '<path d="M-28 0 L60 0" stroke="#F5C919" stroke-width="6" stroke-linecap="round"/>',
           '<path d="M40 0 L40 22 M56 0 L56 16" stroke="#C99E0A" stroke-width="9" stroke-linecap="round"/>']
    if tag:
        out.insert(0, '<path d="M-66 -14 Q-90 -40 -100 -70" fill="none" stroke="#B02E27" stroke-width="3"/>'
                      '<g transform="translate(-104 -96) rotate(10)"><rect x="-24" y="-30" width="48" height="60" rx="8" '
                      'fill="#FFF6E6" stroke="#B89A6E" stroke-width="4"/>' + paper_lantern_shape(0, 2, 0.36, "#E8433A", True) +
                      '</g>')
    return g(x, y, s, "".join(out), angle)


def paper_lantern_shape(x, y, s, colour, lit=False, written=False, line="#7A5A3A"):
    """A round paper lantern, (x, y) its centre, radius 60 at scale 1."""
    light = {"#E8433A": "#FF9A8A", "#F5C919": "#FFF0A0", "#3DB54A": "#A8EFA8", "#2E86DE": "#A8D8FF",
             "#8E44AD": "#E0B0F4", "#F28C28": "#FFC98A", "#F4F1EA": "#FFF8E0"}.get(colour, "#FFF3B0")
    fill = light if lit else colour
    out = []
    if lit:
        out.append(glow(0, 0, 130, light, 0.7))
    out.append(f'<ellipse cx="0" cy="0" rx="52" ry="60" fill="{fill}" stroke="{line}" stroke-width="4"/>')
    for k in (-30, 0, 30):
        out.append(f'<path d="M{k} -58 Q{k * 1.9} 0 {k} 58" fill="none" stroke="{line}" stroke-width="2.5" '
                   f'opacity="0.45"/>')
    out.append(f'<rect x="-26" y="-70" width="52" height="14" rx="4" fill="#3B3040" stroke="{line}" stroke-width="3"/>'
               f'<rect x="-26" y="56" width="52" height="14" rx="4" fill="#3B3040" stroke="{line}" stroke-width="3"/>'
               f'<path d="M0 70 L0 92" stroke="#F5C919" stroke-width="4"/>')
    if written:
        out.append('<path d="M-22 -24 q8 -6 16 0 t16 0 M-26 0 q9 -6 18 0 t18 0 M-18 24 q6 -5 12 0 t12 0" fill="none" '
                   'stroke="#2E5AA8" stroke-width="4" stroke-linecap="round"/>')
    if lit:
        out.append('<ellipse cx="-18" cy="-26" rx="10" ry="16" fill="#FFFFFF" opacity="0.55"/>')
    return g(x, y, s, "".join(out))


LANTERN_COLOURS = ["#E8433A", "#F5C919", "#3DB54A", "#2E86DE", "#8E44AD", "#F28C28"]


def lantern_string(x0, y0, x1, y1, sag, n, lit=0, s=0.3, blank=False, written=True, seed=0):
    """Lanterns hung along a rope; the first `lit` of them burn (lit=-1: all)."""
    out = [f'<path d="M{pts(x0, y0)} Q{pts((x0 + x1) / 2, (y0 + y1) / 2 + sag * 2)} {pts(x1, y1)}" fill="none" '
           f'stroke="#5A3F26" stroke-width="3"/>']
    for i in range(n):
        t = (i + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        colour = "#F4F1EA" if blank else LANTERN_COLOURS[(i + seed) % 6]
        on = lit == -1 or i < lit
        out.append(paper_lantern_shape(x, y + 76 * s, s, colour, on, written and not blank))
    return "".join(out)


def row_houses(y, seed, scale=1.0, lit=False, dusk=True):
    """Tall narrow houses of Lantern Row in a line."""
    rnd = random.Random(seed)
    out = []
    x = -10
    while x < sa.W + 10:
        w = rnd.uniform(70, 100) * scale
        h = rnd.uniform(120, 170) * scale
        wall = rnd.choice([("#F6E3C4", "#C9AE86"), ("#EBD9F0", "#A58DB8"), ("#DCEBF2", "#8FB0C6"), ("#F7D9C4", "#C99A7A")])
        if dusk:
            wall = (wall[0], wall[1])
        roof = sa.ROOFS[rnd.randrange(len(sa.ROOFS))]
        out.append(f'<rect x="{fmt(x)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" fill="{wall[0]}" '
                   f'stroke="{wall[1]}" stroke-width="4"/>')
        out.append(f'<path d="M{pts(x - 6, y - h + 2)} L{pts(x + w / 2, y - h - w * 0.45)} L{pts(x + w + 6, y - h + 2)} Z" '
                   f'fill="{roof[0]}" stroke="{roof[1]}" stroke-width="4" stroke-linejoin="round"/>')
        for wy in (0.25, 0.55):
            win = "#FFD54A" if lit and rnd.random() < 0.85 else "#7C84A8"
            out.append(f'<rect x="{fmt(x + w * 0.3)}" y="{fmt(y - h * (1 - wy))}" width="{fmt(w * 0.4)}" '
                       f'height="{fmt(h * 0.16)}" rx="4" fill="{win}" stroke="#5A5F80" stroke-width="3"/>')
        out.append(f'<rect x="{fmt(x + w * 0.34)}" y="{fmt(y - h * 0.24)}" width="{fmt(w * 0.32)}" height="{fmt(h * 0.24)}" '
                   f'rx="5" fill="#9A6A44" stroke="#6E4A2E" stroke-width="3"/>')
        x += w + rnd.uniform(2, 8) * scale
    return "".join(out)


def cobweb(x, y, r, flip=False):
    sx = -1 if flip else 1
    out = []
    for k in range(5):
        a = math.radians(k * 22.5)
        out.append(f'<path d="M{pts(x, y)} L{pts(x + sx * math.cos(a) * r, y + math.sin(a) * r)}" stroke="#FFFFFF" '
                   f'stroke-width="2" opacity="0.7"/>')
    for rr in (0.4, 0.7, 1.0):
        p = [pts(x + sx * math.cos(math.radians(k * 22.5)) * r * rr, y + math.sin(math.radians(k * 22.5)) * r * rr)
             for k in range(5)]
        out.append(f'<path d="M{" L".join(p)}" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>')
    return "".join(out)


def old_door(x, y, w, h, open_=False):
    out = [f'<rect x="{fmt(x - w / 2 - 10)}" y="{fmt(y - h - 10)}" width="{fmt(w + 20)}" height="{fmt(h + 10)}" '
           f'rx="{fmt(w / 2)}" fill="#8A8270" stroke="#5E584A" stroke-width="5"/>']
    if open_:
        out.append(f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(w / 2 - 6)}" '
                   f'fill="#2A2430"/>')
        out.append(glow(x, y - h * 0.4, w * 0.8, "#FFE58A", 0.5))
    else:
        out.append(f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(w / 2 - 6)}" '
                   f'fill="#7A4E34" stroke="#5A3A26" stroke-width="4"/>')
        for k in (-0.25, 0, 0.25):
            out.append(f'<path d="M{pts(x + w * k, y - h + 12)} L{pts(x + w * k, y - 4)}" stroke="#5A3A26" stroke-width="3"/>')
        out.append(f'<circle cx="{fmt(x + w * 0.32)}" cy="{fmt(y - h * 0.45)}" r="{fmt(w * 0.07)}" fill="#E0B450" '
                   f'stroke="#A87E24" stroke-width="3"/>')
    return "".join(out)


def big_book(x, y, s=1.0, page="lanterns"):
    out = ['<path d="M-200 -110 Q-100 -140 0 -110 Q100 -140 200 -110 L200 110 Q100 80 0 110 Q-100 80 -200 110 Z" '
           'fill="#FFF6E6" stroke="#B89A6E" stroke-width="6" stroke-linejoin="round"/>',
           '<path d="M0 -110 L0 110" stroke="#B89A6E" stroke-width="5"/>']
    if page == "lanterns":
        for k in range(3):
            for side in (-1, 1):
                out.append(paper_lantern_shape(side * (60 + k * 42) - side * 10, -50 + (k % 2) * 70, 0.28,
                                               LANTERN_COLOURS[k + (side > 0) * 3]))
                out.append(f'<path d="M{pts(side * (40 + k * 42), 40 + (k % 2) * 20)} l{fmt(side * 30)} 0" stroke="#9FB8D6" '
                           f'stroke-width="4" stroke-linecap="round"/>')
    else:  # the cave and its glowing stone
        out.append('<path d="M-170 60 Q-150 -70 -90 -80 Q-30 -70 -20 60 Z" fill="#8A8270" stroke="#5E584A" stroke-width="4"/>'
                   '<path d="M-130 60 Q-120 -20 -90 -24 Q-60 -20 -50 60 Z" fill="#2A2430"/>')
        out.append(glow(100, -10, 70, "#9FE3FF", 0.8))
        out.append(glow_stone(100, 0, 1.4))
        out.append('<path d="M-170 80 L-30 80 M40 80 L170 80" stroke="#9FB8D6" stroke-width="4" stroke-linecap="round"/>')
    return g(x, y, s, "".join(out))


def glow_stone(x, y, s=1.0, colour="#9FE3FF"):
    return g(x, y, s, f'<path d="M-18 10 L-12 -16 L6 -22 L20 -6 L14 16 L-8 20 Z" fill="{colour}" stroke="#4FA3D6" '
                      f'stroke-width="3" stroke-linejoin="round"/><path d="M-8 -10 L4 -14" stroke="#FFFFFF" '
                      f'stroke-width="3" stroke-linecap="round"/>')


def paint_pot(x, y, s, colour, line):
    return g(x, y, s, f'<path d="M-34 -30 L34 -30 L28 30 Q0 38 -28 30 Z" fill="#D9DCE6" stroke="#8A8FA0" stroke-width="4" '
                      f'stroke-linejoin="round"/><ellipse cx="0" cy="-30" rx="34" ry="10" fill="{colour}" stroke="{line}" '
                      f'stroke-width="4"/><path d="M-30 -26 Q-34 0 -24 10" fill="none" stroke="{colour}" stroke-width="8" '
                      f'stroke-linecap="round"/>')


def child(x, y, s, shirt, hair, expr="smile"):
    """A small child of Quillon: round head, bowl of hair, a plain smock; (x, y) the head's centre."""
    eye = ('<path d="M-22 2 Q-14 -6 -6 2 M6 2 Q14 -6 22 2" fill="none" stroke="#2B2B45" stroke-width="5" '
           'stroke-linecap="round"/>') if expr == "smile" else \
        '<circle cx="-14" cy="2" r="6" fill="#2B2B45"/><circle cx="14" cy="2" r="6" fill="#2B2B45"/>'
    return g(x, y, s,
             f'<path d="M-50 50 Q-62 130 -66 170 L66 170 Q62 130 50 50 Z" fill="{shirt}" stroke="#5A3F26" '
             f'stroke-width="4" stroke-linejoin="round"/>'
             f'<circle r="50" fill="{sa.SKIN}" stroke="{sa.SKIN_LINE}" stroke-width="4"/>'
             f'<path d="M-52 6 Q-58 -56 0 -56 Q58 -56 52 6 Q30 -26 0 -22 Q-30 -26 -52 6 Z" fill="{hair}" '
             f'stroke="#5A3F26" stroke-width="4"/>' + eye +
             '<path d="M-10 24 Q0 32 10 24" fill="none" stroke="#8A3A2E" stroke-width="4" stroke-linecap="round"/>'
             '<ellipse cx="-28" cy="18" rx="8" ry="5" fill="#F7A1A1" opacity="0.7"/>'
             '<ellipse cx="28" cy="18" rx="8" ry="5" fill="#F7A1A1" opacity="0.7"/>')


def cave_wall(top="#4A4258", bottom="#2A2430"):
    return sky(top, bottom, "cv") + "".join(
        f'<path d="M{pts(x, 0)} Q{pts(x + 20, 30 + (x % 50))} {pts(x + 40, 0)} Z" fill="#3B3448"/>'
        for x in range(-20, int(sa.W) + 20, 44))


def cave_door(x, y, w, h, open_=True):
    """A door in the cave rock; open shows the dark way through, shut a stone slab."""
    out = [f'<path d="M{pts(x - w / 2 - 14, y)} Q{pts(x - w / 2 - 14, y - h - 20)} {pts(x, y - h - 24)} '
           f'Q{pts(x + w / 2 + 14, y - h - 20)} {pts(x + w / 2 + 14, y)} Z" fill="#6A6278" stroke="#4A4258" stroke-width="5"/>']
    if open_:
        out.append(f'<path d="M{pts(x - w / 2, y)} Q{pts(x - w / 2, y - h)} {pts(x, y - h - 4)} '
                   f'Q{pts(x + w / 2, y - h)} {pts(x + w / 2, y)} Z" fill="#15121C"/>')
        out.append(glow(x, y - h * 0.4, w * 0.5, "#9FE3FF", 0.45))
    else:
        out.append(f'<path d="M{pts(x - w / 2, y)} Q{pts(x - w / 2, y - h)} {pts(x, y - h - 4)} '
                   f'Q{pts(x + w / 2, y - h)} {pts(x + w / 2, y)} Z" fill="#8A8270" stroke="#5E584A" stroke-width="4"/>')
        out.append(f'<path d="M{pts(x - w * 0.3, y - h * 0.6)} L{pts(x + w * 0.3, y - h * 0.5)} '
                   f'M{pts(x - w * 0.2, y - h * 0.25)} L{pts(x + w * 0.35, y - h * 0.3)}" stroke="#5E584A" stroke-width="3"/>')
    return "".join(out)


def light_bag(x, y, s=1.0, open_=True):
    out = []
    if open_:
        out.append(glow(0, -70, 80, "#9FE3FF", 0.8))
    out.append('<path d="M-42 0 Q-56 -46 -34 -72 L34 -72 Q56 -46 42 0 Z" fill="#B07A55" stroke="#8A5A3A" stroke-width="4" '
               'stroke-linejoin="round"/>')
    if open_:
        out.append('<ellipse cx="0" cy="-72" rx="34" ry="10" fill="#2A2430" stroke="#8A5A3A" stroke-width="3"/>')
        out.append(glow_stone(-8, -82, 0.8) + glow_stone(14, -78, 0.7))
    else:
        out.append('<path d="M-30 -72 Q0 -96 30 -72" fill="#B07A55" stroke="#8A5A3A" stroke-width="4"/>'
                   '<path d="M-24 -76 L24 -76" stroke="#F5C919" stroke-width="4"/>')
    return g(x, y, s, "".join(out))


def steps(y, colour="#B8B0A0", line="#8A8270"):
    return "".join(f'<rect x="-10" y="{fmt(y + k * 22)}" width="{fmt(sa.W + 20)}" height="24" fill="{colour}" '
                   f'stroke="{line}" stroke-width="3"/>' for k in range(6))


def ink_shadow_lantern(x, y, s=1.0, lit=True):
    """The ink shadow holding up a small lantern of its own."""
    return ink_shadow(x, y, s, wave=False) + \
        f'<path d="M{pts(x + 40 * s, y - 84 * s)} L{pts(x + 72 * s, y - 170 * s)}" stroke="#262A50" ' \
        f'stroke-width="{fmt(10 * s)}" stroke-linecap="round"/>' + \
        paper_lantern_shape(x + 76 * s, y - 116 * s, 0.62 * s, "#2E86DE", lit, True)


# ---------------------------------------------------------------------------------------------------
# Covers of chapters 2 and 3 (episodes 11..30), 480x270.


def later_cover(n):
    out = []
    sky_day = lambda: sky("#9ED8FF", "#EAF8FF", "s") + sun(52, 44, 20) + cloud(200, 40, 0.4) + cloud(420, 36, 0.34)
    sky_dusk = lambda: sky("#4A4F8E", "#F6A77E", "s")
    sky_night = lambda: sky("#1C2A52", "#44588F", "s") + stars(22, 500 + n, 0, 150)
    if n == 11:  # The Quiet Wheel: the mill's wheel stands still, the compass points upstream
        out += [sky_day(), hill(140, "#A7DC8E", "#7DBF68", 3, 511, 10)]
        out.append(mill_house(250, 170, 120, 86, "still"))
        out.append(river(176, 50, "#A8D8F0", "#7FB0D6", 512))
        out.append(f'<path d="M-10 214 Q240 198 490 216 L490 290 L-10 290 Z" fill="#8CCB7C" stroke="#6AAE5E" stroke-width="4"/>')
        out.append(figure("tavrin", 74, 200, FS, "neutral", "hold", "hold", props=(("compass", (0, 210)),)))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "point", lean=-3))
    elif n == 12:  # Paper Boats: boats on the shallow brook, the heron's feather
        out += [sky_day(), river(120, 120, "#A8D8F0", "#7FB0D6", 521)]
        for x, y in ((150, 180), (260, 200), (340, 170)):
            out.append(f'<ellipse cx="{x}" cy="{y + 8}" rx="34" ry="13" fill="#B8B0A0" stroke="#8A8270" stroke-width="3"/>')
            out.append(paper_boat(x, y, 0.6, "#FFFFFF", (x % 7) - 3))
        out.append(feather(260, 170, 0.5, -70))
        out.append(heron(250, 120, 0.34))
        out.append(figure("tavrin", 70, 200, FS, "surprise", "rest", "rest"))
        out.append(figure("nerel", 410, 204, FS, "smile", "rest", "raise"))
    elif n == 13:  # The Reed Tunnel: torches lit down a tunnel of reeds
        out += [sky("#1C2A22", "#2E4A36", "s"), reeds(0, 480, 150, 150, 531, "#3E6A3E", "#2A4A2A")]
        out.append(river(196, 60, "#3E6A96", "#2A4A70", 532))
        for k, x in enumerate((150, 210, 262, 300, 330)):
            out.append(torch(x, 210 - k * 16, 0.8 - k * 0.12, lit=True))
        out.append(fireflies(533, 12, 120, 360, 30, 170))
        out.append(figure("tavrin", 70, 200, FS, "neutral", "rest", "rest"))
        out.append(figure("nerel", 410, 200, FS, "smile", "rest", "raise"))
        out.append(jar_spark(450, 130, 0.5))
    elif n == 14:  # The Miller's Blue Stones: the miller with a basket of blue stones
        out += [sky("#F1E4D0", "#E9CFA6", "s"), '<rect x="-10" y="200" width="500" height="80" fill="#C9B08A"/>']
        out.append(sack(330, 214, 1.0))
        out.append(miller(240, 120, 0.5, "sad"))
        out.append(blue_stones(240, 240, 0.8))
        out.append(figure("tavrin", 74, 204, FS, "worry", "chin", "rest"))
        out.append(figure("nerel", 408, 204, FS, "surprise", "rest", "rest"))
    elif n == 15:  # A Dam of Lost Things: the dam of boots, spoons, a kite
        out += [sky_day(), '<rect x="-10" y="110" width="500" height="80" fill="#7FC8F0" stroke="#4FA3D6" stroke-width="4"/>']
        out.append(dam(240, 210, 380, 110, 551))
        out.append(f'<path d="M-10 214 Q240 204 490 216 L490 290 L-10 290 Z" fill="#8CCB7C" stroke="#6AAE5E" stroke-width="4"/>')
        out.append(figure("tavrin", 70, 200, FS, "anger", "hip", "rest"))
        out.append(figure("nerel", 410, 204, FS, "surprise", "rest", "raise"))
    elif n == 16:  # The Otters' Pool: the mother otter on the dam, pups in the pool
        out += [sky_day(), '<rect x="-10" y="130" width="500" height="150" fill="#7FC8F0"/>']
        out.append(dam(240, 150, 420, 60, 561, things=False))
        out.append(otter(240, 100, 0.5, "up"))
        out.append(otter(190, 190, 0.44, "swim", -8) + otter(290, 200, 0.44, "swim", 8))
        out.append(figure("tavrin", 70, 200, FS, "worry", "chin", "rest"))
        out.append(figure("nerel", 410, 204, FS, "smile", "rest", "rest"))
    elif n == 17:  # Tavrin's Plan: the rusted sluice gate at the fork
        out += [sky_day(), hill(130, "#A7DC8E", "#7DBF68", 3, 571, 8), river(170, 80, seed=572)]
        out.append(sluice_gate(240, 226, 0.7, 0.0, rusty=True))
        out.append(figure("tavrin", 74, 200, FS, "neutral", "hold", "hold", props=(("book", (0, 200)),)))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "point", lean=-3))
    elif n == 18:  # The Golden Weights: gold bars gleam in the sluice house
        out += [sky("#8A6A50", "#5A4030", "s"), '<rect x="-10" y="200" width="500" height="80" fill="#6E4A2E"/>']
        out.append(chest(240, 240, 1.3, open_=True))
        out.append(weigh_pan(380, 0, 0.6, bars=3, low=True))
        out.append(figure("tavrin", 74, 200, FS, "surprise", "rest", "rest"))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "raise"))
    elif n == 19:  # The Wheel Turns: the mill's wheel spins, splashing
        out += [sky_day(), hill(130, "#A7DC8E", "#7DBF68", 3, 591, 8)]
        out.append(mill_house(200, 200, 130, 100, "turning"))
        out.append(river(200, 60, seed=592))
        out.append(figure("tavrin", 74, 200, FS, "smile", "rest", "wave"))
        out.append(figure("nerel", 408, 204, FS, "smile", "cheer", "cheer"))
    elif n == 20:  # Blue Ink Again: rafting home at sunset, the brass key held up
        out += [sky_dusk(), hill(140, "#7A6E9E", "#5E5480", 3, 601, 8), river(170, 80, "#6A8FC0", "#4A6FA0", 602)]
        out.append(raft(240, 206, 0.8))
        out.append(sack(200, 198, 0.5, blue=True) + sack(280, 198, 0.5, blue=True))
        out.append(figure("tavrin", 74, 200, FS, "smile", "rest", "rest"))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "raise"))
        out.append(brass_key(440, 60, 0.5, -30))
    elif n == 21:  # The Brass Key: Lantern Row at dusk, an old door
        out += [sky_dusk(), row_houses(220, 611, 0.8)]
        out.append(lantern_string(-10, 30, 490, 36, 12, 8, 0, 0.22, True))
        out.append(old_door(240, 226, 60, 100, open_=True))
        out.append(f'<rect x="-10" y="220" width="500" height="60" fill="#C9B8A0" stroke="#A8957A" stroke-width="4"/>')
        out.append(figure("tavrin", 74, 200, FS, "neutral", "rest", "raise"))
        out.append(brass_key(130, 150, 0.4, -20, tag=False))
        out.append(figure("nerel", 408, 204, FS, "surprise", "rest", "rest"))
    elif n == 22:  # Lanterns Without Stories: the book and the blank lanterns
        out += [sky("#6A5A4A", "#8A7A6A", "s"), desk(200)]
        for k in range(6):
            out.append(paper_lantern_shape(50 + k * 76, 40 + (k % 2) * 16, 0.3, "#F4F1EA"))
        out.append(big_book(240, 190, 0.6, "lanterns"))
        out.append(figure("tavrin", 74, 200, FS, "neutral", "chin", "rest"))
        out.append(figure("nerel", 408, 204, FS, "worry", "rest", "rest"))
    elif n == 23:  # Colours of the Row: Nerel paints, coloured lanterns dry
        out += [sky("#A8DDF5", "#F4FBFF", "s"), row_houses(260, 631, 0.8)]
        out.append(lantern_string(-10, 30, 490, 40, 14, 6, 0, 0.36, False, False, 0))
        for k, kind in enumerate(("red", "yellow", "blue")):
            f, l = sa.BLOCK_COLOURS[kind]
            out.append(paint_pot(190 + k * 50, 240, 0.6, f, l))
        out.append(figure("tavrin", 74, 200, FS, "smile", "rest", "rest"))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "raise"))
    elif n == 24:  # Stories for the Lanterns: the baker, the miller and the children line up
        out += [sky_dusk(), row_houses(230, 641, 0.8)]
        out.append(f'<rect x="-10" y="226" width="500" height="60" fill="#C9B8A0" stroke="#A8957A" stroke-width="4"/>')
        out.append(baker(170, 150, 0.34, sad=False))
        out.append(miller(260, 150, 0.34, "happy"))
        out.append(child(330, 176, 0.32, "#3DB54A", "#5A3F26"))
        out.append(paper_lantern_shape(240, 50, 0.34, "#E8433A", False, True))
        out.append(figure("tavrin", 74, 200, FS, "smile", "rest", "hold", props=(("quill_w", "R"),)))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "wave"))
    elif n == 25:  # No Flame Catches: the dark lanterns and the cave drawn in the book
        out += [sky_night(), hill(150, "#33477E", "#263866", 2, 651, 10)]
        out.append('<path d="M170 280 Q180 150 240 140 Q300 150 310 280 Z" fill="#6A6278" stroke="#4A4258" stroke-width="5"/>')
        out.append('<path d="M200 280 Q208 190 240 186 Q272 190 280 280 Z" fill="#15121C"/>')
        out.append(glow(240, 250, 40, "#9FE3FF", 0.5))
        out.append(paper_lantern_shape(140, 60, 0.34, "#F5C919", False, True))
        out.append(figure("tavrin", 74, 200, FS, "worry", "chin", "rest"))
        out.append(figure("nerel", 408, 204, FS, "neutral", "rest", "point"))
    elif n == 26:  # The Caves of Doors: doors open and shut in the cave hall
        out.append(cave_wall())
        for k, x in enumerate((150, 240, 330)):
            out.append(cave_door(x, 250, 60, 140, open_=k != 1))
        out.append(figure("tavrin", 74, 200, FS, "neutral", "chin", "rest"))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "cheer"))
    elif n == 27:  # A Friend in the Dark: the ink shadow among the glowing stones
        out.append(cave_wall("#2A3050", "#1C2238"))
        out.append(glow(240, 170, 160, "#9FE3FF", 0.35))
        rnd = random.Random(671)
        for _ in range(12):
            out.append(glow_stone(rnd.uniform(140, 340), rnd.uniform(214, 262), rnd.uniform(0.45, 0.75)))
        out.append(ink_shadow(240, 220, 0.6, wave=True))
        out.append(figure("tavrin", 74, 200, FS, "smile", "rest", "rest"))
        out.append(figure("nerel", 408, 204, FS, "surprise", "front", "front"))
    elif n == 28:  # Bags of Light: bags of glowing stones carried out of the caves
        out += [sky_night(), hill(170, "#33477E", "#263866", 2, 681, 10)]
        out.append(light_bag(200, 250, 0.9, open_=True))
        out.append(light_bag(290, 250, 0.7, open_=False))
        out.append(ink_shadow(250, 190, 0.34, wave=True))
        out.append(figure("tavrin", 74, 200, FS, "neutral", "rest", "hold"))
        out.append(figure("nerel", 408, 204, FS, "smile", "hold", "rest"))
    elif n == 29:  # The Last Blank Lantern: the two on the steps, the blank lantern, the stars
        out += [sky_night(), steps(200)]
        out.append(paper_lantern_shape(240, 100, 0.8, "#F4F1EA", False, False))
        out.append(ink_ribbon("M200 120 q20 -10 40 0 t40 0", "#7FD6FF", 3))
        out.append(figure("tavrin", 74, 200, FS, "worry", "rest", "hold", props=(("quill_w", "R"),)))
        out.append(figure("nerel", 408, 204, FS, "smile", "chest", "rest"))
    else:  # Every Lantern Lit: Lantern Row aglow at dusk, the shadow with its own lantern
        out += [sky_dusk(), row_houses(230, 701, 0.8, lit=True)]
        out.append(f'<rect x="-10" y="226" width="500" height="60" fill="#C9B8A0" stroke="#A8957A" stroke-width="4"/>')
        out.append(lantern_string(-10, 24, 490, 30, 12, 8, -1, 0.24, False, True, 0))
        out.append(lantern_string(-10, 70, 490, 76, 10, 10, -1, 0.18, False, True, 3))
        out.append(ink_shadow_lantern(240, 230, 0.5))
        out.append(figure("tavrin", 74, 200, FS, "smile", "cheer", "rest"))
        out.append(figure("nerel", 408, 204, FS, "smile", "rest", "cheer", lean=3))
    out.append(frame())
    return "".join(out)


LATER_COVER_NOTES = [
    "episode 11 cover: the mill's wheel stands still, Tavrin holds the compass",
    "episode 12 cover: paper boats aground on the shallow brook, the heron's feather",
    "episode 13 cover: torches lit down the reed tunnel",
    "episode 14 cover: the miller with his basket of blue stones",
    "episode 15 cover: the dam of lost things across the brook",
    "episode 16 cover: the mother otter on the dam, pups in the pool",
    "episode 17 cover: the rusted sluice gate at the fork, Tavrin's plan",
    "episode 18 cover: gold bars in the sluice house, the weighing pan",
    "episode 19 cover: the mill wheel turns again",
    "episode 20 cover: rafting home at sunset, the brass key held up",
    "episode 21 cover: Lantern Row at dusk, the old door open",
    "episode 22 cover: blank lanterns and the lamplighter's book",
    "episode 23 cover: coloured lanterns drying, paint pots",
    "episode 24 cover: the baker, the miller and a child bring their stories",
    "episode 25 cover: the lanterns will not light; the cave below the hill",
    "episode 26 cover: the cave hall of doors",
    "episode 27 cover: the ink shadow among the glowing stones",
    "episode 28 cover: bags of light carried out of the caves",
    "episode 29 cover: the two on the steps beside the blank lantern",
    "episode 30 cover: Lantern Row aglow, the shadow with its own lantern",
]


def main():
    with sa.canvas(COVER_W, COVER_H):
        for n in range(1, 11):
            sa.write(f"music panel/epi_cover_{n:03d}", cover(n), COVER_NOTES[n - 1], ZOOM)
    with sa.canvas(SLIDE_W, SLIDE_H):
        for i in range(1, 6):
            sa.write(f"RecollectionTextureTestDelYes/Epsode_01/Epsode_01_{i}", slide(i), SLIDE_NOTES[i - 1], ZOOM)
    with sa.canvas(48, 48):
        sa.write("ui_texture/spin_on", spin_light(True), "roulette light, lit", ZOOM)
        sa.write("ui_texture/spin_off", spin_light(False), "roulette light, unlit", ZOOM)
    with sa.canvas(220, 220):
        sa.write("ui_texture/popup_character_03", spin_centre(False), "roulette centre: Nerel cheers, spin now", ZOOM)
        sa.write("ui_texture/popup_character_03_1", spin_centre(True),
                 "roulette centre: Nerel waves, come back tomorrow", ZOOM)
    with sa.canvas(BANNER_W, BANNER_H):
        for k in range(3):
            sa.write(f"ingame_bg/ingame_move_0{k + 1}", banner(k), BANNER_NOTES[k], ZOOM)
    # Chapters 2 and 3 come last, so the pictures above keep their gradient ids.
    with sa.canvas(COVER_W, COVER_H):
        for n in range(11, 31):
            sa.write(f"music panel/epi_cover_{n:03d}", cover(n), LATER_COVER_NOTES[n - 11], ZOOM)


if __name__ == "__main__":
    main()
