/*
 * Sells one stage skill for coins. Show stores the skill, price and amount, and Buy later works
 * from these stored values, not from the labels. A purchase closes this popup, moves the coins and
 * items, then opens a message whose confirmation arms the skill on the board. With too few coins
 * the popup closes as well and the coin shop takes its place.
 */
#include "game/lobby/SkillShopPopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/PopupSteps.h"
#include "ui/UILabel.h"

using engine::GameObject;
using popupsteps::PlaySound;

void SkillShopPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "priceLabel", priceLabel);
    ctx.Bind(def, "sName", sName);
    ctx.Bind(def, "sExplanation", sExplanation);
    ctx.Bind(def, "coinLabel", coinLabel);
    std::vector<GameObject*> icons;
    ctx.BindList(def, "Icon", icons);
    // The position in the list is the skill index Show compares with, so the order in the
    // definition matters.
    for (size_t k = 0; k < icons.size() && k < Icon.size(); ++k) Icon[k] = icons[k];
}

std::vector<std::string> SkillShopPopupUI::RequiredPaths() const {
    return {"Popup/Button/BtnBuy", "Popup/Button/BtnClose"};
}

void SkillShopPopupUI::Show(int eBtnSkill, int count, int num) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowInit(150, true);
    iType = eBtnSkill;
    iCount = count;
    iNum = num;
    // The text keys count from 01 while skills count from 0: skill 2 reads
    // "Game_SkillItem_03_Name". It must be set before ChangeLanguage below, which builds the keys
    // from it.
    iSkillNumber = eBtnSkill + 1;
    SetChildBtn(GetGameObject()->Find("Popup/Button"));
    for (size_t k = 0; k < Icon.size(); ++k)
        if (GameObject* icon = Icon[k].Get()) icon->SetActive(static_cast<int>(k) == eBtnSkill);
    ChangeLanguage();
    if (auto* l = priceLabel.Get()) l->SetText(std::to_string(iCount));
    if (auto* l = coinLabel.Get()) l->SetText(std::to_string(gm->iCoin()));
}

void SkillShopPopupUI::ChangeLanguage() {
    // Before the first Show the number is 0, so a language change then leaves the labels alone.
    if (iSkillNumber >= 1 && iSkillNumber <= 4) {
        const std::string id = "Game_SkillItem_0" + std::to_string(iSkillNumber);
        if (auto* l = sName.Get()) l->SetText(LM::GetMsg(id + "_Name"));
        if (auto* l = sExplanation.Get()) l->SetText(LM::GetMsg(id + "_Info"));
    }
    UIContainer::ChangeLanguage();
}

void SkillShopPopupUI::Buy() {
    GameManager* gm = GameManager::Instance();
    // mbClose keeps a second tap during the closing from buying again.
    if (!gm || mbClose) return;
    ClickCloseButton();
    // A price equal to the balance is accepted: 300 coins at a price of 300 leave 0. The check
    // keeps the balance from going negative.
    if (gm->iCoin() < iCount) {
        gm->ShowCoinShopPopup(false, -1, false);
        return;
    }
    gm->SetiCoin(gm->iCoin() - iCount);
    PlaySound("Effect_SuccessPurchase");
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice("Voice_BuyBoost_Skill", 1.0f);
    gm->SetItemNum(iType, gm->GetItemNum(iType) + iNum);
    // Copied because the message is confirmed later, when this popup may be gone or showing
    // another skill; the callback therefore captures no pointer to it.
    const int skill = iType;
    gm->ShowMsgPopup(
        MsgPopupType::OK, LM::GetMsg("Popup_Msg_ShopBuy"),
        [skill] {
            // Armed only while the board still waits for a move.
            GameManager* m = GameManager::Instance();
            if (!m || m->mGameState != GameState::InputWait) return;
            if (FieldUI* field = m->mFieldUI.Get()) field->ActiveSkillAfterBuy(skill);
        },
        nullptr, false);
    // The field's counters exist only in the game scene; elsewhere the new amount is just stored.
    if (gm->mSceneType == SceneType::Game)
        if (FieldUI* field = gm->mFieldUI.Get()) field->UpdateText();
    // Comes last so that the save holds both the lower balance and the added items.
    gm->SaveToCloud();
}

void SkillShopPopupUI::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "BtnBuy") {
        Buy();
    } else if (name == "BtnClose") {
        PlaySound("Effect_ButtonCancel");
        ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

void SkillShopPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void SkillShopPopupUI::ClickCloseButton() {
    Close([this] { CB_Close(); });
}

void SkillShopPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
