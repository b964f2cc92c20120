/*
 * Shows one stage of the grid and opens its start popup on a tap. FindParts looks up the child
 * objects and hooks the tap once; UpdateData then stores the stage's data and redraws the cell
 * from it. ClickItem reads that stored data, so a reused cell opens the stage it was last given.
 */
#include "game/lobby/StageItem.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/lobby/LobbyUI.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

std::vector<std::string> StageItem::RequiredPaths() const {
    return {"No", "No_Lock", "Back", "Back/Episode", "Stars"};
}

// Called from both Awake and UpdateData, so the parts are there whichever comes first; mbFound
// makes the later calls return at once.
void StageItem::FindParts() {
    if (mbFound) return;
    mbFound = true;
    GameObject* self = GetGameObject();
    auto find = [self](const char* path) { return self->Find(path); };
    if (GameObject* o = find("No")) mLab_No = o->GetComponent<engine::ui::UILabel>();
    if (GameObject* o = find("No_Lock")) mLab_No_Lock = o->GetComponent<engine::ui::UILabel>();
    if (GameObject* o = find("Back")) mImg_Lock = o->GetComponent<engine::ui::UISprite>();
    if (GameObject* o = find("Back/Episode")) mImg_Episode_Lock = o->GetComponent<engine::ui::UISprite>();
    if (GameObject* stars = find("Stars"))
        for (size_t i = 0; i < mStars.size() && i < stars->ChildCount(); ++i) mStars[i] = stars->Child(i);
    // The handler holds a Ref instead of a bare this, and checks it at each tap in case the
    // component is gone.
    engine::Ref<StageItem> me(this);
    engine::ui::UIEventListener::Get(self)->onClick = [me](GameObject*) {
        if (StageItem* item = me.Get()) item->ClickItem();
    };
}

void StageItem::Awake() {
    FindParts();
    if (auto* e = mImg_Episode_Lock.Get()) e->GetGameObject()->SetActive(false);
}

std::string StageItem::EpisodeSprite(int stage, bool locked) {
    char name[32];
    std::snprintf(name, sizeof name, "Stage_%04d%s", stage, locked ? "_lock" : "");
    return name;
}

void StageItem::UpdateData(const StageItemData& data) {
    FindParts();
    mStageItemData = data;
    const GameManager* gm = GameManager::Instance();
    // The stage after the last cleared one gets the "now" frame: with 12 cleared it is stage 13.
    // Without a manager it is stage 1.
    const int next = gm ? gm->iClearLevel() + 1 : 1;
    // Stage 20 shows the episode picture and hides both number labels; stage 21 shows its number.
    const bool episode = data.miNo % 10 == 0;
    auto* no = mLab_No.Get();
    auto* noLock = mLab_No_Lock.Get();
    auto* frame = mImg_Lock.Get();
    auto* picture = mImg_Episode_Lock.Get();
    const std::string number = std::to_string(data.miNo);
    if (no) no->SetText(number);
    if (noLock) noLock->SetText(number);
    if (data.mbLock) {
        if (no) no->GetGameObject()->SetActive(false);
        if (noLock) noLock->GetGameObject()->SetActive(!episode);
        if (frame) frame->SetSpriteName("StageItem_Lock");
        for (auto& star : mStars)
            if (GameObject* s = star.Get()) s->SetActive(false);
    } else {
        if (no) no->GetGameObject()->SetActive(!episode);
        if (noLock) noLock->GetGameObject()->SetActive(false);
        if (frame) frame->SetSpriteName(data.miNo == next ? "StageItem_Now" : "StageItem_Icon");
        // Two stars light positions 0 and 1 and switch off 2, which a previous stage may have left
        // on.
        for (size_t i = 0; i < mStars.size(); ++i)
            if (GameObject* s = mStars[i].Get()) s->SetActive(static_cast<int>(i) < data.miStarNum);
    }
    if (picture) {
        picture->GetGameObject()->SetActive(episode);
        if (episode) picture->SetSpriteName(EpisodeSprite(data.miNo, data.mbLock));
    }
}

void StageItem::ClickItem() {
    if (mStageItemData.mbLock || !LobbyUI::TakesTaps()) return;
    GameManager* gm = GameManager::Instance();
    // Guards against a cell that has no valid stage number yet, and against numbers past the last
    // stage.
    if (!gm || mStageItemData.miNo < 1 || mStageItemData.miNo > gm->miMaxStageNo) return;
    gm->ShowStartPopup(mStageItemData.miNo);
}
