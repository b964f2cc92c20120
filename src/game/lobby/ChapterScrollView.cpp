/*
 * Numbers and fills the chapter rows, then scrolls the list to the chapter of the recent stage.
 * The list moves up while its panel's clip window moves down by the same amount, so the visible
 * area stays put.
 */
#include "game/lobby/ChapterScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/lobby/ScrollObject.h"
#include "ui/UIPanel.h"

void ChapterScrollView::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.BindList(def, "Ch_ListObj", Ch_ListObj);
    ctx.Read(def, "pos_Y", pos_Y);
}

// A chapter holds 100 stages and its last one is a multiple of 100: stage 100 gives row 0, stage
// 101 row 1, stage 200 row 1. With 10 chapters the limit is row 6, so stage 950 scrolls to 6 * 285
// = 1710 instead of 9 * 285.
float ChapterScrollView::ScrollY(int recentStage, int totalChapters, float rowHeight) {
    const int a = (recentStage % 100 != 0 || (recentStage >= -99 && recentStage <= 99))
                      ? recentStage / 100
                      : recentStage / 100 - 1;
    // Four rows are in view: the last four chapters end the list.
    const int last = std::max(0, totalChapters - 4);
    return std::min(rowHeight * static_cast<float>(a), rowHeight * static_cast<float>(last));
}

void ChapterScrollView::SettingChapterList() {
    for (size_t i = 0; i < Ch_ListObj.size(); ++i) {
        ScrollObject* row = Ch_ListObj[i];
        // A null row is skipped but keeps its number, so later rows still match their chapters.
        if (!row) continue;
        row->indexNo = static_cast<int>(i) + 1;
        row->SettingItem();
    }
    const GameManager* gm = GameManager::Instance();
    const TableReader* tables = TableReader::Instance();
    const int chapters = tables ? tables->TotalChapterNum() : static_cast<int>(Ch_ListObj.size());
    const float y = ScrollY(gm ? gm->RecentStageNum() : 1, chapters, pos_Y);
    engine::GameObject* list = GetGameObject();
    list->SetLocalPosition({0, y, 0});
    if (auto* panel = list->GetComponent<engine::ui::UIPanel>()) panel->clipCenter = {0, -y};
}
