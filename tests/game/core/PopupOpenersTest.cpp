// The openers' table and the actions of the in-game popups.
#include <gtest/gtest.h>

#include <set>

#include "PopupFixture.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Resources.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/NoFlowerPopup.h"
#include "game/ingame/QuitPopupUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "support/ScopedAssets.h"

using engine::GameObject;

namespace {

using Openers = PopupFixture;

// Every opener with its template; the built ones must have theirs, and it must load. The list shows
// which templates later work still has to add.
TEST_F(Openers, EveryOpenerNamesItsTemplateAndTheBuiltOnesLoad) {
    const auto& openers = PopupState::PopupOpeners();
#ifdef TQ_DEV_BUILD
    // A development build has three more openers than a release build. Both counts are exact, so
    // adding or removing a row means changing the number here as well.
    EXPECT_EQ(openers.size(), 36u);
#else
    EXPECT_EQ(openers.size(), 33u);
#endif
    std::set<std::string> names;
    std::string missing;
    for (const auto& row : openers) {
        // insert() returns false in second for a name already in the set, so a repeated opener
        // fails and is named in the message.
        EXPECT_TRUE(names.insert(row.opener).second) << "twice: " << row.opener;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test; a path without the prefix gives npos.
        EXPECT_EQ(row.Path().rfind("Prefabs/UI/", 0), 0u);
        const bool exists = engine::Resources::Exists(row.Path());
        if (row.built) {
            // Only rows marked as built must have a template. A row that is not built and has none
            // is collected for the printed list, and one that already has its file is accepted
            // without validation.
            EXPECT_TRUE(exists) << row.Path();
            EXPECT_EQ(engine::ObjectBuilder::Validate(row.Path()), std::vector<std::string>{}) << row.Path();
        } else if (!exists) {
            missing += std::string("\n  ") + row.opener + " -> " + row.Path();
        }
    }
    EXPECT_EQ(PopupState::FindPopupOpener("ShowMsgPopup")->Path(), "Prefabs/UI/MsgPopup");
    // Opener names must be unique but paths need not be: this opener shares its template with
    // ShowMsgPopup.
    EXPECT_EQ(PopupState::FindPopupOpener("CB_MsgPopupDIY")->Path(), "Prefabs/UI/MsgPopup");
    EXPECT_EQ(PopupState::FindPopupOpener("ShowQuitPopup")->Path(), "Prefabs/UI/QuitPopup");
    EXPECT_EQ(PopupState::FindPopupOpener("ShowExitPopup")->Path(), "Prefabs/UI/ExitPopup");
    EXPECT_EQ(PopupState::FindPopupOpener("ShowAdmissionBuyPopup")->Path(), "Prefabs/UI/NoFlowerPopup");
    // The opener and its template differ in the case of one letter, Recollection against
    // ReCollection, so the path cannot be derived from the opener's name.
    EXPECT_EQ(PopupState::FindPopupOpener("ShowPanel_Recollection")->Path(), "Prefabs/UI/Panel_ReCollection");
    EXPECT_EQ(PopupState::FindPopupOpener("NoSuchOpener"), nullptr);
#ifdef TQ_DEV_BUILD
    EXPECT_EQ(PopupState::FindPopupOpener("ShowQuizCheatListPopup")->Path(),
              "Prefabs/UI/CheatQuizPrefab/QuizCheatCollectPopup");
#else
    // Outside a development build these rows are absent from the table, so the lookup gives
    // nullptr just as it does for an unknown name.
    EXPECT_EQ(PopupState::FindPopupOpener("ShowQuizCheatListPopup"), nullptr);
    EXPECT_EQ(PopupState::FindPopupOpener("ShowPanel_DialogCheatQuiz"), nullptr);
#endif
    // Printed and not asserted, so templates still to be built do not fail the test.
    std::cout << "Popup templates not built yet:" << missing << "\n";
}

TEST_F(Openers, AnOpenerWhoseTemplateIsMissingLogsThePathAndOpensNothing) {
    testsupport::ScopedAssets assets;  // an empty assets folder: no template, built or not
    engine::LogCapture log;
    // Counted before the two calls and compared straight after them, so an object left over from a
    // refused opening would show.
    const size_t objects = eng.ObjectCount();
    gm->ShowPanel_Recollection();
    gm->ShowEpisodePanel();
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    EXPECT_EQ(eng.ObjectCount(), objects);
    EXPECT_TRUE(
        log.Contains("ShowPanel_Recollection: popup template not built yet: Prefabs/UI/Panel_ReCollection"));
    EXPECT_TRUE(log.Contains("Prefabs/UI/Panel_Episode"));
    // Exactly one error for each of the two openers; a second message about the same failure would
    // break this.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 2u);
}

TEST_F(Openers, ABuiltOpenerWithoutItsTemplateOrWithABrokenOneOpensNothing) {
    testsupport::ScopedAssets assets;  // an empty assets folder
    engine::LogCapture log;
    EXPECT_EQ(gm->ShowMsgPopup(MsgPopupType::OK, "x", nullptr, nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("ShowMsgPopup: popup template not built yet: Prefabs/UI/MsgPopup"));
    // A template that is not a message popup.
    assets.Put("Prefabs/UI/QuitPopup.json",
               R"({ "name": "QuitPopup", "components": [ { "type": "UIPanel" } ] })");
    // This template exists and validly describes an object, but it carries only a UIPanel. The
    // opener therefore gets past the missing-file check and fails when it looks for the component.
    EXPECT_EQ(gm->ShowQuitPopup(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/UI/QuitPopup has no QuitPopupUI"));
    // The frame gives the rejected object time to go before it is searched for by name.
    Frames();
    EXPECT_EQ(GameObject::FindByName("QuitPopup"), nullptr);
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
}

TEST_F(Openers, TheGiveUpActionsOpenTheQuitPopupWhoseConfirmAsksForTheResult) {
    engine::LogCapture log;
    gm->CB_QuitPopup();
    QuitPopupUI* quit = gm->mQuitPopupUI.Get();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), quit->GetGameObject());
    // Half a second is 30 frames at the fixed 1/60 s step, which puts the click after the popup's
    // opening.
    Seconds(0.5);
    // ClickObject only feeds the input and reports whether the button could be hit; the button's
    // action runs in the frame that follows.
    ASSERT_TRUE(ui.ClickObject(quit->GetGameObject()->Find("Popup/Bottom/BtnQuit")));
    Frames();
    // The failure result opens over the stage.
    ResultPopupUI* result = gm->mResultPopupUI.Get();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), result->GetGameObject());
    EXPECT_TRUE(result->Deco_Lose->ActiveSelf());
    EXPECT_FALSE(log.Contains("not built yet"));
}

TEST_F(Openers, TheRetryAndLobbyQuestionsAskWithTheirTexts) {
    gm->CB_MsgRetry();
    auto* retry = gm->PeekUIFocus();
    ASSERT_NE(retry, nullptr);
    // The expected texts are the English ones because the fixture loads the message tables with
    // the country "En".
    EXPECT_EQ(LabelText(retry, "Popup/Center/Msg/Label"), "Start this stage\nover from the beginning?");
    EXPECT_TRUE(retry->Find("Popup/Bottom/BtnYes")->ActiveSelf());
    EXPECT_FALSE(retry->GetComponent<MsgPopupUI>()->isADtrue);
    // Opened while the retry question is still up, so it becomes the top of the focus stack and
    // the count below is 2.
    gm->CB_MsgGoLobby();
    EXPECT_EQ(LabelText(gm->PeekUIFocus(), "Popup/Center/Msg/Label"),
              "Leaving now counts as a loss.\nGo back to the lobby?");
    EXPECT_EQ(gm->GetCountUIFocusStack(), 2);
}

TEST_F(Openers, RetryNeedsATicketAndNextStopsAtTheLastStage) {
    struct Case {
        int tickets, stage, maxStage;
        bool next;           // CB_ResultUI_Next instead of Retry
        const char* opened;  // the popup the action reaches for; nullptr: none
    };
    // Retry is refused at 0 tickets and also below 0. Next goes on from stage 37 of 40, but stops
    // at 40 of 40 and when the highest stage is 0, where stage 1 is already past the end.
    const Case cases[] = {
        {0, 4, 20, false, "NoFlowerPopup"}, {-1, 4, 20, false, "NoFlowerPopup"},
        {1, 4, 20, false, "StartPopup"},    {5, 37, 40, true, "StartPopup"},
        {5, 40, 40, true, nullptr},         {5, 1, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, stage " + std::to_string(c.stage));
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // checks of this one.
        engine::LogCapture log;
        gm->SetInt_admission(c.tickets);
        gm->miStageNo = c.stage;
        gm->miMaxStageNo = c.maxStage;
        if (c.next)
            gm->CB_ResultUI_Next();
        else
            gm->CB_ResultUI_Retry();
        // The stage the start popup should be asked for: Next from 37 asks for 38, while Retry at
        // 4 asks for 4 again.
        const int stage = c.next ? c.stage + 1 : c.stage;
        if (!c.opened) {
            // Stopping at the last stage is an expected outcome, so it is logged below the error
            // level.
            EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
            EXPECT_TRUE(log.Contains("is the last stage"));
        } else if (std::string(c.opened) == "NoFlowerPopup") {
            GameObject* top = gm->PeekUIFocus();
            ASSERT_NE(top, nullptr);
            EXPECT_NE(top->GetComponent<NoFlowerPopup>(), nullptr);
        } else {
            // This manager holds no stage table: the start popup's opener refuses the stage it was asked.
            EXPECT_TRUE(
                log.Contains("start popup: there is no stage " + std::to_string(stage) + "; not opened"));
        }
        while (GameObject* top = gm->PeekUIFocus()) gm->HidePopup(top);
        // Lets the closing of the hidden popups run out, so the next case starts with nothing left
        // on screen.
        Seconds(0.5);
    }
}

TEST_F(Openers, GoingToTheLobbyWorksFromAStageOnlyAndRemembersTheStage) {
    testsupport::ScopedAssets assets;
    assets.Put("Scenes/Lobby.json", R"({ "objects": [ { "name": "LobbyMarker" } ] })");
    gm->miStageNo = 12;
    // From the lobby the action must do nothing: the stage is not remembered and no scene is
    // loaded.
    gm->mSceneType = SceneType::Lobby;
    gm->CB_ResultUI_GoLobby();
    Frames();
    EXPECT_EQ(gm->iFocusStateIndex, 0);
    EXPECT_NE(eng.ActiveSceneName(), "Lobby");

    // Only the scene type changes between the two calls, so it alone decides whether the action
    // goes ahead.
    gm->mSceneType = SceneType::Game;
    gm->CB_ResultUI_GoLobby();  // there is no advertisement manager at all
    // Read before another frame runs: the stage is stored by the call itself, ahead of the scene
    // change.
    EXPECT_EQ(gm->iFocusStateIndex, 12);
    // Behind the curtain, in a few frames.
    EXPECT_TRUE(eng.RunUntil([&] { return eng.ActiveSceneName() == "Lobby"; }, 120));
}

TEST_F(Openers, GoingToTheTitleClearsTheLoadFlagAndLoadsTheTitle) {
    testsupport::ScopedAssets assets;
    assets.Put("Scenes/Title.json", R"({ "objects": [ { "name": "TitleMarker" } ] })");
    // Set to true first, so that finding it false afterwards shows the action cleared it.
    gm->mbLoadGameComplete = true;
    gm->CB_ResultUI_GoTitle();
    // Checked before any frame has run, so the flag is already down when the title scene loads.
    EXPECT_FALSE(gm->mbLoadGameComplete);
    EXPECT_TRUE(eng.RunUntil([&] { return eng.ActiveSceneName() == "Title"; }, 10));
}

}  // namespace
