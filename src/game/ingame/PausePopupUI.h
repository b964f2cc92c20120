#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"

// The in-stage pause menu ("Prefabs/UI/PausePopup"): the clock stands still while it is open (its
// opener sets the time scale to 0 and the popup gives 1 back on every way out); the music, effect and
// voice mutes; give up (the quit question) and retry (the retry question).
class PausePopupUI : public UIContainer {
  public:
    using OptionCallback = Callback;

    OptionCallback mListCallBack, mRetryCallBack;
    engine::Ref<engine::GameObject> BackBg;
    // Element 0 shows while that sound is on, element 1 while it is muted.
    std::array<engine::Ref<engine::GameObject>, 2> BGMMute, EffectMute, VoiceMute;

    void Show(OptionCallback ListCallback, OptionCallback RetryCallback, OptionCallback NextCallback);
    void UpdateImg();
    void ClickListButton();
    void ClickRetryButton();
    void ClickCloseButton();

    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void CB_Close();
    static void ResumeTime();
};
