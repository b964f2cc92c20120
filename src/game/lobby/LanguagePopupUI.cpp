/*
 * Switches the game's language from a tapped button and repaints whatever shows text. OnClick
 * strips the button's name down to a code and hands it to PickLanguage, which sets the language,
 * reloads the tables and refreshes the lobby and the options. Only when that succeeds does OnClick
 * recolour the buttons and relocalize this popup. The OK button and the back key share one way
 * out, CloseToOptions.
 */
#include "game/lobby/LanguagePopupUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/OptionPopupUI.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;

struct LanguageCode {
    const char* code;
    LanguageType type;
};
constexpr LanguageCode kCodes[] = {
    {"Kr", LanguageType::Korean}, {"En", LanguageType::English}, {"Jp", LanguageType::Japanese}};
// Works in both directions: OnClick cuts it off to get the code ("BtnL_Jp" gives "Jp"), and
// UpdateButtons puts it before mCountryStr to find the current button.
constexpr const char* kButtonPrefix = "BtnL_";
}  // namespace

void LanguagePopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
}

std::vector<std::string> LanguagePopupUI::RequiredPaths() const {
    return {"BtnOK", "BtnOK/Label", "Grid/BtnL_Kr", "Grid/BtnL_En", "Grid/BtnL_Jp"};
}

void LanguagePopupUI::ChangeLanguage() {
    if (GameObject* ok = Find("BtnOK/Label"))
        if (auto* label = ok->GetComponent<engine::ui::UILabel>()) label->SetText(LM::GetMsg("OK"));
    GetGameObject()->Walk([](GameObject* o) {
        if (auto* label = o->GetComponent<engine::ui::UILabel>()) label->Relocalize();
    });
    UIContainer::ChangeLanguage();
}

void LanguagePopupUI::Show() {
    ShowInit(150, true);
    SetBtnObject(Find("BtnOK"));
    SetChildBtn(Find("Grid"));
    UpdateButtons();
}

void LanguagePopupUI::UpdateButtons() {
    GameObject* grid = Find("Grid");
    GameManager* gm = GameManager::Instance();
    if (!grid || !gm) return;
    // Greying the whole grid first leaves at most one green button; if mCountryStr matches none,
    // all stay grey.
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (auto* sprite = grid->Child(i)->GetComponent<engine::ui::UISprite>())
            sprite->SetSpriteName("ButtonGrey");
    if (GameObject* current = grid->Find(kButtonPrefix + gm->mCountryStr))
        if (auto* sprite = current->GetComponent<engine::ui::UISprite>())
            sprite->SetSpriteName("SliderGreen");
}

bool LanguagePopupUI::PickLanguage(const std::string& code) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    for (const LanguageCode& row : kCodes) {
        if (code != row.code) continue;
        // The language must change before the tables reload, and the screens must refresh after
        // both, or they would read texts of the old language.
        gm->SetLanguage(row.type);
        // The tables in the old language go, and every open screen reads its texts again.
        if (TableReader* reader = TableReader::Instance()) reader->DevReloadLanguageTables();
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->Localizing_Funtion();
        if (OptionPopupUI* options = gm->mOptionPopupUI.Get()) options->ChangeLanguage();
        return true;
    }
    engine::LogError("language popup: no language \"" + code + "\"");
    return false;
}

void LanguagePopupUI::CloseToOptions() {
    // A handle rather than a raw pointer, because the callback runs when Close decides, and the
    // object may be gone by then.
    engine::Ref<GameObject> self(GetGameObject());
    Close([self] {
        if (GameManager* gm = GameManager::Instance()) gm->HidePopup(self.Get());
    });
    if (GameManager* gm = GameManager::Instance()) gm->ShowOptionPopup();
}

void LanguagePopupUI::OnClick(GameObject* clicked) {
    const std::string& name = clicked->Name();
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(kButtonPrefix, 0) == 0) {
        PlaySound("Effect_ButtonNormal");
        if (PickLanguage(name.substr(std::char_traits<char>::length(kButtonPrefix)))) {
            UpdateButtons();
            ChangeLanguage();
        }
    } else if (name == "BtnOK") {
        PlaySound("Effect_ButtonNormal");
        CloseToOptions();
    }
    UIContainer::OnClick(clicked);
}

void LanguagePopupUI::OnBackKey() {
    PlaySound("Effect_ButtonNormal");
    CloseToOptions();
    UIContainer::OnBackKey();
}
