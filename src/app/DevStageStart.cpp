#include "app/DevStageStart.h"

#include <string>

#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/TitleUI.h"

namespace app {
namespace {
constexpr const char* kTitle = "UI Root/Title";
constexpr const char* kStartButton = "UI Root/Title/Btn_Start";
}  // namespace

void DevStageStart::AfterFrame(Runtime& runtime) {
    switch (step_) {
        case Step::Title: {
            engine::GameObject* title = engine::GameObject::FindByName(kTitle);
            const TitleUI* ui = title ? title->GetComponent<TitleUI>() : nullptr;
            if (ui && ui->isClickedScreen) {
                step_ = Step::Lobby;
                return;
            }
            engine::GameObject* button = engine::GameObject::FindByName(kStartButton);
            if (!button || !button->ActiveInHierarchy()) return;
            if (pressedAt_ >= 0 && runtime.FrameCount() - pressedAt_ < kRetryFrames) return;
            if (runtime.Click(kStartButton)) pressedAt_ = runtime.FrameCount();
            return;
        }
        case Step::Lobby: {
            GameManager* gm = engine::Registered<GameManager>::Get();
            const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
            if (!gm || runtime.Engine().ActiveSceneName() != "Lobby" || gm->mSceneType != SceneType::Lobby ||
                (curtain && curtain->isLoading))
                return;
            step_ = Step::Done;
            if (stage_ < 1 || stage_ > gm->miMaxStageNo) {
                engine::LogError("--stage " + std::to_string(stage_) + ": there is no such stage (1.." +
                                 std::to_string(gm->miMaxStageNo) + "); staying in the lobby");
                return;
            }
            engine::LogDebug("--stage: loading stage " + std::to_string(stage_));
            gm->SelectStage(stage_);
            gm->LoadGame();
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace app
