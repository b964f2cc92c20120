/*
 * Plays one scene row by row: TalkDateChange has to fill talkData first, Show then draws the
 * opening row through TalkDialog, and a tap on the background calls TalkDialog again for the next.
 * TalkIndex is the shared cursor, moved on once a row is drawn. The ways out meet in
 * OnClickCheckBtn, which stops the fade and hands CB_Close to Close.
 */
#include "game/story/panel_DialogLobby.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/story/SceneRowRead.h"
#include "ui/UILabel.h"

using engine::GameObject;

SceneRow panel_DialogLobby::RowOf(const TableReader::Talk& row) {
    SceneRow out;
    out.title = TableText(row.EvenetTitle());
    out.bg = TableText(row.BG());
    out.sound = TableText(row.SmallEffectsound(), "none");
    ReadSceneSides(row, row.MyTalk(), out);
    return out;
}

void panel_DialogLobby::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    scene.Configure(def, ctx);
}

void panel_DialogLobby::TalkDateChange(int EpisodeNumber) {
    talkData.clear();
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetAll())
            if (row->EventSceneNumCount() == EpisodeNumber) talkData.push_back(row);
    // Stable, so rows with an equal Index keep their table order.
    std::stable_sort(talkData.begin(), talkData.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
}

void panel_DialogLobby::Show() {
    GetGameObject()->SetActive(true);
    ShowInit(0, true);
    SetBtnObject(scene.SkipBtn.Get());
    SetBtnObject(scene.SkipTestBtn.Get());
    SetBtnObject(scene.Bg.Get());
    TalkDialog();
}

void panel_DialogLobby::TalkDialog() {
    // An index past the end, as with an empty talkData, ends the scene before the vector is read;
    // so does a row whose IsSkip is 0.
    if (TalkIndex < 0 || TalkIndex >= static_cast<int>(talkData.size()) ||
        talkData[static_cast<size_t>(TalkIndex)]->IsSkip() == 0) {
        OnClickCheckBtn();
        return;
    }
    const SceneRow row = RowOf(*talkData[static_cast<size_t>(TalkIndex)]);
    if (auto* label = scene.episode_Label.Get()) label->SetText(row.title);
    scene.CompleteFade(this);
    // On the first row the fade's callback moves TalkIndex on, while the increment at the end of
    // the method waits for FadeComplete.
    if (TalkIndex == 0 && !scene.IsFirstClick) scene.StartFade(this, [this] { ++TalkIndex; });
    scene.ShowSkipTest();
    scene.ShowNarration(row);
    scene.ShowSide(row, true);
    scene.ShowSide(row, false);
    scene.ShowLine(row.line);
    scene.ShowBg(row.bg);
    ScenePresenter::PlayRowSound(row.sound);
    if (scene.FadeComplete) ++TalkIndex;
}

void panel_DialogLobby::OnClick(GameObject* clicked) {
    const std::string& name = clicked ? clicked->Name() : std::string();
    if (name == "BG" || name == "back") {
        ScenePresenter::PlayRowSound("Effect_ButtonNormal");
        TalkDialog();
    } else if (name == "BtnClose" || name == "Skip") {
        ScenePresenter::PlayRowSound("Effect_ButtonCancel");
        OnClickCheckBtn();
    }
    UIContainer::OnClick(clicked);
}

void panel_DialogLobby::OnBackKey() {
    OnClickCheckBtn();
    UIContainer::OnBackKey();
}

void panel_DialogLobby::OnClickCheckBtn() {
    // Once mbClose is set, a further tap or back key starts no second close.
    if (mbClose) return;
    // The fade ends with the scene: a close within its 4 s leaves nothing pending.
    ScenePresenter::StopFade(this);
    Close([this] { CB_Close(); });
}

void panel_DialogLobby::CB_Close() {
    // The caches are cleared even without a manager, and this popup is hidden before the next one
    // opens.
    scene.ClearCaches();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->HidePopup(GetGameObject());
    if (!isReplay) gm->ShowPreReservePopup();
}

void panel_DialogLobby::OnDestroy() {
    ScenePresenter::StopFade(this);
    UIContainer::OnDestroy();
}
