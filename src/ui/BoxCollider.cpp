#include "ui/BoxCollider.h"

#include "engine/GameObject.h"
#include "ui/UIJson.h"
#include "ui/UIWidget.h"

namespace engine::ui {

void BoxCollider::LocalRect(float& left, float& bottom, float& right, float& top) const {
    if (autoSize) {
        if (auto* w = GetComponent<UIWidget>()) {
            w->LocalRect(left, bottom, right, top);
            return;
        }
    }
    left = center.x - size.x / 2;
    right = center.x + size.x / 2;
    bottom = center.y - size.y / 2;
    top = center.y + size.y / 2;
}

void BoxCollider::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    if (j.Has("size")) autoSize = false;
    j.Read("center", center);
    j.Read("size", size);
    j.Read("depth", depth);
}

}  // namespace engine::ui
