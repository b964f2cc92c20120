#include <gtest/gtest.h>

#include "app/Tweens.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "tween/TweenManager.h"

using engine::tween::TweenManager;

TEST(AppTweens, StartUpSizesThePoolAndTheTweenPhaseRunsScaledAndRealTweens) {
    auto& tweens = TweenManager::Instance();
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
    eng.RunFrames(15);
    EXPECT_NEAR(scaled, 0.5f, 0.05f);
    EXPECT_NEAR(real, 0.5f, 0.05f);
    // Paused game time holds the scaled tween; the real-time one finishes.
    engine::Time::SetTimeScale(0);
    eng.RunFrames(20);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(scaled, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    tweens.KillAll();
}
