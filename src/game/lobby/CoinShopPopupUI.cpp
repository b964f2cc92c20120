/*
 * Runs the coin shop in both scenes: it starts store purchases, gives free coins for a watched
 * video and animates the coin labels. Show picks the layout and the ad button that the later steps
 * work on, then starts two routines, one for the free coin countdown and one for the coin roll.
 * GameManager holds the shared state: the coins, the amount last shown (iCoinDiff) and whether the
 * free coins are taken. A purchase is merely requested here, while the video's callback credits
 * its coins directly.
 */
#include "game/lobby/CoinShopPopupUI.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/Lobby_ScrollView.h"
#include "platform/Device.h"
#include "services/Services.h"
#include "tween/TweenManager.h"
#include "ui/BoxCollider.h"
#include "ui/Color.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;
using popupsteps::PlaySound;

namespace {
// The countdown shows hours and minutes, so one refresh a minute keeps it current.
constexpr double kRefreshSeconds = 60.0;
constexpr engine::ui::Color kGrey{0.55f, 0.55f, 0.55f, 1.0f};
constexpr engine::ui::Color kWhite = engine::ui::Color::White();

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
// The sprite's own alpha is kept, so greying a button does not undo a fade or a half transparent
// sprite.
void Tint(GameObject* object, const engine::ui::Color& colour) {
    if (!object) return;
    if (auto* s = object->GetComponent<engine::ui::UISprite>()) {
        const float a = s->color.a;
        s->color = colour;
        s->color.a = a;
    }
}
}  // namespace

void CoinShopPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "Bar", Bar);
    ctx.Bind(def, "ProductListLobby", ProductListLobby);
    ctx.Bind(def, "ProductListGame", ProductListGame);
    ctx.Bind(def, "noTopGoldLabel", noTopGoldLabel);
    ctx.Bind(def, "BackG", BackG);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sTitle2", sTitle2);
    ctx.Bind(def, "sFreeAd_Lobby", sFreeAd_Lobby);
    ctx.Bind(def, "sShowAd_Lobby", sShowAd_Lobby);
    ctx.Bind(def, "sFreeAd_Game", sFreeAd_Game);
    ctx.Bind(def, "sShowAd_Game", sShowAd_Game);
}

std::vector<std::string> CoinShopPopupUI::RequiredPaths() const {
    return {"Popup/ProductList_Lobby/Grid/BtnAd_Lobby", "Popup/ProductList_Game/Grid/BtnAd_Game", "top_Game",
            "top_Lobby"};
}

// The whole name is compared, suffix included: "BtnBuy3_Game" gives 2, while "BtnBuy8_Lobby" gives
// -1 because there are seven packs.
int CoinShopPopupUI::PackOfButton(const std::string& name) {
    for (int k = 0; k < kPacks; ++k) {
        const std::string stem = "BtnBuy" + std::to_string(k + 1);
        if (name == stem + "_Lobby" || name == stem + "_Game") return k;
    }
    return -1;
}

int CoinShopPopupUI::CoinsOfProduct(const std::string& productId) {
    const std::vector<std::string> products = services::Services::Purchases().Products();
    // The loop stops at the shorter of the two lists, so a store product beyond the seventh counts
    // as unknown and yields 0. If an id is listed twice, its first place decides.
    for (size_t k = 0; k < products.size() && k < kPackCoins.size(); ++k)
        if (products[k] == productId) return kPackCoins[k];
    return 0;
}

std::string CoinShopPopupUI::CountdownText(int seconds) {
    char text[32];
    // Leftover seconds are dropped: 3725 gives "01H  02M", and anything under a minute gives "00H
    // 00M".
    std::snprintf(text, sizeof text, "%02dH  %02dM", seconds / 3600, (seconds % 3600) / 60);
    return text;
}

void CoinShopPopupUI::LabelSetting() {
    GameObject* self = GetGameObject();
    // Both layouts are filled from kPackCoins, whichever one is shown, so the amounts on the
    // buttons match what CoinsOfProduct returns.
    for (const char* layout : {"Lobby", "Game"})
        for (int k = 0; k < kPacks; ++k) {
            const std::string path = std::string("Popup/ProductList_") + layout + "/Grid/BtnBuy" +
                                     std::to_string(k + 1) + "_" + layout + "/Amount";
            if (GameObject* o = self->Find(path))
                if (auto* l = o->GetComponent<engine::ui::UILabel>())
                    l->SetText(std::to_string(kPackCoins[k]));
        }
}

void CoinShopPopupUI::Show(bool isOpenForMovecount, int iBuyItemIndex, bool Lobby_NoBottom) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameObject* self = GetGameObject();
    const bool lobby = gm->mSceneType == SceneType::Lobby;
    if (!lobby) PlaySound("Effect_OpenPopup");
    LabelSetting();
    ShowInit(150, true);
    SetText(noTopGoldLabel, std::to_string(gm->iCoin()));
    mbLobbyLayout = lobby;
    mbNoBottom = Lobby_NoBottom;
    // Has to be set before ApplyFreeCoinState and its routine run, since they enable and tint the
    // button through BtnAd and BtnAdTimer.
    BtnAd = self->Find(lobby ? "Popup/ProductList_Lobby/Grid/BtnAd_Lobby"
                             : "Popup/ProductList_Game/Grid/BtnAd_Game");
    BtnAdTimer = BtnAd ? BtnAd->FindChild("AdTimer") : nullptr;
    for (const char* layout : {"Lobby", "Game"}) {
        for (int k = 0; k < kPacks; ++k)
            SetBtnObject(self->Find(std::string("Popup/ProductList_") + layout + "/Grid/BtnBuy" +
                                    std::to_string(k + 1) + "_" + layout));
        SetBtnObject(self->Find(std::string("Popup/ProductList_") + layout + "/Grid/BtnAd_" + layout));
    }
    SetChildBtn(self->FindChild("top_Game"));
    SetChildBtn(self->FindChild("top_Lobby"));
    mbOpenForMovecount = isOpenForMovecount;
    miBuyItemIndex = iBuyItemIndex;

    LobbyBottomBar* bar = Bar.Get();
    GameObject* barObject = bar ? bar->GetGameObject() : nullptr;
    if (bar) bar->HideBadges();
    auto show = [self](const char* path, bool on) {
        if (GameObject* o = self->Find(path)) o->SetActive(on);
    };
    // Everything optional is switched off first, and the branches below turn on what their layout
    // needs. A part left active in the prefab can therefore not show up in the wrong layout.
    if (GameObject* back = BackG.Get()) back->SetActive(false);
    if (barObject) barObject->SetActive(false);
    show("top_Game", false);
    show("top_Lobby", false);
    // The lobby without its bars is a mix: it takes the game scene's top bar but keeps the lobby's
    // product list.
    if (!lobby || Lobby_NoBottom) {
        show("top_Game", true);
        if (GameObject* list = ProductListGame.Get()) list->SetActive(!lobby);
        if (GameObject* list = ProductListLobby.Get()) list->SetActive(lobby);
    } else {
        if (GameObject* back = BackG.Get()) back->SetActive(true);
        if (barObject) barObject->SetActive(true);
        show("top_Lobby", true);
        show("IngameBg", false);
        if (bar) {
            bar->Bind(*this);
            bar->ShowBadges();
        }
        if (GameObject* list = ProductListLobby.Get()) list->SetActive(true);
        if (GameObject* list = ProductListGame.Get()) list->SetActive(false);
    }
    ChangeLanguage();
    ApplyFreeCoinState();
    // Restarted by name, so showing the shop again or taking the free coins replaces the running
    // countdown instead of adding a second one.
    RestartCoroutine("UpdateFreeCoinTime", UpdateFreeCoinTime());
    StartCoinRoll();
    if (lobby)
        if (LobbyUI* lobbyUi = gm->mLobbyUI.Get())
            if (GameObject* holder = lobbyUi->mListObj.Get())
                if (auto* list = holder->GetComponent<Lobby_ScrollView>()) {
                    // An open stage list in the lobby is closed while the shop comes up.
                    GameObject* stages = holder->FindChild("StageList");
                    if (stages && stages->ActiveSelf()) list->Close_StageList();
                }
}

void CoinShopPopupUI::ApplyFreeCoinState() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const bool taken = gm->CheckFreeCoin() != 0;
    SetText(sFreeAd_Lobby, LM::GetMsg("Popup_CoinShop_Free_AD"));
    SetText(sFreeAd_Game, LM::GetMsg("Popup_CoinShop_Free_AD"));
    // The same label serves as the call to watch the video and, once the coins are taken, as the
    // time left.
    const std::string action = taken ? CountdownText(gm->SpinTimeCount()) : LM::GetMsg("Popup_Coinshop_AD");
    SetText(sShowAd_Lobby, action);
    SetText(sShowAd_Game, action);
    if (GameObject* button = BtnAd.Get()) {
        // With its collider off the greyed button takes no taps. FreeCoins still tests the state
        // itself.
        if (auto* collider = button->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(!taken);
        Tint(button, taken ? kGrey : kWhite);
    }
    Tint(BtnAdTimer.Get(), taken ? kGrey : kWhite);
}

engine::Routine CoinShopPopupUI::UpdateFreeCoinTime() {
    for (;;) {
        GameManager* gm = GameManager::Instance();
        if (!gm) co_return;
        // Applied before the test, so the pass that finds the free coins available again also
        // re-enables the button before the routine ends.
        ApplyFreeCoinState();
        if (gm->CheckFreeCoin() == 0) co_return;
        co_await engine::WaitForSecondsRealtime(kRefreshSeconds);
    }
}

void CoinShopPopupUI::SetCoinLabels(int coins) {
    const std::string text = std::to_string(coins);
    SetText(UICoinLabelText, text);
    SetText(noTopGoldLabel, text);
}

void CoinShopPopupUI::StartCoinRoll() {
    RestartCoroutine("UpdatePopupGold", UpdatePopupGold());
}

engine::Routine CoinShopPopupUI::UpdatePopupGold() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    const int now = gm->iCoin();
    // Coins that stayed equal or went down are shown at once, without a roll. The shown amount
    // follows them down: with 500 last shown and 300 held it becomes 300, so a later gain rolls
    // from 300.
    if (now <= gm->iCoinDiff()) {
        gm->SetiCoinDiff(now);
        SetCoinLabels(now);
        co_return;
    }
    const int from = gm->iCoinDiff();
    // Stored before the roll starts, so a roll cut short by a restart is not played again from the
    // old amount.
    gm->SetiCoinDiff(now);
    for (float t = 0.0f; t <= 3.0f; t += 0.05f) {
        PlaySound("Effect_GoldIncrease");
        // The labels jump between random values rather than counting up: going from 500 to 1300,
        // any amount in that span may appear. The + 1 lets the full amount come up too.
        SetCoinLabels(engine::Random::Range(from, now + 1));
        co_await engine::WaitForSeconds(0.01f);
    }
    // Read afresh, because the coins may have changed while the roll was waiting.
    SetCoinLabels(gm->iCoin());
}

void CoinShopPopupUI::UpdateText() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetCoinLabels(gm->iCoin());
    if (gm->mSceneType == SceneType::Lobby)
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
}

void CoinShopPopupUI::BuyPack(int pack) {
    const std::vector<std::string> products = services::Services::Purchases().Products();
    // The store's product list may be shorter than the seven packs. A pack without a product is
    // logged, numbered from 1 like the buttons, and nothing is bought.
    if (pack < 0 || pack >= static_cast<int>(products.size())) {
        engine::LogError("coin shop: no store product for pack " + std::to_string(pack + 1));
        return;
    }
    // The coins come with the store's purchased event (GameManager::ConnectStore).
    services::Services::Purchases().Purchase(products[static_cast<size_t>(pack)]);
}

void CoinShopPopupUI::FreeCoins() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlaySound("Effect_ButtonNormal");
    AdmobManager* ads = AdmobManager::Instance();
    // The order decides the message: coins already taken come first, then the network, then a
    // missing video. A player who is offline is thus told about the network and not about the
    // video.
    if (gm->CheckFreeCoin() == 1) {
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_AD_Center_NoAds"), nullptr, nullptr, false);
    } else if (!platform::Device::IsNetworkReachable()) {
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Msg_BadNetwork_Center"), nullptr, nullptr, false);
    } else if (!ads || !ads->IsLoadedRewardAD()) {
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_AD_Center_NoAds"), nullptr, nullptr, false);
    } else {
        // The answer comes later, when the shop may be gone, so the callback holds a Ref and does
        // nothing if it is empty.
        engine::Ref<CoinShopPopupUI> me(this);
        gm->ShowMsgPopup(
            MsgPopupType::OKCancel, LM::GetMsg("Popup_Msg_AD_Center"),
            [me] {
                if (CoinShopPopupUI* shop = me.Get()) shop->OKAd();
            },
            nullptr, true);
    }
}

void CoinShopPopupUI::OKAd() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) return;
    engine::Ref<CoinShopPopupUI> me(this);
    // Nothing is credited here. The coins are given when the advertisement manager runs this
    // callback.
    ads->ShowRewardAD(
        [me] {
            if (CoinShopPopupUI* shop = me.Get()) shop->CB_RefreshADUI();
        },
        GetGameObject());
}

void CoinShopPopupUI::CB_RefreshADUI() {
    GameManager* gm = GameManager::Instance();
    // The taken state is tested again at credit time, so a callback that arrives twice adds the
    // 100 coins once.
    if (!gm || gm->CheckFreeCoin() != 0) return;
    gm->SetiAdTime();
    gm->SetiCoin(gm->iCoin() + 100);
    // Stored before the cloud save, so the cloud copy carries it.
    gm->SetCheckFreeCoin(1);
    gm->SaveToCloud();
    UpdateText();
    StartCoinRoll();
    // The countdown routine ended while the coins were still available. Starting it again greys
    // the button and shows the time left.
    RestartCoroutine("UpdateFreeCoinTime", UpdateFreeCoinTime());
}

void CoinShopPopupUI::OnClick(GameObject* clicked) {
    // A null click yields an empty name, which matches none of the shop's own buttons and goes on
    // to the bar if there is one.
    const std::string name = clicked ? clicked->Name() : std::string();
    const int pack = PackOfButton(name);
    engine::Ref<CoinShopPopupUI> self(this);
    auto close = [self] {
        if (CoinShopPopupUI* shop = self.Get()) shop->ClickCloseButton();
    };
    LobbyBottomBar* bar = Bar.Get();
    if (pack >= 0) {
        PlaySound("Effect_ButtonNormal");
        BuyPack(pack);
    } else if (name == "BtnAd_Lobby" || name == "BtnAd_Game") {
        FreeCoins();
    } else if (name == "BtnClose") {
        PlaySound("Effect_ButtonCancel");
        ClickCloseButton();
    } else if (bar) {
        // The bar gets the closing step as a callback, so it can close this shop when one of its
        // own buttons is answered.
        bar->Answer(name, LobbyBottomBar::Panel::CoinShop, close);
    }
    UIContainer::OnClick(clicked);
}

void CoinShopPopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void CoinShopPopupUI::ClickCloseButton() {
    // A second tap or the back key during closing must not start another close, which could bring
    // the no-moves popup back twice.
    if (mbClose) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->mSceneType == SceneType::Lobby)
        if (LobbyBottomBar* bar = Bar.Get()) bar->GetGameObject()->SetActive(false);
    if (gm) gm->ForgetCoinShopPopupUI(this);
    Close([this] { CB_Close(); });
}

void CoinShopPopupUI::CB_Close() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->HidePopup(GetGameObject());
    if (!mbOpenForMovecount) return;
    engine::tween::TweenManager::Instance()
        .DelayedCall(0.2f,
                     [] {
                         if (GameManager* m = GameManager::Instance()) m->ShowNoMovesPopup();
                     })
        ->SetOwner(static_cast<engine::Component*>(gm));
}

void CoinShopPopupUI::ChangeLanguage() {
    popupsteps::SetMsg(sTitle, "Popup_Coinshop_Title");
    popupsteps::SetMsg(sTitle2, "Popup_Coinshop_Title");
    if (LobbyBottomBar* bar = Bar.Get()) bar->ChangeLanguage();
    // The ad labels mix translated text with the countdown, so they are rebuilt here rather than
    // set by message id.
    ApplyFreeCoinState();
    UIContainer::ChangeLanguage();
}
