#!/usr/bin/env python3
"""Writes the story pictures of chapter 1 under content/textures/tarsel_texture/: the forty comic cuts
of its ten episodes and the dialogue backgrounds of the prologue, the quiz talks and the review.

It draws with screenart.py's characters and scenery and storyart.py's props, so Tavrin, Nerel, the
shadow and Quillon look the same on the title, the covers and the cuts. No words are drawn: the comic's
captions and the dialogue box carry the text.
    episode_img/Ch1_Ep<e>_Cut<n>          600x260 UI units, two pixels a unit: cut n of episode e
    dialogue/dialogueBGs/<BG>             720x1280, one pixel a unit: a place the talks are set in
Run it after changing a drawing:
    python3 tools/screenart/comicart.py
and look at the chapter told in pictures, ten rows of four cuts (needs rsvg-convert):
    python3 tools/screenart/comicart.py --sheet cuts.png
"""
import base64
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenart as sa  # noqa: E402
import storyart  # noqa: E402,F401  (adds its poses and its props: page, compass, quill_w)
from screenart import block, cloud, figure, fmt, hill, ink_ribbon, lantern_tower, moon, pts, sky, sparkle, \
    stars, sun, town, tree  # noqa: E402
from storyart import bakery, bunting, desk, envelope, falling, firework, floating_words, \
    footprints, glow, grey_town, heron, ice_gate, ink_shadow, library, lit_tower, dark_lantern, paper, \
    question, river, shelves, stone_bridge, torn_page  # noqa: E402

CUT_W, CUT_H = 600, 260
ZOOM = 2


# ---------------------------------------------------------------------------------------------------
# Pieces of the cuts


def ground(y, fill, line):
    return (f'<path d="M-10 {fmt(y)} Q{fmt(sa.W / 2)} {fmt(y - 14)} {fmt(sa.W + 10)} {fmt(y + 4)} '
            f'L{fmt(sa.W + 10)} {fmt(sa.H + 10)} L-10 {fmt(sa.H + 10)} Z" fill="{fill}" stroke="{line}" stroke-width="4"/>')


def border():
    """The dark ink line round a comic panel."""
    return (f'<rect x="3" y="3" width="{fmt(sa.W - 6)}" height="{fmt(sa.H - 6)}" rx="6" fill="none" '
            f'stroke="#2B2B45" stroke-width="6"/>')


def speed_lines(cx, cy, n, r0, r1, colour="#FFFFFF", opacity=0.5, seed=0):
    """Lines bursting from a point: a moment of surprise."""
    rnd = random.Random(seed)
    out = []
    for k in range(n):
        a = k * 2 * math.pi / n + rnd.uniform(-0.1, 0.1)
        out.append(f'<path d="M{pts(cx + math.cos(a) * r0, cy + math.sin(a) * r0)} '
                   f'L{pts(cx + math.cos(a) * r1, cy + math.sin(a) * r1)}" stroke="{colour}" stroke-width="4" '
                   f'stroke-linecap="round" opacity="{fmt(opacity)}"/>')
    return "".join(out)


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


def grey_block(kind, x, y, r, angle=0):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
            f'<g fill="#D5D5DC" stroke="#A6A6B2" stroke-width="3" stroke-linejoin="round">{sa.block_shape(kind, r)}</g></g>')


def quill_glow(x, y, s=1.0, angle=30):
    return glow(x, y - 60 * s, 110 * s, "#9FE3FF", 0.7) + \
        f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">{sa.quill(0, 0, angle)}</g>'


def compass_big(x, y, s, needle=0.0, steady=False):
    """A close look at the compass: a brass case, a cracked glass and a needle at an angle (degrees)."""
    crack = '' if steady else ('<path d="M-30 -20 L-8 -4 L-16 12 L6 30" fill="none" stroke="#FFFFFF" stroke-width="4" '
                               'stroke-linejoin="round"/>')
    blur = '' if steady else ''.join(
        f'<path d="M0 0 L{pts(math.sin(math.radians(needle + d)) * 38, -math.cos(math.radians(needle + d)) * 38)}" '
        f'stroke="#E8433A" stroke-width="5" stroke-linecap="round" opacity="0.25"/>' for d in (-40, -20, 20, 40))
    nx, ny = math.sin(math.radians(needle)) * 40, -math.cos(math.radians(needle)) * 40
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<circle r="66" fill="#E0B450" stroke="#A87E24" stroke-width="7"/>'
            '<circle r="52" fill="#EAF6FF" stroke="#C99E0A" stroke-width="5"/>'
            '<path d="M0 -46 L0 -36 M46 0 L36 0 M0 46 L0 36 M-46 0 L-36 0" stroke="#7A5A3A" stroke-width="5"/>'
            f'{blur}<path d="M0 0 L{pts(nx, ny)}" stroke="#E8433A" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M0 0 L{pts(-nx * 0.7, -ny * 0.7)}" stroke="#2E5AA8" stroke-width="7" stroke-linecap="round"/>'
            f'<circle r="7" fill="#7A5A3A"/>{crack}'
            '<rect x="-12" y="-84" width="24" height="20" rx="6" fill="#E0B450" stroke="#A87E24" stroke-width="5"/>'
            '</g>')


def slate(x, y, w, h, lit=True):
    glow_line = "#BFF0FF" if lit else "#A8B4C8"
    return (f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h / 2 + 6)}" width="{fmt(w)}" height="{fmt(h)}" rx="7" fill="#1F3566"/>'
            f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="7" fill="#8794B0" '
            f'stroke="#56627C" stroke-width="3"/>'
            f'<path d="M{pts(x - w * 0.3, y)} q{fmt(w * 0.15)} {fmt(-h * 0.3)} {fmt(w * 0.3)} 0 t{fmt(w * 0.3)} 0" '
            f'fill="none" stroke="{glow_line}" stroke-width="3" stroke-linecap="round"/>')


def window_frame(x, y, w, h):
    """An open library window at night, its shutters swung out."""
    return (f'<rect x="{fmt(x - w / 2)}" y="{fmt(y - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(w / 2)}" '
            f'fill="#FFD54A" stroke="#8A5A3A" stroke-width="8"/>'
            f'<path d="M{pts(x - w / 2, y - h / 2 + 20)} L{pts(x - w, y - h / 2 + 34)} L{pts(x - w, y + h / 2 - 6)} '
            f'L{pts(x - w / 2, y + h / 2)} Z" fill="#B07A55" stroke="#8A5A3A" stroke-width="5"/>'
            f'<path d="M{pts(x + w / 2, y - h / 2 + 20)} L{pts(x + w, y - h / 2 + 34)} L{pts(x + w, y + h / 2 - 6)} '
            f'L{pts(x + w / 2, y + h / 2)} Z" fill="#B07A55" stroke="#8A5A3A" stroke-width="5"/>')


def night(seed, top="#1C2A52", bottom="#44588F"):
    return sky(top, bottom, "s") + stars(26, seed, 0, sa.H * 0.6)


# ---------------------------------------------------------------------------------------------------
# The forty cuts, four an episode. Framing changes from cut to cut: wide shot, two-shot, close-up.


def cut(e, n):
    out = []
    W, H = CUT_W, CUT_H
    if e == 1:
        if n == 1:  # wide: dusk over Quillon, the lantern on the hill goes out
            out += [sky("#34467E", "#F3B48E", "s"), stars(16, 1101, 0, 90),
                    hill(150, "#6C6FA6", "#55588A", 3, 1102, 14)]
            out.append(lantern_tower(420, 146, 0.42, lit=False))
            out.append(dark_lantern(420, 146, 0.42))
            out.append(f'<path d="M{pts(420, 50)} q-10 -16 0 -26" fill="none" stroke="#D9D2E6" stroke-width="4" '
                       f'stroke-linecap="round" opacity="0.8"/>')
            out.append(town(226, 1103, lit=False, scale=0.5, tower=False))
        elif n == 2:  # two-shot: the two on the hill path, stunned
            out += [sky("#4A4F8E", "#E9A98A", "s"), stars(10, 1111, 0, 60),
                    hill(180, "#5E6598", "#4A5080", 2, 1112, 10)]
            out.append(lantern_tower(300, 118, 0.3, lit=False))
            out.append(dark_lantern(300, 118, 0.3))
            out.append(figure("tavrin", 170, 110, 0.42, "surprise", "rest", "point"))
            out.append(figure("nerel", 440, 114, 0.42, "worry", "front", "rest", lean=-3))
        elif n == 3:  # close-up: grandfather's quill glowing on the desk
            out += [sky("#2A2F55", "#4A4070", "s")]
            out.append(desk(190, "#8A5A3A", "#6A4428"))
            out.append(paper(180, 216, 120, 60, -6, 3))
            out.append(quill_glow(330, 190, 0.9, 34))
            for x, y, r in ((250, 60, 9), (420, 50, 12), (460, 140, 7), (230, 150, 6)):
                out.append(sparkle(x, y, r, "#FFFFFF"))
        else:  # Nerel runs after the quill's ribbon of light, Tavrin behind
            out += [sky("#34467E", "#E0A48E", "s"), stars(12, 1131, 0, 80),
                    hill(190, "#5E6598", "#4A5080", 3, 1132, 10)]
            out.append(ink_ribbon("M120 170 C220 60 360 150 470 50", "#9FE3FF", 6))
            out.append(f'<g transform="translate(480 50) scale(0.32)">{sa.quill(0, 0, 40)}</g>')
            out.append(sparkle(510, 30, 10, "#FFFFFF"))
            out.append(figure("tavrin", 110, 150, 0.3, "surprise", "rest", "rest"))
            out.append(figure("nerel", 330, 140, 0.32, "smile", "point", "rest", lean=10))
    elif e == 2:
        if n == 1:  # wide: morning meadow, the page in the grass
            out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(70, 50, 22), cloud(300, 50, 0.5), cloud(520, 40, 0.4),
                    hill(140, "#A7DC8E", "#7DBF68", 3, 1201, 12), lantern_tower(500, 138, 0.3, lit=False),
                    hill(190, "#8CCB7C", "#6AAE5E", 4, 1202, 10)]
            out.append(sa._meadow(1203, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
            out.append(torn_page(300, 232, 0.6))
        elif n == 2:  # two-shot: Nerel holds the page up, Tavrin leans in
            out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(120, 40, 0.4), hill(200, "#A7DC8E", "#7DBF68", 3, 1211, 10)]
            out.append(figure("tavrin", 190, 112, 0.44, "neutral", "chin", "rest", lean=4))
            out.append(figure("nerel", 410, 108, 0.44, "surprise", "rest", "raise", props=(("page", "R"),), lean=-2))
        elif n == 3:  # close-up: the date scribbled over in red
            out += [sky("#CFEAD0", "#A7DC8E", "s")]
            out.append(torn_page(300, 220, 2.0))
            out.append(speed_lines(300, 150, 18, 170, 300, "#FFFFFF", 0.6, 1221))
        else:  # Tavrin thinks: no date, no festival
            out += [sky("#9ED8FF", "#EAF8FF", "s"), hill(210, "#A7DC8E", "#7DBF68", 2, 1231, 8)]
            out.append(figure("tavrin", 220, 120, 0.62, "worry", "chin", "rest"))
            out.append(f'<g opacity="0.85">{bunting(330, 40, 580, 60, 20, 6, 1232)}</g>')
            out.append(f'<path d="M340 30 L580 100 M580 30 L340 100" stroke="#E8433A" stroke-width="8" '
                       f'stroke-linecap="round" opacity="0.7"/>')
    elif e == 3:
        if n == 1:  # wide: the colours drain from the roofs
            out += [sky("#B9D7EC", "#EEF3F7", "s"), hill(140, "#B8D8A8", "#93B886", 3, 1301, 10)]
            out.append(grey_town(200, 1302, 0.6, 300))
            out.append(falling(1303, 14, 0, 260, ("#9A9AA6", "#C0C0C8")))
            out.append(ground(230, "#E2D6C2", "#BFAF94"))
        elif n == 2:  # the baker sighs over a cold inkwell
            out += [sky("#EDE6DA", "#DCD2C2", "s")]
            out.append(bakery(120, 250, 170, 200, grey=True))
            out.append(baker(330, 110, 0.6, sad=True))
            out.append('<rect x="-10" y="190" width="620" height="80" fill="#B07A55" stroke="#8A5A3A" stroke-width="5"/>')
            out.append(ink_cup(470, 170, 0.8, cold=True))
            out.append(figure("nerel", 560, 150, 0.34, "worry", "front", "rest"))
        elif n == 3:  # close-up: the coloured stones turn grey
            out += [sky("#D8DCE6", "#EEF0F5", "s")]
            for k, kind in enumerate(("red", "yellow", "green", "blue", "orange", "purple")):
                x, y = 70 + k * 92, 130 + (k % 2) * 30 - 15
                out.append(block(kind, x, y, 34, (k - 2.5) * 8) if k < 2 else grey_block(kind, x, y, 34, (k - 2.5) * 8))
            out.append(falling(1321, 10, 0, 260, ("#9A9AA6", "#C0C0C8")))
        else:  # three match and a roof turns red again
            out += [sky("#B9D7EC", "#F2F6FA", "s"), hill(150, "#B8D8A8", "#93B886", 3, 1331, 8)]
            out.append(grey_town(200, 1332, 0.6, 0))
            out.append(sa.house(300, 200, 110, 90, "#E8433A", "#B02E27", chimney=True))
            out.append(glow(300, 120, 110, "#FFE58A", 0.6))
            for k in range(3):
                out.append(block("red", 250 + k * 50, 40, 20))
            out.append(sparkle(230, 90, 12, "#FFFFFF"))
            out.append(sparkle(380, 80, 10, "#FFFFFF"))
            out.append(ground(230, "#E2D6C2", "#BFAF94"))
            out.append(figure("tavrin", 80, 150, 0.3, "surprise", "rest", "rest"))
            out.append(figure("nerel", 520, 150, 0.3, "smile", "rest", "cheer"))
    elif e == 4:
        if n == 1:  # close-up: wet ink footprints on the path to the bridge
            out += [sky("#A8DDF5", "#F4FBFF", "s"), hill(70, "#9CD3A0", "#74B27A", 3, 1401, 8)]
            out.append(stone_bridge(470, 90, 200, 50))
            out.append('<path d="M-10 260 Q200 170 470 110 L600 110 L610 270 Z" fill="#E9CFA6" stroke="#C9AE86" '
                       'stroke-width="4"/>')
            out.append(footprints([(120 + k * 62, 240 - k * 22, 60 - k * 3, 1.6 - k * 0.16) for k in range(6)]))
        elif n == 2:  # wide: the river carries the words away under the bridge
            out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(460, 40, 0.45), hill(90, "#9CD3A0", "#74B27A", 3, 1411, 10)]
            out.append(river(110, 110, seed=1412))
            out.append(floating_words(1413, 12, 20, 580, 130, 220, "#2E5AA8"))
            out.append(stone_bridge(300, 110, 260, 70))
            out.append(tree(40, 110, 0.3))
            out.append(tree(560, 112, 0.28))
        elif n == 3:  # Nerel cries out and points at the water
            out += [sky("#A8DDF5", "#F4FBFF", "s")]
            out.append(river(150, 120, seed=1421))
            out.append(floating_words(1422, 8, 20, 360, 170, 240, "#2E5AA8"))
            out.append(figure("nerel", 440, 112, 0.6, "surprise", "front", "rest", lean=-4))
            out.append(speed_lines(440, 112, 14, 90, 170, "#FFFFFF", 0.7, 1423))
        else:  # close-up: Tavrin's hand on his heart, the promise
            out += [sky("#FFE9C4", "#FFF6E6", "s")]
            out.append(glow(300, 130, 170, "#FFE58A", 0.5))
            out.append(figure("tavrin", 300, 116, 0.72, "neutral", "chest", "rest"))
            out.append(floating_words(1431, 6, 40, 560, 40, 220, "#7FD6FF"))
    elif e == 5:
        if n == 1:  # wide: the river frozen into a gate of ice
            out += [sky("#BFD9F0", "#F2F8FF", "s"), hill(150, "#FFFFFF", "#C9D6E8", 3, 1501, 10)]
            out.append(river(180, 60, "#BFE6FA", "#8AC4E6", 1502))
            out.append(ice_gate(300, 220, 200, 190))
            out.append(sa.snow(40, 1503))
            out.append(figure("tavrin", 80, 180, 0.22, "neutral", "rest", "rest"))
            out.append(figure("nerel", 150, 184, 0.22, "surprise", "rest", "raise"))
        elif n == 2:  # the heron in front of the gate
            out += [sky("#BFD9F0", "#F2F8FF", "s"), ice_gate(420, 260, 260, 240)]
            out.append(heron(300, 250, 0.9))
            out.append(sa.snow(24, 1511))
        elif n == 3:  # close-up: the heron asks its riddle
            out += [sky("#D5E6F6", "#F2F8FF", "s")]
            out.append(f'<g transform="translate(300 470) scale(1.7)">{heron(0, 0, 1.0)}</g>')
            out.append(question(530, 150, 56))
            out.append(question(120, 70, 40))
            out.append(question(200, 170, 28))
        else:  # Nerel answers and the ice cracks open
            out += [sky("#BFD9F0", "#F2F8FF", "s"), ice_gate(300, 250, 220, 220)]
            out.append('<path d="M300 40 L290 90 L310 130 L292 180 L306 250" fill="none" stroke="#FFFFFF" '
                       'stroke-width="10" stroke-linejoin="round"/>')
            out.append(speed_lines(300, 140, 16, 120, 240, "#FFFFFF", 0.8, 1531))
            out.append(figure("tavrin", 90, 140, 0.34, "surprise", "rest", "rest"))
            out.append(figure("nerel", 500, 136, 0.36, "smile", "rest", "raise", lean=-4))
    elif e == 6:
        if n == 1:  # wide: the library of unfinished letters
            out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(30, 3, 62, 1601)]
            out.append('<rect x="-10" y="220" width="620" height="50" fill="#E9CFA6"/>')
            for x, y, a, s in ((90, 40, -12, 0.3), (240, 30, 10, 0.28), (380, 50, -6, 0.3), (520, 36, 14, 0.3),
                               (170, 120, 6, 0.26), (450, 130, -10, 0.26)):
                out.append(envelope(x, y, s, a))
        elif n == 2:  # close-up: letters stopping mid-sentence
            out += [sky("#FFF6E6", "#F6E3C4", "s")]
            for x, y, a in ((110, 130, -10), (300, 120, 4), (490, 136, 12)):
                out.append(paper(x, y, 150, 170, a, 3))
                out.append(f'<path d="M{pts(x + 10, y + 36)} q8 -8 16 0" fill="none" stroke="#7FA6D8" stroke-width="5" '
                           f'stroke-linecap="round" opacity="0.6"/>')
        elif n == 3:  # Tavrin reads his grandfather's hand
            out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(20, 2, 70, 1621)]
            out.append(figure("tavrin", 300, 110, 0.6, "surprise", "front", "front", props=(("letter", (0, 240)),)))
            out.append(glow(300, 250, 90, "#FFE58A", 0.6))
        else:  # Nerel whispers, the ink curls in the air
            out += [sky("#F6E3C4", "#FFF6E6", "s")]
            out.append(ink_ribbon("M40 200 C140 60 240 220 330 100 S520 40 590 120", "#7FD6FF", 6))
            out.append(floating_words(1631, 8, 30, 580, 40, 220))
            out.append(figure("nerel", 420, 112, 0.6, "smile", "chin", "rest", lean=-6))
            out.append(figure("tavrin", 110, 130, 0.4, "neutral", "rest", "rest"))
    elif e == 7:
        if n == 1:  # Tavrin finds the broken compass
            out += [sky("#E8D6F0", "#FFF6E6", "s"), shelves(30, 2, 64, 1701)]
            out.append(figure("tavrin", 300, 100, 0.56, "worry", "hold", "hold", props=(("compass", (0, 210)),)))
        elif n == 2:  # close-up: the needle spins
            out += [sky("#F1E4D0", "#E9CFA6", "s")]
            out.append(compass_big(300, 140, 1.6, 60))
            for k in range(3):
                r = 130 + k * 14
                out.append(f'<path d="M{pts(300 + r, 140)} A{fmt(r)} {fmt(r)} 0 0 1 {pts(300, 140 + r)}" fill="none" '
                           f'stroke="#B07A55" stroke-width="4" stroke-linecap="round" opacity="{fmt(0.6 - k * 0.15)}"/>')
        elif n == 3:  # Nerel writes the endings at the desk
            out += [sky("#E8D6F0", "#FFF6E6", "s")]
            out.append(glow(300, 20, 100, "#FFE58A", 0.7))
            out.append(f'<g transform="translate(300 -30) scale(0.6)">{sa.lantern(0, 0)}</g>')
            out.append(desk(190))
            out.append(figure("nerel", 330, 110, 0.44, "smile", "rest", "hold", props=(("quill_w", "R"),)))
            out.append(paper(440, 220, 100, 56, 8, 3, done=True))
            out.append(paper(160, 222, 96, 54, -10, 2))
        else:  # close-up: the finished letters glow, the needle steadies
            out += [sky("#2E3566", "#5A5FA0", "s")]
            out.append(glow(300, 130, 200, "#9FE3FF", 0.45))
            for x, y, a in ((100, 90, -12), (500, 84, 12), (120, 200, 8), (480, 204, -8)):
                out.append(paper(x, y, 100, 70, a, 3, done=True))
            out.append(compass_big(300, 136, 1.2, 0, steady=True))
    elif e == 8:
        if n == 1:  # wide: pale blue ink on the dark river
            out += [night(1801), hill(110, "#33477E", "#263866", 3, 1802, 10)]
            out.append('<rect x="-10" y="120" width="620" height="150" fill="#2E4A86"/>')
            out.append(floating_words(1803, 12, 20, 580, 130, 250, "#9FE3FF"))
            out.append(glow(300, 190, 200, "#9FE3FF", 0.35))
        elif n == 2:  # the slates rise one by one into a bridge
            out += [night(1811), '<rect x="-10" y="110" width="620" height="160" fill="#2E4A86"/>']
            for k, (x, y, w, h) in enumerate(((90, 230, 100, 26), (200, 204, 90, 24), (300, 180, 80, 22),
                                              (390, 156, 70, 20), (470, 136, 60, 18), (540, 120, 50, 15))):
                out.append(slate(x, y, w, h))
                out.append(f'<path d="M{pts(x - 20, y + 20)} q20 10 40 0" fill="none" stroke="#9FE3FF" stroke-width="3" '
                           f'opacity="0.6"/>')
            out.append(glow(300, 200, 160, "#9FE3FF", 0.3))
        elif n == 3:  # Tavrin tests each step
            out += [night(1821), '<rect x="-10" y="150" width="620" height="120" fill="#2E4A86"/>']
            out.append(slate(250, 236, 150, 36))
            out.append(slate(430, 210, 120, 30))
            out.append(figure("tavrin", 250, 90, 0.4, "neutral", "reach", "rest"))
            out.append(figure("nerel", 90, 110, 0.34, "worry", "front", "rest"))
        else:  # the far lantern answers with a spark
            out += [night(1831, "#1C2A52", "#3B4E86"), hill(160, "#33477E", "#263866", 3, 1832, 12)]
            out.append(lit_tower(400, 160, 0.44))
            out.append(sparkle(400, 40, 18, "#FFFFFF"))
            out.append(speed_lines(400, 76, 14, 40, 90, "#FFE58A", 0.8, 1833))
            out.append(figure("tavrin", 90, 160, 0.3, "surprise", "rest", "rest"))
            out.append(figure("nerel", 180, 164, 0.3, "smile", "rest", "raise", lean=-3))
    elif e == 9:
        if n == 1:  # wide: the still library on the eve of the festival
            out += [night(1901), moon(520, 50, 24, "#203060"), hill(210, "#2F4478", "#233560", 3, 1902, 8)]
            out.append(library(300, 236, 200, 160, lit=True, open_window=False))
            out.append(tree(60, 240, 0.44, "#2F6B4A", "#1F4F36"))
            out.append(tree(540, 244, 0.4, "#2F6B4A", "#1F4F36"))
        elif n == 2:  # the shadow slips out of the window
            out += [sky("#2A2F55", "#3B4E86", "s")]
            out.append('<rect x="-10" y="-10" width="620" height="280" fill="#6A4E3A" opacity="0.55"/>')
            out.append(window_frame(250, 140, 120, 170))
            out.append(ink_shadow(420, 240, 0.9, wave=False, lean=24))
            out.append(ink_ribbon("M290 100 Q360 60 430 100", "#9FE3FF", 4))
            out.append(f'<g transform="translate(510 110) rotate(20) scale(0.8)">{sa.letter(0, 0)}</g>')
        elif n == 3:  # close-up: the two, startled
            out += [sky("#1C2A52", "#3B4E86", "s")]
            out.append(figure("tavrin", 190, 120, 0.62, "surprise", "rest", "point"))
            out.append(figure("nerel", 440, 124, 0.58, "surprise", "front", "front"))
            out.append(speed_lines(300, 130, 20, 200, 320, "#FFFFFF", 0.5, 1931))
        else:  # the footprints lead up to the dark lantern
            out += [night(1941), hill(120, "#2F4478", "#233560", 2, 1942, 10)]
            out.append(lantern_tower(470, 120, 0.36, lit=False))
            out.append(dark_lantern(470, 120, 0.36))
            out.append(footprints([(120 + k * 56, 240 - k * 22, 60 - k * 4, 1.0 - k * 0.1) for k in range(7)],
                                  "#9FE3FF"))
    else:
        if n == 1:  # the shadow waits on the hill, holding the letter and the page
            out += [night(2001), hill(200, "#3A4F86", "#2C3D6C", 2, 2002, 10)]
            out.append(lantern_tower(480, 200, 0.5, lit=False))
            out.append(dark_lantern(480, 200, 0.5))
            out.append(ink_shadow(300, 216, 0.8, wave=False))
            out.append(torn_page(250, 170, 0.34))
            out.append(f'<g transform="translate(350 150) rotate(-10) scale(0.5)">{sa.letter(0, 0)}</g>')
            out.append(figure("tavrin", 80, 180, 0.28, "neutral", "rest", "rest"))
            out.append(figure("nerel", 150, 184, 0.28, "worry", "front", "rest"))
        elif n == 2:  # close-up: the shadow made of unfinished words
            out += [sky("#22305E", "#3B4E86", "s")]
            out.append(glow(300, 150, 180, "#9FE3FF", 0.35))
            out.append(floating_words(2011, 14, 40, 560, 30, 240, "#9FE3FF"))
            out.append(ink_shadow(300, 290, 1.6, wave=False))
        elif n == 3:  # Tavrin writes the last line; the shadow hands back the page
            out += [night(2021), hill(200, "#3A4F86", "#2C3D6C", 2, 2022, 10)]
            out.append(figure("tavrin", 180, 100, 0.46, "smile", "hold", "hold", props=(("quill_w", "R"),)))
            out.append(ink_shadow(430, 230, 0.8, wave=False, lean=-10))
            out.append(torn_page(380, 150, 0.5))
            out.append(glow(260, 190, 80, "#FFE58A", 0.6))
        else:  # festival night: fireworks, the lantern blazing, the shadow waving goodbye
            out += [sky("#22305E", "#5A5FA0", "s"), stars(20, 2031, 0, 120)]
            out.append(firework(100, 70, 40, "#F5C919"))
            out.append(firework(500, 60, 34, "#F7A1A1"))
            out.append(firework(360, 110, 22, "#9FE3FF"))
            out.append(hill(170, "#3A4F86", "#2C3D6C", 3, 2032, 12))
            out.append(lit_tower(300, 172, 0.44))
            out.append(ink_shadow(350, 172, 0.26, wave=True))
            out.append(bunting(-10, 8, 610, 14, 20, 16))
            out.append(town(236, 2033, lit=True, scale=0.44, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
            out.append(figure("tavrin", 90, 170, 0.3, "smile", "cheer", "rest"))
            out.append(figure("nerel", 510, 170, 0.3, "smile", "rest", "cheer", lean=3))
    out.append(border())
    return "".join(out)


CUT_NOTES = {
    1: ["dusk over Quillon, the lantern on the hill goes out", "the two on the hill path, stunned",
        "close-up: grandfather's quill glowing on the desk", "Nerel runs after the quill's ribbon of light"],
    2: ["the morning meadow, a torn page in the grass", "Nerel holds the page up, Tavrin leans in",
        "close-up: the festival date scribbled over in red", "Tavrin thinks: no date, no festival"],
    3: ["the colours drain from the roofs", "the baker sighs over a cold inkwell",
        "close-up: the coloured stones turn grey", "three match and a roof turns red again"],
    4: ["close-up: ink footprints on the path to the bridge", "the river carries the words away",
        "Nerel cries out at the floating words", "close-up: Tavrin's hand on his heart, a promise"],
    5: ["the river frozen into a gate of ice", "the heron guards the gate",
        "close-up: the heron asks its riddle", "Nerel answers and the ice cracks open"],
    6: ["the library of unfinished letters", "close-up: letters stopping mid-sentence",
        "Tavrin reads his grandfather's hand", "Nerel whispers, the ink curls in the air"],
    7: ["Tavrin finds the broken compass", "close-up: the needle spins",
        "Nerel writes the endings at the desk", "the finished letters glow, the needle steadies"],
    8: ["pale blue ink on the dark river", "the slates rise into a bridge",
        "Tavrin tests each step", "the far lantern answers with a spark"],
    9: ["the still library on the eve of the festival", "the shadow slips out of the window with a letter",
        "close-up: the two, startled", "the footprints lead up to the dark lantern"],
    10: ["the shadow waits on the hill with the letter and the page", "close-up: the shadow made of unfinished words",
         "Tavrin writes the last line, the shadow hands back the page",
         "festival night, the lantern blazing, the shadow waves goodbye"],
}


# ---------------------------------------------------------------------------------------------------
# Dialogue backgrounds, 720x1280: the places of the talks, with room in the middle for the two speakers
# and the dialogue box over the lower third.

BG_W, BG_H = 720, 1280


def bg_ground(y, fill, line):
    return ground(y, fill, line)


def background(name):
    out = []
    if name == "bg_prologue_01":  # Quillon at night, its stories glowing in the air
        out += [sky("#1C2A52", "#44588F", "s"), stars(60, 3001, 0, 600), moon(580, 140, 44, "#1F2E5A")]
        out.append(ink_ribbon("M20 420 C160 300 300 480 420 360 S620 260 720 340", "#7FD6FF", 9))
        out.append(floating_words(3002, 14, 30, 690, 200, 520))
        out.append(hill(640, "#33477E", "#263866", 3, 3003, 30))
        out.append(lit_tower(520, 640, 0.8))
        out.append(hill(760, "#2A3A6A", "#1F2D55", 4, 3004, 20))
        out.append(town(800, 3005, lit=True, scale=0.8, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
        out.append(bg_ground(830, "#26345E", "#1C2748"))
    elif name == "bg_prologue_02":  # the ledger room: shelves, the ledger open on the desk
        out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(120, 5, 120, 3011)]
        out.append(glow(360, 120, 200, "#FFE58A", 0.6))
        out.append(f'<g transform="translate(360 40)">{sa.lantern(0, 0)}</g>')
        out.append(desk(820))
        out.append(f'<g transform="translate(360 860) scale(1.4)">{sa.book(0, 0)}</g>')
        out.append(f'<g transform="translate(520 880) scale(0.8)">{sa.quill(0, 0, 30)}</g>')
    elif name == "bg_prologue_03":  # the hill at dusk, the lantern flickering
        out += [sky("#34467E", "#F3B48E", "s"), stars(30, 3021, 0, 300)]
        out.append(hill(600, "#6C6FA6", "#55588A", 3, 3022, 30))
        out.append(lantern_tower(360, 600, 1.1, lit=False))
        out.append(glow(360, 600 - 190 * 1.1, 90, "#FFE58A", 0.35))
        out.append(floating_blocks_grey(3023))
        out.append(hill(800, "#4F5C90", "#3E4874", 3, 3024, 20))
        out.append(bg_ground(840, "#4A5585", "#3A446C"))
    elif name == "bg_quiz_room":  # a cosy study where the two quiz each other
        out += [sky("#FFE9C4", "#FFF6E6", "s"), shelves(140, 4, 130, 3031)]
        out.append('<rect x="-10" y="720" width="740" height="570" fill="#E9CFA6" stroke="#C9AE86" stroke-width="6"/>')
        for x, y, s in ((120, 110, 60), (600, 160, 50), (360, 60, 40)):
            out.append(question(x, y, s))
        for k, kind in enumerate(("red", "yellow", "green", "blue", "purple")):
            out.append(block(kind, 140 + k * 110, 660, 30, (k - 2) * 10))
        out.append(glow(360, 400, 300, "#FFFFFF", 0.35))
    elif name == "bg_hill_dusk":
        out += [sky("#34467E", "#F3B48E", "s"), stars(24, 3041, 0, 300)]
        out.append(hill(620, "#6C6FA6", "#55588A", 3, 3042, 30))
        out.append(lantern_tower(560, 620, 0.8, lit=False))
        out.append(dark_lantern(560, 620, 0.8))
        out.append(town(820, 3043, lit=True, scale=0.7, tower=False))
        out.append(bg_ground(840, "#4F5C90", "#3E4874"))
    elif name == "bg_meadow":
        out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(130, 140, 50), cloud(480, 160, 1.0), cloud(250, 300, 0.7),
                hill(620, "#A7DC8E", "#7DBF68", 3, 3051, 30), hill(760, "#8CCB7C", "#6AAE5E", 4, 3052, 20)]
        out.append(bg_ground(820, "#7FC070", "#6AAE5E"))
        out.append(sa._meadow(3053, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
    elif name == "bg_bakery":
        out += [sky("#FFF1D6", "#F6E3C4", "s")]
        out.append(bakery(360, 760, 560, 620))
        out.append('<rect x="-10" y="760" width="740" height="540" fill="#B07A55" stroke="#8A5A3A" stroke-width="6"/>')
        for x in (150, 300, 450, 600):
            out.append(f'<path d="M{x - 50} 800 Q{x} 740 {x + 50} 800 Z" fill="#E8A656" stroke="#B07A32" stroke-width="5"/>')
    elif name == "bg_bridge":
        out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(520, 140, 0.9), hill(480, "#9CD3A0", "#74B27A", 3, 3061, 30)]
        out.append(river(520, 260, seed=3062))
        out.append(floating_words(3063, 10, 30, 690, 560, 760, "#2E5AA8"))
        out.append(stone_bridge(360, 540, 480, 140))
        out.append(bg_ground(820, "#A9DE98", "#7DBF68"))
    elif name == "bg_ice_gate":
        out += [sky("#BFD9F0", "#F2F8FF", "s"), hill(560, "#FFFFFF", "#C9D6E8", 3, 3071, 30)]
        out.append(ice_gate(360, 820, 560, 560))
        out.append(sa.snow(80, 3072))
        out.append(bg_ground(820, "#F4F8FD", "#C0CFE3"))
    elif name == "bg_library":
        out += [sky("#F6E3C4", "#FFF6E6", "s"), shelves(80, 6, 120, 3081)]
        for x, y, a, s in ((120, 120, -12, 0.6), (380, 90, 10, 0.5), (600, 200, -6, 0.6), (260, 360, 14, 0.5)):
            out.append(envelope(x, y, s, a))
        out.append(ink_ribbon("M60 500 C200 380 360 520 480 400 S660 340 700 420", "#7FD6FF", 6))
        out.append('<rect x="-10" y="820" width="740" height="470" fill="#E9CFA6"/>')
    elif name == "bg_writing_desk":
        out += [sky("#E8D6F0", "#FFF6E6", "s"), shelves(100, 4, 130, 3091)]
        out.append(glow(360, 120, 200, "#FFE58A", 0.6))
        out.append(f'<g transform="translate(360 40)">{sa.lantern(0, 0)}</g>')
        out.append(desk(800))
        out.append(paper(240, 860, 160, 100, -8, 3, done=True))
        out.append(paper(500, 870, 140, 90, 10, 3))
        out.append(compass_big(360, 880, 0.7, 10, steady=False))
    elif name == "bg_river_night":
        out += [night(3101), hill(520, "#33477E", "#263866", 3, 3102, 20)]
        out.append(lit_tower(560, 520, 0.6))
        out.append('<rect x="-10" y="540" width="740" height="760" fill="#2E4A86"/>')
        out.append(floating_words(3103, 10, 20, 700, 560, 800, "#9FE3FF"))
        for x, y, w, h in ((360, 800, 220, 50), (300, 720, 180, 44), (380, 650, 150, 38), (330, 590, 120, 30)):
            out.append(slate(x, y, w, h))
    elif name == "bg_library_night":
        out += [night(3111), moon(580, 160, 50, "#203060"), hill(780, "#2F4478", "#233560", 3, 3112, 20)]
        out.append(library(360, 820, 460, 420, lit=True, open_window=True))
        out.append(tree(60, 840, 1.0, "#2F6B4A", "#1F4F36"))
        out.append(tree(670, 850, 0.9, "#2F6B4A", "#1F4F36"))
        out.append(bg_ground(840, "#26345E", "#1C2748"))
    elif name == "bg_festival":
        out += [sky("#22305E", "#5A5FA0", "s"), stars(40, 3121, 0, 400)]
        out.append(firework(150, 200, 90, "#F5C919"))
        out.append(firework(560, 170, 80, "#F7A1A1"))
        out.append(firework(380, 380, 56, "#9FE3FF"))
        out.append(hill(640, "#3A4F86", "#2C3D6C", 3, 3122, 30))
        out.append(lit_tower(360, 640, 0.8))
        out.append(bunting(-10, 40, 730, 60, 50, 18))
        out.append(town(820, 3123, lit=True, scale=0.8, tower=False, wall="#C9C2D9", wall_line="#9A93AE"))
        out.append(bg_ground(840, "#2C3D6C", "#22305E"))
    else:
        raise KeyError(name)
    return "".join(out)


def floating_blocks_grey(seed):
    rnd = random.Random(seed)
    out = []
    for k, kind in enumerate(("red", "yellow", "green", "blue", "orange", "purple")):
        x, y = 80 + k * 112, 360 + rnd.uniform(-60, 60)
        out.append(block(kind, x, y, 30, rnd.uniform(-20, 20), 0.9) if k % 2 else grey_block(kind, x, y, 30))
    return "".join(out)


BG_NOTES = {
    "bg_prologue_01": "Quillon at night, its stories glowing in the air over the roofs",
    "bg_prologue_02": "the ledger room: shelves, a lantern, the ledger and the quill on the desk",
    "bg_prologue_03": "the hill at dusk, the lantern flickering, stones half drained of colour",
    "bg_quiz_room": "a cosy study for the quiz: shelves, question marks, coloured stones",
    "bg_hill_dusk": "the hill at dusk, the lantern dark above the town",
    "bg_meadow": "the morning meadow below the hill",
    "bg_bakery": "inside the bakery, loaves on the counter",
    "bg_bridge": "the stone bridge, words floating down the river",
    "bg_ice_gate": "the gate of ice in the snow",
    "bg_library": "the library of unfinished letters",
    "bg_writing_desk": "Nerel's writing desk, letters and the compass",
    "bg_river_night": "the dark river, the bridge of slates glowing, the far lantern lit",
    "bg_library_night": "the library at night, a window open",
    "bg_festival": "festival night over Quillon, fireworks and the lantern bright",
}


def contact_sheet(out_png, scale=0.5):
    """The forty cuts as written, a row an episode, each cut at `scale` of its UI size."""
    w, h, gap = CUT_W * scale, CUT_H * scale, 8
    cells = []
    for e in range(1, 11):
        for n in range(1, 5):
            path = os.path.join(sa.OUT, "episode_img", f"Ch1_Ep{e}_Cut{n}.svg")
            png = subprocess.run(["rsvg-convert", "--zoom", fmt(scale / ZOOM), path], capture_output=True,
                                 check=True).stdout
            cells.append(f'<image x="{fmt(gap + (n - 1) * (w + gap))}" y="{fmt(gap + (e - 1) * (h + gap))}" '
                         f'width="{fmt(w)}" height="{fmt(h)}" href="data:image/png;base64,'
                         f'{base64.b64encode(png).decode()}"/>')
    sw, sh = gap + 4 * (w + gap), gap + 10 * (h + gap)
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(sw)}" height="{fmt(sh)}">'
             f'<rect width="100%" height="100%" fill="#8A8FA8"/>{"".join(cells)}</svg>')
    subprocess.run(["rsvg-convert", "-o", out_png], input=sheet.encode(), check=True)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        contact_sheet(sys.argv[2])
        return
    with sa.canvas(CUT_W, CUT_H):
        for e in range(1, 11):
            for n in range(1, 5):
                sa.write(f"episode_img/Ch1_Ep{e}_Cut{n}", cut(e, n), f"episode {e} cut {n}: {CUT_NOTES[e][n - 1]}",
                         ZOOM)
    with sa.canvas(BG_W, BG_H):
        for name, note in BG_NOTES.items():
            sa.write(f"dialogue/dialogueBGs/{name}", background(name), f"dialogue background: {note}", 1)


if __name__ == "__main__":
    main()
