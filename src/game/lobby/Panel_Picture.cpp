/*
 * Fills the picture viewer for one gallery picture and drives its texts, its reward and its
 * closing. Show loads the picture, caption and interview for the index, then starts a chain of
 * coroutines that sets the date, the caption and the interview in that order, each step starting
 * the next. OnClick shares two flags with that chain: NowSKipboolActive decides whether a tap on
 * the blocker skips or closes, and SkipBool carries the skip to the running step. Collect opens
 * the reward popup, and the next tap then dismisses that popup instead of acting on the viewer.
 */
#include "game/lobby/Panel_Picture.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/AchieveState.h"
#include "game/core/GameManager.h"
#include "game/data/BinaryTable.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/GalleryItem.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"
#include "ui/UITypewriter.h"

using engine::GameObject;
using popupsteps::PlaySound;

void Panel_Picture::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "CloseColl", CloseColl);
    ctx.Bind(def, "GetReward", GetReward);
    ctx.Bind(def, "Time_Date", Time_Date);
    ctx.Bind(def, "Ment_Data", Ment_Data);
    ctx.Bind(def, "Interview_Data", Interview_Data);
    ctx.Bind(def, "Picture_Data", Picture_Data);
    ctx.Bind(def, "RewardPopupObj", RewardPopupObj);
    ctx.Bind(def, "BtnGoldCnt_Label", BtnGoldCnt_Label);
    ctx.Bind(def, "RewardPopupCnt_Label", RewardPopupCnt_Label);
}

// The name must stay the same as the one OnClick compares with, or taps on the blocker neither
// skip nor close.
std::vector<std::string> Panel_Picture::RequiredPaths() const {
    return {"back_blocker"};
}

std::string Panel_Picture::InterviewText(int pictureIndex) {
    GameManager* gm = GameManager::Instance();
    // No manager, a negative index or one past the last row gives an empty string; with 40 rows,
    // 39 is the last index that reaches a row.
    if (!gm || pictureIndex < 0 || pictureIndex >= static_cast<int>(gm->GalleryMentData.size())) return {};
    const auto& row = gm->GalleryMentData[static_cast<size_t>(pictureIndex)];
    const std::array<std::pair<const flatbuffers::String*, const flatbuffers::String*>, 6> pairs = {{
        {row->Who01(), row->Ment01()},
        {row->Who02(), row->Ment02()},
        {row->Who03(), row->Ment03()},
        {row->Who04(), row->Ment04()},
        {row->Who05(), row->Ment05()},
        {row->Who06(), row->Ment06()},
    }};
    std::string text;
    for (size_t k = 0; k < pairs.size(); ++k) {
        // Goes before each pair but the first, so six pairs get five separators and none leads the
        // text.
        if (k > 0) text += "\n\n";
        text += TableText(pairs[k].first) + TableText(pairs[k].second);
    }
    return text;
}

void Panel_Picture::Show(int PictureNumber, bool /*IsNew*/) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowInit(150, true);
    // A label is filled only when its own step of the chain comes up, so old text has to go first.
    for (auto* label : {&Time_Date, &Ment_Data, &Interview_Data})
        if (auto* l = label->Get()) l->SetText("");
    Pictureindex = PictureNumber;
    // The look flag is spent on this view.
    this_Bool = gm->GalleryTakeLook(Pictureindex);
    NowSKipboolActive = this_Bool;
    // A leftover skip request would cut the first typed text short.
    SkipBool = false;
    if (auto* picture = Picture_Data.Get()) {
        // Looked up with find, which adds no entry for an unknown index; such an index passes an
        // empty name to PicturePath.
        auto it = gm->Picture_SpriteName.find(Pictureindex);
        picture->SetTexture(GalleryItem::PicturePath(it == gm->Picture_SpriteName.end() ? "" : it->second));
    }
    auto ment = gm->Picture_Ment.find(Pictureindex);
    MentString = ment == gm->Picture_Ment.end() ? std::string() : ment->second;
    // Both strings must be set before LabelData_Date below, because the later steps of the chain
    // read them from these members.
    InterviewString = InterviewText(Pictureindex);
    SetBtnObject(CloseColl.Get());
    SetBtnObject(GetReward.Get());
    LabelData_Date();
    const auto gold = gm->RewardGold.find(Pictureindex);
    const std::string coins = std::to_string(gold == gm->RewardGold.end() ? 0 : gold->second);
    if (GameObject* button = GetReward.Get()) {
        // The button is shown only while the reward waits, and the amount is written only in that
        // case.
        const bool waiting = gm->GalleryRewardWaiting(Pictureindex);
        if (auto* l = BtnGoldCnt_Label.Get(); l && waiting) l->SetText(coins);
        button->SetActive(waiting);
    }
    isOnRewardPopupObj = false;
    if (GameObject* popup = RewardPopupObj.Get()) popup->SetActive(false);
}

// The three starters use different coroutine names, so a step that ends can start its successor
// without restarting itself.
void Panel_Picture::LabelData_Date() {
    RestartCoroutine("LableData_Date_Co", LableData_Co(Text::Date));
}
void Panel_Picture::LabelData_Ment() {
    RestartCoroutine("LableData_Ment_Co", LableData_Co(Text::Ment));
}
void Panel_Picture::LabelData_Interview() {
    RestartCoroutine("LableData_Interview_Co", LableData_Co(Text::Interview));
}

// Shows one text and then starts the next. A missing label loses its own text only; the chain
// still goes on to the end.
engine::Routine Panel_Picture::LableData_Co(Text which) {
    GameManager* gm = GameManager::Instance();
    engine::ui::UILabel* label = which == Text::Date   ? Time_Date.Get()
                                 : which == Text::Ment ? Ment_Data.Get()
                                                       : Interview_Data.Get();
    std::string text;
    if (which == Text::Date) {
        // The conditional yields a temporary vector, which the const reference keeps alive until
        // the end of this block.
        const auto& dates = gm ? gm->SaveJsonData() : std::vector<std::string>{};
        if (Pictureindex >= 0 && Pictureindex < static_cast<int>(dates.size()))
            text = dates[static_cast<size_t>(Pictureindex)];
    } else {
        text = which == Text::Ment ? MentString : InterviewString;
    }
    // Without the look flag the text is set whole, and one frame passes before the next step.
    if (this_Bool != 1) {
        if (label) label->SetText(text);
        co_await engine::NextFrame();
    } else if (label && !text.empty()) {
        auto* typing = label->GetComponent<engine::ui::UITypewriter>();
        if (!typing) typing = label->GetGameObject()->AddComponent<engine::ui::UITypewriter>();
        // The delay is seconds per character: the default 0.03 gives 1 / 0.03, about 33 characters
        // per second. It must not be 0.
        typing->charsPerSecond = 1.0f / TypeWDelay;
        label->SetText(text);
        typing->Restart();
        while (typing->IsActive()) {
            // Cleared once used, so one tap completes one text and the next one types out again.
            if (SkipBool) {
                typing->Finish();
                SkipBool = false;
                break;
            }
            co_await engine::NextFrame();
        }
    }
    switch (which) {
        case Text::Date:
            LabelData_Ment();
            break;
        case Text::Ment:
            LabelData_Interview();
            break;
        case Text::Interview:
            // The last text is done: from here a tap on the blocker closes the viewer.
            NowSKipboolActive = 0;
            break;
    }
}

void Panel_Picture::ShowRewardPopup() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    isOnRewardPopupObj = true;
    if (GameObject* popup = RewardPopupObj.Get()) popup->SetActive(true);
    const auto gold = gm->RewardGold.find(Pictureindex);
    if (auto* l = RewardPopupCnt_Label.Get())
        l->SetText(std::to_string(gold == gm->RewardGold.end() ? 0 : gold->second));
    gm->UnlockAchievement(static_cast<int>(AchieveState::Reward), 3);
}

void Panel_Picture::Collect() {
    GameManager* gm = GameManager::Instance();
    // With no reward waiting the tap ends here, without sound, popup or cloud save.
    if (!gm || !gm->GalleryRewardWaiting(Pictureindex)) return;
    PlaySound("Effect_Picture_GetReward");
    if (GameObject* button = GetReward.Get()) button->SetActive(false);
    // Comes before GalleryCollectReward, so the popup reads its amount from RewardGold as it stood
    // before collecting.
    ShowRewardPopup();
    // The mark, the reward entry and the coins in one step, then the cloud.
    gm->GalleryCollectReward(Pictureindex);
    if (Panel_GalleryUI* gallery = gm->OpenPicture.Get()) gallery->NewLabelDel(Pictureindex);
    gm->SaveToCloud();
}

void Panel_Picture::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    // Tested before the names, so while the reward popup is up a tap on the blocker or the button
    // reaches neither the closing nor Collect.
    if (isOnRewardPopupObj) {
        isOnRewardPopupObj = false;
        if (GameObject* popup = RewardPopupObj.Get()) popup->SetActive(false);
        if (GameManager* gm = GameManager::Instance())
            if (Panel_GalleryUI* gallery = gm->OpenPicture.Get()) gallery->UpdateCoin();
    } else if (name == "back_blocker") {
        if (NowSKipboolActive != 0) {
            PlaySound("Effect_ButtonNormal");
            SkipBool = true;
        } else {
            PlaySound("Effect_ButtonCancel");
            OnClickCloseBtn();
        }
    } else if (name == "Button") {
        Collect();
    }
    UIContainer::OnClick(clicked);
}

// Goes straight to closing, without looking at the typing and reward flags that OnClick checks.
void Panel_Picture::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    OnClickCloseBtn();
    UIContainer::OnBackKey();
}

void Panel_Picture::OnClickCloseBtn() {
    // Once mbClose is set, further taps and back keys neither refresh the lobby nor ask for
    // another close.
    if (mbClose) return;
    if (GameManager* gm = GameManager::Instance())
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
    Close([this] { CB_Close(); });
}

void Panel_Picture::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
