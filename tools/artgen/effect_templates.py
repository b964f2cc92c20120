#!/usr/bin/env python3
"""Writes the effect templates the effect pools load: particle bursts of blocks and tiles, the skill and
boost sprite animations, the blasts, the flying icons and the curve presets of the flights. Paths are
resource paths: "Prefabs/..." under content/prefabs, the rest under content/effects. A burst's children
are drawn for the scale 0.1 its callers give them. Run it again rather than editing the JSON."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

COLOURS = {"Red": "#E8433A", "Orange": "#F28C28", "Yellow": "#F5C919", "Green": "#3DB54A",
           "Blue": "#2E86DE", "Purple": "#8E44AD", "White": "#F4EFE6", "Base": "#C9B08A"}


def write(path, node):
    base = os.path.join(ROOT, "prefabs", path[len("Prefabs/"):]) if path.startswith("Prefabs/") \
        else os.path.join(ROOT, "effects", path)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    with open(base + ".json", "w") as f:
        json.dump(node, f, indent=1)
        f.write("\n")


def burst(colour, count=14, speed=2600, size=220, end=60, life=0.5, gravity=5000, sprite="spark", spread=360,
          angle=0):
    return {"type": "UIParticleBurst", "sprite": sprite, "count": count, "lifetime": life, "speed": speed,
            "speedJitter": 0.4, "angle": angle, "spread": spread, "gravity": gravity,
            "startColor": colour, "endColor": colour + "00", "startSize": size, "endSize": end, "depth": 2}


def particles(name, colours, hide=0.6, **kw):
    children = [{"name": f"Burst{i}", "components": [burst(c, **kw)]} for i, c in enumerate(colours)]
    return {"name": name, "components": [{"type": "HideEffect", "mf_HideTime": hide}], "children": children}


def sprite_ani(name, prefix, size=150, fps=12, loop=False, hide=0.0):
    comps = [{"type": "UISprite", "sprite": prefix + "1", "size": [size, size], "depth": 4},
             {"type": "UISpriteAnimation", "prefix": prefix, "fps": fps, "loop": loop}]
    return {"name": name, "components": comps}


def main():
    for c in ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]:
        write(f"ParticleEffect/Block/Normal/Prefab/{c}BlockMatchParticles",
              particles(c + "BlockMatchParticles", [COLOURS[c], "#FFFFFF"], count=10))
    for c in ["White", "Red", "Orange", "Yellow", "Green", "Blue", "Purple"]:
        write(f"ParticleEffect/Block/Pot/Prefab/{c}PotMatchParticles",
              particles(c + "PotMatchParticles", [COLOURS[c], "#B97A44"], count=12))
    write("ParticleEffect/Slate/FSlate/Prefab/boxBase_A_particle",
          particles("boxBase_A_particle", [COLOURS["Base"], "#8A6B45"], count=12))
    for c in ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]:
        write(f"ParticleEffect/Slate/FSlate/Prefab/box{c}_A_particle",
              particles(f"box{c}_A_particle", [COLOURS[c], COLOURS["Base"]], count=12))
    write("ParticleEffect/Slate/Ice/Prefab/IcePrision_A_particle",
          particles("IcePrision_A_particle", ["#BFE9FF", "#FFFFFF"], count=14, gravity=7000))
    write("ParticleEffect/Slate/Prison/Prefab/JailFrame_particle",
          particles("JailFrame_particle", ["#8C96A3", "#D5DCE4"], count=10))
    write("ParticleEffect/Slate/BSlateLv1/Prefab/stoneTileA_particle",
          particles("stoneTileA_particle", ["#A39A8C", "#6F665A"], count=12))
    write("ParticleEffect/Slate/BSlateLv2/Prefab/stoneTileB_particle",
          particles("stoneTileB_particle", ["#7E7468", "#4F473E"], count=14))
    write("ParticleEffect/Block/Pot/Prefab/LetterMatchParticles",
          particles("LetterMatchParticles", ["#FFF3C4", "#D9A441"], count=10))
    write("ParticleEffect/Slate/Torch/Prefab/torch_particle",
          particles("torch_particle", ["#FFB347", "#FF6A2B"], count=12, angle=0, spread=60, gravity=-2000))
    write("ParticleEffect/Block/Normal/Prefab/BagCoinParticles",
          particles("BagCoinParticles", ["#F5C919", "#FFF1A8"], count=12))
    write("ParticleEffect/Block/Normal/Prefab/GoldbarParticles",
          particles("GoldbarParticles", ["#E9B53C", "#FFF1A8"], count=14))
    write("ParticleEffect/Slate/Bubble/Bubble_particle",
          particles("Bubble_particle", ["#BFE9FF", "#FFFFFF"], count=10, gravity=-1000))
    write("ParticleEffect/Block/Normal/Prefab/MoveBoxParticles",
          particles("MoveBoxParticles", ["#B97A44", "#E8C08A"], count=12))
    write("ParticleEffect/Block/Castella/Prefab/CastellaPaticles",
          particles("CastellaPaticles", ["#F7D58B", "#B97A44"], count=14))
    write("ParticleEffect/Block/Ink_Can/Ink_Paticle",
          particles("Ink_Paticle", ["#3B3355", "#6C5F99"], count=12))
    write("ParticleEffect/Slate/Rocket/RocketFinParticles",
          particles("RocketFinParticles", ["#FF6A2B", "#FFD36E"], count=16, speed=3400))
    write("ParticleEffect/Slate/IronBox/Prefab/IronBox",
          particles("IronBox", ["#8C96A3", "#5E6773"], count=14))
    # Specials (kinds 0..3): stripes fly along the line, the bomb and colour bomb spray round.
    write("Prefabs/Effect/VerticalStripes",
          particles("VerticalStripes", ["#FFFFFF", "#BFE9FF"], count=12, spread=20, speed=5000, gravity=0))
    write("Prefabs/Effect/HorizontalStripes",
          particles("HorizontalStripes", ["#FFFFFF", "#BFE9FF"], count=12, spread=20, angle=90, speed=5000,
                    gravity=0))
    write("Prefabs/Effect/WrappedCandyParticles",
          particles("WrappedCandyParticles", ["#FFE27A", "#FF8A3D"], count=18, speed=3600))
    write("Prefabs/Effect/ColorBombParticles",
          particles("ColorBombParticles", [COLOURS[c] for c in ["Red", "Yellow", "Green", "Blue", "Purple"]],
                    count=6, speed=3600))
    # Blasts: shown at 800 and 400 (the bomb's), 1 (the colour bomb's); hidden by the manager after 1 s.
    write("Prefabs/Effect/BombBlast", {"name": "BombBlast", "children": [
        {"name": "Ring", "components": [burst("#FFE27A", count=16, speed=0.5, size=0.25, end=0.05, life=0.6,
                                              gravity=0)]}]})
    write("Prefabs/Effect/ColorBomb_AfterParticle", {"name": "ColorBomb_AfterParticle", "children": [
        {"name": f"Burst{i}", "components": [burst(COLOURS[c], count=8, speed=400, size=26, end=6, gravity=0,
                                                   life=0.8)]}
        for i, c in enumerate(["Red", "Yellow", "Blue", "Purple"])]})
    write("Prefabs/Effect/ColorBomb02_AfterParticle", {"name": "ColorBomb02_AfterParticle", "children": [
        {"name": f"Burst{i}", "components": [burst(COLOURS[c], count=14, speed=700, size=32, end=8, gravity=0,
                                                   life=0.9)]}
        for i, c in enumerate(["Red", "Orange", "Yellow", "Green", "Blue", "Purple"])]})
    # Sprite animations.
    write("SpriteAnimation/Bomb/Prefab/jewel_Action_06", sprite_ani("jewel_Action_06", "ColorBomb_", 90, 24, True))
    write("SpriteAnimation/Bomb/Prefab/jewel_Action_Big", sprite_ani("jewel_Action_Big", "ColorBomb_", 160, 24, True))
    write("SpriteAnimation/SkillUse/Prefab/skillItem_Hammer", sprite_ani("skillItem_Hammer", "PickHammer_", 150, 6))
    write("SpriteAnimation/SkillUse/Prefab/skillItem_Cross", sprite_ani("skillItem_Cross", "PickCross_", 150, 5))
    write("SpriteAnimation/SkillUse/Prefab/skillItem_ColorBomb",
          sprite_ani("skillItem_ColorBomb", "PickColorBomb_", 150, 8, True))
    write("SpriteAnimation/SkillUse/Prefab/skillItem_Swap", sprite_ani("skillItem_Swap", "PickSwap_", 150, 8, True))
    write("SpriteAnimation/SkillUse/Prefab/Boost_Change", {
        "name": "Boost_Change",
        "components": [{"type": "UISprite", "sprite": "BoostChange_1", "size": [150, 150], "depth": 4},
                       {"type": "UISpriteAnimation", "prefix": "BoostChange_", "fps": 8, "loop": False},
                       {"type": "HideEffect", "mf_HideTime": 0.6}]})
    # Flying icons.
    write("Prefabs/Effect/ItemEffect", {"name": "ItemEffect", "components": [
        {"type": "UISprite", "sprite": "bottom_btn_01", "size": [90, 90], "depth": 4}, {"type": "ItemEffect"}]})
    write("Prefabs/Effect/BubbleMoveEffect", {"name": "BubbleMoveEffect", "components": [
        {"type": "UISprite", "sprite": "spark", "size": [60, 60], "depth": 4, "color": "#BFE9FF"},
        {"type": "ItemEffect"}]})
    # Curve presets of the flights: (ease, duration, delay) and for the scale presets from and to.
    presets = {"Item": ("InOutQuad", 0.8, 0.0, [1.0, 1.0], [0.6, 0.6]),
               "Gold": ("InQuad", 0.7, 0.0, [1.0, 1.0], [0.7, 0.7]),
               "Effect1": ("OutQuad", 0.5, 0.0, [1.0, 1.0], [1.0, 1.0]),
               "Effect2": ("InOutSine", 0.7, 0.0, [0.6, 0.6], [1.0, 1.0]),
               "Effect3": ("OutCubic", 0.6, 0.1, [1.2, 1.2], [0.8, 0.8]),
               "Effect4": ("InOutQuad", 0.7, 0.0, [1.0, 1.0], [1.0, 1.0])}
    for name, (ease, duration, delay, sfrom, sto) in presets.items():
        write(f"Prefabs/Effect/CurveData/Postion/PCurve{name}", {"name": "PCurve" + name, "components": [
            {"type": "TweenPosition", "curve": ease, "duration": duration, "delay": delay,
             "from": [0, 0], "to": [0, 0]}]})
        write(f"Prefabs/Effect/CurveData/Scale/SCurve{name}", {"name": "SCurve" + name, "components": [
            {"type": "TweenScale", "curve": ease, "duration": duration, "delay": delay,
             "from": sfrom, "to": sto}]})


if __name__ == "__main__":
    main()
