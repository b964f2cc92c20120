#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
}

// The three unlock toasts of a chapter's end ("Prefabs/UI/Panel_UnlockDaruma", "Panel_UnlockEpisode",
// "Panel_UnlockBGM"): one line over the dim layer that closes itself after 2 s of game time. Taps and
// the back key do nothing; a layout's close button would call ClickCloseButton.
class Panel_UnlockToast : public UIContainer {
  public:
    static constexpr double kShowSeconds = 2.0;

    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::GameObject> backBG;

    void Show();
    void ClickCloseButton();
    void CB_Close();
    void OnBackKey() override { UIContainer::OnBackKey(); }
    void OnClick(engine::GameObject* clicked) override { UIContainer::OnClick(clicked); }
    void ChangeLanguage() override;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  protected:
    virtual const char* MessageId() const = 0;
    virtual bool BindsChildren() const { return true; }
    // What the toast's opening counts beside its line.
    virtual void ShowEffect() {}

  private:
    engine::Routine CooldownDestroy();
};

// A daruma reward box earned: counted once a reward cycle.
class Panel_UnlockDaruma : public Panel_UnlockToast {
  protected:
    const char* MessageId() const override { return "UnLockDarumaBox"; }
    bool BindsChildren() const override { return false; }
    void ShowEffect() override;
};

// The chapter's episodes are in the recollection room.
class Panel_UnlockEpisode : public Panel_UnlockToast {
  protected:
    const char* MessageId() const override { return "UnlockEpisode"; }
};

// A new track in the music room: the Music achievement reported at every opening.
class Panel_UnlockBGM : public Panel_UnlockToast {
  protected:
    const char* MessageId() const override { return "UnlockBGM"; }
    void ShowEffect() override;
};
