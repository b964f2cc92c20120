// The item skills the stage screen's skill buttons apply.
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/rules/RulesState.h"

namespace {
bool MayAct(const GameManager& gm, int item, const char* skill) {
    if (gm.mGameState != GameState::InputWait || gm.mbStageComplete) {
        engine::LogDebug(std::string(skill) + ": not now, nothing spent");
        return false;
    }
    if (gm.GetItemNum(item) <= 0) {
        engine::LogDebug(std::string(skill) + ": no item left");
        return false;
    }
    return true;
}

bool Live(const BlockData* b) {
    return b && !b->mbDeath;
}
}  // namespace

// The item spent once, the skills disarmed, the board handed back to the loop.
static void Spend(GameManager& gm, int item) {
    gm.SetItemNum(item, gm.GetItemNum(item) - 1);
    if (FieldUI* field = gm.mFieldUI.Get()) field->DisableButton();
    gm.Hud().UpdateText();
    gm.ChangeGameState(GameState::BlockWait);
}

bool RulesState::Skill_Pang(CellData* _Cell, int _iItemIndex) {
    GameManager& gm = Hub();
    if (!_Cell || !MayAct(gm, _iItemIndex, "Hammer")) return false;
    mbSkillActivated = true;
    BlockData* block = gm.GetBlockData(_Cell->miNo, _Cell->miIdx);
    if (Live(block)) {
        const bool plain =
            BlockTraits::Of(block->mType).Is(BlockTraits::kColour) && block->mSType == SBlockType::None;
        block->Death(true, plain, true, false);
    } else if (_Cell->mFType != TileType::None) {
        _Cell->FrontDeath(true, BlockType::None, false);
    } else {
        _Cell->BackDeath(true);
    }
    Spend(gm, _iItemIndex);
    return true;
}

bool RulesState::Skill_LineBomb(BlockData* _block, int _iItemIndex) {
    GameManager& gm = Hub();
    if (!Live(_block) || !MayAct(gm, _iItemIndex, "Cross")) return false;
    mbSkillActivated = true;
    const int no = _block->miNo;
    const int x0 = _block->miCellIdx % 9, y0 = _block->miCellIdx / 9;
    std::vector<int> cells;
    for (int i = 0; i < 9; ++i) {
        cells.push_back(i + 9 * y0);
        if (i != y0) cells.push_back(x0 + 9 * i);
    }
    for (int idx : cells) {
        CellData* cell = gm.GetCellData(no, idx);
        if (!cell) continue;
        BlockData* b = gm.GetBlockData(no, idx);
        if (Live(b))
            b->Death(true, false, true, false);
        else if (cell->mFType != TileType::None)
            cell->FrontDeath(true, BlockType::None, false);
    }
    Spend(gm, _iItemIndex);
    return true;
}

bool RulesState::Skill_RainbowBomb(BlockData* _block, int _iItemIndex) {
    GameManager& gm = Hub();
    if (!Live(_block) || !MayAct(gm, _iItemIndex, "Colour bomb")) return false;
    mbSkillActivated = true;
    const BlockType colour = BlockTraits::NormalType(static_cast<int>(_block->mType));
    const int no = _block->miNo;
    std::vector<BlockData*> hit{_block};
    for (int idx = 0; idx < 81; ++idx) {
        BlockData* b = gm.GetBlockData(no, idx);
        if (Live(b) && b != _block && colour != BlockType::Random &&
            BlockTraits::Of(b->mType).Is(BlockTraits::kColour) &&
            BlockTraits::NormalType(static_cast<int>(b->mType)) == colour)
            hit.push_back(b);
    }
    for (BlockData* b : hit)
        if (Live(b)) b->Death(true, false, true, false);
    Spend(gm, _iItemIndex);
    return true;
}

bool RulesState::Skill_Change(BlockData* _block, int _iItemIndex) {
    GameManager& gm = Hub();
    if (!Live(_block) || !MayAct(gm, _iItemIndex, "Swap")) return false;
    mbSkillActivated = true;
    FieldUI* field = gm.mFieldUI.Get();
    if (!bItem2Enable || !Live(PrevData) || PrevData == _block) {
        bItem2Enable = true;
        PrevData = _block;
        if (field) field->ShowSwapPick(_block);
        return false;
    }
    const int dx = _block->miCellIdx % 9 - PrevData->miCellIdx % 9;
    const int dy = _block->miCellIdx / 9 - PrevData->miCellIdx / 9;
    Direction dir = Direction::None;
    if (std::abs(dx) + std::abs(dy) == 1 && _block->miNo == PrevData->miNo)
        dir = dx == 1    ? Direction::Right
              : dx == -1 ? Direction::Left
              : dy == 1  ? Direction::Down
                         : Direction::Up;
    if (dir == Direction::None || !gm.BlockData_Swap(PrevData, dir)) {
        engine::LogDebug("Swap: the second pick does not pair with the first; the first is kept");
        return false;
    }
    gm.SetItemNum(_iItemIndex, gm.GetItemNum(_iItemIndex) - 1);
    bItem2Enable = false;
    if (field) field->DisableButton();
    gm.Hud().UpdateText();
    return true;
}

void RulesState::Disable_Skill() {
    GameManager& gm = Hub();
    FieldUI* field = gm.mFieldUI.Get();
    if (field && gm.skillIconOnOff != -1) field->SettingItemOnOff(gm.skillIconOnOff, false);
    bItem2Enable = false;
    if (field) field->HideSwapPick();
    gm.SkillIconIdle();
}
