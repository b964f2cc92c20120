// The counters a block's death raises and the splash: the hits a dying block deals to the tiles and
// obstacles on its four sides.
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/rules/RulesState.h"

namespace {
int Code(TileType t) {
    return static_cast<int>(t);
}
// Both ends count. The test relies on the numeric order of TileType, so a tile added between two
// bounds joins every range that spans it.
bool In(TileType t, TileType lo, TileType hi) {
    return Code(t) >= Code(lo) && Code(t) <= Code(hi);
}
}  // namespace

void RulesState::PlusMissionDisBlockCount() {
    ++miMissionDisBlockCount;
}

// The conditional yields the member itself, not a copy, so the increment lands in the chosen
// counter.
void RulesState::PlusMissionFindTreasureCount(bool second) {
    ++(second ? miMissionFindTreasureCount_2 : miMissionFindTreasureCount);
}

void RulesState::PlusMoveCount(int moves) {
    miMoveCount += moves;
}

void RulesState::SplashCheck(int _index, BlockData* _data) {
    SearchNearSplashTileAndBlock(_data, _index);
}

void RulesState::SearchNearSplashTileAndBlock(BlockData* _block, int _idx) {
    GameManager& gm = Hub();
    // A block waiting above the board splashes nothing.
    if (!_block || _idx < 0 || _block->miCellIdx < 0) return;
    const CellData* own = gm.GetCellData(_block->miNo, _block->miCellIdx);
    // A block under a blind tile of any of the four levels deals no splash.
    if (own && In(own->mFType, TileType::BlindLv1, TileType::BlindLv4)) return;
    const int x = _idx % 9, y = _idx / 9;
    struct Side {
        int dx, dy;
        TileType dir;
    };
    // Each side carries the one map-extending tile that reacts to a hit from that direction: a
    // step to the left looks for MapExtend_Left.
    static constexpr Side kSides[4] = {{-1, 0, TileType::MapExtend_Left},
                                       {1, 0, TileType::MapExtend_Right},
                                       {0, -1, TileType::MapExtend_Up},
                                       {0, 1, TileType::MapExtend_Down}};
    for (const Side& s : kSides) {
        // The coordinates are checked before they become an index. From cell 9, at (0, 1), a step
        // left gives x = -1, which in row-by-row numbering would land on cell 8 at the end of the
        // row above.
        if (!GameManager::IsValidCellIndex(x + s.dx, y + s.dy)) continue;
        const int idx = GameManager::GetIdx(x + s.dx, y + s.dy);
        const BlockData* n = gm.GetBlockData(_block->miNo, idx);
        // A neighbour of the same type already marked NomalPang is passed over, together with the
        // tiles on its cell.
        if (n && n->NomalPang && n->mType == _block->mType) continue;
        PangNearSplashTileBlock(_block, idx, s.dir);
    }
}

// Works from the front tile down to the block, so a tile in front shields what lies behind it.
void RulesState::PangNearSplashTileBlock(BlockData* _block, int iIdx, TileType extendDir) {
    GameManager& gm = Hub();
    CellData* cell = gm.GetCellData(_block->miNo, iIdx);
    if (!cell) return;
    BlockData* target = gm.GetBlockData(_block->miNo, iIdx);
    bool hit = false;
    if (IsPossibleSplashPangInFTile(cell) || IsMatchColorFSlate(_block, cell)) {
        cell->FrontDeath(false, BlockType::None, false);
        hit = true;
    }
    if (In(cell->mFType, TileType::Crayon_UL_5, TileType::Crayon_UL_P)) {
        cell->FrontDeath(false, _block->mType, false);
        hit = true;
    }
    // An extending tile facing any other way falls through to the next test, which stops there
    // because the front is not empty.
    if (cell->mFType == extendDir) {
        cell->FrontDeath(false, BlockType::None, false);
        return;
    }
    // FrontDeath may have emptied the front, so mFType alone is not enough: without hit, one
    // splash could remove a tile and also strike the block behind it.
    if (cell->mFType != TileType::None || hit || !target) return;
    if (gm.IsDisBlock(target) || IsMatchColorDisBlock(_block, target) || gm.IsCastella(target))
        target->Death(true, true, false, false);
}

bool RulesState::IsPossibleSplashPangInFTile(const CellData* cell) {
    if (!cell) return false;
    const TileType t = cell->mFType;
    return In(t, TileType::FSlateLv1, TileType::FSlateLv4) || In(t, TileType::BlindLv1, TileType::BlindLv4) ||
           t == TileType::Web || t == TileType::Bag || t == TileType::Torch_Off || t == TileType::Cave_Open ||
           In(t, TileType::GoldBar_UL, TileType::GoldBar_DR) || t == TileType::GoldBar_UL_9 ||
           In(t, TileType::TimeBoom_UL, TileType::TimeBoom_CR9) || t == TileType::Bubble ||
           In(t, TileType::Geysers_UL, TileType::Geysers_DR) || t == TileType::Ink ||
           t == TileType::InkDrum || t == TileType::HangingScroll;
}

namespace {
// 0..5 for red, orange, yellow, green, blue, purple; -1 for any other kind.
int ColourIndex(BlockType t) {
    // Colour kinds lie six apart from 1 to 31: 1 gives 0, 7 gives 1 and 31 gives 5, while 8 leaves
    // a remainder and gives -1.
    const int c = static_cast<int>(t);
    if (c >= 1 && c <= 31 && (c - 1) % 6 == 0) return (c - 1) / 6;
    return -1;
}
}  // namespace

// The six slates of each level must follow the red one in ColourIndex order. Green has index 3, so
// it matches FSlate_Red + 3 and FSlate_Red_Lv2 + 3.
bool RulesState::IsMatchColorFSlate(const BlockData* _block, const CellData* _cell) {
    if (!_block || !_cell) return false;
    const int colour = ColourIndex(_block->mType);
    if (colour < 0) return false;
    const int t = Code(_cell->mFType);
    return t == Code(TileType::FSlate_Red) + colour || t == Code(TileType::FSlate_Red_Lv2) + colour;
}

bool RulesState::IsMatchColorDisBlock(const BlockData* _block, const BlockData* _block2) {
    if (!_block || !_block2) return false;
    const auto matches = [](const BlockData* colour, const BlockData* blocker) {
        const int c = ColourIndex(colour->mType);
        // The test for c >= 0 comes first, as -1 would otherwise match the kind just before
        // DisColor_Red.
        return c >= 0 && static_cast<int>(blocker->mType) == static_cast<int>(BlockType::DisColor_Red) + c;
    };
    // Either argument may be the blocker, so both ways round are tried.
    return matches(_block, _block2) || matches(_block2, _block);
}
