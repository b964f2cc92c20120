/*
 * Moves the lobby between three states: closed, banner page, stage page. Opening shows the banner
 * page and refills its list; picking a chapter swaps it for the stage page and fills the grid. The
 * state is not stored but read from which page object is active, so the pages must be switched
 * only in matching steps.
 */
#include "game/lobby/StageSellect.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/StageisOneHundred.h"
#include "game/lobby/TestItem.h"
#include "ui/UIEventListener.h"

using engine::GameObject;

namespace {
void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}
bool Shown(const engine::Ref<GameObject>& o) {
    return o.Get() && o->ActiveSelf();
}
void SetShown(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void StageSellect::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "EpisodeSellectList", EpisodeSellectList);
    ctx.Bind(def, "StageSelletList", StageSelletList);
    ctx.Bind(def, "BackG", BackG);
}

void StageSellect::BindButtons() {
    engine::Ref<StageSellect> me(this);
    auto bind = [&](const char* path, void (StageSellect::*action)()) {
        GameObject* page = EpisodeSellectList.Get();
        GameObject* o = page ? page->Find(path) : nullptr;
        if (!o) return;
        // The handler holds a Ref and checks it at each click, together with whether the lobby
        // takes taps at that moment, not when the button was bound.
        engine::ui::UIEventListener::Get(o)->onClick = [me, action](GameObject*) {
            if (StageSellect* self = me.Get(); self && LobbyUI::TakesTaps()) (self->*action)();
        };
    };
    bind("Btn_EpisodeClose", &StageSellect::ClickClose);
    bind("Btn_EpisodeHome", &StageSellect::Home);
}

void StageSellect::OnEpisodeClick() {
    SetShown(EpisodeSellectList, true);
    BindButtons();
    const GameManager* gm = GameManager::Instance();
    if (GameObject* page = EpisodeSellectList.Get())
        if (TestItem* banners = page->GetComponent<TestItem>()) banners->initData(gm ? gm->iClearLevel() : 0);
    SetShown(BackG, true);
}

void StageSellect::OnStageClick(int chapter) {
    // The first pick hides the banner page, so a second tap in the same moment finds it hidden and
    // does nothing.
    if (!Shown(EpisodeSellectList)) return;
    SetShown(EpisodeSellectList, false);
    SetShown(StageSelletList, true);
    if (GameObject* page = StageSelletList.Get())
        if (StageisOneHundred* grid = page->GetComponent<StageisOneHundred>()) grid->initDate(chapter);
    PlaySound("Effect_ButtonNormal");
}

bool StageSellect::StepBack() {
    // The stage page is tested first, so one step leads from stages to banners and the next from
    // banners to closed, which also drops the backdrop.
    if (Shown(StageSelletList)) {
        SetShown(StageSelletList, false);
        SetShown(EpisodeSellectList, true);
    } else if (Shown(EpisodeSellectList)) {
        SetShown(EpisodeSellectList, false);
        SetShown(BackG, false);
    } else {
        return false;
    }
    PlaySound("Effect_ButtonCancel");
    return true;
}

void StageSellect::ClickClose() {
    StepBack();
}

bool StageSellect::OnBackKey_StageSellect() {
    // The result is inverted: false means this selector used the key to step back, true means
    // nothing was open here.
    return !StepBack();
}

void StageSellect::Home() {
    SetShown(EpisodeSellectList, false);
    SetShown(StageSelletList, false);
    SetShown(BackG, false);
    PlaySound("Effect_ButtonCancel");
}

bool StageSellect::PanelAtive() const {
    return Shown(EpisodeSellectList) || Shown(StageSelletList);
}
