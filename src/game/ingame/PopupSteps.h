#pragma once
// Small steps the popups share: a popup sound by key, a label's text looked up by message id.
#include "engine/Ref.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "ui/UILabel.h"

namespace popupsteps {

inline void PlaySound(const char* key) {
    if (GameManager* gm = GameManager::Instance()) gm->PlayPopupSound(key, 1.0f);
}

// A label the template does not bind is left alone.
inline void SetMsg(const engine::Ref<engine::ui::UILabel>& label, const char* id) {
    if (auto* l = label.Get()) l->SetText(LM::GetMsg(id));
}

}  // namespace popupsteps
