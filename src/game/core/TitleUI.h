#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UITexture;
}
namespace services {
struct PushMessage;
enum class PushDependencyStatus;
}  // namespace services

class LoadingUI;

// The title screen: runs the start-up steps that need the title scene, watches the loading screen,
// shows the logo and then the start button, and lets the player into the lobby once everything is
// ready. A load that fails, or that has not finished in kLoadingBoundSeconds, shows an error instead of
// a start button that never answers, and so does a lobby that cannot be loaded after the press.
class TitleUI : public UIContainer {
  public:
    static constexpr double kLoadingBoundSeconds = 60.0;

    bool isClickedScreen = false;
    bool PushSetupStarted = false;
    engine::Ref<engine::GameObject> BtnStartObj;
    engine::Ref<engine::GameObject> LoadingTextureImg;
    engine::Ref<engine::GameObject> LogoUI;
    engine::Ref<engine::GameObject> Voice;
    engine::Ref<engine::GameObject> BgmTitle;
    engine::Ref<engine::ui::UITexture> BtnStartImg;
    engine::Ref<engine::ui::UITexture> LoadTitleTextureImg;

    // The picture suffix of the manager's language: "kor", "jpn", else "eng".
    static const char* LanguageSuffix();

    void Start() override;
    void Loop() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    bool OnUIMessage(std::string_view message) override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

    void LoadingStartTween();
    engine::Routine isLoadingComplete();
    // After the logo: the start picture, the silent sign-in, the title music and voice, the cloud check.
    void LoadingComplete_unenableTextrue();
    engine::Routine CheckCloudData();
    engine::Routine Co_PushServiceSetup();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const services::PushMessage& message);
    engine::Routine Co_WaitLogin();

    // True once the load error has been shown.
    bool LoadErrorShown() const { return mbLoadErrorShown; }

  private:
    LoadingUI* Loading() const;
    // After the accepted press: the load-failed message when the lobby's load ends with the title still up.
    engine::Routine Co_WatchLobbyLoad();
    void ShowLoadError();
    bool mbLoadErrorShown = false;
};
