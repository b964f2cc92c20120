#!/usr/bin/env python3
"""Renders contact sheets of atlas folders: every sprite at its in-game size (1 UI unit = SCALE px) on
the chequered cell plates, with its name underneath. For looking at the art, not part of the build.

    python3 tools/artgen/contact_sheet.py OUT_PREFIX ATLAS_FOLDER... [--scale 1] [--per-sheet 120]

Writes OUT_PREFIX_1.png, OUT_PREFIX_2.png, ... (needs rsvg-convert)."""

import base64
import os
import re
import subprocess
import sys
import tempfile

LIGHT, DARK = "#E6EEF7", "#D3DFEC"


def size_of(svg_path):
    with open(svg_path) as f:
        head = f.read(400)
    w = int(re.search(r'width="(\d+)"', head).group(1))
    h = int(re.search(r'height="(\d+)"', head).group(1))
    return w, h


def main():
    args = sys.argv[1:]
    scale, per = 1.0, 120
    if "--scale" in args:
        i = args.index("--scale")
        scale = float(args[i + 1])
        del args[i : i + 2]
    if "--per-sheet" in args:
        i = args.index("--per-sheet")
        per = int(args[i + 1])
        del args[i : i + 2]
    out, folders = args[0], args[1:]
    files = []
    for folder in folders:
        for f in sorted(os.listdir(folder)):
            if f.endswith(".svg"):
                files.append(os.path.join(folder, f))
    tmp = tempfile.mkdtemp()
    unit = 75 * scale
    cols = 10
    for n in range(0, len(files), per):
        chunk = files[n : n + per]
        x = y = 0
        row_h = 0
        parts = []
        width = cols * (unit + 10 * scale) + 10 * scale
        cx = 10 * scale
        cy = 10 * scale
        for path in chunk:
            w, h = size_of(path)
            uw, uh = w / 2 * scale, h / 2 * scale  # 2 px per unit
            cw = max(unit, -(-uw // unit) * unit)
            ch = max(unit, -(-uh // unit) * unit)
            if cx + cw > width:
                cx = 10 * scale
                cy += row_h + 24 * scale
                row_h = 0
            # cell plates under the sprite
            for i in range(int(round(cw / unit))):
                for j in range(int(round(ch / unit))):
                    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (
                        cx + i * unit, cy + j * unit, unit, unit, LIGHT if (i + j) % 2 else DARK))
            png = os.path.join(tmp, "s.png")
            subprocess.run(["rsvg-convert", "-o", png, path], check=True)
            with open(png, "rb") as f:
                data = base64.b64encode(f.read()).decode()
            parts.append('<image x="%g" y="%g" width="%g" height="%g" href="data:image/png;base64,%s"/>' % (
                cx + (cw - uw) / 2, cy + (ch - uh) / 2, uw, uh, data))
            name = os.path.splitext(os.path.basename(path))[0]
            parts.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="%g" text-anchor="middle" '
                         'fill="#223">%s</text>' % (cx + cw / 2, cy + ch + 12 * scale, 9 * scale, name))
            cx += cw + 10 * scale
            row_h = max(row_h, ch)
        height = cy + row_h + 30 * scale
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" '
               'fill="#8A93A6"/>%s</svg>') % (width, height, "".join(parts))
        sp = os.path.join(tmp, "sheet.svg")
        with open(sp, "w") as f:
            f.write(svg)
        dst = "%s_%d.png" % (out, n // per + 1)
        subprocess.run(["rsvg-convert", "-o", dst, sp], check=True)
        print(dst)


if __name__ == "__main__":
    main()
