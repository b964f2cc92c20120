#!/usr/bin/env python3
"""Writes the shops' and the music room's sprites as SVG files: under content/art/Shop/ (the "Shop" atlas)
the seven coin packs drawn as growing heaps of coins, the free-coin clock and play mark, the pack card and
the boost shop's line-bomb and colour-bomb icons (framed as the lobby's bomb icon); under
content/art/Music/ (the "Music" atlas) the record player with its turntable and needle, the track button,
its lock and the play marks. The SVGs are committed; the build only renders them:

    python3 tools/artgen/shop_art.py

Sizes are UI units, two pixels per unit; atlas.json gives the nine-slice borders in pixels."""

import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "Shop")
MUSIC = os.path.join(ROOT, "content", "art", "Music")


def write(name, w, h, body, note, out=None):
    path = os.path.join(out or OUT, name + ".svg")
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * 2}" height="{h * 2}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n  {body}\n</svg>\n')
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def coin(x, y, r=16, tilt=0.42):
    """A coin lying flat (an ellipse with its rim), seen from above at a slant."""
    ry = r * tilt
    return (f'<ellipse cx="{x:.1f}" cy="{y + 3:.1f}" rx="{r}" ry="{ry:.1f}" fill="#C99E0A"/>'
            f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r}" ry="{ry:.1f}" fill="#F5C919" stroke="#C99E0A" stroke-width="2"/>'
            f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r * 0.62:.1f}" ry="{ry * 0.62:.1f}" fill="none" stroke="#E0B450" '
            'stroke-width="1.6"/>'
            f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y - ry * 0.3:.1f}" rx="{r * 0.25:.1f}" ry="{ry * 0.2:.1f}" '
            'fill="#FFFFFF" opacity="0.7"/>')


def standing_coin(x, y, r=20):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.66:.1f}" fill="none" stroke="#E0B450" stroke-width="2.4"/>'
            f'<path d="M{x} {y - r * 0.4:.1f} L{x + r * 0.12:.1f} {y - r * 0.1:.1f} L{x + r * 0.42:.1f} {y - r * 0.1:.1f} '
            f'L{x + r * 0.18:.1f} {y + r * 0.1:.1f} L{x + r * 0.28:.1f} {y + r * 0.42:.1f} L{x} {y + r * 0.22:.1f} '
            f'L{x - r * 0.28:.1f} {y + r * 0.42:.1f} L{x - r * 0.18:.1f} {y + r * 0.1:.1f} L{x - r * 0.42:.1f} '
            f'{y - r * 0.1:.1f} L{x - r * 0.12:.1f} {y - r * 0.1:.1f} Z" fill="#FFF1A8" stroke="#C99E0A" stroke-width="1.2"/>'
            f'<ellipse cx="{x - r * 0.4:.1f}" cy="{y - r * 0.5:.1f}" rx="{r * 0.22:.1f}" ry="{r * 0.12:.1f}" '
            'fill="#FFFFFF" opacity="0.75"/>')


def heap(level):
    """Pack 1..7: from a small stack to a heap spilling out of a sack and a chest."""
    rng = random.Random(700 + level)
    out = []
    cx, base = 70, 112
    if level >= 6:  # a sack behind the heap
        out.append('<path d="M30 110 Q18 60 48 42 L40 28 Q70 20 100 28 L92 42 Q122 60 110 110 Z" fill="#C9A27A" '
                   'stroke="#8A6A4A" stroke-width="3" stroke-linejoin="round"/>'
                   '<path d="M44 40 Q70 48 96 40" fill="none" stroke="#8A6A4A" stroke-width="4"/>')
    if level == 7:  # and a chest
        out.append('<rect x="8" y="70" width="124" height="44" rx="8" fill="#B07A55" stroke="#8A5A3A" stroke-width="3"/>'
                   '<path d="M8 86 L132 86" stroke="#E0B450" stroke-width="4"/>'
                   '<rect x="62" y="80" width="16" height="16" rx="3" fill="#F5C919" stroke="#C99E0A" stroke-width="2"/>')
    rows = [2, 3, 4, 5, 6, 7, 8][level - 1]
    width = 22 + level * 12
    for row in range(rows):
        t = row / max(1, rows - 1)
        n = max(1, int((1 - t) * (2 + level) + 1))
        y = base - 6 - row * (8 + level * 0.6)
        half = width * (1 - t * 0.75) / 2
        for k in range(n):
            x = cx - half + (2 * half) * (k + 0.5) / n + rng.uniform(-3, 3)
            out.append(coin(x, y + rng.uniform(-2, 2), 13 + level * 0.6))
    for k in range(min(level, 4)):
        out.append(standing_coin(cx - 40 + k * 27 + rng.uniform(-4, 4), base - 22 - (k % 2) * 10, 13 + level))
    if level >= 4:
        for k in range(level - 2):
            a = rng.uniform(0, 2 * math.pi)
            x, y = cx + math.cos(a) * 58, 60 + math.sin(a) * 40
            out.append(f'<path d="M{x:.1f} {y - 6:.1f} L{x + 2:.1f} {y - 2:.1f} L{x + 6:.1f} {y:.1f} L{x + 2:.1f} '
                       f'{y + 2:.1f} L{x:.1f} {y + 6:.1f} L{x - 2:.1f} {y + 2:.1f} L{x - 6:.1f} {y:.1f} L{x - 2:.1f} '
                       f'{y - 2:.1f} Z" fill="#FFFFFF" opacity="0.9"/>')
    return "".join(out)


def clock():
    return ('<circle cx="36" cy="38" r="30" fill="#FFFFFF" stroke="#2E86DE" stroke-width="5"/>'
            '<path d="M20 8 L10 18 M52 8 L62 18" stroke="#2E86DE" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{36 + 22 * math.cos(k * math.pi / 6):.1f}" cy="{38 + 22 * math.sin(k * math.pi / 6):.1f}" '
                      'r="2" fill="#1F5C91"/>' for k in range(12)) +
            '<path d="M36 38 L36 22 M36 38 L48 44" stroke="#2B2B45" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="36" cy="38" r="3.5" fill="#E8433A"/>'
            '<ellipse cx="24" cy="22" rx="7" ry="4" fill="#EAF6FF"/>')


def play():
    return ('<rect x="3" y="3" width="58" height="42" rx="12" fill="#E8433A" stroke="#A93129" stroke-width="3"/>'
            '<path d="M26 14 L42 24 L26 34 Z" fill="#FFFFFF"/>'
            '<ellipse cx="16" cy="11" rx="7" ry="3" fill="#FFFFFF" opacity="0.5"/>')


def card():
    return ('<rect x="3" y="3" width="114" height="114" rx="22" fill="#FFF6E6" stroke="#E0B450" stroke-width="5"/>'
            '<rect x="12" y="12" width="96" height="56" rx="14" fill="#FFF1C8"/>'
            '<ellipse cx="30" cy="16" rx="12" ry="4" fill="#FFFFFF" opacity="0.8"/>')


def framed(inner):
    return ('<rect x="6" y="6" width="88" height="88" rx="18" fill="#FFF6E0" stroke="#C98F63" stroke-width="5"/>'
            + inner)


def line_bomb_icon():
    stripes = "".join(f'<rect x="22" y="{40 + k * 9}" width="56" height="4" rx="2" fill="#FFFFFF" opacity="0.85"/>'
                      for k in range(3))
    return framed('<circle cx="50" cy="52" r="30" fill="#2E86DE" stroke="#1F5C91" stroke-width="4"/>' + stripes +
                  '<path d="M14 52 L4 52 M86 52 L96 52" stroke="#F5C919" stroke-width="5" stroke-linecap="round"/>'
                  '<ellipse cx="38" cy="36" rx="9" ry="5" fill="#FFFFFF" opacity="0.6" transform="rotate(-30 38 36)"/>')


def colour_bomb_icon():
    colours = ["#E8433A", "#F28C28", "#F5C919", "#3DB54A", "#2E86DE", "#8E44AD"]
    wedges = []
    for k, c in enumerate(colours):
        a0, a1 = k * math.pi / 3, (k + 1) * math.pi / 3
        wedges.append(f'<path d="M50 52 L{50 + 30 * math.cos(a0):.1f} {52 + 30 * math.sin(a0):.1f} A30 30 0 0 1 '
                      f'{50 + 30 * math.cos(a1):.1f} {52 + 30 * math.sin(a1):.1f} Z" fill="{c}"/>')
    return framed("".join(wedges) + '<circle cx="50" cy="52" r="30" fill="none" stroke="#5A3F26" stroke-width="4"/>'
                  '<circle cx="50" cy="52" r="10" fill="#FFFFFF" opacity="0.9"/>'
                  '<ellipse cx="38" cy="36" rx="9" ry="5" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 38 36)"/>')


def player_base():
    return ('<rect x="6" y="10" width="508" height="348" rx="40" fill="#C9824A" stroke="#8A5A3A" stroke-width="8"/>'
            '<rect x="22" y="26" width="476" height="316" rx="30" fill="#E0A46A" stroke="#B07A55" stroke-width="4"/>'
            '<circle cx="460" cy="300" r="16" fill="#F5C919" stroke="#C99E0A" stroke-width="4"/>'
            '<circle cx="410" cy="300" r="16" fill="#E8433A" stroke="#A93129" stroke-width="4"/>'
            '<ellipse cx="70" cy="36" rx="40" ry="8" fill="#FFFFFF" opacity="0.35"/>')


def disc():
    grooves = "".join(f'<circle cx="140" cy="140" r="{r}" fill="none" stroke="#3A3A4A" stroke-width="2"/>'
                      for r in range(60, 132, 12))
    return ('<circle cx="140" cy="140" r="136" fill="#2B2B38" stroke="#1A1A24" stroke-width="6"/>' + grooves +
            '<circle cx="140" cy="140" r="48" fill="#E8574E" stroke="#A93129" stroke-width="4"/>'
            '<circle cx="140" cy="140" r="8" fill="#FFF6E6"/>'
            '<path d="M60 70 A110 110 0 0 1 120 36" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.25" '
            'stroke-linecap="round"/>')


def needle():
    # Its pivot is the centre of the top circle: the picture is placed with its pivot at the object's origin.
    return ('<circle cx="30" cy="30" r="24" fill="#D9D9E2" stroke="#8C8CA0" stroke-width="5"/>'
            '<path d="M30 30 L36 200 L20 236" fill="none" stroke="#B8B8C8" stroke-width="10" stroke-linecap="round" '
            'stroke-linejoin="round"/>'
            '<rect x="6" y="228" width="30" height="22" rx="5" fill="#5A5A70" transform="rotate(20 21 239)"/>'
            '<circle cx="30" cy="30" r="8" fill="#5A5A70"/>')


def track():
    return ('<rect x="3" y="3" width="114" height="74" rx="24" fill="#FFF6E6" stroke="#7FB8E0" stroke-width="5"/>'
            '<ellipse cx="26" cy="14" rx="12" ry="4" fill="#FFFFFF" opacity="0.9"/>')


def lock_band():
    return ('<rect x="3" y="3" width="114" height="74" rx="24" fill="#8C84A8" opacity="0.88" stroke="#6B5A8A" '
            'stroke-width="4"/>')


def note_mark(on):
    fill, line = ("#E8433A", "#A93129") if on else ("#B8B8C8", "#8C8CA0")
    return (f'<circle cx="30" cy="30" r="26" fill="{fill}" stroke="{line}" stroke-width="4"/>'
            '<path d="M24 40 L24 16 L40 12 L40 34" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="20" cy="40" r="6" fill="#FFFFFF"/><circle cx="36" cy="36" r="6" fill="#FFFFFF"/>')


def chosen_mark():
    return (f'<polygon points="{star_pts(30, 30, 26)}" fill="#F5C919" stroke="#C99E0A" stroke-width="3" '
            'stroke-linejoin="round"/>')


def star_pts(cx, cy, r):
    out = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        out.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(out)


def selector(colour, line):
    return (f'<path d="M4 6 L30 30 L4 54 Z" fill="{colour}" stroke="{line}" stroke-width="3" '
            'stroke-linejoin="round"/>')


def music():
    os.makedirs(MUSIC, exist_ok=True)
    write("music_player", 520, 368, player_base(), "record player base", MUSIC)
    write("music_disc", 280, 280, disc(), "the record on its turntable", MUSIC)
    write("music_needle", 60, 260, needle(), "needle arm, pivot at the top", MUSIC)
    write("music_track", 120, 80, track(), "track button, sliced", MUSIC)
    write("music_lock", 120, 80, lock_band(), "track lock, sliced", MUSIC)
    write("music_play_on", 60, 60, note_mark(True), "playing mark", MUSIC)
    write("music_play_off", 60, 60, note_mark(False), "not playing mark", MUSIC)
    write("music_chosen", 60, 60, chosen_mark(), "the stages' tune", MUSIC)
    write("music_preview", 34, 60, selector("#E8433A", "#A93129"), "preview marker", MUSIC)
    write("music_choice", 34, 60, selector("#F5C919", "#C99E0A"), "chosen-track marker", MUSIC)
    with open(os.path.join(MUSIC, "atlas.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"pixelsPerUnit": 2, "borders": {"music_track": [52, 52, 52, 52],
                                                            "music_lock": [52, 52, 52, 52]}}, indent=2) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for level in range(1, 8):
        write(f"shop_coins_{level}", 140, 120, heap(level), f"coin pack {level}")
    write("shop_clock", 72, 72, clock(), "free-coin clock")
    write("shop_play", 64, 48, play(), "video mark")
    write("shop_card", 120, 120, card(), "pack card, sliced")
    write("NoneHorizontal", 100, 100, line_bomb_icon(), "line-bomb boost in its frame")
    write("Colorbomb", 100, 100, colour_bomb_icon(), "colour-bomb boost in its frame")
    music()
    with open(os.path.join(OUT, "atlas.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"pixelsPerUnit": 2, "borders": {"shop_card": [48, 48, 48, 48]}}, indent=2) + "\n")


if __name__ == "__main__":
    main()
