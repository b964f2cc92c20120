#!/usr/bin/env python3
"""Puts the board sprites together on two sample 9x9 boards, the way the cell template layers them
(plates, floors, blocks, covers, outline pieces chosen from the neighbours, flipped box quarters,
turned rails, walls and arrows), to check that the pieces join. For looking at the art only.

    python3 tools/artgen/preview_board.py OUT.png [ART_FOLDER] [--scale 1]"""

import base64
import os
import re
import subprocess
import sys
import tempfile

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
CELL = 75

_cache = {}


class Canvas:
    def __init__(self, art, tmp):
        self.art, self.tmp, self.parts = art, tmp, []

    def png(self, name):
        if name in _cache:
            return _cache[name]
        for atlas in os.listdir(self.art):
            path = os.path.join(self.art, atlas, name + ".svg")
            if os.path.exists(path):
                out = os.path.join(self.tmp, name + ".png")
                subprocess.run(["rsvg-convert", "-o", out, path], check=True)
                with open(path) as f:
                    head = f.read(300)
                w = int(re.search(r'width="(\d+)"', head).group(1))
                h = int(re.search(r'height="(\d+)"', head).group(1))
                with open(out, "rb") as f:
                    data = base64.b64encode(f.read()).decode()
                _cache[name] = (data, w / 2, h / 2)
                return _cache[name]
        raise SystemExit("no sprite named " + name)

    def put(self, name, cx, cy, size=None, flip=None, turn=0, alpha=1.0):
        """Sprite centred on (cx, cy) in units; size overrides its natural size; turn is degrees
        counter-clockwise as on screen with y up; flip is Horizontally, Vertically or Both."""
        data, w, h = self.png(name)
        if size:
            w, h = size
        sx = -1 if flip in ("Horizontally", "Both") else 1
        sy = -1 if flip in ("Vertically", "Both") else 1
        self.parts.append(
            '<g transform="translate(%g %g) rotate(%g) scale(%d %d)" opacity="%g"><image x="%g" y="%g" width="%g" '
            'height="%g" href="data:image/png;base64,%s"/></g>' % (cx, cy, -turn, sx, sy, alpha, -w / 2, -h / 2, w, h, data))


def cell_centre(ox, oy, x, y):
    return ox + x * CELL + CELL / 2, oy + y * CELL + CELL / 2


def put_layer(cv, ox, oy, layer):
    """layer: cell -> sprite name, or (name, put() options)."""
    for (x, y), sprite in layer.items():
        cx, cy = cell_centre(ox, oy, x, y)
        name, kw = sprite if isinstance(sprite, tuple) else (sprite, {})
        cv.put(name, cx, cy, (CELL, CELL), **kw)


def neighbours(cells, x, y):
    """Which of the eight neighbours of (x, y) are in cells: U, D, L, R, UL, UR, DL, DR."""
    return {name: (x + dx, y + dy) in cells
            for name, (dx, dy) in (("U", (0, -1)), ("D", (0, 1)), ("L", (-1, 0)), ("R", (1, 0)),
                                   ("UL", (-1, -1)), ("UR", (1, -1)), ("DL", (-1, 1)), ("DR", (1, 1)))}


def draw_board(cv, ox, oy, shape, back, front, blocks_, extras):
    """shape: 9 strings, '#' a cell, '.' a hole, 'E' a map-extend cell."""
    def at(x, y):
        if 0 <= x < 9 and 0 <= y < 9:
            return shape[y][x]
        return "."

    def inside(x, y):
        c = at(x, y)
        return c == "#"

    for y in range(9):
        for x in range(9):
            c = at(x, y)
            if c != "#":
                continue
            cx, cy = cell_centre(ox, oy, x, y)
            cv.put("TileLight" if (x + y) % 2 else "TileDark", cx, cy, (CELL, CELL))
    put_layer(cv, ox, oy, back)
    # outline and extend marks
    for y in range(9):
        for x in range(9):
            if at(x, y) != "#":
                continue
            cx, cy = cell_centre(ox, oy, x, y)
            up, down, left, right = inside(x, y - 1), inside(x, y + 1), inside(x - 1, y), inside(x + 1, y)
            ul, ur, dl, dr = inside(x - 1, y - 1), inside(x + 1, y - 1), inside(x - 1, y + 1), inside(x + 1, y + 1)
            pieces = []
            if not up:
                pieces.append("Line_Up")
            if not up and not right and not ur:
                pieces.append("BigEdge_Up_Right")
            if not up and not left and not ul:
                pieces.append("BigEdge_Up_Left")
            if not up and ur:
                pieces.append("SmallEdge_Up_Right")
            if not up and ul:
                pieces.append("SmallEdge_Up_Left")
            if not down:
                pieces.append("Line_Down")
            if not down and not right and not dr:
                pieces.append("BigEdge_Down_Right")
            if not down and not left and not dl:
                pieces.append("BigEdge_Down_Left")
            if not down and dr:
                pieces.append("SmallEdge_Down_Right")
            if not down and dl:
                pieces.append("SmallEdge_Down_Left")
            if not left:
                pieces.append("Line_Left")
            if not right:
                pieces.append("Line_Right")
            for p in pieces:
                cv.put("OutLine_" + p, cx, cy)
            for side, (nx, ny) in (("Up", (x, y - 1)), ("Down", (x, y + 1)), ("Left", (x - 1, y)), ("Right", (x + 1, y))):
                if at(nx, ny) == "E":
                    cv.put("Extend_" + side, cx, cy)
    for (x, y), name in blocks_.items():
        cx, cy = cell_centre(ox, oy, x, y)
        cv.put(name, cx, cy, (70, 70))
    put_layer(cv, ox, oy, front)
    for fn in extras:
        fn(cv, ox, oy)


def board_a():
    shape = ["..#####..",
             ".#######.",
             "#########",
             "###.#####",
             "#########",
             "##.#.####",
             "#########",
             "#########",
             "EEE######"]
    cols = ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]
    blocks_ = {}
    for y in range(9):
        for x in range(9):
            if shape[y][x] == "#":
                blocks_[(x, y)] = cols[(x * 2 + y * 3 + (x * y) % 4) % 6]
    specials = {(2, 0): "RedVertical", (3, 0): "OrangeHorizontal", (4, 0): "YellowFrame", (5, 0): "GreenVertical",
                (6, 0): "BlueHorizontal", (1, 1): "PurpleFrame", (2, 1): "ColorBomb", (3, 1): "Compass",
                (4, 1): "Daruma_01", (5, 1): "Daruma_08", (6, 1): "DisBlock", (7, 1): "DisBlock_Lv3",
                (0, 2): "DisBlock_Blue", (1, 2): "Marble_On", (2, 2): "Marble_Off", (3, 2): "Letter_Lock",
                (4, 2): "Letter_Unlock", (5, 2): "BarrelLv1", (6, 2): "MoveBox", (7, 2): "ink_bottle_01",
                (8, 2): "BlueFrame", (0, 3): "GreenHorizontal", (1, 3): "PurpleVertical", (2, 3): "RedFrame"}
    blocks_.update(specials)
    back = {(0, 6): "BSlateLv1", (1, 6): "BSlateLv2", (2, 6): "BSlateLv3", (3, 6): "JewelTile", (4, 6): "Multi01",
            (5, 6): "Iron_Slate", (6, 6): "JewelDust_B", (7, 6): "JewelDust_A", (8, 6): "BSlateLv1",
            (0, 7): "BSlateLv1", (1, 7): "BSlateLv1", (2, 7): "BSlateLv2"}
    front = {(4, 4): "IceLv1", (5, 4): "IceLv2", (6, 4): "IceLv3", (7, 4): "PrisonLv1", (8, 4): "PrisonLv2",
             (0, 4): "Bubble_01"}
    for p in ((5, 7), (6, 7), (7, 7), (8, 7)):
        blocks_.pop(p, None)
    front.update({(5, 7): "FSlateLv1", (6, 7): "FSlateLv2", (7, 7): "FSlate_Red", (8, 7): "FSlate_Blue_Lv2"})
    front.update({(3, 8): "Multi02", (4, 8): "Bag_Close", (5, 8): "Torch_Off", (6, 8): "Torch_On", (7, 8): "Cave_Close",
                  (8, 8): "Box_Iron_B"})
    for p in ((3, 8), (4, 8), (5, 8), (6, 8), (7, 8), (8, 8)):
        blocks_.pop(p, None)

    def prison_bars(cv, ox, oy):
        for x, lv in ((7, 1), (8, 2)):
            cx, cy = cell_centre(ox, oy, x, 4)
            cv.put("Prison_Lv%d" % lv, cx, cy, (CELL, CELL))

    def marks(cv, ox, oy):
        # fall arrows on the cells of a sideways path, and an artifact exit on the lower edge
        for x, turn, flip in ((3, 0, None), (4, 90, None), (5, -90, None), (6, 0, "Both")):
            cx, cy = cell_centre(ox, oy, x, 5)
            cv.put("DirectionArrow", cx, cy, (CELL, CELL), turn=turn, flip=flip, alpha=0.9)
        cx, cy = cell_centre(ox, oy, 8, 3)
        cv.put("Goalspot_on", cx, cy + 37.5 - 10, (75, 30))
        cx, cy = cell_centre(ox, oy, 0, 5)
        cv.put("Goalspot", cx, cy + 37.5 - 10, (75, 30))
        cx, cy = cell_centre(ox, oy, 1, 4)
        cv.put("Goalspot", cx - 37.5 + 10, cy, (75, 30), turn=-90)
    return shape, back, front, blocks_, [prison_bars, marks]


def board_b():
    shape = ["#########"] * 9
    back = {}
    front = {}
    blocks_ = {}
    extras = []
    cols = ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]
    for y in range(9):
        for x in range(9):
            blocks_[(x, y)] = cols[(x * 5 + y * 2 + (x + y) % 3) % 6]

    def clear(*cells):
        for c in cells:
            blocks_.pop(c, None)

    # gold bar 2x2 at (0,0)
    flips = {(0, 0): "Both", (1, 0): "Vertically", (0, 1): "Horizontally", (1, 1): None}
    for (x, y), f in flips.items():
        front[(x, y)] = ("GoldBar_Box", {"flip": f})
    clear(*flips)

    def gold(cv, ox, oy):
        cx, cy = ox + CELL, oy + CELL
        for k, (dx, dy) in enumerate(((-33, 22), (0, 22), (33, 22), (-16, -2), (17, -2), (0, -26))):
            cv.put("GoldBar_Bar", cx + dx, cy + dy, (40, 20))
    extras.append(gold)
    # crayon box at (2,0)
    flips = {(2, 0): "Both", (3, 0): "Vertically", (2, 1): "Horizontally", (3, 1): None}
    for (x, y), f in flips.items():
        front[(x, y)] = ("Crayon_Tile", {"flip": f})
    clear(*flips)

    def crayon(cv, ox, oy):
        cx, cy = ox + 3 * CELL, oy + CELL
        for k, c in enumerate(("Red", "Yellow", "Green", "Blue", "Purple")):
            cv.put("Crayon_" + c, cx - 48 + k * 24, cy + 4)
    extras.append(crayon)
    # time bomb at (4,0)
    clear((4, 0), (5, 0), (4, 1), (5, 1))
    extras.append(lambda cv, ox, oy: (cv.put("TimeBomb_Clock", ox + 5 * CELL, oy + CELL),
                                      cv.put("TimeBomb_Needle", ox + 5 * CELL, oy + CELL, turn=-120)))
    # geyser at (6,0)
    clear((6, 0), (7, 0), (6, 1), (7, 1))
    extras.append(lambda cv, ox, oy: cv.put("Geysers_2_1", ox + 7 * CELL, oy + CELL))
    # rocket at (8,0) pointing down, fuel can across
    clear((8, 0))

    def rocket(cv, ox, oy):
        cx, cy = cell_centre(ox, oy, 8, 0)
        cv.put("green_rocket", cx, cy, (62, 62), turn=180)
        cv.put("green_rocket_h", cx, cy - 26)
        cx, cy = cell_centre(ox, oy, 8, 2)
        cv.put("red_rocket", cx, cy, (62, 62), turn=-90)
        cv.put("red_rocket_v", cx - 26, cy)
    extras.append(rocket)
    clear((8, 2))
    # castella: three joined cells and one alone, edges by the neighbour rule
    cast = {(0, 3), (1, 3), (0, 4), (3, 3)}

    def castella(cv, ox, oy):
        for (x, y) in cast:
            cx, cy = cell_centre(ox, oy, x, y)
            n = neighbours(cast, x, y)
            U, D, L, R, UL, UR, DL, DR = (n[k] for k in ("U", "D", "L", "R", "UL", "UR", "DL", "DR"))
            cv.put("Castella", cx, cy, (CELL, CELL))
            show = []
            if not U:
                show.append("Top_Center")
            if not U and (R or not L):
                show.append("Top_Left")
            if not U and (L or not R):
                show.append("Top_Right")
            if not D:
                show.append("Bottom_Center")
            if not D and (R or not L):
                show.append("Bottom_Left")
            if not D and (L or not R):
                show.append("Bottom_Right")
            if not R:
                show.append("Right_Center")
            if R and U and not UR:
                show.append("Right_Top")
            if R and D and not DR:
                show.append("Right_Bottom")
            if not L:
                show.append("Left_Center")
            if L and U and not UL:
                show.append("Left_Top")
            if L and D and not DL:
                show.append("Left_Bottom")
            for p in show:
                cv.put("Castella_" + p, cx, cy, (CELL, CELL))
        cx, cy = cell_centre(ox, oy, 3, 3)
        cv.put("castella_level_03", cx, cy, (CELL, CELL))
        cx, cy = cell_centre(ox, oy, 0, 4)
        cv.put("Sugar", cx, cy, (60, 60))
    clear(*cast)
    extras.append(castella)
    # ink: an L of ink with a drum
    inkc = {(5, 3), (6, 3), (7, 3), (5, 4), (6, 4), (5, 5)}

    def ink(cv, ox, oy):
        for (x, y) in inkc:
            cx, cy = cell_centre(ox, oy, x, y)
            n = neighbours(inkc, x, y)
            U, D, L, R, UL, UR, DL, DR = (n[k] for k in ("U", "D", "L", "R", "UL", "UR", "DL", "DR"))
            cv.put("Ink", cx, cy, (CELL, CELL))
            show = []
            if not U:
                show.append("Top_Center")
            if not U and not L:
                show.append("Top_Left")
            if not U and not R:
                show.append("Top_Right")
            if not D:
                show.append("Bottom_Center")
            if not D and not L:
                show.append("Bottom_Left")
            if not D and not R:
                show.append("Bottom_Right")
            if not L:
                show.append("Left_Center")
            if L and U and not UL:
                show.append("Left_Top")
            if L and D and not DL:
                show.append("Left_Bottom")
            if not R:
                show.append("Right_Center")
            if R and U and not UR:
                show.append("Right_Top")
            if R and D and not DR:
                show.append("Right_Bottom")
            for p in show:
                cv.put("Ink_" + p, cx, cy, (CELL, CELL))
        cx, cy = cell_centre(ox, oy, 6, 3)
        cv.put("Ink_Drum", cx, cy, (CELL, CELL))
    clear(*inkc)
    extras.append(ink)
    # conveyor loop on row 7..8 with corners
    conv = {(1, 6): ("rail_corner", 0), (2, 6): ("rail_straight", 90), (3, 6): ("rail_straight", 90),
            (4, 6): ("rail_corner", 270), (4, 7): ("rail_straight", 0), (4, 8): ("rail_corner", 180),
            (3, 8): ("rail_straight", 90), (2, 8): ("rail_straight", 90), (1, 8): ("rail_corner", 90),
            (1, 7): ("rail_straight", 0)}
    for c, (n, t) in conv.items():
        back[c] = (n, {"turn": t})
    # scroll down column 8 rows 4..8 (5 cells, the short set)
    clear((8, 4), (8, 5), (8, 6), (8, 7), (8, 8))

    def scroll(cv, ox, oy):
        cx, cy = cell_centre(ox, oy, 8, 4)
        cv.put("scroll_01", cx, cy)
        for k in (2, 3, 4):
            cx, cy = cell_centre(ox, oy, 8, 3 + k)
            cv.put("scroll_%02d_1" % k, cx, cy, (CELL, CELL))
        cx, cy = cell_centre(ox, oy, 8, 8)
        cv.put("scroll_09", cx, cy)
    extras.append(scroll)
    # painting under dust at (6,6)-(7,6) shown half uncovered, iceberg at (6,7)
    back[(6, 6)] = "JewelDust_A"
    clear((7, 6), (6, 7), (7, 7), (6, 8), (7, 8))
    extras.append(lambda cv, ox, oy: (cv.put("Painting_2x1", ox + 7 * CELL, oy + 6.5 * CELL),
                                      cv.put("IceBerg", ox + 7 * CELL, oy + 8 * CELL)))
    # bamboo walls round cell (2,4)
    def walls(cv, ox, oy):
        cx, cy = cell_centre(ox, oy, 2, 4)
        cv.put("Bamboo", cx, cy, (CELL, CELL), turn=0)
        cv.put("Bamboo", cx, cy, (CELL, CELL), turn=90)
        cx, cy = cell_centre(ox, oy, 3, 5)
        cv.put("Bamboo", cx, cy, (CELL, CELL), turn=180)
        cv.put("Bamboo", cx, cy, (CELL, CELL), turn=270)
    extras.append(walls)
    # covers and obstacles
    front[(0, 6)] = "Cave_Open"
    clear((0, 6))
    extras.append(lambda cv, ox, oy: cv.put("Cave_Airplane", *cell_centre(ox, oy, 0, 6), size=(60, 60)))
    front[(0, 7)] = "Cave_Close"
    clear((0, 7))
    extras.append(lambda cv, ox, oy: cv.put("Cave_Door", *cell_centre(ox, oy, 0, 7), size=(CELL, CELL)))
    front[(0, 8)] = "Bag_Open"
    clear((0, 8))
    front[(2, 7)] = "Torch_Fire_2"
    clear((2, 7))
    front[(3, 7)] = "Box_Iron_A"
    clear((3, 7))
    return shape, back, front, blocks_, extras


def main():
    args = sys.argv[1:]
    scale = 1.0
    if "--scale" in args:
        i = args.index("--scale")
        scale = float(args[i + 1])
        del args[i : i + 2]
    out = args[0]
    art = args[1] if len(args) > 1 else ART
    tmp = tempfile.mkdtemp()
    cv = Canvas(art, tmp)
    pad = 30
    draw_board(cv, pad, pad, *board_a())
    draw_board(cv, pad * 2 + 9 * CELL, pad, *board_b())
    w, h = pad * 3 + 18 * CELL, pad * 2 + 9 * CELL
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %d %d"><rect width="100%%" '
           'height="100%%" fill="#F6E7C8"/>%s</svg>') % (w * scale, h * scale, w, h, "".join(cv.parts))
    path = os.path.join(tmp, "board.svg")
    with open(path, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", out, path], check=True)
    print(out)


if __name__ == "__main__":
    main()
