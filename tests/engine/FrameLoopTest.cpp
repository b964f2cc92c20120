#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"

using engine::Engine;
using engine::FramePhase;
using engine::GameObject;

namespace {

// Starts one routine of each kind of wait and one delayed call when it starts, each logging once.
class Waiter : public Recorder {
  public:
    void Start() override {
        Recorder::Start();
        StartCoroutine("next", NextOnce());
        StartCoroutine("eof", EndOfFrameOnce());
        Invoke(0, [this] { Log("delayed"); });
    }
    engine::Routine NextOnce() {
        Log("routine-begin");
        co_await engine::NextFrame();
        Log("routine-next");
    }
    engine::Routine EndOfFrameOnce() {
        co_await engine::WaitForEndOfFrame();
        Log("end-of-frame");
    }
};

class Killer : public Recorder {
  public:
    GameObject* victim = nullptr;
    void Update() override {
        Recorder::Update();
        if (victim) GameObject::Destroy(victim);
        victim = nullptr;
    }
};

}  // namespace

TEST(FrameLoop, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    ScopedTrace t;
    Engine engine;
    for (auto [phase, name] : {std::pair{FramePhase::Draw, "draw"},
                               {FramePhase::Late, "late"},
                               {FramePhase::Tween, "tween"},
                               {FramePhase::Input, "input"}})
        engine.AddFrameHook(phase, [&t, n = std::string(name)] { t.trace.Add(n); });
    auto* a = GameObject::Create("A");
    a->AddComponent<Waiter>();
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = b;
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                                       "K.Awake", "K.OnEnable"}));
    t.trace.lines.clear();

    engine.RunFrame();
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{
                                 "input", "A.Start", "A.routine-begin", "B.Start", "K.Start", "A.Update",
                                 "B.Update", "K.Update", "A.delayed", "tween", "A.LateUpdate", "K.LateUpdate",
                                 "late", "A.end-of-frame", "B.OnDisable", "B.OnDestroy", "draw"}));
    t.trace.lines.clear();

    engine.RunFrame();
    EXPECT_EQ(t.trace.lines,
              (std::vector<std::string>{"input", "A.Update", "K.Update", "A.routine-next", "tween",
                                        "A.LateUpdate", "K.LateUpdate", "late", "draw"}));
}

TEST(FrameLoop, DestroyInsideUpdateTakesEffectAtTheEndOfTheFrame) {
    ScopedTrace t;
    Engine engine;
    auto* victim = GameObject::Create("Victim");
    GameObject::Create("Child", victim)->AddComponent<Recorder>();
    victim->AddComponent<Recorder>();
    engine::Ref<GameObject> ref(victim);
    struct Probe : engine::Component {
        GameObject* victim = nullptr;
        std::vector<bool> seen;
        void Update() override {
            GameObject::Destroy(victim);
            seen.push_back(GameObject::FindByName("Victim") == victim);
            seen.push_back(victim->Find("Child") != nullptr);
        }
        void LateUpdate() override { seen.push_back(GameObject::FindByName("Victim/Child") != nullptr); }
    };
    // The probe sits before the victim, so the victim's own Update comes after the destroy call.
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->GetGameObject()->SetSiblingIndex(0);
    probe->victim = victim;
    t.trace.lines.clear();

    engine.RunFrame();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(t.trace.Count("Victim.Update"), 0u);
    EXPECT_EQ(t.trace.Count("Victim.Start"), 1u);  // the Start pass comes before every Update
    EXPECT_EQ(t.trace.With("Victim.On"), (std::vector<std::string>{"Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_EQ(t.trace.Count("Child.OnDestroy"), 1u);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GameObject::FindByName("Victim"), nullptr);
    probe->victim = nullptr;
}

TEST(FrameLoop, DeactivationPairsEnableAndDisableAndStartsOnce) {
    ScopedTrace t;
    Engine engine;
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    engine.RunFrame();
    parent->SetActive(true);
    engine.RunFrames(2);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(
        t.trace.With("C."),
        (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.Start", "C.Update",
                                  "C.LateUpdate", "C.Update", "C.LateUpdate", "C.OnDisable", "C.OnEnable"}));
}

TEST(FrameLoop, InactiveTemplateObjectsWakeWhenFirstActivated) {
    ScopedTrace t;
    Engine engine;
    auto* obj = GameObject::Create("Late");
    obj->SetActive(false);
    auto* r = obj->AddComponent<Recorder>();
    EXPECT_TRUE(t.trace.lines.empty());
    r->SetEnabled(false);
    obj->SetActive(true);
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"Late.Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
}

TEST(FrameLoop, PauseAndQuitReachActiveComponents) {
    ScopedTrace t;
    {
        Engine engine;
        GameObject::Create("On")->AddComponent<Recorder>();
        auto* off = GameObject::Create("Off");
        off->AddComponent<Recorder>();
        off->SetActive(false);
        t.trace.lines.clear();
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(false);
        engine.Shutdown();
        engine.Shutdown();
    }
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"On.Pause", "On.Resume", "On.Quit", "On.OnDisable",
                                                       "On.OnDestroy", "Off.OnDestroy"}));
}

TEST(FrameLoop, HooksCanBeRemovedAndTimeAdvancesOnTheFixedStep) {
    Engine engine;
    int calls = 0;
    int id = engine.AddFrameHook(FramePhase::Input, [&] { ++calls; });
    engine.RunFrames(3);
    engine.RemoveFrameHook(id);
    engine.RunFrames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine::Time::FrameCount(), 5);
    EXPECT_NEAR(engine::Time::GameTime(), 5.0 / 60.0, 1e-6);
    engine::Time::SetTimeScale(0.5f);
    engine.RunFrame();
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.5 / 60.0, 1e-7);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 1.0 / 60.0, 1e-7);
    EXPECT_NEAR(engine::Time::RealTime(), 6.0 / 60.0, 1e-6);
}

TEST(FrameLoop, TreeLookupsAndTransforms) {
    Engine engine;
    auto* top = GameObject::Create("Top");
    auto* bar = GameObject::Create("TopBar", top);
    auto* score = GameObject::Create("Score", bar);
    auto* label = GameObject::Create("Label", score);
    GameObject::Create("Label", score);  // a second one: the first match wins
    EXPECT_EQ(top->Find("TopBar/Score/Label"), label);
    EXPECT_EQ(top->Find("TopBar/Nope/Label"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Top/TopBar/Score/Label"), label);
    EXPECT_EQ(label->Path(), "Top/TopBar/Score/Label");
    bar->SetActive(false);
    EXPECT_EQ(top->Find("TopBar/Score/Label"), label);    // child paths see inactive objects
    EXPECT_EQ(GameObject::FindByName("Score"), nullptr);  // scene-wide lookups do not
    bar->SetActive(true);

    top->SetLocalPosition({100, 0});
    bar->SetLocalScale({2, 2, 1});
    bar->SetLocalRotation({0, 0, 90});
    score->SetLocalPosition({10, 0});
    const auto w = score->WorldPosition();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 20, 1e-4);
    score->SetWorldPosition({0, 0});
    EXPECT_NEAR(score->WorldPosition().x, 0, 1e-4);
    EXPECT_NEAR(score->WorldPosition().y, 0, 1e-4);

    auto* other = GameObject::Create("Other");
    score->SetParent(other, true);
    EXPECT_EQ(score->Parent(), other);
    EXPECT_NEAR(score->WorldPosition().x, 0, 1e-4);
    EXPECT_EQ(top->Find("TopBar/Score"), nullptr);
    score->SetParent(label);  // under its own descendant: refused
    EXPECT_EQ(score->Parent(), other);
}

// A world position is exactly its parent's TransformPoint of the local one (the definition, one level
// at a time), on chains turned, scaled and moved at every level, short ones and very deep ones.
TEST(FrameLoop, WorldPositionsAreTheParentsTransformOfTheLocalOnes) {
    Engine engine;
    for (const int depth : {1, 3, 12, 80}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        std::vector<GameObject*> chain{GameObject::Create("Root")};
        for (int i = 1; i < depth; ++i) chain.push_back(GameObject::Create("Level", chain.back()));
        for (int i = 0; i < depth; ++i) {
            const float f = static_cast<float>(i);
            chain[static_cast<size_t>(i)]->SetLocalPosition({3.5f + f * 0.25f, -1.75f * f, 0.5f});
            chain[static_cast<size_t>(i)]->SetLocalScale({1.0f + 0.01f * f, 0.99f, 1.0f});
            chain[static_cast<size_t>(i)]->SetLocalRotation({0, 0, i % 3 == 0 ? 0.0f : 7.0f * f});
        }
        EXPECT_EQ(chain[0]->WorldPosition(), chain[0]->LocalPosition());
        for (size_t i = 1; i < chain.size(); ++i) {
            const engine::Vector3 want = chain[i]->Parent()->TransformPoint(chain[i]->LocalPosition());
            const engine::Vector3 got = chain[i]->WorldPosition();
            EXPECT_EQ(got.x, want.x) << i;
            EXPECT_EQ(got.y, want.y) << i;
            EXPECT_EQ(got.z, want.z) << i;
        }
        GameObject::Destroy(chain[0]);
        engine.RunFrame();
    }
}

TEST(FrameLoop, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    ScopedTrace t;
    Engine engine;
    struct Faulty : engine::Component {
        void Update() override { throw std::runtime_error("bad row"); }
    };
    GameObject::Create("Broken")->AddComponent<Faulty>();
    GameObject::Create("Fine")->AddComponent<Recorder>();
    int hooks = 0;
    engine.AddFrameHook(FramePhase::Late, [] { throw std::logic_error("hook"); });
    engine.AddFrameHook(FramePhase::Late, [&] { ++hooks; });
    engine.DelayedCall(0, [] { throw std::runtime_error("late call"); });
    engine::LogCapture log;
    engine.RunFrames(2);
    EXPECT_EQ(t.trace.Count("Fine.Update"), 2u);
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(log.Count("Update of "), 2u);
    EXPECT_TRUE(log.Contains("on Broken failed: bad row"));
    EXPECT_TRUE(log.Contains("late call"));
}

TEST(FrameLoop, ComponentLookupsFollowTheTree) {
    Engine engine;
    struct A : engine::Component {};
    struct B : A {};
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root);
    auto* leaf = GameObject::Create("Leaf", mid);
    auto* a = root->AddComponent<A>();
    auto* b1 = mid->AddComponent<B>();
    auto* b2 = leaf->AddComponent<B>();
    EXPECT_EQ(root->GetComponent<B>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<B>(), b1);
    EXPECT_EQ(root->GetComponentsInChildren<A>(), (std::vector<A*>{a, b1, b2}));
    EXPECT_EQ(leaf->GetComponentInParent<A>(), b2);
    EXPECT_EQ(b2->TypeName().find("B") != std::string::npos, true);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<B>(true), b1);
    EXPECT_EQ(GameObject::FindObjectsOfType<B>(), std::vector<B*>{});
    mid->SetActive(true);
    EXPECT_EQ(GameObject::FindObjectsOfType<B>(), (std::vector<B*>{b1, b2}));
    EXPECT_EQ(GameObject::FindObjectOfType<A>(), a);
    GameObject::Destroy(b1);
    EXPECT_EQ(mid->GetComponent<B>(), nullptr);  // a destroyed component is not found again
    engine.RunFrame();
    EXPECT_EQ(mid->ComponentCount(), 0u);
    EXPECT_EQ(leaf->Parent(), mid);
}

TEST(FrameLoop, AChildMovedOutOfADestroyedObjectSurvives) {
    ScopedTrace t;
    Engine engine;
    auto* parent = GameObject::Create("Parent");
    auto* kept = GameObject::Create("Kept", parent);
    kept->AddComponent<Recorder>();
    auto* lost = GameObject::Create("Lost", parent);
    lost->AddComponent<Recorder>();
    auto* other = GameObject::Create("Other");
    GameObject::Destroy(parent);
    kept->SetParent(other);
    GameObject::Destroy(other->Parent());  // nullptr: ignored
    engine.RunFrames(2);
    EXPECT_EQ(GameObject::FindByName("Other/Kept"), kept);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_EQ(t.trace.Count("Kept.Update"), 2u);
    EXPECT_EQ(t.trace.Count("Kept.OnDestroy"), 0u);
    EXPECT_EQ(t.trace.Count("Lost.OnDestroy"), 1u);
    EXPECT_EQ(GameObject::FindByName("Parent"), nullptr);
}

namespace {

// Turns another object off from its Update.
class TurnsOff : public engine::Component {
  public:
    GameObject* target = nullptr;
    void Update() override {
        if (target) target->SetActive(false);
    }
};

std::string Updated(const Trace& trace, size_t from) {
    std::string out;
    for (size_t i = from; i < trace.lines.size(); ++i) {
        const std::string& l = trace.lines[i];
        const size_t dot = l.find(".Update");
        if (dot != std::string::npos && dot + 7 == l.size())
            out += (out.empty() ? "" : " ") + l.substr(0, dot);
    }
    return out;
}

}  // namespace

// The frame keeps the last walk's list while nothing changed; every kind of change between two frames
// shows in the next one, in tree order.
TEST(FrameLoop, EachChangeToTheTreeShowsInTheNextFrame) {
    ScopedTrace t;
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", a);
    auto* d = GameObject::Create("D");
    for (GameObject* o : {a, b, c, d}) o->AddComponent<Recorder>();
    engine.RunFrame();
    GameObject* e = nullptr;
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* updated;
    } cases[] = {
        {"nothing", [] {}, "A B C D"},
        {"nothing again", [] {}, "A B C D"},
        {"C off", [&] { c->SetActive(false); }, "A B D"},
        {"C on", [&] { c->SetActive(true); }, "A B C D"},
        {"B after C", [&] { b->SetSiblingIndex(1); }, "A C B D"},
        {"D under C", [&] { d->SetParent(c); }, "A C D B"},
        {"B's component off", [&] { b->GetComponent<Recorder>()->SetEnabled(false); }, "A C D"},
        {"B's component on", [&] { b->GetComponent<Recorder>()->SetEnabled(true); }, "A C D B"},
        {"a new root",
         [&] {
             e = GameObject::Create("E");
             e->AddComponent<Recorder>();
         },
         "A C D B E"},
        {"a second component on A", [&] { a->AddComponent<Recorder>()->label = "A2"; }, "A A2 C D B E"},
        {"C destroyed", [&] { GameObject::Destroy(c); }, "A A2 B E"},  // D goes with it
        {"after the destroy", [] {}, "A A2 B E"},
        {"E back to the front", [&] { e->SetSiblingIndex(0); }, "E A A2 B"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        const size_t from = t.trace.lines.size();
        engine.RunFrame();
        EXPECT_EQ(Updated(t.trace, from), k.updated);
    }
    // Turned off by an earlier component's Update in the same frame: not updated in that frame.
    a->AddComponent<TurnsOff>()->target = b;
    const size_t from = t.trace.lines.size();
    engine.RunFrame();
    EXPECT_EQ(Updated(t.trace, from), "E A A2");
}

namespace {
// Switches another object off, or its recorder off, in its own update.
class Switcher : public Recorder {
  public:
    GameObject* offObject = nullptr;
    engine::Component* offComponent = nullptr;
    void Update() override {
        Recorder::Update();
        if (offObject) offObject->SetActive(false);
        if (offComponent) offComponent->SetEnabled(false);
        offObject = nullptr;
        offComponent = nullptr;
    }
};
}  // namespace

// The components a frame runs are kept from frame to frame while nothing changes; each change, made
// between frames or by an earlier component inside one, is seen at once.
TEST(FrameLoop, TheComponentsRunFollowEveryChangeBetweenAndWithinFrames) {
    ScopedTrace t;
    Engine engine;
    auto* s = GameObject::Create("S")->AddComponent<Switcher>();
    auto* b = GameObject::Create("B");
    auto* rb = b->AddComponent<Recorder>();
    auto* c = GameObject::Create("C");
    c->AddComponent<Recorder>();
    engine.RunFrames(3);
    auto updates = [&](const std::string& who) { return t.trace.Count(who + ".Update"); };
    EXPECT_EQ(updates("B"), 3u);

    s->offObject = b;  // within a frame: B comes after S
    engine.RunFrame();
    EXPECT_EQ(updates("B"), 3u);
    b->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(updates("B"), 4u);
    s->offComponent = rb;
    engine.RunFrame();
    EXPECT_EQ(updates("B"), 4u);
    rb->SetEnabled(true);

    auto* d = GameObject::Create("D", c);  // between frames: added, moved, destroyed
    d->AddComponent<Recorder>();
    engine.RunFrame();
    EXPECT_EQ(updates("B"), 5u);
    EXPECT_EQ(updates("D"), 1u);
    d->SetParent(b);
    b->SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(updates("D"), 1u);
    b->SetActive(true);
    GameObject::Destroy(c);
    engine.RunFrames(2);
    EXPECT_EQ(updates("D"), 3u);
    EXPECT_EQ(updates("C"), 8u);  // none once destroyed
}

namespace {
// Starts once and has neither Update nor LateUpdate of its own.
class StartsOnly : public engine::Component {
  public:
    int* starts = nullptr;
    void Start() override { ++*starts; }
};
// Only a LateUpdate of its own.
class LateOnly : public engine::Component {
  public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
}  // namespace

// Each object keeps its subtree's list between frames: a change deep in one branch, a branch moved with
// its list, and components added beside ones that have nothing more to run all show in the next frame.
TEST(FrameLoop, KeptListsFollowChangesDeepInTheTreeAndAroundIdleComponents) {
    ScopedTrace t;
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", b);
    auto* d = GameObject::Create("D", c);
    auto* e = GameObject::Create("E", a);
    auto* f = GameObject::Create("F");
    for (GameObject* o : {b, d, e, f}) o->AddComponent<Recorder>();
    int starts = 0;
    a->AddComponent<StartsOnly>()->starts = &starts;
    c->AddComponent<StartsOnly>()->starts = &starts;
    auto* late = c->AddComponent<LateOnly>();
    engine.RunFrames(3);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(late->lates, 3);
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* updated;
    } cases[] = {
        {"nothing", [] {}, "B D E F"},
        {"D off, deep under B", [&] { d->SetActive(false); }, "B E F"},
        {"D on", [&] { d->SetActive(true); }, "B D E F"},
        {"a recorder beside A's idle component", [&] { a->AddComponent<Recorder>(); }, "A B D E F"},
        {"a recorder beside C's idle one", [&] { c->AddComponent<Recorder>(); }, "A B C D E F"},
        {"B's branch under F", [&] { b->SetParent(f); }, "A E F B C D"},
        {"C's branch back under A, first",
         [&] {
             c->SetParent(a);
             c->SetSiblingIndex(0);
         },
         "A C D E F B"},
        {"a new child under D", [&] { GameObject::Create("G", d)->AddComponent<Recorder>(); },
         "A C D G E F B"},
        {"E's recorder destroyed", [&] { GameObject::Destroy(e->GetComponent<Recorder>()); }, "A C D G F B"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        const size_t from = t.trace.lines.size();
        engine.RunFrame();
        EXPECT_EQ(Updated(t.trace, from), k.updated);
    }
    EXPECT_EQ(starts, 2);  // idle components start once and are not called again
    EXPECT_EQ(late->lates, 3 + static_cast<int>(std::size(cases)));
}

namespace {
// Adds a recorder to `to` from its Update or its LateUpdate, once.
class Adder : public engine::Component {
  public:
    GameObject* to = nullptr;
    bool late = false;
    void Update() override {
        if (!late) Add();
    }
    void LateUpdate() override {
        if (late) Add();
    }
    void Add() {
        if (!to) return;
        auto* r = to->AddComponent<Recorder>();
        r->label = to->Name() + (late ? "-late" : "-early");
        to = nullptr;
    }
};
}  // namespace

// A component added in the middle of a frame (from an Update or a LateUpdate, beside components that
// have long started, an idle one and one with only a LateUpdate) starts in the next frame before any
// Update of that frame, and from then on is called like the others, in tree order.
TEST(FrameLoop, ComponentsAddedWithinAFrameStartFirstInTheNext) {
    ScopedTrace t;
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    int starts = 0;
    b->AddComponent<StartsOnly>()->starts = &starts;
    auto* late = b->AddComponent<LateOnly>();
    auto* early = GameObject::Create("E")->AddComponent<Adder>();
    auto* after = GameObject::Create("L")->AddComponent<Adder>();
    after->late = true;
    engine.RunFrames(2);
    t.trace.lines.clear();
    early->to = a;
    after->to = b;
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(t.trace.lines,
              (std::vector<std::string>{
                  // the frame they are added in (woken at once, under their objects' names): A-early
                  // by E's Update, B-late by L's LateUpdate
                  "A.Update", "B.Update", "A.Awake", "A.OnEnable", "A.LateUpdate", "B.LateUpdate", "B.Awake",
                  "B.OnEnable",
                  // the next: both start first, then every Update and LateUpdate in tree order
                  "A-early.Start", "B-late.Start", "A.Update", "A-early.Update", "B.Update", "B-late.Update",
                  "A.LateUpdate", "A-early.LateUpdate", "B.LateUpdate", "B-late.LateUpdate"}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(late->lates, 4);
}

// A branch with nothing left to call (its components idle) is switched and moved without the lists
// above it made again; what changes in it afterwards, and a move under an object being destroyed, still
// show in the next frame.
TEST(FrameLoop, BranchesWithNothingToCallMoveAndSwitchWithoutLosingLaterChanges) {
    ScopedTrace t;
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* pool = GameObject::Create("Pool");
    auto* field = GameObject::Create("Field");
    a->AddComponent<Recorder>();
    field->AddComponent<Recorder>();
    auto* x = GameObject::Create("X", pool);
    auto* y = GameObject::Create("Y", x);
    int starts = 0;
    x->AddComponent<StartsOnly>()->starts = &starts;
    y->AddComponent<StartsOnly>()->starts = &starts;
    auto* doomed = GameObject::Create("Doomed", field);
    engine.RunFrames(2);
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* updated;
    } cases[] = {
        {"X moved to the field, off and on",
         [&] {
             x->SetParent(field);
             x->SetActive(false);
             x->SetActive(true);
         },
         "A Field"},
        {"a recorder on Y, under X in the field", [&] { y->AddComponent<Recorder>(); }, "A Field Y"},
        {"X back to the pool", [&] { x->SetParent(pool); }, "A Y Field"},
        {"Y off while its recorder runs", [&] { y->SetActive(false); }, "A Field"},
        {"Y on", [&] { y->SetActive(true); }, "A Y Field"},
        {"X under an object being destroyed",
         [&] {
             GameObject::Destroy(doomed);
             x->SetParent(doomed);
         },
         "A Field"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        const size_t from = t.trace.lines.size();
        engine.RunFrame();
        EXPECT_EQ(Updated(t.trace, from), k.updated);
    }
    EXPECT_EQ(starts, 2);
}

// Hooks removed before, during and behind a run, by themselves or by others, and from a frame run inside
// a hook, are never called again; the others keep their order and are called once a phase each.
TEST(FrameLoop, HooksRemovedAnywhereInARunAreNotCalledAgainAndTheOthersKeepTheirOrder) {
    Engine engine;
    std::vector<std::string> calls;
    std::vector<int> ids(6, 0);
    auto hook = [&](int k, std::function<void()> also = nullptr) {
        ids[static_cast<size_t>(k)] = engine.AddFrameHook(FramePhase::Late, [&calls, k, also] {
            calls.push_back(std::to_string(k));
            if (also) also();
        });
    };
    int frame = 0;
    bool nested = false;
    hook(0);
    hook(1, [&] {
        if (frame == 2) engine.RemoveFrameHook(ids[1]);  // itself, while it runs
    });
    hook(2, [&] {
        if (frame == 3) engine.RemoveFrameHook(ids[0]);  // one behind the run
        if (frame == 3) engine.RemoveFrameHook(ids[4]);  // one ahead of it
    });
    hook(3, [&] {
        if (frame == 4 && !nested) {  // a frame inside a hook, which calls this one again
            nested = true;
            engine.RunFrame();
        }
    });
    hook(4);
    hook(5, [&] {
        if (frame == 5) engine.RemoveFrameHook(ids[3]);
    });
    const char* want[] = {"0 1 2 3 4 5", "0 1 2 3 4 5", "0 2 3 5", "2 3 2 3 5 5", "2 3 5"};
    for (frame = 1; frame <= 5; ++frame) {
        calls.clear();
        engine.RunFrame();
        std::string got;
        for (const std::string& c : calls) got += (got.empty() ? "" : " ") + c;
        EXPECT_EQ(got, want[frame - 1]) << "frame " << frame;
    }
    calls.clear();
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"2", "5"}));
}

namespace {
// Moves its own object under another parent from its Awake, between two trace lines.
class MovesInAwake : public Recorder {
  public:
    GameObject* to = nullptr;
    void Awake() override {
        Log("Awake-begin");
        if (to) GetGameObject()->SetParent(to);
        Log("Awake-end");
    }
};
}  // namespace

// A branch moved between parents that are both live, or both not, is told nothing; one that goes from
// live to not (or back) is disabled (enabled) once; and a move made from inside the engine's own calls
// to a component (its Awake here) still tells what the move changes at once, as before.
TEST(FrameLoop, AMovedBranchIsToldOnlyWhatTheMoveChanges) {
    ScopedTrace t;
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* x = GameObject::Create("X", a);
    x->AddComponent<Recorder>();
    GameObject::Create("Y", x)->AddComponent<Recorder>();
    engine.RunFrame();
    const struct {
        const char* move;
        std::function<void()> apply;
        std::vector<std::string> told;
    } cases[] = {
        {"live to live", [&] { x->SetParent(b); }, {}},
        {"live to off", [&] { x->SetParent(off); }, {"X.OnDisable", "Y.OnDisable"}},
        {"off to off, as a root's child", [&] { x->SetParent(GameObject::Create("Off2", off)); }, {}},
        {"off to live", [&] { x->SetParent(a); }, {"X.OnEnable", "Y.OnEnable"}},
        {"to a root and back",
         [&] {
             x->SetParent(nullptr);
             x->SetParent(b, true);
         },
         {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.move);
        t.trace.lines.clear();
        k.apply();
        EXPECT_EQ(t.trace.lines, k.told);
        engine.RunFrame();
    }

    t.trace.lines.clear();
    auto* z = GameObject::Create("Z", off);
    auto* m = z->AddComponent<MovesInAwake>();
    m->to = b;
    z->SetActive(false);
    off->SetActive(true);
    z->SetActive(true);
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"Z.Awake-begin", "Z.OnEnable", "Z.Awake-end"}));
}
