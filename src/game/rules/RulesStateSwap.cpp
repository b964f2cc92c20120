// The swap of two neighbouring blocks: whether a pair may swap, the special pair it makes, the start of
// both moves, and the one request through which a drag, the developer driver and the tests ask for a
// swap.
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/rules/RulesState.h"

namespace {
using BS = BlockData::BlockState;

bool IsLine(SBlockType s) {
    return s == SBlockType::VLine || s == SBlockType::HLine;
}

// One step on the grid: Left x - 1, Right x + 1, Up y - 1, Down y + 1.
bool Step(Direction dir, int& x, int& y) {
    switch (dir) {
        case Direction::Left:
            --x;
            return true;
        case Direction::Right:
            ++x;
            return true;
        case Direction::Up:
            --y;
            return true;
        case Direction::Down:
            ++y;
            return true;
        default:
            return false;
    }
}
}  // namespace

// --- The request ---------------------------------------------------------------------------------------

bool RulesState::IsSwapInputOpen() const {
    const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
    if (curtain && curtain->isLoading) return false;
    if (mbStageComplete || mGameState != GameState::InputWait || isMoveConunt || mbSwapSkillPending)
        return false;
    // The rest's mission check (and time bombs) has run: a swap made at once cannot skip it.
    if (!mbCheckMission) return false;
    if (const FieldUI* field = Hub().mFieldUI.Get()) {
        for (bool armed : field->mabSK_Enable)
            if (armed) return false;
        if (field->bShowMission) return false;
    }
    return true;
}

bool RulesState::RequestSwap(BlockData* block, Direction dir) {
    if (mGameState != GameState::InputWait || !block) return false;
    // A hint still wobbling ends before the blocks move (the wobble puts a block back where it began).
    if (mbShowHintCheck) HintClear(mbHintPause);
    if (!BlockData_Swap(block, dir)) return false;
    mGameState = GameState::DragWait;
    miDragMove = 2;
    block->mState = BS::CheckMove;
    Hub().SetAllBlockState(BS::CheckMove, 0.0f);
    return true;
}

// --- The swap ------------------------------------------------------------------------------------------

SPangType RulesState::ClassifyPair(const BlockData& a, const BlockData& b) {
    using S = SBlockType;
    const S A = a.mSType, B = b.mSType;
    if (A == S::None && B == S::None) return SPangType::None;
    if (IsLine(A) && IsLine(B)) return SPangType::LineX2;
    if (A == S::Bomb && B == S::Bomb) return SPangType::BombX2;
    if ((IsLine(A) && B == S::Bomb) || (A == S::Bomb && IsLine(B))) return SPangType::LineBomb;
    if ((IsLine(A) && B == S::ColorBomb) || (A == S::ColorBomb && IsLine(B))) return SPangType::LineColorBomb;
    if ((A == S::Bomb && B == S::ColorBomb) || (A == S::ColorBomb && B == S::Bomb))
        return SPangType::BombColorBomb;
    if (A == S::ColorBomb && B == S::ColorBomb) return SPangType::ColorBombX2;
    if ((A == S::ColorBomb && B == S::None) || (A == S::None && B == S::ColorBomb)) {
        // Colour blocks and colour bombs only, not a blocker.
        const int ka = static_cast<int>(a.mType), kb = static_cast<int>(b.mType);
        return ka <= static_cast<int>(BlockType::Bomb01) && kb <= static_cast<int>(BlockType::Bomb01)
                   ? SPangType::ColorBomb
                   : SPangType::None;
    }
    return SPangType::None;
}

bool RulesState::BlockData_Swap(BlockData* block, Direction dir) {
    GameManager& gm = Hub();
    if (!block || block->miCellIdx < 0) return false;
    const int from = block->miCellIdx;
    miGoBackIdx = from;
    mGoBackDir = dir;
    // While a blast runs no block moves: the swap could never arrive.
    if (iSpecialPang > 0 || gm.iColorBombPang > 0) return false;
    int next = 0;
    if (!IsPossibleSwap(from, dir, next)) return false;
    BlockData* other = gm.GetBlockData(next);
    if (!other) return false;
    mSPang = ClassifyPair(*block, *other);
    block->miMoveIdx = next;
    other->miMoveIdx = from;
    miMovedIdx1 = next;
    miMovedIdx2 = from;
    auto start = [](BlockData* b) {
        b->mState = BS::CheckMove;
        b->Move(true);
    };
    // On the way back the returning block leads; on the way out its partner does.
    if (mGameState == GameState::DragBackWait) {
        start(block);
        start(other);
    } else {
        start(other);
        start(block);
    }
    return true;
}

bool RulesState::IsPossibleSwap(int idx, Direction dir, int& nextidx) const {
    const GameManager& gm = Hub();
    nextidx = 0;
    const CellData* now = gm.GetCellData(idx);
    if (!now) return false;
    if (gm.IsCastella(gm.GetBlockData(idx)) || now->mFType == TileType::Bubble ||
        now->mFType == TileType::HangingScroll)
        return false;
    int x = now->miX, y = now->miY;
    if (!Step(dir, x, y) || !GameManager::IsValidCellIndex(x, y)) return false;
    nextidx = GameManager::GetIdx(x, y);
    // A neighbour without a cell refuses before anything reads it.
    const CellData* next = gm.GetCellData(nextidx);
    if (!next) return false;
    return !gm.IsCastella(gm.GetBlockData(nextidx)) && next->mFType != TileType::HangingScroll &&
           !IsLineCellisBamboo(dir, now, next) && IsPossibleSwapCell(now) && IsPossibleSwapCell(next);
}

bool RulesState::IsLineCellisBamboo(Direction dir, const CellData* Nowcell, const CellData* Nextcell) const {
    if (!Nowcell || !Nextcell) return false;
    const TileType now = Nowcell->mLtype, next = Nextcell->mLtype;
    switch (dir) {
        case Direction::Left:
            return now == TileType::Bamboo_L || next == TileType::Bamboo_R;
        case Direction::Right:
            return now == TileType::Bamboo_R || next == TileType::Bamboo_L;
        case Direction::Up:
            return now == TileType::Bamboo_U || next == TileType::Bamboo_D;
        case Direction::Down:
            return now == TileType::Bamboo_D || next == TileType::Bamboo_U;
        default:
            return false;
    }
}

bool RulesState::IsPossibleSwapCell(const CellData* cell) const {
    return cell && cell->mBType != TileType::None && cell->mFType != TileType::Bubble &&
           !Hub().IsExistFrontTile(cell);
}
