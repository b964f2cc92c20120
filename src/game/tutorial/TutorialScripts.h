#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Vector3.h"

// The stage tutorials' demonstrations as data: per stage the board its set-up lays out and the timed
// steps its script schedules, run by TutorialPopupUI on its 5 x 5 board. Blocks, new blocks and cells
// are numbered row-major from the top left; a block keeps its number when it moves.
enum class TutorialStepKind {
    Swap,             // blocks a[0] and a[1] trade cells (0.3 s, real time); `then` when the second arrives
    Merge,            // blocks a move onto cell b[0] (value s each); `then` when the last arrives
    Empty,            // blocks a: picture emptied
    EmptyNew,         // new blocks a: picture emptied
    EmptyBackTile,    // cells a: back tile emptied
    EffectAtCells,    // break effect of colour `name` at cells a (scale 0.1)
    EffectAtBlocks,   // the same at blocks a's world positions
    TileEffect,       // slate break effect at cells a
    Fall,             // blocks a move to cells b (local, value s)
    NewFall,          // new blocks a move to cells b (world, value s)
    ShowLook,         // block a[0]: picture emptied, frame sprite shown with look `value`
    HideLook,         // blocks a: frame sprite hidden
    Picture,          // block a[0]: picture `name`
    Spark,            // blocks a: spark shown (value 1) or hidden (value 0)
    FingerShow,       // block a[0]'s finger shown at alpha 1
    FingerFade,       // block a[0]'s finger fades 1 -> 0 in 0.2 s
    Fire,             // projectiles a of set `set` from block b[0]'s position by `by` in `value` s
    PlaceProjectile,  // projectiles a of set `set` at block b[0]'s position, scale `value`, hidden
    GrowProjectile,   // projectiles a of set `set` shown, scale to `value` in 0.5 s (quadratic out)
    MoveProjectile,   // projectiles a of set `set` move by `by` in `value` s, then reset and hidden
    BombBlast,        // the bomb blast at cell a[0] for 0.2 s
    BombBombBlast,    // the bomb-plus-bomb blast at cell a[0] for 0.2 s
    ColorBombShow,    // the colour-bomb picture at cell a[0]
    BeamChain,        // beams to cells a, the first after `value` s, each next wait times 0.9
    BeamsHide,        // the colour-bomb picture and every beam hidden
    Loop,             // the loop flag: the next pass starts next frame
};

struct TutorialStep {
    float at = 0.0f;  // seconds from the pass's start (chained steps run at their tween's end)
    TutorialStepKind kind = TutorialStepKind::Loop;
    std::vector<int> a;
    std::vector<int> b;
    float value = 0.0f;
    std::string name;
    int set = 1;
    engine::Vector3 by;
    std::vector<TutorialStep> then;
};

struct TutorialScript {
    int stage = 0;
    std::string voice;  // empty: none
    // The set-up: the 25 pictures, the new blocks the script drops, the finger, the slates, the looks
    // and the bombs.
    std::array<std::string, 25> blocks;
    std::vector<std::pair<int, std::string>> newBlocks;
    int finger = -1;
    std::vector<int> slates;
    std::vector<std::pair<int, int>> looks;          // block, look
    std::vector<std::pair<int, std::string>> bombs;  // block, picture (spark shown)
    std::vector<TutorialStep> steps;
    float Length() const;  // the loop flag's offset
};

// The script of a stage (nullptr: a stage without one shows the reset board).
const TutorialScript* FindTutorialScript(int stage);
