// The board model on the game manager: index helpers, the cell and block look-ups, the live list and
// the predicates of cells and blocks.
#include "game/board/BoardState.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/blocks/BlockTraits.h"
#include "game/blocks/SBlockTraits.h"
#include "game/board/BoardChanges.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "game/ingame/FieldUI.h"

namespace {
// A null cell answers false here and in the three helpers below, so most predicates further down
// can take the result of a look-up directly, with no test for an empty or off-board cell first.
bool FrontIs(const CellData* cell, TileTraits::Flag flag) {
    return cell && TileTraits::Of(cell->mFType).Is(flag);
}
bool FrontEquals(const CellData* cell, TileType tile) {
    return cell && cell->mFType == tile;
}
bool BlockIs(const BlockData* block, BlockTraits::Flag flag) {
    return block && BlockTraits::Of(block->mType).Is(flag);
}
bool SpecialIs(const BlockData* block, SBlockTraits::Flag flag) {
    return block && SBlockTraits::Of(block->mSType).Is(flag);
}
}  // namespace

BoardState::BoardState() = default;
BoardState::~BoardState() = default;

// Cell (3, 2) gives 3 + 18 = 21. The range test matters because (9, 0) would otherwise give 9,
// which is the index of cell (0, 1) in the next row.
int BoardState::GetIdx(int x, int y) {
    return IsValidCellIndex(x, y) ? x + 9 * y : kOffBoard;
}

bool BoardState::IsValidCellIndex(int iX, int iY) {
    return iX >= 0 && iX <= 8 && iY >= 0 && iY <= 8;
}

// The address of the cell's change mark is handed over, so the cell must not be null; GetCellData
// calls this only for a cell it found and only while a look is being recorded.
void BoardState::ReadCell(const CellData* cell) {
    BoardChanges::Read(&cell->mChanged);
}

// A map number outside the list is dropped without counting a board change, so the dictionaries
// must exist before cells are added. When the index is already taken the change is still counted.
void BoardState::AddCellData(int iNo, CellData* cell, int iIndex) {
    if (iNo < 0 || iNo >= static_cast<int>(mCellDataDicList.size())) return;
    mCellDataDicList[static_cast<size_t>(iNo)].Add(iIndex, cell);
    BoardChanges::Note();
}

BlockData* BoardState::GetBlockData2(int idx, int startIdx) const {
    return mBlockDataList.FindInSlot(miCurFieldMapsIndex, idx, startIdx);
}

// This goes through FindAny, so a block whose state is None still gives its kind here, while
// GetBlockData would pass over it.
BlockType BoardState::GetBlockType(int iNo, int idx) const {
    const BlockData* b = mBlockDataList.FindAny(iNo, idx);
    return b ? b->mType : BlockType::Random;
}

BlockType BoardState::GetBlockType(int idx) const {
    return GetBlockType(miCurFieldMapsIndex, idx);
}

// The block gets its map and cell before it joins the live list, which is indexed by cell. A null
// block, as from a pool that could not serve, leaves the list unchanged.
void BoardState::AddBlockData(int iNo, int idx, BlockData* block, BlockType type, int iTimeBomb) {
    if (!block) return;
    block->GetGameObject()->SetActive(true);
    block->SetData(iNo, idx, type, iTimeBomb);
    mBlockDataList.push_back(block);
}

void BoardState::AddBlockData_Link(int iNo, int idx, BlockData* block, BlockType type, SBlockType stype,
                                   int iTimeBomb) {
    if (!block) return;
    block->GetGameObject()->SetActive(true);
    block->SetData_Link(iNo, idx, type, stype, iTimeBomb);
    mBlockDataList.push_back(block);
}

void BoardState::RemoveBlockData(BlockData* block) {
    mBlockDataList.Remove(block);
}

void BoardState::DeathAllBlockData() {
    // Delete without removal leaves the list as it is, so a copy is walked only for safety.
    const std::vector<BlockData*> blocks = mBlockDataList.Items();
    for (BlockData* b : blocks) b->Delete(false);
}

void BoardState::SetAllBlockState(BlockData::BlockState state, float /*_interval*/) {
    // A block placed, taken out or changing state is a board change: with none since the last call
    // for this state, there is nothing left to set.
    if (state == mAllStateSet && mAllStateSeen != 0 && mAllStateSeen == BoardChanges::Count()) return;
    // Only the two resting states are overwritten; a block in some other state keeps it, so a move
    // or a blast under way is not cut short.
    for (BlockData* b : mBlockDataList) {
        if (b->mState == BlockData::BlockState::Wait || b->mState == BlockData::BlockState::CheckMove)
            b->mState = state;
    }
    mAllStateSet = state;
    // The count is read after the loop so that it includes changes made by the loop itself. Read
    // earlier, it would differ on the next call and the list would be walked again for nothing.
    // Zero means no pass has been made yet, which is why the early return tests for it.
    mAllStateSeen = BoardChanges::Count();
}

engine::Routine BoardState::Co_SetAllBlockState(BlockData::BlockState state, float interval) {
    // The list can change during each wait, so the size is read again on every pass and the block
    // is fetched by index; an iterator held across the wait could become invalid.
    for (size_t i = 0; i < mBlockDataList.size(); ++i) {
        BlockData* b = mBlockDataList[i];
        if (b->mState == BlockData::BlockState::Wait || b->mState == BlockData::BlockState::CheckMove)
            b->mState = state;
        // The wait follows each block, including those left as they were, so 50 blocks at 0.02 s
        // take at least one second.
        co_await engine::WaitForSeconds(interval);
    }
}

void BoardState::InitAllBlockDepth() {}

void BoardState::DeBugBlock(BlockData* /*block*/) {}

int BoardState::GetMoveCount() const {
    const MapTable* maps = Hub().mMapTable.get();
    if (!maps) return 0;
    int sum = 0;
    // The map count is held to the number of names, so a row claiming 5 maps with 3 names reads 3
    // and a negative count reads none. A name the table lacks adds nothing: maps of 20 and 15
    // moves plus an unknown one give 35.
    const int count =
        std::clamp(mCurStageData.miMapCount, 0, static_cast<int>(mCurStageData.mMapName.size()));
    for (int i = 0; i < count; ++i) {
        if (const MapData* map = maps->Get(mCurStageData.mMapName[static_cast<size_t>(i)]))
            sum += map->miMoveCount;
    }
    return sum;
}

BlockType BoardState::GetNormalBlockType(BlockType type) {
    return BlockTraits::NormalType(static_cast<int>(type));
}

void BoardState::InitField() {
    GameManager& gm = Hub();
    gm.SetSceneType(SceneType::Game);
    engine::GameObject* main = engine::GameObject::FindByName("MainCamera");
    mMainCamera = main ? main->GetComponent<engine::Camera>() : nullptr;
    engine::GameObject* ui = engine::GameObject::FindByName("UI Root/Camera");
    mUICamera = ui ? ui->GetComponent<engine::Camera>() : nullptr;
    engine::GameObject* field = engine::GameObject::FindByName("UI Root/FieldUI");
    mFieldUI = field ? field->GetComponent<FieldUI>() : nullptr;
    mHUDUI = engine::GameObject::FindByName("UI Root/HUDUI");
    // The reset comes after the stage screen is bound, because part of it turns off the effects
    // that the stage screen holds.
    ResetStage();
    // The order is fixed by MapData::miPossibleBlock, whose entry i belongs to entry i here;
    // moving a kind would pair it with another kind's entry.
    mTypeList = {BlockType::RedBlock,  BlockType::OrangeBlock, BlockType::YellowBlock, BlockType::GreenBlock,
                 BlockType::BlueBlock, BlockType::PurpleBlock, BlockType::DisBLv01};
}

void BoardState::BindFieldUI(FieldUI* field) {
    mFieldUI = field;
}

// There is no upper limit here. Past the last map, cell look-ups on the played map answer null, so
// the caller decides whether a next map exists.
int BoardState::NextFieldMap() {
    return ++miCurFieldMapsIndex;
}

// The lists hold plain pointers, so a destroyed cell left in one would dangle; a new list of cells
// on the board needs its own line here. Every map's dictionary is searched, as the cell is not
// asked which map it is on.
void BoardState::ForgetCell(const CellData* cell) {
    BoardChanges::Note();
    for (auto& dic : mCellDataDicList) dic.Remove(cell);
    std::erase(InkCell, cell);
    std::erase(IceBregM, cell);
    std::erase(PaintingCellList, cell);
    std::erase(BubbleTotal, cell);
    for (auto* list : RocketLists()) std::erase(*list, cell);
}

// Only the pointers go; CastellaCnt is not touched here.
void BoardState::ForgetBlock(const BlockData* block) {
    mBlockDataList.RemoveAll(block);
    std::erase(CastellaBlock, block);
}

// --- Predicates ---------------------------------------------------------------------------------------

bool BoardState::IsExistFrontTile(const CellData* cell) const {
    // A front tile whose kind lacks the covering flag answers false, so this is not the same as
    // asking whether the front tile is None.
    return FrontIs(cell, TileTraits::kCovers);
}

// The back tile decides first: none, or a direction tile, can never hold a block. After that a
// covering front tile rules the cell out, unless its kind is one that holds a block beneath it.
bool BoardState::IsPossibleBlockInCell(const CellData* cell) const {
    if (!cell || cell->mBType == TileType::None || TileTraits::Of(cell->mBType).Is(TileTraits::kDirection))
        return false;
    const TileTraits& front = TileTraits::Of(cell->mFType);
    return !front.Is(TileTraits::kCovers) || front.Is(TileTraits::kHoldsBlock);
}

// The caller supplies the cell's block, and any block makes the cell inactive. Bubble is the one
// front tile let through. Unlike IsPossibleBlockInCell, a direction back tile is not turned down
// here.
bool BoardState::isActiveCell(const CellData* _cell, const BlockData* _block,
                              const CellData* /*_nowCell*/) const {
    return _cell && _cell->mBType != TileType::None &&
           (_cell->mFType == TileType::None || _cell->mFType == TileType::Bubble) && !_cell->bDeathWait &&
           !_block;
}

// The walk starts at the cell before this one, so the cell's own front tile does not count. With
// cell 20 fed by 11 and 11 by 2, the tiles of 11 and 2 are tested in turn; the -1 or -2 that ends
// a path finds no cell and answers false.
bool BoardState::IsExistFTileInPrevCells(int iIdx) const {
    const CellData* cell = GetCellData(iIdx);
    if (!cell) return false;
    // A path has at most 81 cells; links that run in a circle end the walk there.
    int idx = cell->miPrevIdx;
    for (int steps = 0; steps < CellDataDic::kKeyCount; ++steps) {
        const CellData* prev = GetCellData(idx);
        if (!prev) return false;
        if (prev->mFType != TileType::None) return true;
        idx = prev->miPrevIdx;
    }
    return false;
}

bool BoardState::IsBubbleCell(const CellData* cell) const {
    return FrontEquals(cell, TileType::Bubble);
}

bool BoardState::IsScrollCell(const CellData* cell) const {
    return FrontEquals(cell, TileType::HangingScroll);
}

bool BoardState::IsBindCell(const CellData* cell) const {
    return FrontIs(cell, TileTraits::kPrison);
}

bool BoardState::IsBlindCell(const CellData* cell) const {
    return FrontIs(cell, TileTraits::kIceCover);
}

bool BoardState::IsCrayonTile(const CellData* cell) const {
    return FrontIs(cell, TileTraits::kCrayon);
}

bool BoardState::IsExtendCell(const CellData* cell) const {
    return FrontIs(cell, TileTraits::kMapExtend);
}

bool BoardState::IsIceBugCell(const CellData* cell) const {
    return FrontIs(cell, TileTraits::kIceBerg);
}

bool BoardState::IsFureRocket(const CellData* cell) const {
    return FrontEquals(cell, TileType::Rocket);
}

// A cell marked Ink_Create counts as ink even while its front tile is of another kind.
bool BoardState::IsInk(const CellData* cell) const {
    return cell && (FrontIs(cell, TileTraits::kInk) || cell->Ink_Create);
}

bool BoardState::IsGeysersCell(TileType _ftype) const {
    return TileTraits::Of(_ftype).Is(TileTraits::kGeyser);
}

bool BoardState::IsConveyerCell(TileType _btype) const {
    return TileTraits::Of(_btype).Is(TileTraits::kConveyor);
}

bool BoardState::isPaintingTile(TileType _type) const {
    return TileTraits::Of(_type).Is(TileTraits::kPainting);
}

bool BoardState::IsDirectionCell(const CellData* cell) const {
    return cell && TileTraits::Of(cell->mBType).Is(TileTraits::kDirection);
}

bool BoardState::isWarpDownBTile(const CellData* cell) const {
    return cell && TileTraits::Of(cell->mBType).Is(TileTraits::kWarpDown);
}

// Neighbour coordinates can be passed unchecked: x = -1 or y = 9 simply answers false.
bool BoardState::IsJewelTile(int iX, int iY) const {
    if (!IsValidCellIndex(iX, iY)) return false;
    const CellData* cell = GetCellData(GetIdx(iX, iY));
    return cell && cell->mBType == TileType::JewelTile;
}

bool BoardState::IsLineTile(const CellData* cell) const {
    return cell && TileTraits::Of(cell->mLtype).Is(TileTraits::kBamboo);
}

// Both tests are needed, since a block can have a colour and a special kind at once; such a block
// is not normal.
bool BoardState::IsNormalBlock(const BlockData* block) const {
    return block && block->mSType == SBlockType::None && BlockIs(block, BlockTraits::kColour);
}

bool BoardState::IsSBlock(const BlockData* block) const {
    return SpecialIs(block, SBlockTraits::kSpecial);
}

bool BoardState::IsLineBombBlock(const BlockData* block) const {
    return SpecialIs(block, SBlockTraits::kLineBomb);
}

bool BoardState::IsColorBombBlock(const BlockData* block) const {
    return SpecialIs(block, SBlockTraits::kColorBomb);
}

// A null block answers true, the reverse of the other block predicates, so an empty cell counts as
// one here. Callers that need a real block must test for null themselves; isColorDisBlock answers
// false for null.
bool BoardState::IsDisBlock(const BlockData* block) const {
    return !block || BlockIs(block, BlockTraits::kDisBlock);
}

bool BoardState::isColorDisBlock(const BlockData* block) const {
    return BlockIs(block, BlockTraits::kColorDisBlock);
}

bool BoardState::IsCastella(const BlockData* block) const {
    return BlockIs(block, BlockTraits::kCastella);
}
