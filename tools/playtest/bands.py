#!/usr/bin/env python3
"""The difficulty curve's check: each stage's greedy win rate in a playtest CSV against its band, read from
the curve table of content/stages/README.md. Prints the stages outside their bands; exit status 1 when
there is one (or a stage of the CSV has no band), 0 otherwise.

  bands.py PLAYTEST_CSV [README]"""
import csv
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read_bands(readme):
    """stage -> (band, target, low, high) from the rows '| name | target | low-high | stages |'."""
    text = open(readme, encoding="utf-8").read()
    begin, end = text.find("<!-- curve:"), text.find("<!-- end of curve -->")
    if begin < 0 or end < 0:
        raise ValueError(f"{readme}: no curve table")
    bands = {}
    for line in text[begin:end].splitlines():
        m = re.match(r"\|\s*(\w+)\s*\|\s*([\d.]+)\s*\|\s*([\d.]+)-([\d.]+)\s*\|(.*)\|\s*$", line)
        if not m:
            continue
        name, target, lo, hi = m.group(1), float(m.group(2)), float(m.group(3)), float(m.group(4))
        for part in m.group(5).split(","):
            part = part.strip()
            if not part:
                continue
            a, _, b = part.partition("-")
            for s in range(int(a), int(b or a) + 1):
                if s in bands:
                    raise ValueError(f"{readme}: stage {s} is in two bands")
                bands[s] = (name, target, lo, hi)
    return bands


def greedy_rates(path):
    runs = defaultdict(list)
    for r in csv.DictReader(open(path)):
        if r["policy"] == "greedy":
            runs[int(r["stage"])].append(int(r["won"]))
    return {s: (sum(w) / len(w), len(w)) for s, w in runs.items()}


def check(rates, bands):
    """The faults: (stage, text) for each stage outside its band or without one."""
    out = []
    for s in sorted(rates):
        rate, n = rates[s]
        if s not in bands:
            out.append((s, f"stage {s}: no band in the curve"))
            continue
        name, target, lo, hi = bands[s]
        if not lo <= rate <= hi:
            out.append((s, f"stage {s}: greedy won {rate:.0%} of {n} runs, outside its {name} band "
                           f"{lo:.0%}-{hi:.0%} (target {target:.0%})"))
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    readme = argv[2] if len(argv) > 2 else os.path.join(ROOT, "content", "stages", "README.md")
    bands = read_bands(readme)
    rates = greedy_rates(argv[1])
    if not rates:
        print("bands: no greedy runs to check")
        return 0
    faults = check(rates, bands)
    for _, text in faults:
        print("OUTSIDE " + text)
    print(f"bands: {len(rates) - len(faults)} of {len(rates)} stages inside their bands")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
