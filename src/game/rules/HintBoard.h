#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/board/Direction.h"

class BlockData;
class GameManager;

// The pattern tables of the search: the target and the partners, offsets from the moving block.
namespace hint {
struct Offset {
    int dx, dy;
};
struct Pattern {
    Offset target;
    int count;
    std::array<Offset, 4> partners;
};
const std::vector<Pattern>& ColorbombPatterns();
const std::vector<Pattern>& BombPangPatterns();
const std::vector<Pattern>& LinebombPatterns();
const std::vector<Pattern>& PlainPatterns();
// The patterns of pass 1..4.
const std::vector<Pattern>& PassPatterns(int pass);
// Left, Right, Up or Down for a step of one cell.
Direction StepDir(int dx, int dy);
}  // namespace hint

// What a hint search found: the pass that answered (1..6, 0 for none), the blocks to show in the
// order they are shown, the moving block's cell and the cell it swaps with (in passes 5 and 6 the
// neighbour's), and the target cell a pattern set (-1 in passes 5 and 6).
struct HintResult {
    int pass = 0;
    std::vector<BlockData*> blocks;
    int mover = -1;
    int swapWith = -1;
    int moveIndex = -1;

    bool Found() const { return pass != 0; }
    bool operator==(const HintResult&) const = default;
};

// The board as the hint search reads it, read once per search: per cell the first live block's kind,
// special kind and what the pattern fit asks of the cell and the block, the bamboo walls toward each
// neighbour, and the blocks of the map being played that may move, in list order. Search answers as the
// search through the board's look-ups does (RulesState::SearchHintReference).
//
//   HintBoard board = HintBoard::Read(gm);
//   HintResult hint = board.Search();
class HintBoard {
  public:
    enum CellBit : uint8_t {
        kPartner = 1 << 0,     // a block under no front tile or a prison
        kTarget = 1 << 1,      // a block that is no castella on an uncovered cell without a bubble
        kColorBomb = 1 << 2,   // the block is a colour bomb
        kNeighbour = 1 << 3,   // a block that is no blocker or castella on a cell without a front tile
        kSpecial = 1 << 4,     // the block is a line bomb, a bomb or a colour bomb
        kLineOrBomb = 1 << 5,  // the block is a line bomb or a bomb
    };
    enum MoverBit : uint8_t {
        kMovesInPatterns = 1 << 0,  // passes 1 to 4
        kColorBombPair = 1 << 1,    // pass 5
        kSpecialPair = 1 << 2,      // pass 6
    };
    struct Mover {
        int cell = 0;
        int kind = 0;
        uint8_t bits = 0;
        BlockData* block = nullptr;
    };

    static HintBoard Read(const GameManager& gm);
    HintResult Search() const;
    // The board with the blocks given on the cells given (a deal): each block takes its own kind and
    // special kind to its new cell. Every cell given and every block's old cell hold no front tile.
    void Deal(const std::vector<BlockData*>& blocks, const std::vector<int>& cells);

    std::array<int, 81> kind{};           // the partner kind: the block's kind when kPartner, else -1
    std::array<uint8_t, 81> bits{};       // CellBit
    std::array<uint8_t, 81> walls{};      // bit d-1: a bamboo wall toward the neighbour in direction d
    std::array<BlockData*, 81> blocks{};  // the first live block of the cell
    std::vector<Mover> movers;

  private:
    bool Fits(int pass, const Mover& m, const hint::Pattern& p, int& target) const;
    int Neighbour(int cell, bool special) const;
    // The sides (right, left, down, up as bits 0..3) the mover reaches a run of three on.
    uint8_t Sides(const Mover& m) const;
};
