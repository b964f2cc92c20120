/*
 * Lists one banner per hundred stages and scrolls to the one for the recent stage. initData
 * rebuilds mBanners from the table's size, and the list's callback reads it by index.
 */
#include "game/lobby/TestItem.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/StageTable.h"
#include "game/lobby/EpisodeBennerVer.h"
#include "ui/UIScrollList.h"

void TestItem::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "EpisodeGrid", EpisodeGrid);
}

int TestItem::FocusBanner(int recentStage) {
    // Stages below 200 all give banner 0, and 237 gives 2 - 1 = 1.
    return recentStage / 100 == 0 ? 0 : recentStage / 100 - 1;
}

void TestItem::initData(int /*clearLevel*/) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    StageDic = gm->mStageTable ? &gm->mStageTable->GetDic() : nullptr;
    mBanners.clear();
    // A chapter still being filled has its banner too.
    Stage100 = StageDic ? (static_cast<int>(StageDic->size()) + 99) / 100 : 0;
    engine::ui::UIScrollList* grid = EpisodeGrid.Get();
    if (!grid) return;
    // Chapters count from 1 while the list counts from 0, so index 0 holds chapter 1.
    for (int c = 1; c <= Stage100; ++c) mBanners.push_back({c});
    engine::Ref<TestItem> me(this);
    grid->onInitializeItem = [me](engine::GameObject* cell, int index) {
        TestItem* self = me.Get();
        if (!self || index < 0 || index >= static_cast<int>(self->mBanners.size())) return;
        if (auto* banner = cell->GetComponent<EpisodeBennerVer>())
            banner->UpdateData(self->mBanners[static_cast<size_t>(index)]);
    };
    grid->SetItemCount(0);
    grid->SetItemCount(static_cast<int>(mBanners.size()));
    const int f = FocusBanner(gm->RecentStageNum());
    grid->SetOffset(grid->Offset() + static_cast<float>(f) * kBannerHeight - 40.0f);
    // Setting the same count again refreshes the cells for the new offset.
    grid->SetItemCount(grid->ItemCount());
}
