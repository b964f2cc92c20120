#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}  // namespace engine::ui

// The options panel ("Prefabs/UI/OptionPopup", kept as GameManager::mOptionPopupUI while open): the
// effects, music and voice switches, the support id with its reward request, and the links to the
// FAQ page and the home page. "Popup" slides in from the right and out again, 0.1 s each.
//
// The support id is kept in the plain preference store under "CSName". When there is none, the panel
// first asks the server for one; only when that fails it makes a local id: "Player" and 16 hex digits
// (64 bits) from the system's cryptographic random source. The support button is off while a request
// of its own is out.
class OptionPopupUI : public UIContainer {
  public:
    static constexpr float kSlideFromX = 746.0f;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr const char* kSupportIdKey = "CSName";
    static constexpr const char* kLocalIdPrefix = "Player";
    static constexpr int kLocalIdHexDigits = 16;

    engine::Ref<engine::ui::UILabel> sTitle, sPrivacyPolicy, sCsBtn;
    // [0] the "on" picture, [1] the "off" picture.
    std::array<engine::Ref<engine::GameObject>, 2> EffectWave, BGMWave, VoiceWave;

    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ClickCloseButton();
    // The support caption, or the id when one is stored; with none the server is asked (once at a time).
    void CheckUserId();
    // With an id: the support reward is requested; without one: the server is asked for an id.
    void OnClickCSBtn();
    void SetAudioMute(engine::GameObject* tapped);
    void UpdateImg();
    void ChangeLanguage() override;
    void Loop() override;

    // A support request of this panel is out (the button is off meanwhile).
    bool SupportRequestOut() const;
    // "Player" + 16 lowercase hex digits from the cryptographic random source; empty (logged) when it
    // gives nothing.
    static std::string MakeLocalSupportId();
    static bool IsLocalSupportId(const std::string& id);
    // The FAQ page ("/faq" on "links.homePage") and the home page ("links.homePage").
    static std::string FaqUrl();
    static std::string HomeUrl();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    // The server's answer to the id request has been handled (or the request could not go out).
    void OnIdAnswer();
    void RefreshCsButton();
    bool mbIdRequestOut = false;
    bool mbSlidingOut = false;
};
