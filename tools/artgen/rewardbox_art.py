"""The reward boxes' sprites for the "Lobby" atlas, written by lobby_art.py: the star chest and the daruma
box, each shut and open, and the daily roulette's plate (six slots) and pointer. Sizes are UI units."""

import math


def _star(cx, cy, r, fill="#F5C919", line="#C99E0A", width=3):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{line}" stroke-width="{width}" '
            f'stroke-linejoin="round"/>')


def _sparkle(cx, cy, r):
    return (f'<path d="M{cx} {cy - r} Q{cx + r * 0.18} {cy - r * 0.18} {cx + r} {cy} Q{cx + r * 0.18} '
            f'{cy + r * 0.18} {cx} {cy + r} Q{cx - r * 0.18} {cy + r * 0.18} {cx - r} {cy} Q{cx - r * 0.18} '
            f'{cy - r * 0.18} {cx} {cy - r}Z" fill="#FFFFFF" opacity="0.9"/>')


def star_chest(write):
    # A rounded wooden chest with gold bands and a star on its lock plate, 200 x 170.
    body = ('<rect x="18" y="82" width="164" height="78" rx="16" fill="#C9743F" stroke="#8A4A26" stroke-width="5"/>'
            '<rect x="18" y="82" width="164" height="14" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
            '<rect x="40" y="82" width="16" height="78" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
            '<rect x="144" y="82" width="16" height="78" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>'
            '<ellipse cx="36" cy="110" rx="8" ry="14" fill="#FFFFFF" opacity="0.25"/>')
    lock = ('<rect x="82" y="92" width="36" height="40" rx="8" fill="#FFE48A" stroke="#C99E0A" stroke-width="4"/>'
            + _star(100, 112, 13, width=2))
    lid_shut = ('<path d="M18 86 L18 62 Q18 30 60 30 L140 30 Q182 30 182 62 L182 86 Z" fill="#D9824A" '
                'stroke="#8A4A26" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M40 84 L40 34 M160 84 L160 34" stroke="#F5C919" stroke-width="14"/>'
                '<ellipse cx="62" cy="44" rx="22" ry="7" fill="#FFFFFF" opacity="0.45"/>')
    write("starbox_shut", 200, 170, lid_shut + body + lock, "the star chest, shut")
    glow = ('<ellipse cx="100" cy="78" rx="78" ry="26" fill="#FFF3B0" opacity="0.95"/>'
            '<path d="M40 80 L20 10 M70 76 L62 0 M100 74 L100 0 M130 76 L138 0 M160 80 L180 10" stroke="#FFE48A" '
            'stroke-width="8" stroke-linecap="round" opacity="0.7"/>')
    lid_open = ('<path d="M22 58 L30 18 Q36 4 70 6 L140 10 Q176 14 176 40 L172 62 Z" fill="#D9824A" '
                'stroke="#8A4A26" stroke-width="5" stroke-linejoin="round" transform="rotate(-8 100 40)"/>')
    write("starbox_open", 200, 170, lid_open + glow + body + lock + _star(100, 40, 16) + _sparkle(52, 40, 10)
          + _sparkle(150, 34, 12), "the star chest, open, shining")


def daruma_box(write):
    # A round red doll-shaped box with a white face, gold belt where it opens, 180 x 190.
    face = ('<ellipse cx="90" cy="78" rx="44" ry="36" fill="#FFF3E4" stroke="#C98F63" stroke-width="3"/>'
            '<path d="M62 62 Q72 54 82 62 M98 62 Q108 54 118 62" fill="none" stroke="#3A2A20" stroke-width="5" '
            'stroke-linecap="round"/>'
            '<circle cx="72" cy="76" r="8" fill="#FFFFFF" stroke="#3A2A20" stroke-width="3"/>'
            '<circle cx="108" cy="76" r="8" fill="#FFFFFF" stroke="#3A2A20" stroke-width="3"/>'
            '<circle cx="73" cy="77" r="4" fill="#3A2A20"/><circle cx="107" cy="77" r="4" fill="#3A2A20"/>'
            '<path d="M80 98 Q90 104 100 98" fill="none" stroke="#C0392B" stroke-width="4" stroke-linecap="round"/>'
            '<ellipse cx="60" cy="92" rx="7" ry="4" fill="#F4A3A0" opacity="0.8"/>'
            '<ellipse cx="120" cy="92" rx="7" ry="4" fill="#F4A3A0" opacity="0.8"/>')
    bottom = ('<path d="M20 112 Q20 182 90 184 Q160 182 160 112 Z" fill="#D63A30" stroke="#9C2620" stroke-width="5"/>'
              '<path d="M56 146 Q90 166 124 146" fill="none" stroke="#F5C919" stroke-width="6" stroke-linecap="round"/>'
              '<rect x="16" y="106" width="148" height="14" rx="7" fill="#F5C919" stroke="#C99E0A" stroke-width="3"/>')
    top = ('<path d="M20 112 Q14 20 90 12 Q166 20 160 112 Z" fill="#E8433A" stroke="#9C2620" stroke-width="5"/>'
           '<ellipse cx="52" cy="40" rx="16" ry="9" fill="#FFFFFF" opacity="0.5" transform="rotate(-30 52 40)"/>')
    write("daruma_shut", 180, 190, bottom + top + face, "the daruma reward box, shut, smiling")
    glow = ('<ellipse cx="90" cy="112" rx="70" ry="20" fill="#FFF3B0"/>'
            '<path d="M40 110 L24 70 M90 108 L90 60 M140 110 L156 70" stroke="#FFE48A" stroke-width="8" '
            'stroke-linecap="round" opacity="0.8"/>')
    lifted = f'<g transform="translate(4 -8) rotate(-8 90 100) scale(1 0.94)">{top}{face}</g>'
    write("daruma_open", 180, 190, bottom + glow + lifted + _sparkle(36, 92, 10) + _sparkle(148, 88, 12),
          "the daruma reward box, open, its top lifted")


def roulette(write):
    # The plate: six slots, slot i centred i x 60 degrees clockwise from the top, 440 across.
    c, r = 220, 208
    fills = ["#FFE9A8", "#CDEBFF", "#FFD6E0", "#D8F5C8", "#E8DAFF", "#FFE0C2"]
    parts = [f'<circle cx="{c}" cy="{c + 5}" r="{r}" fill="#8A4A26" opacity="0.3"/>',
             f'<circle cx="{c}" cy="{c}" r="{r}" fill="#F5C919" stroke="#C99E0A" stroke-width="6"/>']
    ri = r - 22
    for i in range(6):
        a0 = math.radians(60 * i - 30)
        a1 = math.radians(60 * i + 30)
        x0, y0 = c + ri * math.sin(a0), c - ri * math.cos(a0)
        x1, y1 = c + ri * math.sin(a1), c - ri * math.cos(a1)
        parts.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{ri} {ri} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{fills[i]}" '
                     f'stroke="#C98F63" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(24):
        a = math.radians(15 * k)
        parts.append(f'<circle cx="{c + (r - 11) * math.sin(a):.1f}" cy="{c - (r - 11) * math.cos(a):.1f}" r="5" '
                     f'fill="#FFFFFF" stroke="#C99E0A" stroke-width="2"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="70" fill="#FFF6E0" stroke="#C98F63" stroke-width="5"/>')
    write("roulette_plate", 440, 440, "".join(parts), "the roulette plate, six slots")
    write("roulette_needle", 60, 80,
          '<path d="M30 76 L6 22 Q4 6 30 4 Q56 6 54 22 Z" fill="#E8433A" stroke="#9C2620" stroke-width="4" '
          'stroke-linejoin="round"/><circle cx="30" cy="22" r="9" fill="#FFFFFF" stroke="#9C2620" stroke-width="3"/>'
          '<ellipse cx="20" cy="14" rx="6" ry="3" fill="#FFFFFF" opacity="0.6"/>', "the roulette pointer, pointing down")


def all_sprites(write):
    star_chest(write)
    daruma_box(write)
    roulette(write)
