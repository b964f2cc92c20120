// The scene flow of the game manager, through the real scenes, headless on the fixed clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/FPSDisplay.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefsStageProgress.h"
#include "game/core/SoundManager.h"
#include "game/core/UIContainer.h"
#include "game/story/RecollectionTextureLoader.h"
#include "support/GameFakes.h"
#include "support/GameRun.h"
#include "support/ScopedAssets.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;
using testsupport::GameRun;
using testsupport::ScenesLoaded;

// The nested braces build a JSON object: FirstScene("Lobby") gives {"engine": {"firstScene":
// "Lobby"}}. GameRun takes it at construction, so the scene has to be chosen before Start.
nlohmann::json FirstScene(const char* scene) {
    return {{"engine", {{"firstScene", scene}}}};
}

// The parameter is the scene a run begins in, and so also the first name expected in the list of
// loaded scenes.
class ColdStart : public ::testing::TestWithParam<const char*> {};

TEST_P(ColdStart, AStartInLobbyOrGameGoesThroughTheFakeTitleToTheTitle) {
    // Capturing begins before the run exists, so the load of the first scene is in the log as
    // well.
    engine::LogCapture log;
    GameRun run(FirstScene(GetParam()));
    ASSERT_TRUE(run.Start());
    // 1.5 s ends inside the 2 s wait of the fake title, and the 1.0 s below brings the total to
    // 2.5 s. Both checks therefore stay about half a second away from the scene change.
    run.RunSeconds(1.5);
    EXPECT_EQ(ScenesLoaded(log), (std::vector<std::string>{GetParam(), "FakeTitle"}));
    EXPECT_TRUE(GameManager::Instance()->mbApplicationStart);
    run.RunSeconds(1.0);  // 2 s of real time in the fake title
    EXPECT_EQ(ScenesLoaded(log), (std::vector<std::string>{GetParam(), "FakeTitle", "Title"}));
    run.RunSeconds(5);
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Title");  // never back to where it started
    // Three scenes have been loaded by now; a manager added by one of them would make this 2.
    EXPECT_EQ(GameObject::FindObjectsOfType<GameManager>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ColdStart, ::testing::Values("Lobby", "Game"));

// From the title through lobby, game, a reload and the lobby again: the roots stay.
struct Flow : ::testing::Test {
    GameRun run{FirstScene("Title")};
    GameManager* gm = nullptr;
    // A failed ASSERT in here keeps the test body from running, so the tests can use gm without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(run.Start());
        run->RunFrames(1);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->mbApplicationStart = true;  // as the title screen does
        gm->InitTitle();
        gm->InitLodding();
    }
    // Looks the instance up at each call instead of keeping a pointer, so a replaced curtain would
    // be noticed.
    FakeLoading& Curtain() { return *FakeLoading::Instance(); }
    // Runs until the curtain is down again (bounded).
    bool Settle() {
        // The curtain flag alone would not do: the lobby load from the title leaves isLoading
        // false throughout, and the wait would end before the scene had changed. The two coroutine
        // checks cover that case. When the bound runs out the result is false, which fails the
        // caller's ASSERT_TRUE.
        return run->RunUntil(
            [&] {
                return !Curtain().isLoading && !gm->IsCoroutineRunning("Co_LoadLobby") &&
                       !gm->IsCoroutineRunning("Co_LoadGame");
            },
            600);
    }
};

TEST_F(Flow, PersistentRootsSurviveEverySceneChange) {
    ASSERT_NE(gm->mPopupRoot.Get(), nullptr);
    ASSERT_NE(gm->mLoadingRoot.Get(), nullptr);
    ASSERT_NE(gm->mPoolList.Get(), nullptr);
    ASSERT_NE(gm->mEffectPoolList.Get(), nullptr);
    for (auto* holder :
         {&gm->mPoolBlockList, &gm->mPoolPangBlockList, &gm->mPoolEffectList, &gm->mPoolMissionBlockList,
          &gm->mPoolColorBombBeam, &gm->mPoolItemEffectList, &gm->mPoolBubbleEffectList})
        EXPECT_NE(holder->Get(), nullptr);
    // The path is title, lobby, game, lobby, so the roots live through entering the lobby from two
    // different scenes.
    gm->LoadLobby();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Lobby");
    EXPECT_EQ(gm->mSceneType, SceneType::Lobby);
    EXPECT_NE(gm->mLobbyUI.Get(), nullptr);
    gm->LoadGame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Game");
    gm->LoadLobby();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Lobby");
    for (const char* root : {"Popup Root", "Loading Root", "PoolList", "Loading Root/FakeLoading"})
        EXPECT_NE(GameObject::FindByName(root), nullptr) << root;
    // Compares addresses, not just presence: a pool list built anew would carry the same names but
    // would no longer be the object the manager holds.
    EXPECT_EQ(GameObject::FindByName("PoolList")->Find("Block"), gm->mPoolBlockList.Get());
    EXPECT_EQ(gm->mPopupRoot.Get(), GameObject::FindByName("Popup Root"));
    EXPECT_EQ(GameObject::FindObjectsOfType<FakeLoading>().size(), 1u);
}

TEST_F(Flow, TheFirstLobbyPutsTheGameStateBackToNone) {
    // Any state other than None would serve here; it makes the reset visible. InitLobby is called
    // directly, without a scene load, and the first-lobby flag alone decides between keeping the
    // state (0) and resetting it (1).
    gm->mGameState = GameState::InputWait;
    gm->SetFirstLobby(0);
    gm->InitLobby();
    EXPECT_EQ(gm->mGameState, GameState::InputWait);
    gm->SetFirstLobby(1);
    gm->InitLobby();
    EXPECT_EQ(gm->mGameState, GameState::None);
    EXPECT_EQ(gm->mSceneType, SceneType::Lobby);
}

TEST_F(Flow, TheLobbyLoadFromTheTitleNeitherRaisesNorLowersTheCurtain) {
    gm->LoadLobby();
    // One frame is enough for a raised curtain to show: the test that leaves the game sees
    // isLoading true after the same single frame.
    run->RunFrames(1);
    EXPECT_FALSE(Curtain().isLoading);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Lobby");
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

TEST_F(Flow, LeavingTheGameRaisesTheCurtainAndLowersItHalfASecondAfterTheLobbyIsIn) {
    gm->LoadGame();
    ASSERT_TRUE(Settle());
    // The ring buffer is used only after the preload has finished, which can be later than the
    // moment Settle returns.
    ASSERT_TRUE(run->RunUntil([&] { return gm->mbPreLoadBlockComplete; }, 120));
    BlockData* block = gm->GetBlockDataRingBuffer();
    ASSERT_NE(block, nullptr);
    // Takes the block into use so that its state leaves None. Without this step the check for None
    // after the scene change would pass even if nothing had been returned to the pool.
    gm->AddBlockData(0, 40, block, BlockType::RedBlock, 0);
    EXPECT_NE(block->mState, BlockData::BlockState::None);
    gm->LoadLobby();
    run->RunFrames(1);
    EXPECT_TRUE(Curtain().isLoading);
    EXPECT_FALSE(UIContainer::mbEnableBackKey);          // off while the curtain is up or moving
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Game");  // held behind the rising curtain
    ASSERT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120));
    EXPECT_EQ(block->mState, BlockData::BlockState::None);  // back in its pool before the lobby came in
    // Taken once the lobby is the active scene, so the time the curtain needed to rise is not part
    // of the measurement. The tolerance of 0.05 s is three frames of 1/60 s.
    const double inAt = engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(run->RunUntil([&] { return !Curtain().isLoading; }, 120));
    // 0.5 s of waiting, then the 0.3 s fade-out.
    EXPECT_NEAR(engine::Time::GameTimeAsDouble() - inAt, 0.8, 0.05);
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

TEST_F(Flow, AStageReloadInTheGameResetsInPlaceOnItsTwoWaits) {
    gm->LoadGame();
    ASSERT_TRUE(Settle());
    GameObject* marker = GameObject::Create("Marker");  // goes if the scene were loaded again
    PlayerPrefsStageProgress progress;
    // The tables are loaded before the reload because the stage set-up is expected to end with the
    // data of stage 2 in mCurStageData.
    ASSERT_TRUE(gm->LoadLevelTables(progress));
    gm->miStageNo = 2;
    // Declared before the talk fake, whose callback holds a reference to it, so it is destroyed
    // after the fake.
    std::vector<std::pair<std::string, double>> calls;
    ASSERT_TRUE(run->RunUntil([&] { return gm->mbPreLoadBlockComplete; }, 120));
    BlockData* block = gm->GetBlockDataRingBuffer();
    ASSERT_NE(block, nullptr);
    gm->AddBlockData(0, 40, block, BlockType::RedBlock, 0);
    // Score, state and the block in use are leftovers of a played stage; each has to be gone after
    // the reset.
    gm->miStageScore = 1200;
    gm->mGameState = GameState::InputWait;
    // The stage screen's set-up ends by resetting the in-game talk.
    fakes::Talk talk(*gm);
    talk.List().onCall = [&](const std::string& call) {
        if (call == "GameResetDialogData") calls.emplace_back("start", engine::Time::GameTimeAsDouble());
    };
    // The clock is read before LoadGame, so the reset is timed from the request. It is expected
    // one frame later.
    const double t0 = engine::Time::GameTimeAsDouble();
    gm->LoadGame();
    EXPECT_TRUE(Curtain().isLoading);
    // The stage reset comes first, after the blocks went back to their pool.
    ASSERT_TRUE(run->RunUntil([&] { return gm->mGameState == GameState::MapLookAround; }, 10));
    const double resetAt = engine::Time::GameTimeAsDouble();
    EXPECT_NEAR(resetAt - t0, 1.0 / 60, 0.02);
    EXPECT_EQ(block->mState, BlockData::BlockState::None);
    EXPECT_TRUE(gm->mBlockDataList.empty());
    EXPECT_EQ(gm->miStageScore, 0);
    EXPECT_EQ(gm->mCurStageData.miIndex, 2);
    ASSERT_TRUE(run->RunUntil([&] { return !Curtain().isLoading; }, 300));
    // Exactly one entry means that the stage was set up once; a second set-up would add another.
    ASSERT_EQ(calls.size(), 1u);
    // The first wait runs from the reset to the set-up, 0.6 s. The second, also 0.6 s, is followed
    // by the 0.3 s fade-out, so the curtain is down about 0.9 s after the set-up and 1.5 s after
    // the reset.
    EXPECT_NEAR(calls[0].second - resetAt, 0.6, 0.02);
    EXPECT_NEAR(engine::Time::GameTimeAsDouble() - calls[0].second, 0.6 + 0.3, 0.05);
    // The same address shows that the object was never destroyed, so the Game scene was not loaded
    // a second time.
    EXPECT_EQ(GameObject::FindByName("Marker"), marker);
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Game");
}

TEST_F(Flow, TheCurtainShowsIllustrationsZeroToThreeBeforeTheLobbyAndFourToSevenBeforeTheGame) {
    RecollectionTextureLoader::Instance()->StartObject();
    ASSERT_TRUE(run->RunUntil([] { return RecollectionTextureLoader::Instance()->TextureLoadComplete; }, 10));
    EXPECT_EQ(RecollectionTextureLoader::FakeLoadingCount(), 8);
    std::set<std::string> lobby, game;
    // The upper bound is exclusive: (0, 4) gives 0 to 3 and (4, 8) gives 4 to 7. The sets collect
    // what turned up over many picks; with even odds, the chance of missing one of four in 200
    // picks is about 4 * 0.75^200, or 4e-25.
    for (int i = 0; i < 200; ++i) {
        Curtain().FakeLoadingComing(0, 4);
        lobby.insert(Curtain().FakeLoadingTexture->TexturePath());
        Curtain().FakeLoadingComing(4, 8);
        game.insert(Curtain().FakeLoadingTexture->TexturePath());
    }
    const std::string base = "tarsel_texture/LoadingTexture/Loading_0";
    EXPECT_EQ(lobby, (std::set<std::string>{base + "0", base + "1", base + "2", base + "3"}));
    EXPECT_EQ(game, (std::set<std::string>{base + "4", base + "5", base + "6", base + "7"}));
    EXPECT_TRUE(Curtain().FakeLoadingTexture->GetGameObject()->ActiveSelf());
}

TEST_F(Flow, ASceneThatCannotLoadLeavesTheCurrentOneRunningWithTheCurtainDown) {
    gm->LoadGame();
    ASSERT_TRUE(Settle());
    // The lobby scene goes missing from the assets.
    testsupport::ScopedAssets scratch;
    // Title and Game are copied into the scratch assets and Lobby is left out, so the load below
    // finds no lobby scene.
    for (const char* scene : {"Title", "Game"})
        scratch.Put(std::string("Scenes/") + scene + ".json",
                    engine::Resources::LoadText(std::string("Scenes/") + scene));
    engine::LogCapture log;
    gm->LoadLobby();
    // Both conditions matter: the coroutine has to end in spite of the failure, and the curtain
    // raised on leaving the game has to come down again.
    ASSERT_TRUE(
        run->RunUntil([&] { return !gm->IsCoroutineRunning("Co_LoadLobby") && !Curtain().isLoading; }, 300));
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Game");
    EXPECT_TRUE(log.Contains("scene \"Lobby\" did not load; staying in \"Game\""));
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

TEST_F(Flow, ThePauseMuteOfTheMusicKeepsThePlayersOwnMute) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // A first start unmutes whatever was chosen, and stores it.
    gm->SetFirstAccess(1);
    // The player's choice is kept by the manager and the live mute by the sound manager, so the
    // test sets both to start from a consistent state.
    gm->SetbBgmMute(1);
    sound->SetBGMMute(1);
    gm->IOSBGMMUTEPauseTrue();
    EXPECT_EQ(sound->mbBGMMute, 0);
    EXPECT_EQ(gm->bBgmMute(), 0);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("BgmMute", -1), 0);
    // Later starts: mute around the pause and back.
    gm->SetFirstAccess(0);
    // The choice is still 0 from the first start, so the pause mutes only the live sound and the
    // resume may lift it.
    gm->IOSBGMMUTEPauseTrue();
    EXPECT_EQ(sound->mbBGMMute, 1);
    gm->IOSBGMMUTEPausefalse();
    EXPECT_EQ(sound->mbBGMMute, 0);
    // A player who muted the music keeps it muted, and unmuting on resume does not undo it.
    gm->SetbBgmMute(1);
    sound->SetBGMMute(1);
    gm->IOSBGMMUTEPausefalse();
    EXPECT_EQ(sound->mbBGMMute, 1);
    EXPECT_EQ(gm->bBgmMute(), 1);
}

TEST(ScreenPositions, CornersMapToTheReferenceSpaceWhateverTheScreenSize) {
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
    // All three sizes are 9:16, like the 720 x 1280 reference. At 540 x 960 the right edge gives
    // 540 * 720 / 540 - 360 = 360.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{540, 960}, std::pair{1242, 2208}}) {
        engine::Screen::SetSize(w, h);
        const engine::Vector3 bl = gm->ScreenToUIScreenPos({0, 0, 3});
        const engine::Vector3 tr = gm->ScreenToUIScreenPos({static_cast<float>(w), static_cast<float>(h), 0});
        EXPECT_FLOAT_EQ(bl.x, -360);
        EXPECT_FLOAT_EQ(bl.y, -640);
        EXPECT_FLOAT_EQ(bl.z, 3);
        EXPECT_FLOAT_EQ(tr.x, 360);
        EXPECT_FLOAT_EQ(tr.y, 640);
    }
    // Through the main camera a world position lands where the UI root puts it.
    engine::Screen::SetSize(540, 960);
    GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The expected values amount to 640 UI units per world unit: 0.25 * 640 = 160 and -0.5 * 640 =
    // -320.
    const engine::Vector3 p = gm->WorldToUIScreenPos({0.25f, -0.5f, 0});
    EXPECT_NEAR(p.x, 160.0f, 1e-3f);
    EXPECT_NEAR(p.y, -320.0f, 1e-3f);
    // SetSize is static, so the reference size is put back for whatever runs next.
    engine::Screen::SetSize(720, 1280);
}

// A screen with no width or height (a minimised window) answers the centre, never inf or NaN.
TEST(ScreenPositions, AScreenWithoutASizeAnswersTheCentre) {
    // This overload takes the size as arguments, so no engine is needed. Point (0, 0) is the
    // telling one, since it maps to a corner on a usable screen; z passes through in every case.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 1280}, std::pair{720, 0}, std::pair{-5, 960}}) {
        for (const engine::Vector3 at : {engine::Vector3{0, 0, 2}, engine::Vector3{360, 640, 2}}) {
            const engine::Vector3 p = GameManager::ScreenToUIScreenPos(at, w, h);
            EXPECT_EQ(p.x, 0.0f) << w << "x" << h;
            EXPECT_EQ(p.y, 0.0f) << w << "x" << h;
            EXPECT_EQ(p.z, 2.0f);
        }
    }
    // A usable size still maps normally, so the centre answer is confined to the sizes above.
    const engine::Vector3 corner = GameManager::ScreenToUIScreenPos({540, 960, 0}, 540, 960);
    EXPECT_FLOAT_EQ(corner.x, 360);
    EXPECT_FLOAT_EQ(corner.y, 640);
}

TEST(FrameTime, TheDisplaySmoothsTheFrameTimeAndSurvivesATimeScaleOfZero) {
    engine::Engine eng;
    GameObject* root = GameObject::Create("FPS");
    auto* label = GameObject::Create("FPS_Label", root)->AddComponent<engine::ui::UILabel>();
    auto* fps = root->AddComponent<FPSDisplay>();
    // Set before the first frame, so the smoothed time stays at 0 and the label shows dashes where
    // a rate would need 1 / 0.
    engine::Time::SetTimeScale(0);
    eng.RunFrames(3);
    EXPECT_EQ(label->Text(), "0.0 ms (-- fps)");
    engine::Time::SetTimeScale(1);
    eng.RunFrame();
    EXPECT_EQ(label->Text(), "1.7 ms (600 fps)");  // a tenth of the first frame's 1/60 s
    // Each frame closes a tenth of the remaining gap, so after 201 frames about 0.9^201 of it is
    // left, far below what the label can show.
    eng.RunFrames(200);
    EXPECT_EQ(label->Text(), "16.7 ms (60 fps)");
    // Back at a time scale of 0 the shown time shrinks by a tenth a frame; nothing divides by zero.
    engine::Time::SetTimeScale(0);
    // 0.9^50 is about 0.0052, which brings 16.7 ms down to about 0.086 ms: under the 0.1 ms limit,
    // yet above zero.
    eng.RunFrames(50);
    EXPECT_GT(fps->deltaTime, 0.0f);
    EXPECT_LT(fps->deltaTime, 0.0001f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(FPSDisplay::Format(0.02f), "20.0 ms (50 fps)");
}

}  // namespace
