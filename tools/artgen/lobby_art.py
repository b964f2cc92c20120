#!/usr/bin/env python3
"""Writes the lobby's sprites as SVG files under content/art/Lobby/ (the "Lobby" atlas): the reward and
roulette buttons, the menu icons, the "new" badge, the chapter gauge, the coin and ticket bars, the reward
icons of the attendance and gift popups, the stage cells, the chapter banners and the episode pictures of every tenth stage (drawn with the episode covers'
scenes from tools/screenart/storyart.py). The SVGs are committed; the build only renders them:

    python3 tools/artgen/lobby_art.py

Sizes are UI units, two pixels per unit."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "screenart"))
import screenart as sa  # noqa: E402
import storyart  # noqa: E402
import rewardbox_art  # noqa: E402

OUT = os.path.join(ROOT, "content", "art", "Lobby")
LATIN = "DejaVu Sans"


WRITTEN = set()


def write(name, w, h, body, note):
    """Writes the SVG unless the file already holds exactly it, so the build renders only what changed."""
    path = os.path.join(OUT, name + ".svg")
    WRITTEN.add(name + ".svg")
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * 2}" height="{h * 2}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n  {body}\n</svg>\n')
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def round_button(fill, line, glyph, r=46):
    c = r + 4
    return (f'<circle cx="{c}" cy="{c + 3}" r="{r}" fill="{line}" opacity="0.35"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{fill}" stroke="{line}" stroke-width="4"/>'
            f'<ellipse cx="{c - r * 0.4}" cy="{c - r * 0.5}" rx="{r * 0.28}" ry="{r * 0.15}" fill="#FFFFFF" '
            f'opacity="0.7"/>' + glyph)


def star(cx, cy, r, fill="#F5C919", line="#C99E0A", width=3):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{line}" stroke-width="{width}" '
            f'stroke-linejoin="round"/>')


def buttons():
    # Reward buttons, 100 across.
    write("btn_starbox", 100, 100, round_button("#FFE27A", "#C99E0A",
          '<rect x="26" y="46" width="48" height="34" rx="6" fill="#B07A55" stroke="#8A5A3A" stroke-width="3"/>'
          '<rect x="22" y="38" width="56" height="14" rx="5" fill="#C98F63" stroke="#8A5A3A" stroke-width="3"/>'
          + star(50, 30, 16)), "star box button")
    write("btn_rewardbox", 100, 100, round_button("#F7A1A1", "#B02E27",
          '<rect x="28" y="44" width="44" height="36" rx="5" fill="#E8433A" stroke="#A93129" stroke-width="3"/>'
          '<rect x="46" y="44" width="8" height="36" fill="#F5C919"/>'
          '<rect x="24" y="36" width="52" height="12" rx="4" fill="#F05A50" stroke="#A93129" stroke-width="3"/>'
          '<path d="M50 36 C38 20 28 30 40 36 M50 36 C62 20 72 30 60 36" fill="none" stroke="#F5C919" '
          'stroke-width="5" stroke-linecap="round"/>'), "chapter reward box button")
    spokes = "".join(
        f'<path d="M50 50 L{50 + 28 * __import__("math").cos(k * 0.785):.1f} '
        f'{50 + 28 * __import__("math").sin(k * 0.785):.1f}" stroke="#FFFFFF" stroke-width="3"/>' for k in range(8))
    wedges = ""
    import math
    colours = ["#E8433A", "#F28C28", "#F5C919", "#3DB54A", "#2E86DE", "#8E44AD", "#F28C28", "#3DB54A"]
    for k in range(8):
        a0, a1 = k * math.pi / 4, (k + 1) * math.pi / 4
        wedges += (f'<path d="M50 50 L{50 + 30 * math.cos(a0):.1f} {50 + 30 * math.sin(a0):.1f} '
                   f'A30 30 0 0 1 {50 + 30 * math.cos(a1):.1f} {50 + 30 * math.sin(a1):.1f} Z" '
                   f'fill="{colours[k]}"/>')
    write("btn_roulette", 100, 100, round_button("#FFF1D6", "#C49E6C",
          wedges + spokes + '<circle cx="50" cy="50" r="8" fill="#FFFFFF" stroke="#C49E6C" stroke-width="3"/>'
          '<path d="M50 14 L44 4 L56 4 Z" fill="#E8433A"/>'), "daily roulette button")


def menu_icons():
    blue, blue_line = "#7FC8F0", "#2E6FA8"
    ink = "#2B2B45"
    icons = {
        "icon_gallery": '<rect x="24" y="28" width="52" height="42" rx="5" fill="#FFFFFF" stroke="#2B2B45" '
                        'stroke-width="3"/><path d="M28 66 L44 46 L56 60 L64 52 L74 66 Z" fill="#3DB54A"/>'
                        '<circle cx="64" cy="40" r="5" fill="#F5C919"/>',
        "icon_music": '<path d="M40 68 L40 30 L70 24 L70 60" fill="none" stroke="#2B2B45" stroke-width="5"/>'
                      '<ellipse cx="34" cy="68" rx="9" ry="7" fill="#2B2B45"/>'
                      '<ellipse cx="64" cy="62" rx="9" ry="7" fill="#2B2B45"/>',
        "icon_recollection": '<path d="M26 30 Q50 22 50 32 Q50 22 74 30 L74 70 Q50 62 50 72 Q50 62 26 70 Z" '
                             'fill="#FFF6E6" stroke="#2B2B45" stroke-width="3"/>'
                             '<path d="M50 32 L50 72" stroke="#2B2B45" stroke-width="3"/>',
        "icon_shop": '<path d="M28 40 L72 40 L68 72 L32 72 Z" fill="#F28C28" stroke="#A85A10" stroke-width="3"/>'
                     '<path d="M38 40 Q38 24 50 24 Q62 24 62 40" fill="none" stroke="#A85A10" stroke-width="4"/>',
        "icon_option": '<circle cx="50" cy="50" r="18" fill="none" stroke="#2B2B45" stroke-width="9" '
                       'stroke-dasharray="7 5"/><circle cx="50" cy="50" r="9" fill="#FFFFFF" stroke="#2B2B45" '
                       'stroke-width="4"/>',
        "icon_quizlist": '<rect x="28" y="22" width="44" height="56" rx="5" fill="#FFFFFF" stroke="#2B2B45" '
                         'stroke-width="3"/><text x="50" y="62" font-family="DejaVu Sans" font-weight="bold" '
                         'font-size="34" text-anchor="middle" fill="#E8433A">?</text>',
        "icon_arrow": '<path d="M30 40 L50 62 L70 40" fill="none" stroke="#2B2B45" stroke-width="8" '
                      'stroke-linecap="round" stroke-linejoin="round"/>',
        "icon_achieve": '<path d="M34 26 L66 26 L64 46 Q50 60 36 46 Z" fill="#F5C919" stroke="#C99E0A" '
                        'stroke-width="3"/><rect x="44" y="56" width="12" height="10" fill="#C99E0A"/>'
                        '<rect x="36" y="66" width="28" height="8" rx="3" fill="#B07A55"/>',
        "icon_ranking": '<rect x="24" y="50" width="16" height="24" fill="#2E86DE"/>'
                        '<rect x="42" y="34" width="16" height="40" fill="#F5C919"/>'
                        '<rect x="60" y="44" width="16" height="30" fill="#E8433A"/>',
    }
    for name, glyph in icons.items():
        write(name, 100, 100, round_button(blue if name != "icon_arrow" else "#FFFFFF", blue_line, glyph),
              name.replace("_", " "))
    write("badge_new", 64, 36, '<rect x="2" y="2" width="60" height="32" rx="16" fill="#E8433A" '
          'stroke="#A93129" stroke-width="3"/><text x="32" y="25" font-family="DejaVu Sans" font-weight="bold" '
          'font-size="18" text-anchor="middle" fill="#FFFFFF">NEW</text>', "new badge")
    _ = ink


def bars():
    write("lobby_gauge_back", 120, 40, '<rect x="2" y="2" width="116" height="36" rx="18" fill="#FFF6E6" '
          'stroke="#B08A5A" stroke-width="4"/>', "chapter gauge back (sliced)")
    write("lobby_gauge_fill", 100, 28, '<rect x="0" y="0" width="100" height="28" rx="14" fill="#3DB54A"/>'
          '<rect x="6" y="4" width="88" height="8" rx="4" fill="#9BE6A5" opacity="0.8"/>',
          "chapter gauge fill (sliced)")
    for name, colour, line in (("coin_bar", "#FFF1D6", "#C49E6C"), ("ticket_bar", "#FDE3F0", "#C46A9A")):
        write(name, 120, 56, f'<rect x="2" y="2" width="116" height="52" rx="26" fill="{colour}" '
              f'stroke="{line}" stroke-width="4"/>', name.replace("_", " ") + " (sliced)")


def dropdown():
    # The drop-down menu's frame behind the arrow and its buttons (sliced; its height grows as it opens).
    write("dropdown_frame", 124, 124, '<rect x="4" y="6" width="116" height="116" rx="40" fill="#2E6FA8" '
          'opacity="0.25"/><rect x="4" y="2" width="116" height="116" rx="40" fill="#EAF3FB" stroke="#2E6FA8" '
          'stroke-width="4"/><rect x="14" y="12" width="96" height="96" rx="32" fill="none" stroke="#FFFFFF" '
          'stroke-width="3" opacity="0.8"/>', "drop-down menu frame (sliced)")


def stage_cells():
    slots = "".join(f'<circle cx="{x}" cy="104" r="9" fill="#000000" opacity="0.12"/>' for x in (36, 60, 84))
    cell = ('<rect x="6" y="10" width="108" height="108" rx="22" fill="{line}" opacity="0.35"/>'
            '<rect x="6" y="6" width="108" height="108" rx="22" fill="{fill}" stroke="{line}" stroke-width="5"/>'
            '<rect x="16" y="12" width="88" height="30" rx="14" fill="#FFFFFF" opacity="0.35"/>')
    write("StageItem_Icon", 120, 120, cell.format(fill="#7FC8F0", line="#2E6FA8") + slots,
          "stage cell, open, with three star slots")
    write("StageItem_Now", 120, 120, cell.format(fill="#FFD45C", line="#C99E0A") + slots +
          '<rect x="2" y="2" width="116" height="116" rx="26" fill="none" stroke="#FFFFFF" stroke-width="3" '
          'opacity="0.8"/>', "stage cell, the next stage")
    write("StageItem_Lock", 120, 120, cell.format(fill="#C9CCD6", line="#8A8FA0") +
          '<rect x="49" y="94" width="22" height="16" rx="4" fill="#8A8FA0"/>'
          '<path d="M53 94 L53 89 Q60 80 67 89 L67 94" fill="none" stroke="#8A8FA0" stroke-width="4"/>',
          "stage cell, locked")
    write("cell_star", 30, 30, star(15, 15, 13), "a star earned on a stage cell")


CHAPTERS = [("#9ED8FF", "#EAF8FF", "#A7DC8E"), ("#A8DDF5", "#EEF9FF", "#9CD3A0"),
            ("#F6A77E", "#FFE4C2", "#E0A070"), ("#B8CCE8", "#EEF3FA", "#FFFFFF"),
            ("#1C2A52", "#3B4E86", "#33477E"), ("#F7C5D9", "#FFF0F5", "#B9DE96")]


def chapter_banners():
    for n, (top, bottom, ground) in enumerate(CHAPTERS, start=1):
        with sa.canvas(600, 220):
            body = (sa.sky(top, bottom, f"c{n}") + sa.cloud(470, 60, 0.5) +
                    sa.hill(150, ground, "#7DBF68", 4, 40 + n, 16) + sa.town(150, 40 + n, scale=0.5) +
                    sa.hill(190, ground, "#7DBF68", 5, 50 + n, 12))
        frame = ('<rect x="3" y="3" width="594" height="214" rx="28" fill="none" stroke="#8A5A3A" '
                 'stroke-width="6"/>')
        clip = f'<clipPath id="b{n}"><rect x="3" y="3" width="594" height="214" rx="28"/></clipPath>'
        write(f"chapter_{n:02d}", 600, 220, f'<defs>{clip}</defs><g clip-path="url(#b{n})">{body}</g>{frame}',
              f"chapter {n} banner")
        grey = ('<filter id="g"><feColorMatrix type="saturate" values="0"/></filter>')
        write(f"chapter_{n:02d}_off", 600, 220,
              f'<defs>{clip}{grey}</defs><g clip-path="url(#b{n})" filter="url(#g)">{body}</g>'
              f'{frame}', f"chapter {n} banner, not yet reached")


def episode_pictures():
    # One for every tenth stage of the chapters the story tells, drawn from that episode's cover.
    for k in range(1, 31):
        with sa.canvas(storyart.COVER_W, storyart.COVER_H):
            scene = storyart.cover(k)
        stage = k * 10
        inner = (f'<svg x="6" y="6" width="108" height="108" viewBox="105 0 270 270" '
                 f'preserveAspectRatio="xMidYMid slice">{scene}</svg>')
        clip = '<clipPath id="e"><rect x="6" y="6" width="108" height="108" rx="22"/></clipPath>'
        frame = ('<rect x="6" y="6" width="108" height="108" rx="22" fill="none" stroke="{line}" '
                 'stroke-width="6"/>')
        label = (f'<rect x="30" y="86" width="60" height="26" rx="13" fill="#FFFFFF" opacity="0.9"/>'
                 f'<text x="60" y="106" font-family="{LATIN}" font-weight="bold" font-size="20" '
                 f'text-anchor="middle" fill="#5A3F26">{stage}</text>')
        write(f"Stage_{stage:04d}", 120, 120,
              f'<defs>{clip}</defs><g clip-path="url(#e)">{inner}</g>' + frame.format(line="#C99E0A") + label,
              f"episode picture of stage {stage}")
        grey = '<filter id="g"><feColorMatrix type="saturate" values="0.1"/></filter>'
        lock = ('<rect x="44" y="44" width="32" height="26" rx="5" fill="#FFFFFF" stroke="#6A6F80" '
                'stroke-width="3"/><path d="M50 44 L50 36 Q60 24 70 36 L70 44" fill="none" stroke="#FFFFFF" '
                'stroke-width="5"/>')
        write(f"Stage_{stage:04d}_lock", 120, 120,
              f'<defs>{clip}{grey}</defs><g clip-path="url(#e)" filter="url(#g)" opacity="0.6">{inner}</g>'
              + frame.format(line="#8A8FA0") + lock + label, f"episode picture of stage {stage}, locked")


def reward_icons():
    # Reward icons of the attendance, pre-registration and push popups, 100 across.
    coin = ('<circle cx="{x}" cy="{y2}" r="{r}" fill="#C99E0A"/>'
            '<circle cx="{x}" cy="{y}" r="{r}" fill="#F5C919" stroke="#C99E0A" stroke-width="4"/>'
            '<circle cx="{x}" cy="{y}" r="{ri}" fill="#F9D84A" stroke="#E0AE12" stroke-width="3"/>')
    coins = "".join(coin.format(x=x, y=y, y2=y + 3, r=22, ri=15) for x, y in ((34, 62), (66, 62), (50, 38)))
    write("gold_icon", 100, 100, coins +
          '<ellipse cx="42" cy="28" rx="7" ry="4" fill="#FFFFFF" opacity="0.85" transform="rotate(-30 42 28)"/>',
          "a pile of coins")
    # The bomb start boost in its frame.
    write("NoneFrame", 100, 100,
          '<rect x="6" y="6" width="88" height="88" rx="18" fill="#FFF6E0" stroke="#C98F63" stroke-width="5"/>'
          '<circle cx="48" cy="58" r="25" fill="#3A3F58" stroke="#22263A" stroke-width="4"/>'
          '<ellipse cx="39" cy="49" rx="8" ry="5" fill="#FFFFFF" opacity="0.6" transform="rotate(-30 39 49)"/>'
          '<rect x="54" y="24" width="12" height="14" rx="3" fill="#8A8FA0" transform="rotate(30 60 31)"/>'
          '<path d="M64 24 Q70 14 78 16" fill="none" stroke="#B07A55" stroke-width="4" stroke-linecap="round"/>'
          + star(80, 15, 9, fill="#FF9B2E", line="#E8433A", width=2), "bomb boost in its frame")


def main():
    os.makedirs(OUT, exist_ok=True)
    buttons()
    menu_icons()
    bars()
    dropdown()
    stage_cells()
    chapter_banners()
    episode_pictures()
    reward_icons()
    rewardbox_art.all_sprites(write)
    for f in os.listdir(OUT):  # a sprite no longer drawn goes
        if f.endswith(".svg") and f not in WRITTEN:
            os.remove(os.path.join(OUT, f))
    with open(os.path.join(OUT, "atlas.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "pixelsPerUnit": 2,\n  "borders": {\n    "lobby_gauge_back": [20, 18, 20, 18],\n'
                '    "lobby_gauge_fill": [14, 12, 14, 12],\n    "coin_bar": [28, 26, 28, 26],\n'
                '    "ticket_bar": [28, 26, 28, 26],\n'
                '    "dropdown_frame": [88, 88, 88, 88]\n  }\n}\n')


if __name__ == "__main__":
    main()
