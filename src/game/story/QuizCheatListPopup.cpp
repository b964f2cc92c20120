#ifdef TQ_DEV_BUILD
#include "game/story/QuizCheatListPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"
#include "game/story/QuizListPopup.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIScrollList.h"
#include "ui/UITexture.h"

using engine::GameObject;

namespace {

void Play(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}

// The key's three numbers; false when it is not a question key.
bool KeyParts(const std::string& key, int parts[3]) {
    parts[0] = parts[1] = parts[2] = 0;
    if (!TableCheck::IsQuizKey(key)) return false;
    int at = 0;
    for (char c : key) {
        if (c == '_')
            ++at;
        else
            parts[at] = parts[at] * 10 + (c - '0');
    }
    return true;
}

QuizCheatListPopup* OwningPopup(const engine::Component* part) {
    for (GameObject* o = part->GetGameObject(); o; o = o->Parent())
        if (auto* popup = o->GetComponent<QuizCheatListPopup>()) return popup;
    return nullptr;
}

const std::vector<std::string>* Keys() {
    const TableReader* tables = TableReader::Instance();
    return tables ? &tables->cheatQuizList : nullptr;
}

}  // namespace

// ---- The cell ----

void QuizCheatBanner::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "item_Texture", item_Texture);
    ctx.Bind(def, "ch_Label", ch_Label);
    ctx.Bind(def, "ep_Label", ep_Label);
    ctx.Bind(def, "btnLabel", btnLabel);
}

void QuizCheatBanner::Start() {
    engine::Ref<QuizCheatBanner> self(this);
    engine::ui::UIEventListener::Get(GetGameObject())->onClick = [self](GameObject*) {
        if (QuizCheatBanner* banner = self.Get()) banner->Click();
    };
}

void QuizCheatBanner::UpdateData(QuizCheatBannerData& data) {
    Data = &data;
    itemIndex = data.qIndex;
    itemStr = data.qKey;
    QuizBanner::ShowEpisode(item_Texture.Get(), ch_Label.Get(), ep_Label.Get(), data.chNum, data.epNum);
    if (auto* l = btnLabel.Get()) l->SetText("Start");
}

void QuizCheatBanner::Click() {
    QuizCheatListPopup* popup = OwningPopup(this);
    GameManager* gm = GameManager::Instance();
    if (!gm || !popup || popup->mbClose || !gm->HasUIFocus(popup->GetGameObject()) || !Data) return;
    Play("Effect_ButtonNormal");
    const std::string key = itemStr;
    gm->HidePopup(popup->GetGameObject());
    engine::LogDebug("developer quiz browser: opening " + key);
    gm->ShowPanel_DialogCheatQuiz(false, key);
}

// ---- The controller ----

void QuizCheatItem::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "QuizGrid", QuizGrid);
}

void QuizCheatItem::InitData() {
    data.clear();
    if (auto* grid = QuizGrid.Get()) grid->SetItemCount(0);
    if (!itemList) itemList = Keys();
    listCnt = itemList ? static_cast<int>(itemList->size()) : 0;
    if (listCnt > 0 && QuizGrid) CreateItem();
}

void QuizCheatItem::CreateItem() {
    for (size_t i = 0; i < itemList->size(); ++i) {
        const std::string& key = (*itemList)[i];
        QuizCheatBannerData d;
        d.qIndex = static_cast<int>(i);
        d.qKey = key;
        int parts[3];
        if (!KeyParts(key, parts))
            engine::LogError("developer quiz browser: \"" + key + "\" is no question key");
        d.chNum = parts[0];
        d.epNum = parts[1];
        d.qCnt = parts[2];
        data.push_back(d);
    }
    if (auto* grid = QuizGrid.Get()) {
        engine::Ref<QuizCheatItem> self(this);
        grid->onInitializeItem = [self](GameObject* cell, int index) {
            QuizCheatItem* item = self.Get();
            auto* banner = cell ? cell->GetComponent<QuizCheatBanner>() : nullptr;
            if (item && banner && index >= 0 && index < static_cast<int>(item->data.size()))
                banner->UpdateData(item->data[static_cast<size_t>(index)]);
        };
        grid->SetItemCount(static_cast<int>(data.size()));
    }
    SettingStageItemScrollPosition(0);
}

void QuizCheatItem::SettingStageItemScrollPosition(int focusStage) {
    if (auto* grid = QuizGrid.Get()) grid->ScrollTo(focusStage);
}

void QuizCheatSelect::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "quizSelectList", quizSelectList);
}

void QuizCheatSelect::ShowQuizList() {
    GameObject* list = quizSelectList.Get();
    if (!list) return;
    list->SetActive(true);
    if (auto* item = list->GetComponent<QuizCheatItem>()) item->InitData();
}

// ---- The popup ----

void QuizCheatListPopup::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "closeBtn", closeBtn);
    ctx.Bind(def, "mQuizListObj", mQuizListObj);
    ctx.Bind(def, "noneBack", noneBack);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sNoneLabel", sNoneLabel);
}

void QuizCheatListPopup::ChangeLanguage() {
    if (auto* l = sTitle.Get()) l->SetText(LM::GetMsg("Popup_Quiz_Title"));
    if (auto* l = sNoneLabel.Get()) l->SetText(LM::GetMsg("Popup_Quiz_None"));
    UIContainer::ChangeLanguage();
}

void QuizCheatListPopup::Show() {
    ShowInit(150, true);
    SetBtnObject(closeBtn.Get());
    ChangeLanguage();
    const std::vector<std::string>* keys = Keys();
    const bool empty = !keys || keys->empty();
    if (GameObject* none = noneBack.Get()) none->SetActive(empty);
    if (GameObject* list = mQuizListObj.Get()) {
        list->SetActive(!empty);
        if (!empty)
            if (auto* select = list->GetComponent<QuizCheatSelect>()) select->ShowQuizList();
    }
}

void QuizCheatListPopup::OnClick(GameObject* clicked) {
    if (clicked && clicked->Name() == "BtnClose") ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void QuizCheatListPopup::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void QuizCheatListPopup::ClickCloseButton() {
    if (mbClose) return;
    Play("Effect_ButtonCancel");
    Close([this] { CB_Close(); });
}

void QuizCheatListPopup::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
#endif
