// The hint search and the shuffle. The search the loop runs reads the board once into a HintBoard and
// runs the six passes on it; the same search through the board's look-ups (SearchHintReference and the
// four pattern searches) stays as its reference. Both walk only the blocks of the map being played.
//
// The shuffle always ends: a deal is kept only when the layout it gives holds a hint or a run, checked
// on the new assignment before any block moves; after kShuffleDealTries deals without one a
// constructive deal stands three blocks of one kind where one swap lines them up; when not even that
// gives a move the stage ends as failed instead of shuffling again.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/rules/HintBoard.h"
#include "game/rules/RulesState.h"
#include "tween/Ease.h"
#include "tween/TransformTweens.h"

namespace {
constexpr int kShuffleExchanges = 500;
constexpr float kShuffleDealDelay = 0.6f;
constexpr float kShuffleGlide = 0.2f;
// Upper bound on the layouts the constructive deal tests, so that a board with no possible move
// still comes to an end.
constexpr int kConstructAttempts = 4096;

// ColorBomb is left out on purpose of the passes: callers that accept one test for it separately.
bool LineOrBomb(SBlockType s) {
    return s == SBlockType::VLine || s == SBlockType::HLine || s == SBlockType::Bomb;
}
// Tests two ranges of the enum by number, so it depends on the order of BlockType: a value added
// between the ends of a range counts as unmovable too.
bool NeverMoves(BlockType t) {
    const int k = static_cast<int>(t);
    return (k >= static_cast<int>(BlockType::Compass) && k <= static_cast<int>(BlockType::Artifact_B)) ||
           (k >= static_cast<int>(BlockType::DisColor_Red) &&
            k <= static_cast<int>(BlockType::DisColor_Purple));
}

// A run of three of one kind on the kinds a match pass sees (0: none).
bool HasRun(const std::array<int, 81>& k) {
    // Cells are numbered x + 9 * y. A run is looked for from its left or top cell, so a start at 6
    // is the last that fits, covering 6, 7 and 8.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int c = k[static_cast<size_t>(x + 9 * y)];
            if (c == 0) continue;
            if (x <= 6 && k[static_cast<size_t>(x + 1 + 9 * y)] == c &&
                k[static_cast<size_t>(x + 2 + 9 * y)] == c)
                return true;
            if (y <= 6 && k[static_cast<size_t>(x + 9 * (y + 1))] == c &&
                k[static_cast<size_t>(x + 9 * (y + 2))] == c)
                return true;
        }
    return false;
}
}  // namespace

// --- The reference search, through the board's look-ups ---------------------------------------------

bool RulesState::IsHintMover(const BlockData* b) const {
    // Tells whether a block may be the one that is swapped in passes 1 to 4: it needs a cell
    // without a front tile or bubble and a kind that can move.
    const GameManager& gm = Hub();
    if (!b || gm.IsDisBlock(b) || b->miCellIdx < 0) return false;
    const CellData* cell = gm.GetCellData(b->miCellIdx);
    if (!cell || gm.IsExistFrontTile(cell) || cell->mFType == TileType::Bubble) return false;
    return !NeverMoves(b->mType) && !gm.IsCastella(b);
}

// Tries the pass's patterns in order around the block and returns the partners of the first that
// fits, without the block itself; empty means none fits. The cell to swap into is not returned but
// left in the manager through SetHintMoveIndex, where SearchHintReference picks it up straight
// afterwards.
std::vector<BlockData*> RulesState::FitHintPattern(int pass, BlockData* block) {
    GameManager& gm = Hub();
    std::vector<BlockData*> found;
    const CellData* own = gm.GetCellData(block->miCellIdx);
    if (!own) return found;
    const int x = own->miX, y = own->miY;
    for (const hint::Pattern& p : hint::PassPatterns(pass)) {
        const int tx = x + p.target.dx, ty = y + p.target.dy;
        if (!GameManager::IsValidCellIndex(tx, ty)) continue;
        bool fits = true;
        // Partners gathered for a pattern that failed halfway must not leak into the next one.
        found.clear();
        for (int i = 0; i < p.count && fits; ++i) {
            const int px = x + p.partners[static_cast<size_t>(i)].dx,
                      py = y + p.partners[static_cast<size_t>(i)].dy;
            if (!GameManager::IsValidCellIndex(px, py)) {
                fits = false;
                break;
            }
            const int pi = GameManager::GetIdx(px, py);
            BlockData* pb = gm.GetBlockData(pi);
            const CellData* pc = gm.GetCellData(pi);
            // Partners stay where they are, so a prison tile on them does no harm. The target cell
            // is tested more strictly below, because its block has to move.
            fits = pb && pc &&
                   (pc->mFType == TileType::None || pc->mFType == TileType::PrisonLv1 ||
                    pc->mFType == TileType::PrisonLv2) &&
                   pb->mType == block->mType;
            if (fits) found.push_back(pb);
        }
        if (!fits) continue;
        const int ti = GameManager::GetIdx(tx, ty);
        const BlockData* tb = gm.GetBlockData(ti);
        const CellData* tc = gm.GetCellData(ti);
        if (!tb || !tc || gm.IsExistFrontTile(tc) || tc->mFType == TileType::Bubble) continue;
        // Pass 1 alone may swap with a colour bomb; in the later passes such a target is skipped.
        if (pass != 1 && tb->mSType == SBlockType::ColorBomb) continue;
        // Bamboo on the line between the two cells rules out the swap, though both cells pass
        // their own tests.
        if (IsLineCellisBamboo(hint::StepDir(p.target.dx, p.target.dy), own, tc)) continue;
        if (gm.IsCastella(tb)) continue;
        gm.SetHintMoveIndex(ti);
        return found;
    }
    found.clear();
    return found;
}

std::vector<BlockData*> RulesState::GetColorbombHintBlockList(BlockData* block) {
    return FitHintPattern(1, block);
}

std::vector<BlockData*> RulesState::GetBombPangHintBlockList(BlockData* block) {
    return FitHintPattern(2, block);
}

std::vector<BlockData*> RulesState::GetLinebombHintBlockList(BlockData* block) {
    return FitHintPattern(3, block);
}

std::vector<BlockData*> RulesState::GetHintBlockList(BlockData* block) {
    return FitHintPattern(4, block);
}

// Returns the first neighbour that can be swapped with, looking left, right, up, then down, or
// null. With bSBlock the neighbour must also be a line, a bomb or a colour bomb.
BlockData* RulesState::IsExistBlockInAllSides(const CellData* cell, bool bSBlock) const {
    const GameManager& gm = Hub();
    if (!cell) return nullptr;
    static constexpr Direction kSides[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    static constexpr int kDx[] = {-1, 1, 0, 0};
    static constexpr int kDy[] = {0, 0, -1, 1};
    for (int s = 0; s < 4; ++s) {
        const int nx = cell->miX + kDx[s], ny = cell->miY + kDy[s];
        if (!GameManager::IsValidCellIndex(nx, ny)) continue;
        const int ni = GameManager::GetIdx(nx, ny);
        const CellData* nc = gm.GetCellData(ni);
        BlockData* nb = gm.GetBlockData(ni);
        if (!nc || nc->mFType != TileType::None || !nb || gm.IsDisBlock(nb)) continue;
        if (IsLineCellisBamboo(kSides[s], cell, nc) || gm.IsCastella(nb)) continue;
        if (bSBlock && !LineOrBomb(nb->mSType) && nb->mSType != SBlockType::ColorBomb) continue;
        return nb;
    }
    return nullptr;
}

// The passes run in order of worth to the search and the first fit ends it, so a pass 2 fit on the
// last block wins over a pass 3 fit on the first. Passes 1 to 4 fit patterns, pass 5 pairs a
// colour bomb with a neighbour, and pass 6 pairs two lines or bombs.
HintResult RulesState::SearchHintReference() {
    GameManager& gm = Hub();
    HintResult r;
    // The list may change under a caller's feet: walk a copy of the map being played's blocks.
    std::vector<BlockData*> blocks;
    for (BlockData* b : gm.mBlockDataList)
        if (b && b->miNo == gm.miCurFieldMapsIndex) blocks.push_back(b);
    for (int pass = 1; pass <= 4; ++pass)
        for (BlockData* b : blocks) {
            if (!IsHintMover(b)) continue;
            std::vector<BlockData*> partners = FitHintPattern(pass, b);
            if (partners.empty()) continue;
            r.pass = pass;
            r.blocks = std::move(partners);
            r.blocks.push_back(b);
            r.mover = b->miCellIdx;
            // FitHintPattern has just stored the target cell here; reading it later could give the
            // target of another call.
            r.swapWith = r.moveIndex = gm.iHintMoveIndex;
            return r;
        }
    for (int pass = 5; pass <= 6; ++pass)
        for (BlockData* b : blocks) {
            if (!b || gm.IsDisBlock(b) || b->miCellIdx < 0) continue;
            if (pass == 5 ? b->mSType != SBlockType::ColorBomb : (!LineOrBomb(b->mSType) || gm.IsCastella(b)))
                continue;
            const CellData* cell = gm.GetCellData(b->miCellIdx);
            if (!cell || gm.IsExistFrontTile(cell) || cell->mFType == TileType::Bubble) continue;
            BlockData* n = IsExistBlockInAllSides(cell, pass == 6);
            // The side search may hand back a colour bomb, which pass 6 does not count as a
            // partner.
            if (!n || gm.IsDisBlock(n) || (pass == 6 && !LineOrBomb(n->mSType))) continue;
            r.pass = pass;
            r.blocks = {b, n};
            r.mover = b->miCellIdx;
            r.swapWith = n->miCellIdx;
            return r;
        }
    return r;
}

// --- The search the loop runs --------------------------------------------------------------------------

HintResult RulesState::FindHint() const {
    // Only looks: nothing is lit and no block changes until the result is given to ShowHint.
    return HintBoard::Read(Hub()).Search();
}

void RulesState::ShowHint(const HintResult& hint) {
    GameManager& gm = Hub();
    if (hint.moveIndex >= 0) gm.SetHintMoveIndex(hint.moveIndex);
    // Two blocks mean a swap of special blocks, as passes 5 and 6 report it: each one is shown
    // moving towards the other. Longer lists are pattern hints and are lit without a direction.
    if (hint.blocks.size() == 2) {
        BlockData* a = hint.blocks[0];
        BlockData* b = hint.blocks[1];
        const CellData* ca = gm.GetCellData(a->miCellIdx);
        const CellData* cb = gm.GetCellData(b->miCellIdx);
        if (!ca || !cb) return;
        a->EnableHint(GameManager::CheckHintBlockMoveDir(ca->miX, ca->miY, cb->miX, cb->miY));
        b->EnableHint(GameManager::CheckHintBlockMoveDir(cb->miX, cb->miY, ca->miX, ca->miY));
        return;
    }
    for (BlockData* b : hint.blocks) b->EnableHint(Direction::None);
}

bool RulesState::SearchHintBlock() {
    const HintResult hint = FindHint();
    if (!hint.Found()) return false;
    ShowHint(hint);
    return true;
}

// --- The shuffle ---------------------------------------------------------------------------------------

std::vector<BlockData*> RulesState::PickShuffleBlock() const {
    // Picks the blocks whose cells are dealt out again. A block left out keeps its cell, and that
    // cell is not open to the others either, since the deal only permutes the cells of the picked
    // blocks.
    const GameManager& gm = Hub();
    std::vector<BlockData*> picked;
    for (BlockData* b : gm.mBlockDataList) {
        if (!b || b->miNo != gm.miCurFieldMapsIndex || b->miCellIdx < 0) continue;
        if (b->mType == BlockType::Artifact || b->mType == BlockType::Artifact_B || gm.IsDisBlock(b))
            continue;
        const int k = static_cast<int>(b->mType);
        if (k >= static_cast<int>(BlockType::DisColor_Red) &&
            k <= static_cast<int>(BlockType::DisColor_Purple))
            continue;
        if (gm.IsCastella(b)) continue;
        const CellData* cell = gm.GetCellData(b->miCellIdx);
        // A cell with any tile on it, prison included, keeps its block.
        if (!cell || cell->mFType != TileType::None) continue;
        // One block a cell: a second one on the same cell (never on a still board) keeps its place.
        if (gm.GetBlockData(b->miCellIdx) != b) continue;
        picked.push_back(b);
    }
    return picked;
}

// Tests a deal without moving anything: picked[i] is to stand on cells[i], while its miCellIdx
// still names the old cell. The layout passes when it holds a run, which matches by itself, or a
// hint.
bool RulesState::DealHasMove(const HintBoard& board, const std::array<int, 81>& kinds,
                             const std::vector<BlockData*>& picked, const std::vector<int>& cells) const {
    std::array<int, 81> dealt = kinds;
    // Reads from kinds and writes to dealt, so a cell already overwritten is not read again. With
    // blocks on cells 10 and 11 of kinds 1 and 2 and cells {11, 10}, dealt[11] becomes 1 and
    // dealt[10] becomes 2.
    for (size_t i = 0; i < picked.size(); ++i)
        dealt[static_cast<size_t>(cells[i])] = kinds[static_cast<size_t>(picked[i]->miCellIdx.Get())];
    if (HasRun(dealt)) return true;
    // The deal is made on a copy, because the same board serves the next try.
    HintBoard after = board;
    after.Deal(picked, cells);
    return after.Search().Found();
}

// Finds a new cell for each picked block: deal.cells[i] belongs to picked[i]. It starts as the
// blocks' own cells and is changed by swaps alone, so it stays a permutation and no two blocks can
// get the same cell. Random deals come first, then the constructive one; deal.ok is set just where
// DealHasMove has passed the layout.
RulesState::ShuffleDeal RulesState::DealShuffle(const std::vector<BlockData*>& picked) const {
    const GameManager& gm = Hub();
    ShuffleDeal deal;
    const int n = static_cast<int>(picked.size());
    if (n == 0) return deal;
    const HintBoard board = HintBoard::Read(gm);
    std::array<int, 81> kinds{};
    for (int idx = 0; idx < 81; ++idx) kinds[static_cast<size_t>(idx)] = MatchKind(idx % 9, idx / 9);

    deal.cells.reserve(picked.size());
    for (BlockData* b : picked) deal.cells.push_back(b->miCellIdx);
    for (deal.tries = 1; deal.tries <= kShuffleDealTries; ++deal.tries) {
        // Each try goes on from the order the last one left. Drawing the same index twice is a
        // harmless swap with itself, so a single block works too.
        for (int i = 0; i < kShuffleExchanges; ++i) {
            const int a = engine::Random::Range(0, n);
            const int b = engine::Random::Range(0, n);
            std::swap(deal.cells[static_cast<size_t>(a)], deal.cells[static_cast<size_t>(b)]);
        }
        if (DealHasMove(board, kinds, picked, deal.cells)) {
            deal.ok = true;
            return deal;
        }
    }
    // The loop runs out with the counter one past the limit; this puts it back to the number of
    // tries made.
    deal.tries = kShuffleDealTries;

    // Constructive: three blocks of one kind on a mover's cell and two partners' cells of a plain
    // pattern, the rest as the last deal left them. Kinds in list order, cells in board order.
    std::vector<int> pickedCell(81, -1);  // the cell's index in the deal, for the picked cells
    for (int i = 0; i < n; ++i)
        pickedCell[static_cast<size_t>(picked[static_cast<size_t>(i)]->miCellIdx.Get())] = i;
    std::vector<BlockType> tried;
    int attempts = 0;
    for (int first = 0; first < n; ++first) {
        const BlockType kind = picked[static_cast<size_t>(first)]->mType;
        // PickShuffleBlock does not ask NeverMoves, so it is asked here: such a kind could not
        // make the swap from the mover's cell. Each kind is tried once, at its first block in the
        // list.
        if (NeverMoves(kind) || std::find(tried.begin(), tried.end(), kind) != tried.end()) continue;
        tried.push_back(kind);
        std::vector<int> same;
        // Starting at first misses none, since an earlier block of this kind would already have
        // put it in tried.
        for (int i = first; i < n && same.size() < 3; ++i)
            if (picked[static_cast<size_t>(i)]->mType == kind) same.push_back(i);
        if (same.size() < 3) continue;
        // m is the cell for the mover, with column m % 9 and row m / 9: cell 40 is column 4, row
        // 4.
        for (int m = 0; m < 81; ++m) {
            if (pickedCell[static_cast<size_t>(m)] < 0) continue;
            for (const hint::Pattern& p : hint::PlainPatterns()) {
                const int px0 = m % 9 + p.partners[0].dx, py0 = m / 9 + p.partners[0].dy;
                const int px1 = m % 9 + p.partners[1].dx, py1 = m / 9 + p.partners[1].dy;
                if (!GameManager::IsValidCellIndex(px0, py0) || !GameManager::IsValidCellIndex(px1, py1))
                    continue;
                const int want[3] = {m, GameManager::GetIdx(px0, py0), GameManager::GetIdx(px1, py1)};
                // Partner cells must be among the picked ones, as no block can be dealt to another
                // cell.
                if (pickedCell[static_cast<size_t>(want[1])] < 0 ||
                    pickedCell[static_cast<size_t>(want[2])] < 0)
                    continue;
                // Past the limit the deal goes back without ok, and ShuffleBlock ends the stage.
                if (++attempts > kConstructAttempts) return deal;
                std::vector<int> cells = deal.cells;
                for (int j = 0; j < 3; ++j) {
                    auto at = std::find(cells.begin(), cells.end(), want[j]);
                    // Swapping instead of assigning keeps the permutation. With cells {5, 6, 7,
                    // 8}, the first three blocks of the kind and wanted cells {8, 5, 6}, the steps
                    // give {8, 6, 7, 5}, {8, 5, 7, 6} and {8, 5, 6, 7}; an entry placed earlier is
                    // not moved again.
                    std::iter_swap(cells.begin() + same[static_cast<size_t>(j)], at);
                }
                // Three blocks in place do not yet prove a move: the cell to swap into may be
                // empty, covered or behind bamboo, so the layout goes through the same test as a
                // random deal.
                if (DealHasMove(board, kinds, picked, cells)) {
                    deal.cells = std::move(cells);
                    deal.constructed = true;
                    deal.ok = true;
                    return deal;
                }
            }
        }
    }
    return deal;
}

// Settles the new layout first, then shows it: the picked blocks shake, and after
// kShuffleDealDelay they take their new cells and glide there. Hints are put out at the start,
// since they belong to the old layout.
void RulesState::ShuffleBlock() {
    GameManager& gm = Hub();
    gm.TraceStep("ShuffleBlock");
    mfElapseTime_ShowHint = 0.0f;
    mbShowHintCheck = false;
    for (BlockData* b : gm.mBlockDataList) b->DisableHint();

    std::vector<BlockData*> picked = PickShuffleBlock();
    ShuffleDeal deal = DealShuffle(picked);
    // Reached before any block shakes or moves, so the board stays as it was when the stage ends
    // as failed.
    if (!deal.ok) {
        mGameState = GameState::ResultFail;
        StageFailed("no possible move");
        gm.ShowNoMovesPopup();
        return;
    }
    engine::LogDebug(deal.constructed ? std::string("Shuffle: constructed")
                                      : "Shuffle: dealt in " + std::to_string(deal.tries) + " tries");
    cellfx::PlayEffect("Effect_BlockShuffle");
    for (BlockData* b : picked) b->StartShakeBlockObj();

    // Runs after this method has returned, so the blocks and cells are captured by value.
    gm.mStageTimers.DelayedCall(kShuffleDealDelay, &gm, [picked, cells = deal.cells] {
        GameManager* g = GameManager::Instance();
        if (!g) return;
        for (size_t i = 0; i < picked.size(); ++i) {
            BlockData* b = picked[i];
            // A block may have gone during the shake; it is passed over and the others still take
            // their own cells.
            if (b->mState == BlockData::BlockState::None) continue;
            // The cell index changes at once while the object takes kShuffleGlide seconds to
            // arrive, so look-ups by index already see the new layout during the glide.
            b->miCellIdx = cells[i];
            b->StopShakeBlock();
            const CellData* cell = g->GetCellData(b->miNo, cells[i]);
            if (!cell) continue;
            engine::GameObject* obj = b->GetGameObject();
            const std::string name = "Block_" + std::to_string(cell->miX) + "x" + std::to_string(cell->miY);
            auto glide = g->mStageTimers.Own(
                engine::tween::TransformTweens::Move(obj, cell->WorldPos(), kShuffleGlide));
            // Without a glide there is no completion to wait for, so the object gets its new name
            // now.
            if (!glide) {
                obj->SetName(name);
                continue;
            }
            glide->SetEase(engine::tween::Ease::InOutQuad);
            // The glide can outlast the block, so the raw object pointer is used at the end only
            // while the block's token has not expired.
            std::weak_ptr<char> life = b->LifeToken();
            glide->OnComplete([obj, name, life] {
                if (!life.expired()) obj->SetName(name);
            });
        }
    });
}
