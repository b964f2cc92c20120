// The gimmicks the board builder sets up from the first map's front tiles besides the rockets: paintings
// under jewel dust, castella over blocks, and hanging scrolls that roll up one segment per hit, at most
// once between two rests of the board.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "ui/UISprite.h"

namespace {
using cellfx::Show;
using engine::GameObject;

// Used both for the moving end piece and for the plain delay that replaces it when there is
// nothing to move.
constexpr float kRollTime = 0.3f;

// The cells a painting covers besides its start cell, as offsets in the order they are listed.
std::vector<std::pair<int, int>> PaintingCells(TileType shape) {
    switch (shape) {
        case TileType::Painting_1x2:
            // Offsets are (dx, dy) with y growing downwards, so 1x2 means one cell wide and two
            // high.
            return {{0, 1}};
        case TileType::Painting_2x1:
            return {{1, 0}};
        case TileType::Painting_2x2:
            return {{0, 1}, {1, 0}, {1, 1}};
        case TileType::Painting_3x3:
            // Eight offsets, which with the start cell make up the nine of the square.
            return {{0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
        default:
            return {};
    }
}

// The object is null for a shape that is no painting, and callers have to cope with that.
GameObject* PaintingShape(const CellData& cell, TileType shape) {
    switch (shape) {
        case TileType::Painting_1x2:
            return cell.mPainting_1x2;
        case TileType::Painting_2x1:
            return cell.mPainting_2x1;
        case TileType::Painting_2x2:
            return cell.mPainting_2x2;
        case TileType::Painting_3x3:
            return cell.mPainting_3x3;
        default:
            return nullptr;
    }
}

// A missing cell counts as free of dust, and both dust levels count as dust.
bool JewelDust(const CellData* cell) {
    return cell && (cell->mBType == TileType::JewelDust_Lv1 || cell->mBType == TileType::JewelDust_Lv2);
}

// A scroll cell given back: no front tile, no scroll.
void FreeScrollCell(CellData* cell) {
    // -999 marks a cell that belongs to no scroll. Both fields are set before UpdateData so that
    // it works from the final state.
    if (!cell) return;
    cell->mFType = TileType::None;
    cell->ScrollMCellindex = -999;
    cell->UpdateData();
}
}  // namespace

// --- Paintings -----------------------------------------------------------------------------------------

void CellData::SettingPaintingChild() {
    // Runs on the top left cell of a painting. The painting moves out of the front tile into
    // mPaintType and mListPainting, which leaves the front free for play.
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isPaintingTile(mFType)) return;
    // Kept in a local because mFType is cleared before the method ends.
    const TileType shape = mFType;
    gm->PaintingSetting(this);
    if (!mPaintingObj) mPaintingObj = GetGameObject()->Find("MissionObj/Painting");
    mListPainting.clear();
    const auto cells = PaintingCells(shape);
    for (const auto& [dx, dy] : cells) {
        if (GameManager::IsValidCellIndex(miX + dx, miY + dy))
            mListPainting.push_back(GameManager::GetIdx(miX + dx, miY + dy));
    }
    // A painting is set whole or not at all. A 3x3 starting in the last column loses the six
    // offsets that reach to the right, so 2 is compared with 8 and the painting is dropped.
    if (mListPainting.size() == cells.size()) {
        mPaintType = shape;
        Show(mPaintingObj, true);
        Show(PaintingShape(*this, shape), true);
    } else {
        mPaintType = TileType::None;
        mListPainting.clear();
    }
    // The start cell and the covered ones all store the start's index, so
    // CheckPaintCoveredByJewelDust can begin from any of them.
    miPaintParentIndex = miIdx;
    for (int idx : mListPainting) {
        if (CellData* cell = gm->GetCellData(miNo, idx)) cell->miPaintParentIndex = miIdx;
    }
    // Cleared even when the painting did not fit, so its code does not stay behind as a front
    // tile.
    mFType = TileType::None;
    UpdateData();
}

TileType CellData::CheckPaintType() const {
    return mPaintType;
}

// Collects the painting once its last dust is gone. It may be called on any covered cell: the work
// is done on the start cell found through miPaintParentIndex, and a negative index means there is
// no painting here.
void CellData::CheckPaintCoveredByJewelDust() {
    GameManager* gm = GameManager::Instance();
    CellData* start = gm && miPaintParentIndex >= 0 ? gm->GetCellData(miNo, miPaintParentIndex) : nullptr;
    // The start cell is not in its own list, so its dust is checked separately. An empty list
    // means the painting was dropped or already collected, which keeps it from being counted
    // twice.
    if (!start || start->mListPainting.empty() || JewelDust(start)) return;
    for (int idx : start->mListPainting)
        if (JewelDust(gm->GetCellData(miNo, idx))) return;
    const TileType shape = start->CheckPaintType();
    // The effect starts from the picture if there is one, otherwise from the start cell.
    GameObject* picture = PaintingShape(*start, shape);
    cellfx::PlayEffect("Effect_Pang_Paint");
    gm->Effects().CheckMissionBlockEffect(MissionType::Painting, BlockType::None, shape,
                                          picture ? picture->WorldPosition() : start->WorldPos());
    start->mListPainting.clear();
    Show(start->mPaintingObj, false);
}

// --- Castella ------------------------------------------------------------------------------------------

void CellData::CastellaSetting() {
    // Moves the castella from the cell to the block in it: the block receives the level and the
    // cell gives up its front tile.
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->IsExistFrontTile(this) || mFType == TileType::None) return;
    const int code = static_cast<int>(mFType);
    // The range test relies on Castella_Lv1 to Castella_Lv5 standing next to each other in
    // TileType, with no other tile between them.
    if (code < static_cast<int>(TileType::Castella_Lv1) || code > static_cast<int>(TileType::Castella_Lv5))
        return;
    if (BlockData* block = gm->GetBlockData(miNo, miIdx)) {
        block->CastellaSettingUpdate(mFType);
    } else {
        LogCellError("a castella without a block under it is left out");
    }
    // Also reached when there was no block, so the castella's code leaves the front tile in either
    // case.
    mFType = TileType::None;
    UpdateData();
}

// --- Hanging scrolls -----------------------------------------------------------------------------------

void CellData::SetScroll(int StartCellIndex) {
    // Makes this cell the start of a scroll and claims the cells below it. StartCellIndex has to
    // be this cell's own index, because Funtion_RollScroll later compares with miIdx and removes
    // miIdx from ScrollStartCellindex.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ScrollMCellindex = StartCellIndex;
    HangingScroll = GetGameObject()->Find("CellTestObj/HangingScroll");
    StartScroll = HangingScroll ? HangingScroll->Find("ScrollCild/Start_Scroll") : nullptr;
    EndScroll = HangingScroll ? HangingScroll->Find("ScrollCild/End_Scroll") : nullptr;
    for (GameObject* o : {HangingScroll, StartScroll, EndScroll}) Show(o, true);
    mFType = TileType::HangingScroll;
    OneDistroy = false;
    ScrollRolling = false;
    gm->ScrollStartCellindex.push_back(StartCellIndex);
    // The list runs from start to end, and rolling up takes cells from its back.
    ScrollChildIndex = {StartCellIndex};
    UpdateData();

    // Down the column to the end cell. A scroll whose column has no end below its start stops at the
    // board's edge or at a hole, the last cell it reached being its end.
    bool ended = false;
    for (int y = miY + 1; !ended; ++y) {
        CellData* cell = gm->GetCellData(miNo, GameManager::GetIdx(miX, y));
        // A cell without a back tile is a hole, and the scroll cannot hang across it.
        if (!cell || cell->mBType == TileType::None) {
            LogCellError("the scroll finds no end in its column and ends at row " + std::to_string(y - 1));
            break;
        }
        // Read before mFType is overwritten two lines below; afterwards the end cell looks like
        // any other part of the scroll.
        ended = cell->mFType == TileType::HangingScroll_End;
        cell->ScrollMCellindex = StartCellIndex;
        cell->mFType = TileType::HangingScroll;
        ScrollChildIndex.push_back(cell->miIdx);
        cell->UpdateData();
    }
    // Comes last because the number of pieces depends on the finished cell list.
    SetChildImg();
}

// Shows one middle piece for each cell between the start and the end, so n cells need n - 2
// pieces, and puts the end piece on the last cell.
void CellData::SetChildImg() {
    GameManager* gm = GameManager::Instance();
    const int n = static_cast<int>(ScrollChildIndex.size());
    ScrollPosition.clear();
    for (int k = 1; k <= n - 2; ++k) {
        GameObject* piece =
            HangingScroll ? HangingScroll->Find("ScrollCild/Scroll_" + std::to_string(k)) : nullptr;
        if (auto* sprite = piece ? piece->GetComponent<engine::ui::UISprite>() : nullptr)
            sprite->SetSpriteName("scroll_0" + std::to_string(k + 1) + (n < 6 ? "_1" : ""));
        Show(piece, true);
        // A piece that was not found is still added as null, so the list keeps one entry per
        // middle cell and its length still tells how many hits remain.
        ScrollPosition.push_back(piece);
    }
    CellData* last = gm && n > 0 ? gm->GetCellData(miNo, ScrollChildIndex.back()) : nullptr;
    if (EndScroll && last) EndScroll->SetWorldPosition(last->WorldPos());
}

void CellData::Funtion_RollScroll() {
    GameManager* gm = GameManager::Instance();
    // Two locks apply: OneDistroy lasts until SetBoolReset, ScrollRolling until the end piece has
    // arrived. A reset in the middle of a roll therefore cannot start a second one.
    if (!gm || OneDistroy || ScrollRolling || ScrollChildIndex.empty()) return;
    OneDistroy = true;
    ScrollRolling = true;
    const bool middle = !ScrollPosition.empty();
    // The end piece rolls up to the last middle piece, or to the start once no middle piece is
    // left.
    GameObject* target = middle ? ScrollPosition.back() : StartScroll;
    const auto arrived = [this, middle] {
        ScrollRolling = false;
        GameManager* hub = GameManager::Instance();
        if (!hub || ScrollChildIndex.empty()) return;
        // Five cells have three middle pieces: three hits free the fifth, fourth and third cell in
        // turn, and the fourth hit frees the remaining two and collects the scroll.
        if (middle && !ScrollPosition.empty() && ScrollChildIndex.size() > 1) {
            FreeScrollCell(hub->GetCellData(miNo, ScrollChildIndex.back()));
            Show(ScrollPosition.back(), false);
            ScrollChildIndex.pop_back();
            ScrollPosition.pop_back();
            return;
        }
        hub->Effects().CheckMissionBlockEffect(MissionType::HangingScroll, BlockType::None, TileType::None,
                                               WorldPos());
        // A scroll of a single cell has itself as its last cell, and the test keeps it from being
        // freed twice.
        if (ScrollChildIndex.back() != miIdx) FreeScrollCell(hub->GetCellData(miNo, ScrollChildIndex.back()));
        FreeScrollCell(this);
        Show(HangingScroll, false);
        ScrollChildIndex.clear();
        ScrollPosition.clear();
        std::erase(hub->ScrollStartCellindex, miIdx);
    };
    if (EndScroll && target) {
        gm->mStageTimers
            .Own(engine::tween::TransformTweens::Move(EndScroll, target->WorldPosition(), kRollTime))
            ->OnComplete(arrived);
    } else {
        // Without an end piece or a target the same steps follow after the same time, so the cells
        // are freed whether or not there is anything to animate.
        gm->mStageTimers.DelayedCall(kRollTime, this, arrived);
    }
}

// Opens the scroll for its next hit. ScrollRolling is left alone, since the arrival of the end
// piece clears it.
void CellData::SetBoolReset() {
    if (OneDistroy) OneDistroy = false;
}
