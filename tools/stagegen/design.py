"""The stage registry the chapter files fill: each design is a function returning its map or maps, with
its number, its band of the difficulty curve and the thing its title names."""
from stagelib import Map, Stage
from words import title

DESIGNS = {}

# The bands of the difficulty curve: the greedy bot's target win rate and the range it must land in.
BANDS = {
    "easy": (0.90, 0.70, 1.00),
    "normal": (0.70, 0.40, 1.00),
    "hard": (0.45, 0.10, 0.80),
}

# Moves a map gets on top of its design after a playtest round (map name -> moves), kept in tuning.py.
try:
    from tuning import MOVES
except ImportError:  # pragma: no cover
    MOVES = {}


def S(number, band, thing):
    assert band in BANDS, band

    def register(fn):
        assert number not in DESIGNS, number
        DESIGNS[number] = (band, thing, fn)
        return fn

    return register


def build(number):
    band, thing, fn = DESIGNS[number]
    maps = fn()
    if isinstance(maps, Map):
        maps = [maps]
    st = Stage(number, maps, title(number, thing))
    for name, m in zip(st.map_names(), maps):
        if name in MOVES:
            m.moves = MOVES[name]
            m.score = m.moves * 100
    # The level rules take a stage of 15 to 50 moves in all: scale the maps into that range.
    total = sum(m.moves for m in maps)
    if total > 50 or total < 15:
        scale = (50 if total > 50 else 15) / total
        for m in maps:
            m.moves = max(1, int(m.moves * scale + (0.999 if total < 15 else 0)))
            m.score = m.moves * 100
    st.band = band
    return st
