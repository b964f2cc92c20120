// The hub's side of rockets, paintings, castella and hanging scrolls: the rocket lists by colour, the
// paintings collected once their dust is gone, the builder's gimmick passes over the first map and the
// reset of all of it for the next board.
#include <vector>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"

// Holds the lists the gimmicks share and the passes that fill and empty them. SetUpBoardGimmicks
// prepares the first map in a fixed order and takes the starting ink and castella counts, while
// ResetRocketsInkIce empties the lists and puts the counters back. The methods that call into
// listed cells or blocks loop over a copy, so a call may change the list itself.
std::array<std::vector<CellData*>*, 6> BoardState::RocketLists() {
    return {&RocketRCellList, &RocketOCellList, &RocketYCellList,
            &RocketGCellList, &RocketBCellList, &RocketPCellList};
}

std::vector<CellData*>* BoardState::ColorMachList(BlockType colour) {
    std::vector<CellData*>* list = nullptr;
    switch (colour) {
        case BlockType::RedBlock:
            list = &RocketRCellList;
            break;
        case BlockType::OrangeBlock:
            list = &RocketOCellList;
            break;
        case BlockType::YellowBlock:
            list = &RocketYCellList;
            break;
        case BlockType::GreenBlock:
            list = &RocketGCellList;
            break;
        case BlockType::BlueBlock:
            list = &RocketBCellList;
            break;
        case BlockType::PurpleBlock:
            list = &RocketPCellList;
            break;
        default:
            return nullptr;
    }
    // An empty list comes back as null, so a caller needs one test for both an unknown colour and
    // a colour with no rockets left.
    return list->empty() ? nullptr : list;
}

void BoardState::PaintingSetting(CellData* cell) {
    if (cell) PaintingCellList.push_back(cell);
}

void BoardState::PaintingClearCheak() {
    TraceStep("PaintingClearCheak");
    for (CellData* start : std::vector<CellData*>(PaintingCellList)) start->CheckPaintCoveredByJewelDust();
}

int BoardState::GetReMaingHangingScroll() const {
    return static_cast<int>(ScrollStartCellindex.size());
}

void BoardState::AddCastellaBlock(BlockData* block) {
    CastellaBlock.push_back(block);
}

void BoardState::RemoveCastellaBlock(BlockData* block) {
    // Removes each matching entry; a block that is not listed changes nothing.
    std::erase(CastellaBlock, block);
}

void BoardState::SettingCastellaBlock() {
    for (BlockData* block : std::vector<BlockData*>(CastellaBlock)) block->CastellaImgChange();
}

bool BoardState::IsPossibleSwapBlock(const BlockData* block) const {
    return block && (BlockTraits::Of(block->mType).Is(BlockTraits::kColour) || IsLineBombBlock(block) ||
                     IsColorBombBlock(block));
}

void BoardState::SetUpBoardGimmicks() {
    if (mCellDataDicList.empty()) return;
    const CellDataDic& first = mCellDataDicList.front();
    // The painting pass runs only for a map with that mission; the index is -1 without one.
    if (GetMissionIndexByMissionType(MissionType::Painting) >= 0)
        first.ForEach([](int, CellData* cell) { cell->SettingPaintingChild(); });
    first.ForEach([](int, CellData* cell) { cell->CastellaSetting(); });
    for (BlockData* block : std::vector<BlockData*>(mBlockDataList.Items())) block->CastellaImgChange();
    // With no castella the count keeps its earlier value, which is -999 after a reset, so that
    // case stays distinct from a count of 0.
    if (!CastellaBlock.empty()) CastellaCnt = static_cast<int>(CastellaBlock.size());
    // Emptied just before the SetRocketCell pass, so cells of an earlier setup do not linger.
    for (auto* list : RocketLists()) list->clear();
    first.ForEach([](int idx, CellData* cell) {
        if (cell->mFType == TileType::HangingScroll_Start) cell->SetScroll(idx);
        cell->SetRocketCell();
    });
    // The starting mark for InkSort, which compares the list with it. If 5 cells are counted here
    // and 4 remain later, InkSort takes that as ink removed and skips the spread.
    PestInkTotal = static_cast<int>(InkCell.size());
    InkImgSetting();
}

void BoardState::ResetRocketsInkIce() {
    for (auto* list : RocketLists()) list->clear();
    for (auto* list : {&PaintingCellList, &InkCell, &IceBregM}) list->clear();
    ScrollStartCellindex.clear();
    CastellaBlock.clear();
    CastellaCnt = -999;
    PestInkTotal = 0;
    // A starting value only; PrepareInkSort replaces it with the number of ink cells.
    MaxSortInt = 30;
    MaxIceAge = 12;
    Ink_DrumNearPang = false;
    IceCreah = false;
    // Hides a drop that may still be in flight when the board is reset.
    if (engine::GameObject* drop = InkSpread.Get()) drop->SetActive(false);
}
