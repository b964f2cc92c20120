/*
 * Answers two UI messages for a combo text whose child carries a scale pop and an alpha fade.
 * StartAlpha plays the fade; ResetComboTween hides the object, rewinds both tweens and clears
 * FieldUI's playingCombo flag.
 */
#include "game/ingame/ComboTextTween.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenScale.h"

void ComboTextTween::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "childObject", childObject);
}

void ComboTextTween::StartAlpha() {
    engine::GameObject* child = childObject.Get();
    if (auto* fade = child ? child->GetComponent<engine::ui::TweenAlpha>() : nullptr) {
        // From its start whatever it did before: the fade always follows the whole pop.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

// The object is hidden before the rewind, so the jump back to the start is not seen. Both tweens
// are left enabled for the next showing.
void ComboTextTween::ResetComboTween() {
    GetGameObject()->SetActive(false);
    if (engine::GameObject* child = childObject.Get()) {
        if (auto* pop = child->GetComponent<engine::ui::TweenScale>()) {
            pop->ResetToBeginning();
            pop->SetEnabled(true);
        }
        if (auto* fade = child->GetComponent<engine::ui::TweenAlpha>()) {
            fade->ResetToBeginning();
            fade->SetEnabled(true);
        }
    }
    // Done even when the child or its tweens are missing, so playingCombo does not stay set.
    GameManager* gm = GameManager::Instance();
    if (FieldUI* field = gm ? gm->mFieldUI.Get() : nullptr) field->playingCombo = false;
}

bool ComboTextTween::OnUIMessage(std::string_view message) {
    if (message == "StartAlpha") {
        StartAlpha();
        return true;
    }
    if (message == "ResetComboTween") {
        ResetComboTween();
        return true;
    }
    return false;
}
