/*
 * Drives coroutines and delayed calls by stepping an Engine one frame at a time, with no real
 * waiting, and checks on which frame each one resumes, ends or is stopped. The Host component
 * supplies the routines: each runs at once up to its first wait, and its later progress shows in
 * the host's log or run counter. Expected frames follow from a fixed step of 1/60 second, so half
 * a second is 30 frames. Each test builds its own Engine before any object, and frame numbers
 * count from that engine's start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {

// Routines report through these fields because their bodies run inside the engine, out of the
// test's direct reach. Entries tagged with FrameCount let a test check the exact frame of a
// resume, not just that it happened.
struct Host : engine::Component {
    std::vector<std::string> log;
    int runs = 0;
    bool flag = false;

    // The counter rises after the wait, so runs counts completed waits; a routine stopped while
    // waiting adds nothing.
    Routine CountAfter(double seconds) {
        co_await engine::WaitForSeconds(seconds);
        ++runs;
    }
    Routine Scaled(double seconds) {
        co_await engine::WaitForSeconds(seconds);
        log.push_back("scaled@" + std::to_string(engine::Time::FrameCount()));
    }
    Routine Real(double seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        log.push_back("real@" + std::to_string(engine::Time::FrameCount()));
    }
    // The tag is taken by value because a coroutine copies its parameters into its frame; a
    // reference to a temporary would dangle after the first suspension.
    Routine Inner(std::string tag) {
        log.push_back(tag + "-in");
        co_await engine::NextFrame();
        log.push_back(tag + "-out");
    }
    // Awaiting another Routine runs it as a child: Outer goes on only when Inner has finished, so
    // the two tags can't interleave.
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner("a");
        co_await Inner("b");
        log.push_back("outer-end");
    }
    Routine WaitFlag() {
        auto ready = [this] { return flag; };
        co_await engine::WaitUntil(ready);
        log.push_back("flag@" + std::to_string(engine::Time::FrameCount()));
    }
    // Has no end of its own, so it goes only when stopped or when its object is deactivated or
    // destroyed. The wait comes before the push, so starting it logs nothing until the next frame.
    Routine Forever(std::string tag) {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back(tag);
        }
    }
    // The name must match the one the test starts it under. The stop is asked for while the body
    // is still running, so it takes hold at the co_await below and "self-2" is never logged.
    Routine StopsItself() {
        log.push_back("self-1");
        StopCoroutine("self");
        co_await engine::NextFrame();
        log.push_back("self-2");
    }
};

Host* MakeHost(const char* name = "Host") {
    return GameObject::Create(name)->AddComponent<Host>();
}

}  // namespace

// The first routine is 10 frames into its 30 when it is replaced, and the second is replaced at
// once. Sixty more frames would let all three finish if a restart left the old one running, giving
// 3 instead of 1.
TEST(Routines, RestartingANameStopsTheRunningOneSoItRunsOnce) {
    Engine engine;
    auto* h = MakeHost();
    h->StartCoroutine("Co_LoadGame", h->CountAfter(0.5));
    engine.RunFrames(10);
    h->RestartCoroutine("Co_LoadGame", h->CountAfter(0.5));
    h->RestartCoroutine("Co_LoadGame", h->CountAfter(0.5));
    EXPECT_TRUE(h->IsCoroutineRunning("Co_LoadGame"));
    EXPECT_EQ(engine.Routines().Count(), 1);
    engine.RunFrames(60);
    EXPECT_EQ(h->runs, 1);
    EXPECT_FALSE(h->IsCoroutineRunning("Co_LoadGame"));
}

// A name is not a unique key for StartCoroutine: both 6-frame waits finish within the 10 frames,
// and both count.
TEST(Routines, StartByNameWithoutStopRunsBesideTheFirst) {
    Engine engine;
    auto* h = MakeHost();
    h->StartCoroutine("CoinUpdate", h->CountAfter(0.1));
    h->StartCoroutine("CoinUpdate", h->CountAfter(0.1));
    engine.RunFrames(10);
    EXPECT_EQ(h->runs, 2);
}

TEST(Routines, RealTimeWaitsRunAtTimeScaleZeroAndScaledOnesDoNot) {
    Engine engine;
    auto* h = MakeHost();
    engine::Time::SetTimeScale(0);
    h->StartCoroutine(h->Scaled(0.5));
    h->StartCoroutine(h->Real(0.5));
    int scaledCalls = 0, realCalls = 0;
    engine.DelayedCall(0.5, [&] { ++scaledCalls; });
    // The last argument makes this call count real time; the one above, without it, stands still
    // with the time scale.
    engine.DelayedCall(
        0.5, [&] { ++realCalls; }, nullptr, true);
    engine.RunFrames(600);
    EXPECT_EQ(h->log, (std::vector<std::string>{"real@30"}));
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    engine::Time::SetTimeScale(1);
    // The scaled wait made no progress during 600 frames at scale zero, so all of its 30 frames
    // are still to come: 600 + 30 = 630.
    engine.RunFrames(30);
    EXPECT_EQ(h->log, (std::vector<std::string>{"real@30", "scaled@630"}));
    EXPECT_EQ(scaledCalls, 1);
}

TEST(Routines, WaitsLastWholeFramesOnTheFixedStep) {
    struct Case {
        double seconds;
        int64_t frame;
    };
    // Waits round up to whole frames: 0.51 s is 30.6 steps, so it takes 31, and started in frame 1
    // it logs "scaled@32". A wait of zero still lasts until the next frame, giving "scaled@2".
    for (Case c : {Case{0, 1}, Case{1.0 / 60.0, 1}, Case{0.5, 30}, Case{2, 120}, Case{0.51, 31}}) {
        Engine engine;
        auto* h = MakeHost();
        engine.RunFrame();  // started in frame 1, during Update-time
        h->StartCoroutine(h->Scaled(c.seconds));
        engine.RunFrames(200);
        ASSERT_EQ(h->log.size(), 1u) << c.seconds;
        EXPECT_EQ(h->log[0], "scaled@" + std::to_string(std::max<int64_t>(c.frame + 1, 2))) << c.seconds;
    }
}

TEST(Routines, TenSimulatedMinutesPassQuickly) {
    Engine engine;
    auto* h = MakeHost();
    h->StartCoroutine(h->Real(600));
    // 600 s at 60 frames a second is 36000 frames. Landing exactly on the last of them also shows
    // that the clock's rounding error does not build up into a frame of drift.
    engine.RunFrames(36000);
    EXPECT_EQ(h->log, (std::vector<std::string>{"real@36000"}));
}

TEST(Routines, NestedRoutinesRunInsideTheirParent) {
    Engine engine;
    auto* h = MakeHost();
    h->StartCoroutine("outer", h->Outer());
    // Starting runs the parent and its first child up to the child's wait before StartCoroutine
    // returns, so no frame is needed for these two entries.
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-begin", "a-in"}));
    engine.RunFrames(3);
    EXPECT_EQ(h->log,
              (std::vector<std::string>{"outer-begin", "a-in", "a-out", "b-in", "b-out", "outer-end"}));
    EXPECT_EQ(engine.Routines().Count(), 0);

    h->log.clear();
    h->StartCoroutine("outer", h->Outer());
    h->StopCoroutine("outer");  // stopping the parent takes the child with it
    engine.RunFrames(3);
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-begin", "a-in"}));
}

TEST(Routines, ConditionsAreTestedAtOnceAndThenOnceAFrame) {
    Engine engine;
    auto* h = MakeHost();
    h->flag = true;
    h->StartCoroutine(h->WaitFlag());
    // The condition already holds at the await, so the routine goes straight through during
    // StartCoroutine, while the frame count is still 0.
    EXPECT_EQ(h->log, (std::vector<std::string>{"flag@0"}));
    h->flag = false;
    h->StartCoroutine(h->WaitFlag());
    engine.RunFrames(4);
    // The second wait has tested false through frames 1 to 4; the flag set between frames is seen
    // by the test in frame 5.
    h->flag = true;
    engine.RunFrame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"flag@0", "flag@5"}));
}

TEST(Routines, RoutinesEndWithTheirObjectAndCannotStartOnAnInactiveOne) {
    Engine engine;
    auto* h = MakeHost();
    auto* other = MakeHost("Other");
    h->StartCoroutine("loop", h->Forever("h"));
    other->StartCoroutine("loop", other->Forever("o"));
    engine.RunFrames(2);
    h->GetGameObject()->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"h", "h"}));
    {
        engine::LogCapture log;
        // Id 0 is the answer when nothing is left running. Here the start is refused, and the log
        // says why.
        EXPECT_EQ(h->StartCoroutine("loop", h->Forever("h")), 0u);
        EXPECT_TRUE(log.Contains("inactive"));
    }
    // Activating the object again does not revive the loop stopped earlier; a new one has to be
    // started.
    h->GetGameObject()->SetActive(true);
    h->SetEnabled(false);  // disabling the component keeps its routines (only deactivation stops them)
    h->StartCoroutine("loop", h->Forever("h2"));
    engine.RunFrame();
    EXPECT_EQ(h->log.back(), "h2");
    GameObject::Destroy(other->GetGameObject());
    engine.RunFrame();
    // The one left is the "h2" loop; the other host's loop ended with its destroyed object.
    EXPECT_EQ(engine.Routines().Count(), 1);
}

TEST(Routines, ARoutineCanStopItselfAndStopsAtItsNextWait) {
    Engine engine;
    auto* h = MakeHost();
    // The start returns 0 because the routine has already stopped itself by the time
    // StartCoroutine returns.
    EXPECT_EQ(h->StartCoroutine("self", h->StopsItself()), 0u);
    engine.RunFrames(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"self-1"}));
}

TEST(Routines, DelayedCallsAreKilledByTheirOwnerOnly) {
    Engine engine;
    auto* a = MakeHost("A");
    auto* b = MakeHost("B");
    int fromA = 0, fromB = 0, fromStage = 0;
    a->Invoke(0.2, [&] { ++fromA; });
    b->Invoke(0.2, [&] { ++fromB; });
    // Only the address matters: an owner is a pointer used as a key, so a plain int can stand for
    // a group of calls.
    int stageOwner = 0;
    engine.DelayedCall(
        0.2, [&] { ++fromStage; }, &stageOwner);
    engine.DelayedCall(
        0.2, [&] { ++fromStage; }, &stageOwner);
    EXPECT_EQ(engine.KillDelayedCalls(&stageOwner), 2);
    a->CancelInvokes();
    engine.RunFrames(20);
    EXPECT_EQ(fromA, 0);
    EXPECT_EQ(fromB, 1);
    EXPECT_EQ(fromStage, 0);
    b->Invoke(0.2, [&] { ++fromB; });
    // This second call for b is still waiting when its object is destroyed, so fromB stays at 1
    // even though 20 frames exceed the 12 it needed.
    GameObject::Destroy(b->GetGameObject());  // a destroyed owner's calls go with it
    engine.RunFrames(20);
    EXPECT_EQ(fromB, 1);
}

// An owner's count follows its calls however they end: run, killed by id, killed by owner, cleared.
TEST(Routines, KillingAnOwnersCallsCountsOnlyThoseStillWaiting) {
    Engine engine;
    int x = 0, y = 0, ran = 0;
    // Three calls belong to x, one to y and one has no owner. After 10 frames only the 0.05 s
    // call, due on frame 3, has run; the rest need 30.
    auto& calls = engine.Delayed();
    calls.Add(
        0.05, [&] { ++ran; }, &x);
    const uint64_t byId = calls.Add(
        0.5, [&] { ++ran; }, &x);
    calls.Add(
        0.5, [&] { ++ran; }, &x);
    calls.Add(
        0.5, [&] { ++ran; }, &y);
    calls.Add(0.5, [&] { ++ran; });
    engine.RunFrames(10);  // the first of x's has run
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(calls.Kill(byId));
    EXPECT_EQ(calls.Count(&x), 1);
    EXPECT_EQ(calls.KillOwner(&x), 1);
    EXPECT_EQ(calls.KillOwner(&x), 0);
    EXPECT_EQ(calls.KillOwner(nullptr), 0);  // calls without an owner are never an owner's
    calls.Add(
        0.5, [&] { ++ran; }, &x);  // a new call for a cleared owner counts again
    EXPECT_EQ(calls.KillOwner(&x), 1);
    // What remains is y's call and the one without an owner, neither touched by clearing x.
    EXPECT_EQ(calls.Count(), 2);
    calls.Clear();
    EXPECT_EQ(calls.KillOwner(&y), 0);
    calls.Add(
        0.0, [&] { ++ran; }, &y);
    engine.RunFrames(2);
    EXPECT_EQ(ran, 2);
    // The zero-delay call has run by now, so y has nothing waiting and the count is back to 0.
    EXPECT_EQ(calls.KillOwner(&y), 0);
}

TEST(Routines, ADelayedCallCanKillOneDueInTheSameFrame) {
    Engine engine;
    int second = 0;
    uint64_t victim = 0;
    // The victim's id is captured by reference because it is known only once the second call has
    // been added. Both are due on frame 6, and the first added runs first, so the kill must also
    // reach a call already due.
    engine.DelayedCall(0.1, [&] { engine.KillDelayedCall(victim); });
    victim = engine.DelayedCall(0.1, [&] { ++second; });
    engine.RunFrames(10);
    EXPECT_EQ(second, 0);
}

TEST(Routines, ATemporaryConditionInsideTheAwaitIsSafe) {
    // The condition is moved into the routine when it suspends, so an inline lambda is fine too.
    Engine engine;
    struct Inline : engine::Component {
        int seen = 0;
        bool go = false;
        // The lambda copies this and tag, so it depends on nothing in the await expression once
        // the routine is suspended.
        Routine Wait(int tag) {
            co_await engine::WaitUntil([this, tag] { return go && tag > 0; });
            seen = tag;
        }
    };
    auto* c = GameObject::Create("I")->AddComponent<Inline>();
    c->StartCoroutine(c->Wait(7));
    engine.RunFrames(3);
    EXPECT_EQ(c->seen, 0);
    c->go = true;
    engine.RunFrame();
    EXPECT_EQ(c->seen, 7);
}

TEST(Routines, ARoutineThatThrowsIsLoggedAndEnds) {
    Engine engine;
    struct Thrower : engine::Component {
        int after = 0;
        Routine Body() {
            co_await engine::NextFrame();
            throw std::runtime_error("bad reply");
        }
        Routine BadCondition() {
            auto cond = [this]() -> bool {
                // The await tests once at the start (after goes from 0 to 1, false), then in the
                // next frame (1 to 2, throws). The line after the wait is never reached, so after
                // ends at 2 and not 100.
                if (after++ > 0) throw std::runtime_error("bad flag");
                return false;
            };
            co_await engine::WaitUntil(cond);
            after = 100;
        }
    };
    auto* t = GameObject::Create("T")->AddComponent<Thrower>();
    engine::LogCapture log;
    t->StartCoroutine("body", t->Body());
    t->StartCoroutine("cond", t->BadCondition());
    engine.RunFrames(3);
    EXPECT_TRUE(log.Contains("bad reply"));
    EXPECT_TRUE(log.Contains("\"cond\" stopped"));
    EXPECT_EQ(t->after, 2);
    EXPECT_EQ(engine.Routines().Count(), 0);
}

// Ids are looked up among routines that end in any order, some started from inside others; an owner's
// routines stop with its object whether it owned some before or never did.
TEST(Routines, IdsAndOwnersFindTheirRoutinesAsOthersEnd) {
    Engine engine;
    auto* a = MakeHost("A");
    auto* b = MakeHost("B");
    auto* never = MakeHost("Never");
    // Routine k waits k % 4 + 1 frames' worth of seconds: they end out of start order.
    std::vector<uint64_t> ids;
    std::vector<int> frames;
    for (int k = 0; k < 12; ++k) {
        Host* h = k % 2 ? a : b;
        const int wait = k % 4 + 1;
        // The small subtraction keeps floating-point rounding from adding a frame: 2/60 - 0.0001 s
        // is 1.994 steps and still rounds up to 2.
        ids.push_back(h->StartCoroutine("wait", h->CountAfter(wait / 60.0 - 1e-4)));
        frames.push_back(wait);
    }
    ASSERT_EQ(std::count(ids.begin(), ids.end(), 0u), 0);
    // Routine 5 would have waited 5 % 4 + 1 = 2 frames; stopped by id, it never counts, which is
    // why the runs below add up to 11 and not 12.
    engine.Routines().Stop(ids[5]);
    for (int frame = 1; frame <= 5; ++frame) {
        engine.RunFrame();
        for (size_t k = 0; k < ids.size(); ++k) {
            SCOPED_TRACE("routine " + std::to_string(k) + " after frame " + std::to_string(frame));
            EXPECT_EQ(engine.Routines().IsRunning(ids[k]), k != 5 && frame < frames[k]);
        }
    }
    EXPECT_EQ(a->runs + b->runs, 11);
    EXPECT_FALSE(engine.Routines().IsRunning(ids.back() + 1));
    EXPECT_FALSE(engine.Routines().IsRunning(0));

    // A routine started long after the first ones is found too, and goes with its owner only.
    const uint64_t late = a->StartCoroutine("loop", a->Forever("a"));
    const uint64_t other = b->StartCoroutine("loop", b->Forever("b"));
    EXPECT_TRUE(engine.Routines().IsRunning(late));
    // An owner that never had a routine is deactivated first: it must stop nothing, least of all
    // the routines of others.
    never->GetGameObject()->SetActive(false);
    EXPECT_TRUE(engine.Routines().IsRunning(late));
    EXPECT_TRUE(engine.Routines().IsRunning(other));
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(engine.Routines().IsRunning(late));
    EXPECT_TRUE(engine.Routines().IsRunning(other));
    engine.RunFrame();
    EXPECT_EQ(b->log, (std::vector<std::string>{"b"}));
    EXPECT_EQ(engine.Routines().Count(), 1);
}

namespace {
// Starts a routine on its host as it goes (a routine's local whose destructor does work).
struct StartsWhenGone {
    // Not owned; the host must still be alive when the routine ends, since the destructor starts a
    // routine on it.
    Host* host;
    ~StartsWhenGone() { host->StartCoroutine("after", host->Forever("after")); }
};
// The guard is destroyed as control leaves the body, after "ending" is logged, so the new routine
// starts while the engine is still resuming this one.
Routine EndsAndStartsAnother(Host* host) {
    StartsWhenGone guard{host};
    co_await engine::NextFrame();
    host->log.push_back("ending");
}
}  // namespace

// The entries of ended routines serve the next starts: each start is found by its own id and name
// only, long names included, and a routine started while an ended one's frame goes runs as any other.
TEST(Routines, EndedEntriesServeTheNextStartsWithNothingOfTheirOwn) {
    Engine engine;
    auto* h = MakeHost();
    // Even the shortest name has 32 characters, past the usual small-string buffers, so its text
    // lives on the heap and a leftover in a reused entry would show.
    auto name = [](int round, int k) {
        return "round" + std::to_string(round) + "-" + std::to_string(k) + std::string(24, 'x');
    };
    std::vector<uint64_t> ids;
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 20; ++k)
            ids.push_back(h->StartCoroutine(name(round, k), h->CountAfter(1 / 60.0 - 1e-4)));
        for (int k = 0; k < 20; ++k) EXPECT_TRUE(h->IsCoroutineRunning(name(round, k)));
        engine.RunFrames(2);
        EXPECT_EQ(engine.Routines().Count(), 0);
        for (int k = 0; k < 20; ++k) EXPECT_FALSE(h->IsCoroutineRunning(name(round, k)));
    }
    EXPECT_EQ(h->runs, 60);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0u), 0);
    // Finds a neighbouring pair where the earlier id is not smaller than the later one. Finding
    // none means ids strictly rise, so a reused entry never hands out an old id again.
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end());
    for (uint64_t id : ids) EXPECT_FALSE(engine.Routines().IsRunning(id));

    const uint64_t loop = h->StartCoroutine("loop", h->Forever("loop"));
    EXPECT_TRUE(engine.Routines().IsRunning(loop));
    EXPECT_FALSE(h->IsCoroutineRunning(name(2, 19)));
    EXPECT_EQ(engine.Routines().Stop(h, name(0, 0)), 0);
    EXPECT_EQ(engine.Routines().Count(), 1);

    h->StartCoroutine("ends", EndsAndStartsAnother(h));
    // In this frame "ends" finishes and its guard starts "after", which runs only to its first
    // wait. It logs in the next frame, hence exactly one "after" and, with "loop", two routines at
    // the end.
    engine.RunFrame();
    EXPECT_FALSE(h->IsCoroutineRunning("ends"));
    EXPECT_TRUE(h->IsCoroutineRunning("after"));
    engine.RunFrame();
    EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "ending"), 1);
    EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "after"), 1);
    EXPECT_EQ(engine.Routines().Count(), 2);
}
