#!/usr/bin/env python3
"""Writes the stage sources of stages 61 and on from their designs (chapter1.py .. chapter3.py):
content/stages/maps/sNNN*.map, their lines of content/stages/stages.txt, their mission titles in the three
MissionTitleTable sources and the difficulty curve's stage lists in content/stages/README.md.

  tools/stagegen/stagegen.py [--check]   (--check: write nothing, fail when a written file would change)

Stages 1 to 60 are written by hand; their bands are listed in EARLY_BANDS."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import design  # noqa: E402
import chapter1  # noqa: E402,F401
import chapter2  # noqa: E402,F401
import chapter3  # noqa: E402,F401

FIRST = 61

# The bands of the hand-written stages: the first stages and each tutorial's stage easy, the stage that
# ends an episode hard.
EARLY_BANDS = {n: "normal" for n in range(1, FIRST)}
for n in list(range(1, 8)) + [8, 11, 17, 21, 31, 36, 38, 44, 47]:
    EARLY_BANDS[n] = "easy"
for n in (20, 30, 40, 50, 60):
    EARLY_BANDS[n] = "hard"

MARK_BEGIN = "<!-- curve: written by tools/stagegen/stagegen.py -->"
MARK_END = "<!-- end of curve -->"


def ranges(numbers):
    out, start, prev = [], None, None
    for n in sorted(numbers):
        if start is None:
            start = prev = n
        elif n == prev + 1:
            prev = n
        else:
            out.append((start, prev))
            start = prev = n
    if start is not None:
        out.append((start, prev))
    return ", ".join(f"{a}" if a == b else f"{a}-{b}" for a, b in out)


def curve_text(bands):
    lines = [MARK_BEGIN, "", "| band | target | greedy win rate | stages |", "| --- | --- | --- | --- |"]
    for name, (target, lo, hi) in design.BANDS.items():
        stages = [n for n, b in bands.items() if b == name]
        lines.append(f"| {name} | {target:.2f} | {lo:.2f}-{hi:.2f} | {ranges(stages)} |")
    lines += ["", MARK_END]
    return "\n".join(lines)


def replace_between(text, begin, end, body):
    a = text.index(begin)
    b = text.index(end) + len(end)
    return text[:a] + body + text[b:]


def main(check):
    numbers = sorted(design.DESIGNS)
    assert numbers == list(range(FIRST, FIRST + len(numbers))), "designs leave a gap"
    stages = [design.build(n) for n in numbers]
    files = {}
    maps_dir = os.path.join(ROOT, "content", "stages", "maps")
    for st in stages:
        for name, m in zip(st.map_names(), st.maps):
            files[os.path.join(maps_dir, name + ".map")] = m.text()

    list_path = os.path.join(ROOT, "content", "stages", "stages.txt")
    kept = []
    for line in open(list_path, encoding="utf-8").read().splitlines():
        words = line.split()
        if words and not line.startswith("#") and words[0].isdigit() and int(words[0]) >= FIRST:
            continue
        kept.append(line)
    files[list_path] = "\n".join(kept + [st.line() for st in stages]) + "\n"

    for k, lang in enumerate(("Eng", "Kor", "Jpn")):
        path = os.path.join(ROOT, "content", "tables", f"MissionTitleTable_{lang}.tsv")
        rows = []
        for line in open(path, encoding="utf-8").read().splitlines():
            key = line.split("\t")[0]
            if key.startswith("MissionTitle") and key[12:].isdigit() and int(key[12:]) >= FIRST:
                continue
            rows.append(line)
        rows += [f"MissionTitle{st.number}\t{st.title[k]}" for st in stages if st.number % 10 != 0]
        files[path] = "\n".join(rows) + "\n"

    bands = dict(EARLY_BANDS)
    bands.update({st.number: st.band for st in stages})
    readme = os.path.join(ROOT, "content", "stages", "README.md")
    text = open(readme, encoding="utf-8").read()
    files[readme] = replace_between(text, MARK_BEGIN, MARK_END, curve_text(bands))

    # Maps of the designed stages that no design writes any more.
    gone = []
    for name in os.listdir(maps_dir):
        path = os.path.join(maps_dir, name)
        if name[1:4].isdigit() and int(name[1:4]) >= FIRST and path not in files:
            gone.append(path)
    stale = []
    for path in gone:
        stale.append(path)
        if not check:
            os.remove(path)
    for path, body in files.items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != body:
            stale.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(body)
    if check and stale:
        print("stagegen: out of date: " + ", ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    print(f"stagegen: {len(stages)} stages, {len(files)} files, {len(stale)} " + ("stale" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
