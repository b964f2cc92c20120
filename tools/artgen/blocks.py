"""Blocks: the six colours with their line and bomb faces, the colour bomb, and every other block kind."""

import math

from svgkit import (COLOURS, COLOUR_ORDER, SHAPES, dark, fmt, glyph, highlight, light, mix, pips, rounded_polygon,
                    shape_extra, spark, star_points, text)

ATLAS = "Blocks"
FX = "BlockFx"
SPARK_AT = (112, 34)  # where every bomb face's fuse ends; the bomb-spark frames draw there


def _body(colour, gid="g"):
    """Gradient definition, filled silhouette and lower shade for a colour block."""
    f, s = COLOURS[colour]
    sh = SHAPES[colour]
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<clipPath id="c"><path d="%s"/></clipPath>') % (gid, light(f, 0.3), f, sh.d)
    body = '<path d="%s" fill="url(#%s)"/>' % (sh.d, gid)
    body += '<g clip-path="url(#c)"><ellipse cx="92" cy="150" rx="95" ry="42" fill="%s" opacity="0.22"/></g>' % s
    return defs, body


def _outline(colour):
    f, s = COLOURS[colour]
    sh = SHAPES[colour]
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (sh.d, s)
            + shape_extra(colour, s))


def _hl(colour):
    sh = SHAPES[colour]
    return highlight(sh.hl[0], sh.hl[1], rot=sh.hl_rot)


def _stripes(colour, vertical, glow=None):
    """White stripes over the silhouette for a line bomb; glow is a bright band position along the line."""
    f, s = COLOURS[colour]
    out = '<g clip-path="url(#c)">'
    for p in (49, 75, 101):
        if vertical:
            out += '<rect x="%d" y="0" width="13" height="150" rx="6" fill="#FFFFFF" opacity="0.88"/>' % (p - 6)
        else:
            out += '<rect x="0" y="%d" width="150" height="13" rx="6" fill="#FFFFFF" opacity="0.88"/>' % (p - 6)
    # little arrowheads at both ends show the way the line fires
    cx, cy = SHAPES[colour].face
    if vertical:
        out += '<path d="M%s 30 l-12 12 h24 Z M%s 120 l-12 -12 h24 Z" fill="%s" opacity="0.9"/>' % (
            fmt(75), fmt(75), s) if colour != "Yellow" else \
            '<path d="M75 48 l-10 10 h20 Z M75 124 l-10 -10 h20 Z" fill="%s" opacity="0.9"/>' % s
    else:
        y = cy if colour != "Purple" else 78
        out += '<path d="M24 %s l12 -12 v24 Z M126 %s l-12 -12 v24 Z" fill="%s" opacity="0.9"/>' % (
            fmt(y), fmt(y), s) if colour != "Yellow" else \
            '<path d="M40 112 l12 -12 v24 Z M110 112 l-12 -12 v24 Z" fill="%s" opacity="0.9"/>' % s
    if glow is not None:
        if vertical:
            out += '<ellipse cx="75" cy="%s" rx="70" ry="16" fill="#FFFFFF" opacity="0.55"/>' % fmt(glow)
        else:
            out += '<ellipse cx="%s" cy="75" rx="16" ry="70" fill="#FFFFFF" opacity="0.55"/>' % fmt(glow)
    return out + "</g>"


def _bomb_face(colour):
    f, s = COLOURS[colour]
    sh = SHAPES[colour]
    cx, cy = sh.face
    r = sh.face_r
    # fuse from the ring to the spark point
    a = math.atan2(SPARK_AT[1] - cy, SPARK_AT[0] - cx)
    fx, fy = cx + (r + 4) * math.cos(a), cy + (r + 4) * math.sin(a)
    mx, my = (fx + SPARK_AT[0]) / 2 + 8, (fy + SPARK_AT[1]) / 2 + 4
    out = '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>' % (fmt(cx), fmt(cy), fmt(r - 3), dark(f, 0.35))
    out += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#FFFFFF" stroke-width="9"/>' % (fmt(cx), fmt(cy), fmt(r - 3))
    out += highlight(cx - r * 0.35, cy - r * 0.35, rx=r * 0.28, ry=r * 0.16, opacity=0.6)
    out += '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#5A3F26" stroke-width="6" stroke-linecap="round"/>' % (
        fmt(fx), fmt(fy), fmt(mx), fmt(my), fmt(SPARK_AT[0]), fmt(SPARK_AT[1]))
    return out


def _spark_static():
    x, y = SPARK_AT
    return (spark(x, y, 17, "#FFE066") + spark(x, y, 10, "#FFFFFF"))


def plain(sheet, colour):
    defs, body = _body(colour)
    sheet.add(ATLAS, colour, 150, 150, body + _outline(colour) + _hl(colour), defs)


def line(sheet, colour, vertical):
    defs, body = _body(colour)
    name = colour + ("Vertical" if vertical else "Horizontal")
    sheet.add(ATLAS, name, 150, 150, body + _stripes(colour, vertical) + _outline(colour) + _hl(colour), defs)
    # frames: a bright band runs along the line
    for i in range(4):
        g = -10 + i * 45
        sheet.add(FX, "%s_%d" % (name, i + 1), 150, 150,
                  body + _stripes(colour, vertical, glow=g) + _outline(colour) + _hl(colour), defs)


def bomb(sheet, colour):
    defs, body = _body(colour)
    sheet.add(ATLAS, colour + "Frame", 150, 150,
              body + _outline(colour) + _hl(colour) + _bomb_face(colour) + _spark_static(), defs)


def bomb_spark(sheet):
    x, y = SPARK_AT
    sizes = [(13, 0.9), (19, 1.0), (24, 0.85), (16, 0.7)]
    for i, (r, o) in enumerate(sizes):
        body = spark(x, y, r, "#FFD23A", o) + spark(x, y, r * 0.55, "#FFFFFF", o)
        for k in range(4):
            a = math.radians(45 + 90 * k + i * 20)
            body += '<circle cx="%s" cy="%s" r="3" fill="#FFE48A" opacity="%s"/>' % (
                fmt(x + (r + 6) * math.cos(a)), fmt(y + (r + 6) * math.sin(a)), fmt(o))
        sheet.add(FX, "BombSpark_%d" % (i + 1), 150, 150, body)


def shine(sheet, colour):
    """Four frames of a glint crossing the silhouette; the last one has left it."""
    sh = SHAPES[colour]
    defs = '<clipPath id="c"><path d="%s"/></clipPath>' % sh.d
    for i, t in enumerate((10, 55, 100, 185)):
        body = ('<g clip-path="url(#c)"><rect x="%s" y="-40" width="26" height="230" fill="#FFFFFF" opacity="0.7" '
                'transform="rotate(35 75 75)"/><rect x="%s" y="-40" width="9" height="230" fill="#FFFFFF" '
                'opacity="0.6" transform="rotate(35 75 75)"/></g>') % (fmt(t), fmt(t + 34))
        sheet.add(FX, "Shine_%s_%d" % (colour, i + 1), 150, 150, body, defs)


def _orb(angle):
    body = '<circle cx="75" cy="75" r="63" fill="url(#o)" stroke="#1F2347" stroke-width="7"/>'
    for i, c in enumerate(COLOUR_ORDER):
        a = math.radians(angle - 90 + i * 60)
        body += glyph(c, 75 + 38 * math.cos(a), 75 + 38 * math.sin(a), 30, stroke_w=2.5, extra=False)
    body += '<circle cx="75" cy="75" r="14" fill="#FFFFFF" opacity="0.9"/>'
    body += spark(75, 75, 24, "#FFFFFF", 0.85)
    body += highlight(48, 40, rx=16, ry=9, opacity=0.6)
    return body


ORB_DEFS = ('<radialGradient id="o" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#5C63B8"/>'
            '<stop offset="1" stop-color="#2A2E63"/></radialGradient>')


def colour_bomb(sheet):
    sheet.add(ATLAS, "ColorBomb", 150, 150, _orb(0), ORB_DEFS)
    for i in range(12):
        sheet.add(FX, "ColorBomb_%d" % (i + 1), 150, 150, _orb(i * 30), ORB_DEFS)


def compass(sheet):
    body = ('<circle cx="75" cy="75" r="62" fill="#D9A441" stroke="#9A6F22" stroke-width="7"/>'
            '<circle cx="75" cy="75" r="48" fill="#FFF8E8" stroke="#B88A35" stroke-width="4"/>')
    for k in range(8):
        a = math.radians(k * 45)
        l = 44 if k % 2 == 0 else 40
        body += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#B88A35" stroke-width="%d" stroke-linecap="round"/>' % (
            fmt(75 + 36 * math.cos(a)), fmt(75 + 36 * math.sin(a)), fmt(75 + l * math.cos(a)),
            fmt(75 + l * math.sin(a)), 4 if k % 2 == 0 else 2)
    body += '<path d="M75 30 L87 75 L63 75 Z" fill="#E8433A" stroke="#B02A22" stroke-width="3" stroke-linejoin="round"/>'
    body += '<path d="M75 120 L87 75 L63 75 Z" fill="#5B6C8F" stroke="#3C4A66" stroke-width="3" stroke-linejoin="round"/>'
    body += '<circle cx="75" cy="75" r="7" fill="#F5C919" stroke="#9A6F22" stroke-width="3"/>'
    body += '<rect x="67" y="6" width="16" height="12" rx="5" fill="#D9A441" stroke="#9A6F22" stroke-width="4"/>'
    body += highlight(48, 44, rx=14, ry=8)
    sheet.add(ATLAS, "Compass", 150, 150, body)


# Artifacts: six round figurines (kind A, 01..06) and six vases (kind B, 07..12), each with its own look.
FIGURINE = [("#E8433A", "#FFF3E0"), ("#2E86DE", "#FFF3E0"), ("#3DB54A", "#FFF3E0"),
            ("#F28C28", "#FFF3E0"), ("#8E44AD", "#FFF3E0"), ("#F5C919", "#FFF3E0")]
VASE = ["#3FA7A0", "#C46A3B", "#4D6FC4", "#B04A7A", "#7A9A3A", "#9C6ADE"]


def _figurine(i):
    body_c, face_c = FIGURINE[i]
    s = dark(body_c, 0.3)
    out = '<ellipse cx="75" cy="134" rx="46" ry="9" fill="#C9962E" stroke="#8C6418" stroke-width="4"/>'
    out += '<path d="M75 14 C118 14 134 52 130 88 C126 122 104 134 75 134 C46 134 24 122 20 88 C16 52 32 14 75 14 Z" fill="%s" stroke="%s" stroke-width="7"/>' % (body_c, s)
    out += '<ellipse cx="75" cy="62" rx="34" ry="27" fill="%s" stroke="%s" stroke-width="4"/>' % (face_c, s)
    # a different face and belly mark for each of the six
    eyes = [('<circle cx="63" cy="60" r="5" fill="#2A2A3A"/><circle cx="87" cy="60" r="5" fill="#2A2A3A"/>'),
            ('<path d="M56 60 q7 -7 14 0 M80 60 q7 -7 14 0" stroke="#2A2A3A" stroke-width="4" fill="none" stroke-linecap="round"/>'),
            ('<circle cx="63" cy="60" r="6" fill="#2A2A3A"/><circle cx="87" cy="60" r="2.5" fill="#2A2A3A"/>'),
            ('<path d="M56 58 h14 M80 58 h14" stroke="#2A2A3A" stroke-width="5" stroke-linecap="round"/>'),
            ('<circle cx="63" cy="60" r="5" fill="#2A2A3A"/><circle cx="87" cy="60" r="5" fill="#2A2A3A"/><circle cx="64.5" cy="58" r="1.8" fill="#FFFFFF"/><circle cx="88.5" cy="58" r="1.8" fill="#FFFFFF"/>'),
            ('<path d="M57 62 q6 6 12 0 M81 62 q6 6 12 0" stroke="#2A2A3A" stroke-width="4" fill="none" stroke-linecap="round"/>')]
    out += eyes[i]
    out += '<path d="M66 73 q9 7 18 0" stroke="#2A2A3A" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
    star = rounded_polygon(star_points(75, 109, 13, 6), 2)
    marks = ['<circle cx="75" cy="108" r="10" fill="#F5C919" stroke="{s}" stroke-width="3"/>',
             '<path d="M75 96 l12 12 l-12 12 l-12 -12 Z" fill="#F5C919" stroke="{s}" stroke-width="3"/>',
             '<path d="M62 102 h26 M62 112 h26" stroke="#F5C919" stroke-width="5" stroke-linecap="round"/>',
             '<path d="' + star + '" fill="#F5C919" stroke="{s}" stroke-width="3"/>',
             '<path d="M75 96 q14 12 0 24 q-14 -12 0 -24 Z" fill="#F5C919" stroke="{s}" stroke-width="3"/>',
             '<path d="M60 102 l8 14 l7 -14 l7 14 l8 -14" fill="none" stroke="#F5C919" stroke-width="5" '
             'stroke-linejoin="round" stroke-linecap="round"/>']
    out += marks[i].replace("{s}", s)
    out += highlight(46, 38, rx=13, ry=8)
    out += spark(122, 24, 11, "#FFE066")
    return out


def _vase(i):
    c = VASE[i]
    s = dark(c, 0.35)
    shapes = [
        "M58 14 h34 v14 q-6 4 -4 12 q34 18 34 54 q0 40 -47 42 q-47 -2 -47 -42 q0 -36 34 -54 q2 -8 -4 -12 Z",
        "M54 14 h42 l-6 22 q30 14 30 50 q0 46 -45 48 q-45 -2 -45 -48 q0 -36 30 -50 Z",
        "M62 12 h26 v30 q38 12 38 50 q0 40 -51 44 q-51 -4 -51 -44 q0 -38 38 -50 Z",
        "M50 16 h50 q-10 10 -8 22 q28 20 28 52 q0 40 -45 44 q-45 -4 -45 -44 q0 -32 28 -52 q2 -12 -8 -22 Z",
        "M60 12 h30 q0 14 8 20 q26 22 26 56 q0 42 -49 46 q-49 -4 -49 -46 q0 -34 26 -56 q8 -6 8 -20 Z",
        "M56 14 h38 v10 q-4 6 0 12 q30 10 30 52 q0 42 -49 46 q-49 -4 -49 -46 q0 -42 30 -52 q4 -6 0 -12 Z",
    ]
    out = '<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (shapes[i], c, s)
    band = light(c, 0.55)
    deco = [
        '<path d="M30 92 h90" stroke="{b}" stroke-width="8"/><path d="M36 108 h78" stroke="{b}" stroke-width="4"/>',
        '<path d="M34 90 q10 -12 20 0 t20 0 t20 0 t20 0" fill="none" stroke="{b}" stroke-width="6"/>',
        '<circle cx="75" cy="96" r="16" fill="none" stroke="{b}" stroke-width="6"/><circle cx="75" cy="96" r="5" fill="{b}"/>',
        '<path d="M40 86 l12 14 l12 -14 l12 14 l12 -14 l12 14" fill="none" stroke="{b}" stroke-width="6" stroke-linejoin="round"/>',
        '<path d="M75 78 l12 18 l-12 18 l-12 -18 Z" fill="{b}"/><path d="M36 96 h20 M94 96 h20" stroke="{b}" stroke-width="6" stroke-linecap="round"/>',
        '<circle cx="52" cy="96" r="7" fill="{b}"/><circle cx="75" cy="96" r="7" fill="{b}"/>',
    ]
    out += deco[i].replace("{b}", band)
    out += highlight(50, 64, rx=11, ry=7, rot=-60)
    out += spark(122, 24, 11, "#FFE066")
    return out


def artifact_a(sheet):
    """The treasure of the goal tutorial: a small golden owl on a stand, told apart from the figurines."""
    out = '<ellipse cx="75" cy="134" rx="44" ry="9" fill="#8C6418" stroke="#5E430F" stroke-width="4"/>'
    out += ('<path d="M75 22 C110 22 128 50 126 86 C124 118 104 132 75 132 C46 132 26 118 24 86 C22 50 40 22 75 22 Z" '
            'fill="#F5C919" stroke="#A67C0B" stroke-width="7"/>')
    out += '<path d="M40 30 L52 50 L30 48 Z M110 30 L98 50 L120 48 Z" fill="#F5C919" stroke="#A67C0B" stroke-width="5" stroke-linejoin="round"/>'
    for x in (56, 94):
        out += '<circle cx="%d" cy="66" r="16" fill="#FFF6D8" stroke="#A67C0B" stroke-width="4"/>' % x
        out += '<circle cx="%d" cy="67" r="7" fill="#2A2A3A"/><circle cx="%d" cy="64" r="2.5" fill="#FFFFFF"/>' % (x, x + 2)
    out += '<path d="M68 82 L75 94 L82 82 Z" fill="#E8892B" stroke="#A65A12" stroke-width="3" stroke-linejoin="round"/>'
    out += '<path d="M50 104 q12 10 25 0 q13 10 25 0" fill="none" stroke="#A67C0B" stroke-width="4" stroke-linecap="round"/>'
    out += highlight(50, 40, rx=13, ry=8)
    out += spark(122, 24, 11, "#FFFFFF")
    sheet.add(ATLAS, "Artifact_A", 150, 150, out)


def artifacts(sheet):
    artifact_a(sheet)
    for i in range(6):
        sheet.add(ATLAS, "Daruma_%02d" % (i + 1), 150, 150, _figurine(i))
    for i in range(6):
        sheet.add(ATLAS, "Daruma_%02d" % (i + 7), 150, 150, _vase(i))


def _pot(fill, stroke, level=1, colour=None):
    """A clay pot blocker; higher levels carry bands, then iron hoops and chains, and their pips."""
    lid = light(fill, 0.15)
    out = '<path d="M40 40 Q20 60 22 92 Q26 134 75 136 Q124 134 128 92 Q130 60 110 40 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (fill, stroke)
    out += '<rect x="32" y="22" width="86" height="24" rx="12" fill="%s" stroke="%s" stroke-width="6"/>' % (lid, stroke)
    out += '<rect x="64" y="10" width="22" height="16" rx="7" fill="%s" stroke="%s" stroke-width="5"/>' % (lid, stroke)
    out += '<ellipse cx="75" cy="128" rx="40" ry="6" fill="%s" opacity="0.25"/>' % stroke
    if level >= 2:
        out += '<path d="M26 74 Q75 86 124 74" fill="none" stroke="#A0703C" stroke-width="8" stroke-linecap="round"/>'
    if level >= 3:
        out += '<path d="M24 100 Q75 114 126 100" fill="none" stroke="#6E7B8C" stroke-width="9" stroke-linecap="round"/>'
        for x in (40, 75, 110):
            out += '<circle cx="%d" cy="%d" r="3.5" fill="#DDE3EA"/>' % (x, 104 + (4 if x == 75 else 0))
    if level >= 4:
        for k in range(5):
            out += '<ellipse cx="%d" cy="%d" rx="9" ry="6" fill="none" stroke="#55606E" stroke-width="4.5" transform="rotate(35 %d %d)"/>' % (
                34 + k * 20, 52 + k * 18, 34 + k * 20, 52 + k * 18)
    if colour:
        out += glyph(colour, 75, 86, 46, stroke_w=3, fill="#FFFFFF", stroke=COLOURS[colour][1], extra=False)
    out += highlight(48, 58, rx=12, ry=7, rot=-60)
    if level > 1:
        out += pips(level, 75, 34, r=5.5, gap=15, fill="#FFFFFF", stroke=stroke)
    return out


def blockers(sheet):
    cream, cream_s = "#F3E3C3", "#B8986A"
    sheet.add(ATLAS, "DisBlock", 150, 150, _pot(cream, cream_s, 1))
    for lv in (2, 3, 4):
        sheet.add(ATLAS, "DisBlock_Lv%d" % lv, 150, 150, _pot(mix(cream, "#C9A06A", 0.18 * (lv - 1)), cream_s, lv))
    for c in COLOUR_ORDER:
        f, s = COLOURS[c]
        sheet.add(ATLAS, "DisBlock_" + c, 150, 150, _pot(light(f, 0.12), s, 1, colour=c))


def marbles(sheet):
    on = ('<radialGradient id="m" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#FFF7C2"/>'
          '<stop offset="0.55" stop-color="#8FD3FF"/><stop offset="1" stop-color="#3A7BD5"/></radialGradient>')
    body = ""
    for k in range(8):
        a = math.radians(k * 45 + 22)
        body += '<path d="M%s %s L%s %s" stroke="#FFE066" stroke-width="6" stroke-linecap="round" opacity="0.9"/>' % (
            fmt(75 + 62 * math.cos(a)), fmt(75 + 62 * math.sin(a)), fmt(75 + 72 * math.cos(a)), fmt(75 + 72 * math.sin(a)))
    body += '<circle cx="75" cy="75" r="54" fill="url(#m)" stroke="#2B5FA8" stroke-width="7"/>'
    body += '<path d="M40 88 C60 60 90 110 112 70" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.8"/>'
    body += '<path d="M46 104 C70 84 92 118 108 96" fill="none" stroke="#F5C919" stroke-width="6" stroke-linecap="round" opacity="0.9"/>'
    body += highlight(54, 50, rx=14, ry=9)
    sheet.add(ATLAS, "Marble_On", 150, 150, body, on)
    off = ('<radialGradient id="m" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#D8DEE6"/>'
           '<stop offset="1" stop-color="#7D8896"/></radialGradient>')
    body = '<circle cx="75" cy="75" r="54" fill="url(#m)" stroke="#56606C" stroke-width="7"/>'
    body += '<path d="M40 88 C60 60 90 110 112 70" fill="none" stroke="#EEF1F5" stroke-width="9" stroke-linecap="round" opacity="0.6"/>'
    body += '<path d="M46 104 C70 84 92 118 108 96" fill="none" stroke="#A3ADB9" stroke-width="6" stroke-linecap="round"/>'
    body += highlight(54, 50, rx=14, ry=9, opacity=0.5)
    sheet.add(ATLAS, "Marble_Off", 150, 150, body, off)


def letters(sheet):
    env = ('<rect x="14" y="34" width="122" height="86" rx="12" fill="#FFF6E6" stroke="#C29A5B" stroke-width="7"/>'
           '<path d="M20 42 L75 86 L130 42" fill="none" stroke="#C29A5B" stroke-width="6" stroke-linejoin="round"/>'
           '<path d="M20 114 L60 76 M130 114 L90 76" stroke="#E2C79A" stroke-width="4"/>')
    lock = ('<rect x="86" y="80" width="46" height="38" rx="8" fill="#8C96A8" stroke="#4F596B" stroke-width="5"/>'
            '<path d="M96 82 v-10 a13 13 0 0 1 26 0 v10" fill="none" stroke="#4F596B" stroke-width="6"/>'
            '<circle cx="109" cy="96" r="5" fill="#2F3644"/><rect x="107" y="98" width="4" height="10" fill="#2F3644"/>')
    sheet.add(ATLAS, "Letter_Lock", 150, 150, env + lock + highlight(36, 48, rx=12, ry=6, rot=-20))
    seal = ('<circle cx="75" cy="82" r="17" fill="#E8433A" stroke="#B02A22" stroke-width="4"/>'
            '<path d="M75 92 c-12 -8 -12 -18 -5 -19 c3 0 5 2 5 5 c0 -3 2 -5 5 -5 c7 1 7 11 -5 19 Z" fill="#FFFFFF"/>')
    sheet.add(ATLAS, "Letter_Unlock", 150, 150, env + seal + spark(122, 26, 13, "#FFE066")
              + highlight(36, 48, rx=12, ry=6, rot=-20))
    # opened: the flap up and the letter rising out with a heart on it
    opened = ('<rect x="18" y="30" width="114" height="72" rx="6" fill="#FFFFFF" stroke="#C9B48A" stroke-width="5"/>'
              '<path d="M34 48 H116 M34 62 H100" stroke="#D9CBB0" stroke-width="5" stroke-linecap="round"/>'
              '<path d="M75 90 c-12 -8 -12 -18 -5 -19 c3 0 5 2 5 5 c0 -3 2 -5 5 -5 c7 1 7 11 -5 19 Z" fill="#E8433A"/>'
              '<rect x="14" y="70" width="122" height="60" rx="12" fill="#FFF6E6" stroke="#C29A5B" stroke-width="7"/>'
              '<path d="M20 76 L75 112 L130 76" fill="none" stroke="#C29A5B" stroke-width="6" stroke-linejoin="round"/>')
    sheet.add(ATLAS, "Letter_Open", 150, 150, opened + spark(124, 20, 13, "#FFE066") + spark(26, 24, 9, "#FFE066"))


def _barrel(level, phase=0):
    """A soap barrel that sprays bubbles around when it bursts; phase moves its bubbles for the frames."""
    out = '<path d="M36 40 Q26 86 36 132 L114 132 Q124 86 114 40 Z" fill="#B9773F" stroke="#7C4A22" stroke-width="7" stroke-linejoin="round"/>'
    for y in (58, 112):
        out += '<path d="M30 %d Q75 %d 120 %d" fill="none" stroke="#5F6B78" stroke-width="7"/>' % (y, y + 6, y)
    out += '<path d="M58 44 Q54 86 58 128 M92 44 Q96 86 92 128" stroke="#94592C" stroke-width="3" fill="none"/>'
    out += '<ellipse cx="75" cy="40" rx="40" ry="11" fill="#CFF3FF" stroke="#7C4A22" stroke-width="6"/>'
    bubbles = [(52, 30, 13), (80, 22, 16), (104, 32, 11), (66, 8, 8), (96, 10, 7)]
    n = 3 + level
    for k, (x, y, r) in enumerate(bubbles[:n]):
        dy = [0, -3, -5, -2][(phase + k) % 4]
        y += 10 + dy
        out += '<circle cx="%d" cy="%s" r="%d" fill="#E9FBFF" stroke="#59B8E0" stroke-width="3.5" opacity="0.95"/>' % (x, fmt(y), r)
        out += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (fmt(x - r * 0.35), fmt(y - r * 0.35), fmt(r * 0.28))
    out += highlight(46, 76, rx=6, ry=14, rot=0, opacity=0.35)
    out += pips(level, 75, 86, r=6.5, gap=17, fill="#FFF6E6", stroke="#7C4A22")
    return out


def barrels(sheet):
    sheet.add(ATLAS, "BarrelLv1", 150, 150, _barrel(1))
    for lv in (1, 2):
        for i in range(4):
            sheet.add(FX, "BarrelLv%d_%d" % (lv, i + 1), 150, 150, _barrel(lv, i))


def move_box(sheet):
    body = ('<rect x="16" y="16" width="118" height="118" rx="16" fill="#D9A05B" stroke="#8F5E2A" stroke-width="7"/>'
            '<rect x="30" y="30" width="90" height="90" rx="8" fill="#E7B774" stroke="#A8733B" stroke-width="4"/>')
    for rot in (0, 90, 180, 270):
        body += '<path d="M75 36 l14 16 h-8 v12 h-12 v-12 h-8 Z" fill="#FFFFFF" stroke="#8F5E2A" stroke-width="3" stroke-linejoin="round" transform="rotate(%d 75 75)"/>' % rot
    body += '<circle cx="75" cy="75" r="8" fill="#FFFFFF" stroke="#8F5E2A" stroke-width="3"/>'
    body += highlight(36, 30, rx=12, ry=6, rot=-20)
    sheet.add(ATLAS, "MoveBox", 150, 150, body)


def ink_bottle(sheet):
    body = ('<path d="M52 38 h46 v14 Q130 62 130 98 Q130 138 75 138 Q20 138 20 98 Q20 62 52 52 Z" fill="#DCE8F5" stroke="#4B5A78" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M26 96 Q75 84 124 96 Q124 132 75 132 Q26 132 26 96 Z" fill="#3B2F6B"/>'
            '<rect x="56" y="14" width="38" height="28" rx="8" fill="#B9773F" stroke="#7C4A22" stroke-width="6"/>'
            '<path d="M104 66 q10 12 0 20 q-10 -8 0 -20 Z" fill="#3B2F6B"/>'
            '<text x="75" y="118" font-family="DejaVu Sans" font-weight="bold" font-size="22" text-anchor="middle" fill="#FFFFFF" opacity="0.8">INK</text>')
    body += highlight(42, 72, rx=8, ry=14, rot=20, opacity=0.7)
    sheet.add(ATLAS, "ink_bottle_01", 150, 150, body)


def sugar(sheet):
    body = ('<path d="M38 48 L84 30 L124 52 L124 102 L78 124 L38 102 Z" fill="#FFFFFF" stroke="#B9B2C8" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M38 48 L78 68 L124 52 M78 68 L78 124" fill="none" stroke="#B9B2C8" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M38 48 L78 68 L78 124 L38 102 Z" fill="#EDEAF5"/>'
            '<path d="M78 68 L124 52 L124 102 L78 124 Z" fill="#DCD7EA"/>')
    for x, y in ((56, 80), (62, 100), (96, 82), (108, 70), (100, 104), (82, 46), (66, 42)):
        body += '<circle cx="%d" cy="%d" r="2.6" fill="#C9C2DA"/>' % (x, y)
    body += ('<path d="M38 48 L84 30 L124 52 L124 102 L78 124 L38 102 Z" fill="none" stroke="#9C95B0" stroke-width="6" stroke-linejoin="round"/>'
             + spark(112, 32, 12, "#FFFFFF") + spark(112, 32, 8, "#FFE066"))
    sheet.add(ATLAS, "Sugar", 150, 150, body)


# Castella: a sponge body that fills the cell (neighbouring castellas join), twelve crust pieces for the
# free sides, and level badges for levels 2 to 5.
CASTELLA_BODY = "#F7CF62"
CRUST = "#A6602A"
CRUST_LIGHT = "#C97A3A"


def castella(sheet):
    body = '<rect x="0" y="0" width="150" height="150" fill="%s"/>' % CASTELLA_BODY
    body += '<rect x="0" y="0" width="150" height="150" fill="url(#s)" opacity="0.45"/>'
    for x, y, r in ((30, 44, 3), (62, 30, 2.5), (104, 46, 3.5), (40, 92, 2.5), (84, 80, 3), (118, 104, 2.5),
                    (56, 120, 3.5), (98, 126, 2.5), (20, 128, 2), (128, 20, 2.5)):
        body += '<circle cx="%s" cy="%s" r="%s" fill="#E3AE3E"/>' % (x, y, r)
    defs = ('<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF1B8"/>'
            '<stop offset="1" stop-color="#F0B84A"/></linearGradient>')
    sheet.add(ATLAS, "Castella", 150, 150, body, defs)
    t = 22  # crust width
    pieces = {
        "Top_Center": '<rect x="0" y="0" width="150" height="%d" fill="%s"/><rect x="0" y="%d" width="150" height="4" fill="%s"/>' % (t, CRUST, t - 4, CRUST_LIGHT),
        "Bottom_Center": '<rect x="0" y="%d" width="150" height="%d" fill="%s"/>' % (150 - 12, 12, "#FFF6E0") + '<rect x="0" y="146" width="150" height="4" fill="#D8B880"/>',
        "Left_Center": '<rect x="0" y="0" width="10" height="150" fill="%s"/>' % CRUST_LIGHT,
        "Right_Center": '<rect x="140" y="0" width="10" height="150" fill="%s"/>' % CRUST_LIGHT,
        # end caps of the crust bands
        "Top_Left": '<path d="M0 0 H26 V%d H10 Q0 %d 0 %d Z" fill="%s"/>' % (t, t, t + 8, dark(CRUST, 0.15)),
        "Top_Right": '<path d="M150 0 H124 V%d H140 Q150 %d 150 %d Z" fill="%s"/>' % (t, t, t + 8, dark(CRUST, 0.15)),
        "Bottom_Left": '<rect x="0" y="138" width="22" height="12" fill="#EEDCB6"/>',
        "Bottom_Right": '<rect x="128" y="138" width="22" height="12" fill="#EEDCB6"/>',
        # inner corners where the cake turns round a missing neighbour
        "Left_Top": '<rect x="0" y="0" width="10" height="%d" fill="%s"/>' % (t, dark(CRUST, 0.1)),
        "Right_Top": '<rect x="140" y="0" width="10" height="%d" fill="%s"/>' % (t, dark(CRUST, 0.1)),
        "Left_Bottom": '<rect x="0" y="138" width="10" height="12" fill="#D8B880"/>',
        "Right_Bottom": '<rect x="140" y="138" width="10" height="12" fill="#D8B880"/>',
    }
    for name, svg in pieces.items():
        sheet.add(ATLAS, "Castella_" + name, 150, 150, svg)
    for i in range(1, 5):
        level = i + 1
        body = '<circle cx="75" cy="75" r="30" fill="#FFF6E0" stroke="%s" stroke-width="6"/>' % CRUST
        body += text(75, 90, str(level), 40, fill=CRUST, stroke="#FFF6E0", sw=0)
        for k in range(level):
            a = math.radians(-90 + k * 360 / level)
            body += '<circle cx="%s" cy="%s" r="5" fill="%s" stroke="#FFF6E0" stroke-width="2"/>' % (
                fmt(75 + 42 * math.cos(a)), fmt(75 + 42 * math.sin(a)), CRUST)
        sheet.add(ATLAS, "castella_level_%02d" % i, 150, 150, body)


def countdown_badge(sheet):
    """Behind the move countdown of a time-bomb block: a small red alarm clock."""
    body = ('<path d="M14 16 l10 -8 M50 16 l-10 -8" stroke="#7A1E18" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="32" cy="36" r="25" fill="#E8433A" stroke="#7A1E18" stroke-width="5"/>'
            '<circle cx="32" cy="36" r="18" fill="#FFF6E6"/>')
    sheet.add(ATLAS, "TimeBomb_Badge", 64, 64, body)


def _bolt(w, mid, amp, steps, seed):
    """A zigzag across the strip that starts and ends at mid, so the strip tiles."""
    pts = [(0, mid)]
    for i in range(1, steps):
        k = (seed * 7919 + i * 104729) % 1000 / 1000.0
        pts.append((w * i / steps, mid + (k * 2 - 1) * amp))
    pts.append((w, mid))
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)


def beam(sheet):
    """The colour-bomb beam: a lightning strip that tiles along the line (white, tinted by the line's
    colour), a flare for each end and the ring the impact sends out."""
    w, h = 512, 64
    body = '<rect x="0" y="%s" width="%d" height="%s" fill="url(#bg)"/>' % (fmt(h * 0.2), w, fmt(h * 0.6))
    for seed, amp, width, op in ((3, 18, 10, 0.35), (11, 14, 5, 0.6), (5, 10, 2.5, 1.0)):
        body += ('<polyline points="%s" fill="none" stroke="#FFFFFF" stroke-width="%s" '
                 'stroke-linejoin="round" opacity="%s"/>') % (_bolt(w, h / 2, amp, 16, seed), fmt(width), fmt(op))
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
            'stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    sheet.add(FX, "LightningBeam", w, h, body, defs)
    flare_defs = ('<radialGradient id="f" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF"/>'
                  '<stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.7"/>'
                  '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    flare = '<circle cx="48" cy="48" r="48" fill="url(#f)"/>' + spark(48, 48, 30, "#FFFFFF", 0.9)
    sheet.add(FX, "LightningFlare", 96, 96, flare, flare_defs)
    ring = ('<circle cx="48" cy="48" r="40" fill="none" stroke="#FFFFFF" stroke-width="7" opacity="0.9"/>'
            '<circle cx="48" cy="48" r="40" fill="none" stroke="#FFFFFF" stroke-width="14" opacity="0.25"/>')
    sheet.add(FX, "LightningRing", 96, 96, ring)


def build(sheet):
    for c in COLOUR_ORDER:
        plain(sheet, c)
        line(sheet, c, True)
        line(sheet, c, False)
        bomb(sheet, c)
        shine(sheet, c)
    bomb_spark(sheet)
    colour_bomb(sheet)
    beam(sheet)
    compass(sheet)
    artifacts(sheet)
    blockers(sheet)
    marbles(sheet)
    letters(sheet)
    barrels(sheet)
    move_box(sheet)
    ink_bottle(sheet)
    sugar(sheet)
    castella(sheet)
    countdown_badge(sheet)
