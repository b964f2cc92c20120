#!/usr/bin/env python3
"""Retunes the moves of stages whose greedy win rate in a playtest CSV lies outside their band: a stage won
too seldom gets more moves on each of its maps, one won too often fewer. Writes tuning.py (map name ->
moves); run stagegen.py afterwards. Prints the stages it changed.

  retune.py PLAYTEST_CSV [STAGE...]   (only the stages given, when any are)"""
import csv
import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import design  # noqa: E402
import chapter1  # noqa: E402,F401
import chapter2  # noqa: E402,F401
import chapter3  # noqa: E402,F401


def main(argv):
    runs = defaultdict(list)
    for r in csv.DictReader(open(argv[1])):
        if r["policy"] == "greedy":
            runs[int(r["stage"])].append(int(r["won"]))
    only = {int(a) for a in argv[2:]}
    moves = dict(design.MOVES)
    changed = []
    for stage, won in sorted(runs.items()):
        if stage not in design.DESIGNS or (only and stage not in only):
            continue
        st = design.build(stage)
        target, lo, hi = design.BANDS[st.band]
        rate = sum(won) / len(won)
        if rate < lo:
            factor = 1.4 if rate == 0 else 1.2
        elif rate > hi:
            factor = 0.7 if rate == 1 else 0.85
        else:
            continue
        for name, m in zip(st.map_names(), st.maps):
            moves[name] = max(5, round(m.moves * factor))
        changed.append(f"{stage} ({rate:.0%} {st.band}: x{factor})")
    with open(os.path.join(HERE, "tuning.py"), "w") as f:
        f.write('"""Moves of the maps retuned after playtests (retune.py writes this; map name -> moves)."""\n')
        f.write("MOVES = {\n")
        for name in sorted(moves):
            f.write(f'    "{name}": {moves[name]},\n')
        f.write("}\n")
    print("retuned: " + (", ".join(changed) or "nothing"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
