"""Tiles of one cell: floors under the blocks (slates, jewel, virus, dust, rails), obstacles in place of a
block (front slates, web, bags, torches, caves, iron boxes, ink), covers over a block (prison, ice,
bubble), the quarters of gold-bar and crayon boxes with their pieces, rockets and hanging-scroll pieces."""

import math

from svgkit import COLOURS, COLOUR_ORDER, badge, dark, fmt, glyph, highlight, light, mix, spark, text

ATLAS = "Tiles"


def level_badge(n, fill="#FFFFFF", stroke="#3A3A4A", ink=None):
    """The level number in the upper-left corner, where no block silhouette reaches."""
    return badge(21, 21, 15, n, fill=fill, stroke=stroke, ink=ink or stroke)


def floor(fill, stroke):
    """A floor plate that fills the cell, inset a little so the cell plates show a seam."""
    return '<rect x="3" y="3" width="144" height="144" rx="16" fill="%s" stroke="%s" stroke-width="5"/>' % (fill, stroke)


# ---- floors -----------------------------------------------------------------------------------

def back_slates(sheet):
    tones = [("#A9C7D3", "#6F95A6"), ("#86A9BB", "#557B8F"), ("#64869C", "#3F5E73")]
    for lv, (f, s) in enumerate(tones, 1):
        body = floor(f, s)
        # slate flakes
        for x, y, w, r in ((20, 96, 44, -12), (84, 30, 46, 10), (90, 104, 40, -6), (30, 40, 30, 14)):
            body += '<rect x="%d" y="%d" width="%d" height="12" rx="6" fill="%s" opacity="0.55" transform="rotate(%d %d %d)"/>' % (
                x, y, w, light(f, 0.35), r, x, y)
        for d in ("M112 20 l-10 16 l8 10", "M22 124 l16 -8 l10 6", "M128 120 l-14 -6"):
            body += '<path d="%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>' % (d, s)
        body += level_badge(lv, stroke=s)
        sheet.add(ATLAS, "BSlateLv%d" % lv, 150, 150, body)


def iron_slate(sheet):
    body = ('<defs><linearGradient id="m" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#D9E0E8"/>'
            '<stop offset="1" stop-color="#9AA6B5"/></linearGradient></defs>')
    body += '<rect x="3" y="3" width="144" height="144" rx="12" fill="url(#m)" stroke="#5D6877" stroke-width="6"/>'
    for y in range(24, 140, 14):
        body += '<path d="M12 %d H138" stroke="#FFFFFF" stroke-width="2" opacity="0.35"/>' % y
    for x, y in ((18, 18), (132, 18), (18, 132), (132, 132)):
        body += '<circle cx="%d" cy="%d" r="7" fill="#C4CCD6" stroke="#5D6877" stroke-width="3"/>' % (x, y)
        body += '<circle cx="%d" cy="%d" r="2.5" fill="#FFFFFF" opacity="0.8"/>' % (x - 2, y - 2)
    body += '<path d="M40 75 H110 M75 40 V110" stroke="#5D6877" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'
    sheet.add(ATLAS, "Iron_Slate", 150, 150, body)


def jewel_tile(sheet):
    body = ('<defs><linearGradient id="j" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFD1EC"/>'
            '<stop offset="1" stop-color="#E989C4"/></linearGradient></defs>')
    body += '<rect x="3" y="3" width="144" height="144" rx="16" fill="url(#j)" stroke="#B5508F" stroke-width="5"/>'
    # small gems in the corners stay visible around a block
    for x, y in ((20, 20), (130, 20), (20, 130), (130, 130)):
        body += '<path d="M%d %d l9 -9 l9 9 l-9 11 Z" fill="#FFFFFF" stroke="#B5508F" stroke-width="2.5" stroke-linejoin="round"/>' % (x - 9, y)
    body += ('<path d="M48 58 L62 40 H88 L102 58 L75 112 Z" fill="#FF7FC4" stroke="#B5508F" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M48 58 H102 M62 40 L70 58 L75 112 L80 58 L88 40" fill="none" stroke="#B5508F" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M64 44 L70 56 H52 Z" fill="#FFFFFF" opacity="0.7"/>')
    body += spark(110, 44, 10) + spark(40, 100, 8)
    sheet.add(ATLAS, "JewelTile", 150, 150, body)


def jewel_dust(sheet):
    for name, lv, f, s in (("JewelDust_B", 1, "#EEDDB0", "#B89B5C"), ("JewelDust_A", 2, "#D9BC78", "#9A7A3A")):
        body = floor(f, s)
        for k in range(26):
            x = 14 + (k * 53) % 122
            y = 14 + (k * 37) % 122
            body += '<circle cx="%d" cy="%d" r="%s" fill="%s" opacity="0.7"/>' % (x, y, fmt(2 + (k % 3)), dark(f, 0.18))
        for k in range(6 if lv == 1 else 10):
            x = 24 + (k * 41) % 104
            y = 30 + (k * 29) % 96
            body += spark(x, y, 6, "#FFFFFF", 0.85)
        if lv == 2:
            body += '<path d="M10 60 Q40 48 75 60 T140 60 M10 100 Q40 88 75 100 T140 100" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>' % s
        body += level_badge(lv, stroke=s)
        sheet.add(ATLAS, name, 150, 150, body)


def virus(sheet):
    f, s = "#C5E87E", "#6E9A2C"
    body = floor(f, s)

    def germ(cx, cy, r, c="#8FC43A"):
        out = ""
        for k in range(8):
            a = math.radians(k * 45)
            out += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                fmt(cx + r * 0.8 * math.cos(a)), fmt(cy + r * 0.8 * math.sin(a)), fmt(cx + r * 1.35 * math.cos(a)),
                fmt(cy + r * 1.35 * math.sin(a)), s, fmt(max(2, r * 0.22)))
            out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                fmt(cx + r * 1.4 * math.cos(a)), fmt(cy + r * 1.4 * math.sin(a)), fmt(max(1.8, r * 0.2)), s)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            fmt(cx), fmt(cy), fmt(r), c, s, fmt(max(2, r * 0.18)))
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx - r * 0.3), fmt(cy - r * 0.2), fmt(r * 0.22), s)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx + r * 0.3), fmt(cy + r * 0.3), fmt(r * 0.16), s)
        return out

    for x, y in ((22, 22), (128, 22), (22, 128), (128, 128)):
        body += germ(x, y, 9)
    body += germ(75, 75, 24, "#A4D84E")
    sheet.add(ATLAS, "Multi01", 150, 150, body)


def rails(sheet):
    belt, edge = "#5E6675", "#3A404C"
    # straight: runs up and down
    body = '<rect x="18" y="0" width="114" height="150" fill="%s"/>' % belt
    for y in range(6, 150, 25):
        body += '<path d="M30 %d L75 %d L120 %d" fill="none" stroke="#8C95A6" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>' % (y + 14, y, y + 14)
    body += '<rect x="8" y="0" width="14" height="150" fill="#A7B0BF" stroke="%s" stroke-width="3"/>' % edge
    body += '<rect x="128" y="0" width="14" height="150" fill="#A7B0BF" stroke="%s" stroke-width="3"/>' % edge
    for y in (18, 56, 94, 132):
        body += '<circle cx="15" cy="%d" r="3" fill="%s"/><circle cx="135" cy="%d" r="3" fill="%s"/>' % (y, edge, y, edge)
    sheet.add(ATLAS, "rail_straight", 150, 150, body)
    # corner: joins the right side and the bottom side (turns give the other three)
    body = '<path d="M150 18 A132 132 0 0 0 18 150 H132 A14 14 0 0 1 150 132 Z" fill="%s"/>' % belt
    for k in range(6):
        a = math.radians(180 + 90 * (k + 0.5) / 6)
        x1, y1 = 150 + 34 * math.cos(a), 150 + 34 * math.sin(a)
        x2, y2 = 150 + 122 * math.cos(a), 150 + 122 * math.sin(a)
        body += '<path d="M%s %s L%s %s" stroke="#8C95A6" stroke-width="7" stroke-linecap="round"/>' % (
            fmt(x1), fmt(y1), fmt(x2), fmt(y2))
    body += '<path d="M150 8 A142 142 0 0 0 8 150 H22 A128 128 0 0 1 150 22 Z" fill="#A7B0BF" stroke="%s" stroke-width="3"/>' % edge
    body += '<path d="M150 128 A22 22 0 0 0 128 150 H142 A8 8 0 0 1 150 142 Z" fill="#A7B0BF" stroke="%s" stroke-width="3"/>' % edge
    sheet.add(ATLAS, "rail_corner", 150, 150, body)


def bamboo(sheet):
    """A wall on the cell's lower edge (turned for the other sides)."""
    body = '<rect x="0" y="128" width="150" height="20" rx="10" fill="#8CC152" stroke="#4E7F22" stroke-width="4"/>'
    for x in (48, 100):
        body += '<rect x="%d" y="126" width="6" height="24" rx="3" fill="#4E7F22"/>' % x
    body += '<path d="M10 133 H140" stroke="#C9E89E" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    body += '<path d="M60 128 q10 -14 24 -12 q-8 10 -24 12 Z" fill="#6FAE3A" stroke="#4E7F22" stroke-width="2.5"/>'
    sheet.add(ATLAS, "Bamboo", 150, 150, body)


# ---- obstacles in place of a block --------------------------------------------------------------

def _slab(f, s, thick):
    out = '<rect x="14" y="%d" width="122" height="%d" rx="18" fill="%s" stroke="%s" stroke-width="7"/>' % (
        22, 114, dark(f, 0.2), s)
    out += '<rect x="14" y="14" width="122" height="%d" rx="18" fill="%s" stroke="%s" stroke-width="7"/>' % (
        114 - (10 if thick else 4), f, s)
    out += '<rect x="26" y="26" width="98" height="%d" rx="12" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        90 - (10 if thick else 4), light(f, 0.5))
    return out


def front_slates(sheet):
    f, s = "#B7BEC8", "#6A7482"
    body = _slab(f, s, False) + '<path d="M50 70 l14 -12 l10 14 l16 -10" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % s
    body += highlight(40, 34, rx=12, ry=6, rot=-15)
    sheet.add(ATLAS, "FSlateLv1", 150, 150, body)
    body = _slab(mix(f, s, 0.25), s, True)
    body += '<path d="M36 58 H114 M36 82 H114" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % s
    body += highlight(40, 34, rx=12, ry=6, rot=-15) + level_badge(2, stroke=s)
    sheet.add(ATLAS, "FSlateLv2", 150, 150, body)
    for c in COLOUR_ORDER:
        cf, cs = COLOURS[c]
        sf = mix(cf, "#FFFFFF", 0.45)
        body = _slab(sf, cs, False)
        body += glyph(c, 75, 72, 62, stroke_w=4, fill=cf, stroke=cs)
        body += highlight(40, 34, rx=12, ry=6, rot=-15)
        sheet.add(ATLAS, "FSlate_" + c, 150, 150, body)
        body = _slab(mix(cf, "#FFFFFF", 0.25), cs, True)
        body += glyph(c, 75, 70, 56, stroke_w=4, fill="#FFFFFF", stroke=cs)
        body += '<path d="M30 118 H120" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % cs
        body += highlight(40, 34, rx=12, ry=6, rot=-15) + level_badge(2, stroke=cs)
        sheet.add(ATLAS, "FSlate_%s_Lv2" % c, 150, 150, body)


def web(sheet):
    body = '<rect x="6" y="6" width="138" height="138" rx="20" fill="#E8EDF5" opacity="0.55"/>'
    rays = 8
    for k in range(rays):
        a = math.radians(k * 360 / rays + 22.5)
        body += '<line x1="75" y1="75" x2="%s" y2="%s" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>' % (
            fmt(75 + 74 * math.cos(a)), fmt(75 + 74 * math.sin(a)))
    for r in (18, 36, 54, 70):
        pts = []
        for k in range(rays):
            a = math.radians(k * 360 / rays + 22.5)
            pts.append((75 + r * math.cos(a), 75 + r * math.sin(a)))
        d = "M%s %s " % (fmt(pts[0][0]), fmt(pts[0][1]))
        for k in range(1, rays + 1):
            p = pts[k % rays]
            q = pts[k - 1]
            mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            cx, cy = 75 + (mx - 75) * 0.82, 75 + (my - 75) * 0.82
            d += "Q%s %s %s %s " % (fmt(cx), fmt(cy), fmt(p[0]), fmt(p[1]))
        body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4"/>' % d
        body += '<path d="%s" fill="none" stroke="#8E9AB0" stroke-width="1.5" opacity="0.9"/>' % d
    body += '<circle cx="75" cy="75" r="6" fill="#8E9AB0"/>'
    sheet.add(ATLAS, "Multi02", 150, 150, body)


def _sack(open_):
    out = '<path d="M44 56 Q14 84 22 114 Q30 140 75 140 Q120 140 128 114 Q136 84 106 56 Z" fill="#D9A55F" stroke="#8F5E2A" stroke-width="7" stroke-linejoin="round"/>'
    out += '<ellipse cx="60" cy="120" rx="30" ry="10" fill="#8F5E2A" opacity="0.15"/>'
    if open_:
        out += '<ellipse cx="75" cy="54" rx="38" ry="14" fill="#6B4420" stroke="#8F5E2A" stroke-width="6"/>'
        for x, y in ((60, 40), (84, 34), (72, 24), (96, 46), (52, 50)):
            out += '<ellipse cx="%d" cy="%d" rx="13" ry="11" fill="#F5C919" stroke="#BF9A0B" stroke-width="4"/>' % (x, y)
            out += '<path d="M%d %d v6" stroke="#BF9A0B" stroke-width="3"/>' % (x, y - 3)
        out += spark(112, 22, 12, "#FFFFFF") + spark(36, 30, 9, "#FFE066")
    else:
        out += '<path d="M50 58 Q44 30 58 22 Q75 34 92 22 Q106 30 100 58 Z" fill="#D9A55F" stroke="#8F5E2A" stroke-width="6" stroke-linejoin="round"/>'
        out += '<path d="M44 58 Q75 68 106 58" fill="none" stroke="#E8433A" stroke-width="8" stroke-linecap="round"/>'
    out += '<circle cx="75" cy="100" r="20" fill="#F5C919" stroke="#BF9A0B" stroke-width="5"/>'
    out += text(75, 108, "$", 24, fill="#BF9A0B", stroke="#F5C919", sw=0)
    out += highlight(42, 88, rx=8, ry=13, rot=20, opacity=0.5)
    return out


def bags(sheet):
    sheet.add(ATLAS, "Bag_Close", 150, 150, _sack(False))
    sheet.add(ATLAS, "Bag_Open", 150, 150, _sack(True))


def _torch(flame=None):
    out = '<path d="M56 70 L94 70 L84 136 L66 136 Z" fill="#A0703C" stroke="#6B4420" stroke-width="6" stroke-linejoin="round"/>'
    out += '<rect x="48" y="56" width="54" height="20" rx="8" fill="#7D8896" stroke="#4F596B" stroke-width="5"/>'
    out += '<path d="M62 96 H88 M64 116 H86" stroke="#6B4420" stroke-width="4"/>'
    if flame is None:
        out += '<path d="M60 56 Q66 44 75 48 Q84 44 90 56 Z" fill="#4A4A55" stroke="#2E2E36" stroke-width="4"/>'
        out += '<path d="M70 40 q6 -8 0 -16 M82 38 q6 -8 0 -14" fill="none" stroke="#A3ADB9" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
    else:
        sway, tall = flame
        out += '<path d="M56 58 Q50 %s %s %s Q72 %s 75 %s Q80 %s %s %s Q100 %s 94 58 Z" fill="#FF8A1F" stroke="#D9480F" stroke-width="4" stroke-linejoin="round"/>' % (
            fmt(40 - tall * 0.2), fmt(62 + sway), fmt(18 - tall), fmt(28 - tall * 0.5), fmt(8 - tall),
            fmt(28 - tall * 0.5), fmt(88 + sway), fmt(18 - tall), fmt(40 - tall * 0.2))
        out += '<path d="M64 58 Q62 40 %s 30 Q80 40 86 58 Z" fill="#FFD23A"/>' % fmt(75 + sway * 0.6)
        out += '<ellipse cx="%s" cy="50" rx="6" ry="9" fill="#FFFFFF" opacity="0.8"/>' % fmt(75 + sway * 0.3)
    return out


def torches(sheet):
    sheet.add(ATLAS, "Torch_Off", 150, 150, _torch(None))
    sheet.add(ATLAS, "Torch_On", 150, 150, _torch((0, 0)))
    for i, fl in enumerate(((0, 0), (-5, 4), (2, 8), (5, 2))):
        sheet.add(ATLAS, "Torch_Fire_%d" % (i + 1), 150, 150, _torch(fl))


def _arch(lamp):
    out = '<path d="M10 144 V70 Q10 10 75 10 Q140 10 140 70 V144 Z" fill="#A39A8C" stroke="#655D52" stroke-width="7" stroke-linejoin="round"/>'
    for x, y, w in ((20, 40, 22), (106, 34, 24), (14, 96, 16), (122, 90, 16), (52, 16, 20), (84, 16, 18)):
        out += '<rect x="%d" y="%d" width="%d" height="12" rx="6" fill="#BDB5A7"/>' % (x, y, w)
    out += '<path d="M34 144 V78 Q34 36 75 36 Q116 36 116 78 V144 Z" fill="#2D2A38" stroke="#655D52" stroke-width="5"/>'
    if lamp is None:  # the bare arch, its door drawn over it
        return out
    # the keystone lamp: a green ring when open, a red bar when shut (told apart without colour too)
    c = "#3DB54A" if lamp else "#E8433A"
    out += '<circle cx="75" cy="24" r="11" fill="%s" stroke="#FFFFFF" stroke-width="3"/>' % c
    if lamp:
        out += '<circle cx="75" cy="24" r="4.5" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
    else:
        out += '<path d="M69 24 H81" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
    return out


def caves(sheet):
    sheet.add(ATLAS, "Cave_Close", 150, 150, _arch(False))
    sheet.add(ATLAS, "Cave_Arch", 150, 150, _arch(None))
    sheet.add(ATLAS, "Cave_Open", 150, 150, _arch(True) + '<path d="M40 140 L110 140" stroke="#FFE066" stroke-width="4" opacity="0.6"/>')
    # the door fills the arch's opening; it slides up and out when the cave opens
    door = '<path d="M34 150 V78 Q34 36 75 36 Q116 36 116 78 V150 Z" fill="#B77A42" stroke="#6B4420" stroke-width="5"/>'
    for x in (54, 75, 96):
        door += '<path d="M%d 44 V150" stroke="#8F5E2A" stroke-width="4"/>' % x
    door += '<path d="M38 74 H112 M38 120 H112" stroke="#6E7B8C" stroke-width="7"/>'
    door += '<circle cx="104" cy="98" r="5" fill="#F5C919" stroke="#8F5E2A" stroke-width="2"/>'
    sheet.add(ATLAS, "Cave_Door", 150, 150, door)
    plane = ('<path d="M30 92 L112 62 Q126 58 124 70 L60 108 Z" fill="#FFFFFF" stroke="#4F6FA8" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M66 84 L48 58 L60 56 L88 76 Z" fill="#E8433A" stroke="#B02A22" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M72 96 L64 124 L76 122 L90 90 Z" fill="#E8433A" stroke="#B02A22" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M34 90 L26 74 L36 72 L46 86 Z" fill="#2E86DE" stroke="#1E5FA3" stroke-width="3" stroke-linejoin="round"/>'
             '<circle cx="106" cy="68" r="5" fill="#8FD3FF" stroke="#4F6FA8" stroke-width="2"/>')
    sheet.add(ATLAS, "Cave_Airplane", 150, 150, plane)


def iron_boxes(sheet):
    for name, lv in (("Box_Iron_A", 1), ("Box_Iron_B", 2)):
        f, s = ("#9AA6B5", "#4F596B") if lv == 1 else ("#7D8896", "#394150")
        body = '<rect x="12" y="12" width="126" height="126" rx="14" fill="%s" stroke="%s" stroke-width="7"/>' % (f, s)
        body += '<rect x="26" y="26" width="98" height="98" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (light(f, 0.15), s)
        body += '<path d="M30 30 L120 120 M120 30 L30 120" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % s
        body += '<path d="M30 30 L120 120 M120 30 L30 120" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.6"/>' % light(f, 0.45)
        if lv == 2:
            body += '<rect x="12" y="64" width="126" height="22" fill="%s" stroke="%s" stroke-width="4"/>' % (dark(f, 0.1), s)
            body += '<rect x="64" y="12" width="22" height="126" fill="%s" stroke="%s" stroke-width="4"/>' % (dark(f, 0.1), s)
        for x, y in ((22, 22), (128, 22), (22, 128), (128, 128)):
            body += '<circle cx="%d" cy="%d" r="5" fill="#DDE3EA" stroke="%s" stroke-width="2"/>' % (x, y, s)
        body += highlight(40, 34, rx=12, ry=6, rot=-20, opacity=0.6)
        if lv == 2:
            body += level_badge(2, stroke=s)
        sheet.add(ATLAS, name, 150, 150, body)


def ink(sheet):
    """Ink fills its cell (neighbouring ink joins); twelve border pieces soften the sides that meet no ink."""
    body = '<rect x="0" y="0" width="150" height="150" fill="#3B2F6B"/>'
    body += '<path d="M20 40 q20 -16 40 0 t40 0" fill="none" stroke="#5B4B9A" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
    body += '<path d="M50 110 q20 -16 40 0 t40 0" fill="none" stroke="#5B4B9A" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
    body += highlight(40, 74, rx=10, ry=5, rot=-10, opacity=0.35) + highlight(104, 70, rx=6, ry=3, rot=-10, opacity=0.3)
    sheet.add(ATLAS, "Ink", 150, 150, body)
    drum = ('<ellipse cx="75" cy="126" rx="42" ry="12" fill="#1F1840" opacity="0.5"/>'
            '<path d="M36 34 V118 Q75 134 114 118 V34 Z" fill="#5E6BA8" stroke="#2A2F52" stroke-width="6" stroke-linejoin="round"/>'
            '<ellipse cx="75" cy="34" rx="39" ry="12" fill="#2A1F55" stroke="#2A2F52" stroke-width="6"/>'
            '<path d="M36 62 Q75 74 114 62 M36 96 Q75 108 114 96" fill="none" stroke="#A3ADB9" stroke-width="7"/>'
            '<path d="M60 36 q6 20 -2 30 q12 -6 10 -28 Z" fill="#3B2F6B"/>'
            '<circle cx="75" cy="80" r="11" fill="#3B2F6B" stroke="#FFFFFF" stroke-width="3"/>')
    drum += highlight(48, 80, rx=5, ry=14, rot=0, opacity=0.4)
    sheet.add(ATLAS, "Ink_Drum", 150, 150, drum)
    # the drop that slides from an ink cell to the cell it spreads to
    drop = ('<path d="M75 12 Q120 70 116 98 Q110 136 75 136 Q40 136 34 98 Q30 70 75 12 Z" fill="#3B2F6B" '
            'stroke="#241A4A" stroke-width="6" stroke-linejoin="round"/>')
    drop += highlight(58, 92, rx=8, ry=14, rot=20, opacity=0.45)
    sheet.add(ATLAS, "Ink_Spread", 150, 150, drop)
    rim, line_ = "#7C6BC4", "#241A4A"
    w = 12

    def edge(x, y, ww, hh):
        return ('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, ww, hh, rim))

    p = {
        "Ink_Top_Center": edge(0, 0, 150, w) + '<path d="M0 %d H150" stroke="%s" stroke-width="3"/>' % (w, line_),
        "Ink_Bottom_Center": edge(0, 150 - w, 150, w) + '<path d="M0 %d H150" stroke="%s" stroke-width="3"/>' % (150 - w, line_),
        "Ink_Left_Center": edge(0, 0, w, 150) + '<path d="M%d 0 V150" stroke="%s" stroke-width="3"/>' % (w, line_),
        "Ink_Right_Center": edge(150 - w, 0, w, 150) + '<path d="M%d 0 V150" stroke="%s" stroke-width="3"/>' % (150 - w, line_),
        # outer corners: the rim turns round
        "Ink_Top_Left": '<path d="M0 0 H28 V%d Q%d %d %d 28 H0 Z" fill="%s"/>' % (w, w, w, w, rim),
        "Ink_Top_Right": '<path d="M150 0 H122 V%d Q%d %d %d 28 H150 Z" fill="%s"/>' % (w, 150 - w, w, 150 - w, rim),
        "Ink_Bottom_Left": '<path d="M0 150 H28 V%d Q%d %d %d 122 H0 Z" fill="%s"/>' % (150 - w, w, 150 - w, w, rim),
        "Ink_Bottom_Right": '<path d="M150 150 H122 V%d Q%d %d %d 122 H150 Z" fill="%s"/>' % (150 - w, 150 - w, 150 - w, 150 - w, rim),
        # inner corners: a drop of rim where the ink turns round a dry diagonal neighbour
        "Ink_Left_Top": '<path d="M0 0 H%d Q%d %d 0 %d Z" fill="%s"/>' % (w + 4, w, w, w + 4, rim),
        "Ink_Right_Top": '<path d="M150 0 H%d Q%d %d 150 %d Z" fill="%s"/>' % (150 - w - 4, 150 - w, w, w + 4, rim),
        "Ink_Left_Bottom": '<path d="M0 150 H%d Q%d %d 0 %d Z" fill="%s"/>' % (w + 4, w, 150 - w, 150 - w - 4, rim),
        "Ink_Right_Bottom": '<path d="M150 150 H%d Q%d %d 150 %d Z" fill="%s"/>' % (150 - w - 4, 150 - w, 150 - w, 150 - w - 4, rim),
    }
    for name, svg in p.items():
        sheet.add(ATLAS, name, 150, 150, svg)


# ---- covers over a block ------------------------------------------------------------------------

def prisons(sheet):
    for lv in (1, 2):
        f, s = ("#8C96A8", "#4F596B") if lv == 1 else ("#6E7788", "#353C4A")
        # the cage's back: a shadowed floor and the frame above and below
        back = '<rect x="6" y="6" width="138" height="138" rx="14" fill="#2F3644" opacity="0.25"/>'
        back += '<rect x="6" y="6" width="138" height="18" rx="8" fill="%s" stroke="%s" stroke-width="4"/>' % (f, s)
        back += '<rect x="6" y="126" width="138" height="18" rx="8" fill="%s" stroke="%s" stroke-width="4"/>' % (f, s)
        if lv == 2:
            back += '<rect x="6" y="66" width="138" height="14" rx="7" fill="%s" stroke="%s" stroke-width="4"/>' % (f, s)
        sheet.add(ATLAS, "PrisonLv%d" % lv, 150, 150, back + level_badge(lv, stroke=s))
        # the bars in front of the block, with a padlock
        bars = ""
        xs = (30, 60, 90, 120) if lv == 1 else (24, 44, 64, 86, 106, 126)
        for x in xs:
            bars += '<rect x="%d" y="14" width="10" height="124" rx="5" fill="%s" stroke="%s" stroke-width="3"/>' % (x - 5, light(f, 0.2), s)
            bars += '<rect x="%d" y="20" width="3" height="110" rx="1.5" fill="#FFFFFF" opacity="0.5"/>' % (x - 3)
        bars += '<rect x="58" y="92" width="34" height="28" rx="6" fill="#F5C919" stroke="#8F6A0B" stroke-width="4"/>'
        bars += '<path d="M65 94 v-8 a10 10 0 0 1 20 0 v8" fill="none" stroke="#8F6A0B" stroke-width="5"/>'
        bars += '<circle cx="75" cy="104" r="4" fill="#8F6A0B"/>'
        sheet.add(ATLAS, "Prison_Lv%d" % lv, 150, 150, bars)


def ice(sheet):
    for lv in (1, 2, 3):
        a = (0.42, 0.58, 0.74)[lv - 1]
        body = '<rect x="4" y="4" width="142" height="142" rx="20" fill="#BFE8FF" opacity="%s" stroke="#5FB4E6" stroke-width="5"/>' % fmt(a)
        body += '<rect x="4" y="4" width="142" height="142" rx="20" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>'
        body += '<path d="M22 40 L52 18 M22 62 L76 20 M96 130 L130 104" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.75"/>'
        if lv >= 2:
            body += '<path d="M112 20 l-12 22 l14 10 l-10 20 M20 112 l24 -6 l6 16" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linejoin="round" opacity="0.9"/>'
        if lv >= 3:
            for x, y in ((120, 60), (34, 88), (96, 40)):
                for k in range(3):
                    ang = k * 60
                    body += '<path d="M%d %d h14" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" transform="rotate(%d %d %d) translate(-7 0)"/>' % (x, y, ang, x, y)
        body += level_badge(lv, fill="#EAF8FF", stroke="#2E86DE")
        sheet.add(ATLAS, "IceLv%d" % lv, 150, 150, body)


def bubble(sheet):
    body = ('<defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0.05"/>'
            '<stop offset="0.9" stop-color="#9FE3FF" stop-opacity="0.45"/><stop offset="1" stop-color="#5FC6F0" stop-opacity="0.8"/></radialGradient></defs>')
    body += '<circle cx="75" cy="75" r="70" fill="url(#b)" stroke="#4FB3DE" stroke-width="4"/>'
    body += '<path d="M34 52 A46 46 0 0 1 70 26" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.9"/>'
    body += '<circle cx="112" cy="104" r="7" fill="#FFFFFF" opacity="0.7"/>'
    body += '<path d="M100 128 A60 60 0 0 0 128 98" fill="none" stroke="#FF9BD2" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
    sheet.add(ATLAS, "Bubble_01", 150, 150, body)


# ---- pieces of 2x2 boxes ------------------------------------------------------------------------

def gold_bar(sheet):
    """The box quarter is drawn as the lower-right quarter; the other quarters are its mirror images."""
    body = '<path d="M0 0 H150 V118 Q150 150 118 150 H0 Z" fill="#7A2431"/>'
    body += '<path d="M0 136 H118 Q136 136 136 118 V0" fill="none" stroke="#C9962E" stroke-width="20"/>'
    body += '<path d="M0 146 H118 Q146 146 146 118 V0" fill="none" stroke="#8C6418" stroke-width="6"/>'
    body += '<path d="M0 126 H118 Q126 126 126 118 V0" fill="none" stroke="#F5D98A" stroke-width="3"/>'
    body += '<circle cx="126" cy="126" r="6" fill="#F5D98A" stroke="#8C6418" stroke-width="2"/>'
    sheet.add(ATLAS, "GoldBar_Box", 150, 150, body)
    # the other three quarters, mirrored so the four close into one box
    flips = {"GoldBar_Box_UL": "translate(150 150) scale(-1 -1)", "GoldBar_Box_UR": "translate(0 150) scale(1 -1)",
             "GoldBar_Box_DL": "translate(150 0) scale(-1 1)"}
    for name, tf in flips.items():
        sheet.add(ATLAS, name, 150, 150, '<g transform="%s">%s</g>' % (tf, body))
    bar = ('<path d="M18 8 H102 L116 52 H4 Z" fill="#F5C919" stroke="#A67C0B" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M24 14 H96 L104 38 H16 Z" fill="#FFE27A"/>'
           '<path d="M30 18 H60" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
    sheet.add(ATLAS, "GoldBar_Bar", 120, 60, bar)


def crayons(sheet):
    body = '<path d="M0 0 H150 V118 Q150 150 118 150 H0 Z" fill="#FFF1D6"/>'
    body += '<path d="M0 132 H118 Q132 132 132 118 V0" fill="none" stroke="#2E86DE" stroke-width="16"/>'
    body += '<path d="M0 116 H118 Q116 116 116 118 V0" fill="none" stroke="#F5C919" stroke-width="6"/>'
    body += '<path d="M0 146 H118 Q146 146 146 118 V0" fill="none" stroke="#1E5FA3" stroke-width="6"/>'
    for k in range(5):
        body += '<circle cx="%d" cy="%d" r="3" fill="#FFFFFF" opacity="0.8"/>' % (12 + k * 26, 132)
    sheet.add(ATLAS, "Crayon_Tile", 150, 150, body)
    for c in ("Red", "Yellow", "Green", "Blue", "Purple"):
        f, s = COLOURS[c]
        w, h = 44, 180
        body = '<path d="M8 44 L22 6 L36 44 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (f, s)
        body += '<path d="M17 20 L22 6 L27 20 Z" fill="%s"/>' % dark(f, 0.2)
        body += '<rect x="6" y="42" width="32" height="132" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (f, s)
        body += '<rect x="6" y="66" width="32" height="84" fill="#FFFFFF" stroke="%s" stroke-width="3"/>' % s
        body += glyph(c, 22, 108, 24, stroke_w=2.5, extra=False)
        body += '<rect x="10" y="48" width="5" height="120" rx="2.5" fill="#FFFFFF" opacity="0.45"/>'
        sheet.add(ATLAS, "Crayon_" + c, w, h, body)


# ---- rockets --------------------------------------------------------------------------------------

def rockets(sheet):
    for c in COLOUR_ORDER:
        f, s = COLOURS[c]
        low = c.lower()
        head = '<path d="M40 104 L22 128 L46 124 Z M110 104 L128 128 L104 124 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (f, s)
        head += '<path d="M75 10 Q112 40 108 104 L100 124 H50 L42 104 Q38 40 75 10 Z" fill="#F4F6FA" stroke="#5D6877" stroke-width="6" stroke-linejoin="round"/>'
        head += '<path d="M75 10 Q98 28 104 50 H46 Q52 28 75 10 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (f, s)
        head += '<circle cx="75" cy="80" r="20" fill="#FFFFFF" stroke="#5D6877" stroke-width="5"/>'
        head += glyph(c, 75, 80, 28, stroke_w=2.5, extra=False)
        head += '<rect x="56" y="122" width="38" height="12" rx="5" fill="#7D8896" stroke="#4F596B" stroke-width="3"/>'
        head += highlight(58, 66, rx=5, ry=14, rot=0, opacity=0.6)
        sheet.add(ATLAS, "%s_rocket" % low, 150, 150, head)
        # fuel cans: lying across (rockets pointing up or down) and standing (pointing left or right)
        can = '<rect x="6" y="6" width="98" height="36" rx="18" fill="%s" stroke="%s" stroke-width="5"/>' % (f, s)
        can += '<rect x="18" y="12" width="40" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/>'
        can += glyph(c, 82, 24, 22, stroke_w=2, fill="#FFFFFF", stroke=s, extra=False)
        sheet.add(ATLAS, "%s_rocket_h" % low, 110, 48, can)
        can = '<rect x="6" y="6" width="36" height="98" rx="18" fill="%s" stroke="%s" stroke-width="5"/>' % (f, s)
        can += '<rect x="12" y="18" width="6" height="40" rx="3" fill="#FFFFFF" opacity="0.6"/>'
        can += glyph(c, 24, 82, 22, stroke_w=2, fill="#FFFFFF", stroke=s, extra=False)
        sheet.add(ATLAS, "%s_rocket_v" % low, 48, 110, can)
    glow = ('<defs><radialGradient id="l"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.4" stop-color="#FFF3A0" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#FFE066" stop-opacity="0"/></radialGradient></defs><circle cx="32" cy="32" r="32" fill="url(#l)"/>')
    sheet.add(ATLAS, "Rocket_Light", 64, 64, glow)


# ---- hanging scroll ---------------------------------------------------------------------------------

def _scroll_picture(height, long_):
    """A tall picture for the scroll's paper: sky, moon, mountains, a pine and water, height px tall."""
    out = ('<defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF4DA"/>'
           '<stop offset="1" stop-color="#F3E2BE"/></linearGradient></defs>')
    out += '<rect x="0" y="0" width="150" height="%d" fill="#6B8F7A"/>' % height  # brocade edges
    out += '<rect x="14" y="0" width="122" height="%d" fill="url(#p)"/>' % height
    out += '<path d="M14 0 V%d M136 0 V%d" stroke="#C9962E" stroke-width="3"/>' % (height, height)
    h = height
    out += '<circle cx="100" cy="%s" r="18" fill="#F5A25F" opacity="0.85"/>' % fmt(min(60, h * 0.1))
    out += '<path d="M14 %s L48 %s L70 %s L96 %s L136 %s V%s H14 Z" fill="#8FB7C9" opacity="0.8"/>' % (
        fmt(h * 0.45), fmt(h * 0.3), fmt(h * 0.38), fmt(h * 0.26), fmt(h * 0.42), fmt(h * 0.6))
    out += '<path d="M14 %s L40 %s L84 %s L136 %s V%s H14 Z" fill="#6A9A7E" opacity="0.85"/>' % (
        fmt(h * 0.55), fmt(h * 0.44), fmt(h * 0.56), fmt(h * 0.5), fmt(h * 0.72))
    out += '<rect x="14" y="%s" width="122" height="%s" fill="#9FD0E6" opacity="0.7"/>' % (fmt(h * 0.72), fmt(h * 0.28))
    for k in range(4 if long_ else 2):
        y = h * (0.78 + k * 0.05)
        out += '<path d="M%d %s q10 -5 20 0" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>' % (30 + (k * 37) % 70, fmt(y))
    # a pine on the left hill
    px, py = 44, h * 0.5
    out += '<rect x="%s" y="%s" width="6" height="%s" fill="#6B4420"/>' % (fmt(px - 3), fmt(py - 10), fmt(h * 0.08))
    for k in range(3):
        yy = py - 10 - k * h * 0.035
        out += '<path d="M%s %s L%s %s L%s %s Z" fill="#3E7A4F"/>' % (
            fmt(px - 18 + k * 4), fmt(yy), fmt(px), fmt(yy - h * 0.06), fmt(px + 18 - k * 4), fmt(yy))
    # a few birds for the long one
    if long_:
        for k in range(3):
            out += '<path d="M%d %s q5 -5 10 0 q5 -5 10 0" fill="none" stroke="#5A4A3A" stroke-width="2.5"/>' % (
                40 + k * 22, fmt(h * (0.18 + k * 0.02)))
    return out


def scrolls(sheet):
    roller = ('<rect x="4" y="%d" width="162" height="22" rx="11" fill="#8F5E2A" stroke="#5A3A18" stroke-width="4"/>'
              '<rect x="0" y="%d" width="14" height="30" rx="6" fill="#C9962E" stroke="#5A3A18" stroke-width="3"/>'
              '<rect x="156" y="%d" width="14" height="30" rx="6" fill="#C9962E" stroke="#5A3A18" stroke-width="3"/>')
    for long_, pieces, suffix in ((True, range(2, 9), ""), (False, range(2, 5), "_1")):
        height = 150 * len(pieces)
        pic = _scroll_picture(height, long_)
        for k in pieces:
            y = (k - 2) * 150
            svg = '<svg x="0" y="0" width="150" height="150" viewBox="0 %d 150 150">%s</svg>' % (y, pic)
            sheet.add(ATLAS, "scroll_%02d%s" % (k, suffix), 150, 150, svg)
    # top and bottom ends: wider than the cell for the roller knobs
    top = '<path d="M85 0 L60 16 M85 0 L110 16" stroke="#5A3A18" stroke-width="3"/>'
    top += '<rect x="10" y="30" width="150" height="120" fill="#6B8F7A"/><rect x="24" y="44" width="122" height="106" fill="#FFF4DA"/>'
    top += '<path d="M24 44 H146" stroke="#C9962E" stroke-width="3"/>'
    top += roller % (16, 12, 12)
    top += '<circle cx="85" cy="8" r="6" fill="#C9962E" stroke="#5A3A18" stroke-width="3"/>'
    sheet.add(ATLAS, "scroll_01", 170, 150, top)
    end = '<rect x="10" y="0" width="150" height="110" fill="#6B8F7A"/><rect x="24" y="0" width="122" height="96" fill="#F3E2BE"/>'
    end += '<path d="M24 96 H146" stroke="#C9962E" stroke-width="3"/>'
    end += roller % (108, 104, 104)
    sheet.add(ATLAS, "scroll_09", 170, 150, end)


def build(sheet):
    back_slates(sheet)
    iron_slate(sheet)
    jewel_tile(sheet)
    jewel_dust(sheet)
    virus(sheet)
    rails(sheet)
    bamboo(sheet)
    front_slates(sheet)
    web(sheet)
    bags(sheet)
    torches(sheet)
    caves(sheet)
    iron_boxes(sheet)
    ink(sheet)
    prisons(sheet)
    ice(sheet)
    bubble(sheet)
    gold_bar(sheet)
    crayons(sheet)
    rockets(sheet)
    scrolls(sheet)
