#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UILabel;
}  // namespace engine::ui
class UIContainer;

// The lobby's bars carried by the full-screen lobby panels (gallery, music room, the coin shop's lobby
// layout, recollection room): "top" (tickets, coins, options) and "Bottom" (home, gallery, music,
// recollection, shop), from the template part "Prefabs/UI/Part/LobbyBar". One handler answers their
// names for every panel; a panel ignores its own button.
class LobbyBottomBar : public engine::Component {
  public:
    enum class Panel { Gallery, Music, CoinShop, Recollection };

    // Badges: 0 recollection room, 1 music room, 2 gallery; the shop's free advertisement may be absent.
    engine::Ref<engine::GameObject> NewIconReColl, NewIconMusic, NewIconGallery, NewIconCoinShopAd;
    engine::Ref<engine::ui::UILabel> msMemory, msMusic, msHome, msGallery, msShop;

    // Every button below "top" and "Bottom" clicks into the panel.
    void Bind(UIContainer& panel);
    // The badges' rules; only switched on here, as the panels open.
    void ShowBadges();
    void HideBadges();
    // The five titles.
    void ChangeLanguage();
    // The names the bar answers.
    static bool IsBarName(const std::string& name);
    // A bar click on `own`'s panel, with "Effect_ButtonNormal": false for a name that is not the bar's.
    // `close` closes the panel itself (through HidePopup on its own object): "home", and before another
    // panel opens. The panel's own button only clicks.
    bool Answer(const std::string& name, Panel own, const std::function<void()>& close) const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
