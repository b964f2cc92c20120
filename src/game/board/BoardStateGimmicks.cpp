// The hub's side of the hit rules: the blast counter with its sounds, the jewel-spread predicates, the
// stage's timers and the seams through which the rules reach the parts of the game built elsewhere.
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace {
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}
}  // namespace

void BoardState::SetiColorBombPang(int value) {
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
    return cell && cell->mBType == TileType::Normal && !CheckUnbreakableFrontCell(cell) &&
           !TileTraits::Of(cell->mFType).Is(TileTraits::kMapExtend);
}

void BoardState::CancelStageTimers() {
    mStageTimers.Cancel();
}

void BoardState::RequestRefill(int iNo, int idx) {
    if (mBoardHooks.refill)
        mBoardHooks.refill(iNo, idx);
    else
        CreateNewBlockData(iNo, idx);
}

void BoardState::CountMissionEffect(MissionType type, BlockType block, TileType tile,
                                    const engine::Vector3& world) {
    if (mBoardHooks.missionEffect)
        mBoardHooks.missionEffect(type, block, tile, world);
    else
        Hub().CheckMissionBlockEffect(type, block, tile, world);
}

void BoardState::ShowTilePangEffect(TileType tile, const engine::Vector3& world, float scale) {
    if (tile == TileType::None || GetEffectTypeByBlockType(tile) == EffectType::Max) return;
    Call(mBoardHooks.pangEffect, tile, world, scale);
}

void BoardState::ShowColorColorBombEffect(const engine::Vector3& world) {
    Call(mBoardHooks.colorColorBombEffect, world);
}

void BoardState::RedrawCellOutLine() {
    if (mBoardHooks.cellOutLine)
        mBoardHooks.cellOutLine();
    else
        SettingCellOutLine();
}
