/*
 * Gives the tween its widget's colour; without a widget it reads white and writes nothing.
 */
#include "ui/TweenColor.h"

#include "ui/UIWidget.h"

namespace engine::ui {

Color TweenColor::Value() const {
    auto* w = GetComponent<UIWidget>();
    return w ? w->color : Color::White();
}

void TweenColor::SetValue(const Color& v) {
    if (auto* w = GetComponent<UIWidget>()) w->color = v;
}

}  // namespace engine::ui
