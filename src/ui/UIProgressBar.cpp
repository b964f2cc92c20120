/*
 * Keeps a value in 0..1 and shows it by changing a foreground widget. SetValue clamps, snaps and
 * stores the value, calls Apply to update the widget, then notifies the callbacks; Start applies
 * the configured value without notifying. The foreground is looked up by path on first need and
 * then kept in a Ref.
 */
#include "ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/UIJson.h"
#include "ui/UISprite.h"

namespace engine::ui {

void UIProgressBar::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("foreground", foregroundPath);
    j.Read("steps", numberOfSteps);
    j.Read("value", value_);
    value_ = std::clamp(value_, 0.0f, 1.0f);
}

UIWidget* UIProgressBar::Foreground() {
    if (!foreground_.Get() && !foregroundPath.empty()) {
        GameObject* o = GetGameObject()->Find(foregroundPath);
        if (!o) {
            LogError(TypeName() + " on " + GetGameObject()->Path() + ": no foreground " + foregroundPath);
            // Clearing the path stops later calls from searching and logging the same error again.
            foregroundPath.clear();
            return nullptr;
        }
        foreground_ = o->GetComponent<UIWidget>();
    }
    return foreground_.Get();
}

void UIProgressBar::Start() {
    Apply();
}

void UIProgressBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // The step count includes both ends: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
    if (numberOfSteps > 1) value = std::round(value * (numberOfSteps - 1)) / (numberOfSteps - 1);
    const bool changed = value != value_;
    value_ = value;
    Apply();
    if (changed) {
        // Iterates over a copy, so a callback may change onChange without upsetting the loop.
        auto callbacks = onChange;
        for (auto& cb : callbacks) cb(value_);
    }
}

void UIProgressBar::Apply() {
    UIWidget* fg = Foreground();
    if (!fg) return;
    if (auto* s = dynamic_cast<UISprite*>(fg); s && s->type == UISprite::Type::Filled) {
        s->fillAmount = value_;
        return;
    }
    // Remembered once, before the first cut; otherwise successive values would shrink an already
    // shortened width.
    if (fullWidth_ < 0) fullWidth_ = fg->width;
    fg->width = fullWidth_ * value_;
    fg->SetEnabled(value_ > 0.0f);
}

}  // namespace engine::ui
