#pragma once
#include <string>
#include <vector>

#include "game/core/UIContainer.h"

// The language popup of the developer tools ("Prefabs/UI/LanguagePopup"): the buttons "Grid/BtnL_Kr",
// "Grid/BtnL_En" and "Grid/BtnL_Jp" switch the game's language at once (the language tables are
// loaded again, the lobby and this popup read their texts again); "BtnOK" and the back key close it
// and open the options. The language is not stored: the next start uses the start-up language.
class LanguagePopupUI : public UIContainer {
  public:
    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;

    // Every button of "Grid" grey, the current language's green.
    void UpdateButtons();
    // "Kr", "En" or "Jp"; false (logged) for any other code.
    static bool PickLanguage(const std::string& code);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CloseToOptions();
};
