"""Gimmicks that cover several cells, drawn at their full size: time-bomb clocks and needles, geyser fill
stages, paintings and the iceberg."""

import math

from svgkit import COLOURS, COLOUR_ORDER, fmt, highlight, spark, text

ATLAS = "Gimmicks"


def time_bombs(sheet):
    for name, size, ticks in (("TimeBomb_Clock", 300, 12), ("TimeBomb_Clock_9", 450, 24)):
        c = size / 2
        r = c - 18
        body = '<circle cx="%s" cy="%s" r="%s" fill="#E8433A" stroke="#7A1E18" stroke-width="10"/>' % (c, c, r)
        body += '<circle cx="%s" cy="%s" r="%s" fill="#FFF6E6" stroke="#B02A22" stroke-width="6"/>' % (c, c, r * 0.8)
        for k in range(ticks):
            a = math.radians(-90 + k * 360 / ticks)
            big = k % (ticks // 12 * 3) == 0
            r0 = r * (0.64 if big else 0.7)
            body += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#5A3F26" stroke-width="%s" stroke-linecap="round"/>' % (
                fmt(c + r0 * math.cos(a)), fmt(c + r0 * math.sin(a)), fmt(c + r * 0.76 * math.cos(a)),
                fmt(c + r * 0.76 * math.sin(a)), 8 if big else 4)
        # the fuse on top: this clock is a bomb
        body += '<rect x="%s" y="4" width="%s" height="%s" rx="8" fill="#5D6877" stroke="#2F3644" stroke-width="5"/>' % (
            fmt(c - size * 0.07), fmt(size * 0.14), fmt(size * 0.08))
        body += '<path d="M%s 8 q%s -4 %s 6" fill="none" stroke="#5A3F26" stroke-width="6" stroke-linecap="round"/>' % (
            fmt(c + size * 0.05), fmt(size * 0.05), fmt(size * 0.08))
        body += spark(c + size * 0.14, 14, size * 0.045, "#FFD23A")
        body += highlight(c - r * 0.55, c - r * 0.6, rx=size * 0.07, ry=size * 0.035, opacity=0.6)
        sheet.add(ATLAS, name, size, size, body)
    # needles turn about the centre of their sprite: the hand points up from there
    for name, w, h in (("TimeBomb_Needle", 32, 240), ("TimeBomb_Needle_9", 40, 360)):
        c = w / 2
        top = h * 0.14
        body = '<path d="M%s %s L%s %s L%s %s Z" fill="#2F3644" stroke="#2F3644" stroke-width="4" stroke-linejoin="round"/>' % (
            fmt(c), fmt(top), fmt(c + w * 0.28), fmt(h / 2), fmt(c - w * 0.28), fmt(h / 2))
        body += '<circle cx="%s" cy="%s" r="%s" fill="#F5C919" stroke="#2F3644" stroke-width="4"/>' % (fmt(c), fmt(h / 2), fmt(w * 0.38))
        sheet.add(ATLAS, name, w, h, body)


def geysers(sheet):
    """Four fill stages of a 2x2 geyser pool (empty, a third, two thirds, full and spouting), two frames each."""
    for stage in range(4):
        for frame in (1, 2):
            body = '<ellipse cx="150" cy="196" rx="134" ry="92" fill="#8F8579" stroke="#5A5248" stroke-width="8"/>'
            for k in range(10):
                a = math.radians(k * 36 + 10)
                body += '<ellipse cx="%s" cy="%s" rx="18" ry="11" fill="#B3A999" stroke="#5A5248" stroke-width="3"/>' % (
                    fmt(150 + 122 * math.cos(a)), fmt(196 + 82 * math.sin(a)))
            body += '<ellipse cx="150" cy="196" rx="106" ry="68" fill="#4B4A55"/>'
            if stage > 0:
                level = (0, 0.45, 0.72, 1.0)[stage]
                body += '<ellipse cx="150" cy="%s" rx="%s" ry="%s" fill="#5FC6F0" stroke="#2E86DE" stroke-width="4"/>' % (
                    fmt(196 + (1 - level) * 18), fmt(104 * (0.6 + 0.4 * level)), fmt(66 * (0.6 + 0.4 * level)))
                for k in range(stage + 1):
                    x = 110 + k * 26 + (6 if frame == 2 else 0)
                    y = 200 + (k % 2) * 14 - (6 if frame == 2 else 0)
                    body += '<circle cx="%d" cy="%d" r="%d" fill="#E9FBFF" stroke="#59B8E0" stroke-width="3"/>' % (x, y, 8 + k % 3 * 2)
            if stage == 3:
                h = 150 if frame == 1 else 170
                body += '<path d="M126 190 Q118 %s 150 %s Q182 %s 174 190 Z" fill="#9FE3FF" stroke="#2E86DE" stroke-width="5" opacity="0.9"/>' % (
                    fmt(190 - h * 0.6), fmt(190 - h), fmt(190 - h * 0.6))
                for k, (x, y) in enumerate(((110, 40), (196, 54), (150, 14) if frame == 1 else (128, 20), (88, 90))):
                    body += '<circle cx="%d" cy="%d" r="%d" fill="#E9FBFF" stroke="#59B8E0" stroke-width="3"/>' % (x, y, 10 + k % 2 * 4)
            body += highlight(76, 150, rx=18, ry=8, rot=-20, opacity=0.35)
            # three drops on the rim count the hits taken
            for k in range(3):
                x, y = 110 + k * 40, 256
                full = k < stage
                body += '<path d="M%d %d q20 22 0 38 q-20 -16 0 -38 Z" fill="%s" stroke="#1E5FA3" stroke-width="4" stroke-linejoin="round"/>' % (
                    x, y, "#5FC6F0" if full else "#FFFFFF")
            sheet.add(ATLAS, "Geysers_%d_%d" % (stage, frame), 300, 300, body)


def _frame(w, h):
    return ('<rect x="6" y="6" width="%d" height="%d" rx="14" fill="#C9962E" stroke="#7A5A18" stroke-width="6"/>'
            '<rect x="26" y="26" width="%d" height="%d" rx="4" fill="#FFF4DA" stroke="#7A5A18" stroke-width="4"/>') % (
        w - 12, h - 12, w - 52, h - 52)


def paintings(sheet):
    # one column, two rows: a flower in a pot
    w, h = 150, 300
    body = _frame(w, h)
    body += '<rect x="28" y="28" width="94" height="244" fill="#CDE8F7"/>'
    body += '<path d="M75 230 V110" stroke="#3DB54A" stroke-width="6"/><path d="M75 180 q-26 -4 -30 -24 q22 0 30 24 Z M75 160 q26 -4 30 -24 q-22 0 -30 24 Z" fill="#3DB54A"/>'
    for k in range(6):
        a = math.radians(k * 60)
        body += '<circle cx="%s" cy="%s" r="16" fill="#F28C28"/>' % (fmt(75 + 18 * math.cos(a)), fmt(96 + 18 * math.sin(a)))
    body += '<circle cx="75" cy="96" r="12" fill="#F5C919"/>'
    body += '<path d="M50 228 H100 L94 268 H56 Z" fill="#C46A3B" stroke="#7C4A22" stroke-width="4"/>'
    sheet.add(ATLAS, "Painting_1x2", w, h, body)
    # two columns, one row: a boat at sea
    w, h = 300, 150
    body = _frame(w, h)
    body += '<rect x="28" y="28" width="244" height="94" fill="#BFE3F7"/><rect x="28" y="88" width="244" height="34" fill="#2E86DE"/>'
    body += '<circle cx="234" cy="52" r="14" fill="#F5C919"/>'
    body += '<path d="M110 88 H190 L176 104 H124 Z" fill="#B9773F" stroke="#7C4A22" stroke-width="3"/><path d="M150 86 V38 L182 80 Z" fill="#FFFFFF" stroke="#5D6877" stroke-width="3"/>'
    body += '<path d="M40 108 q12 -8 24 0 t24 0 M200 110 q12 -8 24 0 t24 0" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
    sheet.add(ATLAS, "Painting_2x1", w, h, body)
    # 2x2: a house on a hill under a rainbow
    w = h = 300
    body = _frame(w, h)
    body += '<rect x="28" y="28" width="244" height="244" fill="#D8F0FF"/>'
    for k, c in enumerate(COLOUR_ORDER):
        f = COLOURS[c][0]
        body += '<path d="M%d 200 A%d %d 0 0 1 %d 200" fill="none" stroke="%s" stroke-width="9"/>' % (
            50 + k * 9, 100 - k * 9, 100 - k * 9, 250 - k * 9, f)
    body += '<path d="M28 230 Q150 170 272 230 V272 H28 Z" fill="#6FC36B"/>'
    body += '<rect x="118" y="170" width="64" height="50" fill="#FFF1D6" stroke="#7C4A22" stroke-width="4"/>'
    body += '<path d="M110 172 L150 136 L190 172 Z" fill="#E8433A" stroke="#7C4A22" stroke-width="4" stroke-linejoin="round"/>'
    body += '<rect x="142" y="192" width="16" height="28" fill="#B9773F"/>'
    sheet.add(ATLAS, "Painting_2x2", w, h, body)
    # the same frame still covered: a cloth with a question mark, shown until the dust under it is gone
    cover = _frame(w, h)
    cover += '<path d="M28 28 H272 V272 H28 Z" fill="#C9B8E8"/>'
    cover += '<path d="M28 28 Q90 120 60 272 M120 28 Q170 150 130 272 M210 28 Q240 140 220 272" fill="none" stroke="#A894D6" stroke-width="8"/>'
    cover += text(150, 190, "?", 130, "#FFFFFF", stroke="#7E68B8")
    sheet.add(ATLAS, "Painting_Cover_2x2", w, h, cover)
    # 3x3: a whale under the stars
    w = h = 450
    body = _frame(w, h)
    body += '<rect x="28" y="28" width="394" height="394" fill="#2A2E63"/>'
    for k in range(18):
        x = 50 + (k * 97) % 350
        y = 46 + (k * 61) % 160
        body += spark(x, y, 6 + k % 3 * 3, "#FFF3A0")
    body += '<circle cx="340" cy="100" r="36" fill="#FFF3A0"/><circle cx="356" cy="90" r="30" fill="#2A2E63"/>'
    body += '<rect x="28" y="300" width="394" height="122" fill="#2E86DE"/>'
    body += '<path d="M90 300 Q110 220 220 226 Q320 232 340 300 Z" fill="#5B7FD8" stroke="#1E3F8A" stroke-width="6"/>'
    body += '<path d="M340 300 Q370 270 392 262 Q384 292 396 312 Q368 306 340 300 Z" fill="#5B7FD8" stroke="#1E3F8A" stroke-width="6"/>'
    body += '<circle cx="150" cy="268" r="8" fill="#FFFFFF"/><circle cx="152" cy="268" r="4" fill="#1E3F8A"/>'
    body += '<path d="M170 224 q-6 -30 -20 -40 M170 224 q6 -30 20 -40 M170 224 v-44" fill="none" stroke="#BFE3F7" stroke-width="6" stroke-linecap="round"/>'
    for k in range(5):
        body += '<path d="M%d %d q20 -10 40 0" fill="none" stroke="#BFE3F7" stroke-width="4"/>' % (50 + k * 74, 340 + (k % 2) * 30)
    sheet.add(ATLAS, "Painting_3x3", w, h, body)


def iceberg(sheet):
    body = ('<path d="M30 250 L60 120 L110 70 L160 100 L200 40 L262 130 L276 250 Q150 282 30 250 Z" fill="#DFF4FF" '
            'stroke="#4E9FD1" stroke-width="8" stroke-linejoin="round"/>'
            '<path d="M110 70 L130 150 L60 120 M130 150 L200 40 M130 150 L262 130 M130 150 L150 262" fill="none" '
            'stroke="#9ED3F0" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M30 250 Q150 282 276 250 Q150 234 30 250 Z" fill="#5FC6F0" opacity="0.7"/>')
    body += highlight(96, 110, rx=22, ry=10, rot=-50, opacity=0.8) + spark(214, 76, 14) + spark(70, 190, 10)
    sheet.add(ATLAS, "IceBerg", 300, 300, body)


def build(sheet):
    time_bombs(sheet)
    geysers(sheet)
    paintings(sheet)
    iceberg(sheet)
