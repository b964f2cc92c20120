/*
 * Sets the shared tween manager's capacity before plugging tweens into the engine.
 */
#include "app/Tweens.h"

#include "tween/EngineTweens.h"
#include "tween/TweenManager.h"

namespace app {

void PlugInTweens(engine::Engine& eng) {
    engine::tween::TweenManager::Instance().SetCapacity(kTweenCapacity);
    engine::tween::PlugIntoEngine(eng);
}

}  // namespace app
