// The lobby through the real game, headless: title, lobby, the start button, the chapter and stage
// lists and the back key, with clicks through the UI's hit test.
#include <gtest/gtest.h>

#include <string>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/StageItem.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {

using engine::GameObject;

// Any line that mentions ShowStartPopup counts, whatever else it says, so a result of 0 means the
// opener left no trace at all in the capture.
int StartPopupLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.find("ShowStartPopup") != std::string::npos) ++n;
    return n;
}

TEST(LobbyScenario, TheTitleLeadsToTheLobbyWhoseStartButtonOpensTheNextStage) {
    // Opened before the start, so that the loop below also sees what the title and the lobby
    // logged while they loaded.
    engine::LogCapture log;
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    GameManager& gm = *lobby.Hub();
    EXPECT_EQ(lobby.run->Engine().ActiveSceneName(), "Lobby");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("failed to load"), std::string::npos) << line;
    // With stage 4 cleared the next one is 5. The lobby already on screen was drawn from the older
    // profile, hence the reload before the label is read.
    gm.SetiClearLevel(4);
    ASSERT_TRUE(lobby.Reenter());
    lobby.Shot("lobby.png");
    EXPECT_EQ(lobby.Lobby()->nowStageLabel->Text(), LM::GetMsg("Lobby_Start_Button") + " 5");
    engine::LogCapture taps;
    ASSERT_TRUE(lobby.Click("Bottom/Btn_Start"));
    EXPECT_TRUE(StartPopupReached(taps, gm));
    EXPECT_EQ(gm.FirstLobby(), 0);
}

TEST(LobbyScenario, TheStageListOpensAnUnlockedStageAndIgnoresLockedOnes) {
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    GameManager& gm = *lobby.Hub();
    // Stage 13 is the first one not cleared, and as the recent stage it also decides where the
    // grid scrolls to.
    gm.SetiClearLevel(12);
    gm.SetRecentStageNum(13);
    ASSERT_TRUE(lobby.Reenter());
    ASSERT_TRUE(lobby.Click("Bottom/StageListBtn"));
    ASSERT_TRUE(lobby.Find("ListObj/ChapterList")->ActiveSelf());
    // Chapter 2 is not reached yet: its row takes no touch.
    EXPECT_FALSE(lobby.run->Click(LobbyRun::Path("ListObj/ChapterList/Rows/Chapter_2")));
    ASSERT_TRUE(lobby.Click("ListObj/ChapterList/Rows/Chapter_1"));
    ASSERT_TRUE(lobby.Find("ListObj/StageList")->ActiveSelf());
    EXPECT_FALSE(lobby.Find("ListObj/ChapterList")->ActiveSelf());
    lobby.run->RunFrames(2);
    lobby.Shot("lobby_stage_list.png");

    // Finds the cell that shows a stage now. A switched-off cell can still hold a stage number, so
    // only cells active in the hierarchy match; null means that no visible cell shows the stage.
    auto cellOf = [&](int stage) -> StageItem* {
        for (StageItem* item : GameObject::FindObjectsOfType<StageItem>())
            if (item->GetGameObject()->ActiveInHierarchy() && item->mStageItemData.miNo == stage) return item;
        return nullptr;
    };
    StageItem* open = cellOf(13);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->mImg_Lock->SpriteName(), "StageItem_Now");
    // Stages 11 to 15 share one row of five, so 15 is on screen together with 13, yet two stages
    // past the last cleared one.
    StageItem* locked = cellOf(15);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->mStageItemData.mbLock);

    engine::LogCapture taps;
    // The hit test does accept this tap, unlike the one on the row of Chapter 2: a locked cell
    // takes the touch and then opens nothing. It is tapped before the open cell, whose popup would
    // take the focus.
    ASSERT_TRUE(lobby.run->Click(locked->GetGameObject()->Path()));
    lobby.run->RunFrames(2);
    EXPECT_EQ(StartPopupLines(taps), 0) << "a locked stage opens nothing";
    ASSERT_TRUE(lobby.run->Click(open->GetGameObject()->Path()));
    lobby.run->RunFrames(2);
    EXPECT_TRUE(StartPopupReached(taps, gm));
}

TEST(LobbyScenario, TheBackKeyWalksStageListChapterListThenAsksToLeave) {
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    GameManager& gm = *lobby.Hub();
    ASSERT_TRUE(lobby.Click("Bottom/StageListBtn"));
    lobby.Shot("lobby_chapter_list.png");
    ASSERT_TRUE(lobby.Click("ListObj/ChapterList/Rows/Chapter_1"));
    // Find also returns inactive objects, so both pointers can be read again after the back key
    // has closed the lists.
    GameObject* chapters = lobby.Find("ListObj/ChapterList");
    GameObject* stages = lobby.Find("ListObj/StageList");
    ASSERT_TRUE(stages->ActiveSelf());
    auto back = [&] {
        lobby.run->PressBackKey();
        lobby.run->RunFrames(2);
    };
    back();
    EXPECT_FALSE(stages->ActiveSelf());
    EXPECT_TRUE(chapters->ActiveSelf());
    back();
    EXPECT_FALSE(chapters->ActiveSelf());
    EXPECT_EQ(gm.PeekUIFocus(), lobby.Lobby()->GetGameObject());
    // No list is left to close and the lobby holds the focus, so this third press brings up the
    // question whether to leave.
    back();
    GameObject* top = gm.PeekUIFocus();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "ExitPopup");
}

TEST(LobbyScenario, ThePopupFlagOpensItsOpenerOnceTheLobbyIsIn) {
    engine::LogCapture log;
    LobbyRun lobby("ShowExitPopup");
    // Only the run is started here, not LobbyRun::Start: that one waits for the lobby to hold the
    // focus, which the popup takes over.
    ASSERT_TRUE(lobby.run.Start());
    ASSERT_TRUE(lobby.run->RunUntil(
        [&] {
            for (const auto& line : log.Lines())
                if (line.find("--popup: opened Prefabs/UI/ExitPopup") != std::string::npos) return true;
            return false;
        },
        60 * 40));
    EXPECT_EQ(lobby.Hub()->PeekUIFocus()->Name(), "ExitPopup");
}

TEST(LobbyScenario, ThePopupFlagNamesWhyAnOpenerCouldNotOpen) {
    engine::LogCapture log;
    LobbyRun lobby("ShowNoSuchPopup");
    ASSERT_TRUE(lobby.run.Start());
    // The lobby can be waited for here, since the unknown name opens nothing that would take its
    // focus. The ten frames after it leave time for the flag to be handled and its error to be
    // logged.
    ASSERT_TRUE(lobby.InLobby());
    lobby.run->RunFrames(10);
    bool named = false;
    for (const auto& line : log.Lines(engine::LogLevel::Error))
        named |=
            line.find("--popup ShowNoSuchPopup: there is no popup opener of that name") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
