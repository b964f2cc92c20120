/*
 * Switches one scale tweener between two stored pulses and removes timed effect objects. InitScale
 * must come first: until it has been given a tweener, both Setting methods do nothing.
 */
#include "game/blocks/BlockTween.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "ui/TweenScale.h"

void BlockTween::InitScale(engine::ui::TweenScale* tween) {
    mTween = tween;
    if (!tween) return;
    bombBaseFrom = tween->from;
    bombBaseTo = tween->to;
    bombDuration = tween->duration;
}

void BlockTween::SettingBombTweenScale() {
    if (!mTween) return;
    mTween->from = bombBaseFrom;
    mTween->to = bombBaseTo;
    mTween->duration = bombDuration;
}

void BlockTween::SettingSwapTweenScale() {
    if (!mTween) return;
    mTween->from = swapBaseFrom;
    mTween->to = swapBaseTo;
    mTween->duration = swapDuration;
}

void DestroyEffect::Start() {
    engine::Engine* eng = engine::Engine::Current();
    engine::GameObject* self = GetGameObject();
    if (!eng) return;
    std::weak_ptr<char> life = LifeToken();
    // The callback holds a raw object pointer, so it checks the component's life token first: if
    // the component went before the delay ran out, self is not touched.
    eng->DelayedCall(
        m_DestroyTime,
        [self, life] {
            if (!life.expired()) engine::GameObject::Destroy(self);
        },
        this);
}
