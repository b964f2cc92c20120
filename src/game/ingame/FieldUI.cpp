#include "game/ingame/FieldUI.h"

#include <string>

#include "game/core/GameManager.h"

void FieldUI::Awake() {
    mCellListObj = Find("Center/Block/List/CellList");
    mBlockListObj = Find("Center/Block/List/BlockList");
    for (int w = 1; w <= kWayPointCount; ++w)
        mStartPoint[static_cast<size_t>(w - 1)] = Find("StartPoint/StartPoint" + std::to_string(w));
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->mbApplicationStart) gm->ApplicationStart();
}

void FieldUI::CreateCellBlockData() {
    if (GameManager* gm = GameManager::Instance()) gm->CreateCellBlockData(*this);
}

void FieldUI::SettingCellOutLine() {
    if (GameManager* gm = GameManager::Instance()) gm->SettingCellOutLine();
}

void FieldUI::CreateNewBlockData(int idx) {
    if (GameManager* gm = GameManager::Instance()) gm->CreateNewBlockData(idx);
}

void FieldUI::CheckCreateArtifact(BlockData* _block) {
    if (GameManager* gm = GameManager::Instance()) gm->CheckCreateArtifact(_block);
}

bool FieldUI::CheckLineForArtifact(int _index) const {
    GameManager* gm = GameManager::Instance();
    return !gm || gm->CheckLineForArtifact(_index);
}
