/*
 * Registers two engine hooks: one advances the shared tween manager each frame, the other tells it
 * which torn-down address to drop.
 */
#include "tween/EngineTweens.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tween/TweenManager.h"

namespace engine::tween {

void PlugIntoEngine(Engine& eng) {
    eng.AddFrameHook(FramePhase::Tween,
                     [] { TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    eng.AddTeardownHook([tweens = &TweenManager::Instance()](const void* gone) { tweens->Drop(gone); });
}

}  // namespace engine::tween
