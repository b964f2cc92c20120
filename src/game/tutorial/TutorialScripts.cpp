/*
 * Builds the fixed table of tutorial scripts and looks one up by stage number. Each script pairs a
 * 5 x 5 starting board with a timed list of steps, assembled from small helpers that fill in a
 * step and wrap it with a name or follow-up steps. The first lookup builds the whole table, sorts
 * every script's steps by time and keeps the result, so callers get pointers into shared read-only
 * data. Steps mix two numberings, cells and blocks, which agree only until the first swap, so
 * changing a board or a swap means tracing the later steps of that script again.
 */
#include "game/tutorial/TutorialScripts.h"

#include <algorithm>

namespace {
using K = TutorialStepKind;
using V = engine::Vector3;

// The meaning of a, b and value depends on the kind. For Fall and NewFall the two lists pair up by
// position, a[i] being the block and b[i] the cell it lands in, so they must have equal length and
// matching order.
TutorialStep At(float at, K kind, std::vector<int> a, std::vector<int> b = {}, float value = 0.0f) {
    TutorialStep s;
    s.at = at;
    s.kind = kind;
    s.a = std::move(a);
    s.b = std::move(b);
    s.value = value;
    return s;
}
// For steps nested in Then, which have no start time of their own in the script and so carry 0.
TutorialStep Do(K kind, std::vector<int> a, std::vector<int> b = {}, float value = 0.0f) {
    return At(0.0f, kind, std::move(a), std::move(b), value);
}
// The name is a colour for effect steps and a frame picture for Picture steps. The step is taken
// by value, so wrappers can be nested around a temporary.
TutorialStep Named(TutorialStep s, std::string name) {
    s.name = std::move(name);
    return s;
}
// The follow-ups live inside the parent step. The final sort and Length look only at the outer
// list, so follow-ups keep the order written here and a Loop placed among them would not be found.
TutorialStep Then(TutorialStep s, std::vector<TutorialStep> then) {
    s.then = std::move(then);
    return s;
}
// One step carries one colour for all its cells; a burst in several colours needs one step per
// colour.
TutorialStep Effect(float at, const char* colour, std::vector<int> cells) {
    return Named(At(at, K::EffectAtCells, std::move(cells)), colour);
}
TutorialStep EffectNow(const char* colour, std::vector<int> cells) {
    return Effect(0.0f, colour, std::move(cells));
}
// The starting point is a block index stored as the single entry of b, not a cell: in stage 2 the
// shots start from block 7, which by then has been swapped into cell 17.
TutorialStep Projectiles(float at, K kind, int set, std::vector<int> which, int fromBlock, float value,
                         V by = {}, std::string picture = {}) {
    TutorialStep s = At(at, kind, std::move(which), {fromBlock}, value);
    s.set = set;
    s.by = by;
    s.name = std::move(picture);
    return s;
}
// Marks the end of a pass; its time is what Length reports, so it should be later than the
// script's other steps.
TutorialStep Loop(float at) {
    return At(at, K::Loop, {});
}

// Names run row by row from the top, so cell = row * 5 + column and the cell below is 5 higher:
// row 2, column 2 is cell 12. The index is not checked, so at most 25 names may be passed; any
// left out stay empty strings.
std::array<std::string, 25> Board(std::initializer_list<const char*> rows) {
    std::array<std::string, 25> out;
    size_t i = 0;
    for (const char* name : rows) out[i++] = name;
    return out;
}

// Each script is copied into the table by push_back, so everything must be set on the local before
// that call.
std::vector<TutorialScript> MakeScripts() {
    std::vector<TutorialScript> all;

    // Three in a row on slates.
    TutorialScript s1;
    s1.stage = 1;
    s1.voice = "Voice_Tutorial_1";
    s1.blocks = Board({"Green",  "Purple", "Red",    "Green", "Red",     //
                       "Green",  "Purple", "Blue",   "Blue",  "Green",   //
                       "Blue",   "Red",    "Yellow", "Red",   "Yellow",  //
                       "Blue",   "Green",  "Red",    "Green", "Green",   //
                       "Purple", "Purple", "Yellow", "Blue",  "Blue"});
    // These indices belong to the separate list of new blocks: new block 21 and board block 21 are
    // different widgets.
    s1.newBlocks = {{21, "Yellow"}, {22, "Yellow"}, {23, "Purple"}};
    // The same index appears in the opening swap and in its FingerFade, so the three have to
    // change together.
    s1.finger = 12;
    s1.slates = {11, 12, 13};
    // A block keeps its index when it moves. Swapping 12 and 17 brings red block 17 into cell 12
    // between reds 11 and 13, so blocks 11, 13 and 17 are emptied while the slate steps name cells
    // 11, 12 and 13. Blocks 1 to 3 and 6 to 8 then drop one row, and the new ones fill cells 1 to
    // 3.
    s1.steps = {
        Then(At(0.5f, K::Swap, {12, 17}), {Do(K::FingerFade, {12})}),
        At(0.85f, K::Empty, {11, 13, 17}),
        At(0.85f, K::EmptyBackTile, {11, 12, 13}),
        Named(At(0.85f, K::EffectAtBlocks, {11, 13, 17}), "Red"),
        At(0.85f, K::TileEffect, {11, 12, 13}),
        At(0.95f, K::Fall, {1, 2, 3, 6, 7, 8}, {6, 7, 8, 11, 12, 13}, 0.3f),
        At(0.95f, K::NewFall, {21, 22, 23}, {1, 2, 3}, 0.4f),
        Loop(2.85f),
    };
    all.push_back(s1);

    // Four in a row makes a line bomb; the line bomb fires.
    TutorialScript s2;
    s2.stage = 2;
    s2.voice = "Voice_Tutorial_2";
    s2.blocks = Board({"Purple", "Purple", "Green",  "Purple", "Blue",    //
                       "Yellow", "Green",  "Blue",   "Yellow", "Yellow",  //
                       "Blue",   "Blue",   "Red",    "Blue",   "Purple",  //
                       "Purple", "Blue",   "Yellow", "Blue",   "Red",     //
                       "Red",    "Purple", "Green",  "Yellow", "Red"});
    s2.newBlocks = {{20, "Purple"}, {21, "Yellow"}, {23, "Green"}};
    s2.finger = 7;
    // Block 7 lands in cell 12 to complete four blues, and is the one that gets the look after the
    // merge, so column 2 does not fall. The second swap takes it to cell 17 between blues 16 and
    // 18. The column then clears outwards by present position: yellow block 17 in cell 12 and
    // green 22 at 2.25, red block 12 in cell 7 at 2.3, green 2 at 2.35.
    s2.steps = {
        Then(At(0.5f, K::Swap, {7, 12}), {Do(K::FingerFade, {7})}),
        Then(At(1.0f, K::Merge, {10, 11, 13}, {12}, 0.2f),
             {Do(K::Empty, {10, 11, 13, 7}), Do(K::ShowLook, {7}, {}, 1), EffectNow("Blue", {12})}),
        At(1.2f, K::Fall, {0, 1, 3, 5, 6, 8}, {5, 6, 8, 10, 11, 13}, 0.3f),
        At(1.2f, K::NewFall, {20, 21, 23}, {0, 1, 3}, 0.4f),
        At(1.9f, K::FingerShow, {7}),
        Then(At(1.9f, K::Swap, {7, 17}),
             {Do(K::Empty, {16, 7, 18}), EffectNow("Blue", {16, 17, 18}), Do(K::FingerFade, {7}),
              Do(K::HideLook, {7}), Projectiles(0, K::Fire, 1, {0}, 7, 0.8f, V{0, 800, 0}, "BlueVertical"),
              Projectiles(0, K::Fire, 1, {1}, 7, 0.8f, V{0, -800, 0}, "BlueVertical")}),
        At(2.25f, K::Empty, {17, 22}),
        Effect(2.25f, "Yellow", {12}),
        Effect(2.25f, "Green", {22}),
        At(2.3f, K::Empty, {12}),
        Effect(2.3f, "Red", {7}),
        At(2.35f, K::Empty, {2}),
        Effect(2.35f, "Green", {2}),
        Loop(3.85f),
    };
    all.push_back(s2);

    // An L shape makes a bomb; the bomb goes off.
    TutorialScript s3;
    s3.stage = 3;
    s3.voice = "Voice_Tutorial_3";
    s3.blocks = Board({"Purple", "Green",  "Blue",   "Yellow", "Green",   //
                       "Red",    "Green",  "Blue",   "Green",  "Red",     //
                       "Blue",   "Blue",   "Purple", "Blue",   "Yellow",  //
                       "Yellow", "Blue",   "Red",    "Blue",   "Purple",  //
                       "Red",    "Purple", "Yellow", "Green",  "Purple"});
    s3.newBlocks = {{17, "Purple"}, {20, "Purple"}, {21, "Yellow"}, {22, "Red"}};
    s3.finger = 13;
    // Blue block 13 enters cell 12 and joins 10 and 11 in the row and 2 and 7 in the column. Moved
    // on to cell 17, it clears every cell within two steps: 7, 11 to 13, 15 to 19 and 21 to 23.
    // The Empty lists name whoever stands there by then, such as block 6 in cell 11 and new block
    // 22 in cell 7, hence the separate EmptyNew.
    s3.steps = {
        Then(At(0.5f, K::Swap, {12, 13}), {Do(K::FingerFade, {13})}),
        Then(At(1.0f, K::Merge, {2, 7, 10, 11}, {12}, 0.2f),
             {Do(K::Empty, {2, 7, 10, 11}), Named(Do(K::Picture, {13}), "BlueFrame"),
              Do(K::Spark, {13}, {}, 1), EffectNow("Blue", {12})}),
        At(1.3f, K::Fall, {0, 1, 5, 6}, {5, 6, 10, 11}, 0.3f),
        At(1.3f, K::NewFall, {20, 21}, {0, 1}, 0.3f),
        At(1.3f, K::NewFall, {17, 22}, {2, 7}, 0.4f),
        At(2.0f, K::FingerShow, {13}),
        Then(At(2.0f, K::Swap, {13, 17}),
             {Do(K::Empty, {16, 13, 18}), EffectNow("Blue", {16, 17, 18}), Do(K::FingerFade, {13})}),
        At(2.35f, K::Spark, {13}, {}, 0),
        At(2.35f, K::BombBlast, {17}),
        At(2.35f, K::Empty, {6, 17, 12, 15, 19, 21, 22, 23}),
        At(2.35f, K::EmptyNew, {22}),
        Effect(2.35f, "Blue", {7, 11, 12, 13, 15, 19, 21, 22, 23}),
        Loop(3.85f),
    };
    all.push_back(s3);

    // Five in a row makes a colour bomb; the colour bomb strikes one colour.
    TutorialScript s4;
    s4.stage = 4;
    s4.voice = "Voice_Tutorial_4";
    s4.blocks = Board({"Purple", "Green",  "Red",    "Yellow", "Green",   //
                       "Red",    "Green",  "Blue",   "Green",  "Red",     //
                       "Blue",   "Blue",   "Purple", "Blue",   "Blue",    //
                       "Yellow", "Yellow", "Purple", "Yellow", "Purple",  //
                       "Red",    "Purple", "Yellow", "Green",  "Purple"});
    // New block 20 must stay purple: it lands in cell 0, which is one of the beam targets.
    s4.newBlocks = {{20, "Purple"}, {21, "Yellow"}, {23, "Yellow"}, {24, "Red"}};
    s4.finger = 7;
    // The beams go to cells, the clearing to blocks. After the falls and both swaps purple stands
    // in cells 0, 5, 7, 12, 19, 21 and 24, held by new block 20 and board blocks 0, 12, 17, 19, 21
    // and 24 in that order. Recolouring the board means working out both lists again.
    s4.steps = {
        Then(At(0.5f, K::Swap, {7, 12}), {Do(K::FingerFade, {7})}),
        Then(At(1.0f, K::Merge, {10, 11, 13, 14}, {12}, 0.2f),
             {Do(K::Empty, {10, 11, 13, 14, 7}), Do(K::ShowLook, {7}, {}, 12), EffectNow("Blue", {12})}),
        At(1.5f, K::Fall, {0, 1, 3, 4, 5, 6, 8, 9}, {5, 6, 8, 9, 10, 11, 13, 14}, 0.3f),
        At(1.5f, K::NewFall, {20, 21, 23, 24}, {0, 1, 3, 4}, 0.4f),
        At(2.0f, K::FingerShow, {7}),
        Then(At(2.0f, K::Swap, {7, 17}), {Do(K::FingerFade, {7}), Do(K::HideLook, {7})}),
        At(2.4f, K::ColorBombShow, {17}),
        At(2.4f, K::BeamChain, {0, 5, 7, 12, 19, 21, 24}, {}, 0.3f),
        At(5.6f, K::BeamsHide, {}),
        At(5.6f, K::Empty, {0, 12, 17, 19, 21, 24}),
        Named(At(5.6f, K::EffectAtBlocks, {0, 12, 17, 19, 21, 24}), "Purple"),
        At(5.6f, K::EmptyNew, {20}),
        Loop(7.1f),
    };
    all.push_back(s4);

    // Line plus line.
    TutorialScript s9;
    s9.stage = 9;
    s9.blocks = Board({"Green",  "Green",  "Blue",   "Yellow", "Red",     //
                       "Green",  "Red",    "Red",    "Blue",   "Red",     //
                       "Purple", "",       "",       "Purple", "Yellow",  //
                       "Purple", "Blue",   "Yellow", "Blue",   "Purple",  //
                       "Green",  "Yellow", "Green",  "Purple", "Yellow"});
    s9.finger = 11;
    // Pairs of block and look number; the HideLook steps below take the same block indices.
    s9.looks = {{11, 11}, {12, 0}};
    // Four shots leave block 11, now in cell 12, along both axes. Blocks one cell away go at 0.9
    // and those two cells away at 0.95, so the clearing follows the shots outwards.
    s9.steps = {
        Then(At(0.5f, K::Swap, {11, 12}), {Do(K::FingerFade, {11}), Do(K::HideLook, {11})}),
        Projectiles(0.85f, K::Fire, 1, {0}, 11, 0.8f, V{0, 800, 0}, "YellowVertical"),
        Projectiles(0.85f, K::Fire, 1, {1}, 11, 0.8f, V{0, -800, 0}, "YellowVertical"),
        Projectiles(0.85f, K::Fire, 1, {2}, 11, 0.8f, V{800, 0, 0}, "YellowHorizontal"),
        Projectiles(0.85f, K::Fire, 1, {3}, 11, 0.8f, V{-800, 0, 0}, "YellowHorizontal"),
        At(0.9f, K::Empty, {7, 13, 17}),
        At(0.9f, K::HideLook, {12}),
        Effect(0.9f, "Yellow", {7}),
        Effect(0.9f, "Green", {12}),
        Effect(0.9f, "Yellow", {13}),
        Effect(0.9f, "Green", {17}),
        At(0.95f, K::Empty, {2, 10, 14, 22}),
        Effect(0.95f, "Yellow", {2}),
        Effect(0.95f, "Green", {10}),
        Effect(0.95f, "Yellow", {14}),
        Effect(0.95f, "Green", {22}),
        Loop(2.45f),
    };
    all.push_back(s9);

    // Line plus bomb.
    TutorialScript s10;
    s10.stage = 10;
    s10.blocks = Board({"Green",  "Red",   "Yellow", "Red",       "Purple",  //
                        "Green",  "Blue",  "Yellow", "Red",       "Green",   //
                        "Yellow", "Green", "",       "BlueFrame", "Green",   //
                        "Blue",   "Red",   "Blue",   "Green",     "Blue",    //
                        "Green",  "Blue",  "Yellow", "Red",       "Red"});
    s10.finger = 13;
    s10.looks = {{12, 9}};
    s10.bombs = {{13, "BlueFrame"}};
    // Makes one effect step per pair, since a step holds a single colour.
    auto effects10 = [](float at, std::vector<std::pair<const char*, int>> list) {
        std::vector<TutorialStep> out;
        for (auto& [colour, cell] : list) out.push_back(Effect(at, colour, {cell}));
        return out;
    };
    // Projectiles 0 and 1 sweep sideways first and clear rows 1 to 3, the inner columns at 1.6 and
    // the outer ones at 1.65. Projectiles 2 and 3 then sweep vertically, leaving only cells 1 to 3
    // and 21 to 23 of the middle columns to clear at 3.05.
    s10.steps = {
        Then(At(0.5f, K::Swap, {13, 12}),
             {Do(K::FingerFade, {13}), Do(K::HideLook, {12}), Do(K::Empty, {13}), Do(K::Spark, {13}, {}, 0)}),
        Projectiles(0.85f, K::PlaceProjectile, 2, {0, 1}, 13, 0.1f),
        Projectiles(1.0f, K::GrowProjectile, 2, {0, 1}, 13, 1.5f),
        Projectiles(1.55f, K::MoveProjectile, 2, {0}, 13, 0.6f, V{-800, 0, 0}),
        Projectiles(1.55f, K::MoveProjectile, 2, {1}, 13, 0.6f, V{800, 0, 0}),
        At(1.6f, K::Empty, {7, 17, 6, 11, 16, 8, 18}),
        At(1.65f, K::Empty, {5, 10, 15, 9, 14, 19}),
        Projectiles(1.9f, K::PlaceProjectile, 2, {2, 3}, 13, 0.1f),
        Projectiles(2.4f, K::GrowProjectile, 2, {2, 3}, 13, 1.5f),
        Projectiles(2.95f, K::MoveProjectile, 2, {2}, 13, 0.6f, V{0, -800, 0}),
        Projectiles(2.95f, K::MoveProjectile, 2, {3}, 13, 0.6f, V{0, 800, 0}),
        At(3.05f, K::Empty, {1, 2, 3, 21, 22, 23}),
        Loop(4.45f),
    };
    // These effects are appended after Loop and rely on the sort at the end to reach their place
    // in time. Their cells match the Empty steps at the same times.
    for (auto& e : effects10(1.6f, {{"Green", 7},
                                    {"Green", 17},
                                    {"Yellow", 6},
                                    {"Green", 11},
                                    {"Yellow", 16},
                                    {"Green", 8},
                                    {"Green", 18}}))
        s10.steps.push_back(e);
    for (auto& e : effects10(
             1.65f,
             {{"Yellow", 5}, {"Green", 10}, {"Yellow", 15}, {"Green", 9}, {"Yellow", 14}, {"Green", 19}}))
        s10.steps.push_back(e);
    for (auto& e : effects10(
             3.05f,
             {{"Yellow", 1}, {"Green", 2}, {"Yellow", 3}, {"Green", 21}, {"Yellow", 22}, {"Green", 23}}))
        s10.steps.push_back(e);
    all.push_back(s10);

    // Bomb plus bomb.
    TutorialScript s54;
    s54.stage = 54;
    s54.blocks = Board({"Blue",   "Yellow", "Blue",        "Yellow",    "Red",     //
                        "Red",    "Purple", "Red",         "Red",       "Green",   //
                        "Yellow", "Red",    "PurpleFrame", "BlueFrame", "Blue",    //
                        "Green",  "Yellow", "Blue",        "Red",       "Yellow",  //
                        "Red",    "Purple", "Yellow",      "Yellow",    "Blue"});
    s54.finger = 13;
    s54.bombs = {{12, "PurpleFrame"}, {13, "BlueFrame"}};
    // Counting the two bombs, 21 blocks are emptied at once and only the corners 0, 4, 20 and 24
    // remain.
    s54.steps = {
        Then(At(0.5f, K::Swap, {12, 13}), {Do(K::FingerFade, {13})}),
        At(0.85f, K::Empty, {12, 13}),
        At(0.85f, K::Spark, {12, 13}, {}, 0),
        At(0.85f, K::BombBombBlast, {12}),
        At(0.85f, K::Empty, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 21, 22, 23}),
        Loop(2.35f),
    };
    // Lists the same 19 cells as the large Empty step above, so a change to one needs the same
    // change in the other.
    const std::vector<std::pair<int, const char*>> blast54 = {
        {1, "Yellow"},  {2, "Blue"},    {3, "Yellow"},  {5, "Red"},     {6, "Purple"},
        {7, "Red"},     {8, "Red"},     {9, "Green"},   {10, "Yellow"}, {11, "Blue"},
        {14, "Yellow"}, {15, "Red"},    {16, "Purple"}, {17, "Red"},    {18, "Red"},
        {19, "Green"},  {21, "Yellow"}, {22, "Blue"},   {23, "Yellow"}};
    for (auto& [cell, colour] : blast54) s54.steps.push_back(Effect(0.85f, colour, {cell}));
    all.push_back(s54);

    // The sort is stable so that steps sharing a time keep their written order; in stage 54 the
    // appended effects at 0.85 come after the Empty and blast steps of that time and before Loop
    // at 2.35.
    for (auto& s : all)
        std::stable_sort(s.steps.begin(), s.steps.end(),
                         [](const TutorialStep& x, const TutorialStep& y) { return x.at < y.at; });
    return all;
}
}  // namespace

// Gives the time of the first Loop in the outer list, such as 2.85 for stage 1, or 0 for a script
// without one.
float TutorialScript::Length() const {
    for (const TutorialStep& s : steps)
        if (s.kind == TutorialStepKind::Loop) return s.at;
    return 0.0f;
}

// Returns null for a stage with no script, such as 5, so the result must be checked. The table is
// built once, on the first call, and never changes afterwards, so a returned pointer stays valid
// until the program exits and is not the caller's to free.
const TutorialScript* FindTutorialScript(int stage) {
    static const std::vector<TutorialScript> scripts = MakeScripts();
    for (const TutorialScript& s : scripts)
        if (s.stage == stage) return &s;
    return nullptr;
}
