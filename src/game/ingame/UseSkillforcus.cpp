/*
 * Lifts a skill button over other layers and puts it back by adding and subtracting fixed depths.
 * DepthUP and DepthDown guard the shared Raise with mRaised, so repeated calls do not add up.
 */
#include "game/ingame/UseSkillforcus.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UISprite.h"

void UseSkillforcus::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "skillBtn", skillBtn);
    ctx.Bind(def, "Back", Back);
    ctx.Bind(def, "Icon", Icon);
    ctx.Bind(def, "NumBack", NumBack);
    ctx.Bind(def, "Count", Count);
    ctx.Bind(def, "SelectEffect", SelectEffect);
}

void UseSkillforcus::Start() {
    if (engine::GameObject* ring = SelectEffect.Get()) ring->SetActive(false);
}

// Sign is 1 to lift and -1 to lower. Changes are relative, so the original depths need not be
// stored, but each lift needs exactly one lowering.
void UseSkillforcus::Raise(int sign) {
    // The button's own layer goes above the overlays; its pictures keep their order within it.
    if (engine::GameObject* button = skillBtn.Get())
        if (auto* panel = button->GetComponent<engine::ui::UIPanel>()) panel->depth += sign * kButtonRaise;
    // The casts give the list one element type; parts that are not bound are null and skipped.
    for (engine::ui::UIWidget* w :
         {static_cast<engine::ui::UIWidget*>(Back.Get()), static_cast<engine::ui::UIWidget*>(Icon.Get()),
          static_cast<engine::ui::UIWidget*>(NumBack.Get()), static_cast<engine::ui::UIWidget*>(Count.Get())})
        if (w) w->depth += sign * kPartRaise;
}

void UseSkillforcus::DepthUP() {
    if (mRaised) return;
    mRaised = true;
    Raise(1);
    if (engine::GameObject* ring = SelectEffect.Get()) ring->SetActive(true);
}

void UseSkillforcus::DepthDown() {
    if (!mRaised) return;
    mRaised = false;
    Raise(-1);
    if (engine::GameObject* ring = SelectEffect.Get()) ring->SetActive(false);
}
