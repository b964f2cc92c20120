// The missed-question list: its cells, their countdowns and locks, the way into a review, and the
// whole path from a missed answer to its review six hours later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/ProfileFixture.h"
#include "../lobby/LobbyRun.h"
#include "QuizLobby.h"
#include "StoryRows.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/data/LM.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/QuizListPopup.h"
#include "game/story/QuizState.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;

// Starts with both missed-question tables empty, so the cells a test sees come from its own List
// calls or from the quiz it plays.
class QuizList : public QuizLobby {
  protected:
    void SetUp() override {
        QuizLobby::SetUp();
        // An ASSERT in the base SetUp leaves just that function, so without this check a failed
        // lobby start would go on to use the null tables pointer.
        if (HasFatalFailure()) return;
        tables->incorrectQuizList.clear();
        tables->incQuiz_WaitTimeList.clear();
    }

    // Puts a missed question in the ordered list, the wait map and the saved preferences under one
    // key. It does not look for duplicates, so a second call with the same key lists it twice.
    void List(const std::string& key, const std::string& wait) {
        tables->incorrectQuizList.push_back(key);
        tables->incQuiz_WaitTimeList[key] = wait;
        EncryptedPlayerPrefs::SetString(key, wait);
    }
    static QuizListPopup* Popup() {
        auto popups = GameObject::FindObjectsOfType<QuizListPopup>();
        return popups.empty() ? nullptr : popups.front();
    }
    QuizListPopup* Open() {
        gm->ShowQuizListPopup(false);
        Run().RunSeconds(0.5);
        return Popup();
    }
    // Keeps the cells that are active in the hierarchy and sorts them by itemIndex, because the
    // search promises no order. The tests call it again after reopening the list rather than keep
    // old cell pointers.
    static std::vector<QuizBanner*> Cells() {
        std::vector<QuizBanner*> shown;
        for (QuizBanner* b : GameObject::FindObjectsOfType<QuizBanner>())
            if (b->GetGameObject()->ActiveInHierarchy()) shown.push_back(b);
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->itemIndex < b->itemIndex; });
        return shown;
    }
    void Close() {
        if (QuizListPopup* p = Popup()) p->ClickCloseButton();
        Run().RunSeconds(0.5);
    }
};

TEST_F(QuizList, AnEmptyListShowsItsNotice) {
    QuizListPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->noneBack->ActiveSelf());
    EXPECT_FALSE(popup->mQuizListObj->ActiveSelf());
    EXPECT_EQ(popup->sNoneLabel->Text(), LM::GetMsg("Popup_Quiz_None"));
    EXPECT_TRUE(Cells().empty());
    Run()->PressBackKey();
    Run().RunSeconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
    // Closing must also hand the focus back to the lobby, not just remove the popup.
    EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
}

// Hours are a running total that does not wrap at a day (30 h reads 30H), and spare seconds are
// dropped (5:59:30 reads 05H 59M). Less than a minute still reads as one, so 45 s gives 00H 01M,
// while 0.4 s gives 00H 00M.
TEST_F(QuizList, TheCountdownReadsTotalHoursAndMinutes) {
    struct Case {
        const char* name;
        double left;  // seconds
        const char* text;
    };
    const std::vector<Case> cases = {
        {"5:59:30", 5 * 3600 + 59 * 60 + 30, "05H 59M"},
        {"0:00:45", 45, "00H 01M"},
        {"0:01:10", 70, "00H 01M"},
        {"0:00:00.4", 0.4, "00H 00M"},
        {"30 h (the clock set back)", 30 * 3600, "30H 00M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // List appends, so without this the second case would show two cells and fail the size
        // check.
        tables->incorrectQuizList.clear();
        clock.SetLocal(2024, 6, 1, 10, 0, 0);
        const DateTime retry = DateTime::Now();
        List("1_2_1", QuizState::RetryText(retry));
        // The retry time is fixed at 10:00:00 and the clock is moved back from it. For the first
        // case it then reads 04:00:30, which leaves 5:59:30. The fraction in the 0.4 s case sits
        // on the clock, since the retry text is written in whole seconds.
        clock.Advance(-c.left);
        ASSERT_NE(Open(), nullptr);
        auto cells = Cells();
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0]->btnLabel->Text(), c.text);
        // The lock holds in each case, even where the text has already reached 00H 00M.
        EXPECT_TRUE(cells[0]->Data->qCoolTimeOn);
        Close();
    }
}

TEST_F(QuizList, CellsShowTheirEpisodeAndAnUnlockedCellOpensTheReview) {
    List("1_1_1", TableReader::kMinRetryTime);
    List("2_3_1", TableReader::kMinRetryTime);
    ASSERT_NE(Open(), nullptr);
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->itemStr, "2_3_1");
    // Chapter 2 episode 3 is expected under the running number 13 (10 + 3), here in the cover's
    // path and below in the title's key.
    EXPECT_NE(cells[1]->item_Texture->TexturePath().find("epi_cover_013"), std::string::npos);
    EXPECT_EQ(cells[1]->ch_Label->Text(), LM::GetMsg("ChapterName_2"));
    EXPECT_EQ(cells[1]->ep_Label->Text(),
              LM::GetMsg("Quiz_Episode_Label") + " 3. " + LM::GetEpisodeTitle("EpisodeTitle13"));
    EXPECT_EQ(cells[0]->btnLabel->Text(), LM::GetMsg("Popup_Quiz_RetryBtn")) << "no wait: at once";
    ASSERT_TRUE(Run()->Click(cells[0]->GetGameObject()));
    Run().RunSeconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
    auto quiz = GameObject::FindObjectsOfType<Panel_DialogeQuiz>();
    ASSERT_EQ(quiz.size(), 1u);
    EXPECT_TRUE(quiz.front()->isQuizReview);
    // Two questions are listed, but the review holds just the one whose cell was tapped.
    EXPECT_EQ(quiz.front()->quizCount, 1);
    EXPECT_EQ(TableText(quiz.front()->quizData.front()->QKey()), "1_1_1");
}

TEST_F(QuizList, AWaitEndingWhileTheListIsOpenStaysLockedUntilTheCellIsBoundAgain) {
    clock.SetLocal(2024, 6, 1, 10, 0, 0);
    // The wait ends at 10:01:00, 60 s after the fixture's clock.
    List("1_2_1", QuizState::RetryText(DateTime(DateTime::Now().Ticks + 60 * DateTime::TicksPerSecond)));
    ASSERT_NE(Open(), nullptr);
    QuizBanner* cell = Cells().at(0);
    EXPECT_EQ(cell->btnLabel->Text(), "00H 01M");
    // The clock now reads 10:02:00, a minute past the retry time, yet the cell keeps the text and
    // the lock it got when it was bound.
    clock.Advance(120);
    // Click succeeds on a locked cell too, so the lock has to be checked by the popup staying
    // open.
    ASSERT_TRUE(Run()->Click(cell->GetGameObject()));
    Run().RunSeconds(0.5);
    EXPECT_NE(Popup(), nullptr) << "still locked";
    EXPECT_EQ(cell->btnLabel->Text(), "00H 01M");
    // Binding the same data is enough, because the lock and the text are worked out afresh from
    // the clock at that moment.
    cell->UpdateData(*cell->Data);  // bound again
    EXPECT_EQ(cell->btnLabel->Text(), LM::GetMsg("Popup_Quiz_RetryBtn"));
    ASSERT_TRUE(Run()->Click(cell->GetGameObject()));
    Run().RunSeconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(QuizList, ARetryTimeThatDoesNotReadCountsAsNoWait) {
    List("1_4_1", "tomorrow");
    // The capture must stand before the list opens, since the message is logged while the cells
    // are being set up.
    engine::LogCapture log;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(log.Contains("the retry time \"tomorrow\" of 1_4_1 does not read"));
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->btnLabel->Text(), LM::GetMsg("Popup_Quiz_RetryBtn"));
}

// From a missed answer to its review: the quiz of chapter 1 episode 3 answered wrong, its cell locked
// for six hours, then its review answered right.
TEST_F(QuizList, TheWholePathFromAMissedAnswerToItsReview) {
    gm->SetInt_ChapterNumber(1);
    gm->SetInt_EpisodeNumber(3);
    tables->ReadQuizDialogTable(1);
    tables->ReadQuizTable(true);
    tables->ReadQuizReviewTable();
    // Cleared after the tables are read, so the key found later can come from nothing but the
    // wrong answer.
    tables->incorrectQuizList.clear();
    tables->incQuiz_WaitTimeList.clear();
    auto quiz = [] {
        auto panels = GameObject::FindObjectsOfType<Panel_DialogeQuiz>();
        return panels.empty() ? nullptr : panels.front();
    };
    // Plays one quiz from its opening talk to its close: taps to the question, waits out the
    // slide-in, picks an answer, confirms it and taps through the result. It must return void
    // because the ASSERT macros return from it.
    auto answer = [&](bool right) {
        Panel_DialogeQuiz* p = quiz();
        Run().RunSeconds(4.5);
        for (int i = 0; i < 12 && p && !p->isQuizOn; ++i) {
            Run()->Click(p->scene.Bg.Get());
            Run()->RunFrames(2);
        }
        ASSERT_TRUE(p && p->isQuizOn);
        ASSERT_TRUE(Run()->RunUntil([&] { return p->caseBtnParent->ActiveSelf() && !p->isSettingCaseLabel; },
                                    60 * 12));
        // The answer is found by its text, not by a fixed place. There is no break, so the last
        // match wins: with the right answer in place 0, a wrong pick ends at 3.
        int pick = -1;
        for (int i = 0; i < 4; ++i)
            if ((p->caseTexts[static_cast<size_t>(i)] == TableText(p->tableQuizData->Answer())) == right)
                pick = i;
        ASSERT_GE(pick, 0);
        // The plates are named from 1, so pick 3 clicks Case4_Sprite.
        ASSERT_TRUE(Run()->Click(p->caseBtnParent->Find("Case" + std::to_string(pick + 1) + "_Sprite")));
        Run()->RunFrames(2);
        ASSERT_TRUE(Run()->Click(p->confirmBtn.Get()));
        Run()->RunFrames(2);
        // The panel is looked up again at each use because a tap may close it. The pause comes
        // before the tap since taps during the result step are ignored.
        for (int i = 0; i < 12 && quiz(); ++i) {
            Run().RunSeconds(1.2);
            if (quiz()) Run()->Click(quiz()->scene.Bg.Get());
            Run()->RunFrames(2);
        }
        Run().RunSeconds(0.5);
        ASSERT_EQ(quiz(), nullptr);
    };
    gm->ShowPanel_DialogQuiz(false, "");
    answer(false);
    ASSERT_EQ(tables->incorrectQuizList, std::vector<std::string>{"1_3_1"});
    // The lobby goes on with its entry.
    Run().RunSeconds(3);
    // Whatever the lobby has opened on top is hidden one by one, so the list is next opened
    // straight from the lobby.
    while (gm->PeekUIFocus() != lobby->Lobby()->GetGameObject()) {
        gm->HidePopup(gm->PeekUIFocus());
        Run().RunSeconds(0.5);
    }
    EXPECT_TRUE(lobby->Lobby()->ArrowNewIcon->ActiveSelf());
    // A missed episode question may be retried at once; its review answered wrong waits 6 h.
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0]->btnLabel->Text(), LM::GetMsg("Popup_Quiz_RetryBtn"));
    ASSERT_TRUE(Run()->Click(Cells().at(0)->GetGameObject()));
    Run().RunSeconds(0.5);
    ASSERT_NE(quiz(), nullptr);
    // This time the answer is given in a review, which is what starts the six-hour wait.
    answer(false);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Cells().at(0)->btnLabel->Text(), "06H 00M") << "the wall clock stood still";
    ASSERT_TRUE(Run()->Click(Cells().at(0)->GetGameObject()));
    Run().RunSeconds(0.5);
    EXPECT_NE(Popup(), nullptr) << "locked";
    Close();
    // 6 h later: the review answered right pays, empties the list and hides the badge.
    clock.Advance(6 * 3600 + 1);
    // The clock now reads 16:00:01, one second past the retry time of 16:00:00. The list was
    // closed and is opened anew, as an open cell would have stayed locked.
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Run()->Click(Cells().at(0)->GetGameObject()));
    Run().RunSeconds(0.5);
    // Read just before the review is answered, so the difference below is the reward alone.
    const int boosts = gm->GetBoostNum(0);
    ASSERT_NE(quiz(), nullptr);
    answer(true);
    EXPECT_EQ(gm->GetBoostNum(0), boosts + 2) << "1_3_1 pays two line bombs";
    EXPECT_TRUE(tables->incorrectQuizList.empty());
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("1_3_1"));
    EXPECT_FALSE(lobby->Lobby()->ArrowNewIcon->ActiveSelf());
}

}  // namespace
