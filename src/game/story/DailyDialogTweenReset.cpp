/*
 * Restarts the alpha tweens on a bubble's label and picture, using object references that
 * Configure binds from the template.
 */
#include "game/story/DailyDialogTweenReset.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "ui/TweenAlpha.h"

namespace {

void Rewind(engine::GameObject* child) {
    if (!child) return;
    // An object may carry several alpha tweens; each is put back at its start before it plays.
    for (auto* tween : child->GetComponents<engine::ui::TweenAlpha>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace

void DailyDialogTweenReset::tweenReset() {
    Rewind(ChildLabel.Get());
    Rewind(ChildTexture.Get());
}

void DailyDialogTweenReset::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "ChildSprite", ChildSprite);
    ctx.Bind(def, "ChildLabel", ChildLabel);
    ctx.Bind(def, "ChildTexture", ChildTexture);
}
