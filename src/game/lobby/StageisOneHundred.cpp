/*
 * Builds the record of each stage in a chapter and shows the records through a reusable list.
 * initDate writes the heading, fills mRows, installs the cell callback and then sets the item
 * count; the callback reads mRows by row index whenever the list asks for a cell. Last, the recent
 * stage decides how far the grid is scrolled.
 */
#include "game/lobby/StageisOneHundred.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/StageTable.h"
#include "game/lobby/StageItemBannerVer.h"
#include "ui/UILabel.h"
#include "ui/UIScrollList.h"
#include "ui/UISprite.h"

namespace {
constexpr const char* kGrid = "Popup/ScrollView/Grid";
}

void StageisOneHundred::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "label_ChapterNum", label_ChapterNum);
    ctx.Bind(def, "label_ChapterName", label_ChapterName);
    ctx.Bind(def, "Sprite_ChapterPicture", Sprite_ChapterPicture);
}

std::vector<std::string> StageisOneHundred::RequiredPaths() const {
    return {kGrid};
}

StageisOneHundred::Scroll StageisOneHundred::ScrollFor(int recentStage, int index) {
    // Strictly inside the chapter the target lies a little before the recent stage. For stage 237
    // and index 300, p is 37 - 2 = 35 and the scroll position is 25.
    if (index - 100 < recentStage && recentStage < index) {
        const int p = recentStage % 100 - 2;
        return {p, p > 10 ? p - 10 : p};
    }
    // A chapter wholly ahead of the recent stage stays at its top.
    if (recentStage < index - 100) return {0, 0};
    return {100, 90};
}

void StageisOneHundred::initDate(int chapterNum) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // StageDic points at the table's own map and owns nothing; it is null when there is no table.
    StageDic = gm->mStageTable ? &gm->mStageTable->GetDic() : nullptr;
    engine::GameObject* gridObject = GetGameObject()->Find(kGrid);
    mStageReuseGrid = gridObject ? gridObject->GetComponent<engine::ui::UIScrollList>() : nullptr;
    Index = chapterNum * 100;

    const std::string chapter = std::to_string(chapterNum);
    if (auto* l = label_ChapterNum.Get()) l->SetText(LM::GetMsg("Lobby_Chapter") + " " + chapter);
    if (auto* l = label_ChapterName.Get()) l->SetText(LM::GetMsg("ChapterName_" + chapter));
    if (auto* s = Sprite_ChapterPicture.Get()) {
        char name[32];
        // The number is padded to two digits, so chapter 7 gives "chapter_07".
        std::snprintf(name, sizeof name, "chapter_%02d", chapterNum);
        s->SetSpriteName(name);
    }

    // The stages past the last shipped one show locked and never open; only rows of the table are
    // written.
    StageProgressStore& store = gm->StoredStageProgress();
    mRows.assign(20, {});
    for (int s = Index - 99; s <= Index; ++s) {
        // k counts from 0 within the chapter. In chapter 3 stage 237 has k = 237 - 201 = 36, which
        // is row 7, cell 1.
        const int k = s - (Index - 99);
        StageItemData d;
        d.mIndex = s - 1;
        d.miNo = s;
        // The stage right after the last cleared one is open: with level 12 cleared, 13 is open
        // and 14 is locked.
        d.mbLock = gm->iClearLevel() + 1 < s || s > gm->miMaxStageNo;
        d.miStarNum = store.StoredStars(s).value_or(0);
        if (gm->mStageTable)
            if (StageData* row = gm->mStageTable->Get(s)) row->miStarNum = d.miStarNum;
        StageItemDataBannerVer& rowRecord = mRows[static_cast<size_t>(k / 5)];
        rowRecord.mIndex = k / 5;
        rowRecord.stageItemDatas[static_cast<size_t>(k % 5)] = d;
    }

    engine::ui::UIScrollList* grid = mStageReuseGrid.Get();
    if (!grid) {
        engine::LogError("StageisOneHundred on " + GetGameObject()->Path() + ": no grid at " + kGrid);
        return;
    }
    engine::Ref<StageisOneHundred> me(this);
    grid->onInitializeItem = [me](engine::GameObject* cell, int index) {
        StageisOneHundred* self = me.Get();
        // The list may ask for an index outside the records; such a cell is left as it is.
        if (!self || index < 0 || index >= static_cast<int>(self->mRows.size())) return;
        if (auto* row = cell->GetComponent<StageItemBannerVer>())
            row->UpdateData(self->mRows[static_cast<size_t>(index)]);
    };
    grid->SetItemCount(0);
    // The offset returns to zero because ScrollToPosition adds to the current one; without this,
    // reopening would start from the previous scroll.
    grid->SetOffset(0.0f);
    grid->SetItemCount(static_cast<int>(mRows.size()));

    const Scroll scroll = ScrollFor(gm->RecentStageNum(), Index);
    StagePosition = scroll.stagePosition;
    ScrollToPosition(scroll.scrollTo);
}

void StageisOneHundred::ScrollToPosition(int position) {
    engine::ui::UIScrollList* grid = mStageReuseGrid.Get();
    if (!grid) return;
    // The integer division turns stages into whole rows: position 25 moves 5 rows, or 900. A
    // position of -1, from stage 1, gives 0 rows and no move.
    grid->SetOffset(grid->Offset() + static_cast<float>(position / 5) * kRowHeight);
    grid->SetItemCount(grid->ItemCount());  // every visible cell drawn again
}
