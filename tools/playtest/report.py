#!/usr/bin/env python3
"""The playtest's plot and summary: build/reports/playtest.csv into an SVG of the win rate and the moves
left per stage and policy (each stage's band of the difficulty curve behind its win rates), and a table on
stdout."""
import csv
import os
import sys
from collections import defaultdict

from bands import read_bands

COLOURS = {"hint": "#3b7dd8", "random": "#d8903b", "greedy": "#3bb56a"}


def main(src, svg_path):
    try:
        bands = read_bands(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content",
                                        "stages", "README.md"))
    except (OSError, ValueError):
        bands = {}
    rows = list(csv.DictReader(open(src)))
    if not rows:
        print("playtest: no runs")
        return 1
    policies = [p for p in ("hint", "random", "greedy") if any(r["policy"] == p for r in rows)]
    stages = sorted({int(r["stage"]) for r in rows})
    runs = defaultdict(list)
    for r in rows:
        runs[(int(r["stage"]), r["policy"])].append(r)

    def win_rate(s, p):
        rs = runs[(s, p)]
        return sum(int(r["won"]) for r in rs) / len(rs) if rs else 0.0

    def moves_left(s, p):
        rs = [r for r in runs[(s, p)] if r["won"] == "1"]
        return sum(int(r["moves_left"]) for r in rs) / len(rs) if rs else 0.0

    # The plot: two panels, a group of bars a stage.
    bar, gap, left, panel_h, top = 4, 6, 50, 180, 44
    group = bar * len(policies) + gap
    width = left + group * len(stages) + 20
    max_left = max([moves_left(s, p) for s in stages for p in policies] + [1.0])
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{2 * panel_h + 3 * top + 20}" '
           'font-family="sans-serif" font-size="10">', f'<rect width="100%" height="100%" fill="white"/>']
    for k, (title, value, scale) in enumerate(
            (("win rate", win_rate, 1.0), ("moves left when won (mean)", moves_left, max_left))):
        y0 = top + k * (panel_h + top) + panel_h
        out.append(f'<text x="{left}" y="{y0 - panel_h - 8}" font-size="12">{title}</text>')
        out.append(f'<line x1="{left}" y1="{y0}" x2="{width - 10}" y2="{y0}" stroke="black"/>')
        out.append(f'<text x="4" y="{y0 - panel_h + 4}">{scale:g}</text><text x="4" y="{y0}">0</text>')
        for i, s in enumerate(stages):
            x = left + i * group
            if k == 0 and s in bands:
                # The stage's band of the curve behind its bars, its target as a line.
                _, target, lo, hi = bands[s]
                out.append(f'<rect x="{x - 1}" y="{y0 - panel_h * hi:.1f}" width="{group - gap + 2}" '
                           f'height="{panel_h * (hi - lo):.1f}" fill="#e8e2f4"/>')
                out.append(f'<line x1="{x - 1}" y1="{y0 - panel_h * target:.1f}" x2="{x + group - gap + 1}" '
                           f'y2="{y0 - panel_h * target:.1f}" stroke="#7a5fb0"/>')
            for j, p in enumerate(policies):
                h = panel_h * value(s, p) / scale
                out.append(f'<rect x="{x + j * bar}" y="{y0 - h:.1f}" width="{bar}" height="{h:.1f}" '
                           f'fill="{COLOURS[p]}"/>')
            if s % 5 == 0 or s == stages[0]:
                out.append(f'<text x="{x}" y="{y0 + 12}">{s}</text>')
    for j, p in enumerate(policies):
        out.append(f'<rect x="{left + j * 70}" y="{2 * panel_h + 3 * top}" width="10" height="10" '
                   f'fill="{COLOURS[p]}"/><text x="{left + j * 70 + 14}" y="{2 * panel_h + 3 * top + 9}">{p}</text>')
    if bands:
        x = left + len(policies) * 70
        out.append(f'<rect x="{x}" y="{2 * panel_h + 3 * top}" width="10" height="10" fill="#e8e2f4" '
                   f'stroke="#7a5fb0"/><text x="{x + 14}" y="{2 * panel_h + 3 * top + 9}">band of the '
                   'curve (line: greedy target)</text>')
    out.append("</svg>")
    open(svg_path, "w").write("\n".join(out) + "\n")

    # The table.
    print("stage  " + "  ".join(f"{p:>14}" for p in policies) + "   (win rate, moves left when won)")
    for s in stages:
        print(f"{s:5}  " + "  ".join(f"{win_rate(s, p):6.0%} {moves_left(s, p):6.1f} " for p in policies))
    failed = [r for r in rows if r["result"] == "failed"]
    frames = sum(int(r["frames"]) for r in rows)
    wall = sum(float(r["wall_s"]) for r in rows)
    settle = max(int(r["longest_settle_frames"]) for r in rows)
    never = [s for s in stages if all(win_rate(s, p) == 0 for p in policies)]
    greedy_never = [s for s in stages if "greedy" in policies and win_rate(s, "greedy") == 0]
    print(f"{len(rows)} runs, {len(failed)} failed; {frames / 60 / max(wall, 1e-9):.0f} game seconds a wall "
          f"second on one core, {len(rows) / max(wall, 1e-9) * 60:.1f} stages a minute")
    print(f"longest settle after a swap: {settle} frames ({settle / 60:.1f} s of game time)")
    print("won by no policy: " + (", ".join(map(str, never)) or "none"))
    if "greedy" in policies:
        print("not won by greedy: " + (", ".join(map(str, greedy_never)) or "none"))
    # Where greedy falls short: the map it ended on and the mean count each goal still had.
    for s in greedy_never:
        rs = [r for r in runs[(s, "greedy")] if r.get("result") == "lost"]
        if not rs:
            continue
        maps = defaultdict(int)
        left = defaultdict(list)
        for r in rs:
            maps[r.get("map", "?")] += 1
            for part in r.get("missions_left", "").split():
                kind, _, count = part.partition(":")
                if count.lstrip("-").isdigit():
                    left[kind].append(int(count))
        where = ", ".join(f"map {m} x{n}" for m, n in sorted(maps.items()))
        goals = " ".join(f"{k}:{sum(v) / len(v):.1f}" for k, v in left.items())
        print(f"greedy lost stage {s} ({len(rs)} runs): {where}; left {goals or '-'}")
    for r in failed[:20]:
        print(f"FAILED stage {r['stage']} {r['policy']} seed {r['seed']}: {r['failure']}")
    print(f"plot: {svg_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
