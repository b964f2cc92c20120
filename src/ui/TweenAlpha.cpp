/*
 * Reads and writes the alpha being tweened, choosing the target in the same order both ways so
 * that the two agree.
 */
#include "ui/TweenAlpha.h"

#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace engine::ui {

float TweenAlpha::Value() const {
    if (auto* w = GetComponent<UIWidget>()) return w->color.a;
    if (auto* p = GetComponent<UIPanel>()) return p->alpha;
    // Reads the first widget found, while SetValue writes the same alpha to them all.
    if (auto* w = GetGameObject()->GetComponentInChildren<UIWidget>(true)) return w->color.a;
    return 1.0f;
}

void TweenAlpha::SetValue(const float& v) {
    if (auto* w = GetComponent<UIWidget>()) {
        w->color.a = v;
    } else if (auto* p = GetComponent<UIPanel>()) {
        p->alpha = v;
    } else {
        for (auto* child : GetGameObject()->GetComponentsInChildren<UIWidget>(true)) child->color.a = v;
    }
}

}  // namespace engine::ui
