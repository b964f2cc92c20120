/*
 * Loads small JSON scenes written to a temporary assets folder and checks when one scene replaces
 * another. Outside a frame LoadSceneNow swaps at once; a load asked for during a frame or inside a
 * routine is held until the end of a frame, so running code keeps its objects. Recorder components
 * write their lifecycle calls to a shared trace, which shows the order of teardown, creation and
 * drawing. The rest covers what outlives a swap, what a failed load leaves in place and when
 * cached files are read again.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "support/ScopedAssets.h"

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;

namespace {

struct Scenes : ::testing::Test {
    testsupport::ScopedAssets assets;
    ScopedTrace t;
    void SetUp() override {
        // The scene files name components by this string, so it must be registered before any
        // scene that uses it is loaded. Broken.json relies on "Nope" never being registered.
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        assets.Put("Scenes/Title.json", R"({ "objects": [
            { "name": "UI Root", "components": [ { "type": "Recorder", "label": "Title" } ],
              "children": [ { "name": "Logo" } ] } ] })");
        assets.Put("Scenes/Lobby.json", R"({ "objects": [
            { "name": "UI Root", "children": [
                { "name": "LobbyUI", "components": [ { "type": "Recorder", "label": "Lobby" } ] } ] } ] })");
        assets.Put("Scenes/Broken.json",
                   R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
    }
};

// Calls the base Awake first so the trace still records it, then marks its own object to outlive
// scene loads.
struct Manager : Recorder {
    void Awake() override {
        Recorder::Awake();
        GameObject::DontDestroyOnLoad(GetGameObject());
    }
};

}  // namespace

TEST_F(Scenes, ASingleLoadSwapsAtTheEndOfTheFrameInHookOrder) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Title");
    engine.AddFrameHook(engine::FramePhase::Draw, [&] { t.trace.Add("draw"); });
    engine.RunFrame();
    // Drops the lines of Title's creation and first frame, so the comparison below covers only the
    // frame with the swap.
    t.trace.lines.clear();

    struct Loader : engine::Component {
        void Update() override {
            // Only asks for the load: Title's LateUpdate still runs in this frame, and the swap
            // follows it.
            if (!done) SceneManager::LoadScene("Lobby");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("Loader")->AddComponent<Loader>();
    engine.RunFrame();
    // The old scene is fully disabled and destroyed before the new one wakes, and both happen
    // before drawing, so this frame already draws Lobby. Lobby's Start is not in the list; it
    // comes first in the next frame.
    EXPECT_EQ(t.trace.lines,
              (std::vector<std::string>{"Title.Update", "Title.LateUpdate", "Title.OnDisable",
                                        "Title.OnDestroy", "Lobby.Awake", "Lobby.OnEnable", "draw"}));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
    EXPECT_NE(GameObject::FindByName("UI Root/LobbyUI"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Loader"), nullptr);  // it belonged to the old scene
    t.trace.lines.clear();
    engine.RunFrame();
    EXPECT_EQ(t.trace.With("Lobby.")[0], "Lobby.Start");
}

TEST_F(Scenes, PersistentObjectsSurviveLoadsAndKeepTheirRoutines) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    engine::InstanceOrigin origin{};
    auto* gm = engine::FindOrCreateInstance<Manager>("GameManager Instance", true, &origin);
    EXPECT_EQ(origin, engine::InstanceOrigin::Created);
    EXPECT_EQ(engine::FindOrCreateInstance<Manager>("GameManager Instance", true, &origin), gm);
    EXPECT_EQ(origin, engine::InstanceOrigin::Registered);
    int ticks = 0;
    struct Ticker : engine::Component {
        int* ticks = nullptr;
        engine::Routine Loop() {
            for (;;) {
                co_await engine::NextFrame();
                ++*ticks;
            }
        }
    };
    auto* ticker = gm->GetGameObject()->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    ticker->StartCoroutine("loop", ticker->Loop());
    // A child marked persistent keeps its whole root.
    auto* root = GameObject::Create("Popup Root");
    auto* popup = GameObject::Create("Popup", root);
    // The mark is put on the child, yet the parent must survive too, or the path "Popup
    // Root/Popup" would no longer be found.
    GameObject::DontDestroyOnLoad(popup);

    for (const char* scene : {"Lobby", "Title", "Lobby"}) {
        SceneManager::LoadScene(scene);
        engine.RunFrame();
        EXPECT_EQ(engine.ActiveSceneName(), scene);
    }
    EXPECT_EQ(GameObject::FindByName("GameManager Instance"), gm->GetGameObject());
    EXPECT_EQ(GameObject::FindByName("Popup Root/Popup"), popup);
    // One tick for each of the three frames, each of which also swapped a scene: the loads neither
    // stopped the routine nor made it skip a frame.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(t.trace.Count("GameManager Instance.OnDestroy"), 0u);
    // Title was live twice, first from the initial load and then from the second pass of the loop,
    // and each time a Lobby load destroyed it.
    EXPECT_EQ(t.trace.Count("Title.OnDestroy"), 2u);
}

TEST_F(Scenes, AsyncLoadWaitsForActivation) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    auto op = SceneManager::LoadSceneAsync("Lobby");
    op->SetAllowSceneActivation(false);
    engine.RunFrames(5);
    // With activation held back, progress stays at 0.9 and the old scene stays active however many
    // frames pass; allowing it completes the load in a single frame.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.ActiveSceneName(), "Title");
    op->SetAllowSceneActivation(true);
    engine.RunFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");
}

TEST_F(Scenes, ABrokenOrMissingSceneIsLoggedAndTheCurrentOneStays) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    for (const char* name : {"Broken", "Nowhere"}) {
        engine::LogCapture log;
        auto op = SceneManager::LoadSceneAsync(name);
        engine.RunFrames(2);
        EXPECT_TRUE(op->IsDone()) << name;
        // A failed load is also done, so code that waits on IsDone alone would not notice the
        // failure.
        EXPECT_TRUE(op->Failed()) << name;
        EXPECT_TRUE(log.Contains(std::string("Scenes/") + name)) << name;
        EXPECT_EQ(engine.ActiveSceneName(), "Title");
        // Looks for an object of Title, since the name alone could stay the same after its
        // contents had been torn down.
        EXPECT_NE(GameObject::FindByName("UI Root/Logo"), nullptr);
    }
    engine::LogCapture log;
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("unknown component type \"Nope\""));
}

TEST_F(Scenes, ALoadAskedForDuringAFrameWaitsForItsEnd) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    struct Jumper : engine::Component {
        std::string seen;
        void Update() override {
            // The same call swaps at once outside a frame; here it returns with Title still
            // active, which the next line records.
            Engine::Current()->LoadSceneNow("Lobby");
            seen = SceneManager::GetActiveSceneName();
        }
    };
    auto* j = GameObject::Create("J")->AddComponent<Jumper>();
    GameObject::DontDestroyOnLoad(j->GetGameObject());  // read after the swap
    engine::LogCapture log;
    engine.RunFrame();
    EXPECT_EQ(j->seen, "Title");
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");
}

TEST_F(Scenes, UnusedAssetsAreDroppedAtTheEndOfTheFrame) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    // Title is already cached from the load above, so new text on disk has no effect until the
    // unload has run at the end of a frame.
    assets.Put("Scenes/Title.json", R"({ "objects": [ { "name": "Changed" } ] })");
    auto op = engine.UnloadUnusedAssets();
    EXPECT_FALSE(op->IsDone());
    engine.RunFrame();
    EXPECT_TRUE(op->IsDone());
    ASSERT_TRUE(engine.LoadSceneNow("Title"));  // read again from the file, not the cache
    EXPECT_NE(GameObject::FindByName("Changed"), nullptr);
}

TEST_F(Scenes, ALoadAskedForInsideARoutineWaitsForTheFrameEnd) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    struct Starter : engine::Component {
        int after = 0;
        engine::Routine Go() {
            // No frame is running here, as the test starts the routine directly. An immediate swap
            // would still destroy this component while its own body is executing.
            Engine::Current()->LoadSceneNow("Lobby");
            ++after;  // still alive: the swap waits
            co_await engine::NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Starter>();
    engine::LogCapture log;
    s->StartCoroutine(s->Go());
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(engine.ActiveSceneName(), "Title");
    engine.RunFrame();
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");
    // From the swap on, s points to a destroyed component, so the test looks only at the engine.
    EXPECT_EQ(engine.Routines().Count(), 0);  // its object went with the old scene
}
