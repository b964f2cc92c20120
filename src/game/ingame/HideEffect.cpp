/*
 * Keeps an object active for a countdown that Show refills and Update drains by frame time before
 * deactivating it.
 */
#include "game/ingame/HideEffect.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"

void HideEffect::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "mf_HideTime", mf_HideTime);
}

void HideEffect::Show() {
    mfHideTime = mf_HideTime;
    GetGameObject()->SetActive(true);
}

void HideEffect::OffHideAni() {
    mfHideTime = 0.0f;
    GetGameObject()->SetActive(false);
}

void HideEffect::Update() {
    // With mf_HideTime at zero or below, Show starts no countdown and the object stays up.
    if (mfHideTime <= 0.0f) return;
    mfHideTime -= engine::Time::DeltaTime();
    if (mfHideTime <= 0.0f) {
        mfHideTime = 0.0f;
        GetGameObject()->SetActive(false);
    }
}
