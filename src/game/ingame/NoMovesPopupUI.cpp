/*
 * Offers extra moves for coins when a stage is lost, and leads to the coin shop or the failure
 * result otherwise. Awake indexes the popup's objects by name, Start uses that index to register
 * the buttons, and Show sets the price that ClickPlayOnButton later charges. Steps that must
 * follow after the popup has gone are handed to Later, which runs them on the game manager after a
 * short delay.
 */
#include "game/ingame/NoMovesPopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "tween/TweenManager.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
constexpr float kDelay = 0.2f;
using popupsteps::PlaySound;
using popupsteps::SetMsg;

// Runs on the manager later, whatever became of the popup.
void Later(void (*f)(GameManager&)) {
    // Takes a plain function pointer, which cannot capture the popup, so nothing in the delayed
    // step can refer to a popup that has gone. The manager is looked up again when the delay ends,
    // because it may have gone as well.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::tween::TweenManager::Instance()
        .DelayedCall(kDelay,
                     [f] {
                         if (GameManager* m = GameManager::Instance()) f(*m);
                     })
        ->SetOwner(static_cast<engine::Component*>(gm));
}
}  // namespace

void NoMovesPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sCenter", sCenter);
    ctx.Bind(def, "priceLabel", priceLabel);
}

std::vector<std::string> NoMovesPopupUI::RequiredPaths() const {
    return {"Popup/Button/BtnPlayOn", "Popup/Button/BtnQuit"};
}

// Walks the tree depth first, so a name found deep in an earlier branch wins over the same name on
// a later sibling. A null object adds nothing. The map holds raw pointers gathered once in Awake;
// objects added to the tree afterwards are not in it.
void NoMovesPopupUI::SetChildrenMap(GameObject* TargetObj) {
    if (!TargetObj) return;
    for (size_t i = 0; i < TargetObj->ChildCount(); ++i) {
        GameObject* child = TargetObj->Child(i);
        if (MyChildren.count(child->Name())) continue;  // skipped with its subtree
        MyChildren.emplace(child->Name(), child);
        if (child->ChildCount() > 0) SetChildrenMap(child);
    }
}

void NoMovesPopupUI::Awake() {
    SetChildrenMap(GetGameObject());
    UIContainer::Awake();
}

void NoMovesPopupUI::ChangeLanguage() {
    SetMsg(sTitle, "Popup_NoMovesPopup_Title");
    SetMsg(sCenter, "Popup_NoMovesPopup_Center");
    UIContainer::ChangeLanguage();
}

void NoMovesPopupUI::Show() {
    // Every continue of a stage costs the same.
    setPrice = 200;
    PlaySound("Effect_OpenPopup");
    ShowInit(150, true);
    // The label and the charge read the same field, so the price shown is the price paid.
    if (auto* l = priceLabel.Get()) l->SetText(std::to_string(setPrice));
}

void NoMovesPopupUI::Start() {
    ChangeLanguage();
    auto button = MyChildren.find("Button");
    if (button != MyChildren.end()) SetChildBtn(button->second);
    UIContainer::Start();
}

void NoMovesPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void NoMovesPopupUI::ClickPlayOnButton() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A balance equal to the price is enough: 200 coins buy the moves and leave 0. The save comes
    // after both the moves and the coins have changed.
    if (gm->iCoin() >= setPrice) {
        gm->BuyMoreMoves(kMoves);
        gm->Hud().UpdateText();
        gm->SetiCoin(gm->iCoin() - setPrice);
        gm->SaveToCloud();
        Close([this] { CB_Close(); });
        return;
    }
    // The question outlives this call, so its OK callback holds a handle and does nothing if the
    // popup has gone by then. The offer stays open beneath the question, and cancelling returns to
    // it.
    engine::Ref<NoMovesPopupUI> self(this);
    gm->ShowMsgPopup(
        MsgPopupType::OKCancel, LM::GetMsg("Popup_Msg_NoMovePopup_Coin"),
        [self] {
            if (NoMovesPopupUI* p = self.Get()) p->ClickShowCoinShowPopup();
        },
        nullptr, false);
}

void NoMovesPopupUI::ClickShowCoinShowPopup() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->HidePopup();  // the top is this popup again once the question has closed
    Later([](GameManager& m) { m.ShowCoinShopPopup(true, -1, false); });
}

void NoMovesPopupUI::ClickQuitButton() {
    Close([this] { CB_Close(); });
}

void NoMovesPopupUI::QuitToResult() {
    PlaySound("Effect_ButtonCancel");
    ClickQuitButton();
    Later([](GameManager& m) { m.CB_MsgResult(); });
}

void NoMovesPopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    if (name == "BtnPlayOn") {
        PlaySound("Effect_ButtonNormal");
        // Counted before the coins are checked, so a tap that ends in the coin question counts
        // too.
        if (GameManager* gm = GameManager::Instance()) gm->CountNoMovesOffer();
        ClickPlayOnButton();
    } else if (name == "BtnQuit") {
        QuitToResult();
    }
    UIContainer::OnClick(clicked);
}

void NoMovesPopupUI::OnBackKey() {
    QuitToResult();
    UIContainer::OnBackKey();
}
