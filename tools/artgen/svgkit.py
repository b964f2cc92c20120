"""Small helpers for writing the board's SVG sprites: colours, shapes, badges and the file writer."""

import math
import os

# The six block colours: fill and outline (one shade darker).
COLOURS = {
    "Red": ("#E8433A", "#B02A22"),
    "Orange": ("#F28C28", "#B9661A"),
    "Yellow": ("#F5C919", "#BF9A0B"),
    "Green": ("#3DB54A", "#2A8434"),
    "Blue": ("#2E86DE", "#1E5FA3"),
    "Purple": ("#8E44AD", "#64307A"),
}
COLOUR_ORDER = ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]

FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    """Colour a moved the fraction t towards colour b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.25):
    return mix(c, "#000000", t)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rounded_polygon(points, r):
    """Path through the points with every corner rounded by a quadratic curve of reach r."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        d1 = math.hypot(p0[0] - p1[0], p0[1] - p1[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        k1, k2 = min(r, d1 / 2) / d1, min(r, d2 / 2) / d2
        a = (p1[0] + (p0[0] - p1[0]) * k1, p1[1] + (p0[1] - p1[1]) * k1)
        b = (p1[0] + (p2[0] - p1[0]) * k2, p1[1] + (p2[1] - p1[1]) * k2)
        out.append(("M" if i == 0 else "L") + "%s %s" % (fmt(a[0]), fmt(a[1])))
        out.append("Q%s %s %s %s" % (fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(out) + " Z"


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle_path(cx, cy, r):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))


def rect_path(x, y, w, h, r):
    return rounded_polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], r)


# The six silhouettes in a 150 box: path, centre of the face marks, radius that fits inside, highlight.
class Shape:
    def __init__(self, d, face, face_r, hl, hl_rot=-30):
        self.d, self.face, self.face_r, self.hl, self.hl_rot = d, face, face_r, hl, hl_rot


SHAPES = {
    "Red": Shape(circle_path(75, 75, 62), (75, 75), 34, (50, 45)),
    "Orange": Shape(rect_path(14, 14, 122, 122, 30), (75, 75), 36, (44, 40)),
    "Yellow": Shape(rounded_polygon([(75, 10), (141, 132), (9, 132)], 16), (75, 94), 24, (60, 62), -60),
    "Green": Shape(
        "M20 130 C14 66 56 16 130 20 C134 92 86 136 20 130 Z", (77, 75), 28, (58, 52), -45),
    "Blue": Shape(rounded_polygon([(75, 8), (133, 41), (133, 109), (75, 142), (17, 109), (17, 41)], 12),
                  (75, 75), 34, (48, 46)),
    "Purple": Shape(rounded_polygon(star_points(75, 80, 70, 34), 7), (75, 82), 22, (58, 52), -40),
}


def shape_extra(colour, stroke):
    """Details drawn over a silhouette that belong to the silhouette itself (the leaf's midrib)."""
    if colour == "Green":
        return ('<path d="M30 120 Q70 84 118 32" fill="none" stroke="%s" stroke-width="5" '
                'stroke-linecap="round" opacity="0.55"/>' % stroke)
    return ""


def glyph(colour, cx, cy, size, stroke_w=None, fill=None, stroke=None, extra=True):
    """The colour's silhouette as a small mark of the given size centred on (cx, cy)."""
    f, s = COLOURS[colour]
    fill = fill or f
    stroke = stroke or s
    k = size / 150.0
    sw = (stroke_w if stroke_w is not None else 4) / k
    inner = '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        SHAPES[colour].d, fill, stroke, fmt(sw))
    if extra:
        inner += shape_extra(colour, stroke)
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (
        fmt(cx - 75 * k), fmt(cy - 75 * k), fmt(k), inner)


def highlight(x, y, rx=15, ry=9, rot=-30, opacity=0.75):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="%s" transform="rotate(%s %s %s)"/>' % (
        fmt(x), fmt(y), fmt(rx), fmt(ry), fmt(opacity), fmt(rot), fmt(x), fmt(y))


def text(x, y, s, size, fill="#FFFFFF", stroke="#3A2A1A", sw=None, anchor="middle"):
    sw = sw if sw is not None else max(2, size * 0.16)
    return ('<text x="%s" y="%s" %s font-size="%s" text-anchor="%s" fill="%s" stroke="%s" stroke-width="%s" '
            'paint-order="stroke" stroke-linejoin="round">%s</text>') % (
        fmt(x), fmt(y), FONT, fmt(size), anchor, fill, stroke, fmt(sw), s)


def badge(cx, cy, r, label, fill="#FFFFFF", stroke="#3A3A4A", ink="#3A3A4A"):
    """A round level badge with a number, readable at cell size."""
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        fmt(cx), fmt(cy), fmt(r), fill, stroke, fmt(r * 0.22))
        + text(cx, cy + r * 0.42, str(label), r * 1.25, fill=ink, stroke=fill, sw=0))


def pips(n, cx, cy, r=7, gap=18, fill="#FFFFFF", stroke="#3A3A4A"):
    """n round pips in a row centred on (cx, cy)."""
    x0 = cx - gap * (n - 1) / 2
    return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        fmt(x0 + i * gap), fmt(cy), fmt(r), fill, stroke) for i in range(n))


def spark(cx, cy, r, fill="#FFFFFF", opacity=1.0):
    """A four-pointed sparkle."""
    q = r * 0.18
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx), fmt(cy - r), fmt(cx + q), fmt(cy - q), fmt(cx + r), fmt(cy),
        fmt(cx + q), fmt(cy + q), fmt(cx), fmt(cy + r), fmt(cx - q), fmt(cy + q), fmt(cx - r), fmt(cy),
        fmt(cx - q), fmt(cy - q), fmt(cx), fmt(cy - r))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, fill, fmt(opacity))


class Sheet:
    """Collects sprites per atlas and writes them as SVG files."""

    def __init__(self):
        self.sprites = []  # (atlas, name, w, h, svg text)

    def add(self, atlas, name, w, h, body, defs=""):
        if any(n == name for _, n, _, _, _ in self.sprites):
            raise ValueError("sprite %s drawn twice" % name)
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)
        d = "<defs>%s</defs>" % defs if defs else ""
        self.sprites.append((atlas, name, w, h, head + d + body + "</svg>\n"))

    def write(self, root):
        for atlas in sorted({a for a, _, _, _, _ in self.sprites}):
            folder = os.path.join(root, atlas)
            os.makedirs(folder, exist_ok=True)
        for atlas, name, _, _, svg in self.sprites:
            path = os.path.join(root, atlas, name + ".svg")
            old = None
            if os.path.exists(path):
                with open(path) as f:
                    old = f.read()
            if old != svg:
                with open(path, "w") as f:
                    f.write(svg)
