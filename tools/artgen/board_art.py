#!/usr/bin/env python3
"""Writes the board's sprites (blocks, tiles, board marks and multi-cell gimmicks) as SVG files under
content/art/<atlas>/. The SVGs are committed; the build only renders them. Run again after a change:

    python3 tools/artgen/board_art.py [content/art]

Files this script made earlier and no longer makes are removed from the folders it owns."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import blocks  # noqa: E402
import board  # noqa: E402
import gimmicks  # noqa: E402
import tiles  # noqa: E402
from svgkit import Sheet  # noqa: E402

# Atlases written here, and the hand-made files they keep.
OWNED = {
    "Blocks": {"block_red", "block_orange", "block_yellow", "block_green", "block_blue", "block_purple"},
    "BlockFx": {"LineTrail"},
    "Tiles": set(),
    "Board": set(),
    "Gimmicks": set(),
}

ATLAS_JSON = '{ "pixelsPerUnit": 2 }\n'


def make():
    sheet = Sheet()
    blocks.build(sheet)
    tiles.build(sheet)
    board.build(sheet)
    gimmicks.build(sheet)
    return sheet


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
    sheet = make()
    sheet.write(root)
    made = {}
    for atlas, name, _, _, _ in sheet.sprites:
        if atlas not in OWNED:
            raise SystemExit("atlas %s is not one this script owns" % atlas)
        made.setdefault(atlas, set()).add(name)
    for atlas, keep in OWNED.items():
        folder = os.path.join(root, atlas)
        if not os.path.isdir(folder):
            continue
        meta = os.path.join(folder, "atlas.json")
        if not os.path.exists(meta):
            with open(meta, "w") as f:
                f.write(ATLAS_JSON)
        for file in os.listdir(folder):
            stem, ext = os.path.splitext(file)
            if ext == ".svg" and stem not in made.get(atlas, set()) and stem not in keep:
                os.remove(os.path.join(folder, file))
    total = sum(len(v) for v in made.values())
    print("%d sprites in %s" % (total, ", ".join("%s %d" % (a, len(v)) for a, v in sorted(made.items()))))


if __name__ == "__main__":
    main()
