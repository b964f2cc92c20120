// The blocks' side of the game manager: the per-frame run of the live blocks, the colour-bomb count
// and the fall-path checks.
#include "game/blocks/BlocksState.h"

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "ui/TweenRotation.h"

void BlocksState::SetiColorBombPang(int value) {
    const int before = iColorBombPang;
    iColorBombPang = value;
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    if (value == 1 && before <= 0) {
        sm->PlayerEffectOneShot("Effect_UseColorBomb_1", 1.0f);
        sm->PlayColorBombLoopSound();
    } else if (value <= 0) {
        sm->StopColorBombLoopSound();
    }
}

void BlocksState::ResetForStage() {
    SetiColorBombPang(0);
    // A colour bomb cut short leaves no target marked nor wobbling.
    for (const auto& ref : Hub().mBlockDataRingBuffer.mDataList) {
        BlockData* b = ref.Get();
        if (!b) continue;
        b->bColorBombTarget = false;
        if (b->blockTwRotation && b->blockTwRotation->Enabled()) {
            b->blockTwRotation->SetEnabled(false);
            b->GetGameObject()->SetLocalRotation(engine::Vector3());
        }
    }
    mUpdateOrder.clear();
    iHintMoveIndex = -1;
}

void BlocksState::FlinchBlockScaleSBlock(BlockData* block) {
    if (block) Hub().BoardState::FlinchBlockScaleSBlock(block->GetGameObject());
}

void BlocksState::UpdateBlocks() {
    GameManager& gm = Hub();
    mUpdateOrder.clear();
    for (BlockData* b : gm.mBlockDataList) mUpdateOrder.emplace_back(b, b->ListSeq());
    // The blocks' step reads the registered manager; a frame never changes which one that is.
    GameManager* reg = engine::Registered<GameManager>::Get();
    if (!reg) return;
    for (const auto& [b, seq] : mUpdateOrder) {
        // A block that left the list during the run (and maybe came back to its end) waits.
        if (b->ListSeq() != seq || b->mbDeath) continue;
        b->FrameUpdate(*reg);
    }
}

bool BlocksState::CheckPrevStoneBlock(int idx) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(idx);
    if (!c) return false;
    for (int steps = 0; steps < BlockData::kMaxPathSteps; ++steps) {
        const int p = c->miPrevIdx;
        if (p == -2) return true;
        const CellData* prev = gm.GetCellData(p);
        if (!prev) return false;
        if (gm.IsExistFrontTile(prev)) return true;
        c = prev;
    }
    // A path longer than the map has come round again: nothing is fed into a cycle.
    return true;
}

bool BlocksState::CheckPrevBlock(int idx) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(idx);
    if (!c) return false;
    for (int steps = 0; steps < BlockData::kMaxPathSteps; ++steps) {
        const int p = c->miPrevIdx;
        if (p == -2) return false;
        const CellData* prev = gm.GetCellData(p);
        if (!prev || gm.IsExistFrontTile(prev)) return false;
        if (gm.GetBlockData(p)) return true;
        c = prev;
    }
    return false;
}

bool BlocksState::CheckEmptyCell(int _cellIndex) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(_cellIndex);
    if (!c || c->miPrevIdx < 0) return false;
    if (c->mFType != TileType::None && c->mFType != TileType::Bubble) return false;
    if (c->mBType == TileType::None && c->mFType != TileType::Bubble) return false;
    if (!gm.GetCellData(c->miPrevIdx)) return true;
    // The flow into c, and the two cells one step upstream and one to either side.
    const int d = c->miIdx - c->miPrevIdx;
    const int x = c->miX, y = c->miY;
    int fx = 0, fy = 0, sx = 0, sy = 0;
    if (d % 9 == 0) {
        if (d > 0) {
            fx = x + 1, fy = y - 1, sx = x - 1, sy = y - 1;
        } else {
            fx = x - 1, fy = y + 1, sx = x + 1, sy = y + 1;
        }
    } else if (d > 0) {
        fx = x - 1, fy = y - 1, sx = x - 1, sy = y + 1;
    } else {
        fx = x + 1, fy = y + 1, sx = x + 1, sy = y - 1;
    }
    auto open = [](const CellData* n) {
        return n && n->mBType != TileType::None &&
               (n->mFType == TileType::None || n->mFType == TileType::Bubble);
    };
    const int first = GameManager::GetIdx(fx, fy), second = GameManager::GetIdx(sx, sy);
    const CellData* a = gm.GetCellData(first);
    if (open(a) && gm.GetBlockData(first)) return true;
    const CellData* b = gm.GetCellData(second);
    if (open(b)) return gm.GetBlockData(second) != nullptr;
    return false;
}

bool BlocksState::isTombBlockCheack() const {
    return Hub().mBlockDataList.AnyTombBlock();
}

Direction BlocksState::CheckHintBlockMoveDir(int blockX, int blockY, int swapX, int swapY) {
    if (blockX > swapX) return Direction::Left;
    if (blockX < swapX) return Direction::Right;
    if (blockY > swapY) return Direction::Up;
    if (blockY < swapY) return Direction::Down;
    return Direction::None;
}
