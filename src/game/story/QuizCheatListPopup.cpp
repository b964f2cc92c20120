/*
 * Lists the developer quiz keys in a scrolling grid and opens the tapped one. The popup's Show
 * asks the shared frame for the list object, whose QuizCheatSelect turns the list on and starts
 * QuizCheatItem. That controller splits each key into a data record and hands the records to the
 * grid's cells. A tapped cell hides the popup and passes its key to ShowPanel_DialogCheatQuiz.
 */
#ifdef TQ_DEV_BUILD
#include "game/story/QuizCheatListPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/TableReader.h"
#include "game/story/QuizListPopup.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

using engine::GameObject;

namespace {

void Play(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}

// Climbs from the cell through its parents to the first object that carries the popup; null if
// none does.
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

// Keeps the address of the record, not a copy, so the controller's vector must not move or drop it
// while the cell is in use.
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
    // A tap counts only if the popup is not closing, has the focus and the cell has been filled.
    if (!gm || !popup || popup->mbClose || !gm->HasUIFocus(popup->GetGameObject()) || !Data) return;
    Play("Effect_ButtonNormal");
    // The key is copied before the popup is hidden, so opening the quiz does not depend on this
    // cell's members.
    const std::string key = itemStr;
    gm->HidePopup(popup->GetGameObject());
    engine::LogDebug("developer quiz browser: opening " + key);
    gm->ShowPanel_DialogCheatQuiz(false, key);
}

// ---- The controller ----

void QuizCheatItem::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "QuizGrid", QuizGrid);
}

// Empties the records and the grid first, so a repeated call does not add the keys twice. With no
// table reader, no keys or no grid the list stays empty.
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
        int parts[3] = {};
        // A bad key is logged but still gets a record with zeros, which keeps record positions
        // equal to key positions.
        if (!QuizKeyParts(key, parts))
            engine::LogError("developer quiz browser: \"" + key + "\" is no question key");
        d.chNum = parts[0];
        d.epNum = parts[1];
        d.qCnt = parts[2];
        data.push_back(d);
    }
    // The grid is filled only after the last push_back, because growing the vector could move
    // records whose addresses the cells keep.
    if (auto* grid = QuizGrid.Get()) FillBannerGrid<QuizCheatBanner>(*grid, this);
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

void QuizCheatListPopup::Show() {
    // A missing table reader counts as an empty list: the frame then returns null and no cells are
    // built.
    const std::vector<std::string>* keys = Keys();
    if (GameObject* list = ShowFrame(!keys || keys->empty()))
        if (auto* select = list->GetComponent<QuizCheatSelect>()) select->ShowQuizList();
}
#endif
