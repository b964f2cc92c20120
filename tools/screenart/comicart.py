#!/usr/bin/env python3
"""Writes the story pictures under content/textures/tarsel_texture/: the forty comic cuts of each
chapter's ten episodes and the dialogue backgrounds of the prologue, the quiz talks and the review.

It draws with screenart.py's characters and scenery and storyart.py's props, so Tavrin, Nerel, the
shadow and Quillon look the same on the title, the covers and the cuts. No words are drawn: the comic's
captions and the dialogue box carry the text.
    episode_img/Ch<c>_Ep<e>_Cut<n>        600x260 UI units, two pixels a unit: cut n of episode e of chapter c
    dialogue/dialogueBGs/<BG>             720x1280, one pixel a unit: a place the talks are set in
Run it after changing a drawing:
    python3 tools/screenart/comicart.py
and look at a chapter (1 unless given) told in pictures, ten rows of four cuts (needs rsvg-convert):
    python3 tools/screenart/comicart.py --sheet cuts.png [chapter]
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
from storyart import baker, bakery, bunting, desk, envelope, falling, firework, floating_words, \
    footprints, glow, grey_town, heron, ice_gate, ink_shadow, library, lit_tower, dark_lantern, paper, \
    ink_cup, question, river, shelves, stone_bridge, torn_page  # noqa: E402
from storyart import big_book, blue_stones, boot, brass_key, cave_door, cave_wall, chest, child, cobweb, dam, \
    feather, fireflies, g, glow_stone, gold_bar, ink_shadow_lantern, jar_spark, kite, lantern_string, light_bag, \
    LANTERN_COLOURS, mill_house, miller, millstones, otter, paint_pot, paper_boat, paper_lantern_shape, raft, reeds, row_houses, \
    sack, sluice_gate, spoon, steps, sweat_drop, torch, umbrella, weigh_pan  # noqa: E402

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


# ---------------------------------------------------------------------------------------------------
# Chapters 2 and 3, forty cuts each.


def brook(y, h, seed, colour="#7FC8F0", line="#4FA3D6"):
    return river(y, h, colour, line, seed)


def morning(seed):
    return sky("#9ED8FF", "#EAF8FF", "s") + sun(60, 44, 20) + cloud(300, 46, 0.45) + cloud(520, 36, 0.36)


def dusk(top="#5A5FA0", bottom="#F6A77E"):
    return sky(top, bottom, "s")


def row_street(seed, lit=0, blank=False, dusk_sky=True, strings=2, lantern_s=0.26):
    """Lantern Row: houses both sides, lantern ropes across the lane."""
    out = [dusk("#4A4F8E", "#F6A77E") if dusk_sky else night(seed)]
    out.append(row_houses(200, seed, 0.9, lit=lit != 0))
    out.append(f'<path d="M-10 200 L{fmt(sa.W + 10)} 200 L{fmt(sa.W + 10)} 270 L-10 270 Z" fill="#C9B8A0" '
               f'stroke="#A8957A" stroke-width="4"/>')
    for k in range(strings):
        y0 = 40 + k * 36
        out.append(lantern_string(-10, y0, sa.W + 10, y0 + 6, 14, 8 + k * 2, lit, lantern_s - k * 0.04, blank, True,
                                  seed + k))
    return "".join(out)


def later_cut(c, e, n):
    out = []
    if c == 2:
        out += cut_ch2(e, n)
    else:
        out += cut_ch3(e, n)
    out.append(border())
    return "".join(out)


def cut_ch2(e, n):
    out = []
    if e == 1:
        if n == 1:  # wide: the mill upstream, its wheel still, a thin brook
            out += [morning(2101), hill(120, "#A7DC8E", "#7DBF68", 3, 2102, 10)]
            out.append(mill_house(380, 150, 110, 80, "still"))
            out.append(brook(170, 40, 2103, "#A8D8F0", "#7FB0D6"))
            out.append(tree(80, 140, 0.4))
            out.append(ground(230, "#8CCB7C", "#6AAE5E"))
        elif n == 2:  # close-up: the thin ink, a pale line from the quill
            out += [sky("#F6E3C4", "#FFF6E6", "s"), desk(170)]
            out.append(paper(250, 214, 220, 80, -4, 0))
            out.append('<path d="M170 214 q20 -10 40 0 t40 0 t40 0" fill="none" stroke="#C9DDF0" stroke-width="5" '
                       'stroke-linecap="round"/>')
            out.append(ink_cup(460, 170, 0.9, cold=True))
            out.append(f'<g transform="translate(360 200) scale(0.7)">{sa.quill(0, 0, 40)}</g>')
        elif n == 3:  # close-up: the mended compass points upstream
            out += [sky("#CFEAD0", "#A7DC8E", "s")]
            out.append(brook(200, 50, 2131))
            out.append(compass_big(300, 130, 1.3, 45, steady=True))
            out.append('<path d="M400 60 L540 20" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" '
                       'stroke-dasharray="16 14" opacity="0.8"/>')
            out.append(sparkle(550, 20, 14))
        else:  # two-shot: setting off along the brook, basket and ledger
            out += [morning(2141), hill(150, "#A7DC8E", "#7DBF68", 3, 2142, 10), brook(190, 40, 2143)]
            out.append(mill_house(540, 120, 50, 36, "still"))
            out.append(figure("tavrin", 200, 100, 0.4, "neutral", "hold", "hold", props=(("book", (0, 200)),)))
            out.append(figure("nerel", 400, 96, 0.4, "smile", "rest", "cheer", lean=-4))
            out.append(g(356, 190, 0.8, '<path d="M-40 -20 L40 -20 L30 30 L-30 30 Z" fill="#C98F63" stroke="#8A5A3A" '
                                         'stroke-width="4"/><path d="M-30 -20 Q0 -60 30 -20" fill="none" stroke="#8A5A3A" '
                                         'stroke-width="6"/><path d="M-34 -18 L34 -18" stroke="#E8433A" stroke-width="6"/>'))
    elif e == 2:
        if n == 1:  # Nerel folds paper boats on the bank
            out += [morning(2201), brook(170, 80, 2202)]
            out.append(ground(170, "#8CCB7C", "#6AAE5E"))
            out.append(figure("nerel", 300, 110, 0.44, "smile", "front", "front"))
            for k, col in enumerate(("#FFFFFF", "#FFE9A8", "#F7C5D9")):
                out.append(paper_boat(120 + k * 60, 226, 0.7, col, (k - 1) * 8))
        elif n == 2:  # the boats stuck on the shallow stones
            out += [sky("#A8DDF5", "#F4FBFF", "s"), brook(80, 160, 2211, "#A8D8F0", "#7FB0D6")]
            for x, y in ((90, 170), (220, 200), (350, 160), (470, 210), (560, 150)):
                out.append(f'<ellipse cx="{x}" cy="{y + 10}" rx="46" ry="18" fill="#B8B0A0" stroke="#8A8270" stroke-width="4"/>')
            for x, y, a in ((220, 196, -14), (350, 154, 10), (470, 204, -6)):
                out.append(paper_boat(x, y, 0.7, "#FFFFFF", a))
        elif n == 3:  # close-up: a grey feather in a boat
            out += [sky("#BFE6FA", "#7FC8F0", "s")]
            out.append(brook(150, 120, 2221))
            out.append(paper_boat(300, 190, 2.0, "#FFFFFF", -4))
            out.append(feather(300, 110, 1.2, -70))
            out.append(speed_lines(300, 130, 16, 150, 280, "#FFFFFF", 0.5, 2222))
        else:  # the heron on a stone: the water is blocked upstream
            out += [morning(2231), brook(150, 100, 2232)]
            out.append('<ellipse cx="330" cy="210" rx="90" ry="30" fill="#B8B0A0" stroke="#8A8270" stroke-width="4"/>')
            out.append(heron(330, 210, 0.72))
            out.append(figure("tavrin", 80, 130, 0.3, "surprise", "rest", "rest"))
            out.append(figure("nerel", 520, 130, 0.32, "surprise", "rest", "raise"))
    elif e == 3:
        if n == 1:  # wide: the dark mouth of the reed tunnel
            out += [sky("#7FA8C8", "#CFE2EE", "s"), brook(190, 60, 2301, "#6AA0C8", "#4A80A8")]
            out.append('<path d="M120 200 Q120 20 300 20 Q480 20 480 200 Z" fill="#3E6A3E"/>')
            out.append('<path d="M200 200 Q200 80 300 80 Q400 80 400 200 Z" fill="#1C2A22"/>')
            out.append(reeds(100, 200, 220, 180, 2302))
            out.append(reeds(400, 520, 220, 180, 2303))
            out.append(reeds(0, 120, 260, 120, 2304))
            out.append(reeds(480, 600, 260, 120, 2305))
        elif n == 2:  # inside: cold torches on posts
            out += [sky("#1C2A22", "#2E4A36", "s"), reeds(0, 600, 120, 140, 2311, "#3E6A3E", "#2A4A2A")]
            out.append(brook(200, 60, 2312, "#2E4A66", "#1F3550"))
            for x in (100, 260, 420, 560):
                out.append(torch(x, 210, 0.9, lit=False))
        elif n == 3:  # Nerel lights the first torch with the spark from her jar
            out += [sky("#1C2A22", "#2E4A36", "s"), reeds(0, 600, 140, 150, 2321, "#3E6A3E", "#2A4A2A")]
            out.append(torch(270, 260, 1.2, lit=True))
            out.append(figure("nerel", 420, 110, 0.46, "smile", "raise", "rest", lean=-6))
            out.append(jar_spark(352, 96, 0.7))
            out.append(figure("tavrin", 90, 130, 0.34, "surprise", "rest", "rest"))
        else:  # the torches light a row down the tunnel, fireflies
            out += [sky("#1C2A22", "#2E4A36", "s"), reeds(0, 600, 110, 130, 2331, "#3E6A3E", "#2A4A2A")]
            out.append(brook(190, 70, 2332, "#3E6A96", "#2A4A70"))
            for k, x in enumerate((70, 190, 300, 400, 480, 545)):
                out.append(torch(x, 220 - k * 14, 0.9 - k * 0.1, lit=True))
            out.append(fireflies(2333, 14, 40, 560, 30, 180))
    elif e == 4:
        if n == 1:  # wide: the mill at the tunnel's end, its channel dry
            out += [morning(2401), hill(130, "#A7DC8E", "#7DBF68", 3, 2402, 8)]
            out.append(mill_house(300, 180, 160, 110, "still"))
            out.append('<path d="M-10 230 Q300 200 610 236 L610 270 L-10 270 Z" fill="#D9C9A8" stroke="#B8A880" stroke-width="4"/>')
            out.append('<path d="M60 246 q20 -6 40 0 M380 240 q24 -6 48 0" stroke="#B8A880" stroke-width="4" fill="none"/>')
        elif n == 2:  # the miller on a sack, sighing
            out += [sky("#F1E4D0", "#E9CFA6", "s")]
            out.append('<rect x="-10" y="200" width="620" height="70" fill="#C9B08A"/>')
            out.append(sack(420, 220, 1.3))
            out.append(sack(520, 224, 1.1))
            out.append(miller(300, 96, 0.56, "sad"))
            out.append(sack(300, 276, 1.3))
            out.append(figure("tavrin", 80, 120, 0.3, "worry", "rest", "rest"))
        elif n == 3:  # close-up: a basket of blue stones
            out += [sky("#E9CFA6", "#C9B08A", "s")]
            out.append(glow(300, 140, 160, "#9FD3F2", 0.4))
            out.append(blue_stones(300, 200, 2.0))
        else:  # Tavrin writes in the ledger: find the water
            out += [sky("#F6E3C4", "#FFF6E6", "s")]
            out.append(figure("tavrin", 300, 90, 0.5, "neutral", "hold", "hold", props=(("book", (0, 200)),)))
            out.append(f'<g transform="translate(380 150) scale(0.45)">{sa.quill(0, 0, 30)}</g>')
            out.append(ink_ribbon("M200 220 Q300 240 420 220", "#7FD6FF", 4))
    elif e == 5:
        if n == 1:  # wide: the dam across the brook, the water pooled behind
            out += [morning(2501), hill(110, "#A7DC8E", "#7DBF68", 3, 2502, 8)]
            out.append('<rect x="-10" y="120" width="620" height="70" fill="#7FC8F0" stroke="#4FA3D6" stroke-width="4"/>')
            out.append(dam(300, 200, 460, 90, 2503))
            out.append(brook(200, 40, 2504, "#A8D8F0", "#7FB0D6"))
            out.append(ground(240, "#8CCB7C", "#6AAE5E"))
        elif n == 2:  # close-up: lost things caught in the dam
            out += [sky("#9A6A44", "#7A5A3A", "s")]
            out.append(dam(300, 300, 760, 300, 2511, things=False))
            out.append(boot(100, 150, 1.4, -14))
            out.append(spoon(220, 120, 1.6, 50))
            out.append(kite(360, 110, 1.3, 18))
            out.append(umbrella(500, 150, 1.2, -12))
        elif n == 3:  # Tavrin rolls up his sleeves
            out += [morning(2521), dam(300, 270, 700, 120, 2522, things=False)]
            out.append(figure("tavrin", 300, 90, 0.5, "anger", "hip", "raise"))
        else:  # Nerel: wait! small eyes blink between the sticks
            out += [sky("#5A3F26", "#3B2A20", "s"), dam(300, 300, 760, 320, 2531, things=False)]
            for x, y in ((200, 130), (320, 160), (430, 120)):
                out.append(f'<ellipse cx="{x}" cy="{y}" rx="36" ry="24" fill="#1C140E"/>'
                           f'<circle cx="{x - 12}" cy="{y}" r="7" fill="#FFFFFF"/><circle cx="{x + 12}" cy="{y}" r="7" '
                           f'fill="#FFFFFF"/><circle cx="{x - 11}" cy="{y + 1}" r="3.5" fill="#1C140E"/>'
                           f'<circle cx="{x + 13}" cy="{y + 1}" r="3.5" fill="#1C140E"/>')
            out.append(figure("nerel", 530, 110, 0.4, "surprise", "rest", "raise", lean=-6))
    elif e == 6:
        if n == 1:  # the mother otter stands on the dam
            out += [morning(2601), dam(300, 250, 700, 110, 2602, things=True)]
            out.append(otter(300, 150, 0.8, "up"))
            out.append(figure("tavrin", 80, 140, 0.28, "surprise", "rest", "rest"))
            out.append(figure("nerel", 520, 140, 0.28, "surprise", "rest", "rest"))
        elif n == 2:  # close-up: the pups learning to swim in the calm pool
            out += [sky("#BFE6FA", "#9FD3F2", "s"), '<rect x="-10" y="90" width="620" height="190" fill="#7FC8F0"/>']
            out.append(reeds(0, 600, 100, 80, 2611))
            for x, y, a in ((170, 150, -6), (300, 180, 4), (430, 146, 8)):
                out.append(otter(x, y, 0.7, "swim", a))
            for x in (120, 260, 380, 520):
                out.append(f'<path d="M{x} 230 q14 -6 28 0 q14 6 28 0" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
                           f'stroke-linecap="round" opacity="0.75"/>')
        elif n == 3:  # Tavrin lowers his hands, thinking
            out += [sky("#A8DDF5", "#F4FBFF", "s"), dam(300, 290, 760, 120, 2621, things=False)]
            out.append(figure("tavrin", 300, 100, 0.54, "worry", "chin", "rest"))
        else:  # Nerel kneels and offers bread; the otter takes it
            out += [morning(2631), ground(190, "#8CCB7C", "#6AAE5E")]
            out.append(figure("nerel", 210, 110, 0.44, "smile", "rest", "reach", lean=8))
            out.append(f'<path d="M{pts(318, 172)} Q330 156 350 164 Q360 180 340 186 Q320 190 318 172 Z" fill="#E8A656" '
                       f'stroke="#B07A32" stroke-width="3"/>')
            out.append(otter(420, 240, 0.8, "up"))
            out.append(sparkle(380, 120, 10))
    elif e == 7:
        if n == 1:  # close-up: Tavrin's plan in the ledger, lines and arrows only
            out += [sky("#FFF6E6", "#F6E3C4", "s")]
            out.append(f'<g transform="translate(300 140) scale(2.6)">{sa.book(0, 0)}</g>')
            out.append('<path d="M90 90 Q150 130 200 120 Q240 110 260 160" fill="none" stroke="#2E86DE" stroke-width="8" '
                       'stroke-linecap="round"/><path d="M200 120 Q230 70 270 80" fill="none" stroke="#2E86DE" stroke-width="5" '
                       'stroke-dasharray="10 8"/><circle cx="140" cy="118" r="22" fill="none" stroke="#3DB54A" stroke-width="5"/>'
                       '<path d="M380 100 L520 100 M380 140 L500 140 M380 180 L470 180" stroke="#7FA6D8" stroke-width="6" '
                       'stroke-linecap="round"/><path d="M258 150 l10 12 l10 -14" fill="none" stroke="#E8433A" stroke-width="5"/>')
        elif n == 2:  # the old sluice gate at the fork, rusted shut
            out += [morning(2721), hill(120, "#A7DC8E", "#7DBF68", 3, 2722, 8)]
            out.append(brook(170, 70, 2723))
            out.append(sluice_gate(300, 220, 0.8, 0.0, rusty=True))
            out.append(tree(60, 160, 0.5))
        elif n == 3:  # the two push the wheel; it won't move
            out += [sky("#A8DDF5", "#F4FBFF", "s")]
            out.append(sluice_gate(300, 330, 1.3, 0.0, rusty=True))
            out.append(figure("tavrin", 140, 100, 0.4, "anger", "rest", "reach", lean=10))
            out.append(figure("nerel", 460, 100, 0.4, "worry", "reach", "rest", lean=-10))
            out.append(sweat_drop(200, 70, 1.2) + sweat_drop(520, 66, 1.0))
        else:  # the otter family comes to push too
            out += [morning(2731), sluice_gate(300, 250, 0.9, 0.05, rusty=True)]
            out.append(figure("tavrin", 120, 130, 0.3, "smile", "rest", "reach", lean=8))
            out.append(figure("nerel", 480, 130, 0.3, "smile", "reach", "rest", lean=-8))
            for x, s in ((220, 0.5), (380, 0.46), (420, 0.3), (190, 0.3)):
                out.append(otter(x, 252, s, "up"))
    elif e == 8:
        if n == 1:  # inside the sluice house: an old chest
            out += [sky("#8A6A50", "#5A4030", "s"), '<rect x="-10" y="190" width="620" height="80" fill="#6E4A2E"/>']
            out.append('<rect x="230" y="20" width="140" height="90" rx="8" fill="#BFE6FA" stroke="#8A5A3A" stroke-width="8"/>')
            out.append(glow(300, 160, 160, "#FFE58A", 0.35))
            out.append(chest(300, 230, 1.0, open_=False))
            out.append(figure("nerel", 500, 110, 0.34, "surprise", "rest", "rest"))
        elif n == 2:  # close-up: gold bars gleam in the open chest
            out += [sky("#5A4030", "#3B2A20", "s")]
            out.append(chest(300, 300, 2.2, open_=True))
            for x, y in ((150, 60), (460, 50), (380, 120)):
                out.append(sparkle(x, y, 14))
        elif n == 3:  # Nerel sets the bars on the weighing pan
            out += [sky("#8A6A50", "#5A4030", "s"), '<rect x="-10" y="16" width="620" height="16" fill="#9A6A44"/>']
            out.append(weigh_pan(200, 24, 1.0, bars=4, low=True))
            out.append(figure("nerel", 380, 110, 0.42, "smile", "reach", "rest", lean=-8))
            out.append(gold_bar(260, 150, 0.8, 10))
        else:  # the gate rises and the water rushes down the side channel
            out += [morning(2831), hill(120, "#A7DC8E", "#7DBF68", 3, 2832, 8)]
            out.append(sluice_gate(300, 200, 0.8, 1.0, rusty=False))
            out.append('<path d="M250 200 Q300 180 350 200 L420 270 L180 270 Z" fill="#7FC8F0" stroke="#4FA3D6" stroke-width="4"/>')
            out.append(speed_lines(300, 200, 14, 60, 150, "#FFFFFF", 0.8, 2833))
            out.append(figure("tavrin", 80, 130, 0.3, "surprise", "rest", "rest"))
            out.append(figure("nerel", 520, 130, 0.3, "smile", "rest", "cheer"))
    elif e == 9:
        if n == 1:  # wide: the wheel spins, splashing
            out += [morning(2901), hill(120, "#A7DC8E", "#7DBF68", 3, 2902, 8)]
            out.append(mill_house(260, 200, 170, 120, "turning"))
            out.append(brook(200, 70, 2903))
        elif n == 2:  # the miller laughs and dances, flour flying
            out += [sky("#FFF1D6", "#F6E3C4", "s")]
            out.append(falling(2911, 30, 0, 200, ("#FFFFFF", "#F4F1EA")))
            out.append(miller(300, 100, 0.62, "happy"))
            out.append(figure("nerel", 520, 120, 0.32, "smile", "rest", "cheer"))
        elif n == 3:  # close-up: blue powder from the millstones
            out += [sky("#E9CFA6", "#C9B08A", "s")]
            out.append(millstones(300, 140, 1.4, powder=True))
            out.append(glow(300, 200, 140, "#9FD3F2", 0.45))
        else:  # the pups play in their calm pool
            out += [sky("#BFE6FA", "#9FD3F2", "s"), '<rect x="-10" y="100" width="620" height="180" fill="#7FC8F0"/>']
            out.append(dam(300, 120, 700, 60, 2931, things=True))
            for x, y, a in ((150, 170, -12), (290, 200, 10), (450, 170, -4)):
                out.append(otter(x, y, 0.62, "swim", a))
            out.append(sparkle(220, 150, 10) + sparkle(380, 140, 8))
    else:
        if n == 1:  # at sunset, rafting home with sacks of blue
            out += [dusk(), hill(130, "#7A6E9E", "#5E5480", 3, 3001, 8)]
            out.append(brook(170, 80, 3002, "#6A8FC0", "#4A6FA0"))
            out.append(raft(300, 200, 1.0))
            out.append(sack(230, 190, 0.6, blue=True) + sack(370, 190, 0.6, blue=True))
            out.append(figure("tavrin", 180, 130, 0.22, "smile", "rest", "rest"))
            out.append(figure("nerel", 420, 130, 0.22, "smile", "rest", "wave"))
        elif n == 2:  # close-up: the inkwell deep blue again
            out += [sky("#F6E3C4", "#FFF6E6", "s"), desk(180)]
            out.append(ink_cup(300, 160, 1.6, cold=False))
            out.append(paper(130, 220, 160, 70, -6, 3, done=True))
        elif n == 3:  # the otters wave goodbye from their pool
            out += [dusk(), '<rect x="-10" y="120" width="620" height="160" fill="#6A8FC0"/>']
            out.append(reeds(0, 600, 130, 90, 3021, "#4A6A4A", "#2E4A2E"))
            out.append(otter(240, 170, 0.8, "up"))
            out.append(otter(340, 200, 0.5, "swim"))
            out.append(otter(420, 200, 0.5, "swim", 8))
        else:  # Nerel holds up the brass key with its lantern tag
            out += [dusk("#4A4F8E", "#F6A77E")]
            out.append(glow(330, 110, 130, "#FFE58A", 0.5))
            out.append(figure("nerel", 190, 100, 0.5, "smile", "rest", "raise"))
            out.append(brass_key(335, 80, 1.1, 0, tag=False))
            out.append('<path d="M272 96 L272 128" stroke="#B02E27" stroke-width="3"/>'
                       '<rect x="244" y="128" width="56" height="70" rx="8" fill="#FFF6E6" stroke="#B89A6E" stroke-width="4"/>')
            out.append(paper_lantern_shape(272, 160, 0.42, "#E8433A", False, False))
            out.append(sparkle(470, 40, 14))
    return out


def cut_ch3(e, n):
    out = []
    if e == 1:
        if n == 1:  # wide: Lantern Row at dusk, its lanterns dark
            out.append(row_street(3101, lit=0, blank=True))
        elif n == 2:  # close-up: the key in an old door's lock
            out += [sky("#8A7A6A", "#6A5A4A", "s")]
            out.append('<rect x="-10" y="-10" width="620" height="290" fill="#7A4E34"/>')
            out.append('<path d="M100 0 L100 270 M500 0 L500 270" stroke="#5A3A26" stroke-width="6"/>')
            out.append('<rect x="260" y="70" width="80" height="120" rx="14" fill="#E0B450" stroke="#A87E24" stroke-width="6"/>')
            out.append(brass_key(330, 130, 1.0, 0, tag=True))
            out.append(cobweb(0, 0, 90) + cobweb(600, 0, 90, flip=True))
        elif n == 3:  # inside the lamplighter's shop: folded lanterns, cobwebs
            out += [sky("#6A5A4A", "#8A7A6A", "s")]
            for row, y in enumerate((60, 130, 200)):
                out.append(f'<rect x="-10" y="{y + 34}" width="620" height="10" fill="#9A6A44" stroke="#6E4A2E" stroke-width="3"/>')
                for k in range(9):
                    out.append(paper_lantern_shape(40 + k * 66 + (row % 2) * 20, y, 0.28, "#F4F1EA"))
            out.append(cobweb(0, 0, 110) + cobweb(600, 0, 80, flip=True))
            out.append(glow(300, 40, 160, "#FFE58A", 0.3))
        else:  # Nerel sneezes in the dust; Tavrin holds up a lantern
            out += [sky("#6A5A4A", "#8A7A6A", "s")]
            out.append(falling(3141, 40, 0, 260, ("#D9D0C0", "#C9C0B0")))
            out.append(figure("tavrin", 180, 100, 0.44, "neutral", "rest", "raise"))
            out.append(paper_lantern_shape(236, 50, 0.4, "#F4F1EA"))
            out.append(figure("nerel", 430, 104, 0.44, "surprise", "front", "rest", lean=10))
            out.append(speed_lines(430, 110, 12, 70, 110, "#FFFFFF", 0.6, 3142))
    elif e == 2:
        if n == 1:  # close-up: a blank paper lantern
            out += [sky("#6A5A4A", "#8A7A6A", "s")]
            out.append(paper_lantern_shape(300, 130, 1.6, "#F4F1EA"))
        elif n == 2:  # the lamplighter's book open, a lantern for every house
            out += [sky("#8A7A6A", "#6A5A4A", "s"), desk(200)]
            out.append(big_book(300, 130, 0.95, "lanterns"))
        elif n == 3:  # Tavrin reads, serious
            out += [sky("#6A5A4A", "#8A7A6A", "s")]
            out.append(figure("tavrin", 300, 90, 0.52, "neutral", "hold", "hold", props=(("book", (0, 200)),)))
            out.append(glow(300, 190, 110, "#FFE58A", 0.4))
        else:  # Nerel counts the lanterns along the row
            out.append(row_street(3231, lit=0, blank=True, strings=3))
            out.append(figure("nerel", 480, 130, 0.4, "surprise", "rest", "point", lean=-6))
            for k in range(4):
                out.append(question(120 + k * 70, 150 + (k % 2) * 20, 26))
    elif e == 3:
        if n == 1:  # paint pots: jam red, ink blue and the rest
            out += [sky("#F6E3C4", "#FFF6E6", "s"), desk(170)]
            for k, kind in enumerate(("red", "yellow", "green", "blue", "purple")):
                f, l = sa.BLOCK_COLOURS[kind]
                out.append(paint_pot(80 + k * 110, 200, 1.0, f, l))
        elif n == 2:  # Nerel paints a lantern red
            out += [sky("#F6E3C4", "#FFF6E6", "s")]
            out.append(paper_lantern_shape(220, 130, 1.1, "#E8433A"))
            out.append(figure("nerel", 420, 100, 0.46, "smile", "reach", "rest", lean=-6))
            out.append(f'<g transform="translate(300 160) rotate(-40)"><rect x="-4" y="-60" width="8" height="70" fill="#9A6A44"/>'
                       f'<path d="M-8 10 L8 10 L4 30 L-4 30 Z" fill="#E8433A"/></g>')
        elif n == 3:  # a wrong colour slides off
            out += [sky("#F6E3C4", "#FFF6E6", "s")]
            out.append(paper_lantern_shape(300, 120, 1.3, "#E8433A"))
            out.append('<path d="M270 60 Q260 120 266 190 Q270 230 262 260 M300 50 Q310 120 304 200 Q300 240 310 270" '
                       'fill="none" stroke="#8E44AD" stroke-width="10" stroke-linecap="round" opacity="0.85"/>')
            out.append(f'<ellipse cx="290" cy="262" rx="60" ry="10" fill="#8E44AD" opacity="0.6"/>')
            out.append(figure("nerel", 520, 120, 0.3, "surprise", "rest", "rest"))
        else:  # coloured lanterns drying on a string
            out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(480, 40, 0.4)]
            out.append(row_houses(270, 3331, 0.9))
            out.append(lantern_string(-10, 40, 610, 50, 16, 7, 0, 0.5, False, False, 0))
    elif e == 4:
        if n == 1:  # the baker tells of his first loaf
            out += [sky("#FFF1D6", "#F6E3C4", "s"), bakery(120, 270, 200, 230)]
            out.append(baker(330, 100, 0.6, sad=False))
            out.append(falling(3411, 12, 60, 200, ("#FFFFFF",)))
            out.append(f'<path d="M440 200 Q460 150 520 160 Q560 176 540 210 Z" fill="#E8A656" stroke="#B07A32" stroke-width="4"/>')
        elif n == 2:  # Tavrin writes the story on a red lantern
            out += [sky("#F6E3C4", "#FFF6E6", "s")]
            out.append(paper_lantern_shape(400, 130, 1.1, "#E8433A", False, True))
            out.append(figure("tavrin", 180, 100, 0.46, "neutral", "rest", "hold", props=(("quill_w", "R"),)))
        elif n == 3:  # the miller arrives with a sack on his back
            out += [dusk("#6A6FB0", "#F6A77E"), row_houses(230, 3431, 0.9)]
            out.append(ground(230, "#C9B8A0", "#A8957A"))
            out.append(sack(230, 150, 0.9, blue=True))
            out.append(miller(300, 110, 0.5, "happy"))
            out.append(figure("tavrin", 520, 120, 0.3, "smile", "rest", "rest"))
        else:  # children line up, each with a story
            out += [dusk("#6A6FB0", "#F6A77E"), row_houses(230, 3441, 0.9)]
            out.append(ground(230, "#C9B8A0", "#A8957A"))
            for k, (shirt, hair) in enumerate((("#3DB54A", "#5A3F26"), ("#F5C919", "#2B2B45"), ("#8E44AD", "#B8502F"),
                                                ("#2E86DE", "#7A5A3A"))):
                out.append(child(140 + k * 100, 150 - (k % 2) * 6, 0.5, shirt, hair))
            out.append(figure("nerel", 540, 120, 0.3, "smile", "rest", "wave"))
    elif e == 5:
        if n == 1:  # Nerel's taper, and the lantern will not catch
            out += [night(3501)]
            out.append(paper_lantern_shape(220, 120, 1.0, "#F5C919", False, True))
            out.append(figure("nerel", 430, 110, 0.44, "worry", "reach", "rest", lean=-8))
            out.append(f'<g transform="translate(300 150) rotate(-50)"><rect x="-4" y="-60" width="8" height="60" fill="#F4F1EA"/>'
                       f'</g><path d="M270 120 q-6 -16 4 -26" fill="none" stroke="#C9C9D6" stroke-width="4"/>')
        elif n == 2:  # close-up: the book's last page, the cave and the glowing stone
            out += [sky("#8A7A6A", "#6A5A4A", "s")]
            out.append(big_book(300, 140, 1.05, "cave"))
        elif n == 3:  # the two look at each other
            out += [night(3521)]
            out.append(figure("tavrin", 190, 110, 0.52, "neutral", "rest", "rest", lean=6))
            out.append(figure("nerel", 420, 110, 0.52, "smile", "rest", "cheer", lean=-6))
        else:  # the cave mouth below the hill at night
            out += [night(3541), moon(520, 40, 22, "#263A6A"), hill(90, "#33477E", "#263866", 2, 3542, 14)]
            out.append('<path d="M180 270 Q190 120 300 110 Q410 120 420 270 Z" fill="#6A6278" stroke="#4A4258" stroke-width="6"/>')
            out.append('<path d="M230 270 Q240 170 300 164 Q360 170 370 270 Z" fill="#15121C"/>')
            out.append(glow(300, 230, 60, "#9FE3FF", 0.35))
    elif e == 6:
        if n == 1:  # a cave hall of doors, open and shut in turn
            out.append(cave_wall())
            for k, x in enumerate((90, 210, 330, 450, 560)):
                out.append(cave_door(x, 250, 70, 150, open_=k % 2 == 0))
        elif n == 2:  # Tavrin counts the rhythm, Nerel eager
            out.append(cave_wall())
            out.append(figure("tavrin", 200, 100, 0.5, "neutral", "chin", "rest"))
            out.append(figure("nerel", 430, 104, 0.46, "smile", "front", "front", lean=-4))
            for k in range(3):
                out.append(f'<circle cx="{300 + k * 24}" cy="40" r="8" fill="#FFFFFF" opacity="{0.4 + k * 0.25}"/>')
        elif n == 3:  # the dash through an open door
            out.append(cave_wall())
            out.append(cave_door(380, 260, 170, 220, open_=True))
            out.append(figure("nerel", 360, 110, 0.34, "smile", "cheer", "rest", lean=14))
            out.append(figure("tavrin", 180, 116, 0.36, "surprise", "rest", "point", lean=12))
            out.append(speed_lines(300, 130, 16, 160, 300, "#FFFFFF", 0.3, 3631))
        else:  # a chamber full of glowing stones
            out.append(cave_wall("#2A3050", "#1C2238"))
            out.append(glow(300, 160, 260, "#9FE3FF", 0.4))
            rnd = random.Random(3641)
            for _ in range(22):
                out.append(glow_stone(rnd.uniform(30, 570), rnd.uniform(150, 250), rnd.uniform(0.8, 1.6)))
            out.append(sparkle(300, 60, 14) + sparkle(120, 90, 8) + sparkle(480, 80, 10))
    elif e == 7:
        if n == 1:  # a shadow behind the glowing stones
            out.append(cave_wall("#2A3050", "#1C2238"))
            out.append(glow(300, 160, 200, "#9FE3FF", 0.3))
            out.append(ink_shadow(330, 220, 0.7, wave=False))
            rnd = random.Random(3711)
            for _ in range(14):
                out.append(glow_stone(rnd.uniform(30, 570), rnd.uniform(200, 250), rnd.uniform(0.9, 1.4)))
            out.append(figure("nerel", 530, 130, 0.32, "surprise", "rest", "rest"))
        elif n == 2:  # close-up: the shadow's bright eyes, waving
            out += [sky("#22305E", "#3B4E86", "s"), glow(300, 150, 180, "#9FE3FF", 0.35)]
            out.append(ink_shadow(300, 300, 1.5, wave=True))
        elif n == 3:  # Nerel hugs the shadow, Tavrin smiles
            out.append(cave_wall("#2A3050", "#1C2238"))
            out.append(glow(340, 160, 160, "#9FE3FF", 0.3))
            out.append(ink_shadow(400, 240, 0.8, wave=False, lean=-8))
            out.append(figure("nerel", 330, 110, 0.42, "smile", "front", "front", lean=10))
            out.append(figure("tavrin", 110, 110, 0.4, "smile", "rest", "rest"))
        else:  # the shadow fills a bag with glowing stones
            out.append(cave_wall("#2A3050", "#1C2238"))
            out.append(ink_shadow(220, 240, 0.8, wave=True))
            out.append(light_bag(380, 250, 1.3, open_=True))
    elif e == 8:
        if n == 1:  # leaving the caves with bags, the shadow leads
            out += [night(3801), hill(150, "#33477E", "#263866", 2, 3802, 10)]
            out.append('<path d="M-20 270 Q0 120 100 120 Q200 130 200 270 Z" fill="#6A6278" stroke="#4A4258" stroke-width="6"/>')
            out.append('<path d="M20 270 Q30 170 100 166 Q160 172 170 270 Z" fill="#15121C"/>')
            out.append(ink_shadow(500, 230, 0.5, wave=True))
            out.append(figure("nerel", 390, 130, 0.3, "smile", "rest", "hold"))
            out.append(light_bag(420, 220, 0.6, open_=False))
            out.append(figure("tavrin", 270, 130, 0.3, "neutral", "rest", "hold"))
            out.append(light_bag(300, 220, 0.6, open_=False))
        elif n == 2:  # close-up: a bag opens, light spills out
            out += [sky("#22305E", "#3B4E86", "s")]
            out.append(light_bag(300, 260, 2.4, open_=True))
            out.append(sparkle(180, 60, 12) + sparkle(430, 50, 10))
        elif n == 3:  # a glowing stone at every door
            out.append(row_street(3831, lit=0, blank=False, dusk_sky=False, strings=1))
            for x in (120, 330, 500):
                out.append(glow_stone(x, 200, 1.0))
                out.append(glow(x, 200, 40, "#9FE3FF", 0.6))
            out.append(child(230, 150, 0.4, "#F5C919", "#2B2B45"))
            out.append(figure("nerel", 420, 130, 0.3, "smile", "reach", "rest"))
        else:  # one lantern still blank: Tavrin's own house
            out += [night(3841)]
            out.append(lantern_string(-10, 30, 610, 40, 10, 8, -1, 0.26, False, True, 3))
            out.append(paper_lantern_shape(300, 150, 0.8, "#F4F1EA"))
            out.append(figure("tavrin", 470, 120, 0.38, "worry", "rest", "rest"))
    elif e == 9:
        if n == 1:  # Tavrin before the blank lantern, quill in hand
            out += [night(3901)]
            out.append(paper_lantern_shape(420, 120, 1.0, "#F4F1EA"))
            out.append(figure("tavrin", 200, 100, 0.48, "worry", "rest", "hold", props=(("quill_w", "R"),)))
        elif n == 2:  # close-up: Tavrin's face
            out += [sky("#1C2A52", "#3B4E86", "s")]
            out.append(figure("tavrin", 300, 150, 0.9, "worry", "rest", "rest"))
        elif n == 3:  # Nerel sits by him on the steps under the stars
            out += [night(3921), steps(150)]
            out.append(figure("tavrin", 240, 120, 0.38, "neutral", "front", "front"))
            out.append(figure("nerel", 370, 124, 0.38, "smile", "chest", "rest", lean=-8))
            out.append('<rect x="-10" y="210" width="620" height="60" fill="#B8B0A0" stroke="#8A8270" stroke-width="3"/>')
        else:  # Tavrin writes the first line and the ink glows blue
            out += [night(3931)]
            out.append(paper_lantern_shape(380, 120, 1.1, "#F4F1EA", False, True))
            out.append(ink_ribbon("M330 110 q20 -10 40 0 t40 0", "#7FD6FF", 5))
            out.append(glow(380, 120, 120, "#9FE3FF", 0.4))
            out.append(figure("tavrin", 160, 100, 0.46, "smile", "rest", "hold", props=(("quill_w", "R"),)))
    else:
        if n == 1:  # wide: Lantern Row lights up at dusk
            out.append(row_street(4001, lit=-1, strings=3))
        elif n == 2:  # the baker, the miller and the children walk beneath their stories
            out.append(row_street(4011, lit=-1, strings=1, lantern_s=0.3))
            out.append(baker(130, 150, 0.36, sad=False))
            out.append(miller(260, 150, 0.36, "happy"))
            out.append(child(370, 176, 0.36, "#3DB54A", "#5A3F26"))
            out.append(child(450, 180, 0.34, "#F5C919", "#2B2B45"))
            out.append(otter(540, 250, 0.5, "up"))
        elif n == 3:  # the shadow with its own lantern, the heron on a roof
            out.append(row_street(4021, lit=-1, strings=1, lantern_s=0.24))
            out.append(heron(520, 166, 0.5))
            out.append(ink_shadow_lantern(260, 250, 0.9))
        else:  # the hill lantern answers; the two above the lit town, the ledger closed
            out += [sky("#3A3F7E", "#F6A77E", "s"), stars(14, 4031, 0, 80)]
            out.append(hill(150, "#5E5A9A", "#4A4680", 3, 4032, 10))
            out.append(lit_tower(480, 150, 0.4))
            out.append(town(250, 4033, lit=True, scale=0.45, tower=False))
            out.append(lantern_string(-10, 200, 610, 204, 6, 14, -1, 0.12, False, False, 1))
            out.append(figure("tavrin", 170, 110, 0.34, "smile", "hold", "hold", props=(("book", (0, 200)),)))
            out.append(figure("nerel", 300, 110, 0.34, "smile", "rest", "wave", lean=-4))
    return out


LATER_CUT_NOTES = {
    2: {1: ["the mill upstream, its wheel still", "close-up: the thin ink, a pale line",
            "close-up: the mended compass points upstream", "setting off along the brook, basket and ledger"],
        2: ["Nerel folds paper boats on the bank", "the boats stuck on the shallow stones",
            "close-up: a grey feather in a boat", "the heron on a stone"],
        3: ["the dark mouth of the reed tunnel", "cold torches on posts",
            "Nerel lights the first torch from her jar", "the torches lit down the tunnel, fireflies"],
        4: ["the mill, its channel dry", "the miller sighs on a sack", "close-up: a basket of blue stones",
            "Tavrin writes in the ledger"],
        5: ["the dam across the brook", "close-up: lost things in the dam", "Tavrin rolls up his sleeves",
            "small eyes blink between the sticks"],
        6: ["the mother otter stands on the dam", "close-up: the pups learn to swim",
            "Tavrin lowers his hands, thinking", "Nerel offers bread, the otter takes it"],
        7: ["close-up: Tavrin's plan in the ledger", "the old sluice gate at the fork, rusted shut",
            "the two push the wheel, it won't move", "the otter family pushes too"],
        8: ["inside the sluice house, an old chest", "close-up: gold bars in the open chest",
            "Nerel sets the bars on the weighing pan", "the gate rises, water rushes down the side"],
        9: ["the wheel spins, splashing", "the miller dances, flour flying", "close-up: blue powder from the millstones",
            "the pups play in their calm pool"],
        10: ["rafting home at sunset with sacks of blue", "close-up: the inkwell deep blue again",
             "the otters wave goodbye", "Nerel holds up the brass key with its lantern tag"]},
    3: {1: ["Lantern Row at dusk, its lanterns dark", "close-up: the key in an old lock",
            "the lamplighter's shop, folded lanterns", "Nerel sneezes, Tavrin holds up a lantern"],
        2: ["close-up: a blank paper lantern", "the lamplighter's book, a lantern for every house",
            "Tavrin reads", "Nerel counts the lanterns along the row"],
        3: ["paint pots", "Nerel paints a lantern red", "a wrong colour slides off",
            "coloured lanterns drying on a string"],
        4: ["the baker tells of his first loaf", "Tavrin writes the story on a red lantern",
            "the miller arrives with a sack", "children line up with their stories"],
        5: ["the lantern will not catch", "close-up: the book's page, a cave and a glowing stone",
            "the two look at each other", "the cave mouth below the hill at night"],
        6: ["a cave hall of doors", "Tavrin counts the rhythm", "the dash through an open door",
            "a chamber of glowing stones"],
        7: ["a shadow behind the stones", "close-up: the ink shadow waves", "Nerel hugs the shadow",
            "the shadow fills a bag with glowing stones"],
        8: ["leaving the caves with bags", "close-up: a bag opens, light spills out",
            "a glowing stone at every door", "one lantern still blank"],
        9: ["Tavrin before the blank lantern", "close-up: Tavrin's worried face", "Nerel sits by him on the steps",
            "the first line, the ink glows blue"],
        10: ["Lantern Row lights up at dusk", "the town walks beneath its stories",
             "the shadow with its own lantern, the heron on a roof", "the hill lantern answers, the ledger closed"]},
}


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
    elif name == "bg_mill_brook":  # the mill brook in the morning, the mill upstream
        out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(120, 150, 50), cloud(480, 170, 1.0), cloud(240, 300, 0.7),
                hill(560, "#A7DC8E", "#7DBF68", 3, 3131, 30)]
        out.append(mill_house(470, 640, 200, 150, "turning"))
        out.append(river(660, 140, seed=3132))
        out.append(reeds(0, 200, 820, 140, 3133))
        out.append(bg_ground(820, "#8CCB7C", "#6AAE5E"))
        out.append(sa._meadow(3134, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
    elif name == "bg_reed_tunnel":  # the reed tunnel, its torches lit
        out += [sky("#1C2A22", "#2E4A36", "s"), reeds(0, 720, 700, 560, 3141, "#3E6A3E", "#2A4A2A")]
        out.append(river(700, 160, "#3E6A96", "#2A4A70", 3142))
        for k, x in enumerate((90, 250, 400, 520, 610)):
            out.append(torch(x, 760 - k * 40, 1.6 - k * 0.22, lit=True))
        out.append(fireflies(3143, 30, 20, 700, 100, 600))
        out.append(bg_ground(840, "#2E4A36", "#1C2A22"))
    elif name == "bg_mill":  # inside the mill: millstones, sacks of blue
        out += [sky("#F1E4D0", "#E9CFA6", "s")]
        out.append('<rect x="-10" y="80" width="740" height="26" fill="#9A6A44" stroke="#6E4A2E" stroke-width="5"/>')
        out.append('<rect x="260" y="160" width="200" height="150" rx="10" fill="#BFE6FA" stroke="#8A5A3A" stroke-width="10"/>')
        out.append(millstones(360, 640, 1.8, powder=True))
        for x, s_ in ((110, 1.6), (610, 1.5), (680, 1.1)):
            out.append(sack(x, 800, s_, blue=True))
        out.append('<rect x="-10" y="800" width="740" height="490" fill="#C9B08A" stroke="#A8906A" stroke-width="5"/>')
    elif name == "bg_otter_pool":  # the dam of lost things and the otters' calm pool
        out += [sky("#9ED8FF", "#EAF8FF", "s"), sun(600, 140, 46), cloud(200, 180, 0.9),
                hill(480, "#A7DC8E", "#7DBF68", 3, 3151, 30)]
        out.append('<rect x="-10" y="500" width="740" height="340" fill="#7FC8F0" stroke="#4FA3D6" stroke-width="5"/>')
        out.append(dam(360, 620, 720, 150, 3152))
        for x, a_ in ((200, -8), (360, 6), (520, -4)):
            out.append(otter(x, 700, 1.0, "swim", a_))
        out.append(reeds(0, 720, 840, 120, 3153))
        out.append(bg_ground(830, "#8CCB7C", "#6AAE5E"))
    elif name == "bg_sluice":  # the old sluice gate at the fork
        out += [sky("#A8DDF5", "#F4FBFF", "s"), cloud(520, 160, 1.0), hill(520, "#A7DC8E", "#7DBF68", 3, 3161, 30)]
        out.append(river(580, 220, seed=3162))
        out.append(sluice_gate(360, 780, 1.8, 1.0, rusty=False))
        out.append(tree(80, 600, 1.0))
        out.append(bg_ground(830, "#8CCB7C", "#6AAE5E"))
    elif name == "bg_lantern_row":  # Lantern Row at dusk
        out += [sky("#4A4F8E", "#F6A77E", "s"), stars(20, 3171, 0, 300)]
        out.append(row_houses(820, 3172, 2.0))
        for k in range(3):
            y0 = 140 + k * 150
            out.append(lantern_string(-10, y0, 730, y0 + 10, 30, 6 + k, 0, 0.6 - k * 0.1, True, False, k))
        out.append(bg_ground(820, "#C9B8A0", "#A8957A"))
    elif name == "bg_lamp_shop":  # the lamplighter's shop: shelves of folded lanterns, the book
        out += [sky("#6A5A4A", "#8A7A6A", "s")]
        for row, y in enumerate((160, 330, 500)):
            out.append(f'<rect x="-10" y="{y + 80}" width="740" height="16" fill="#9A6A44" stroke="#6E4A2E" stroke-width="4"/>')
            for k in range(6):
                out.append(paper_lantern_shape(60 + k * 120 + (row % 2) * 40, y, 0.6,
                                               "#F4F1EA" if (k + row) % 3 else LANTERN_COLOURS[(k + row) % 6]))
        out.append(cobweb(0, 0, 200) + cobweb(720, 0, 160, flip=True))
        out.append(desk(760))
        out.append(big_book(360, 860, 1.3, "lanterns"))
    elif name == "bg_caves":  # the cave hall of doors, glowing stones
        out.append(cave_wall("#2A3050", "#1C2238"))
        for k, x in enumerate((110, 360, 610)):
            out.append(cave_door(x, 720, 160, 360, open_=k != 1))
        rnd = random.Random(3181)
        for _ in range(26):
            out.append(glow_stone(rnd.uniform(20, 700), rnd.uniform(730, 830), rnd.uniform(1.0, 1.8)))
        out.append(bg_ground(820, "#3B3448", "#2A2430"))
    elif name == "bg_row_lit":  # Lantern Row with every lantern lit
        out += [sky("#3A3F7E", "#F6A77E", "s"), stars(30, 3191, 0, 300)]
        out.append(row_houses(820, 3192, 2.0, lit=True))
        for k in range(3):
            y0 = 140 + k * 150
            out.append(lantern_string(-10, y0, 730, y0 + 10, 30, 6 + k, -1, 0.6 - k * 0.1, False, True, k))
        out.append(bg_ground(820, "#C9B8A0", "#A8957A"))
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
    "bg_mill_brook": "the mill brook in the morning, the mill upstream",
    "bg_reed_tunnel": "the reed tunnel, its torches lit",
    "bg_mill": "inside the mill: the millstones and sacks of blue",
    "bg_otter_pool": "the dam of lost things and the otters' calm pool",
    "bg_sluice": "the old sluice gate at the fork, raised",
    "bg_lantern_row": "Lantern Row at dusk, its lanterns still blank",
    "bg_lamp_shop": "the lamplighter's shop, shelves of folded lanterns",
    "bg_caves": "the cave hall of doors and its glowing stones",
    "bg_row_lit": "Lantern Row at dusk with every lantern lit",
}


def contact_sheet(out_png, chapter=1, scale=0.5):
    """A chapter's forty cuts as written, a row an episode, each cut at `scale` of its UI size."""
    w, h, gap = CUT_W * scale, CUT_H * scale, 8
    cells = []
    for e in range(1, 11):
        for n in range(1, 5):
            path = os.path.join(sa.OUT, "episode_img", f"Ch{chapter}_Ep{e}_Cut{n}.svg")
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
    if len(sys.argv) in (3, 4) and sys.argv[1] == "--sheet":
        contact_sheet(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 1)
        return
    with sa.canvas(CUT_W, CUT_H):
        for e in range(1, 11):
            for n in range(1, 5):
                sa.write(f"episode_img/Ch1_Ep{e}_Cut{n}", cut(e, n), f"episode {e} cut {n}: {CUT_NOTES[e][n - 1]}",
                         ZOOM)
    with sa.canvas(BG_W, BG_H):
        for name, note in BG_NOTES.items():
            sa.write(f"dialogue/dialogueBGs/{name}", background(name), f"dialogue background: {note}", 1)
    # Chapters 2 and 3 come last, so the pictures above keep their gradient ids.
    with sa.canvas(CUT_W, CUT_H):
        for ch in (2, 3):
            for e in range(1, 11):
                for n in range(1, 5):
                    sa.write(f"episode_img/Ch{ch}_Ep{e}_Cut{n}", later_cut(ch, e, n),
                             f"chapter {ch} episode {e} cut {n}: {LATER_CUT_NOTES[ch][e][n - 1]}", ZOOM)


if __name__ == "__main__":
    main()
