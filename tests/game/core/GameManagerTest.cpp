// The hub's life: found or created once, set up once, kept across scene loads, never made while quitting.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "support/ScopedAssets.h"

namespace {

using engine::GameObject;

// SetUp stores both scene files before a test body creates its Engine. Neither scene holds a
// manager, so one that turns up was made by Instance() or by the test itself.
struct Hub : ::testing::Test {
    testsupport::ScopedAssets assets;
    void SetUp() override {
        assets.Put("Scenes/Title.json", R"({ "objects": [ { "name": "UI Root" } ] })");
        assets.Put("Scenes/Lobby.json", R"({ "objects": [ { "name": "UI Root" } ] })");
    }
};

TEST_F(Hub, FirstAccessCreatesTheManagerWhichOutlivesSceneLoads) {
    engine::Engine eng;
    ASSERT_TRUE(eng.LoadSceneNow("Title"));
    EXPECT_EQ(GameObject::FindByName(GameManager::kObjectName), nullptr);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->Initialised());
    EXPECT_EQ(gm->GetGameObject()->Name(), "GameManager Instance");
    EXPECT_EQ(GameManager::Instance(), gm);
    // The list starts with Lobby because Title is already loaded, so each pass really changes the
    // scene.
    for (const char* scene : {"Lobby", "Title", "Lobby"}) {
        ASSERT_TRUE(eng.LoadSceneNow(scene));
        eng.RunFrame();
        EXPECT_EQ(GameManager::Instance(), gm) << scene;
    }
    // The search by name and the count by type work together: a second manager under another name
    // would pass the first check and fail the second.
    EXPECT_EQ(GameObject::FindByName(GameManager::kObjectName), gm->GetGameObject());
    EXPECT_EQ(GameObject::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(Hub, AManagerPlacedInTheSceneIsTheOneUsedAndIsSetUpOnFirstAccess) {
    engine::Engine eng;
    // The object is deliberately not called kObjectName, so the name search at the end can tell a
    // manager made by Instance() from this one.
    auto* placed = GameObject::Create("Managers")->AddComponent<GameManager>();
    EXPECT_FALSE(placed->Initialised());
    EXPECT_EQ(GameManager::Instance(), placed);
    EXPECT_TRUE(placed->Initialised());
    EXPECT_EQ(GameObject::FindByName(GameManager::kObjectName), nullptr);  // none made beside it
}

TEST_F(Hub, WhenTheRegisteredManagerGoesTheNextOneFoundTakesOver) {
    engine::Engine eng;
    GameManager* first = GameManager::Instance();
    auto* second = GameObject::Create("Spare")->AddComponent<GameManager>();
    // Adding a second manager does not displace the registered one; Instance() searches again only
    // once that one is gone.
    EXPECT_EQ(GameManager::Instance(), first);
    GameObject::Destroy(first->GetGameObject());
    eng.RunFrame();
    EXPECT_EQ(GameManager::Instance(), second);
    EXPECT_TRUE(second->Initialised());
}

TEST_F(Hub, NoManagerIsMadeWhileTheApplicationQuits) {
    engine::Engine eng;
    engine::LogCapture log;
    eng.RequestQuit();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // Two refused calls leave one line in the log, so the message is not repeated at each access.
    EXPECT_EQ(log.Count("\"GameManager Instance\" is not created while the application quits"), 1u);
    // Text lookups keep working, with nothing to look in.
    EXPECT_EQ(LM::GetMsg("Popup_Msg_Retry"), "");
    EXPECT_EQ(GameObject::FindByName(GameManager::kObjectName), nullptr);
}

TEST_F(Hub, QuittingForgetsTheRegistrationAndTheNextRunMakesAFreshManager) {
    {
        engine::Engine eng;
        GameManager* gm = GameManager::Instance();
        // 42 is a mark that a fresh manager, which starts at 0, cannot show unless state leaks
        // between runs.
        gm->miMaxStageNo = 42;
        eng.Shutdown();  // OnApplicationQuit
        // Read before the block ends, so it is Shutdown() that has cleared the registration and
        // not the engine's destructor.
        EXPECT_EQ(engine::Registered<GameManager>::Get(), nullptr);
    }
    engine::Engine next;
    GameManager* fresh = GameManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->miMaxStageNo, 0);
    EXPECT_TRUE(fresh->Initialised());
}

// The geometry constants agree with each other and with the UI root.
TEST(Constants, BoardAndScreenGeometryAgree) {
    // The board sizes are compile-time constants, so a mismatch stops the build instead of failing
    // a test.
    static_assert(Constant::MAP_WIDTH == Constant::CELL_X * Constant::CELL_WIDTH);
    static_assert(Constant::MAP_HEIGHT == Constant::CELL_Y * Constant::CELL_HEIGHT);
    // Together with the next check this fixes the screen height: 2 / (1/640) = 1280.
    EXPECT_FLOAT_EQ(Constant::UIROOT_SCALE * Constant::SCREEN_HEIGHT, 2.0f);
    EXPECT_FLOAT_EQ(Constant::UIROOT_SCALE, 1.0f / 640.0f);
}

}  // namespace
