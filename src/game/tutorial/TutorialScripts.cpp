#include "game/tutorial/TutorialScripts.h"

#include <algorithm>

namespace {
using K = TutorialStepKind;
using V = engine::Vector3;

TutorialStep At(float at, K kind, std::vector<int> a, std::vector<int> b = {}, float value = 0.0f) {
    TutorialStep s;
    s.at = at;
    s.kind = kind;
    s.a = std::move(a);
    s.b = std::move(b);
    s.value = value;
    return s;
}
TutorialStep Do(K kind, std::vector<int> a, std::vector<int> b = {}, float value = 0.0f) {
    return At(0.0f, kind, std::move(a), std::move(b), value);
}
TutorialStep Named(TutorialStep s, std::string name) {
    s.name = std::move(name);
    return s;
}
TutorialStep Then(TutorialStep s, std::vector<TutorialStep> then) {
    s.then = std::move(then);
    return s;
}
TutorialStep Effect(float at, const char* colour, std::vector<int> cells) {
    return Named(At(at, K::EffectAtCells, std::move(cells)), colour);
}
TutorialStep EffectNow(const char* colour, std::vector<int> cells) {
    return Effect(0.0f, colour, std::move(cells));
}
TutorialStep Projectiles(float at, K kind, int set, std::vector<int> which, int fromBlock, float value,
                         V by = {}, std::string picture = {}) {
    TutorialStep s = At(at, kind, std::move(which), {fromBlock}, value);
    s.set = set;
    s.by = by;
    s.name = std::move(picture);
    return s;
}
TutorialStep Loop(float at) {
    return At(at, K::Loop, {});
}
TutorialStep Fall(float at, std::vector<int> blocks, std::vector<int> cells, float seconds) {
    return At(at, K::Fall, std::move(blocks), std::move(cells), seconds);
}
TutorialStep NewFall(float at, std::vector<int> blocks, std::vector<int> cells, float seconds) {
    return At(at, K::NewFall, std::move(blocks), std::move(cells), seconds);
}
TutorialStep KindEffect(float at, K kind, const char* name, std::vector<int> cells) {
    return Named(At(at, kind, std::move(cells)), name);
}

std::array<std::string, 25> Board(std::initializer_list<const char*> rows) {
    std::array<std::string, 25> out;
    size_t i = 0;
    for (const char* name : rows) out[i++] = name;
    return out;
}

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
    s1.newBlocks = {{21, "Yellow"}, {22, "Yellow"}, {23, "Purple"}};
    s1.finger = 12;
    s1.slates = {11, 12, 13};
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
    s4.newBlocks = {{20, "Purple"}, {21, "Yellow"}, {23, "Yellow"}, {24, "Red"}};
    s4.finger = 7;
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
    s9.looks = {{11, 11}, {12, 0}};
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
    auto effects10 = [](float at, std::vector<std::pair<const char*, int>> list) {
        std::vector<TutorialStep> out;
        for (auto& [colour, cell] : list) out.push_back(Effect(at, colour, {cell}));
        return out;
    };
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
    s54.steps = {
        Then(At(0.5f, K::Swap, {12, 13}), {Do(K::FingerFade, {13})}),
        At(0.85f, K::Empty, {12, 13}),
        At(0.85f, K::Spark, {12, 13}, {}, 0),
        At(0.85f, K::BombBombBlast, {12}),
        At(0.85f, K::Empty, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 21, 22, 23}),
        Loop(2.35f),
    };
    const std::vector<std::pair<int, const char*>> blast54 = {
        {1, "Yellow"},  {2, "Blue"},    {3, "Yellow"},  {5, "Red"},     {6, "Purple"},
        {7, "Red"},     {8, "Red"},     {9, "Green"},   {10, "Yellow"}, {11, "Blue"},
        {14, "Yellow"}, {15, "Red"},    {16, "Purple"}, {17, "Red"},    {18, "Red"},
        {19, "Green"},  {21, "Yellow"}, {22, "Blue"},   {23, "Yellow"}};
    for (auto& [cell, colour] : blast54) s54.steps.push_back(Effect(0.85f, colour, {cell}));
    all.push_back(s54);

    // --- Blockers and tiles ---------------------------------------------------------------------------

    // Blockers beside a match break; the blockers above fall like blocks.
    TutorialScript s8;
    s8.stage = 8;
    s8.blocks = Board({"Green",  "DisBlock", "DisBlock", "DisBlock", "Red",     //
                       "Green",  "DisBlock", "DisBlock", "DisBlock", "Red",     //
                       "Blue",   "Blue",     "DisBlock", "Blue",     "Yellow",  //
                       "Purple", "Blue",     "Yellow",   "Red",      "Purple",  //
                       "Green",  "Yellow",   "Green",    "Purple",   "Yellow"});
    s8.newBlocks = {{16, "Blue"}, {17, "Purple"}, {20, "Purple"}, {21, "Green"}, {22, "Red"}, {23, "Green"}};
    s8.finger = 13;
    s8.steps = {
        Then(At(0.5f, K::Swap, {13, 12}), {Do(K::FingerFade, {13})}),
        At(0.85f, K::Empty, {10, 11, 13}),
        Effect(0.85f, "Blue", {10, 11, 12}),
        At(0.85f, K::Empty, {6, 7, 12}),
        KindEffect(0.85f, K::BlockKindEffect, "DisBLv01", {6, 7, 13}),
        Fall(1.3f, {0, 5, 3, 8}, {5, 10, 8, 13}, 0.3f),
        Fall(1.3f, {1, 2}, {11, 12}, 0.5f),
        NewFall(1.3f, {20, 23}, {0, 3}, 0.3f),
        NewFall(1.3f, {16, 21, 17, 22}, {1, 6, 2, 7}, 0.5f),
        Loop(2.8f),
    };
    all.push_back(s8);

    // Ice over the blocks of column 2 breaks beside a match (stage 11); torches there light (stage 115).
    auto column2 = [&](int stage, const char* voice, bool torches) {
        // Column 2's middle rows: iced purple, red and yellow, or three unlit torches.
        const char* c7 = torches ? "Torch_Off" : "Purple";
        const char* c12 = torches ? "Torch_Off" : "Red";
        const char* c17 = torches ? "Torch_Off" : "Yellow";
        TutorialScript s;
        s.stage = stage;
        s.voice = voice;
        s.blocks = Board({"Red",    "Purple", "Green",  "Purple", "Purple",  //
                          "Purple", "Blue",   c7,       "Blue",   "Yellow",  //
                          "Blue",   "Yellow", c12,      "Green",  "Purple",  //
                          "Purple", "Blue",   c17,      "Blue",   "Yellow",  //
                          "Red",    "Red",    "Yellow", "Purple", "Red"});
        s.newBlocks = {{11, "Green"}, {16, "Red"}, {21, "Red"}};
        s.finger = 10;
        if (!torches) s.setup = {Named(Do(K::FrontTile, {7, 12, 17}), "IceLv1")};
        s.steps = {
            Then(At(0.5f, K::Swap, {10, 11}), {Do(K::FingerFade, {10})}),
            At(1.0f, K::Empty, {6, 10, 16}),
            Effect(1.0f, "Blue", {6, 11, 16}),
            NewFall(1.35f, {11, 16, 21}, {1, 6, 11}, 0.5f),
            Fall(1.35f, {1}, {16}, 0.4f),
            Loop(3.85f),
        };
        if (torches) {
            s.steps.push_back(At(1.0f, K::Empty, {7, 12, 17}));
            s.steps.push_back(Named(At(1.0f, K::CellPart, {7, 12, 17}, {}, 1), "torch"));
            s.steps.push_back(KindEffect(1.0f, K::TileKindEffect, "Torch_Off", {7, 12, 17}));
        } else {
            s.steps.push_back(Named(At(1.0f, K::FrontTile, {7, 12, 17}), ""));
            s.steps.push_back(KindEffect(1.0f, K::TileKindEffect, "BlindLv1", {7, 12, 17}));
        }
        return s;
    };
    all.push_back(column2(11, "Voice_Tutorial_11", false));
    all.push_back(column2(115, "Voice_Tutorial_115", true));

    // Front slates stand in the place of blocks; a match beside them breaks them.
    TutorialScript s17;
    s17.stage = 17;
    s17.blocks = Board({"Purple", "Red",       "Blue",      "Green",     "Yellow",  //
                        "Yellow", "Blue",      "Purple",    "Purple",    "Red",     //
                        "Purple", "FSlateLv1", "FSlateLv1", "FSlateLv1", "Purple",  //
                        "Red",    "Purple",    "Red",       "Red",       "Yellow",  //
                        "Green",  "Blue",      "Red",       "Green",     "Yellow"});
    s17.newBlocks = {{17, "Yellow"}, {18, "Blue"}, {22, "Green"}, {23, "Red"}, {24, "Yellow"}};
    s17.finger = 14;
    s17.steps = {
        Then(At(0.5f, K::Swap, {9, 14}), {Do(K::FingerFade, {14})}),
        At(0.85f, K::Empty, {7, 8, 14}),
        Effect(0.85f, "Purple", {7, 8, 9}),
        At(0.85f, K::Empty, {12, 13}),
        KindEffect(0.85f, K::TileKindEffect, "FSlateLv1", {12, 13}),
        Fall(1.2f, {2, 3}, {12, 13}, 0.5f),
        Fall(1.2f, {4}, {9}, 0.3f),
        NewFall(1.2f, {17, 18, 22, 23}, {2, 3, 7, 8}, 0.5f),
        NewFall(1.2f, {24}, {4}, 0.3f),
        Loop(2.7f),
    };
    all.push_back(s17);

    // A match over a jewel tile spreads it under all its cells; two moves.
    TutorialScript s38;
    s38.stage = 38;
    s38.voice = "Voice_Tutorial_38";
    s38.blocks = Board({"Red",   "Yellow", "Purple", "Blue",   "Purple",  //
                        "Green", "Red",    "Blue",   "Red",    "Yellow",  //
                        "Red",   "Blue",   "Yellow", "Green",  "Purple",  //
                        "Green", "Purple", "Blue",   "Red",    "Yellow",  //
                        "Red",   "Red",    "Yellow", "Purple", "Red"});
    // New block 17 lands on cell 7, then on cell 12, between reds: green matches neither time.
    s38.newBlocks = {{2, "Blue"},    {7, "Green"}, {12, "Yellow"}, {17, "Green"},
                     {21, "Yellow"}, {22, "Red"},  {23, "Green"}};
    s38.finger = 11;
    s38.setup = {Named(Do(K::BackTile, {12}), "JewelTile"), Do(K::FingerHide, {23})};
    s38.steps = {
        Then(At(0.5f, K::Swap, {12, 11}), {Do(K::FingerFade, {11})}),
        At(0.85f, K::Empty, {7, 11, 17}),
        Effect(0.85f, "Blue", {7, 12, 17}),
        Named(At(0.85f, K::BackTile, {7, 12, 17}), "JewelTile"),
        NewFall(0.9f, {12, 17, 22}, {2, 7, 12}, 0.7f),
        Fall(0.9f, {2}, {17}, 0.7f),
        At(1.65f, K::FingerShow, {23}),
        Then(At(1.65f, K::Swap, {18, 23}), {Do(K::FingerFade, {23})}),
        At(2.1f, K::Empty, {16, 2, 23}),
        Effect(2.1f, "Purple", {16, 17, 18}),
        Named(At(2.1f, K::BackTile, {16, 18}), "JewelTile"),
        NewFall(2.15f, {7}, {2}, 0.6f),
        NewFall(2.15f, {12, 17, 22, 21, 23}, {7, 12, 17, 1, 3}, 0.3f),
        Fall(2.15f, {1, 6, 12, 3, 8, 13}, {6, 11, 16, 8, 13, 18}, 0.3f),
        Loop(4.65f),
    };
    all.push_back(s38);

    // A colour blocker breaks only beside a match of its own colour.
    TutorialScript s202;
    s202.stage = 202;
    s202.voice = "Voice_Tutorial_202";
    s202.blocks = Board({"Purple", "Blue",  "Purple",          "Purple", "Green",   //
                         "Red",    "Red",   "DisBlock_Purple", "Red",    "Purple",  //
                         "Purple", "Green", "DisBlock_Yellow", "Purple", "Blue",    //
                         "Green",  "Red",   "DisBlock_Red",    "Yellow", "Red",     //
                         "Blue",   "Green", "Yellow",          "Red",    "Green"});
    s202.newBlocks = {{13, "Green"}, {18, "Yellow"}, {22, "Green"}, {23, "Yellow"}};
    s202.finger = 9;
    s202.steps = {
        Then(At(0.5f, K::Swap, {8, 9}), {Do(K::FingerFade, {9})}),
        At(0.85f, K::Empty, {3, 9, 13}),
        Effect(0.85f, "Purple", {3, 8, 13}),
        At(0.85f, K::Empty, {7}),
        KindEffect(0.85f, K::BlockKindEffect, "DisColor_Purple", {7}),
        NewFall(1.0f, {13, 18, 23}, {3, 8, 13}, 0.6f),
        Fall(1.0f, {2}, {7}, 0.2f),
        NewFall(1.0f, {22}, {2}, 0.2f),
        At(1.75f, K::Empty, {18}),
        At(1.75f, K::EmptyNew, {18, 23}),
        Effect(1.75f, "Yellow", {18, 8, 13}),
        At(1.75f, K::Empty, {4}),
        At(1.75f, K::EmptyNew, {13, 22}),
        Effect(1.75f, "Green", {4, 3, 2}),
        At(1.75f, K::Empty, {12}),
        KindEffect(1.75f, K::BlockKindEffect, "DisColor_Yellow", {12}),
        Loop(3.25f),
    };
    all.push_back(s202);

    // --- Collectibles ---------------------------------------------------------------------------------

    // Compasses under ice float off once the ice breaks; the third is freed by the cascade.
    TutorialScript s75;
    s75.stage = 75;
    s75.voice = "Voice_Tutorial_75";
    s75.blocks = Board({"Purple", "Blue",  "Purple",  "Purple", "Green",   //
                        "Red",    "Red",   "Compass", "Red",    "Purple",  //
                        "Purple", "Green", "Compass", "Purple", "Blue",    //
                        "Green",  "Red",   "Compass", "Yellow", "Red",     //
                        "Blue",   "Green", "Yellow",  "Red",    "Green"});
    // New blocks 17 and 22 land on cells 2 and 7: green and blue match nothing there.
    s75.newBlocks = {{13, "Blue"}, {17, "Green"}, {18, "Yellow"}, {22, "Blue"}, {23, "Yellow"}};
    s75.finger = 9;
    s75.setup = {Named(Do(K::FrontTile, {7, 12, 17}), "IceLv1")};
    s75.steps = {
        Then(At(0.5f, K::Swap, {8, 9}), {Do(K::FingerFade, {9})}),
        At(0.85f, K::Empty, {3, 9, 13}),
        Effect(0.85f, "Purple", {3, 8, 13}),
        Named(At(0.85f, K::FrontTile, {7, 12}), ""),
        KindEffect(0.85f, K::TileKindEffect, "BlindLv1", {7, 12}),
        At(0.85f, K::Float, {7, 12}),
        NewFall(1.65f, {13, 18, 23}, {3, 8, 13}, 0.6f),
        NewFall(1.65f, {17, 22}, {2, 7}, 0.4f),
        Fall(1.65f, {2}, {12}, 0.4f),
        At(2.3f, K::Empty, {18}),
        At(2.3f, K::EmptyNew, {23, 18}),
        Effect(2.3f, "Yellow", {18, 13, 8}),
        Named(At(2.3f, K::FrontTile, {17}), ""),
        KindEffect(2.3f, K::TileKindEffect, "BlindLv1", {17}),
        At(2.3f, K::Float, {17}),
        Loop(4.8f),
    };
    all.push_back(s75);

    // A hit unlocks a letter, a second hit opens it and it floats off; two moves.
    TutorialScript s81;
    s81.stage = 81;
    s81.voice = "Voice_Tutorial_81";
    s81.blocks = Board({"Yellow", "Blue",        "Red",         "Yellow",      "Purple",  //
                        "Yellow", "Green",       "Yellow",      "Green",       "Yellow",  //
                        "Red",    "Letter_Lock", "Letter_Lock", "Letter_Lock", "Blue",    //
                        "Purple", "Green",       "Blue",        "Yellow",      "Blue",    //
                        "Red",    "Red",         "Yellow",      "Green",       "Purple"});
    s81.newBlocks = {{22, "Green"}, {23, "Purple"}, {24, "Red"}};
    s81.finger = 3;
    s81.setup = {Do(K::FingerHide, {2})};
    s81.steps = {
        Then(At(0.5f, K::Swap, {8, 3}), {Do(K::FingerFade, {3})}),
        At(0.85f, K::Empty, {3, 9, 7}),
        Effect(0.85f, "Yellow", {8, 9, 7}),
        KindEffect(0.85f, K::BlockKindEffect, "Letter_Unlock", {12, 13}),
        Named(At(0.85f, K::Picture, {12, 13}), "Letter_Unlock"),
        NewFall(1.65f, {22, 23, 24}, {2, 3, 4}, 0.2f),
        Fall(1.65f, {2, 8, 4}, {7, 8, 9}, 0.2f),
        At(3.0f, K::FingerShow, {2}),
        NewFall(3.0f, {22}, {7}, 0.2f),
        Then(At(3.0f, K::Fall, {2}, {2}, 0.3f), {Do(K::FingerFade, {2})}),
        At(3.35f, K::Empty, {6, 8}),
        At(3.35f, K::EmptyNew, {22}),
        Effect(3.35f, "Green", {6, 7, 8}),
        KindEffect(3.35f, K::BlockKindEffect, "Letter_Unlock", {11}),
        Named(At(3.35f, K::Picture, {11}), "Letter_Unlock"),
        KindEffect(3.35f, K::BlockKindEffect, "Letter_Lock", {12, 13}),
        Named(At(3.35f, K::Picture, {12, 13}), "Letter_Open"),
        At(3.35f, K::Float, {12, 13}),
        Loop(5.85f),
    };
    all.push_back(s81);

    // Every hit beside the gold-bar box sends one bar out of it: two, then four.
    TutorialScript s180;
    s180.stage = 180;
    s180.voice = "Voice_Tutorial_180";
    s180.blocks = Board({"Purple", "Blue",   "Red",    "Blue",   "Green",   //
                         "Blue",   "",       "",       "Green",  "Red",     //
                         "Purple", "",       "",       "Green",  "Red",     //
                         "Green",  "Purple", "Purple", "Yellow", "Purple",  //
                         "Green",  "Blue",   "Green",  "Green",  "Yellow"});
    s180.newBlocks = {{13, "Blue"}, {18, "Purple"}, {23, "Purple"}};
    s180.finger = 23;
    s180.setup = {Named(Do(K::FrontTile, {6}), "GoldBar_Box_UL"),
                  Named(Do(K::FrontTile, {7}), "GoldBar_Box_UR"),
                  Named(Do(K::FrontTile, {11}), "GoldBar_Box_DL"),
                  Named(Do(K::FrontTile, {12}), "GoldBar_Box"), Do(K::GoldBarBox, {6})};
    s180.steps = {
        Then(At(0.5f, K::Swap, {18, 23}), {Do(K::FingerFade, {23})}),
        At(1.0f, K::Empty, {8, 13, 23}),
        Effect(1.0f, "Green", {8, 13, 18}),
        At(1.0f, K::GoldBar, {0, 1}),
        NewFall(3.0f, {13, 18, 23}, {3, 8, 13}, 0.5f),
        Fall(3.0f, {3}, {18}, 0.5f),
        At(3.65f, K::FingerShow, {19}),
        Then(At(3.65f, K::Swap, {3, 19}), {Do(K::FingerFade, {19})}),
        At(4.15f, K::EmptyNew, {18, 23}),
        At(4.15f, K::Empty, {16, 17, 19}),
        Effect(4.15f, "Purple", {8, 13, 16, 17, 18}),
        At(4.15f, K::GoldBar, {2, 3, 4, 5}),
        Loop(6.65f),
    };
    all.push_back(s180);

    // A hit opens a bag, a coin flies out, the bag closes 0.7 s later and can be hit again.
    TutorialScript s273;
    s273.stage = 273;
    s273.voice = "Voice_Tutorial_273";
    s273.blocks = Board({"Purple", "Blue",  "Purple",    "Yellow", "Green",   //
                         "Red",    "Red",   "Bag_Close", "Red",    "Purple",  //
                         "Purple", "Green", "Bag_Close", "Purple", "Blue",    //
                         "Green",  "Red",   "Bag_Close", "Purple", "Red",     //
                         "Blue",   "Green", "Yellow",    "Red",    "Green"});
    s273.newBlocks = {{13, "Blue"}, {18, "Blue"}, {23, "Green"}};
    s273.finger = 9;
    s273.setup = {Do(K::FingerHide, {15})};
    const TutorialStep closeBags = Named(Do(K::Picture, {7, 12, 17}), "Bag_Close");
    s273.steps = {
        Then(At(0.5f, K::Swap, {8, 9}), {Do(K::FingerFade, {9})}),
        At(1.0f, K::Empty, {9, 13, 18}),
        Effect(1.0f, "Purple", {8, 13, 18}),
        Named(At(1.0f, K::Picture, {7, 12, 17}), "Bag_Open"),
        Then(At(1.0f, K::After, {}, {}, 0.7f), {closeBags}),
        At(1.0f, K::BagCoin, {0, 1, 2}, {7, 12, 17}),
        NewFall(1.05f, {13, 18, 23}, {3, 8, 13}, 0.6f),
        Fall(1.05f, {3}, {18}, 0.6f),
        At(2.55f, K::FingerShow, {15}),
        Then(At(2.55f, K::Swap, {15, 16}), {Do(K::FingerFade, {15})}),
        At(3.05f, K::Empty, {11, 15, 21}),
        Effect(3.05f, "Green", {11, 16, 21}),
        Named(At(3.05f, K::Picture, {12, 17}), "Bag_Open"),
        Then(At(3.05f, K::After, {}, {}, 0.7f), {closeBags}),
        At(3.05f, K::BagCoin, {1, 2}, {12, 17}),
        Loop(4.55f),
    };
    all.push_back(s273);

    // --- Goal, painting and cave ----------------------------------------------------------------------

    // The artifact falls into the goal row and is collected.
    TutorialScript s47;
    s47.stage = 47;
    s47.voice = "Voice_Tutorial_47";
    s47.blocks = Board({"Red",    "Green",  "Yellow",     "Blue",   "Blue",    //
                        "Yellow", "Red",    "Artifact_A", "Purple", "Purple",  //
                        "Red",    "Green",  "Blue",       "Yellow", "Green",   //
                        "Purple", "Purple", "Green",      "Blue",   "Red",     //
                        "Yellow", "Red",    "Blue",       "Yellow", "Green"});
    s47.newBlocks = {{12, "Red"}, {17, "Yellow"}, {22, "Green"}};
    s47.finger = 18;
    s47.setup = {Named(Do(K::CellPart, {20, 21, 22, 23, 24}, {}, 1), "goal")};
    s47.steps = {
        Then(At(0.5f, K::Swap, {17, 18}), {Do(K::FingerFade, {18})}),
        At(0.85f, K::Empty, {12, 18, 22}),
        Effect(0.85f, "Blue", {12, 17, 22}),
        NewFall(1.2f, {12, 17, 22}, {2, 7, 12}, 0.5f),
        Fall(1.2f, {7, 2}, {22, 17}, 0.5f),
        At(1.75f, K::Collect, {7}, {12}, 2.5f),
        Loop(4.25f),
    };
    all.push_back(s47);

    // Matches clear the jewel dust under them; the painting shows once its four cells are clear.
    TutorialScript s68;
    s68.stage = 68;
    s68.voice = "Voice_Tutorial_68";
    s68.blocks = Board({"Green",  "Yellow", "Yellow", "Green",  "Red",     //
                        "Red",    "Yellow", "Red",    "Yellow", "Purple",  //
                        "Red",    "Blue",   "Red",    "Purple", "Green",   //
                        "Blue",   "Red",    "Green",  "Green",  "Purple",  //
                        "Purple", "Purple", "Blue",   "Yellow", "Yellow"});
    s68.newBlocks = {{12, "Yellow"}, {16, "Green"}, {17, "Blue"}, {18, "Blue"},  {20, "Purple"},
                     {21, "Red"},    {22, "Green"}, {23, "Blue"}, {24, "Purple"}};
    s68.finger = 14;
    {
        std::vector<int> every(25);
        for (int c = 0; c < 25; ++c) every[size_t(c)] = c;
        s68.setup = {Named(Do(K::BackTile, every), "JewelDust_B"),
                     Named(Do(K::CellPart, {12}, {}, 1), "painting"), Do(K::FingerHide, {16})};
    }
    s68.steps = {
        Then(At(0.5f, K::Swap, {19, 14}), {Do(K::FingerFade, {14})}),
        At(0.85f, K::Empty, {17, 18, 14}),
        Effect(0.85f, "Green", {17, 18, 19}),
        Named(At(0.85f, K::BackTile, {17, 18, 19}), ""),
        NewFall(1.2f, {22, 23, 24}, {2, 3, 4}, 0.5f),
        Fall(1.2f, {12, 13, 19, 7, 8, 9, 2, 3, 4}, {17, 18, 19, 12, 13, 14, 7, 8, 9}, 0.3f),
        At(1.75f, K::FingerShow, {16}),
        Then(At(1.75f, K::Swap, {16, 11}), {Do(K::FingerFade, {16})}),
        At(2.1f, K::Empty, {16, 7, 10}),
        Effect(2.1f, "Red", {11, 12, 10}),
        Named(At(2.1f, K::BackTile, {10, 11, 12}), ""),
        Fall(2.45f, {5, 6, 2, 0, 1}, {10, 11, 12, 5, 6}, 0.3f),
        NewFall(2.45f, {22}, {7}, 0.3f),
        NewFall(2.45f, {20, 21, 17}, {0, 1, 2}, 0.5f),
        At(3.0f, K::Empty, {6, 2, 8}),
        Effect(3.0f, "Yellow", {11, 12, 13}),
        Named(At(3.0f, K::BackTile, {11, 12, 13}), ""),
        At(3.15f, K::Reveal, {12}, {}, 1.5f),
        Loop(5.65f),
    };
    all.push_back(s68);

    // An open cave beside a match breaks and lets its airplane out; a closed one stays; the doors
    // change over between the moves.
    TutorialScript s237;
    s237.stage = 237;
    s237.voice = "Voice_Tutorial_237";
    s237.blocks = Board({"Yellow", "Blue",   "Red",    "Yellow", "Green",   //
                         "Green",  "Purple", "Yellow", "Red",    "Yellow",  //
                         "Red",    "",       "",       "",       "Blue",    //
                         "Purple", "Green",  "Blue",   "Yellow", "Blue",    //
                         "Blue",   "Green",  "Yellow", "Red",    "Green"});
    s237.newBlocks = {{12, "Green"}, {13, "Purple"}, {17, "Purple"}, {18, "Yellow"},
                      {19, "Green"}, {22, "Green"},  {23, "Green"},  {24, "Red"}};
    s237.finger = 3;
    {
        // The closed door down at (0, 0, 0); the open ones keep where they last rose to.
        const TutorialStep closed = Do(K::DoorSet, {12}, {0}, 1.0f);
        const TutorialStep open = Do(K::DoorSet, {11, 13}, {}, 0.0f);
        s237.setup = {Named(Do(K::CellPart, {11, 12, 13}, {}, 1), "cave"), open, closed,
                      Do(K::FingerHide, {2, 14})};
    }
    auto breakCave = [](float at, int cell) {
        return std::vector<TutorialStep>{Named(At(at, K::CellPart, {cell}, {}, 0), "cave"),
                                         Named(At(at, K::Picture, {cell}), "Cave_Airplane"),
                                         At(at, K::Float, {cell})};
    };
    s237.steps = {
        Then(At(0.5f, K::Swap, {8, 3}), {Do(K::FingerFade, {3})}),
        At(0.85f, K::Empty, {3, 9, 7}),
        Effect(0.85f, "Yellow", {8, 9, 7}),
        NewFall(1.65f, {18, 23}, {3, 8}, 0.4f),
        NewFall(1.65f, {22, 24}, {2, 4}, 0.2f),
        Fall(1.65f, {2, 4}, {7, 9}, 0.2f),
        Fall(1.65f, {8}, {13}, 0.4f),
        Named(At(2.1f, K::Door, {12}), "Cave_Open"),
        Named(At(2.1f, K::Door, {11}), "Cave_Close"),
        At(3.45f, K::FingerShow, {2}),
        NewFall(3.45f, {22}, {7}, 0.2f),
        Then(At(3.45f, K::Fall, {2}, {2}, 0.3f), {Do(K::FingerFade, {2})}),
        At(3.8f, K::Empty, {4}),
        At(3.8f, K::EmptyNew, {22, 23}),
        Effect(3.8f, "Green", {9, 7, 8}),
        NewFall(4.6f, {12, 17, 13}, {2, 7, 3}, 0.6f),
        NewFall(4.6f, {19, 18, 24}, {4, 8, 9}, 0.2f),
        Fall(4.6f, {2}, {12}, 0.4f),
        Named(At(5.05f, K::Door, {11}), "Cave_Open"),
        At(6.4f, K::FingerShow, {14}),
        NewFall(6.4f, {24}, {14}, 0.2f),
        Then(At(6.4f, K::Fall, {14}, {9}, 0.3f), {Do(K::FingerFade, {14})}),
        At(6.75f, K::Empty, {2, 8}),
        At(6.75f, K::EmptyNew, {24}),
        Effect(6.75f, "Red", {12, 13, 14}),
        Loop(9.25f),
    };
    for (auto& s : breakCave(0.85f, 13)) s237.steps.push_back(s);
    for (auto& s : breakCave(3.8f, 12)) s237.steps.push_back(s);
    for (auto& s : breakCave(6.75f, 11)) s237.steps.push_back(s);
    all.push_back(s237);

    for (auto& s : all)
        std::stable_sort(s.steps.begin(), s.steps.end(),
                         [](const TutorialStep& x, const TutorialStep& y) { return x.at < y.at; });
    return all;
}
}  // namespace

float TutorialScript::Length() const {
    for (const TutorialStep& s : steps)
        if (s.kind == TutorialStepKind::Loop) return s.at;
    return 0.0f;
}

namespace {
const std::vector<TutorialScript>& Scripts() {
    static const std::vector<TutorialScript> scripts = MakeScripts();
    return scripts;
}
}  // namespace

const TutorialScript* FindTutorialScript(int stage) {
    for (const TutorialScript& s : Scripts())
        if (s.stage == stage) return &s;
    return nullptr;
}

std::vector<int> TutorialScriptStages() {
    std::vector<int> out;
    for (const TutorialScript& s : Scripts()) out.push_back(s.stage);
    std::sort(out.begin(), out.end());
    return out;
}
