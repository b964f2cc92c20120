#!/usr/bin/env python3
"""Writes the gallery's sprites as SVG files under content/art/Gallery/ (the "Gallery" atlas): the picture
frame, the locked card with its padlock and chapter tag, the "new" ribbon, the heart gauge with its fill,
the level-up burst, the gallery wall, the viewer's note card and the reward popup's shine. The SVGs are
committed; the build only renders them:

    python3 tools/artgen/gallery_art.py

Sizes are UI units, two pixels per unit; atlas.json gives the nine-slice borders in pixels."""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "Gallery")
LATIN = "DejaVu Sans"


def write(name, w, h, body, note):
    path = os.path.join(OUT, name + ".svg")
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * 2}" height="{h * 2}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n  {body}\n</svg>\n')
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def heart_path(cx, cy, s):
    """A rounded heart about 2s wide, its point at the bottom."""
    return (f"M{cx} {cy + s * 0.9} C{cx - s * 1.3} {cy + s * 0.05} {cx - s * 1.05} {cy - s * 1.0} {cx} {cy - s * 0.45} "
            f"C{cx + s * 1.05} {cy - s * 1.0} {cx + s * 1.3} {cy + s * 0.05} {cx} {cy + s * 0.9} Z")


def star_points(cx, cy, r, inner=0.45, n=5, turn=0.0):
    out = []
    for k in range(n * 2):
        a = -math.pi / 2 + turn + k * math.pi / n
        rr = r if k % 2 == 0 else r * inner
        out.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(out)


def frame():
    # A warm wooden frame with a gilt inner edge; sliced, so the corners keep their size.
    return ('<rect x="2" y="2" width="76" height="76" rx="12" fill="#B07A55" stroke="#8A5A3A" stroke-width="3"/>'
            '<rect x="8" y="8" width="64" height="64" rx="8" fill="#E0B450" stroke="#A87E24" stroke-width="2"/>'
            '<rect x="13" y="13" width="54" height="54" rx="5" fill="#FFF6E6" stroke="#C99E0A" stroke-width="1.5"/>'
            '<ellipse cx="16" cy="9" rx="7" ry="2.6" fill="#FFFFFF" opacity="0.55"/>')


def locked():
    # The unearned picture: a soft lilac card with a faint hill and a question of a frame.
    return ('<rect x="1" y="1" width="174" height="130" rx="10" fill="#CFC6E3" stroke="#A79CC4" stroke-width="2"/>'
            '<path d="M1 96 Q46 70 92 90 T175 82 L175 121 Q175 131 165 131 L11 131 Q1 131 1 121 Z" '
            'fill="#B9AED6" opacity="0.9"/>'
            '<circle cx="140" cy="30" r="12" fill="#E6E0F2" opacity="0.9"/>'
            '<ellipse cx="26" cy="14" rx="14" ry="5" fill="#FFFFFF" opacity="0.5"/>')


def padlock():
    return ('<path d="M16 30 L16 20 Q16 6 28 6 Q40 6 40 20 L40 30" fill="none" stroke="#8C84A8" stroke-width="7" '
            'stroke-linecap="round"/>'
            '<path d="M16 30 L16 20 Q16 6 28 6 Q40 6 40 20 L40 30" fill="none" stroke="#C9C2DD" stroke-width="3" '
            'stroke-linecap="round"/>'
            '<rect x="6" y="28" width="44" height="32" rx="8" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
            '<circle cx="28" cy="41" r="5" fill="#8A6A14"/><rect x="26" y="43" width="4" height="9" rx="2" fill="#8A6A14"/>'
            '<ellipse cx="15" cy="33" rx="5" ry="2.4" fill="#FFFFFF" opacity="0.7"/>')


def chapter_box():
    return ('<rect x="2" y="2" width="56" height="32" rx="16" fill="#C9824A" stroke="#8A5A3A" stroke-width="2.5"/>'
            '<rect x="9" y="6" width="30" height="6" rx="3" fill="#FFFFFF" opacity="0.3"/>')


def new_ribbon():
    return ('<path d="M6 6 L66 6 L58 20 L66 34 L6 34 L14 20 Z" fill="#E8433A" stroke="#A93129" stroke-width="2.5" '
            'stroke-linejoin="round"/>'
            f'<text x="36" y="26" font-family="{LATIN}" font-weight="bold" font-size="16" text-anchor="middle" '
            'fill="#FFFFFF">NEW</text>'
            + f'<polygon points="{star_points(64, 8, 6)}" fill="#F5C919" stroke="#C99E0A" stroke-width="1.2"/>')


def gauge_back():
    return ('<rect x="2" y="2" width="76" height="42" rx="21" fill="#F7D9E2" stroke="#C7708C" stroke-width="3"/>'
            '<rect x="8" y="8" width="64" height="30" rx="15" fill="#EAB9C8"/>')


def gauge_fill():
    # Drawn at its full size: the gauge crops it by its fill.
    return ('<rect x="1" y="1" width="446" height="32" rx="16" fill="#F0608A" stroke="#C0406A" stroke-width="2"/>'
            '<rect x="12" y="5" width="300" height="8" rx="4" fill="#FFFFFF" opacity="0.45"/>')


def heart():
    return (f'<path d="{heart_path(52, 52, 44)}" fill="#C0406A" opacity="0.35" transform="translate(0 3)"/>'
            f'<path d="{heart_path(52, 50, 44)}" fill="#F0608A" stroke="#C0406A" stroke-width="4" '
            'stroke-linejoin="round"/>'
            '<ellipse cx="30" cy="24" rx="11" ry="6" fill="#FFFFFF" opacity="0.75" transform="rotate(-30 30 24)"/>')


def levelup():
    out = []
    for k in range(12):
        a = k * math.pi / 6
        x1, y1 = 110 + 34 * math.cos(a), 110 + 34 * math.sin(a)
        x2, y2 = 110 + 100 * math.cos(a), 110 + 100 * math.sin(a)
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#FFE27A" '
                   f'stroke-width="{8 if k % 2 == 0 else 5}" stroke-linecap="round" opacity="0.85"/>')
    out.append('<circle cx="110" cy="110" r="40" fill="#FFF6C8" opacity="0.8"/>')
    for k, (x, y, r) in enumerate(((40, 50, 14), (180, 60, 12), (170, 180, 15), (50, 170, 11))):
        out.append(f'<polygon points="{star_points(x, y, r, 0.4, 4)}" fill="#FFFFFF" opacity="0.95"/>')
    return "".join(out)


def wall():
    # The gallery wall behind the lines: cream with a soft stripe and a rail along the top.
    stripes = "".join(f'<rect x="{12 + 20 * i}" y="10" width="10" height="140" fill="#EFDDC4" opacity="0.6"/>'
                      for i in range(7))
    return ('<rect x="2" y="2" width="156" height="156" rx="24" fill="#FBF1E2" stroke="#D9B98A" stroke-width="4"/>'
            + stripes +
            '<rect x="10" y="10" width="140" height="8" rx="4" fill="#C9A27A" opacity="0.8"/>')


def note():
    return ('<rect x="3" y="3" width="114" height="114" rx="18" fill="#FFFBF2" stroke="#E0C9A0" stroke-width="3"/>'
            '<path d="M14 40 L106 40 M14 64 L106 64 M14 88 L106 88" stroke="#F1E4CC" stroke-width="2"/>')


def reward_burst():
    out = []
    for k in range(16):
        a0 = k * math.pi / 8
        a1 = a0 + math.pi / 16
        pts = (f"150,150 {150 + 150 * math.cos(a0):.1f},{150 + 150 * math.sin(a0):.1f} "
               f"{150 + 150 * math.cos(a1):.1f},{150 + 150 * math.sin(a1):.1f}")
        out.append(f'<polygon points="{pts}" fill="#FFE27A" opacity="0.55"/>')
    out.append('<circle cx="150" cy="150" r="70" fill="#FFF6C8" opacity="0.85"/>')
    return "".join(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("gallery_frame", 80, 80, frame(), "picture-line frame, sliced")
    write("gallery_locked", 176, 132, locked(), "a picture not yet unveiled")
    write("gallery_padlock", 56, 64, padlock(), "padlock")
    write("gallery_chapter_box", 60, 36, chapter_box(), "chapter tag, sliced")
    write("gallery_new", 72, 40, new_ribbon(), "new mark")
    write("gallery_gauge_back", 80, 46, gauge_back(), "gauge back, sliced")
    write("gallery_gauge_fill", 448, 34, gauge_fill(), "gauge fill, cropped by the fill")
    write("gallery_heart", 104, 96, heart(), "the level heart")
    write("gallery_levelup", 220, 220, levelup(), "level-up burst")
    write("gallery_wall", 160, 160, wall(), "gallery wall, sliced")
    write("gallery_note", 120, 120, note(), "viewer's note card, sliced")
    write("gallery_reward_burst", 300, 300, reward_burst(), "reward shine")
    meta = {"pixelsPerUnit": 2, "borders": {
        "gallery_frame": [36, 36, 36, 36],
        "gallery_chapter_box": [34, 34, 34, 34],
        "gallery_gauge_back": [44, 44, 44, 44],
        "gallery_wall": [52, 52, 52, 52],
        "gallery_note": [40, 40, 40, 40],
    }}
    text = json.dumps(meta, indent=2) + "\n"
    with open(os.path.join(OUT, "atlas.json"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
