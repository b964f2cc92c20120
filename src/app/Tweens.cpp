#include "app/Tweens.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tween/TweenManager.h"

namespace app {

void PlugInTweens(engine::Engine& eng) {
    engine::tween::TweenManager::Instance().SetCapacity(kTweenCapacity);
    eng.AddFrameHook(engine::FramePhase::Tween, [] {
        engine::tween::TweenManager::Instance().Update(engine::Time::DeltaTime(),
                                                       engine::Time::UnscaledDeltaTime());
    });
    eng.AddTeardownHook([](const void* gone) { engine::tween::TweenManager::Instance().Drop(gone); });
}

}  // namespace app
