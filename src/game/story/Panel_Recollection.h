#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class TweenAlpha;
class UITexture;
}  // namespace engine::ui
class LobbyBottomBar;
class Recollection_Epsode;
class SelectorMove;

// The recollection room ("Prefabs/UI/Panel_ReCollection"): the story's chapters, each open once all
// its episodes have been seen. A first tap on an open chapter selects it and plays a slideshow in the
// middle of the room; a second tap replays its episodes in the comic player above the room. The lobby's
// bars lead to the other rooms; the first visit plays the room's talk tutorial over it.
//
// Template fields: "GameOpject_Epsode" (the entries, "Epsode_1".."Epsode_6"), "selector" (a
// SelectorMove), "Center_Texture" (a texture with an alpha tween), "FadeTime", "LookTextureTime",
// "Tutorial_Obj" (a LobbyTutorial), "Bar" (the lobby's bars).
class Panel_Recollection : public UIContainer {
  public:
    static constexpr int kNone = -999;
    static constexpr int kSlideSet = 1;
    static constexpr int kSlides = 5;

    // Chapters open for replay, fixed when the room is created.
    int ClearEpsode = 0;
    std::vector<engine::Ref<Recollection_Epsode>> GameOpject_Epsode;
    engine::Ref<SelectorMove> selector;
    engine::Ref<engine::GameObject> Center_Texture;
    engine::Ref<engine::ui::UITexture> Center_Tex_Component;
    engine::Ref<engine::ui::TweenAlpha> Center_Tween;
    float FadeTime = 0.5f;
    float LookTextureTime = 2.0f;
    // The running slideshow; 0: none.
    uint64_t ThisCoroutin = 0;
    // Position of the highlighted entry; kNone: none.
    int SaveClickObject = kNone;
    engine::Ref<engine::GameObject> Tutorial_Obj;
    engine::Ref<LobbyBottomBar> Bar;

    // The chapter an entry's name "Epsode_<n>" names within `entries`; nothing for any other name.
    static std::optional<int> EpsodeOfName(const std::string& name, int entries);

    void Awake() override;
    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void CB_Close();
    void ChangeLanguage() override;
    Recollection_Epsode* Entry(int position) const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine EpsodeTextureSlide(int EpsodeNumber);
    void ChapterTap(const std::string& name);
    void StopSlide();
    void ShowSlide(int picture);
    void ShowTutorial();
};
