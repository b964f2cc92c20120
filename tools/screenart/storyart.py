#!/usr/bin/env python3
"""Writes the smaller picture sources under content/textures/: the episode covers, the recollection
room's slideshow, the roulette's lights and centre pictures, and the stage-clear moves banners.

It draws with screenart.py's characters and scenery, so Tavrin, Nerel and Quillon look the same as on
the title and the curtain. Sizes are UI units (the 720x1280 reference space); each SVG carries two
pixels per unit so the pictures stay sharp in large windows:
    music panel/epi_cover_001..010                          480x270   episode covers (16:9)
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


if __name__ == "__main__":
    main()
