#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Counts a lock down once a frame, like a cell after a hit, and has nothing to do without one: with
// `sleeps` it leaves the Update calls meanwhile and is woken by the lock.
class Sleeper : public engine::Component {
  public:
    static inline std::vector<std::string>* trace = nullptr;
    bool sleeps = true;
    int lock = 0;
    int calls = 0;  // Update calls, with or without a lock
    int lates = 0;
    std::string name;
    void Lock(int frames) {
        lock = frames;
        if (sleeps) WakeUpdate();
    }
    void Update() override {
        ++calls;
        if (lock == 0) {
            if (sleeps) SleepUpdate();
            return;
        }
        --lock;
        trace->push_back(name + "@" + std::to_string(engine::Time::FrameCount()));
    }
    void LateUpdate() override { ++lates; }
    bool Asleep() const { return UpdateAsleep(); }
};

// Locks seeded picks of the sleepers from its Update, its LateUpdate and a routine, and now and then
// switches one's object off and on, or moves it, between the calls.
class Locker : public engine::Component {
  public:
    std::vector<Sleeper*>* sleepers = nullptr;
    std::mt19937 rng;
    void Start() override { StartCoroutine("lock", EveryFrame()); }
    void Update() override { Pick(3); }
    void LateUpdate() override { Pick(7); }
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            Pick(5);
        }
    }
    void Pick(unsigned oneIn) {
        if (rng() % oneIn != 0) return;
        Sleeper* s = (*sleepers)[rng() % sleepers->size()];
        switch (rng() % 8) {
            case 0:
                s->GetGameObject()->SetActive(!s->GetGameObject()->ActiveSelf());
                break;
            case 1:
                s->SetEnabled(!s->Enabled());
                break;
            default:
                s->Lock(static_cast<int>(rng() % 4));
        }
    }
};

// The same tree, with sleepers that sleep or that are called every frame: roots in the active scene and
// one kept across scenes, lockers before, between and after the sleepers in the tree's order.
std::vector<std::string> Play(bool sleeps, int& calls) {
    std::vector<std::string> trace;
    Sleeper::trace = &trace;
    Engine engine;
    std::vector<Sleeper*> sleepers;
    int made = 0;
    auto locker = [&](GameObject* on) {
        auto* l = on->AddComponent<Locker>();
        l->sleepers = &sleepers;
        l->rng.seed(static_cast<unsigned>(101 + made++));
    };
    auto sleeper = [&](GameObject* on) {
        auto* s = on->AddComponent<Sleeper>();
        s->sleeps = sleeps;
        s->name = on->Name() + "#" + std::to_string(sleepers.size());
        sleepers.push_back(s);
    };
    for (int r = 0; r < 3; ++r) {
        GameObject* root = GameObject::Create("Root" + std::to_string(r));
        if (r == 1) locker(root);
        for (int k = 0; k < 4; ++k) {
            GameObject* child = GameObject::Create("C" + std::to_string(r) + std::to_string(k), root);
            sleeper(child);
            if (k == 2) locker(child);
            GameObject* leaf = GameObject::Create("L" + std::to_string(r) + std::to_string(k), child);
            sleeper(leaf);
            if (k == 1) sleeper(leaf);
        }
    }
    GameObject* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    locker(kept);
    sleeper(GameObject::Create("KeptChild", kept));
    GameObject* last = GameObject::Create("Last");
    locker(last);
    std::mt19937 between(7);
    for (int frame = 0; frame < 400; ++frame) {
        engine.RunFrame();
        if (between() % 9 == 0) {  // a branch moved between frames
            Sleeper* s = sleepers[between() % sleepers.size()];
            GameObject* o = s->GetGameObject();
            GameObject* to = GameObject::FindByName("Root" + std::to_string(between() % 3));
            if (o->Parent() && to && o != to && !to->IsChildOf(o)) o->SetParent(to);
        }
    }
    calls = 0;
    for (Sleeper* s : sleepers) calls += s->calls;
    Sleeper::trace = nullptr;
    return trace;
}

}  // namespace

// Sleeping changes no call that has work to do: locks set before, during and after a sleeper's turn in
// the frame (from Updates earlier and later in the tree, LateUpdates, routines and across scenes), with
// objects switched, disabled and moved, give the same counted-down calls frame by frame.
TEST(UpdateSleep, SleepersCountDownInTheSameFramesAsComponentsCalledEveryFrame) {
    int everyFrameCalls = 0, sleepingCalls = 0;
    const std::vector<std::string> reference = Play(false, everyFrameCalls);
    const std::vector<std::string> slept = Play(true, sleepingCalls);
    ASSERT_GT(reference.size(), 200u);
    EXPECT_EQ(slept, reference);
    EXPECT_LT(sleepingCalls * 2, everyFrameCalls);  // most frames they were not called at all
}

// A sleeping component gets no Update until woken and its LateUpdate as before; one asleep before it
// started still starts; woken from a later component's Update it is called from the next frame, from an
// earlier one's in the same frame.
TEST(UpdateSleep, SleepingLeavesOnlyTheUpdateCalls) {
    std::vector<std::string> trace;
    Sleeper::trace = &trace;
    Engine engine;
    struct Early : engine::Component {
        Sleeper* wake = nullptr;
        void Update() override {
            if (wake) wake->Lock(1);
            wake = nullptr;
        }
    };
    auto* early = GameObject::Create("Early")->AddComponent<Early>();
    auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
    s->name = "S";
    auto* late = GameObject::Create("Late")->AddComponent<Early>();
    engine.RunFrames(3);
    EXPECT_EQ(s->calls, 1);  // the first call finds nothing to do and sleeps
    EXPECT_TRUE(s->Asleep());
    EXPECT_EQ(s->lates, 3);

    late->wake = s;
    engine.RunFrame();  // frame 4: its turn has passed
    EXPECT_TRUE(trace.empty());
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"S@5"}));
    engine.RunFrames(2);
    EXPECT_TRUE(s->Asleep());
    const int calls = s->calls;
    early->wake = s;
    engine.RunFrame();  // frame 8: woken before its turn
    EXPECT_EQ(trace, (std::vector<std::string>{"S@5", "S@8"}));
    engine.RunFrames(3);
    EXPECT_EQ(s->calls, calls + 2);
    EXPECT_EQ(s->lates, 11);

    struct AsleepAtOnce : engine::Component {
        int starts = 0, updates = 0;
        void Awake() override { SleepUpdate(); }
        void Start() override { ++starts; }
        void Update() override { ++updates; }
    };
    auto* a = s->GetGameObject()->AddComponent<AsleepAtOnce>();
    engine.RunFrames(3);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->updates, 0);
    Sleeper::trace = nullptr;
}

// Every throwing Update is logged for its own component, and the components after it are still called.
TEST(UpdateSleep, ThrowsInARowAreEachLoggedAndTheRunGoesOn) {
    ScopedTrace t;
    Engine engine;
    struct Throws : engine::Component {
        void Update() override { throw std::runtime_error("bad cell"); }
    };
    struct ThrowsOther : engine::Component {
        void Update() override { throw 7; }
    };
    GameObject::Create("First")->AddComponent<Throws>();
    GameObject::Create("Second")->AddComponent<ThrowsOther>();
    GameObject::Create("Third")->AddComponent<Throws>();
    GameObject::Create("After")->AddComponent<Recorder>();
    engine::LogCapture log;
    engine.RunFrames(2);
    EXPECT_EQ(t.trace.Count("After.Update"), 2u);
    EXPECT_EQ(log.Count("on First failed: bad cell"), 2u);
    EXPECT_EQ(log.Count("on Second failed"), 2u);
    EXPECT_EQ(log.Count("on Third failed: bad cell"), 2u);
}
