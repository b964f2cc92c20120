#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/Direction.h"

class GameManager;

namespace app {

// A swap the bot makes: the dragged block's cell on the map being played and the drag's direction.
struct BotSwap {
    int idx = 0;
    Direction dir = Direction::None;
    bool operator==(const BotSwap&) const = default;
};

// The cell a swap's block goes to; -1 off the board.
int SwapTarget(const BotSwap& swap);
const char* DirName(Direction dir);
// "4,5 Right"
std::string SwapText(const BotSwap& swap);

// The board of the map being played read as plain values, all the bot decides on and all a replay
// checks: per cell the block's kind and special (-1 and 0 without a block), the kind a match sees, the
// back and front tiles; the moves left, the score earned and each mission slot's block counter.
struct BotBoard {
    std::array<int, 81> kind{};
    std::array<int, 81> special{};
    std::array<int, 81> match{};
    std::array<int, 81> back{};
    std::array<int, 81> front{};
    int map = 0;
    int movesLeft = 0;
    int score = 0;
    std::array<int, 3> missions{};

    static BotBoard Read(const GameManager& gm);
    // Nine rows of nine cells, top row first, then a line of the counters. A cell is two characters:
    // the block's kind ('.' none, '0'..'5' the six colours, 'K' a colour bomb, 'X' any other kind) and
    // its special ('-' none, 'v' 'h' 'b' 'c' 'k'), '#' '#' for a cell that holds no block at all.
    std::string Picture() const;
    // FNV-1a over every value above.
    uint64_t Hash() const;
};

// The swaps of the board the game would take as a move: IsPossibleSwap allows it with a block on both
// cells, and it makes a special pair or lines up three of one kind. Right and Down of each cell in cell
// order, each pair once.
std::vector<BotSwap> MovesOnBoard(const GameManager& gm, const BotBoard& board);

// Three of one kind in a line through cell idx on the match kinds.
bool LinesUpAt(const std::array<int, 81>& match, int idx);

}  // namespace app
