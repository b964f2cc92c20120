/*
 * Runs tweens inside a real engine loop after app::PlugInTweens and checks pool size, time scaling
 * and teardown. TweenManager is one shared instance, so the tests clear it with KillAll and put
 * the static time scale back to 1. Frames last a fixed 1/60 s, which turns frame counts into tween
 * times.
 */
#include <gtest/gtest.h>

#include "app/Tweens.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"

using engine::tween::TweenManager;

TEST(AppTweens, StartUpSizesThePoolAndTheTweenPhaseRunsScaledAndRealTweens) {
    auto& tweens = TweenManager::Instance();
    // Starts from a size other than 700, so the check below shows that PlugInTweens changed it.
    tweens.SetCapacity(10);
    engine::Engine eng;  // fixed 1/60 s
    app::PlugInTweens(eng);
    EXPECT_EQ(tweens.Capacity(), 700);

    float scaled = 0, real = 0;
    tweens.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 0.5f)
        ->SetEase(engine::tween::Ease::Linear);
    tweens.To<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 0.5f)
        ->SetEase(engine::tween::Ease::Linear)
        .SetRealTime();
    // 15 frames are 0.25 s, half of each 0.5 s tween.
    eng.RunFrames(15);
    EXPECT_NEAR(scaled, 0.5f, 0.05f);
    EXPECT_NEAR(real, 0.5f, 0.05f);
    // Paused game time holds the scaled tween; the real-time one finishes.
    engine::Time::SetTimeScale(0);
    // Brings the real-time tween to 35/60 s, past its 0.5 s end.
    eng.RunFrames(20);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(scaled, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    // The tweens refer to this test's locals, so they must not outlive it in the shared manager.
    tweens.KillAll();
}

namespace {
// Runs a tween whose callbacks point into the component itself.
struct Fader : engine::Component {
    float value = 0;
    int* calls = nullptr;
    void Start() override {
        TweenManager::Instance()
            .To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f)
            ->SetOwner(this)
            .OnUpdate([this] { ++*calls; })
            .OnComplete([this] { ++*calls; })
            .OnKill([this] { ++*calls; });
    }
};
}  // namespace

TEST(AppTweens, TweensOfATornDownObjectOrComponentEndWithoutCallbacks) {
    auto& tweens = TweenManager::Instance();
    tweens.KillAll();
    engine::Engine eng;
    app::PlugInTweens(eng);
    int calls = 0;
    auto* holder = engine::GameObject::Create("Holder");
    holder->AddComponent<Fader>()->calls = &calls;
    auto* mover = engine::GameObject::Create("Mover");
    int moverCalls = 0;
    engine::tween::TransformTweens::LocalMove(mover, {0, 100, 0}, 1.0f)->OnComplete([&] { ++moverCalls; });
    // 10 of the 60 frames a 1 s tween takes, so both are still running when their objects are
    // destroyed.
    eng.RunFrames(10);
    ASSERT_GT(calls, 0);
    ASSERT_EQ(tweens.ActiveCount(), 2);

    engine::GameObject::Destroy(holder);
    engine::GameObject::Destroy(mover);
    eng.RunFrame();  // torn down at the end of this frame
    // Read after the teardown frame, so a call made during that frame belongs to the baseline.
    const int before = calls;
    EXPECT_EQ(tweens.ActiveCount(), 0);
    eng.RunFrames(90);  // the tweens' full time passes: nothing may reach the freed objects
    EXPECT_EQ(calls, before);
    EXPECT_EQ(moverCalls, 0);
}
