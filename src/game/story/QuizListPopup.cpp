/*
 * Shows the missed questions, each with a retry button or the time left until it may be retried.
 * The popup's Show has QuizListFrame choose between the list and the empty notice; a shown list
 * goes on through QuizSelect to QuizItem, which builds one record per key. Cells keep pointers to
 * these records and refresh the cooldown in UpdateData, and Click relies on that result. The
 * frame, the key parser and ShowEpisode also serve the developer quiz browser.
 */
#include "game/story/QuizListPopup.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"
#include "game/story/QuizState.h"
#include "game/story/RecollectionTextureLoader.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIScrollList.h"
#include "ui/UITexture.h"

using engine::GameObject;

namespace {

void Play(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}

// Looks upward from the cell for its popup, which Click needs for the focus test and for hiding
// it.
QuizListPopup* OwningPopup(const engine::Component* part) {
    for (GameObject* o = part->GetGameObject(); o; o = o->Parent())
        if (auto* popup = o->GetComponent<QuizListPopup>()) return popup;
    return nullptr;
}

}  // namespace

// Splits a key into chapter, episode and question number: "6_10_1" gives 6, 10 and 1. A key of
// another shape returns false and leaves `parts` untouched, so callers can put fallback values
// there first.
bool QuizKeyParts(const std::string& key, int parts[3]) {
    if (!TableCheck::IsQuizKey(key)) return false;
    int at = 0;
    parts[0] = parts[1] = parts[2] = 0;
    for (char c : key) {
        if (c == '_')
            ++at;
        else
            parts[at] = parts[at] * 10 + (c - '0');
    }
    return true;
}

// ---- The cell ----

void QuizBanner::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "item_Texture", item_Texture);
    ctx.Bind(def, "ch_Label", ch_Label);
    ctx.Bind(def, "ep_Label", ep_Label);
    ctx.Bind(def, "btnLabel", btnLabel);
}

void QuizBanner::Start() {
    // The listener holds a Ref, so a click that arrives after the cell is gone does nothing.
    engine::Ref<QuizBanner> self(this);
    engine::ui::UIEventListener::Get(GetGameObject())->onClick = [self](GameObject*) {
        if (QuizBanner* banner = self.Get()) banner->Click();
    };
}

// Whole hours and minutes, rounded down: 3,700 s reads "01H 01M". Hours are not wrapped into days,
// so 90,000 s reads "25H 00M".
std::string QuizBanner::CountdownText(int64_t leftTicks) {
    const int64_t seconds = leftTicks / DateTime::TicksPerSecond;
    const int64_t hours = seconds / 3600;
    int64_t minutes = seconds / 60 % 60;
    // The last minute would round down to "00H 00M" while seconds remain, so 30 s is shown as "00H
    // 01M".
    if (hours == 0 && minutes == 0 && seconds % 60 != 0) minutes = 1;
    char text[48];
    std::snprintf(text, sizeof text, "%02lldH %02lldM", static_cast<long long>(hours),
                  static_cast<long long>(minutes));
    return text;
}

void QuizBanner::ShowEpisode(engine::ui::UITexture* cover, engine::ui::UILabel* chapter,
                             engine::ui::UILabel* episode, int ch, int ep) {
    // Covers and titles are numbered through all chapters, ten episodes to each: chapter 2,
    // episode 3 gives 13, so "epi_cover_013" and "EpisodeTitle13".
    const int n = ep + ch * 10 - 10;
    char name[32];
    std::snprintf(name, sizeof name, "epi_cover_%03d", n);
    if (cover) cover->SetTexture(RecollectionTextureLoader::TexDataOther(name));
    if (chapter) chapter->SetText(LM::GetMsg("ChapterName_" + std::to_string(ch)));
    if (episode)
        episode->SetText(LM::GetMsg("Quiz_Episode_Label") + " " + std::to_string(ep) + ". " +
                         LM::GetEpisodeTitle("EpisodeTitle" + std::to_string(n)));
}

void QuizBanner::UpdateData(QuizBannerData& data) {
    Data = &data;
    itemIndex = data.qIndex;
    const TableReader* tables = TableReader::Instance();
    // The key comes from the live list by index; the record's own copy is used only when the index
    // no longer fits or there is no table reader.
    itemStr = tables && itemIndex >= 0 && itemIndex < static_cast<int>(tables->incorrectQuizList.size())
                  ? tables->incorrectQuizList[static_cast<size_t>(itemIndex)]
                  : data.qKey;
    // The record's numbers stay in place if the key does not parse.
    int parts[3] = {data.chNum, data.epNum, data.qCnt};
    QuizKeyParts(itemStr, parts);
    ShowEpisode(item_Texture.Get(), ch_Label.Get(), ep_Label.Get(), parts[0], parts[1]);
    // The clock is read at each update, so a cooldown that ran out since the list was built is
    // noticed here.
    now = DateTime::Now();
    const int64_t left = data.qWaitTime.Ticks - now.Ticks;
    if (data.qCoolTimeOn && left > 0) {
        if (auto* l = btnLabel.Get()) l->SetText(CountdownText(left));
        return;
    }
    // Clearing the flag in the shared record is what lets Click open the question. Until a cell is
    // updated after the time is up, its tap is still refused.
    data.qCoolTimeOn = false;
    if (auto* l = btnLabel.Get()) l->SetText(LM::GetMsg("Popup_Quiz_RetryBtn"));
}

void QuizBanner::Click() {
    QuizListPopup* popup = OwningPopup(this);
    GameManager* gm = GameManager::Instance();
    if (!gm || !popup || popup->mbClose || !gm->HasUIFocus(popup->GetGameObject())) return;
    Play("Effect_ButtonNormal");
    // The sound has already played, so a tap on a cooling question is heard but opens nothing.
    if (!Data || Data->qCoolTimeOn) return;
    const std::string key = itemStr;
    gm->HidePopup(popup->GetGameObject());
    gm->ShowPanel_DialogQuiz(true, key);
}

// ---- The controller ----

void QuizItem::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "QuizGrid", QuizGrid);
}

void QuizItem::Awake() {
    now = DateTime::Now();
    // An empty list is not taken here; InitData fetches it later. The pointer is to the live list,
    // so its size is read afresh in InitData.
    if (const TableReader* tables = TableReader::Instance(); tables && !tables->incorrectQuizList.empty())
        itemList = &tables->incorrectQuizList;
}

// Starts from nothing on each call, so the list can be shown again without double records.
// CreateItem relies on the checks here that the key list exists and is not empty.
void QuizItem::InitData() {
    data.clear();
    if (auto* grid = QuizGrid.Get()) grid->SetItemCount(0);
    if (!itemList)
        if (const TableReader* tables = TableReader::Instance()) itemList = &tables->incorrectQuizList;
    listCnt = itemList ? static_cast<int>(itemList->size()) : 0;
    if (listCnt > 0 && QuizGrid) CreateItem();
}

void QuizItem::CreateItem() {
    const TableReader* tables = TableReader::Instance();
    for (size_t i = 0; i < itemList->size(); ++i) {
        const std::string& key = (*itemList)[i];
        QuizBannerData d;
        d.qIndex = static_cast<int>(i);
        d.qKey = key;
        int parts[3] = {};
        if (!QuizKeyParts(key, parts))
            engine::LogError("missed questions: \"" + key + "\" is no question key");
        d.chNum = parts[0];
        d.epNum = parts[1];
        d.qCnt = parts[2];
        // Only a key with a saved preference has its retry time looked up; the time itself comes
        // from the table reader's map.
        if (EncryptedPlayerPrefs::HasKey(key)) {
            std::string text;
            if (tables)
                if (auto it = tables->incQuiz_WaitTimeList.find(key);
                    it != tables->incQuiz_WaitTimeList.end())
                    text = it->second;
            if (auto wait = QuizState::ParseRetryText(text)) {
                d.qWaitTime = *wait;
                // The time is compared with the clock read in Awake. An exact tie still counts as
                // cooling, but UpdateData needs time left above zero and so clears it.
                d.qCoolTimeOn = now.Ticks - wait->Ticks <= 0;
            } else {
                engine::LogError("missed questions: the retry time \"" + text + "\" of " + key +
                                 " does not read; it may be retried now");
            }
        }
        data.push_back(d);
    }
    // All records must be in place first: cells keep their addresses, and a later push_back could
    // move them.
    if (auto* grid = QuizGrid.Get()) FillBannerGrid<QuizBanner>(*grid, this);
    SettingStageItemScrollPosition(0);
}

void QuizItem::SettingStageItemScrollPosition(int focusStage) {
    if (auto* grid = QuizGrid.Get()) grid->ScrollTo(focusStage);
}

void QuizSelect::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "quizSelectList", quizSelectList);
}

void QuizSelect::ShowQuizList() {
    GameObject* list = quizSelectList.Get();
    if (!list) return;
    list->SetActive(true);
    if (auto* item = list->GetComponent<QuizItem>()) item->InitData();
}

// ---- The popup ----

void QuizListFrame::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "closeBtn", closeBtn);
    ctx.Bind(def, "mQuizListObj", mQuizListObj);
    ctx.Bind(def, "noneBack", noneBack);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sNoneLabel", sNoneLabel);
}

void QuizListFrame::ChangeLanguage() {
    if (auto* l = sTitle.Get()) l->SetText(LM::GetMsg("Popup_Quiz_Title"));
    if (auto* l = sNoneLabel.Get()) l->SetText(LM::GetMsg("Popup_Quiz_None"));
    UIContainer::ChangeLanguage();
}

// Shows either the list or the empty notice, never both. It returns the list object only when
// there is something to fill, so null tells the caller to stop there.
GameObject* QuizListFrame::ShowFrame(bool empty) {
    ShowInit(150, true);
    SetBtnObject(closeBtn.Get());
    ChangeLanguage();
    if (GameObject* none = noneBack.Get()) none->SetActive(empty);
    GameObject* list = mQuizListObj.Get();
    if (!list) return nullptr;
    list->SetActive(!empty);
    return empty ? nullptr : list;
}

void QuizListFrame::OnClick(GameObject* clicked) {
    if (clicked && clicked->Name() == "BtnClose") ClickCloseButton();
    UIContainer::OnClick(clicked);
}

void QuizListFrame::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void QuizListFrame::ClickCloseButton() {
    // Both the button and the back key end up here, so one check stops a second sound and a second
    // close.
    if (mbClose) return;
    Play("Effect_ButtonCancel");
    Close([this] { CB_Close(); });
}

void QuizListFrame::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void QuizListPopup::Show() {
    const TableReader* tables = TableReader::Instance();
    // No table reader is treated like no missed questions, and the empty notice is shown.
    if (GameObject* list = ShowFrame(!tables || tables->incorrectQuizList.empty()))
        if (auto* select = list->GetComponent<QuizSelect>()) select->ShowQuizList();
}
