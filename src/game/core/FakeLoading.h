#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

namespace engine::ui {
class TweenAlpha;
class UITexture;
}  // namespace engine::ui

// The scene curtain ("FakeLoading Instance"): a full-screen picture under "Loading Root" that fades in
// before a scene change and out after it. The scene-change routines wait for NextScene.
class FakeLoading : public engine::RegisteredComponent<FakeLoading> {
  public:
    static constexpr const char* kObjectName = "FakeLoading Instance";

    // The registered curtain; else the first one found; else a new one. On its first access the curtain
    // binds the object "Loading Root/FakeLoading" and its picture "FakeTexture". None while quitting.
    static FakeLoading* Instance();

    // True from raising the curtain until it has faded out again.
    bool isLoading = false;
    // False from raising the curtain until its fade-in has finished.
    bool NextScene = false;
    engine::Ref<engine::GameObject> FakeLoadingTween;
    engine::Ref<engine::ui::UITexture> FakeLoadingTexture;

    // Raises the curtain with a random illustration in [from, to) (when any are preloaded).
    void FakeLoadingComing(int from, int to);
    void FakeLoadingOut();
    bool GetisLoading() const { return isLoading; }
    void RandomTextureChange(int from, int to);
    // Finish actions of the fade-in and the fade-out.
    void NextSceneGo();
    void ResettoTexture();

    void Start() override;

  private:
    void Bind();
    bool mbBound = false;
    engine::ui::TweenAlpha* Tween() const;
};
