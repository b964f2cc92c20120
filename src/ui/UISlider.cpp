/*
 * Turns a pointer position into a progress value and moves the optional thumb to match. Press,
 * drag start and drag all end in SetFromPointer, which sets the value first because PlaceThumb
 * reads it back from value_.
 */
#include "ui/UISlider.h"

#include "engine/GameObject.h"
#include "ui/UIJson.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace engine::ui {

void UISlider::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIProgressBar::Configure(def, ctx);
    UIJson(def, ctx).Read("thumb", thumbPath);
}

void UISlider::Start() {
    UIProgressBar::Start();
    PlaceThumb();
}

void UISlider::SetFromPointer(Vector2 at) {
    auto* bar = GetComponent<UIWidget>();
    if (!bar) bar = Foreground();
    if (!bar) return;
    // Measured in the bar's own space, so its position and scale drop out. With edges at -100 and
    // 100, a local x of 50 gives 0.75; an empty width is left out before the division.
    const Vector3 local = bar->GetGameObject()->InverseTransformPoint(UIRoot::UIToWorld(at));
    float l, b, r, t;
    bar->LocalRect(l, b, r, t);
    if (r <= l) return;
    SetValue((local.x - l) / (r - l));
    PlaceThumb();
}

void UISlider::PlaceThumb() {
    if (thumbPath.empty()) return;
    GameObject* thumb = GetGameObject()->Find(thumbPath);
    auto* bar = GetComponent<UIWidget>();
    if (!thumb || !bar) return;
    float l, b, r, t;
    bar->LocalRect(l, b, r, t);
    Vector3 p = thumb->LocalPosition();
    p.x = l + (r - l) * value_;
    thumb->SetLocalPosition(p);
}

void UISlider::OnUIPress(GameObject*, bool pressed, Vector2 at) {
    if (pressed) SetFromPointer(at);
}
bool UISlider::OnUIDragStart(GameObject*, Vector2 at) {
    SetFromPointer(at);
    return true;
}
bool UISlider::OnUIDrag(GameObject*, Vector2, Vector2 at) {
    SetFromPointer(at);
    return true;
}

}  // namespace engine::ui
