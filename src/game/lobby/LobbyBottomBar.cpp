/*
 * Lets several full-screen panels share one set of navigation buttons. Bind routes the bars'
 * buttons into the panel's clicks, and the panel passes each clicked name to Answer, which turns
 * down foreign names or opens the destination through the game manager. The badge methods read the
 * unlock and reward flags afresh on each call, so the bar keeps no state beyond its bound
 * references.
 */
#include "game/lobby/LobbyBottomBar.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/UIContainer.h"
#include "game/ingame/PopupSteps.h"

using engine::GameObject;

namespace {
void SetShown(const engine::Ref<GameObject>& badge, bool on) {
    if (GameObject* o = badge.Get()) o->SetActive(on);
}
}  // namespace

void LobbyBottomBar::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "NewIconReColl", NewIconReColl);
    ctx.Bind(def, "NewIconMusic", NewIconMusic);
    ctx.Bind(def, "NewIconGallery", NewIconGallery);
    ctx.Bind(def, "NewIconCoinShopAd", NewIconCoinShopAd);
    ctx.Bind(def, "msMemory", msMemory);
    ctx.Bind(def, "msMusic", msMusic);
    ctx.Bind(def, "msHome", msHome);
    ctx.Bind(def, "msGallery", msGallery);
    ctx.Bind(def, "msShop", msShop);
}

void LobbyBottomBar::Bind(UIContainer& panel) {
    GameObject* self = GetGameObject();
    panel.SetChildBtn(self->FindChild("top"));
    panel.SetChildBtn(self->FindChild("Bottom"));
}

void LobbyBottomBar::ShowBadges() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The first three badges are only switched on, so one that is lit stays lit until HideBadges,
    // even if its flag has dropped since.
    if (gm->Int_MusicUnlock() == 1) SetShown(NewIconMusic, true);
    if (gm->Int_EpUnlock() == 1) SetShown(NewIconReColl, true);
    if (gm->NoGetGelleryReward()) SetShown(NewIconGallery, true);
    // Unlike the others, this badge is set both ways and goes dark during the advertisement
    // cooldown.
    SetShown(NewIconCoinShopAd, !gm->bAdCooldownState);
}

void LobbyBottomBar::HideBadges() {
    for (auto* badge : {&NewIconReColl, &NewIconMusic, &NewIconGallery, &NewIconCoinShopAd})
        SetShown(*badge, false);
}

void LobbyBottomBar::ChangeLanguage() {
    using popupsteps::SetMsg;
    SetMsg(msMemory, "Panel_ReCollection_Title");
    SetMsg(msMusic, "Panel_Music_Title");
    SetMsg(msHome, "Lobby_Title");
    SetMsg(msGallery, "Panel_Gallery_Title");
    SetMsg(msShop, "Popup_Coinshop_Title");
}

bool LobbyBottomBar::IsBarName(const std::string& name) {
    for (const char* n :
         {"flower_add", "gold_add", "store", "BtnOption", "Recollection_B", "Music", "collection", "home"})
        if (name == n) return true;
    return false;
}

// The result says whether the name belongs to the bar, not whether something opened: without a
// game manager it is still true.
bool LobbyBottomBar::Answer(const std::string& name, Panel own, const std::function<void()>& close) const {
    if (!IsBarName(name)) return false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return true;
    // Two buttons lead to the coin shop, so both count as its own button there. On the music panel
    // "gold_add" closes the panel and opens the shop, while "Music" only plays the sound.
    const bool shop = name == "gold_add" || name == "store";
    const bool ownButton = (own == Panel::CoinShop && shop) || (own == Panel::Music && name == "Music") ||
                           (own == Panel::Gallery && name == "collection") ||
                           (own == Panel::Recollection && name == "Recollection_B");
    if (!ownButton) {
        if (name == "home") {
            if (close) close();
        } else if (name == "flower_add") {
            // Tickets and options open without calling `close`, so the panel stays open beneath
            // them.
            gm->ShowAdmissionBuyPopup(nullptr);
        } else if (name == "BtnOption") {
            gm->ShowOptionPopup();
        } else {
            // Another full-screen panel: this one goes first, wherever it sits on the stack.
            if (close) close();
            if (shop)
                gm->ShowCoinShopPopup(false, -1, false);
            else if (name == "Recollection_B")
                gm->ShowPanel_Recollection();
            else if (name == "Music")
                gm->ShowPanel_music();
            else if (name == "collection")
                gm->ShowPanel_Gallery();
        }
    }
    popupsteps::PlaySound("Effect_ButtonNormal");
    return true;
}
