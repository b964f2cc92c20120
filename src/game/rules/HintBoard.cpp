/*
 * Finds a move to suggest by copying the board into flat arrays of 81 cells and testing patterns
 * on the copy. Read fills the arrays and the mover list, and Deal can rearrange them to try out a
 * shuffle without touching the real blocks. Search then tries passes 1 to 4 through Sides and
 * Fits, and passes 5 and 6 through Neighbour. A cell index is x + 9 * y throughout, and the order
 * of the tables, of the movers and of the sides decides which of several possible hints is
 * returned.
 */
#include "game/rules/HintBoard.h"

#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

namespace hint {

// Each entry makes a run of five across the direction of the move, with the target as an inner
// cell. For a mover on (4,4) the first entry needs its kind on (5,3), (5,5), (5,6) and (5,7);
// stepping to (5,4) closes the run from y 3 to 7.
const std::vector<Pattern>& ColorbombPatterns() {
    static const std::vector<Pattern> k = {
        {{1, 0}, 4, {{{1, -1}, {1, 1}, {1, 2}, {1, 3}}}},
        {{1, 0}, 4, {{{1, -2}, {1, -1}, {1, 1}, {1, 2}}}},
        {{1, 0}, 4, {{{1, -3}, {1, -2}, {1, -1}, {1, 1}}}},
        {{-1, 0}, 4, {{{-1, -1}, {-1, 1}, {-1, 2}, {-1, 3}}}},
        {{-1, 0}, 4, {{{-1, -2}, {-1, -1}, {-1, 1}, {-1, 2}}}},
        {{-1, 0}, 4, {{{-1, -3}, {-1, -2}, {-1, -1}, {-1, 1}}}},
        {{0, 1}, 4, {{{-1, 1}, {1, 1}, {2, 1}, {3, 1}}}},
        {{0, 1}, 4, {{{-2, 1}, {-1, 1}, {1, 1}, {2, 1}}}},
        {{0, 1}, 4, {{{-3, 1}, {-2, 1}, {-1, 1}, {1, 1}}}},
        {{0, -1}, 4, {{{-3, -1}, {-2, -1}, {-1, -1}, {1, -1}}}},
        {{0, -1}, 4, {{{-2, -1}, {-1, -1}, {1, -1}, {2, -1}}}},
        {{0, -1}, 4, {{{-1, -1}, {1, -1}, {2, -1}, {3, -1}}}},
    };
    return k;
}

// Each entry crosses two runs of three at the target: first a T for each of the four sides, then
// an L for each.
const std::vector<Pattern>& BombPangPatterns() {
    static const std::vector<Pattern> k = {
        {{-1, 0}, 4, {{{-3, 0}, {-2, 0}, {-1, -1}, {-1, 1}}}},
        {{1, 0}, 4, {{{1, -1}, {1, 1}, {2, 0}, {3, 0}}}},
        {{0, -1}, 4, {{{-1, -1}, {1, -1}, {0, -2}, {0, -3}}}},
        {{0, 1}, 4, {{{-1, 1}, {1, 1}, {0, 2}, {0, 3}}}},
        {{0, -1}, 4, {{{-2, -1}, {-1, -1}, {0, -2}, {0, -3}}}},
        {{-1, 0}, 4, {{{-3, 0}, {-2, 0}, {-1, -1}, {-1, -2}}}},
        {{0, 1}, 4, {{{0, 3}, {0, 2}, {2, 1}, {1, 1}}}},
        {{1, 0}, 4, {{{1, 2}, {1, 1}, {3, 0}, {2, 0}}}},
    };
    return k;
}

// Runs of four across the move, the target being one of the two inner cells; two entries for each
// side.
const std::vector<Pattern>& LinebombPatterns() {
    static const std::vector<Pattern> k = {
        {{1, 0}, 3, {{{1, -1}, {1, 1}, {1, 2}}}},     {{1, 0}, 3, {{{1, -2}, {1, -1}, {1, 1}}}},
        {{-1, 0}, 3, {{{-1, -1}, {-1, 1}, {-1, 2}}}}, {{-1, 0}, 3, {{{-1, -2}, {-1, -1}, {-1, 1}}}},
        {{0, 1}, 3, {{{-1, 1}, {1, 1}, {2, 1}}}},     {{0, 1}, 3, {{{-2, 1}, {-1, 1}, {1, 1}}}},
        {{0, -1}, 3, {{{-1, -1}, {1, -1}, {2, -1}}}}, {{0, -1}, 3, {{{-2, -1}, {-1, -1}, {1, -1}}}},
    };
    return k;
}

// Runs of three, four entries for each side: the target in the middle, at either end, or in line
// with the move, as in {2, 0}, {3, 0} beyond the target {1, 0}.
const std::vector<Pattern>& PlainPatterns() {
    static const std::vector<Pattern> k = {
        {{1, 0}, 2, {{{1, -1}, {1, 1}}}},     {{-1, 0}, 2, {{{-1, 1}, {-1, -1}}}},
        {{-1, 0}, 2, {{{-1, -2}, {-1, -1}}}}, {{1, 0}, 2, {{{1, -2}, {1, -1}}}},
        {{0, 1}, 2, {{{-2, 1}, {-1, 1}}}},    {{0, -1}, 2, {{{-2, -1}, {-1, -1}}}},
        {{0, -1}, 2, {{{1, -1}, {2, -1}}}},   {{0, 1}, 2, {{{1, 1}, {2, 1}}}},
        {{0, 1}, 2, {{{-1, 1}, {1, 1}}}},     {{0, -1}, 2, {{{-1, -1}, {1, -1}}}},
        {{1, 0}, 2, {{{1, 1}, {1, 2}}}},      {{-1, 0}, 2, {{{-1, 1}, {-1, 2}}}},
        {{1, 0}, 2, {{{2, 0}, {3, 0}}}},      {{-1, 0}, 2, {{{-3, 0}, {-2, 0}}}},
        {{0, 1}, 2, {{{0, 2}, {0, 3}}}},      {{0, -1}, 2, {{{0, -3}, {0, -2}}}},
    };
    return k;
}

const std::vector<Pattern>& PassPatterns(int pass) {
    switch (pass) {
        case 1:
            return ColorbombPatterns();
        case 2:
            return BombPangPatterns();
        case 3:
            return LinebombPatterns();
        default:
            return PlainPatterns();
    }
}

// A step of 0, 0 gives None, which has no wall bit, so callers pass a real step to WallBit.
Direction StepDir(int dx, int dy) {
    if (dx < 0) return Direction::Left;
    if (dx > 0) return Direction::Right;
    if (dy < 0) return Direction::Up;
    if (dy > 0) return Direction::Down;
    return Direction::None;
}

}  // namespace hint

namespace {
// These three arrays are read by one index and must keep the same order. That order also decides
// which neighbour wins in Neighbour.
constexpr Direction kSides[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
constexpr int kSideDx[] = {-1, 1, 0, 0};
constexpr int kSideDy[] = {0, 0, -1, 1};

uint8_t WallBit(Direction d) {
    // Needs a direction value of at least 1 for the shift, and at most 8 for the bit to fit the
    // byte.
    return static_cast<uint8_t>(1u << (static_cast<int>(d) - 1));
}
bool LineOrBomb(SBlockType s) {
    return s == SBlockType::VLine || s == SBlockType::HLine || s == SBlockType::Bomb;
}
bool MovesInPatterns(BlockType t) {
    // Both tests are ranges over the enum's values, so a kind inserted between their ends is
    // excluded from the pattern passes too.
    const int k = static_cast<int>(t);
    return !(k >= static_cast<int>(BlockType::Compass) && k <= static_cast<int>(BlockType::Artifact_B)) &&
           !(k >= static_cast<int>(BlockType::DisColor_Red) &&
             k <= static_cast<int>(BlockType::DisColor_Purple));
}
bool OnBoard(int x, int y) {
    return x >= 0 && x < 9 && y >= 0 && y < 9;
}
}  // namespace

HintBoard HintBoard::Read(const GameManager& gm) {
    HintBoard board;
    board.kind.fill(-1);
    std::array<const CellData*, 81> cells{};
    bool bamboo = false;
    // All cells are read before the walls, because a wall test needs the neighbour's cell as well.
    // If no cell has an mLtype, the wall look-ups are skipped and every mask stays 0.
    for (int idx = 0; idx < 81; ++idx) {
        const CellData* cell = gm.GetCellData(idx);
        cells[static_cast<size_t>(idx)] = cell;
        bamboo |= cell && cell->mLtype != TileType::None;
    }
    for (int idx = 0; idx < 81; ++idx) {
        const CellData* cell = cells[static_cast<size_t>(idx)];
        BlockData* b = gm.GetBlockData(idx);
        board.blocks[static_cast<size_t>(idx)] = b;
        uint8_t walls = 0;
        for (int s = 0; s < 4 && bamboo; ++s) {
            const int nx = idx % 9 + kSideDx[s], ny = idx / 9 + kSideDy[s];
            if (!OnBoard(nx, ny)) continue;
            if (gm.IsLineCellisBamboo(kSides[s], cell, cells[static_cast<size_t>(nx + 9 * ny)]))
                walls |= WallBit(kSides[s]);
        }
        board.walls[static_cast<size_t>(idx)] = walls;
        if (!b || !cell) continue;
        const TileType front = cell->mFType;
        uint8_t bits = 0;
        if (front == TileType::None || front == TileType::PrisonLv1 || front == TileType::PrisonLv2) {
            bits |= kPartner;
            // Set for partners only. Other cells keep -1, so Fits can reject them by comparing
            // kinds, without looking at the bits.
            board.kind[static_cast<size_t>(idx)] = static_cast<int>(b->mType);
        }
        if (!gm.IsExistFrontTile(cell) && front != TileType::Bubble && !gm.IsCastella(b)) bits |= kTarget;
        if (b->mSType == SBlockType::ColorBomb) bits |= kColorBomb;
        if (front == TileType::None && !gm.IsDisBlock(b) && !gm.IsCastella(b)) bits |= kNeighbour;
        if (LineOrBomb(b->mSType)) bits |= kLineOrBomb | kSpecial;
        if (b->mSType == SBlockType::ColorBomb) bits |= kSpecial;
        board.bits[static_cast<size_t>(idx)] = bits;
    }
    // The moving blocks: the map being played's only, in list order.
    board.movers.reserve(81);
    for (BlockData* b : gm.mBlockDataList) {
        // The index is range-checked here because it is used to read the cell array just below.
        if (!b || b->miNo != gm.miCurFieldMapsIndex || b->miCellIdx < 0 || b->miCellIdx >= 81 ||
            gm.IsDisBlock(b))
            continue;
        const CellData* cell = cells[static_cast<size_t>(b->miCellIdx.Get())];
        if (!cell || gm.IsExistFrontTile(cell) || cell->mFType == TileType::Bubble) continue;
        uint8_t bits = 0;
        if (MovesInPatterns(b->mType) && !gm.IsCastella(b)) bits |= kMovesInPatterns;
        if (b->mSType == SBlockType::ColorBomb) bits |= kColorBombPair;
        if (LineOrBomb(b->mSType) && !gm.IsCastella(b)) bits |= kSpecialPair;
        // A block that no pass could move is left out, which keeps the loops of Search short.
        if (bits) board.movers.push_back({b->miCellIdx, static_cast<int>(b->mType), bits, b});
    }
    return board;
}

void HintBoard::Deal(const std::vector<BlockData*>& dealt, const std::vector<int>& cells) {
    // Copies are needed because the blocks trade places: with one block going from 10 to 11 and
    // another from 11 to 10, writing in place would lose the second. The walls are not copied, as
    // they belong to the cells and stay.
    std::array<int, 81> kindFrom = kind;
    std::array<uint8_t, 81> bitsFrom = bits;
    std::array<BlockData*, 81> blocksFrom = blocks;
    std::array<int, 81> moved;
    moved.fill(-1);
    for (size_t i = 0; i < dealt.size() && i < cells.size(); ++i) {
        // The old cell is read from the block itself, so Deal must run before the blocks are given
        // their new indexes.
        const int from = dealt[i]->miCellIdx, to = cells[i];
        if (from < 0 || from >= 81 || to < 0 || to >= 81) continue;
        moved[static_cast<size_t>(from)] = to;
    }
    for (int from = 0; from < 81; ++from) {
        const int to = moved[static_cast<size_t>(from)];
        if (to < 0) continue;
        kind[static_cast<size_t>(to)] = kindFrom[static_cast<size_t>(from)];
        bits[static_cast<size_t>(to)] = bitsFrom[static_cast<size_t>(from)];
        blocks[static_cast<size_t>(to)] = blocksFrom[static_cast<size_t>(from)];
    }
    // A mover follows the deal only if it is the block recorded for its cell; another block listed
    // on that cell stays where it was.
    for (Mover& m : movers)
        if (m.cell >= 0 && m.cell < 81 && moved[static_cast<size_t>(m.cell)] >= 0 &&
            blocksFrom[static_cast<size_t>(m.cell)] == m.block)
            m.cell = moved[static_cast<size_t>(m.cell)];
}

// Tests one pattern around one mover and writes the target index only on success. Mover 40 is
// (4,4); the plain entry with target {1, 0} and partners {1, -1}, {1, 1} reads cells 32 and 50 and
// answers 41.
bool HintBoard::Fits(int pass, const Mover& m, const hint::Pattern& p, int& target) const {
    const int x = m.cell % 9, y = m.cell / 9;
    for (int i = 0; i < p.count; ++i) {
        const hint::Offset o = p.partners[static_cast<size_t>(i)];
        // A negative coordinate wraps to a huge unsigned value, so the single test against 8
        // catches both edges of the board.
        const unsigned px = static_cast<unsigned>(x + o.dx), py = static_cast<unsigned>(y + o.dy);
        if (px > 8u || py > 8u || kind[px + 9 * py] != m.kind) return false;
    }
    const unsigned tx = static_cast<unsigned>(x + p.target.dx), ty = static_cast<unsigned>(y + p.target.dy);
    if (tx > 8u || ty > 8u) return false;
    const int t = static_cast<int>(tx + 9 * ty);
    const uint8_t tb = bits[static_cast<size_t>(t)];
    // Only pass 1 may swap with a colour bomb; the other passes refuse it as a target.
    if (!(tb & kTarget) || (pass != 1 && (tb & kColorBomb))) return false;
    if (walls[static_cast<size_t>(m.cell)] & WallBit(hint::StepDir(p.target.dx, p.target.dy))) return false;
    target = t;
    return true;
}

// Returns the first fitting side in the order left, right, up, down, or -1 when there is none.
int HintBoard::Neighbour(int cell, bool special) const {
    const int x = cell % 9, y = cell / 9;
    for (int s = 0; s < 4; ++s) {
        const int nx = x + kSideDx[s], ny = y + kSideDy[s];
        if (!OnBoard(nx, ny)) continue;
        const int n = nx + 9 * ny;
        const uint8_t nb = bits[static_cast<size_t>(n)];
        if (!(nb & kNeighbour) || (walls[static_cast<size_t>(cell)] & WallBit(kSides[s]))) continue;
        if (special && !(nb & kSpecial)) continue;
        return n;
    }
    return -1;
}

namespace {
// The side a pattern's target lies on, as a bit: right, left, down, up.
uint8_t TargetSide(const hint::Pattern& p) {
    // The bits must match the order of kDx and kDy in Sides (right 1, left 2, down 4, up 8), which
    // differs from that of kSides.
    return static_cast<uint8_t>(p.target.dx > 0 ? 1 : p.target.dx < 0 ? 2 : p.target.dy > 0 ? 4 : 8);
}
}  // namespace

uint8_t HintBoard::Sides(const Mover& m) const {
    static constexpr int kDx[] = {1, -1, 0, 0}, kDy[] = {0, 0, 1, -1};
    const int x = m.cell % 9, y = m.cell / 9;
    auto same = [&](int cx, int cy) { return OnBoard(cx, cy) && kind[static_cast<size_t>(cx + 9 * cy)] == m.kind; };
    uint8_t sides = 0;
    for (int s = 0; s < 4; ++s) {
        const int tx = x + kDx[s], ty = y + kDy[s];
        if (!OnBoard(tx, ty) || !(bits[static_cast<size_t>(tx + 9 * ty)] & kTarget)) continue;
        if (walls[static_cast<size_t>(m.cell)] & WallBit(hint::StepDir(kDx[s], kDy[s]))) continue;
        // One of the two is 1 and the other 0: a move to the right gives px 0, py 1, so the cells
        // above and below the target are compared.
        const int px = kDy[s] != 0, py = kDx[s] != 0;  // across the move
        const bool a1 = same(tx + px, ty + py), b1 = same(tx - px, ty - py);
        // The four ways to a run of three: the target in the middle, at either end, or followed by
        // two equal cells straight ahead.
        if ((a1 && b1) || (a1 && same(tx + 2 * px, ty + 2 * py)) || (b1 && same(tx - 2 * px, ty - 2 * py)) ||
            (same(tx + kDx[s], ty + kDy[s]) && same(tx + 2 * kDx[s], ty + 2 * kDy[s])))
            sides |= static_cast<uint8_t>(1u << s);
    }
    return sides;
}

HintResult HintBoard::Search() const {
    HintResult r;
    // Every pattern of passes 1 to 4 holds a run of three through its target that is one of the plain
    // patterns, so a side no such run reaches (aiming at a colour bomb allowed, as in pass 1) is never a
    // pattern's target: such sides, and movers with none left, are skipped.
    std::array<uint8_t, 81> sides{};
    // The sides array has 81 slots. With more movers than that pruning is switched off; the search
    // then tries every pattern and finds the same hint, only more slowly.
    const bool pruned = movers.size() <= sides.size();
    for (size_t i = 0; pruned && i < movers.size(); ++i)
        if (movers[i].bits & kMovesInPatterns) sides[i] = Sides(movers[i]);
    // The pass is the outer loop, so a run of five anywhere on the board beats a plain three of an
    // earlier mover.
    for (int pass = 1; pass <= 4; ++pass) {
        const auto& patterns = hint::PassPatterns(pass);
        for (size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            if (!(m.bits & kMovesInPatterns) || (pruned && !sides[i])) continue;
            for (const hint::Pattern& p : patterns) {
                int t = -1;
                if (pruned && !(sides[i] & TargetSide(p))) continue;
                if (!Fits(pass, m, p, t)) continue;
                const int x = m.cell % 9, y = m.cell / 9;
                r.pass = pass;
                // The partners go in first, in table order, and the mover last. Fits has already
                // proved that every one of these cells is on the board.
                for (int k = 0; k < p.count; ++k)
                    r.blocks.push_back(
                        blocks[static_cast<size_t>(x + p.partners[static_cast<size_t>(k)].dx +
                                                   9 * (y + p.partners[static_cast<size_t>(k)].dy))]);
                r.blocks.push_back(m.block);
                r.mover = m.cell;
                r.swapWith = t;
                r.moveIndex = t;
                return r;
            }
        }
    }
    for (int pass = 5; pass <= 6; ++pass) {
        const uint8_t need = pass == 5 ? kColorBombPair : kSpecialPair;
        for (const Mover& m : movers) {
            if (!(m.bits & need)) continue;
            const int n = Neighbour(m.cell, pass == 6);
            // Pass 6 looks only at the first special neighbour: if that is a colour bomb, the
            // mover is passed over.
            if (n < 0 || (pass == 6 && !(bits[static_cast<size_t>(n)] & kLineOrBomb))) continue;
            r.pass = pass;
            // moveIndex stays -1 here, since a pair has no pattern target.
            r.blocks = {m.block, blocks[static_cast<size_t>(n)]};
            r.mover = m.cell;
            r.swapWith = n;
            return r;
        }
    }
    // Reached with pass still 0, so Found answers false and the block list is empty.
    return r;
}
