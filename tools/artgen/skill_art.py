#!/usr/bin/env python3
"""Writes content/art/Skill: the skill button icons, the advertisement offer icons and the frames of the
skill-pick and boost-change animations. Python 3, no packages; run it again rather than editing the SVGs."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "Skill")


def svg(name, size, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                f'viewBox="0 0 {size} {size}">\n{body}</svg>\n')


def hammer(cx, cy, s, angle):
    return (f'<g transform="translate({cx} {cy}) rotate({angle}) scale({s})">'
            '<rect x="-7" y="-10" width="14" height="62" rx="6" fill="#B97A44" stroke="#8A5630" stroke-width="3"/>'
            '<rect x="-34" y="-38" width="68" height="34" rx="10" fill="#9AA7B8" stroke="#6D7A8C" stroke-width="4"/>'
            '<rect x="-28" y="-34" width="30" height="10" rx="5" fill="#FFFFFF" opacity="0.6"/></g>')


def cross(cx, cy, s, glow=1.0):
    arm = 'fill="#F5C919" stroke="#C99A0E" stroke-width="4"'
    return (f'<g transform="translate({cx} {cy}) scale({s})" opacity="{glow}">'
            f'<rect x="-44" y="-11" width="88" height="22" rx="10" {arm}/>'
            f'<rect x="-11" y="-44" width="22" height="88" rx="10" {arm}/>'
            '<circle r="14" fill="#FFFFFF" opacity="0.8"/></g>')


def orb(cx, cy, r, turn=0):
    colours = ["#E8433A", "#F28C28", "#F5C919", "#3DB54A", "#2E86DE", "#8E44AD"]
    parts = []
    for i, c in enumerate(colours):
        a0 = math.radians(i * 60 + turn)
        a1 = math.radians(i * 60 + 60 + turn)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        parts.append(f'<path d="M{cx} {cy} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{c}"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#5B3C7A" stroke-width="4"/>')
    parts.append(f'<ellipse cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.4:.1f}" rx="{r * 0.3:.1f}" '
                 f'ry="{r * 0.16:.1f}" fill="#FFFFFF" opacity="0.8"/>')
    return "".join(parts)


def arrows(cx, cy, s, gap=0):
    a = 'fill="#3DB54A" stroke="#27803A" stroke-width="4"'
    return (f'<g transform="translate({cx} {cy}) scale({s})">'
            f'<path d="M{-40 - gap} -8 L{10 - gap} -8 L{10 - gap} -26 L{42 - gap} 0 L{10 - gap} 26 L{10 - gap} 8 L{-40 - gap} 8 Z" '
            f'{a} transform="translate(0 -20)"/>'
            f'<path d="M{40 + gap} -8 L{-10 + gap} -8 L{-10 + gap} -26 L{-42 + gap} 0 L{-10 + gap} 26 L{-10 + gap} 8 L{40 + gap} 8 Z" '
            f'fill="#2E86DE" stroke="#1F5F9F" stroke-width="4" transform="translate(0 20)"/></g>')


def sparkles(cx, cy, r, n, phase):
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n + phase)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append(f'<path d="M{x:.1f} {y - 9:.1f} Q{x + 2:.1f} {y - 2:.1f} {x + 9:.1f} {y:.1f} '
                   f'Q{x + 2:.1f} {y + 2:.1f} {x:.1f} {y + 9:.1f} Q{x - 2:.1f} {y + 2:.1f} {x - 9:.1f} {y:.1f} '
                   f'Q{x - 2:.1f} {y - 2:.1f} {x:.1f} {y - 9:.1f} Z" fill="#FFF6C8"/>')
    return "".join(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Skill button icons (the button's background is button8 / button9 behind them).
    svg("bottom_btn_01", 200, hammer(100, 100, 1.6, -30))
    svg("bottom_btn_02", 200, cross(100, 100, 1.6))
    svg("bottom_btn_03", 200, orb(100, 100, 62))
    svg("bottom_btn_04", 200, arrows(100, 100, 1.5))
    # Advertisement offers: a line across, a line down, a bomb frame, a colour bomb.
    stripe = 'fill="#FFFFFF" stroke="#2E86DE" stroke-width="5"'
    svg("BasicHorizontal", 150, f'<rect x="15" y="15" width="120" height="120" rx="30" fill="#8FC8F2" stroke="#2E86DE" stroke-width="6"/>'
        f'<rect x="22" y="52" width="106" height="14" rx="7" {stripe}/><rect x="22" y="84" width="106" height="14" rx="7" {stripe}/>')
    svg("BasicVertical", 150, f'<rect x="15" y="15" width="120" height="120" rx="30" fill="#8FC8F2" stroke="#2E86DE" stroke-width="6"/>'
        f'<rect x="52" y="22" width="14" height="106" rx="7" {stripe}/><rect x="84" y="22" width="14" height="106" rx="7" {stripe}/>')
    svg("BasicFrame", 150, '<rect x="15" y="15" width="120" height="120" rx="30" fill="#8FC8F2" stroke="#2E86DE" stroke-width="6"/>'
        '<circle cx="75" cy="75" r="36" fill="none" stroke="#FFFFFF" stroke-width="12"/>' + sparkles(75, 75, 36, 4, 45))
    svg("Icon_ColorBomb", 150, orb(75, 75, 56))
    # Pick animations: three frames each, drawn at 2x a cell.
    for i, (angle, s) in enumerate([(-60, 1.3), (-20, 1.4), (20, 1.5)], 1):
        svg(f"PickHammer_{i}", 150, hammer(75, 80, s, angle) + (sparkles(75, 110, 30, 5, i * 20) if i == 3 else ""))
    for i, (s, g) in enumerate([(0.8, 0.7), (1.1, 0.9), (1.4, 1.0)], 1):
        svg(f"PickCross_{i}", 150, cross(75, 75, s, g) + sparkles(75, 75, 20 + i * 14, 4, 45))
    for i in range(1, 4):
        svg(f"PickColorBomb_{i}", 150, orb(75, 75, 34 + i * 6, i * 40) + sparkles(75, 75, 52 + i * 4, 6, i * 30))
    for i, g in enumerate([10, 0, -10], 1):
        svg(f"PickSwap_{i}", 150, arrows(75, 75, 1.1, g))
    for i in range(1, 4):
        svg(f"BoostChange_{i}", 150, f'<circle cx="75" cy="75" r="{24 + i * 14}" fill="none" stroke="#FFE27A" '
            f'stroke-width="{14 - i * 3}" opacity="{1.1 - i * 0.25:.2f}"/>' + sparkles(75, 75, 20 + i * 16, 6, i * 25))


if __name__ == "__main__":
    main()
