// The quiz screen: its talk with the question and the four answers, the results each answer leaves
// (rewards, the missed-question list and its retry times), the review of a missed question, and the
// mends of talks that break the layout.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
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
#include "platform/Files.h"
#include "support/SoundTap.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {

using engine::GameObject;
using storyrows::Question;
using storyrows::QuizTalk;

// Drives the quiz screen through taps on its background and plates. The helpers look the panel up
// afresh because a tap may close it, and a null Panel() is how the tests see that it has closed.
class QuizRun : public QuizLobby {
  protected:
    void SetUp() override {
        QuizLobby::SetUp();
        // The base SetUp's ASSERT does not stop this function, and gm is still null when the lobby
        // failed to start.
        if (HasFatalFailure()) return;
        gm->SetInt_ChapterNumber(1);
        gm->SetInt_EpisodeNumber(1);
    }

    static Panel_DialogeQuiz* Panel() {
        auto panels = GameObject::FindObjectsOfType<Panel_DialogeQuiz>();
        return panels.empty() ? nullptr : panels.front();
    }
    // Shows whatever questions and talk rows are in place at that moment, so a test must set them
    // before this call. The key picks the question of a review and is left empty for an episode
    // quiz.
    Panel_DialogeQuiz* Open(bool review = false, const std::string& key = "") {
        gm->ShowPanel_DialogQuiz(review, key);
        Run()->RunFrames(2);
        return Panel();
    }
    // Runs two frames after the click, so the caller sees its effect. False means that there was
    // no panel or that the click did not land.
    bool Tap() {
        Panel_DialogeQuiz* p = Panel();
        const bool ok = p && Run()->Click(p->scene.Bg.Get());
        Run()->RunFrames(2);
        return ok;
    }
    // Taps on until the question is up and its four answers have slid in.
    bool ToAnswers() {
        Run().RunSeconds(4.5);
        for (int i = 0; i < 12; ++i) {
            Panel_DialogeQuiz* p = Panel();
            if (!p) return false;
            // Stops as soon as the question is up, since the taps are meant for the talk that
            // leads to it.
            if (p->isQuizOn) break;
            Tap();
        }
        // Being active is not enough for the plates: they are already active during the slide-in,
        // while isSettingCaseLabel still locks the input. The predicate also turns false when the
        // panel is gone, so a quiz that closes early fails the wait instead of crashing it.
        return Run()->RunUntil(
            [this] {
                Panel_DialogeQuiz* p = Panel();
                return p && p->caseBtnParent->ActiveSelf() && !p->isSettingCaseLabel;
            },
            60 * 12);
    }
    // Takes a zero-based number while the plates are named from 1, so 2 clicks Case3_Sprite. True
    // means the click landed, not that the choice was taken: during the slide-in lock it changes
    // nothing.
    bool ClickCase(int n) {
        Panel_DialogeQuiz* p = Panel();
        GameObject* plate = p ? p->caseBtnParent->Find("Case" + std::to_string(n + 1) + "_Sprite") : nullptr;
        const bool ok = plate && Run()->Click(plate);
        Run()->RunFrames(2);
        return ok;
    }
    // Searches the texts as the panel laid them out, so it holds for whatever order they are in.
    // With two plates of the same right text it gives the first, and -1 if none matches. The panel
    // must be open.
    int RightCase() const {
        Panel_DialogeQuiz* p = Panel();
        for (int i = 0; i < 4; ++i)
            if (p->caseTexts[static_cast<size_t>(i)] == TableText(p->tableQuizData->Answer())) return i;
        return -1;
    }
    // Gives the first plate whose text differs from the answer, so a second plate with the right
    // text is not taken for a wrong one.
    int WrongCase() const {
        Panel_DialogeQuiz* p = Panel();
        for (int i = 0; i < 4; ++i)
            if (p->caseTexts[static_cast<size_t>(i)] != TableText(p->tableQuizData->Answer())) return i;
        return -1;
    }
    // Chooses and confirms; then taps through the branch until the quiz closes or asks again.
    bool Answer(bool right) {
        if (!ClickCase(right ? RightCase() : WrongCase())) return false;
        // Number 4 becomes Case5_Sprite, the confirm plate. The result is still playing on return,
        // so the caller does the waiting and tapping that follows.
        return ClickCase(4);
    }
    // Returns early when the next question is up, which lets it serve sets of several questions.
    // It gives up after 20 rounds without failing, so callers check the outcome themselves.
    void TapUntilClosed() {
        for (int i = 0; i < 20 && Panel(); ++i) {
            Run().RunSeconds(1.2);
            if (Panel() && Panel()->isQuizOn) return;
            Tap();
        }
        Run()->RunFrames(3);
    }
    bool Listed(const std::string& key) const {
        const auto& list = tables->incorrectQuizList;
        return std::find(list.begin(), list.end(), key) != list.end();
    }
    // A missing file reads as empty text, so searching it for a key simply finds nothing.
    std::string FileText() const { return platform::Files::Read(TableReader::kQuizFile).value_or(""); }
    // Fills the list, the wait map and the preferences but not the quiz file, so this helper is
    // never the source of a key found by FileText.
    void List(const std::string& key, const std::string& wait) {
        tables->incorrectQuizList.push_back(key);
        tables->incQuiz_WaitTimeList[key] = wait;
        EncryptedPlayerPrefs::SetString(key, wait);
    }
};

// ---- Results ----

TEST_F(QuizRun, ResultsOfAnEpisodeQuiz) {
    struct Case {
        const char* name;
        std::vector<Question> questions;
        int answers;  // right answers given before the close (-1: one wrong answer)
        std::vector<std::string> listed;
        int coins;
    };
    // The default question has the key 1_1_1 and pays 3 Gold, which the expected values below rest
    // on.
    Question one;
    Question two = one;
    two.index = 2;
    two.key = "1_1_2";
    two.reward = "Gold";
    two.rewardCnt = 5;
    // Closing lists the question that was still open. In the last case the first question pays its
    // 3 and leaves no key, while the second, worth 5, is closed unanswered: 1_1_2 is listed and
    // the coins rise by 3, not 8.
    const std::vector<Case> cases = {
        {"closed before any answer", {one}, 0, {"1_1_1"}, 0},
        {"an empty set", {}, 0, {}, 0},
        {"answered right: 3 Gold", {one}, 1, {}, 3},
        {"answered wrong", {one}, -1, {"1_1_1"}, 0},
        {"two questions, the first right, closed at the second", {one, two}, 1, {"1_1_2"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables->incorrectQuizList.clear();
        tables->incQuiz_WaitTimeList.clear();
        // Preferences outlive a pass, so a key saved by one case could otherwise pass for the
        // result of the next.
        for (const std::string k : {"1_1_1", "1_1_2"}) EncryptedPlayerPrefs::DeleteKey(k);
        // Set to 0 before the quiz, so the 1 expected at the end must have been set during this
        // pass.
        gm->SetInt_ExistResult(0);
        storyrows::UseQuestions(c.questions);
        storyrows::UseQuizTalkRows(storyrows::QuestionBlock());
        const int coins = gm->iCoin();
        Panel_DialogeQuiz* panel = Open();
        ASSERT_NE(panel, nullptr);
        // The Ref turns false once the panel is destroyed, which a raw pointer cannot show.
        engine::Ref<Panel_DialogeQuiz> kept(panel);
        // An empty set never brings up answers to wait for, so the talk is tapped through until
        // the screen closes by itself.
        if (c.questions.empty()) {
            Run().RunSeconds(4.5);
            for (int i = 0; i < 14 && kept; ++i) Tap();
        } else {
            ASSERT_TRUE(ToAnswers());
            if (c.answers != 0) {
                ASSERT_TRUE(Answer(c.answers > 0));
                // The reward is there right after confirming. The same sum is checked again after
                // the close, to show that closing does not pay a second time.
                EXPECT_EQ(gm->iCoin(), coins + c.coins) << "paid at once";
            }
            if (c.questions.size() > 1) TapUntilClosed();  // up to the second question
            // Calls the close directly, without the question popup that a click on CloseBtn brings
            // up first.
            if (kept) kept->OnClickCheckBtn();
        }
        Run()->RunFrames(3);
        EXPECT_FALSE(kept);
        EXPECT_EQ(tables->incorrectQuizList, c.listed);
        for (const std::string& key : c.listed) {
            // A miss in an episode quiz gets the minimum retry time and so may be retried at once;
            // the six-hour wait belongs to a wrong answer in a review.
            EXPECT_EQ(tables->incQuiz_WaitTimeList[key], TableReader::kMinRetryTime);
            EXPECT_EQ(EncryptedPlayerPrefs::GetString(key), TableReader::kMinRetryTime);
            EXPECT_NE(FileText().find(key), std::string::npos);
        }
        EXPECT_EQ(gm->Int_ExistResult(), 1);
        EXPECT_EQ(gm->iCoin(), coins + c.coins) << "each right answer paid once";
        gm->SetInt_ExistResult(0);
    }
}

TEST_F(QuizRun, RewardsByNameAddWithoutACapAndHoldAtTheIntLimit) {
    struct Case {
        const char* name;
        int cnt;
        // Each case brings its own reader and setter, so one loop can check coins, admissions,
        // boosts and items.
        std::function<int()> read;
        std::function<void(int)> set;
        int start, after;
    };
    // Adding 10 to INT_MAX - 4 would overflow by 6, so the counter must stop at INT_MAX. Names
    // must match exactly, capitals included: "gold" and "Coins" leave the 10 coins as they were.
    const std::vector<Case> cases = {
        {"Gold", 3, [&] { return gm->iCoin(); }, [&](int v) { gm->SetiCoin(v); }, 10, 13},
        {"Gold", 10, [&] { return gm->iCoin(); }, [&](int v) { gm->SetiCoin(v); }, INT_MAX - 4, INT_MAX},
        {"Flower", 7, [&] { return gm->Int_admission(); }, [&](int v) { gm->SetInt_admission(v); }, 5, 12},
        {"ColorBomb", 2, [&] { return gm->GetBoostNum(2); }, [&](int v) { gm->SetBoostNum(2, v); }, 1, 3},
        {"Swap", 1, [&] { return gm->GetItemNum(3); }, [&](int v) { gm->SetItemNum(3, v); }, 0, 1},
        {"gold", 3, [&] { return gm->iCoin(); }, [&](int v) { gm->SetiCoin(v); }, 10, 10},
        {"Coins", 3, [&] { return gm->iCoin(); }, [&](int v) { gm->SetiCoin(v); }, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.cnt));
        // Four cases share the coin counter, so it is set anew before each reward.
        c.set(c.start);
        Panel_DialogeQuiz::GetReward(c.name, c.cnt);
        EXPECT_EQ(c.read(), c.after);
    }
}

TEST_F(QuizRun, AReviewAnsweredRightPaysAndForgetsTheKeyWrongWaitsSixHours) {
    struct Case {
        const char* name;
        int answer;  // 1 right, -1 wrong, 0 none
        int hour, minute;
        bool listed;
        std::string wait;
    };
    // A wrong answer at 23:30 on 1 June plus six hours gives 05:30 on 2 June, which also checks
    // the change of day. Closing without an answer must leave the wait text exactly as List wrote
    // it.
    const std::vector<Case> cases = {
        {"right", 1, 10, 0, false, ""},
        {"wrong at 23:30", -1, 23, 30, true, "2024-06-02-05-30-00"},
        {"closed without an answer", 0, 12, 0, true, "2024-05-30-08-00-00"},
    };
    Question q;
    q.key = "1_3_1";
    q.qNum = "1_3";
    q.reward = "Gold";
    q.rewardCnt = 4;
    storyrows::UseQuestions({q});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetLocal(2024, 6, 1, c.hour, c.minute, 0);
        tables->incorrectQuizList.clear();
        List("1_3_1", "2024-05-30-08-00-00");
        std::vector<QuizTalk> review = storyrows::QuestionBlock();
        for (QuizTalk& r : review) r.scene = 0;
        // The review plays one drawn scene, so rows for scenes 1 to 3 are supplied and it finds a
        // question whichever of them comes up. The offset keeps the row numbers of the scenes
        // apart: scene 2 adds 200.
        for (int s = 1; s <= 3; ++s) {
            std::vector<QuizTalk> scene = storyrows::QuestionBlock(s);
            for (QuizTalk& r : scene) r.index += 100 * s;
            review.insert(review.end(), scene.begin(), scene.end());
        }
        storyrows::UseReviewRows(review);
        const int coins = gm->iCoin();
        ASSERT_NE(Open(true, "1_3_1"), nullptr);
        EXPECT_TRUE(Panel()->isQuizReview);
        ASSERT_TRUE(ToAnswers());
        if (c.answer != 0) {
            ASSERT_TRUE(Answer(c.answer > 0));
        }
        if (Panel()) Panel()->OnClickCheckBtn();
        Run()->RunFrames(3);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(Listed("1_3_1"), c.listed);
        EXPECT_EQ(FileText().find("1_3_1") != std::string::npos, c.listed);
        EXPECT_EQ(EncryptedPlayerPrefs::HasKey("1_3_1"), c.listed);
        // Uses count because operator[] would insert a missing key. The reads with [] below run
        // just for cases where the key is expected.
        EXPECT_EQ(tables->incQuiz_WaitTimeList.count("1_3_1"), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(tables->incQuiz_WaitTimeList["1_3_1"], c.wait);
            EXPECT_EQ(EncryptedPlayerPrefs::GetString("1_3_1"), c.wait);
        }
        EXPECT_EQ(gm->iCoin(), coins + (c.answer > 0 ? 4 : 0));
        // The badge follows the list: it goes out when the last missed question is forgotten and
        // stays lit while one remains.
        EXPECT_EQ(lobby->Lobby()->ArrowNewIcon->ActiveSelf(), c.listed) << "the badge shows the list";
        EXPECT_EQ(gm->Int_ExistResult(), 0) << "a review leaves the result flag";
    }
}

// ---- The player ----

TEST_F(QuizRun, TwoQuestionsLoopBackToTheQuestionRowAndASingleRowBranchRunsItsResultStepEachTime) {
    Question one;
    Question two = one;
    two.index = 2;
    two.key = "1_1_2";
    two.question = "And the second?";
    storyrows::UseQuestions({one, two});
    // The result branch is a single row here, so the row that starts the result step is also the
    // branch's last one.
    storyrows::UseQuizTalkRows(storyrows::QuestionBlock(1, 1));
    Panel_DialogeQuiz* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::Ref<Panel_DialogeQuiz> kept(panel);
    // The second pass shows that the result step, the reward text and the clear image work again
    // after the talk has gone back to the question row.
    for (int asked = 1; asked <= 2; ++asked) {
        SCOPED_TRACE(asked);
        ASSERT_TRUE(ToAnswers());
        EXPECT_EQ(panel->nowQuizIndex, asked);
        EXPECT_EQ(panel->quizLabel->Text(), "Q. " + (asked == 1 ? one.question : two.question));
        ASSERT_TRUE(Answer(true));
        EXPECT_TRUE(panel->clearImg->ActiveSelf());
        EXPECT_EQ(panel->rewardCntLabel->Text(), "X 3");
        EXPECT_EQ(panel->scene.dialogue_Label->Text(), "right 1");
        EXPECT_TRUE(panel->isSettingCaseLabel) << "the result step";
        // Waits by the panel's own delayTime plus a small margin, so the test still fits if that
        // delay is changed.
        Run().RunSeconds(panel->delayTime + 0.1);
        EXPECT_FALSE(panel->isSettingCaseLabel);
        EXPECT_TRUE(panel->isOnClearImg);
        EXPECT_TRUE(panel->dialogArrow->ActiveSelf());
        // The same tap has two outcomes: after the first answer it leads back to the question,
        // after the second it closes the quiz.
        ASSERT_TRUE(Tap());  // the branch's end: back to the question, or the close
    }
    Run()->RunFrames(3);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(tables->incorrectQuizList.empty());
}

TEST_F(QuizRun, ChoosingConfirmingAndTheLock) {
    Question q;
    q.cases[1] = "Right";  // two answers of the answer's text
    storyrows::UseQuestions({q});
    storyrows::UseQuizTalkRows(storyrows::QuestionBlock());
    // Counts from here on, so it has to stand before the panel opens. The checks below compare
    // differences, not totals.
    SoundTap sounds(Run()->Engine(),
                    {"Effect_CaseLabel_Setting", "Effect_ButtonCancel", "Effect_ButtonNormal"});
    Panel_DialogeQuiz* panel = Open();
    ASSERT_NE(panel, nullptr);
    Run().RunSeconds(4.5);
    // ToAnswers is not used here because it returns after the lock has ended, and the next checks
    // need the lock still on.
    for (int i = 0; i < 12 && !panel->isQuizOn; ++i) Tap();
    ASSERT_TRUE(panel->isQuizOn);
    ASSERT_TRUE(Run()->RunUntil([&] { return panel->caseBtnParent->ActiveSelf(); }, 60 * 10));
    // The slide-in: four answers 0.5 s apart, input locked.
    EXPECT_TRUE(panel->isSettingCaseLabel);
    // The first plate has already sounded when the plates turn active, so three of the four slide
    // sounds are left to count.
    const int slides = sounds.Played("Effect_CaseLabel_Setting");
    const int cancels = sounds.Played("Effect_ButtonCancel");
    ClickCase(0);
    EXPECT_EQ(panel->selectListNum, -1) << "a tap in the lock does nothing";
    Run()->PressBackKey();
    Run()->RunFrames(2);
    EXPECT_EQ(sounds.Played("Effect_ButtonCancel") - cancels, 1) << "the back key only sounds";
    EXPECT_EQ(gm->PeekUIFocus(), panel->GetGameObject()) << "no close check in the lock";
    // Four slides at 0.5 s make 2.0 s; the extra 0.1 s carries the run past the end of the lock.
    Run().RunSeconds(2.1);
    EXPECT_FALSE(panel->isSettingCaseLabel);
    EXPECT_EQ(sounds.Played("Effect_CaseLabel_Setting") - slides, 3) << "one a slide";
    // rfind from position 0 returns 0 only when the text starts with the prefix, so the plates
    // must read "1. " to "4. " in order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel->caseLabel[static_cast<size_t>(i)]->Text().rfind(std::to_string(i + 1) + ". ", 0),
                  0u);

    // The first choice: highlight, the confirm plate with its sound, a reaction line.
    const int before = sounds.Played("Effect_CaseLabel_Setting");
    ASSERT_TRUE(ClickCase(2));
    EXPECT_EQ(panel->caseBtnList[2]->SpriteName(), "title_bg_01");
    EXPECT_EQ(panel->caseBtnList[0]->SpriteName(), "title_bg");
    EXPECT_TRUE(panel->confirmBtn->ActiveSelf());
    EXPECT_EQ(sounds.Played("Effect_CaseLabel_Setting") - before, 1);
    EXPECT_EQ(panel->scene.dialogue_Label->Text().rfind("reaction ", 0), 0u);
    // Kept to show that another choice redraws the reaction without moving the talk forward.
    const int talkAt = panel->TalkIndex;
    // A second choice moves the highlight, draws a reaction again, no second plate sound.
    ASSERT_TRUE(ClickCase(3));
    EXPECT_EQ(panel->caseBtnList[3]->SpriteName(), "title_bg_01");
    EXPECT_EQ(panel->caseBtnList[2]->SpriteName(), "title_bg");
    EXPECT_EQ(sounds.Played("Effect_CaseLabel_Setting") - before, 1);
    EXPECT_EQ(panel->TalkIndex, talkAt);
    // Either "Right" counts.
    int second = -1;
    // RightCase gives the first matching plate, so this finds the other one. It proves that the
    // answer is judged by its text, not by its place.
    for (int i = 0; i < 4; ++i)
        if (panel->caseTexts[static_cast<size_t>(i)] == "Right" && i != RightCase()) second = i;
    ASSERT_GE(second, 0);
    ASSERT_TRUE(ClickCase(second));
    ASSERT_TRUE(ClickCase(4));
    EXPECT_TRUE(panel->clearImg->ActiveSelf());
    EXPECT_FALSE(panel->caseBtnParent->ActiveSelf());
    // Taps during the result step do nothing.
    const int index = panel->TalkIndex;
    // A tap accepted here would skip rows of the branch while the result is still being shown.
    Tap();
    EXPECT_EQ(panel->TalkIndex, index);
    Run().RunSeconds(panel->delayTime + 0.1);
    // Closing after an answer saves nothing more.
    const int coins = gm->iCoin();
    // The answer has already set the flag; clearing it now means that a save made by the close
    // would show up as 1.
    gm->SetInt_ExistResult(0);
    panel->OnClickCheckBtn();
    Run()->RunFrames(3);
    EXPECT_EQ(gm->Int_ExistResult(), 0);
    EXPECT_EQ(gm->iCoin(), coins);
}

TEST_F(QuizRun, TheCloseCheckAsksFirstAndTheReviewHeaderNamesTheKeysEpisode) {
    Question q;
    q.key = "2_3_1";
    q.qNum = "2_3";
    storyrows::UseQuestions({q});
    std::vector<QuizTalk> review;
    for (int s = 1; s <= 3; ++s) {
        std::vector<QuizTalk> scene = storyrows::QuestionBlock(s);
        for (QuizTalk& r : scene) r.index += 100 * s;
        review.insert(review.end(), scene.begin(), scene.end());
    }
    storyrows::UseReviewRows(review);
    List("2_3_1", TableReader::kMinRetryTime);
    Panel_DialogeQuiz* panel = Open(true, "2_3_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ChapterLabel->Text(), LM::GetMsg("ChapterName_2"));
    EXPECT_EQ(panel->scene.episode_Label->Text(),
              LM::GetMsg("Quiz_Episode_Label") + " 3. " + LM::GetEpisodeTitle("EpisodeTitle13"));
    Run().RunSeconds(4.5);
    // Goes through the real button, so the check popup must take the focus and the quiz closes
    // after BtnYes is clicked.
    ASSERT_TRUE(Run()->Click(panel->CloseBtn.Get()));
    Run()->RunFrames(3);
    GameObject* top = gm->PeekUIFocus();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "MsgPopup");
    ASSERT_TRUE(Run()->Click(top->Find("Popup/Bottom/BtnYes")));
    Run()->RunFrames(4);
    EXPECT_EQ(Panel(), nullptr);
    // Leaving a review without an answer keeps its question in the list for another try.
    EXPECT_TRUE(Listed("2_3_1"));
}

TEST_F(QuizRun, TalksThatBreakTheLayoutCloseWithALog) {
    struct Case {
        const char* name;
        std::vector<QuizTalk> rows;
        std::vector<Question> questions;
        bool review;
        const char* logged;
        bool answer;
    };
    // With solveOn at 0 in all rows, a right answer has no branch to go to. The fault shows after
    // confirming, so this case is the one that gives an answer.
    std::vector<QuizTalk> noBranch = storyrows::QuestionBlock();
    for (QuizTalk& r : noBranch) r.solveOn = 0;
    std::vector<QuizTalk> firstQuestion = storyrows::QuestionBlock();
    // Dropping the first two rows leaves the question row at the front, with no talk before it.
    firstQuestion.erase(firstQuestion.begin(), firstQuestion.begin() + 2);
    const std::vector<Case> cases = {
        {"no right-answer row", noBranch, {Question{}}, false, "no right-answer row", true},
        {"a review table without the drawn scene", {}, {Question{}}, true, "no question row", false},
        {"a question row with an empty set",
         storyrows::QuestionBlock(),
         {},
         false,
         "no question in the set",
         false},
        {"a question as the first row", firstQuestion, {Question{}}, false, "is a question", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        storyrows::UseQuestions(c.questions);
        if (c.review)
            storyrows::UseReviewRows(c.rows);
        else
            storyrows::UseQuizTalkRows(c.rows);
        Panel_DialogeQuiz* panel = Open(c.review, c.review ? "1_1_1" : "");
        engine::Ref<Panel_DialogeQuiz> kept(panel);
        if (c.answer) {
            ASSERT_TRUE(ToAnswers());
            ASSERT_TRUE(Answer(true));
        } else {
            Run().RunSeconds(4.5);
            // These talks break before an answer can be given, so tapping on is enough to reach
            // the fault. The loop ends once the Ref shows the panel gone.
            for (int i = 0; i < 16 && kept; ++i) Tap();
        }
        Run()->RunFrames(3);
        EXPECT_FALSE(kept);
        EXPECT_TRUE(log.Contains(c.logged));
        GameObject* top = gm->PeekUIFocus();
        // Hides whatever is left above the lobby, so the next case opens its quiz from the same
        // state. It also stops if nothing holds the focus.
        while (top && top != lobby->Lobby()->GetGameObject()) {
            gm->HidePopup(top);
            Run()->RunFrames(2);
            top = gm->PeekUIFocus();
        }
    }
}

TEST_F(QuizRun, TheScreenDestroyedDuringTheSlideInLeavesNothingRunning) {
    storyrows::UseQuestions({Question{}});
    storyrows::UseQuizTalkRows(storyrows::QuestionBlock());
    Panel_DialogeQuiz* panel = Open();
    ASSERT_NE(panel, nullptr);
    Run().RunSeconds(4.5);
    for (int i = 0; i < 12 && !panel->isQuizOn; ++i) Tap();
    ASSERT_TRUE(Run()->RunUntil([&] { return panel->caseBtnParent->ActiveSelf(); }, 60 * 10));
    // With slides 0.5 s apart, 0.7 s falls between the second and the third, so the panel is
    // destroyed with half of the sequence still to come.
    Run().RunSeconds(0.7);
    ASSERT_TRUE(panel->isSettingCaseLabel);
    GameObject::Destroy(panel->GetGameObject());
    // Longer than the 2 s that the whole slide-in takes, so a step left running would have come
    // due while the test is still watching.
    Run().RunSeconds(3);
    EXPECT_EQ(Panel(), nullptr);
}

// The shipped quiz of chapter 1 episode 1, up to its four answers.
TEST(StoryShotTest, Quiz) {
    // Builds its own lobby outside the fixture, so neither the manual clock nor the fixed time
    // zone is in place here.
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    GameManager* gm = lobby.Hub();
    gm->SetInt_ChapterNumber(1);
    gm->SetInt_EpisodeNumber(1);
    // Loads the shipped talk of chapter 1 in place of the made-up rows that the other tests use.
    TableReader::Instance()->ReadQuizDialogTable(1);
    gm->ShowPanel_DialogQuiz(false, "");
    auto panels = GameObject::FindObjectsOfType<Panel_DialogeQuiz>();
    ASSERT_FALSE(panels.empty());
    Panel_DialogeQuiz* panel = panels.front();
    lobby.run.RunSeconds(4.5);
    for (int i = 0; i < 12 && !panel->isQuizOn; ++i) {
        lobby.run->Click(panel->scene.Bg.Get());
        lobby.run->RunFrames(2);
    }
    ASSERT_TRUE(panel->isQuizOn);
    ASSERT_TRUE(lobby.run->RunUntil(
        [&] { return panel->caseBtnParent->ActiveSelf() && !panel->isSettingCaseLabel; }, 60 * 12));
    // Lets the screen settle after the last slide before the drawn items are counted and the
    // picture is taken.
    lobby.run.RunSeconds(0.5);
    // One plate for each of the four answers; at least, because the same sprite may be drawn
    // elsewhere on the screen too.
    EXPECT_GE(lobby.run.CountDrawn("title_bg"), 4u);
    EXPECT_GE(lobby.run.CountDrawn("Q. "), 1u);
    lobby.Shot("story_quiz.png");
}

}  // namespace
