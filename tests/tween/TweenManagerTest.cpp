/*
 * Checks the tween manager on plain floats, a small vector and callbacks, with no engine running.
 * Tweens read their start through a getter and write through a setter, so a test sees their work
 * in its own variables. Time moves only through Update, which takes the scaled step first and the
 * real step second; passing large steps lets a test land on an exact moment or cross several loops
 * at once. Handles returned by the manager stay usable after a tween has finished, which is how
 * its state is checked or a restart is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "tween/TweenManager.h"

using namespace engine::tween;

namespace {
// Addition, subtraction and scaling by a float are enough to work out a point between two ends as
// start + (end - start) * k.
struct V2 {
    float x = 0, y = 0;
    V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
    V2 operator-(const V2& o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float k) const { return {x * k, y * k}; }
};

struct Fixture : ::testing::Test {
    TweenManager tweens;
    float value = 0.0f;
    // The lambdas capture the fixture, so every tween made here drives the same value; a test that
    // needs independent values makes its own tweens.
    std::shared_ptr<ValueTween<float>> FloatTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                duration);
    }
    // Advances in 1/60 s steps.
    void Run(float seconds, float scale = 1.0f) {
        const float dt = 1.0f / 60.0f;
        // Only the first argument is scaled. A scale of 0 stands for a paused game in which real
        // time goes on.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) tweens.Update(dt * scale, dt);
    }
};
using TweenTest = Fixture;
}  // namespace

TEST_F(TweenTest, MovesFromCurrentValueToEndWithItsCurve) {
    value = 10.0f;
    auto t = FloatTo(20.0f, 1.0f);
    t->SetEase(Ease::InQuad);
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25, and 10 + 10 * 0.25 = 12.5.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(value, 12.5f, 1e-4);
    // 1.1 s in total overshoots the end: the value must stop at exactly 20 and the manager must
    // let the tween go.
    tweens.Update(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartValueAndReadsItWhenItEnds) {
    auto t = FloatTo(1.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Update(0.3f, 0.3f);
    value = 0.5f;               // changed during the delay: the tween starts from here
    tweens.Update(0.3f, 0.3f);  // 0.1 s past the delay
    // One tenth of the way from 0.5 to 1 is 0.55. A start read at creation would give 0.1.
    EXPECT_NEAR(value, 0.55f, 1e-4);
}

TEST_F(TweenTest, CompleteCallbackRunsOnceAtTheEnd) {
    int done = 0;
    FloatTo(1.0f, 0.25f)->OnComplete([&] { ++done; });
    // Runs four times the tween's length, so a callback that fired again would be counted.
    Run(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, LoopStyles) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // Linear 0 -> 1 over 1 s, three loops.
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.25f},   {LoopType::Restart, 2.75f, 0.75f},
        {LoopType::Yoyo, 1.25f, 0.75f},      {LoopType::Yoyo, 2.25f, 0.25f},
        {LoopType::Yoyo, 5.0f, 1.0f},        {LoopType::Incremental, 1.5f, 1.5f},
        {LoopType::Incremental, 9.0f, 3.0f}, {LoopType::Restart, 9.0f, 1.0f},
    };
    // Each case reaches its time in a single update on a new manager, so several loops may be
    // crossed in one step. At 1.25 s a Yoyo tween is a quarter of the way back, at 0.75; at 1.5 s
    // an Incremental one has begun its second loop from 1 and stands at 1.5. Past 3 s the loops
    // are used up: Incremental rests at 3, the others at 1.
    for (const auto& c : cases) {
        TweenManager m;
        float v = 0.0f;
        int steps = 0;
        m.To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
            ->SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        m.Update(c.at, c.at);
        EXPECT_NEAR(v, c.expected, 1e-4) << static_cast<int>(c.type) << " at " << c.at;
        // Each loop end crossed must be reported, even inside one update: 2.75 s gives 2 steps,
        // and 9 s gives 3, the number of loops.
        EXPECT_EQ(steps, std::min(3, static_cast<int>(c.at))) << static_cast<int>(c.type) << " at " << c.at;
    }
}

TEST_F(TweenTest, EndlessPingPongKeepsRunning) {
    auto t = FloatTo(1.0f, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 10.25 s are 20.5 loops of 0.5 s. After an even number of whole loops the tween moves forward
    // again, so half a loop gives 0.5. The tolerance leaves room for the rounding of 615 added
    // steps.
    Run(10.25f);
    EXPECT_TRUE(t->IsActive());
    EXPECT_NEAR(value, 0.5f, 0.02f);
    // With no last loop there is no end to jump to, so the tween must stay active.
    t->Complete();  // ignored for endless loops
    EXPECT_TRUE(t->IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    float scaled = 0.0f, real = 0.0f;
    tweens.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f);
    tweens.To<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 1.0f)->SetRealTime();
    Run(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, KillByTargetAndByOwnerLeavesOthersRunning) {
    int a = 0, b = 0;
    float x = 0, y = 0, z = 0;
    // The returned lambdas refer to the caller's float itself, so x, y and z must live as long as
    // the tweens are updated.
    auto set = [](float& f) { return [&f](const float& v) { f = v; }; };
    auto get = [](float& f) { return [&f] { return f; }; };
    auto tx = tweens.To<float>(get(x), set(x), 1.0f, 1.0f);
    // The target is the thing being changed, the owner is whoever started the tween. Killing by
    // owner therefore also reaches the delayed call, which has no target.
    tx->SetTarget(&x).SetOwner(&a);
    auto ty = tweens.To<float>(get(y), set(y), 1.0f, 1.0f);
    ty->SetTarget(&y).SetOwner(&b);
    auto call = tweens.DelayedCall(0.5f, [&] { z = 5; });
    call->SetOwner(&a);
    Run(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&x));
    EXPECT_EQ(tweens.KillByOwner(&a), 2);  // the stage's tween and its delayed call
    EXPECT_FALSE(tweens.IsTweening(&x));
    const float frozen = x;
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, frozen);
    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // Kill returns how many tweens it stopped, so a finished one counts as 0.
    EXPECT_EQ(tweens.Kill(&y), 0);  // already finished
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int done = 0;
    FloatTo(4.0f, 1.0f)->SetTarget(&value).OnComplete([&] { ++done; });
    tweens.Update(0.1f, 0.1f);
    // With true, Kill first finishes the tween: the end value is written and OnComplete fires,
    // though only 0.1 s of 1 s has passed.
    EXPECT_EQ(tweens.Kill(&value, true), 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    float other = 0.0f;
    auto victim = tweens.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 9.0f, 2.0f);
    victim->SetTarget(&other);
    int chained = 0;
    // This runs in the middle of the manager's Update, so one tween is removed and another added
    // while the running ones are being stepped.
    FloatTo(1.0f, 0.1f)->OnComplete([&] {
        tweens.Kill(&other);
        tweens.DelayedCall(0.1f, [&] { ++chained; });
    });
    Run(0.5f);
    EXPECT_FALSE(victim->IsActive());
    EXPECT_LT(other, 9.0f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallOnScaledAndRealTime) {
    int scaled = 0, real = 0;
    tweens.DelayedCall(0.5f, [&] { ++scaled; });
    // The last argument puts the call on real time.
    tweens.DelayedCall(
        0.5f, [&] { ++real; }, true);
    Run(0.4f);
    EXPECT_EQ(scaled + real, 0);
    // Both calls stand at 0.4 s here. Real time goes on to 0.6 s and fires its call, while scaled
    // time stays at 0.4 s until the next Run.
    Run(0.2f, 0.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Run(0.2f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, VectorTweenRelativeAndFrom) {
    V2 pos{10, 10};
    auto get = [&] { return pos; };
    auto set = [&](const V2& v) { pos = v; };
    // SetRelative turns the end into an offset: {10, 10} plus {5, -5} is {15, 5}.
    tweens.To<V2>(get, set, V2{5, -5}, 1.0f)->SetRelative().SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(pos.x, 15.0f, 1e-4);
    EXPECT_NEAR(pos.y, 5.0f, 1e-4);
    // From swaps the roles: the given value is the start, and the current {15, 5} becomes the end,
    // so x is 7.5 halfway.
    tweens.From<V2>(get, set, V2{0, 0}, 1.0f)->SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(pos.x, 0.0f);  // a From tween jumps to its start at once
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(pos.x, 7.5f, 1e-4);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(pos.x, 15.0f, 1e-4);
    EXPECT_NEAR(pos.y, 5.0f, 1e-4);
}

TEST_F(TweenTest, PauseAndRestart) {
    auto t = FloatTo(1.0f, 1.0f);
    t->SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    t->Pause();
    // Paused time is not counted, so after Play the tween goes on from 0.5.
    tweens.Update(0.3f, 0.3f);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    t->Play();
    tweens.Update(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t->IsActive());
    t->Restart();  // a finished tween plays again from its start value
    EXPECT_FLOAT_EQ(value, 0.0f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithIntervalsCallbacksAndJoins) {
    // The banner's path: down, settle, pause, up a little, away.
    float y = 0.0f, alpha = 0.0f;
    std::vector<std::string> log;
    auto ty = [&](float to, float d) {
        auto t = tweens.To<float>([&] { return y; }, [&](const float& v) { y = v; }, to, d);
        t->SetEase(Ease::Linear);
        return t;
    };
    auto seq = tweens.CreateSequence();
    // Join starts its tween together with the step appended last. The fade is shorter than the
    // move, so it adds no length: 0.5 + 0.05 + 1.5 + 0.05 + 0.5 = 2.6 s.
    seq->Append(ty(-50, 0.5f))
        .Join(tweens.To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 1.0f, 0.25f));
    seq->Append(ty(0, 0.05f)).AppendInterval(1.5f).AppendCallback([&] { log.push_back("paused"); });
    seq->Append(ty(50, 0.05f)).Append(ty(-1000, 0.5f));
    seq->OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(seq->Duration(), 2.6f, 1e-5);
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the children run inside the sequence
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(y, -25.0f, 1e-3);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    tweens.Update(0.3f, 0.3f);
    EXPECT_NEAR(y, 0.0f, 1e-3);
    // 1.55 s in total, inside the interval that lasts from 0.55 s to 2.05 s, so y rests and the
    // callback has not come yet.
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(y, 0.0f, 1e-3);
    EXPECT_TRUE(log.empty());
    tweens.Update(0.55f, 0.55f);  // 2.1 s: past the callback and the little rise
    EXPECT_EQ(log, (std::vector<std::string>{"paused"}));
    // 2.1 s is just where the rise ends and the fast move to -1000 begins, hence the wider
    // tolerance for a rounding error in time.
    EXPECT_NEAR(y, 50.0f, 0.1f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(y, -1000.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"paused", "done"}));
}

TEST_F(TweenTest, LoopingSequenceReplaysItsChildren) {
    int hits = 0;
    auto seq = tweens.CreateSequence();
    seq->Append(FloatTo(1.0f, 0.5f)).AppendCallback([&] { ++hits; });
    seq->SetLoops(3);
    // One and a half rounds: the callback at the end of the first has run once, and the value is
    // below 0.9 because the child was played again from its start.
    Run(0.75f);
    EXPECT_EQ(hits, 1);
    EXPECT_LT(value, 0.9f);
    Run(1.0f);
    EXPECT_EQ(hits, 3);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CapacityGrowsAndWarnsOnce) {
    engine::LogCapture log;
    tweens.SetCapacity(700);
    EXPECT_EQ(tweens.Capacity(), 700);
    // One value more than the capacity. The vector has its full size before the loop, since the
    // tweens keep references to its elements and growing it would break them.
    std::vector<float> values(701);
    for (auto& v : values) tweens.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 701);
    EXPECT_EQ(log.Count("more than 700 running"), 1u);
    // The tween beyond the capacity has to run to its end like the others.
    Run(1.0f);
    for (float v : values) ASSERT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, KillAllStopsEverything) {
    FloatTo(1.0f, 1.0f);
    tweens.DelayedCall(1.0f, [] {});
    // The count includes the delayed call as well as the value tween.
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RestartRightAfterKillRunsOnceAFrame) {
    auto t = FloatTo(1.0f, 1.0f);
    t->SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    // Killed and restarted inside one update (from a callback), before the manager drops it.
    tweens.DelayedCall(0.0f, [&] {
        t->Kill();
        t->Restart();
    });
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Update(0.25f, 0.25f);
    // The restart sets the value back to 0, so one step of 0.25 s gives 0.25. A tween listed twice
    // would be stepped twice and reach 0.5.
    EXPECT_NEAR(value, 0.25f, 1e-4);  // advanced once, not twice
}
