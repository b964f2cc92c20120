// The hub's side of the hit rules: the jewel-spread predicates, the stage's timers, the refills and the
// tile bursts.
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"

// Sorts cells by their tiles: a fixed list of front tiles counts as unbreakable, and the breeding
// test builds on that answer. The remaining methods are thin entry points that pass timer
// cancelling, refills and tile bursts on to their owners.
bool BoardState::CheckUnbreakableFrontCell(const CellData* cell) const {
    if (!cell) return false;
    switch (cell->mFType) {
        case TileType::Bag:
        case TileType::Torch_Off:
        case TileType::Torch_On:
        case TileType::Torch_Empty:
        case TileType::Geysers_UL:
        case TileType::Geysers_UR:
        case TileType::Geysers_DL:
        case TileType::Geysers_DR:
        case TileType::InkDrum:
        case TileType::Ice_Breg_UL:
        case TileType::Ice_Breg_UR:
        case TileType::Ice_Breg_DL:
        case TileType::Ice_Breg_DR:
        case TileType::Rocket:
            return true;
        default:
            return false;
    }
}

bool BoardState::CheckPossibleBreeding(const CellData* cell) const {
    // The null test comes first because CheckUnbreakableFrontCell gives false for null, which the
    // negation would turn into a pass.
    return cell && cell->mBType == TileType::Normal && !CheckUnbreakableFrontCell(cell) &&
           !TileTraits::Of(cell->mFType).Is(TileTraits::kMapExtend);
}

void BoardState::CancelStageTimers() {
    mStageTimers.Cancel();
}

void BoardState::RequestRefill(int iNo, int idx) {
    // Traced before the spawn is tried, so a request that yields no block is recorded too.
    if (mMoveTrace) mMoveTrace->RefillAsked(iNo, idx);
    CreateNewBlockData(iNo, idx);
}

void BoardState::ShowTilePangEffect(TileType tile, const engine::Vector3& world, float scale) {
    // Tiles with no effect of their own are dropped here, so a caller may pass None.
    if (tile == TileType::None || GetEffectTypeByBlockType(tile) == EffectType::Max) return;
    Hub().Effects().AddPangEffect(tile, world, scale);
}
