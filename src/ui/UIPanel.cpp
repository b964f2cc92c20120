/*
 * Loads a panel's depth, alpha and clip settings from a template, and finds the panel an object
 * belongs to; a null object has none.
 */
#include "ui/UIPanel.h"

#include "engine/GameObject.h"
#include "ui/UIJson.h"

namespace engine::ui {

void UIPanel::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("depth", depth);
    j.Read("alpha", alpha);
    j.Read("clipping", clipping);
    j.Read("clipCenter", clipCenter);
    j.Read("clipSize", clipSize);
}

UIPanel* UIPanel::Find(const GameObject* object) {
    return object ? object->GetComponentInParent<UIPanel>() : nullptr;
}

}  // namespace engine::ui
