/*
 * Turns the live game board into plain arrays that the bot can copy, hash, print and search for
 * moves. Read takes the snapshot, Picture and Hash reduce it to text and to one number, and
 * MovesOnBoard tries swaps on copies of the match layer, which LinesUpAt checks for runs. Cells
 * are numbered row by row as x + 9 * y. MovesOnBoard mixes the snapshot with live queries, so the
 * board passed in has to be read from the same manager in its present state.
 */
#include "app/bot/BotBoard.h"

#include <algorithm>

#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

namespace app {

// The edge tests stop a swap from wrapping into another row: cell 8 is x 8, y 0, so Right gives -1
// and not 9, while Down gives 17.
int SwapTarget(const BotSwap& swap) {
    const int x = swap.idx % 9, y = swap.idx / 9;
    switch (swap.dir) {
        case Direction::Left:
            return x > 0 ? swap.idx - 1 : -1;
        case Direction::Right:
            return x < 8 ? swap.idx + 1 : -1;
        case Direction::Up:
            return y > 0 ? swap.idx - 9 : -1;
        case Direction::Down:
            return y < 8 ? swap.idx + 9 : -1;
        case Direction::None:
            break;
    }
    return -1;
}

// The table is indexed by the enum's value, so its order has to follow Direction's. Replay files
// store these names and are parsed by comparing with them.
const char* DirName(Direction dir) {
    static const char* const kNames[] = {"None", "Left", "Right", "Up", "Down"};
    const int i = static_cast<int>(dir);
    return i >= 0 && i <= 4 ? kNames[i] : "None";
}

std::string SwapText(const BotSwap& swap) {
    return std::to_string(swap.idx % 9) + "," + std::to_string(swap.idx / 9) + " " + DirName(swap.dir);
}

BotBoard BotBoard::Read(const GameManager& gm) {
    BotBoard b;
    b.map = gm.miCurFieldMapsIndex;
    for (int idx = 0; idx < 81; ++idx) {
        const size_t i = static_cast<size_t>(idx);
        const CellData* cell = gm.GetCellData(idx);
        b.back[i] = cell ? static_cast<int>(cell->mBType) : -1;
        b.front[i] = cell ? static_cast<int>(cell->mFType) : -1;
        const BlockData* block = gm.GetBlockData(idx);
        b.kind[i] = block ? static_cast<int>(block->mType) : -1;
        b.special[i] = block ? static_cast<int>(block->mSType) : 0;
        b.match[i] = gm.MatchKind(idx % 9, idx / 9);
        // Has to come after the kind is set, as it overrides it: -2 marks a cell that can take no
        // block, -1 one that merely has none.
        if (!cell || !gm.IsPossibleBlockInCell(cell)) b.kind[i] = -2;
    }
    b.movesLeft = gm.miMoveCount;
    b.score = gm.miTargetScore;
    for (int s = 0; s < 3; ++s) b.missions[static_cast<size_t>(s)] = gm.GetMissionBlockCount(s);
    return b;
}

namespace {
char KindChar(int kind) {
    if (kind == -2) return '#';
    if (kind < 0) return '.';
    // Integer division folds six kinds in a row into one digit: 7 to 12 all give '1'.
    if (kind >= static_cast<int>(BlockType::RedBlock) && kind <= static_cast<int>(BlockType::PurpleBlock_E))
        return static_cast<char>('0' + (kind - 1) / 6);
    if (kind == static_cast<int>(BlockType::Bomb01)) return 'K';
    return 'X';
}
char SpecialChar(int kind, int special) {
    if (kind == -2) return '#';
    static const char kChars[] = {'-', 'v', 'h', 'b', 'c', 'k', 'e'};
    return special >= 0 && special <= 6 ? kChars[special] : '?';
}
}  // namespace

std::string BotBoard::Picture() const {
    std::string out;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const size_t i = static_cast<size_t>(x + 9 * y);
            if (x > 0) out += ' ';
            out += KindChar(kind[i]);
            out += SpecialChar(kind[i], special[i]);
        }
        out += '\n';
    }
    out += "map " + std::to_string(map) + " moves " + std::to_string(movesLeft) + " score " +
           std::to_string(score) + " missions " + std::to_string(missions[0]) + "," +
           std::to_string(missions[1]) + "," + std::to_string(missions[2]) + "\n";
    return out;
}

uint64_t BotBoard::Hash() const {
    uint64_t h = 1469598103934665603ull;
    // Takes the low byte first by shifting, so the hash does not depend on the machine's byte
    // order.
    auto mix = [&h](int v) {
        const auto u = static_cast<uint32_t>(v);
        for (int s = 0; s < 32; s += 8) {
            h ^= (u >> s) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // The order of the layers and counters is part of the result; changing it makes the hashes in
    // saved replays differ.
    for (const auto* layer : {&kind, &special, &match, &back, &front})
        for (int v : *layer) mix(v);
    mix(map);
    mix(movesLeft);
    mix(score);
    for (int v : missions) mix(v);
    return h;
}

bool LinesUpAt(const std::array<int, 81>& match, int idx) {
    const int x = idx % 9, y = idx / 9;
    const int k = match[static_cast<size_t>(idx)];
    // Match kind 0 lines up with nothing, so three such cells in a row are no run.
    if (k == 0) return false;
    auto same = [&](int cx, int cy) {
        return cx >= 0 && cx < 9 && cy >= 0 && cy < 9 && match[static_cast<size_t>(cx + 9 * cy)] == k;
    };
    // Both counts start at 1 for the cell itself and grow outwards until same() fails, at another
    // kind or the edge. With equal kinds at x 3, 4 and 6 around a cell at x 5, across ends at 4.
    int across = 1, down = 1;
    for (int d = 1; same(x - d, y); ++d) ++across;
    for (int d = 1; same(x + d, y); ++d) ++across;
    for (int d = 1; same(x, y - d); ++d) ++down;
    for (int d = 1; same(x, y + d); ++d) ++down;
    return across >= 3 || down >= 3;
}

std::vector<BotSwap> MovesOnBoard(const GameManager& gm, const BotBoard& board) {
    std::vector<BotSwap> out;
    for (int idx = 0; idx < 81; ++idx) {
        const BlockData* a = gm.GetBlockData(idx);
        if (!a) continue;
        // Left and Up would only repeat pairs: Left from cell 5 is the same exchange as Right from
        // cell 4.
        for (Direction dir : {Direction::Right, Direction::Down}) {
            int next = 0;
            if (!gm.IsPossibleSwap(idx, dir, next)) continue;
            const BlockData* b = gm.GetBlockData(next);
            if (!b) continue;
            // A special pair counts without any run, so it is taken before the line test; the
            // continue keeps it from being listed twice.
            if (GameManager::ClassifyPair(*a, *b) != SPangType::None) {
                out.push_back({idx, dir});
                continue;
            }
            // A fresh copy for each candidate leaves the snapshot unswapped. Both ends are tested
            // because the run may form around either of the two blocks.
            std::array<int, 81> swapped = board.match;
            std::swap(swapped[static_cast<size_t>(idx)], swapped[static_cast<size_t>(next)]);
            if (LinesUpAt(swapped, idx) || LinesUpAt(swapped, next)) out.push_back({idx, dir});
        }
    }
    return out;
}

}  // namespace app
