#!/usr/bin/env python3
"""Writes content/backend/banner.svg: the 420x97 promotional banner the local backend is seeded with,
Tavrin and Nerel waving beside the game's name. Run it after changing the drawing:
    python3 tools/backend/banner.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "screenart"))
import screenart as art  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "content", "backend", "banner.svg")


def banner():
    out = [art.sky("#8FD3FF", "#E8F7FF", "bsky")]
    out.append(art.cloud(150, 22, 0.25))
    out.append(art.cloud(300, 70, 0.2, opacity=0.8))
    out.append(art.hill(82, "#A7DC8E", "#7DBF68", 3, 21, 6, hl=False))
    out.append(art.figure("tavrin", 48, 30, 0.16, "smile", "rest", "wave", lean=-3))
    out.append(art.figure("nerel", 372, 30, 0.16, "smile", "wave", "rest", lean=3))
    out.append(art.outlined_text(210, 50, "Tarsel Quillon", art.LATIN, 30, "#FFFFFF", "#2F80C6", 5))
    out.append(art.outlined_text(210, 80, "New stages every week!", art.LATIN, 15, "#FFF6C8", "#B8502F", 3))
    return "".join(out)


def main():
    with art.canvas(420, 97):
        text = art.svg(banner(), "the backend's promotional banner: Tavrin and Nerel waving")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
