/*
 * Hides a scene change behind a picture, using one alpha tween played forward and then in reverse.
 * FakeLoadingComing starts the fade-in, whose finish action sets NextScene; FakeLoadingOut starts
 * the fade-out, whose finish action clears isLoading and enables the back key again. When the
 * tween is missing, both finish actions run at once, so callers are not left waiting.
 */
#include "game/core/FakeLoading.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "game/core/UIContainer.h"
#include "game/story/RecollectionTextureLoader.h"
#include "ui/TweenAlpha.h"
#include "ui/UITexture.h"

FakeLoading* FakeLoading::Instance() {
    FakeLoading* curtain = engine::FindOrCreateInstance<FakeLoading>(kObjectName);
    if (curtain && !curtain->mbBound) curtain->Bind();
    return curtain;
}

void FakeLoading::Bind() {
    // Set even if the search below fails, so Instance neither searches nor warns again.
    mbBound = true;
    engine::GameObject* root = engine::GameObject::FindByName("Loading Root");
    engine::GameObject* curtain = root ? root->Find("FakeLoading") : nullptr;
    FakeLoadingTween = curtain;
    engine::GameObject* picture = curtain ? curtain->Find("FakeTexture") : nullptr;
    FakeLoadingTexture = picture ? picture->GetComponent<engine::ui::UITexture>() : nullptr;
    if (!Tween())
        engine::LogWarning(
            "curtain: no \"Loading Root/FakeLoading\" with an alpha tween; scene changes go uncovered");
}

engine::ui::TweenAlpha* FakeLoading::Tween() const {
    engine::GameObject* o = FakeLoadingTween.Get();
    return o ? o->GetComponent<engine::ui::TweenAlpha>() : nullptr;
}

void FakeLoading::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void FakeLoading::FakeLoadingComing(int from, int to) {
    UIContainer::mbEnableBackKey = false;
    isLoading = true;
    // Reset before the tween is looked up, because NextSceneGo may set it again within this very
    // call.
    NextScene = false;
    RandomTextureChange(from, to);
    engine::ui::TweenAlpha* tween = Tween();
    if (!tween) {
        // Without a curtain to fade, the change goes on at once rather than waiting for ever.
        NextSceneGo();
        return;
    }
    // Both directions share the tween, so the action of the previous fade has to go first.
    tween->ClearOnFinished();
    tween->SetOnFinished([this] { NextSceneGo(); });
    tween->PlayForward();
}

void FakeLoading::FakeLoadingOut() {
    engine::ui::TweenAlpha* tween = Tween();
    if (!tween) {
        ResettoTexture();
        return;
    }
    tween->ClearOnFinished();
    tween->SetOnFinished([this] { ResettoTexture(); });
    tween->PlayReverse();
}

void FakeLoading::RandomTextureChange(int from, int to) {
    if (RecollectionTextureLoader::FakeLoadingCount() == 0) return;
    const int pick = engine::Random::Range(from, to);
    engine::ui::UITexture* texture = FakeLoadingTexture.Get();
    if (!texture) return;
    texture->SetTexture(RecollectionTextureLoader::FakeLoadingTexture(pick));
    // ResettoTexture switched the picture's object off after the last fade-out.
    if (!texture->GetGameObject()->ActiveSelf()) texture->GetGameObject()->SetActive(true);
}

void FakeLoading::NextSceneGo() {
    NextScene = true;
}

void FakeLoading::ResettoTexture() {
    if (engine::ui::UITexture* texture = FakeLoadingTexture.Get()) texture->GetGameObject()->SetActive(false);
    isLoading = false;
    UIContainer::mbEnableBackKey = true;
}
