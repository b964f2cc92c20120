#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The offer when a stage is lost ("Prefabs/UI/NoMovesPopup"): five more moves for 200 coins and play
// on, the coin shop when the coins are short, or quit to the failure result.
class NoMovesPopupUI : public UIContainer {
  public:
    // Moves a continue buys.
    static constexpr int kMoves = 5;

    // Every object of the popup's tree by name; of two equal names the first found wins.
    std::map<std::string, engine::GameObject*> MyChildren;
    engine::Ref<engine::ui::UILabel> sTitle, sCenter, priceLabel;
    int setPrice = 200;

    void Show();
    void SetChildrenMap(engine::GameObject* TargetObj);
    void ClickPlayOnButton();
    void ClickQuitButton();
    void ClickShowCoinShowPopup();

    void Awake() override;
    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CB_Close();
    // Quit and the back key: closed, and 0.2 s later the failure result.
    void QuitToResult();
};
