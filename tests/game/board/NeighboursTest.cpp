// The neighbour sampler the outline, the ink borders and the castella edges share, on a small picture of
// a map, and the show-by-mask step that draws their pieces.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/board/BorderMask.h"
#include "game/board/Neighbours.h"

namespace {

// '#' marks a cell the test holds for; row y is line y.
const std::array<std::string, 9> kPicture = {
    "##......#",  //
    "#.......#",  //
    "....#....",  //
    "...#.#...",  //
    "....#....",  //
    ".........",  //
    ".........",  //
    "#.......#",  //
    "##......#",  //
};

bool Marked(int x, int y) {
    return kPicture[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
}

std::string Letters(const Neighbours& n) {
    std::string s;
    const std::pair<bool, char> marks[] = {{n.up, 'u'},       {n.down, 'd'},     {n.left, 'l'},
                                           {n.right, 'r'},    {n.upLeft, 'q'},   {n.upRight, 'e'},
                                           {n.downLeft, 'z'}, {n.downRight, 'c'}};
    for (const auto& [on, letter] : marks)
        if (on) s += letter;
    return s;
}

TEST(Neighbours, EachMarkIsTheTestOfThatNeighbourAndOffTheMapIsFalse) {
    const struct {
        int x, y;
        const char* marks;  // u d l r, q e (up-left, up-right), z c (down-left, down-right)
    } cases[] = {
        {0, 0, "dr"},    // the corner: nothing above or to the left
        {4, 3, "udlr"},  // a ring of four round a hole
        {4, 2, "zc"},    // above the ring: its two lower diagonals
        {8, 8, "u"},     // the other corner
        {1, 7, "dlz"},   // beside the bottom-left group
        {8, 4, ""},      // the right edge, nothing marked near
        {7, 0, "rc"},    // (8, 0) and (8, 1) to its right
        {5, 5, "q"},     // below and right of (4, 4)
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> asked;
        const Neighbours n = Neighbours::Around(c.x, c.y, [&asked](int x, int y) {
            asked.emplace_back(x, y);
            return Marked(x, y);
        });
        EXPECT_EQ(Letters(n), c.marks) << c.x << "," << c.y;
        for (const auto& [x, y] : asked) {
            EXPECT_TRUE(x >= 0 && x < 9 && y >= 0 && y < 9) << "asked about " << x << "," << y;
            EXPECT_TRUE(std::abs(x - c.x) <= 1 && std::abs(y - c.y) <= 1 && (x != c.x || y != c.y));
        }
    }
}

TEST(Neighbours, ForEachVisitsTheNeighboursOnTheMapInTheOrderOfTheMarks) {
    const struct {
        int x, y;
        std::vector<std::pair<int, int>> visited;
    } cases[] = {
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},
        {4, 0, {{4, 1}, {3, 0}, {5, 0}, {3, 1}, {5, 1}}},
        {8, 8, {{8, 7}, {7, 8}, {7, 7}}},
        {4, 4, {{4, 3}, {4, 5}, {3, 4}, {5, 4}, {3, 3}, {5, 3}, {3, 5}, {5, 5}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> visited;
        Neighbours::ForEach(c.x, c.y, [&visited](int x, int y) { visited.emplace_back(x, y); });
        EXPECT_EQ(visited, c.visited) << c.x << "," << c.y;
    }
}

TEST(Neighbours, CopyToFillsTheEightFlagsInOrder) {
    Neighbours n;
    n.up = n.right = n.downLeft = true;
    bool f[8] = {false, true, true, false, true, true, false, true};
    n.CopyTo(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    const bool want[8] = {true, false, false, true, false, false, true, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f[i], want[i]) << i;
}

TEST(MaskedPieces, ThePiecesOfTheMaskShowAndTheOthersHide) {
    engine::Engine eng;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    const cellfx::MaskedPiece pieces[] = {{a, 1u << 0}, {nullptr, 1u << 1}, {b, 1u << 2}, {c, 1u << 3}};
    const struct {
        uint16_t mask;
        bool a, b, c;
        uint16_t shown;  // a missing piece never reads as shown
    } cases[] = {
        {0, false, false, false, 0},          {0b1111, true, true, true, 0b1101},
        {0b0100, false, true, false, 0b0100}, {0b1001, true, false, true, 0b1001},
        {0b0010, false, false, false, 0},
    };
    for (const auto& k : cases) {
        cellfx::ShowByMask(pieces, k.mask);
        EXPECT_EQ(a->ActiveSelf(), k.a) << k.mask;
        EXPECT_EQ(b->ActiveSelf(), k.b) << k.mask;
        EXPECT_EQ(c->ActiveSelf(), k.c) << k.mask;
        EXPECT_EQ(cellfx::ShownMask(pieces), k.shown) << k.mask;
    }
}

}  // namespace
