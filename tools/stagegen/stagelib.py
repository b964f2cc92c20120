"""Building blocks for stage designs: 9x9 cell sets, layers, maps and stages, and the writer of the map
sources and stage-list lines that `stagec` reads (content/stages/README.md has the format)."""

W = 9


# --- Cell sets -----------------------------------------------------------------------------------------

def cells(pred):
    return {(x, y) for y in range(W) for x in range(W) if pred(x, y)}


ALL = cells(lambda x, y: True)


def rect(x0, y0, x1, y1):
    return cells(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)


def ring(d):
    return cells(lambda x, y: min(x, y, 8 - x, 8 - y) == d)


def rows(*ys):
    return cells(lambda x, y: y in ys)


def cols(*xs):
    return cells(lambda x, y: x in xs)


def cross(w=0):
    return cells(lambda x, y: abs(x - 4) <= w or abs(y - 4) <= w)


def diag():
    return cells(lambda x, y: x == y or x == 8 - y)


def diamond(r, edge=False):
    return cells(lambda x, y: (abs(x - 4) + abs(y - 4) == r) if edge else (abs(x - 4) + abs(y - 4) <= r))


def checker(parity=0, region=None):
    out = cells(lambda x, y: (x + y) % 2 == parity)
    return out & region if region is not None else out


def corners(n):
    return cells(lambda x, y: (x < n or x > 8 - n) and (y < n or y > 8 - n))


def mirror(s):
    """The set with its mirror image across the middle column."""
    return s | {(8 - x, y) for x, y in s}


def pts(*xy):
    return {tuple(p) for p in xy}


def art(text, legend):
    """A drawn layer: 9 rows of 9 characters; each character maps through legend ('.' is nothing)."""
    lines = [ln.strip() for ln in text.strip().splitlines()]
    assert len(lines) == 9 and all(len(ln) == 9 for ln in lines), text
    out = {}
    for y, ln in enumerate(lines):
        for x, ch in enumerate(ln):
            if ch != ".":
                out[(x, y)] = legend[ch]
    return out


# --- Maps ------------------------------------------------------------------------------------------------

COLOURS = ["red", "orange", "yellow", "green", "blue", "purple"]
LAYERS = ["blocks", "back", "front", "dir", "timebomb"]


class Map:
    def __init__(self, moves, score=None, colours=5, missions=None, note=""):
        self.moves = moves
        self.score = score if score is not None else moves * 100
        self.colours = COLOURS[:colours] if isinstance(colours, int) else list(colours)
        self.missions = missions  # None: inferred from what the layers hold
        self.note = note
        self.layer = {name: {} for name in LAYERS}
        self.holes = set()
        self.extra = []  # missions given outright, before the inferred ones

    def colours_(self, names):
        self.colours = list(names)
        return self

    def mission(self, kind, value, count):
        self.extra.append((kind, value, count))
        return self

    # Gimmicks by what they are.
    def slate(self, where, lv=1):
        return self.back(where, f"S{lv}")

    def ice(self, where, lv=1):
        return self.front(where, f"I{lv}")

    def blocker(self, where, lv=1):
        return self.blocks(where, f"D{lv}")

    def fslate(self, where, lv=1):
        return self.front(where, f"F{lv}")

    def prison(self, where, lv=1):
        return self.front(where, f"P{lv}")

    def jewel(self, where):
        return self.back(where, "J")

    def web(self, where):
        return self.front(where, "W")

    def virus(self, where):
        return self.back(where, "M")

    def ironbox(self, where, lv=1):
        return self.front(where, str(55 + lv))

    def ironslate(self, where):
        return self.back(where, "150")

    def marble(self, where, lit=False):
        return self.blocks(where, "57" if lit else "59")

    def compass(self, where, lv=1):
        self.blocks(where, "C")
        return self.ice(where, lv)

    def letter(self, where, unlocked=False):
        return self.blocks(where, "62" if unlocked else "61")

    def torch(self, where, lit=False):
        return self.front(where, "35" if lit else "34")

    def pillar(self, where):
        return self.front(where, "87")

    def cave(self, where, open_=False):
        return self.front(where, "37" if open_ else "36")

    def bag(self, where):
        return self.front(where, "33")

    def bubbles(self, where):
        return self.front(where, "101")

    def cblock(self, where, colour):
        return self.blocks(where, str(51 + COLOURS.index(colour)))

    def movebox(self, where):
        return self.blocks(where, "71")

    def bubbleblock(self, where):
        return self.blocks(where, "63")

    def inkcan(self, where):
        return self.blocks(where, "73")

    def ink(self, where):
        return self.front(where, "115")

    def inkdrum(self, where):
        return self.front(where, "116")

    def colour(self, where, colour):
        return self.blocks(where, "ROYGBP"[COLOURS.index(colour)])

    def special(self, where, colour, kind):
        base = 1 + 6 * COLOURS.index(colour)
        return self.blocks(where, str(base + {"v": 1, "h": 2, "b": 3}[kind]))

    def cbomb(self, where):
        return self.blocks(where, "K")

    def rocket(self, x, y, colour, direction):
        order = ["red", "green", "blue", "purple", "orange", "yellow"]
        base = {"up": 125, "down": 131, "left": 137, "right": 143}[direction]
        self.layer["front"][(x, y)] = str(base + order.index(colour))
        return self

    def fence(self, where, side):
        return self.front(where, str({"up": 106, "down": 107, "right": 108, "left": 109}[side]))

    def grow(self, where, side):
        # 67 opens from below, 68 from above, 69 from its right, 70 from its left.
        return self.front(where, str({"below": 67, "above": 68, "right": 69, "left": 70}[side]))

    def coloured_slate(self, where, colour, lv=1):
        return self.front(where, str((27 if lv == 1 else 50) + COLOURS.index(colour)))

    def artifact(self, where, second=False):
        return self.blocks(where, "a" if second else "A")

    def goal(self, where):
        return self.back(where, "G")

    # The layers, each a dict of cell -> token.
    def put(self, layer, where, token):
        for c in where:
            self.layer[layer][c] = token
        return self

    def blocks(self, where, token):
        return self.put("blocks", where, token)

    def back(self, where, token):
        return self.put("back", where, token)

    def front(self, where, token):
        return self.put("front", where, token)

    def draw(self, layer, text, **legend):
        for c, tok in art(text, legend).items():
            self.layer[layer][c] = tok
        return self

    def hole(self, where):
        self.holes |= set(where)
        return self

    def square(self, x, y, codes, side):
        """A group gimmick whose top-left is (x, y): codes row by row."""
        for k, code in enumerate(codes):
            self.layer["front"][(x + k % side, y + k // side)] = str(code)
        return self

    def goldbar(self, x, y, big=False):
        return self.square(x, y, [49, 39, 39, 40, 41, 41, 40, 41, 41] if big else [38, 39, 40, 41], 3 if big else 2)

    def clock(self, x, y, big=False):
        return self.square(x, y, [92, 93, 94, 98, 99, 100, 95, 96, 97] if big else [88, 89, 90, 91],
                           3 if big else 2)

    def geyser(self, x, y):
        return self.square(x, y, [102, 103, 104, 105], 2)

    def iceberg(self, x, y):
        return self.square(x, y, [117, 118, 119, 120], 2)

    def crayon(self, x, y, colour=None):
        top = 58 if colour is None else {"red": 62, "yellow": 63, "green": 64, "blue": 65, "purple": 66}[colour]
        return self.square(x, y, [top, 59, 60, 61], 2)

    def painting(self, x, y, w, h, dust="47"):
        code = {(1, 2): 42, (2, 1): 43, (2, 2): 44, (3, 3): 45}[(w, h)]
        self.layer["front"][(x, y)] = str(code)
        self.back(rect(x, y, x + w - 1, y + h - 1), dust)
        return self

    def scroll(self, x, y0, y1):
        self.layer["front"][(x, y0)] = "121"
        self.layer["front"][(x, y1)] = "123"
        return self

    def castella(self, where, layers=1):
        self.front(where, str(109 + layers))
        return self.blocks(where, "72")

    def belt(self, x0, y0, x1, y1, clockwise=True):
        """A closed rectangular belt loop around the rectangle's edge."""
        ring_cells = []
        for x in range(x0, x1 + 1):
            ring_cells.append((x, y0))
        for y in range(y0 + 1, y1 + 1):
            ring_cells.append((x1, y))
        for x in range(x1 - 1, x0 - 1, -1):
            ring_cells.append((x, y1))
        for y in range(y1 - 1, y0, -1):
            ring_cells.append((x0, y))
        if not clockwise:
            ring_cells.reverse()
        n = len(ring_cells)
        step = {(0, -1): "up", (0, 1): "down", (-1, 0): "left", (1, 0): "right"}
        plain = {"up": 71, "down": 72, "left": 73, "right": 74}
        # Corner pieces by (incoming, outgoing); the name's last word is where it carries.
        corner = {("right", "down"): 76, ("right", "up"): 75, ("left", "up"): 77, ("left", "down"): 78,
                  ("up", "right"): 79, ("up", "left"): 80, ("down", "right"): 81, ("down", "left"): 82}
        for i, c in enumerate(ring_cells):
            nxt = ring_cells[(i + 1) % n]
            prv = ring_cells[(i - 1) % n]
            out = step[(nxt[0] - c[0], nxt[1] - c[1])]
            inc = step[(c[0] - prv[0], c[1] - prv[1])]
            self.layer["back"][c] = str(plain[out] if inc == out else corner[(inc, out)])
        return self

    def fall(self, direction):
        """Every cell's blocks fall one way: 'left', 'right' or 'up'."""
        for y in range(W):
            for x in range(W):
                if direction == "left":
                    t = (x - 1, y)
                elif direction == "right":
                    t = (x + 1, y)
                else:
                    t = (x, y - 1)
                ok = 0 <= t[0] < W and 0 <= t[1] < W
                self.layer["dir"][(x, y)] = str(t[0] + 9 * t[1]) if ok else "9999"
        return self

    def countdown(self, where, moves):
        return self.put("timebomb", where, str(moves))

    def text(self):
        out = []
        for line in self.note.strip().splitlines():
            out.append("# " + line)
        out.append(f"moves {self.moves}")
        out.append(f"score {self.score}")
        out.append("colours " + " ".join(self.colours))
        for m in self.missions_or_inferred():
            out.append("mission %s %s %s" % m)
        for name in LAYERS:
            grid = dict(self.layer[name])
            if name == "back":
                for c in self.holes:
                    grid[c] = "_"
            if not grid:
                continue
            out.append(name)
            for y in range(W):
                out.append(" ".join(grid.get((x, y), ".") for x in range(W)))
        return "\n".join(out) + "\n"

    def codes(self, layer):
        return set(self.layer[layer].values())

    def missions_or_inferred(self):
        if self.missions is not None:
            return self.missions
        out = list(self.extra)
        for m in infer_missions(self):
            if all(m[0] != o[0] for o in out):
                out.append(m)
        return out[:3]


def _codes_in(m, layer, lo, hi):
    n = 0
    for v in m.layer[layer].values():
        try:
            if lo <= int(v) <= hi:
                n += 1
        except ValueError:
            pass
    return n


def infer_missions(m):
    """The missions a map's gimmicks ask for, in a fixed order; at most three."""
    b, k, f = m.codes("blocks"), m.codes("back"), m.codes("front")
    out = []
    if {"S1", "S2", "S3"} & k:
        out.append(("bSlate", 0, 0))
    if "150" in k:
        out.append(("Iron_Slate", 0, 0))
    if {"D1", "D2", "D3", "D4"} & b or _codes_in(m, "blocks", 51, 56):
        out.append(("DisBlock", 0, 0))
    if {"I1", "I2"} & f:
        out.append(("Ice", 0, 0))
    if {"F1", "F2", "F3", "F4"} & f or _codes_in(m, "front", 27, 32) or _codes_in(m, "front", 50, 55):
        out.append(("fSlate", 0, 0))
    if {"P1", "P2"} & f:
        out.append(("Prison", 0, 0))
    if "J" in k:
        out.append(("JewelTile", 0, 0))
    if "M" in k:
        out.append(("Multi01", 0, 0))
    if "W" in f:
        out.append(("Web", 0, 0))
    if _codes_in(m, "front", 56, 57):
        out.append(("IronBox", 0, 0))
    if "121" in f:
        out.append(("HangingScroll", 0, 0))
    if "72" in b:
        out.append(("Castella", 0, 0))
    if {"57", "59"} & b:
        out.append(("Marble", 0, 0))
    if "C" in b:
        out.append(("Compass", 0, 0))
    if _codes_in(m, "blocks", 61, 62):
        out.append(("Letter", 0, 0))
    if "34" in f:
        out.append(("Torch", 0, 0))
    if _codes_in(m, "front", 36, 37):
        out.append(("Cave", 0, 0))
    if "38" in f or "49" in f:
        out.append(("GoldBar", 0, 0))
    if _codes_in(m, "front", 42, 45):
        out.append(("Painting", 0, 0))
    return out[:3]


class Stage:
    def __init__(self, number, maps, title, waypoints=None):
        self.number = number
        self.maps = maps
        self.title = title  # (en, ko, ja)
        self.waypoints = waypoints or [1, 4, 7, 2, 5, 8][: len(maps)]

    def map_names(self):
        if len(self.maps) == 1:
            return [f"s{self.number:03d}"]
        return [f"s{self.number:03d}{chr(ord('a') + i)}" for i in range(len(self.maps))]

    def position(self):
        row, col = (self.number - 1) // 5, (self.number - 1) % 5
        return (col if row % 2 == 0 else 4 - col), row

    def line(self):
        x, y = self.position()
        maps = " ".join(f"{n}@{w}" for n, w in zip(self.map_names(), self.waypoints))
        return f"{self.number:<4}{x:<3}{y:<4}{maps}"
