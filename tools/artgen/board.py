"""The board itself: cell plates, the outline pieces round the playing area, the map-extend marks, the
fall-direction arrow and the artifact exit marks."""

from svgkit import spark

ATLAS = "Board"

PLATE_LIGHT = "#E8EFF8"
PLATE_DARK = "#D6E2EF"
EDGE = "#46557A"

# Outline and extend pieces are drawn on a square of the cell plus a 16-unit margin all round (214 px),
# so every piece is placed at the cell's centre; the cell itself spans 32..182.
O = 214
C0, C1 = 32, 182
T = 16  # thickness of the outline (8 units)


def plates(sheet):
    for name, f in (("TileLight", PLATE_LIGHT), ("TileDark", PLATE_DARK), ("TileDefault", "#E1E5EA")):
        body = '<rect x="0" y="0" width="150" height="150" fill="%s"/>' % f
        body += '<rect x="4" y="4" width="142" height="142" rx="14" fill="#FFFFFF" opacity="0.28"/>'
        body += '<path d="M18 8 H132" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
        sheet.add(ATLAS, name, 150, 150, body)


def outline(sheet):
    def piece(name, body):
        sheet.add(ATLAS, "OutLine_" + name, O, O, body)

    def rect(x, y, w, h):
        return '<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, w, h, EDGE)

    piece("Line_Up", rect(C0, C0 - T, C1 - C0, T))
    piece("Line_Down", rect(C0, C1, C1 - C0, T))
    piece("Line_Left", rect(C0 - T, C0, T, C1 - C0))
    piece("Line_Right", rect(C1, C0, T, C1 - C0))

    # outer corners: a quarter disc in the square beyond the cell's corner
    def quarter(cx, cy, sx, sy):
        return '<path d="M%d %d L%d %d A%d %d 0 0 %d %d %d Z" fill="%s"/>' % (
            cx, cy, cx + sx * T, cy, T, T, 1 if sx * sy < 0 else 0, cx, cy + sy * T, EDGE)

    piece("BigEdge_Up_Left", quarter(C0, C0, -1, -1))
    piece("BigEdge_Up_Right", quarter(C1, C0, 1, -1))
    piece("BigEdge_Down_Left", quarter(C0, C1, -1, 1))
    piece("BigEdge_Down_Right", quarter(C1, C1, 1, 1))

    # inner corners: a fillet in the bend of the outline above (or below) the cell's corner, where the
    # line along this cell meets the line down the side of the diagonal neighbour
    def fillet(x0, y0, sx, sy):
        # the corner of the bend is (x0, y0); the fillet grows away from the board by sx, sy
        x1, y1 = x0 + sx * T, y0 + sy * T
        sweep = 1 if sx * sy > 0 else 0
        return '<path d="M%d %d L%d %d A%d %d 0 0 %d %d %d Z" fill="%s"/>' % (
            x0, y0, x0, y1, T, T, sweep, x1, y0, EDGE)

    piece("SmallEdge_Up_Left", fillet(C0 + T, C0 - T, 1, -1))
    piece("SmallEdge_Up_Right", fillet(C1 - T, C0 - T, -1, -1))
    piece("SmallEdge_Down_Left", fillet(C0 + T, C1 + T, 1, 1))
    piece("SmallEdge_Down_Right", fillet(C1 - T, C1 + T, -1, 1))


def extend_marks(sheet):
    """A tab on the outline with an arrow out of the board: the board grows on this side."""
    def tab(rot):
        body = ('<g transform="rotate(%d 107 107)"><rect x="79" y="6" width="56" height="36" rx="14" fill="#F5C919" '
                'stroke="#A67C0B" stroke-width="4"/><path d="M107 12 L121 28 H112 V36 H102 V28 H93 Z" fill="#FFFFFF" '
                'stroke="#A67C0B" stroke-width="2.5" stroke-linejoin="round"/></g>') % rot
        return body

    for name, rot in (("Up", 0), ("Right", 90), ("Down", 180), ("Left", 270)):
        sheet.add(ATLAS, "Extend_" + name, O, O, tab(rot))


def arrow(sheet):
    """The fall-direction arrow, pointing down; the cell flips or turns it for the other ways."""
    body = ('<path d="M75 128 L120 80 H94 V26 Q94 18 86 18 H64 Q56 18 56 26 V80 H30 Z" fill="#FFFFFF" opacity="0.85" '
            'stroke="#2E86DE" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M66 30 V84" stroke="#BFE0FF" stroke-width="6" stroke-linecap="round"/>')
    sheet.add(ATLAS, "DirectionArrow", 150, 150, body)


def goal_marks(sheet):
    """The exit mark of an artifact goal, for the cell's lower side; turned for the other sides."""
    for name, on in (("Goalspot", False), ("Goalspot_on", True)):
        fill = "#FFE066" if on else "#D9B24A"
        body = ""
        if on:
            body += '<ellipse cx="75" cy="30" rx="74" ry="28" fill="#FFF3A0" opacity="0.7"/>'
        body += '<rect x="16" y="8" width="118" height="44" rx="22" fill="%s" stroke="#8C6418" stroke-width="5"/>' % fill
        for x in (52, 98):
            body += '<path d="M%d 18 l14 12 l14 -12" fill="none" stroke="#8C6418" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" transform="translate(-14 4)"/>' % x
        if on:
            body += spark(22, 14, 10) + spark(128, 44, 8)
        sheet.add(ATLAS, name, 150, 60, body)


def goal_tiles(sheet):
    """The goal row of the tutorials: a warm plate for the cell and a mark with arrows on its lower side."""
    body = ('<rect x="4" y="4" width="142" height="142" rx="14" fill="#FFF3C4" stroke="#E0B84A" stroke-width="6"/>'
            '<rect x="16" y="16" width="118" height="118" rx="10" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>')
    sheet.add(ATLAS, "GoalTile", 150, 150, body)
    mark = '<rect x="10" y="8" width="130" height="44" rx="22" fill="#FFE066" stroke="#8C6418" stroke-width="5"/>'
    for x in (48, 75, 102):
        mark += ('<path d="M%d 20 l-12 0 l12 16 l12 -16 Z" fill="#E8892B" stroke="#8C6418" stroke-width="3" '
                 'stroke-linejoin="round"/>' % x)
    sheet.add(ATLAS, "GoalTile_D", 150, 60, mark + spark(20, 14, 8))


def build(sheet):
    plates(sheet)
    goal_tiles(sheet)
    outline(sheet)
    extend_marks(sheet)
    arrow(sheet)
    goal_marks(sheet)
