/*
 * Shows the stored push reward and credits it when the popup closes. Both buttons and the back key
 * lead to OnClickCheckBtn, so dismissing the popup still pays out. The credit runs in CB_Close,
 * the callback handed to Close, and takes the amount from PushRewardDic, the same entry Show only
 * reads.
 */
#include "game/lobby/PushRewardPopup.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyUI.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;

// A path that is not found gives null, but root itself must not be null.
engine::ui::UILabel* LabelAt(GameObject* root, const char* path) {
    GameObject* o = root->Find(path);
    return o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
}
}  // namespace

void PushRewardPopup::Awake() {
    UIContainer::Awake();
    GameObject* self = GetGameObject();
    m_Title_Label = LabelAt(self, "Top/Result/Label");
    m_CheckBtn_Label = LabelAt(self, "Bottom/BtnCheck/Label");
    m_Reward_Label = LabelAt(self, "Center/Reward/Label");
}

void PushRewardPopup::ChangeLanguage() {
    UIContainer::ChangeLanguage();
}

void PushRewardPopup::Show() {
    ShowInit(150, true);
    SetBtnObject(GetGameObject()->Find("Bottom/BtnCheck"));
    SetBtnObject(GetGameObject()->Find("BtnClose"));
    SetMsg(m_Title_Label, "DailyBonus_Title");
    SetMsg(m_CheckBtn_Label, "DailyBonus_Confirm");
    // Stays empty when no amount is stored, which leaves the reward label blank.
    std::string gold;
    if (const GameManager* gm = GameManager::Instance())
        if (auto it = gm->PushRewardDic.find("gold"); it != gm->PushRewardDic.end()) gold = it->second;
    if (auto* l = m_Reward_Label.Get()) l->SetText(gold);
}

void PushRewardPopup::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "BtnCheck") {
        OnClickCheckBtn();
    } else if (name == "BtnClose") {
        PlaySound("Effect_ButtonCancel");
        OnClickCheckBtn();
    }
    UIContainer::OnClick(clicked);
}

void PushRewardPopup::OnBackKey() {
    OnClickCheckBtn();
    UIContainer::OnBackKey();
}

void PushRewardPopup::OnClickCheckBtn() {
    if (mbClose) return;
    Close([this] { CB_Close(); });
}

void PushRewardPopup::CB_Close() {
    GetAttendReward();
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void PushRewardPopup::GetAttendReward() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->PushRewardDic.empty()) return;
    // Emptied first: the reward is credited once whatever follows.
    const std::string text = gm->TakePushReward();
    int gold = 0;
    for (char c : text) {
        // Tests for overflow before the digit is added. With gold at 214748364 a 7 still fits and
        // gives 2147483647, while an 8 lowers the limit to 214748363 and the text is refused.
        if (c < '0' || c > '9' || gold > (std::numeric_limits<int>::max() - (c - '0')) / 10) {
            engine::LogError("PushRewardPopup: the reward \"" + text +
                             "\" is not a coin amount; nothing credited");
            return;
        }
        gold = gold * 10 + (c - '0');
    }
    // An empty text leaves gold at 0 and ends here.
    if (gold <= 0) return;
    const int coins = gm->iCoin();
    // Compares by subtracting, because coins + gold could itself overflow: 2147483000 coins plus
    // 1000 end at 2147483647.
    gm->SetiCoin(coins > std::numeric_limits<int>::max() - gold ? std::numeric_limits<int>::max()
                                                                : coins + gold);
    // The popup may close in another scene, where the lobby's text is left alone.
    if (gm->mSceneType == SceneType::Lobby)
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
}
