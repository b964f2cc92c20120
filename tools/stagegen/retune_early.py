#!/usr/bin/env python3
"""Retunes the hand-written stages (1 to 60) the way retune.py does the designed ones: each map of a
stage whose greedy win rate lies outside its band gets its "moves" line scaled.

  retune_early.py PLAYTEST_CSV STAGE..."""
import csv
import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import design  # noqa: E402
from stagegen import EARLY_BANDS  # noqa: E402


def main(argv):
    runs = defaultdict(list)
    for r in csv.DictReader(open(argv[1])):
        if r["policy"] == "greedy":
            runs[int(r["stage"])].append(int(r["won"]))
    stages = {}
    for line in open(os.path.join(ROOT, "content", "stages", "stages.txt")):
        w = line.split()
        if w and w[0].isdigit():
            stages[int(w[0])] = [m.split("@")[0] for m in w[3:]]
    changed = []
    for s in map(int, argv[2:]):
        won = runs.get(s)
        if not won or s not in EARLY_BANDS:
            continue
        target, lo, hi = design.BANDS[EARLY_BANDS[s]]
        rate = sum(won) / len(won)
        factor = (1.4 if rate == 0 else 1.2) if rate < lo else 0.8 if rate > hi else None
        if factor is None:
            continue
        total = 0
        for name in stages[s]:
            total += int(re.search(r"^moves (\d+)", open(os.path.join(ROOT, "content", "stages", "maps", name + ".map")).read(), re.M).group(1))
        if total * factor > 50:
            factor = 50 / total
        for name in stages[s]:
            path = os.path.join(ROOT, "content", "stages", "maps", name + ".map")
            text = open(path).read()
            m = re.search(r"^moves (\d+)", text, re.M)
            moves = max(5, int(int(m.group(1)) * factor))
            text = text[:m.start()] + f"moves {moves}" + text[m.end():]
            text = re.sub(r"^score (\d+)", f"score {moves * 100}", text, count=1, flags=re.M)
            open(path, "w").write(text)
        changed.append(f"{s} ({rate:.0%}: x{factor})")
    print("retuned: " + (", ".join(changed) or "nothing"))


if __name__ == "__main__":
    main(sys.argv)
