#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UISprite;
}  // namespace engine::ui

// One chapter entry of the recollection room: its name, its play mark, and over a chapter not open yet
// the lock cover naming the stage that ends it ("count") and the lock text ("Label").
//
// Template fields: "Blind" (the lock cover), "PlayBtn" (a sprite). The name is the label "cover/Label".
class Recollection_Epsode : public engine::Component {
  public:
    static constexpr const char* kPlayOff = "play_off_2";
    static constexpr const char* kPlayOn = "play_on";

    bool Epsode_Clear = false;
    engine::Ref<engine::GameObject> Blind;
    engine::Ref<engine::ui::UISprite> PlayBtn;
    // The chapter, from 1; 0 until the room sets it.
    int Index = 0;

    // Open or not (the cover shows exactly when not), the chapter number, the play mark off.
    void SetEpsodeBlind(bool EpsodeC, int StageNumber);
    // The texts in the current language; nothing before the chapter is set.
    void changeLocal();
    // The play mark on (highlighted) or off.
    void ClickThis(bool ClickTrue);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
