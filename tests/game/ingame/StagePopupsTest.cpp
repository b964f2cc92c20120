// The stage popups in the whole game, headless, through real clicks: the start popup (its caption, goals,
// boosts and Start), the result popup (its bookkeeping on a clear and on a failure, read back from the
// preference store), the pause popup (the clock, the mutes, give up and retry), the continue popup and
// the no-tickets popup. The scenario writes a picture of each popup to build/shots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/DevAutoplay.h"
#include "app/DevStageStart.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/StageTable.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/NoFlowerPopup.h"
#include "game/ingame/NoMovesPopupUI.h"
#include "game/ingame/PausePopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/ingame/StartPopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "support/GameRun.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;
using GS = GameState;

namespace {

// The pictures go to a shots folder beside the assets folder: with TQ_ASSETS_DIR as x/assets they
// land in x/shots. Creating the folder on each call costs nothing when it already exists and lets
// a single test run alone.
std::string Shot(const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    return (shots / name).string();
}

// The path is relative to the popup's own object. A null popup, a missing object or an object
// without a label gives a text that names the path, so a failed comparison says what was looked
// for instead of crashing. The text is read whether or not the label is visible.
std::string LabelAt(const UIContainer* popup, const std::string& path) {
    GameObject* o = popup ? popup->GetGameObject()->Find(path) : nullptr;
    auto* l = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
    return l ? l->Text() : "<no label at " + path + ">";
}
// Reads the sprite on the object itself, not on its children: "Popup/Boost/Icon1" is the button's
// face and "Popup/Boost/Icon1/Badge" the mark on it. Missing objects give a readable text, as in
// LabelAt.
std::string SpriteAt(const UIContainer* popup, const std::string& path) {
    GameObject* o = popup ? popup->GetGameObject()->Find(path) : nullptr;
    auto* s = o ? o->GetComponent<engine::ui::UISprite>() : nullptr;
    return s ? s->SpriteName() : "<no sprite at " + path + ">";
}
// True means that the object and its parents are active. False covers a hidden object as well as a
// missing one, so a check for false says more beside a check for true on the same path.
bool ActiveAt(const UIContainer* popup, const std::string& path) {
    GameObject* o = popup ? popup->GetGameObject()->Find(path) : nullptr;
    return o && o->ActiveInHierarchy();
}
// Popups already marked destroyed are dropped, so the size can be compared with the number really
// open. The pointers are borrowed and may dangle once a popup closes; the tests call this again
// after a step that closes one.
template <class T>
std::vector<T*> Open() {
    std::vector<T*> out;
    for (T* p : GameObject::FindObjectsOfType<T>())
        if (!p->GetGameObject()->IsDestroyed()) out.push_back(p);
    return out;
}

// The game from a fresh profile, through the title into the lobby.
struct PopupGame {
    // The seed has a fixed default, so every test here starts its run from the same one.
    explicit PopupGame(uint64_t seed = 7) : run(nlohmann::json::object(), seed) {}
    testsupport::GameRun run;

    // Looked up on each call and dereferenced without a check, so it may be called only once the
    // hub is registered. InScene tests for that first.
    GameManager& Hub() const { return *engine::Registered<GameManager>::Get(); }
    // No registered curtain counts as a finished load, as does a curtain that is no longer
    // loading.
    bool CurtainDown() const {
        const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
        return !curtain || !curtain->isLoading;
    }
    // The engine's scene name and the hub's scene type must agree and the loading must be over, so
    // a scene change halfway through does not count as arrived. The registration test stands
    // before Hub() because the && chain stops there while no hub exists.
    bool InScene(const char* scene, SceneType type) {
        return run->Engine().ActiveSceneName() == scene && engine::Registered<GameManager>::Get() &&
               Hub().mSceneType == type && CurtainDown();
    }
    bool ToLobby() {
        if (!run.Start()) return false;
        // The negative start serves twice. At frame 0 the distance is already 100, above 30, so
        // the first click waits for nothing; and a value below 0 marks that no click was made yet.
        // After a click at frame 40 the next can come at frame 71 at the earliest.
        int64_t pressed = -100;
        return run->RunUntil(
            [&] {
                // A profile past its first access; the lobby once its entry has run.
                if (InScene("Lobby", SceneType::Lobby))
                    return Hub().mLobbyUI && !Hub().mLobbyUI->EntryWaiting();
                // Found anew on each poll, because the button exists only while the title is up
                // and a kept pointer would outlive it.
                GameObject* b = GameObject::FindByName("UI Root/Title/Btn_Start");
                if (b && b->ActiveInHierarchy() && run->FrameCount() - pressed > 30) {
                    // The profile is set up once, ahead of the first click, so that the lobby is
                    // entered with it. A repeated click must not set it up again.
                    if (pressed < 0) app::SetUpDevProfile(Hub());
                    run->Click("UI Root/Title/Btn_Start");
                    pressed = run->FrameCount();
                }
                return false;
            },
            60 * 60);
    }
    // A click through the UI's hit test, then the frames for it and the open or close to settle.
    bool Click(UIContainer* popup, const std::string& path, double settle = 0.05) {
        // False means that the object is missing or the click did not go through; no frames are
        // run then. Tests that need two taps close together, or an exact frame count, call
        // run->Click themselves to avoid the settling time.
        GameObject* o = popup ? popup->GetGameObject()->Find(path) : nullptr;
        if (!o || !run->Click(o)) return false;
        run.RunSeconds(settle);
        return true;
    }
    // Gives no result, so the caller has to check what the key did. The short run is enough for
    // the key to be handled, not for a popup to finish closing.
    void BackKey() {
        run->PressBackKey();
        run.RunSeconds(0.05);
    }
    // The hub's answer is passed on as it is, null when it refuses the stage number, so callers
    // assert on it before use. The half second lets the popup finish opening before it is clicked
    // or pictured.
    StartPopupUI* OpenStart(int n) {
        StartPopupUI* popup = Hub().ShowStartPopup(n);
        run.RunSeconds(0.5);
        return popup;
    }
    // Start on the start popup, then the stage set up and the mission banner gone. A stage tutorial on
    // the way is closed with its OK once its demonstration runs, as a player would.
    bool StartStage(StartPopupUI* popup) {
        // A null popup ends here too, since Click returns false for it.
        if (!Click(popup, "Popup/StartBtn")) return false;
        return run->RunUntil(
            [&] {
                // The hub is used here before InScene has looked for it, so it has to stay
                // registered through the change from the lobby to the stage.
                GameManager& gm = Hub();
                // This condition also acts: each poll may press the tutorial's OK. Waiting for one
                // pass lets the demonstration run first, and the Closed test keeps later polls
                // from pressing again while the tutorial goes away.
                if (GameObject* t = gm.mTutorialPopUp.Get(); t && t->ActiveInHierarchy())
                    if (auto* ui = t->GetComponent<TutorialPopupUI>(); ui && ui->Passes() >= 1 && !ui->Closed())
                        run->Click(t->Find("Popup/BtnCheck"));
                // Being in the scene is not enough: the banner must be gone and the swap input
                // open, or the first drag of a test would be lost. The null test on mFieldUI has
                // to stand before the read of bShowMission.
                return InScene("Game", SceneType::Game) && gm.mFieldUI && !gm.mFieldUI->bShowMission &&
                       gm.IsSwapInputOpen();
            },
            60 * 40);
    }
    // One swap of the hint search's kind by a drag on the block.
    bool DragOneMove() {
        // False when no swap is found, no block stands at its index or the drag is not taken. It
        // returns without waiting for the board to settle, so the caller waits for the input to
        // open or for a popup before it drags again.
        GameManager& gm = Hub();
        auto swap = app::DevAutoplay::PickSwap(gm, {});
        if (!swap) return false;
        BlockData* block = gm.GetBlockData(swap->idx);
        if (!block) return false;
        // The drag runs 70 units along one axis, with up as positive y. A direction that is not
        // Right, Left or Up is dragged down.
        const engine::Vector2 delta = swap->dir == Direction::Right  ? engine::Vector2{70, 0}
                                      : swap->dir == Direction::Left ? engine::Vector2{-70, 0}
                                      : swap->dir == Direction::Up   ? engine::Vector2{0, 70}
                                                                     : engine::Vector2{0, -70};
        return run->Drag(block->GetGameObject(), delta);
    }
    // Every mission met at the next rest: the stage plays its clear and its finale to the result.
    // Every mission met at the next rest, with the points for two stars: the stage plays its clear and
    // its finale to the result, which shows the map's goals.
    bool WinStage() {
        // The map's goals are emptied for the move and put back as soon as the stage counts as
        // complete. Put back earlier they would have to be met by play; left empty, the result
        // popup would have no goals to show.
        GameManager& gm = Hub();
        const std::vector<int> goals = gm.mCurMapData.m_ListMissionType;
        gm.mCurMapData.m_ListMissionType = {0, 0, 0};
        // Integer arithmetic: for a full score of 3000 this is 3000 * 60 / 100 + 1 = 1801.
        gm.miTargetScore =
            gm.GetScoreCount(true) * 60 / 100 + 1;  // one point past the share: the thresholds are in float
        if (!DragOneMove()) return false;
        if (!run->RunUntil([&] { return gm.mbStageComplete; }, 60 * 30)) return false;
        gm.mCurMapData.m_ListMissionType = goals;
        gm.miStageScore = gm.miTargetScore;  // the shown score settled on the earned one
        return run->RunUntil([&] { return !Open<ResultPopupUI>().empty(); }, 60 * 30);
    }
};

// ---- The scenario ---------------------------------------------------------------------------------

TEST(StartPopup, FromTheLobbyTheStartPopupSpendsATicketAndTheStageIsWonOrLost) {
    // Each pass builds its own game, so the tickets, stars and streak of the won stage do not leak
    // into the lost one. The log capture is created before the game and so hears it from its first
    // frame, which the counts at the end rely on.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        engine::LogCapture log;
        PopupGame game;
        ASSERT_TRUE(game.ToLobby());
        GameManager& gm = game.Hub();
        ASSERT_EQ(gm.Int_admission(), 5);

        StartPopupUI* start = game.OpenStart(1);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(LabelAt(start, "Popup/Ribbon/Title"), LM::GetMsg("Lobby_Start_Button") + " 1");
        EXPECT_EQ(LabelAt(start, "Popup/BoxTitle"), LM::GetMissionTitle("MissionTitle1"));
        EXPECT_EQ(LabelAt(start, "Popup/Chapter"), LM::GetMsg("ChapterName_1"));
        // Stage 1 is no multiple of ten, so the popup shows the grid of goals in place of an
        // episode cover.
        EXPECT_FALSE(ActiveAt(start, "Popup/Episode"));
        GameObject* grid = start->GetGameObject()->Find("Popup/Goal/Grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_GE(grid->ChildCount(), 1u);
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(ActiveAt(start, "Popup/Boost/Icon" + std::to_string(i)));
        // One picture is enough, as both passes open the same start popup.
        if (win) {
            ASSERT_TRUE(game.run->SaveScreenshot(Shot("popup_start.png")));
        }

        ASSERT_TRUE(game.StartStage(start));
        EXPECT_EQ(gm.Int_admission(), 4);
        EXPECT_EQ(gm.miStageNo, 1);

        if (win) {
            ASSERT_TRUE(game.WinStage());
        } else {
            gm.ChangeGameState(GS::InputWait);
            // With 3 moves the loop drags twice, 3 to 2 and 2 to 1, and the last move is made
            // below it, where only the continue popup is accepted as the outcome. Inside the loop
            // the wait also ends on that popup, so an early failure does not run into the time
            // limit.
            gm.miMoveCount = 3;  // the driver's moves could clear the stage in more
            while (gm.miMoveCount > 1) {
                ASSERT_TRUE(game.DragOneMove());
                ASSERT_TRUE(game.run->RunUntil(
                    [&] { return gm.IsSwapInputOpen() || !Open<NoMovesPopupUI>().empty(); }, 60 * 20))
                    << "state " << static_cast<int>(gm.mGameState) << ", hold " << gm.iSpecialPang << ", "
                    << gm.miMoveCount << " moves left";
            }
            ASSERT_TRUE(game.DragOneMove());
            ASSERT_TRUE(game.run->RunUntil([&] { return !Open<NoMovesPopupUI>().empty(); }, 60 * 20));
            game.run.RunSeconds(0.5);
            ASSERT_TRUE(game.run->SaveScreenshot(Shot("popup_continue.png")));
            // The half second has to cover the short delay between Quit and the opening of the
            // result popup.
            ASSERT_TRUE(game.Click(Open<NoMovesPopupUI>()[0], "Popup/Button/BtnQuit", 0.5));
        }
        std::vector<ResultPopupUI*> results = Open<ResultPopupUI>();
        ASSERT_EQ(results.size(), 1u);
        game.run.RunSeconds(3.5);  // the stars and the score roll
        ASSERT_TRUE(game.run->SaveScreenshot(Shot(win ? "popup_result_clear.png" : "popup_result_fail.png")));
        ResultPopupUI* result = results[0];
        EXPECT_EQ(ActiveAt(result, "Popup/Top/Deco_Win"), win);
        EXPECT_EQ(ActiveAt(result, "Popup/Top/Deco_Lose"), !win);

        // What was stored, read back from the store.
        const int stars = win ? game.Hub().GetStarCount() : 0;
        // The default of 0 lets one comparison serve both passes: on a failure a key that was
        // never written reads the same as no stars.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("miStarNum_1", 0), stars);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("StarCount", 0), stars);
        // The default of -1 makes a missing key fail the check, so a lost stage must really have
        // stored its streak of 0.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("ContinueStage", -1), win && stars > 0 ? 1 : 0);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("RecentStageNum", 0), win ? 2 : 1);
        // Start took one of the 5 tickets. A clear gives it back, so 5 is stored again; a failure
        // leaves 4.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Admission", -1), win ? 5 : 4);
        EXPECT_EQ(gm.showNoMovesCount, 0);
        EXPECT_EQ(log.Count(win ? "Stage 1 cleared" : "Stage 1 failed"), 1u);
        if (win) {
            EXPECT_EQ(LabelAt(result, "Popup/Center/YourScoreAmountText"), std::to_string(gm.miStageScore));
        }
        // None of the popups opened along the way may have fallen back on the message for a
        // missing template.
        EXPECT_EQ(log.Count("popup template not built yet"), 0u);
    }
}

TEST(StartPopup, EpisodeStagesShowTheCoverAndTheEpisodeTitle) {
    struct Case {
        int n;
        const char* cover;
        int episode, chapter;
    };
    // A chapter holds 100 stages and an episode ten. The cover counts on through the chapters
    // while the episode starts again: 110 is the 11th ten, so cover 011, but episode 1 of chapter
    // 2. For 101 only the chapter is compared, because the loop skips the rest for a stage that is
    // no multiple of ten.
    const Case cases[] = {{10, "epi_cover_001", 1, 1},   {60, "epi_cover_006", 6, 1},
                          {100, "epi_cover_010", 10, 1}, {101, "epi_cover_010", 0, 2},
                          {110, "epi_cover_011", 1, 2},  {200, "epi_cover_020", 10, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartPopupUI::ChapterOf(c.n), c.chapter) << c.n;
        if (c.n % 10 != 0) continue;
        EXPECT_EQ(StartPopupUI::EpisodeCoverKey(c.n), c.cover) << c.n;
        EXPECT_EQ(StartPopupUI::EpisodeInChapter(c.n), c.episode) << c.n;
    }

    PopupGame game;
    ASSERT_TRUE(game.ToLobby());
    // Stage 60 ends an episode, so the cover replaces the grid of goals. The cover's label pads
    // the number to two digits, \"Episode 06\", while the title does not, \"Ep 6.\".
    StartPopupUI* start = game.OpenStart(60);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(ActiveAt(start, "Popup/Episode"));
    EXPECT_FALSE(ActiveAt(start, "Popup/Goal/Grid"));
    EXPECT_EQ(LabelAt(start, "Popup/Episode/Label"), "Episode 06");
    EXPECT_EQ(LabelAt(start, "Popup/BoxTitle"), "Ep 6. " + LM::GetEpisodeTitle("EpisodeTitle6"));
    EXPECT_EQ(LabelAt(start, "Popup/Chapter"), LM::GetMsg("ChapterName_1"));
    // The title of a later chapter's episode follows the same form.
    start->StageNumber_int = 100;
    // Localizing writes the texts again from StageNumber_int, which lets the test look at another
    // stage's texts without closing and reopening the popup.
    start->Localizing();
    EXPECT_EQ(LabelAt(start, "Popup/BoxTitle"), "Ep 10. " + LM::GetEpisodeTitle("EpisodeTitle10"));
    start->StageNumber_int = 101;
    start->Localizing();
    EXPECT_EQ(LabelAt(start, "Popup/Chapter"), LM::GetMsg("ChapterName_2"));
}

TEST(StartPopup, AStageBeyondTheTableOpensNothing) {
    PopupGame game;
    ASSERT_TRUE(game.ToLobby());
    engine::LogCapture log;
    // The depth of the focus stack is compared afterwards: an entry left by a refused popup would
    // keep the lobby from getting its input back.
    const int stacked = game.Hub().GetCountUIFocusStack();
    // The first number past the end; 0 below is the first one before the start, as stages count
    // from 1.
    const int beyond = game.Hub().miMaxStageNo + 1;
    EXPECT_EQ(game.Hub().ShowStartPopup(beyond), nullptr);
    EXPECT_EQ(game.Hub().ShowStartPopup(0), nullptr);
    EXPECT_TRUE(log.Contains("start popup: there is no stage " + std::to_string(beyond) + "; not opened"));
    // Some frames pass first, so that a popup opened late would be seen too.
    game.run.RunSeconds(0.2);
    EXPECT_TRUE(Open<StartPopupUI>().empty());
    EXPECT_EQ(game.Hub().GetCountUIFocusStack(), stacked);
}

TEST(StartPopup, ArmedBoostsAreSpentWithOneTicketAndADoubleTapStartsOnce) {
    PopupGame game;
    ASSERT_TRUE(game.ToLobby());
    GameManager& gm = game.Hub();
    // Boost numbers count from 0 and the icons from 1. The stocks become 2, 0 and 2, so Icon2 is
    // the empty one.
    for (int i = 0; i < 3; ++i) gm.SetBoostNum(i, 2);
    gm.SetBoostNum(1, 0);
    StartPopupUI* start = game.OpenStart(3);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(SpriteAt(start, "Popup/Boost/Icon2/Badge"), "boost_none");
    EXPECT_EQ(SpriteAt(start, "Popup/Boost/Icon1/Badge"), "boost_count");
    EXPECT_EQ(LabelAt(start, "Popup/Boost/Icon1/Badge/Count"), "2");
    // Twice: armed, then idle with its count; once more: armed.
    ASSERT_TRUE(game.Click(start, "Popup/Boost/Icon1"));
    EXPECT_EQ(SpriteAt(start, "Popup/Boost/Icon1"), "button9");
    EXPECT_EQ(SpriteAt(start, "Popup/Boost/Icon1/Badge"), "boost_select");
    EXPECT_FALSE(ActiveAt(start, "Popup/Boost/Icon1/Badge/Count"));
    ASSERT_TRUE(game.Click(start, "Popup/Boost/Icon1"));
    EXPECT_EQ(SpriteAt(start, "Popup/Boost/Icon1"), "button8");
    EXPECT_TRUE(ActiveAt(start, "Popup/Boost/Icon1/Badge/Count"));
    ASSERT_TRUE(game.Click(start, "Popup/Boost/Icon1"));
    ASSERT_TRUE(game.Click(start, "Popup/Boost/Icon3"));
    // No stock: the shop's opener, never armed.
    engine::LogCapture log;
    ASSERT_TRUE(game.Click(start, "Popup/Boost/Icon2"));
    EXPECT_TRUE(log.Contains("ShowBoostShopPopup"));
    // The same shift applies to these arrays: element 1 belongs to Icon2.
    EXPECT_FALSE(start->Boost[1]);
    EXPECT_TRUE(start->OpenBoostShop[1]);

    // Both taps go through run->Click with a single frame between them, since the settling time in
    // game.Click would let the popup close before the second tap.
    GameObject* button = start->StartBtn.Get();
    ASSERT_TRUE(game.run->Click(button));
    game.run->RunFrames(1);
    // The result is ignored on purpose: the second tap may hit or miss, and what counts is that it
    // spends and loads nothing more.
    game.run->Click(button);  // a second tap while it closes
    game.run->RunFrames(2);
    ASSERT_TRUE(game.run->RunUntil([&] { return game.InScene("Game", SceneType::Game); }, 60 * 20));
    EXPECT_EQ(gm.Int_admission(), 4);
    EXPECT_TRUE(gm.BoostOne);
    EXPECT_FALSE(gm.BoostTwo);
    EXPECT_TRUE(gm.BoostThree);
    // The two armed boosts go from 2 to 1, once each despite the double tap, and the empty one
    // stays at 0 instead of going below.
    EXPECT_EQ(gm.GetBoostNum(0), 1);
    EXPECT_EQ(gm.GetBoostNum(1), 0);
    EXPECT_EQ(gm.GetBoostNum(2), 1);
    // The capture began in the lobby, so this counts only the load caused by the two taps.
    EXPECT_EQ(log.Count("Scene loaded: Game"), 1u);
}

TEST(StartPopup, WithoutATicketStartOpensTheNoTicketsPopup) {
    PopupGame game;
    ASSERT_TRUE(game.ToLobby());
    GameManager& gm = game.Hub();
    gm.SetInt_admission(0);
    // In the lobby the start popup closes first.
    StartPopupUI* start = game.OpenStart(2);
    // The half second covers the start popup closing and the no-tickets popup opening after it.
    ASSERT_TRUE(game.Click(start, "Popup/StartBtn", 0.5));
    EXPECT_TRUE(Open<StartPopupUI>().empty());
    ASSERT_EQ(Open<NoFlowerPopup>().size(), 1u);
    // Still 0: the refused start must not take the count below zero.
    EXPECT_EQ(gm.Int_admission(), 0);
    EXPECT_EQ(game.run->Engine().ActiveSceneName(), "Lobby");
    // Closed in the lobby: only it closes.
    ASSERT_TRUE(game.Click(Open<NoFlowerPopup>()[0], "Popup/BtnClose", 0.5));
    EXPECT_TRUE(Open<NoFlowerPopup>().empty());
    EXPECT_EQ(game.run->Engine().ActiveSceneName(), "Lobby");
}

// ---- The result popup's bookkeeping ----------------------------------------------------------------

// The game in the lobby, and in stage 1 after its start popup's Start.
struct LobbyGame : ::testing::Test {
    // googletest builds a new fixture for each test, so each one gets its own game and profile.
    PopupGame game;
    GameManager* gm = nullptr;
    void SetUp() override {
        ASSERT_TRUE(game.ToLobby());
        // Kept for the whole test, also across the change from the lobby to a stage, which relies
        // on the hub outliving its scenes.
        gm = &game.Hub();
    }
};
struct StageGame : LobbyGame {
    void SetUp() override {
        LobbyGame::SetUp();
        ASSERT_TRUE(game.StartStage(game.OpenStart(1)));
    }
    PausePopupUI* Pause() {
        // Needs a running stage, as it goes through the field's option button. The result is null
        // unless exactly one pause popup is open after the click, so a doubled popup fails the
        // caller's assertion as well.
        GameObject* option = gm->mFieldUI->GetGameObject()->Find("Top/BtnOption");
        EXPECT_NE(option, nullptr);
        if (!option || !game.run->Click(option)) return nullptr;
        game.run.RunSeconds(0.5);
        auto open = Open<PausePopupUI>();
        return open.size() == 1 ? open[0] : nullptr;
    }
};

struct ResultPopup : StageGame {
    // The score that earns `stars` on the stage being played.
    int ScoreFor(int stars) {
        const int goal = gm->GetScoreCount(true);
        // Indexed by the star count, so stars must lie between 0 and 3. For a full score of 3000,
        // 1 star gives 901, 2 give 1801 and 3 give 2701.
        const int pct[] = {0, 30, 60, 90};
        // One point past the share: the thresholds are single-precision (0.3 * 3000 > 900).
        return stars == 0 ? 0 : goal * pct[stars] / 100 + 1;
    }
    ResultPopupUI* Clear(int n, int stars) {
        // Reaches the result without playing. The stage is selected first because ScoreFor reads
        // the goal of the current one, and the score and the state are set before the popup opens
        // because its bookkeeping works from them.
        gm->SelectStage(n);
        gm->miStageScore = ScoreFor(stars);
        gm->ChangeGameState(GS::ResultClear);
        ResultPopupUI* popup = gm->ShowResultPopup(nullptr, nullptr, nullptr);
        game.run.RunSeconds(0.1);
        return popup;
    }
    void Dismiss(ResultPopupUI* popup) {
        // Closed through the hub and not by a button, so no next stage, retry or lobby is started
        // and the fixture stays in its stage.
        gm->HidePopup(popup->GetGameObject());
        game.run.RunSeconds(0.5);
    }
};

TEST_F(ResultPopup, TheBestStarsTheStarBoxAndTheStreakOnlyEverRise) {
    struct Case {
        const char* what;
        int stage, storedBefore, rowBefore, stars;
        int stored, starBox, streak;  // after, as changes of the star box and the streak
    };
    // Before, -1 means that no key is stored; after, that none was written. From 1 to 3 stars the
    // box gains the difference, 2, and the streak nothing, as the stage was cleared before. In the
    // third case the store says 3 and the table row 0: the store decides, so a clear of 1 changes
    // nothing.
    const Case cases[] = {
        {"first clear with 2", 2, -1, 0, 2, 2, +2, +1},
        {"stored 1 then 3", 3, 1, 1, 3, 3, +2, 0},
        {"stored 3, row 0, a clear of 1", 4, 3, 0, 1, 3, 0, 0},
        {"0 stars", 5, -1, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storedBefore >= 0) gm->StoredStageProgress().SetStars(c.stage, c.storedBefore);
        gm->mStageTable->Get(c.stage)->miStarNum = c.rowBefore;
        // Taken anew for each case, since the box and the streak carry over from one case to the
        // next.
        const int box = gm->StarBoxCount(), streak = gm->ContinueStage(), tickets = gm->Int_admission();
        const std::string listed = gm->StageStarCount[static_cast<size_t>(c.stage - 1)];
        ResultPopupUI* popup = Clear(c.stage, c.stars);
        ASSERT_NE(popup, nullptr);
        // The key is looked for separately so that a clear with 0 stars can be seen to have
        // written nothing, which a default value of 0 would hide.
        EXPECT_EQ(EncryptedPlayerPrefs::HasKey("miStarNum_" + std::to_string(c.stage))
                      ? EncryptedPlayerPrefs::GetInt("miStarNum_" + std::to_string(c.stage))
                      : -1,
                  c.stored);
        EXPECT_EQ(gm->StarBoxCount() - box, c.starBox);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("StarCount"), gm->StarBoxCount());
        EXPECT_EQ(gm->ContinueStage() - streak, c.streak);
        EXPECT_GE(gm->MaxContinueStage(), gm->ContinueStage());
        // The cloud's list follows a new best only.
        EXPECT_EQ(gm->StageStarCount[static_cast<size_t>(c.stage - 1)],
                  c.stored != c.storedBefore ? std::to_string(c.stored) : listed);
        // Entering the stage left 4 tickets, so the first case brings 5 and the later ones stay
        // there under the cap.
        EXPECT_EQ(gm->Int_admission(), std::min(tickets + 1, 5));  // the ticket back, always
        // The next stage becomes the recent one even when the clear earned no star.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("RecentStageNum"), c.stage + 1);
        EXPECT_TRUE(ActiveAt(popup, "Popup/Button/BtnNext"));
        Dismiss(popup);
    }
}

TEST_F(ResultPopup, TheForwardButtonAndTheLobbyListAfterTheLastStage) {
    // Stage 10 closes the story's first episode: the Episode button, once.
    ResultPopupUI* popup = Clear(10, 1);
    EXPECT_TRUE(ActiveAt(popup, "Popup/Button/BtnEpisode"));
    EXPECT_FALSE(ActiveAt(popup, "Popup/Button/BtnNext"));
    // The first look is recorded when the popup opens, which is why the second clear of stage 10
    // below gets the Next button.
    EXPECT_EQ(gm->Int_EpFirstLook(), 1);
    Dismiss(popup);
    popup = Clear(10, 1);
    EXPECT_TRUE(ActiveAt(popup, "Popup/Button/BtnNext"));
    Dismiss(popup);
    // The last stage: the Lobby button; the lobby list stays on the last stage.
    const int last = gm->miMaxStageNo;
    popup = Clear(last, 2);
    EXPECT_TRUE(ActiveAt(popup, "Popup/Button/BtnLobby"));
    EXPECT_FALSE(ActiveAt(popup, "Popup/Button/BtnNext"));
    // Elsewhere a clear stores the stage plus one; here that would name a stage that does not
    // exist.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("RecentStageNum"), last);
    Dismiss(popup);
}

TEST_F(ResultPopup, TheScoreRollsFromItsFloorAndEndsExact) {
    // The floor is a power of ten with one digit fewer than the score: 57 gives 1, 999 gives 10,
    // 1000 gives 100 and 12345 gives 1000. A score of one digit starts from 0.
    for (auto [score, floor] : {std::pair{5, 0}, {57, 1}, {12345, 1000}, {999, 10}, {1000, 100}}) {
        EXPECT_EQ(ResultPopupUI::ScoreRollFloor(score), floor) << score;
    }
    for (int score : {5, 57, 12345}) {
        SCOPED_TRACE(score);
        gm->SelectStage(7);
        gm->miStageScore = score;
        gm->ChangeGameState(GS::ResultClear);
        ResultPopupUI* popup = gm->ShowResultPopup(nullptr, nullptr, nullptr);
        const int floor = ResultPopupUI::ScoreRollFloor(score);
        std::vector<int> shown;
        // One frame at a time for 240 frames, so that no shown value is skipped. Only changes are
        // kept, and an empty label is passed over because std::stoi throws on it.
        for (int f = 0; f < 60 * 4; ++f) {
            game.run->RunFrames(1);
            const std::string text = LabelAt(popup, "Popup/Center/YourScoreAmountText");
            if (!text.empty() && (shown.empty() || std::to_string(shown.back()) != text))
                shown.push_back(std::stoi(text));
        }
        // Has to stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), score);
        for (int v : shown) {
            EXPECT_GE(v, floor);
            EXPECT_LE(v, score);
        }
        Dismiss(popup);
    }
}

TEST_F(ResultPopup, TheAdGoldOnAClearIsCredited) {
    ResultPopupUI* popup = Clear(8, 3);
    // The advertisement's reward on a clear: 110 coins, shown and given.
    const int coins = gm->iCoin();
    // Called directly, so no advertisement has to run. The coins are compared with the amount read
    // before, which keeps the test free of what the profile starts with.
    popup->RewardGold();
    game.run.RunSeconds(0.5);
    EXPECT_EQ(gm->iCoin(), coins + 110);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("iCoin"), coins + 110);
    EXPECT_EQ(LabelAt(popup, "Popup/Button/ADGroup/Label_RewardGold"), "110");
    EXPECT_FALSE(ActiveAt(popup, "Popup/Button/ADGroup/ADBtn"));
    Dismiss(popup);
}

TEST_F(ResultPopup, RetrySpendsOneTicketHoweverFastTheTapsComeAndWithoutOneAsksForTickets) {
    gm->ChangeGameState(GS::ResultFail);
    ResultPopupUI* popup = gm->ShowResultPopup(nullptr, nullptr, nullptr);
    game.run.RunSeconds(0.5);
    EXPECT_EQ(gm->ContinueStage(), 0);
    const int tickets = gm->Int_admission();
    // Held as an object for two clicks one frame apart; game.Click would let the popup settle in
    // between.
    GameObject* retry = popup->GetGameObject()->Find("Popup/Button/BtnRetry");
    ASSERT_TRUE(game.run->Click(retry));
    game.run->RunFrames(1);
    game.run->Click(retry);
    game.run.RunSeconds(1.0);
    // Exactly one less: entering the stage left 4 tickets, and the two taps together bring 3.
    EXPECT_EQ(gm->Int_admission(), tickets - 1);

    // Without a ticket: the no-tickets popup; declining it closes the result popup too, to the lobby.
    ASSERT_TRUE(game.run->RunUntil(
        [&] { return game.InScene("Game", SceneType::Game) && gm->IsSwapInputOpen(); }, 60 * 30));
    // The retry has loaded the stage again, and the wait above sees it ready for input; only then
    // is the second failure set up.
    gm->SetInt_admission(0);
    gm->ChangeGameState(GS::ResultFail);
    popup = gm->ShowResultPopup(nullptr, nullptr, nullptr);
    game.run.RunSeconds(0.5);
    ASSERT_TRUE(game.Click(popup, "Popup/Button/BtnRetry", 0.5));
    ASSERT_EQ(Open<NoFlowerPopup>().size(), 1u);
    ASSERT_TRUE(game.Click(Open<NoFlowerPopup>()[0], "Popup/BtnClose", 0.5));
    ASSERT_TRUE(game.run->RunUntil([&] { return game.InScene("Lobby", SceneType::Lobby); }, 60 * 20));
}

// ---- Pause ----------------------------------------------------------------------------------------

struct PausePopup : StageGame {};
struct ContinuePopup : StageGame {};

TEST_F(PausePopup, StopsTheClockAndEveryWayOutGivesItBack) {
    // \"Back\" is the path of an object in the popup, while \"back key\" is no path but the mark
    // for the key press below. The popup is opened afresh for each way, so each starts from a
    // running stage.
    for (const char* way :
         {"Popup/Center/BtnClose", "Back", "back key", "Popup/Center/BtnList", "Popup/Center/BtnRetry"}) {
        SCOPED_TRACE(way);
        PausePopupUI* pause = Pause();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        if (std::string(way) == "back key")
            game.BackKey();
        else
            ASSERT_TRUE(game.Click(pause, way));
        // Checked after the short settling time, before the half second for the closing: the clock
        // must run again as soon as the way out is taken.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        game.run.RunSeconds(0.5);
        EXPECT_TRUE(Open<PausePopupUI>().empty());
        // The quit or retry question: answered No, the stage runs on.
        for (QuitPopupUI* quit : Open<QuitPopupUI>())
            ASSERT_TRUE(game.Click(quit, "Popup/Bottom/BtnPlayon", 0.5));
        // For the ways that ask nothing, this loop and the one above find no popup and do nothing.
        for (MsgPopupUI* msg : Open<MsgPopupUI>()) ASSERT_TRUE(game.Click(msg, "Popup/Bottom/BtnNo", 0.5));
        // With the field on top of the focus stack, nothing is left above it to swallow the input.
        EXPECT_EQ(gm->PeekUIFocus(), gm->mFieldUI->GetGameObject());
        EXPECT_TRUE(Open<ResultPopupUI>().empty());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // The next round clicks the option button, so the stage has to be back in play first.
        ASSERT_TRUE(game.run->RunUntil([&] { return gm->IsSwapInputOpen(); }, 60 * 5));
    }
}

TEST_F(PausePopup, MutesAreStoredAndShown) {
    PausePopupUI* pause = Pause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(game.run->SaveScreenshot(Shot("popup_pause.png")));
    for (const char* button : {"BtnBGM", "BtnWave", "BtnVoice"}) {
        ASSERT_TRUE(game.Click(pause, std::string("Popup/Center/Sound/") + button));
        EXPECT_FALSE(ActiveAt(pause, std::string("Popup/Center/Sound/") + button + "/On"));
        EXPECT_TRUE(ActiveAt(pause, std::string("Popup/Center/Sound/") + button + "/Off"));
    }
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("BgmMute"), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("WaveMute"), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("VoiceMute"), 1);
    // Closing and opening again shows that the new popup takes its icons from the stored mutes and
    // not from the old buttons.
    ASSERT_TRUE(game.Click(pause, "Popup/Center/BtnClose", 0.5));
    // Opened again with all three muted: element 1 of each pair.
    pause = Pause();
    ASSERT_NE(pause, nullptr);
    for (const char* button : {"BtnBGM", "BtnWave", "BtnVoice"})
        EXPECT_TRUE(ActiveAt(pause, std::string("Popup/Center/Sound/") + button + "/Off"));
    // A second press undoes the mute; only the music is turned back on here.
    ASSERT_TRUE(game.Click(pause, "Popup/Center/Sound/BtnBGM"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("BgmMute"), 0);
    EXPECT_TRUE(ActiveAt(pause, "Popup/Center/Sound/BtnBGM/On"));
}

// ---- Continue -------------------------------------------------------------------------------------

TEST_F(ContinuePopup, BuysFiveMovesForExactly200AndEveryContinueCostsTheSame) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Exactly the price in every round: if a later continue cost more, the purchase would
        // fail, and if it cost less, coins would be left over.
        gm->SetiCoin(200);
        gm->ChangeGameState(GS::ResultFail);
        NoMovesPopupUI* offer = gm->ShowNoMovesPopup();
        game.run.RunSeconds(0.5);
        EXPECT_EQ(LabelAt(offer, "Popup/Button/BtnPlayOn/Price/Label"), "200");
        // Read just before the purchase, as the count keeps growing by 5 from round to round.
        const int moves = gm->miMoveCount;
        ASSERT_TRUE(game.Click(offer, "Popup/Button/BtnPlayOn", 0.5));
        EXPECT_EQ(gm->iCoin(), 0);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("iCoin"), 0);
        EXPECT_EQ(gm->miMoveCount, moves + 5);
        EXPECT_EQ(gm->mGameState, GS::InputWait);
        EXPECT_EQ(gm->showNoMovesCount, round);
        EXPECT_TRUE(Open<NoMovesPopupUI>().empty());
    }
}

TEST_F(ContinuePopup, WithTooFewCoinsAsksForTheCoinShop) {
    // One coin short of the price, the nearest amount that must be refused.
    gm->SetiCoin(199);
    gm->ChangeGameState(GS::ResultFail);
    NoMovesPopupUI* offer = gm->ShowNoMovesPopup();
    game.run.RunSeconds(0.5);
    const int moves = gm->miMoveCount;
    ASSERT_TRUE(game.Click(offer, "Popup/Button/BtnPlayOn", 0.5));
    // The count goes up although nothing was bought, so it does not stand for paid continues.
    EXPECT_EQ(gm->showNoMovesCount, 1);
    EXPECT_EQ(gm->iCoin(), 199);
    EXPECT_EQ(gm->miMoveCount, moves);
    auto questions = Open<MsgPopupUI>();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(LabelAt(questions[0], "Popup/Center/Msg/Label"), LM::GetMsg("Popup_Msg_NoMovePopup_Coin"));
    // Starts after the question has opened, so the shop's line can come only from the Yes.
    engine::LogCapture log;
    ASSERT_TRUE(game.Click(questions[0], "Popup/Bottom/BtnYes", 0.5));
    EXPECT_TRUE(Open<NoMovesPopupUI>().empty());
    EXPECT_TRUE(log.Contains("ShowCoinShopPopup"));
}

TEST_F(ContinuePopup, QuitAndTheBackKeyOpenTheFailureResultAfterAFifthOfASecond) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Quit");
        gm->ChangeGameState(GS::ResultFail);
        NoMovesPopupUI* offer = gm->ShowNoMovesPopup();
        game.run.RunSeconds(0.5);
        if (backKey)
            game.BackKey();
        else
            ASSERT_TRUE(game.run->Click(offer->GetGameObject()->Find("Popup/Button/BtnQuit")));
        // At 60 frames a second, 6 frames are a tenth of a second and 18 three tenths, so the
        // result must open between the two. The back key has already run 0.05 seconds of its own,
        // which still leaves its first check short of 0.2.
        game.run->RunFrames(6);
        EXPECT_TRUE(Open<ResultPopupUI>().empty());
        game.run->RunFrames(12);
        auto results = Open<ResultPopupUI>();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(ActiveAt(results[0], "Popup/Top/Deco_Lose"));
        // The result is closed by hand so that the second way starts without popups.
        gm->HidePopup(results[0]->GetGameObject());
        game.run.RunSeconds(0.5);
    }
}

TEST_F(ContinuePopup, AfterATimeBombBuysFiveMoves) {
    // A time bomb at 0 fails the stage; a continue sets it to the moves bought.
    BlockData* block = nullptr;
    // Takes the first cell that holds a real block; empty cells are in the list too, with the type
    // None.
    for (BlockData* b : gm->mBlockDataList.Items())
        if (b->mType != BlockType::None) {
            block = b;
            break;
        }
    ASSERT_NE(block, nullptr);
    block->mbTimeBomb = true;
    // One step from going off, so the single decrease below brings it to 0 and fails the stage.
    block->miTimeBombCount = 1;
    gm->DecreaseTimeBombCount();
    EXPECT_EQ(gm->mGameState, GS::ResultFail);
    auto offers = Open<NoMovesPopupUI>();
    ASSERT_EQ(offers.size(), 1u);
    game.run.RunSeconds(0.5);
    gm->SetiCoin(500);
    ASSERT_TRUE(game.Click(offers[0], "Popup/Button/BtnPlayOn", 0.5));
    EXPECT_EQ(block->miTimeBombCount, 5);
    // Four of the five moves are counted down, 5 to 1, and the stage must still be in play: the
    // continue gave the bomb its full five moves.
    for (int k = 0; k < 4; ++k) gm->DecreaseTimeBombCount();
    EXPECT_EQ(gm->mGameState, GS::InputWait);
    EXPECT_EQ(block->miTimeBombCount, 1);
}

// Starts in the lobby; a test that needs a stage enters it itself.
struct NoLivesPopup : LobbyGame {};

// ---- No tickets -----------------------------------------------------------------------------------

TEST_F(NoLivesPopup, BuyingForExactly300FillsTheTicketsAnd299GoesToTheShop) {
    GameManager& hub = *gm;
    hub.SetInt_admission(1);
    // One coin short: the coins and the ticket stay as they are, and this popup makes way for the
    // coin shop.
    hub.SetiCoin(299);
    engine::LogCapture log;
    NoFlowerPopup* popup = hub.ShowAdmissionBuyPopup(nullptr);
    game.run.RunSeconds(0.5);
    ASSERT_TRUE(game.run->SaveScreenshot(Shot("popup_nolives.png")));
    EXPECT_EQ(LabelAt(popup, "Popup/BtnYes/Price/Label"), "300");
    ASSERT_TRUE(game.Click(popup, "Popup/BtnYes", 0.5));
    EXPECT_EQ(hub.iCoin(), 299);
    EXPECT_EQ(hub.Int_admission(), 1);
    EXPECT_TRUE(log.Contains("ShowCoinShopPopup"));
    EXPECT_TRUE(Open<NoFlowerPopup>().empty());

    hub.SetiCoin(300);
    popup = hub.ShowAdmissionBuyPopup(nullptr);
    game.run.RunSeconds(0.5);
    ASSERT_TRUE(game.Click(popup, "Popup/BtnYes", 0.5));
    EXPECT_EQ(hub.iCoin(), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("iCoin"), 0);
    // Filled up to 5 from 1, not raised by 5.
    EXPECT_EQ(hub.Int_admission(), 5);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Admission"), 5);
    auto notices = Open<MsgPopupUI>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(LabelAt(notices[0], "Popup/Center/Msg/Label"), LM::GetMsg("Popup_Msg_ShopBuy"));
    // The notice is closed first, or it would lie over the popup opened next and take its clicks.
    ASSERT_TRUE(game.Click(notices[0], "Popup/Bottom/BtnOK", 0.5));

    // At 5 tickets Buy is shown disabled and takes nothing.
    hub.SetiCoin(1000);
    popup = hub.ShowAdmissionBuyPopup(nullptr);
    game.run.RunSeconds(0.5);
    EXPECT_EQ(SpriteAt(popup, "Popup/BtnYes"), "btn_grey");
    EXPECT_EQ(LabelAt(popup, "Popup/Timer/Label"), "--:--");
    // The click itself still succeeds, as the greyed button is found by the hit test; what must
    // not happen is the purchase.
    ASSERT_TRUE(game.Click(popup, "Popup/BtnYes", 0.5));
    EXPECT_EQ(hub.iCoin(), 1000);
    EXPECT_EQ(Open<NoFlowerPopup>().size(), 1u);
}

TEST_F(NoLivesPopup, TheCountdownFollowsTheTicketTimer) {
    GameManager& hub = *gm;
    // Minutes and seconds with two digits each: 61 gives 01:01. From 5 tickets on there is nothing
    // to wait for, so the dashes appear whatever the seconds say, also for 6.
    for (auto [tickets, seconds, text] : {std::tuple{4, 1200, "20:00"},
                                          {4, 59, "00:59"},
                                          {0, 61, "01:01"},
                                          {5, 300, "--:--"},
                                          {6, 10, "--:--"}})
        EXPECT_EQ(NoFlowerPopup::AdmissionTimeText(tickets, seconds), text);
    hub.Admission_CreateOrEmpoly(false);  // 4, the countdown runs
    NoFlowerPopup* popup = hub.ShowAdmissionBuyPopup(nullptr);
    game.run.RunSeconds(0.2);
    const std::string first = LabelAt(popup, "Popup/Timer/Label");
    // Compared with the hub's timer at this moment and not with a fixed text, since the countdown
    // has already moved on while the popup opened.
    EXPECT_EQ(first, NoFlowerPopup::AdmissionTimeText(4, hub.Int_Time_Admission()));
    game.run.RunSeconds(2.0);
    EXPECT_EQ(LabelAt(popup, "Popup/Timer/Label"),
              NoFlowerPopup::AdmissionTimeText(4, hub.Int_Time_Admission()));
    // Without this a label and a timer that both stood still would pass the check above.
    EXPECT_NE(LabelAt(popup, "Popup/Timer/Label"), first);
}

TEST_F(NoLivesPopup, ClosedAfterAFailedStartInAStageLeavesTheStartPopup) {
    ASSERT_TRUE(game.StartStage(game.OpenStart(1)));
    gm->SetInt_admission(0);
    // A failed stage is where a start popup opens inside the Game scene; with the tickets at 0 its
    // Start has to be refused.
    gm->ChangeGameState(GS::ResultFail);
    StartPopupUI* start = game.OpenStart(1);
    ASSERT_TRUE(game.Click(start, "Popup/StartBtn", 0.5));
    ASSERT_EQ(Open<NoFlowerPopup>().size(), 1u);
    EXPECT_EQ(Open<StartPopupUI>().size(), 1u);  // beneath it in the Game scene
    ASSERT_TRUE(game.Click(Open<NoFlowerPopup>()[0], "Popup/BtnClose", 0.5));
    EXPECT_EQ(Open<StartPopupUI>().size(), 1u);
    EXPECT_EQ(game.run->Engine().ActiveSceneName(), "Game");
    // The focus is back on the same start popup, so the player can try again from there. In the
    // lobby the start popup is already gone by the time the no-tickets popup opens.
    EXPECT_EQ(gm->PeekUIFocus(), start->GetGameObject());
}

}  // namespace
