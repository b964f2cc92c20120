#!/usr/bin/env python3
"""Writes the gallery's 18 pictures under content/textures/tarsel_texture/gallery/ (Gallery_01..Gallery_18,
600x450, 4:3): storybook scenes of Tavrin and Nerel that match the captions of the picture table
(content/binary/Picturetable), drawn with the same characters and scenery as the title, the covers and the
slideshow (screenart.py, storyart.py). Run it after changing a drawing:
    python3 tools/screenart/galleryart.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenart as sa  # noqa: E402
import storyart as st  # noqa: E402
from screenart import cloud, figure, fmt, hill, house, lantern_tower, moon, pts, sky, sparkle, stars, sun, town, \
    tree  # noqa: E402

W, H = 600, 450
ZOOM = 2
FS = 0.5


def ground(y, fill, line, seed, amp=12):
    return hill(y, fill, line, 4, seed, amp)


def rain(seed, n, colour="#9FC6E8"):
    import random
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(0, H)
        out.append(f'<path d="M{pts(x, y)} l-6 16" stroke="{colour}" stroke-width="3" stroke-linecap="round" '
                   f'opacity="0.7"/>')
    return "".join(out)


def well(x, y, s=1.0):
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<path d="M-70 -150 L-70 -20 M70 -150 L70 -20" stroke="#8A5A3A" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M-96 -150 L0 -205 L96 -150 Z" fill="#E8574E" stroke="#A93129" stroke-width="6" '
            'stroke-linejoin="round"/>'
            '<path d="M-60 -110 L60 -110" stroke="#B07A55" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M0 -110 L0 -70" stroke="#7A5A3A" stroke-width="3"/>'
            '<rect x="-14" y="-72" width="28" height="24" rx="5" fill="#B07A55" stroke="#8A5A3A" stroke-width="3"/>'
            '<path d="M-84 -40 L84 -40 L76 40 L-76 40 Z" fill="#D9C9B0" stroke="#A8957A" stroke-width="6" '
            'stroke-linejoin="round"/>'
            '<path d="M-80 -8 L80 -8 M-78 22 L78 22 M-40 -40 L-40 -8 M30 -40 L30 -8 M-10 -8 L-10 22 M50 -8 L50 22" '
            'stroke="#A8957A" stroke-width="4"/>'
            '<ellipse cx="0" cy="-40" rx="84" ry="16" fill="#4A5C86" stroke="#A8957A" stroke-width="6"/></g>')


def clock_tower(x, y, s=1.0, hour=4):
    a = math.radians(hour * 30 - 90)
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            '<rect x="-50" y="-300" width="100" height="300" rx="6" fill="#FFF1D6" stroke="#D9B98A" stroke-width="6"/>'
            '<path d="M-64 -300 L0 -380 L64 -300 Z" fill="#2E86DE" stroke="#1F5C91" stroke-width="6" '
            'stroke-linejoin="round"/>'
            '<circle cx="0" cy="-230" r="38" fill="#FFFFFF" stroke="#B07A55" stroke-width="6"/>'
            + "".join(f'<circle cx="{fmt(30 * math.cos(k * math.pi / 6))}" cy="{fmt(-230 + 30 * math.sin(k * math.pi / 6))}" '
                      f'r="3" fill="#7A5A3A"/>' for k in range(12)) +
            f'<path d="M0 -230 L{pts(20 * math.cos(a), -230 + 20 * math.sin(a))}" stroke="#2B2B45" stroke-width="5" '
            'stroke-linecap="round"/><path d="M0 -230 L0 -258" stroke="#2B2B45" stroke-width="4" stroke-linecap="round"/>'
            '<rect x="-22" y="-120" width="44" height="60" rx="22" fill="#F5C919" stroke="#C99E0A" stroke-width="4"/>'
            '<rect x="-26" y="-50" width="52" height="50" rx="8" fill="#B07A55" stroke="#8A5A3A" stroke-width="5"/></g>')


def stall(x, y, w, colour, line, goods):
    stripes = "".join(f'<rect x="{fmt(-w / 2 + k * w / 6)}" y="-96" width="{fmt(w / 12)}" height="30" fill="#FFFFFF" '
                      f'opacity="0.8"/>' for k in range(6))
    return (f'<g transform="translate({fmt(x)} {fmt(y)})">'
            f'<path d="M{pts(-w / 2 + 6, -70)} L{pts(-w / 2 + 6, 0)} M{pts(w / 2 - 6, -70)} L{pts(w / 2 - 6, 0)}" '
            'stroke="#8A5A3A" stroke-width="8"/>'
            f'<rect x="{fmt(-w / 2)}" y="-96" width="{fmt(w)}" height="30" rx="6" fill="{colour}" stroke="{line}" '
            f'stroke-width="4"/>{stripes}'
            f'<rect x="{fmt(-w / 2 + 4)}" y="-30" width="{fmt(w - 8)}" height="30" rx="4" fill="#D9A36A" stroke="#8A5A3A" '
            f'stroke-width="4"/>{goods}</g>')


def fruit_row(n, w, colours):
    out = []
    for k in range(n):
        x = -w / 2 + 20 + k * (w - 40) / max(1, n - 1)
        f, l = colours[k % len(colours)]
        out.append(f'<circle cx="{fmt(x)}" cy="-40" r="11" fill="{f}" stroke="{l}" stroke-width="3"/>')
    return "".join(out)


def boat(x, y, s, colour, line, lamp=True):
    lamp_svg = ('<path d="M10 -70 L10 -20" stroke="#7A5A3A" stroke-width="4"/>'
                + st.glow(10, -78, 22) + '<circle cx="10" cy="-78" r="9" fill="#FFE27A" stroke="#C99E0A" '
                'stroke-width="3"/>') if lamp else ""
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">{lamp_svg}'
            f'<path d="M-60 -20 L60 -20 L44 10 L-44 10 Z" fill="{colour}" stroke="{line}" stroke-width="5" '
            'stroke-linejoin="round"/><path d="M-52 -10 L52 -10" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/></g>')


def water(y, colour, line, seed, lights=()):
    out = [f'<rect x="-10" y="{y}" width="{W + 20}" height="{H - y + 10}" fill="{colour}"/>']
    import random
    r = random.Random(seed)
    for _ in range(12):
        x, yy = r.uniform(0, W), r.uniform(y + 10, H - 10)
        out.append(f'<path d="M{pts(x - 20, yy)} q10 -6 20 0 t20 0" fill="none" stroke="{line}" stroke-width="3" '
                   f'stroke-linecap="round" opacity="0.6"/>')
    for lx in lights:
        out.append(f'<path d="M{pts(lx, y + 6)} L{pts(lx, H)}" stroke="#FFE27A" stroke-width="10" opacity="0.35" '
                   'stroke-dasharray="14 10"/>')
    return "".join(out)


def flower(x, y, s, petal, line, centre="#F5C919"):
    petals = "".join(f'<ellipse cx="{fmt(14 * math.cos(k * math.pi * 2 / 5))}" cy="{fmt(14 * math.sin(k * math.pi * 2 / 5))}" '
                     f'rx="10" ry="10" fill="{petal}" stroke="{line}" stroke-width="2.5"/>' for k in range(5))
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})">'
            f'<path d="M0 10 Q4 40 0 70" stroke="#4A8A44" stroke-width="5" fill="none"/>{petals}'
            f'<circle r="8" fill="{centre}" stroke="#C99E0A" stroke-width="2"/></g>')


def picture(n):
    out = []
    if n == 1:  # Hill Lantern: at dusk the lantern on the hill is lit again
        out += [sky("#34467E", "#F3B48E", "g"), stars(20, 901, 0, 150), hill(250, "#6C6FA6", "#55588A", 3, 902, 18)]
        out.append(st.glow(300, 150, 80))
        out.append(lantern_tower(300, 250, 0.7, lit=True))
        out.append(hill(330, "#4F5C90", "#3E4874", 3, 903, 12))
        out.append(figure("tavrin", 120, 320, FS, "smile", "rest", "point"))
        out.append(figure("nerel", 480, 322, FS, "smile", "cheer", "rest"))
    elif n == 2:  # Ledger Page: the torn page found in the meadow
        out += [sky("#9ED8FF", "#EAF8FF", "g"), sun(70, 60, 28), cloud(260, 60, 0.6), cloud(500, 50, 0.5),
                hill(220, "#A7DC8E", "#7DBF68", 3, 911, 18), town(222, 912, scale=0.5, tower=False),
                hill(290, "#8CCB7C", "#6AAE5E", 4, 913, 12)]
        out.append(sa._meadow(914, "#7FC070", ("#FFFFFF", "#F7A1A1", "#F5C919")))
        out.append(figure("tavrin", 150, 320, FS, "surprise", "rest", "point"))
        out.append(figure("nerel", 440, 316, FS, "smile", "rest", "raise", props=(("page", "R"),), lean=4))
    elif n == 3:  # Bakery Morning: warm bread and a cup at the bakery door
        out += [sky("#FFE3B8", "#FFF6E6", "g"), sun(510, 70, 34), cloud(160, 60, 0.5),
                hill(260, "#C8E6A8", "#A0C884", 3, 921, 10)]
        out.append(st.bakery(300, 300, 220, 200))
        out.append(f'<rect x="-10" y="300" width="{W + 20}" height="160" fill="#E9D8B4" stroke="#C9B48E" stroke-width="4"/>')
        out.append(figure("tavrin", 110, 330, FS, "smile", "rest", "rest"))
        out.append(figure("nerel", 490, 330, FS, "smile", "front", "rest", props=(("cup", (-44, 250)),)))
    elif n == 4:  # Ink Footprints: the footprints lead up the hill path
        out += [sky("#A8DDF5", "#F4FBFF", "g"), cloud(420, 60, 0.6), hill(200, "#9CD3A0", "#74B27A", 3, 931, 18)]
        out.append(lantern_tower(470, 196, 0.46, lit=False))
        out.append(hill(270, "#93D283", "#6AAE5E", 4, 932, 12))
        out.append('<path d="M290 470 Q210 390 320 340 T430 250" fill="none" stroke="#E9CFA6" stroke-width="40" '
                   'stroke-linecap="round"/>')
        out.append(st.footprints([(290 + 40 * math.sin(k * 0.7), 440 - k * 26, -20 + k * 4, 1.3 - k * 0.1)
                                  for k in range(7)]))
        out.append(figure("tavrin", 120, 320, FS, "neutral", "chin", "rest"))
        out.append(figure("nerel", 500, 330, FS, "surprise", "rest", "point"))
    elif n == 5:  # River Heron: the heron stands in the river and asks its riddle
        out += [sky("#BFD9F0", "#F2F8FF", "g"), cloud(120, 60, 0.5), hill(230, "#B8DDB0", "#8FC087", 3, 941, 12)]
        out.append(st.river(250, 90, seed=942))
        out.append(st.reeds(0, 160, 260, 60, 943))
        out.append(st.heron(320, 300, 0.9))
        out.append(ground(340, "#9CD08E", "#74B27A", 944))
        out.append(figure("tavrin", 110, 330, FS, "surprise", "rest", "rest"))
        out.append(figure("nerel", 500, 330, FS, "neutral", "chin", "rest"))
    elif n == 6:  # Library Door: the old library's door stands open
        out += [sky("#C9E4F5", "#F6FBFF", "g"), cloud(480, 60, 0.5), hill(250, "#B8D8A8", "#93B886", 3, 951, 10)]
        out.append(st.library(300, 320, 300, 230, lit=True, open_window=True))
        out.append(f'<rect x="-10" y="320" width="{W + 20}" height="140" fill="#E2D6C2" stroke="#BFAF94" stroke-width="4"/>')
        out.append(figure("tavrin", 100, 330, FS, "smile", "rest", "point"))
        out.append(figure("nerel", 500, 330, FS, "surprise", "front", "rest"))
    elif n == 7:  # Unfinished Letters: letters without endings cover the desk
        out += ['<rect x="-10" y="-10" width="620" height="470" fill="#F3E2C6"/>']
        out.append(st.shelves(20, 3, 90, 961, 0, W))
        out.append(st.desk(300))
        for k, (x, y, a) in enumerate(((150, 250, -12), (260, 240, 6), (360, 255, -4), (460, 245, 10))):
            out.append(st.paper(x, y, 80, 60, a, 3, done=k == 2))
        out.append(st.envelope(300, 190, 0.8, -8))
        out.append(figure("tavrin", 110, 330, FS, "worry", "chin", "rest"))
        out.append(figure("nerel", 490, 330, FS, "neutral", "rest", "raise", props=(("letter", "R"),)))
    elif n == 8:  # Blue Ink: the mill's blue stones turn the ink bright again
        out += [sky("#BEE3F8", "#F2FAFF", "g"), cloud(100, 60, 0.5), hill(230, "#A7DC8E", "#7DBF68", 3, 971, 14)]
        out.append(st.mill_house(460, 290, 180, 150, wheel="turning"))
        out.append(st.river(290, 60, seed=972))
        out.append(ground(340, "#93D283", "#6AAE5E", 973))
        out.append(st.blue_stones(300, 360, 0.9))
        out.append(st.ink_cup(300, 300, 0.9, cold=False))
        out.append(figure("tavrin", 110, 320, FS, "smile", "hold", "rest", props=(("stone_blue", "L"),)))
    elif n == 9:  # Window Shadow: the ink shadow peeks in at the window
        out += ['<rect x="-10" y="-10" width="620" height="470" fill="#2A3560"/>', stars(16, 981, 0, 140)]
        out.append(moon(500, 80, 30, "#2A3560"))
        out.append('<rect x="170" y="70" width="260" height="220" rx="12" fill="#3A4A80" stroke="#B07A55" stroke-width="14"/>'
                   '<path d="M300 70 L300 290 M170 180 L430 180" stroke="#B07A55" stroke-width="10"/>')
        out.append(st.ink_shadow(360, 290, 0.9, wave=True, lean=-6))
        out.append('<rect x="-10" y="300" width="620" height="160" fill="#6B4A2E"/>')
        out.append(figure("tavrin", 110, 340, FS, "surprise", "rest", "point"))
        out.append(figure("nerel", 500, 340, FS, "worry", "front", "rest"))
    elif n == 10:  # Festival Night: fireworks over the lit town
        out += [sky("#1C2A52", "#5A4A8A", "g"), stars(30, 991, 0, 200)]
        out.append(st.firework(160, 100, 60, "#F5C919"))
        out.append(st.firework(420, 80, 70, "#F7A1A1"))
        out.append(st.firework(300, 160, 40, "#9FE3FF"))
        out.append(town(300, 992, lit=True, scale=0.6))
        out.append(st.bunting(0, 230, 600, 220, 20, 12, 1))
        out.append(f'<rect x="-10" y="300" width="{W + 20}" height="160" fill="#3A3A66"/>')
        out.append(figure("tavrin", 150, 330, FS, "smile", "rest", "cheer"))
        out.append(figure("nerel", 450, 330, FS, "smile", "cheer", "rest"))
    elif n == 11:  # Bridge at Dusk: the two cross the stone bridge as the sky turns orange
        out += [sky("#6A5A9A", "#F7B27A", "g"), sun(300, 210, 40, "#FFD27A", rays=False),
                hill(230, "#7A6AA0", "#5E5088", 3, 1001, 12)]
        out.append(st.river(260, 200, "#9AA6D8", "#6E7AB8", 1002))
        out.append(st.stone_bridge(300, 260, 520, 120))
        out.append(figure("tavrin", 250, 120, 0.28, "smile", "rest", "point"))
        out.append(figure("nerel", 350, 122, 0.28, "smile", "wave", "rest"))
    elif n == 12:  # Market Stalls: a morning market of fruit and ribbons
        out += [sky("#A8DDF5", "#F4FBFF", "g"), cloud(300, 50, 0.6), st.row_houses(240, 1011, 0.8, lit=False, dusk=False)]
        out.append(st.bunting(0, 120, 600, 110, 16, 12, 3))
        out.append(f'<rect x="-10" y="270" width="{W + 20}" height="190" fill="#E2D6C2" stroke="#BFAF94" stroke-width="4"/>')
        red, yellow, green = sa.BLOCK_COLOURS["red"], sa.BLOCK_COLOURS["yellow"], sa.BLOCK_COLOURS["green"]
        out.append(stall(150, 300, 180, "#E8433A", "#A93129", fruit_row(5, 180, (red, yellow))))
        out.append(stall(440, 300, 180, "#2E86DE", "#1F5C91", fruit_row(5, 180, (green, yellow))))
        out.append(figure("tavrin", 250, 340, FS * 0.9, "smile", "rest", "point"))
        out.append(figure("nerel", 350, 340, FS * 0.9, "smile", "front", "rest"))
    elif n == 13:  # Clock Tower: the square's clock strikes four
        out += [sky("#B9D7EC", "#EEF3F7", "g"), cloud(120, 60, 0.5), cloud(480, 80, 0.4)]
        out.append(st.row_houses(280, 1021, 0.8, lit=False, dusk=False))
        out.append(clock_tower(300, 300, 0.85))
        out.append(f'<rect x="-10" y="300" width="{W + 20}" height="160" fill="#D9C9B0" stroke="#A8957A" stroke-width="4"/>')
        out.append(figure("tavrin", 120, 330, FS, "surprise", "rest", "raise"))
        out.append(figure("nerel", 480, 330, FS, "smile", "rest", "rest"))
    elif n == 14:  # Rainy Square: umbrellas in the rain
        out += [sky("#8FA4BC", "#CBD6E2", "g"), st.row_houses(270, 1031, 0.8, lit=True, dusk=True)]
        out.append(f'<rect x="-10" y="290" width="{W + 20}" height="170" fill="#9AA6B8"/>')
        out.append(rain(1032, 60))
        out.append(figure("tavrin", 180, 330, FS, "smile", "rest", "rest"))
        out.append(st.umbrella(180, 200, 1.3, -6))
        out.append(figure("nerel", 420, 330, FS, "smile", "rest", "rest"))
        out.append(st.umbrella(420, 200, 1.2, 8))
    elif n == 15:  # Old Well: a wish dropped into the old well
        out += [sky("#C9E8C0", "#F4FBEF", "g"), cloud(470, 60, 0.5), hill(230, "#A7DC8E", "#7DBF68", 3, 1041, 14),
                tree(80, 240, 0.6), tree(540, 230, 0.5)]
        out.append(ground(300, "#93D283", "#6AAE5E", 1042))
        out.append(well(300, 330, 0.9))
        out.append(sparkle(300, 240, 10))
        out.append(figure("tavrin", 110, 320, FS, "neutral", "chin", "rest"))
        out.append(figure("nerel", 490, 320, FS, "smile", "rest", "raise"))
    elif n == 16:  # Kite Hill: kites high over the windy hill
        out += [sky("#8FD0F8", "#F0FAFF", "g"), cloud(100, 80, 0.5), cloud(380, 140, 0.4)]
        out.append(st.kite(200, 90, 1.4, -12))
        out.append(st.kite(420, 60, 1.2, 10))
        out.append('<path d="M200 110 Q190 220 160 280 M420 80 Q440 200 450 280" fill="none" stroke="#FFFFFF" '
                   'stroke-width="2"/>')
        out.append(hill(280, "#93D283", "#6AAE5E", 2, 1051, 30))
        out.append(figure("tavrin", 150, 320, FS, "smile", "rest", "raise"))
        out.append(figure("nerel", 460, 320, FS, "smile", "raise", "rest"))
    elif n == 17:  # Harbour Lights: lanterns on the boats at the harbour
        out += [sky("#22305E", "#6A5A9A", "g"), stars(24, 1061, 0, 160), moon(100, 70, 28, "#22305E")]
        out.append(st.row_houses(220, 1062, 0.6, lit=True, dusk=True))
        out.append(water(230, "#3A4A80", "#6E7AB8", 1063, lights=(200, 420)))
        out.append(boat(200, 300, 1.0, "#E8574E", "#A93129"))
        out.append(boat(420, 280, 0.8, "#2BB3A3", "#1D8579"))
        out.append('<rect x="-10" y="350" width="620" height="110" fill="#8A5A3A" stroke="#6B4A2E" stroke-width="4"/>')
        out.append(figure("tavrin", 140, 360, FS * 0.8, "smile", "rest", "point"))
        out.append(figure("nerel", 470, 360, FS * 0.8, "smile", "cheer", "rest"))
    else:  # Quill Garden: a garden grown from written words, the quill glowing at its heart
        out += [sky("#F7D9E2", "#FFF6E6", "g"), sun(520, 60, 26)]
        out.append(ground(260, "#A7DC8E", "#7DBF68", 1071, 10))
        for k, (x, y, s, c) in enumerate(((80, 300, 1.0, "purple"), (170, 330, 1.1, "red"), (430, 330, 1.1, "blue"),
                                         (520, 300, 1.0, "orange"), (250, 360, 0.9, "yellow"), (360, 360, 0.9, "green"))):
            f, l = sa.BLOCK_COLOURS[c]
            out.append(flower(x, y - 60, s, f, l))
        out.append(st.glow(300, 190, 70))
        out.append(f'<g transform="translate(300 200) scale(1.3)">{sa.quill(0, 0, 30)}</g>')
        out.append(sa.ink_ribbon("M300 220 C250 280 350 300 300 360", "#7FD6FF", 6))
        out.append(figure("tavrin", 110, 330, FS, "smile", "rest", "point"))
        out.append(figure("nerel", 490, 330, FS, "smile", "cheer", "rest"))
    return "\n  ".join(out)


NOTES = ["Hill Lantern", "Ledger Page", "Bakery Morning", "Ink Footprints", "River Heron", "Library Door",
         "Unfinished Letters", "Blue Ink", "Window Shadow", "Festival Night", "Bridge at Dusk", "Market Stalls",
         "Clock Tower", "Rainy Square", "Old Well", "Kite Hill", "Harbour Lights", "Quill Garden"]


def main():
    with sa.canvas(W, H):
        for n in range(1, 19):
            sa.write(f"gallery/Gallery_{n:02d}", picture(n), f"gallery picture {n}: {NOTES[n - 1]}", ZOOM)


if __name__ == "__main__":
    main()
