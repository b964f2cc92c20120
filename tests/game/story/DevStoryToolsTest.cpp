// The developer story tools (developer builds only): the quiz browser over every episode, the quiz in
// developer mode, and the story controller's operations.
#ifdef TQ_DEV_BUILD
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuizLobby.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/data/LM.h"
#include "game/story/EpContoller.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/QuizCheatListPopup.h"
#include "ui/UILabel.h"
#include "ui/UIScrollList.h"

namespace {

using engine::GameObject;

// Each test starts at chapter 1, episode 1, with that chapter's quiz talk loaded and the
// incorrect-answer lists empty. SetUp keeps the first talk line in chapterTalk, and the tests
// compare FirstTalkLine() with it later: a different line means another chapter's talk is loaded,
// the same line means it was left alone or put back.
class DevStoryTools : public QuizLobby {
  protected:
    void SetUp() override {
        QuizLobby::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this return the
        // lines below would go on with a lobby that did not start.
        if (HasFatalFailure()) return;
        gm->SetInt_ChapterNumber(1);
        gm->SetInt_EpisodeNumber(1);
        tables->ReadQuizDialogTable(1);
        tables->incorrectQuizList.clear();
        tables->incQuiz_WaitTimeList.clear();
        // Read only after ReadQuizDialogTable(1), so that it holds chapter 1's line.
        chapterTalk = FirstTalkLine();
    }

    template <class T>
    static T* One() {
        // Searches anew on each call, so a closed panel shows up as null. Callers ask again after
        // running frames instead of keeping the pointer.
        auto all = GameObject::FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    std::string FirstTalkLine() const {
        auto rows = tables->GetQuizDialogAll();
        return rows.empty() ? std::string() : TableText(rows.front()->Line());
    }
    bool Tap(GameObject* object) {
        // A null object counts as a failed tap. The two frames run either way, so the result of a
        // click is in place when the caller looks.
        const bool ok = object && Run()->Click(object);
        Run()->RunFrames(2);
        return ok;
    }
    // Taps the quiz on until its answers are up, then confirms the right or a wrong one.
    bool Answer(bool right) {
        Run().RunSeconds(4.5);
        // At most 12 taps, so a quiz that never reaches its question ends in a failure and not a
        // hang. The panel is looked up again each round because a tap may have closed it, and
        // isQuizOn is tested before the tap so that none lands once the question is up.
        for (int i = 0; i < 12; ++i) {
            Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
            if (!p) return false;
            if (p->isQuizOn) break;
            Tap(p->scene.Bg.Get());
        }
        // The question can be on while its answers are still being filled in. This waits up to 720
        // frames, 12 seconds at 60 a second, for the buttons to show and the labels to be done,
        // because caseTexts is compared next.
        if (!Run()->RunUntil(
                [] {
                    Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
                    return p && p->caseBtnParent->ActiveSelf() && !p->isSettingCaseLabel;
                },
                60 * 12))
            return false;
        Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
        int pick = -1;
        // Comparing the match with right serves both cases: true takes the first text equal to the
        // answer, false the first that differs. If the answer is text 0, a wrong pick is 1.
        for (int i = 0; i < 4 && pick < 0; ++i)
            if ((p->caseTexts[static_cast<size_t>(i)] == TableText(p->tableQuizData->Answer())) == right)
                pick = i;
        if (pick < 0) return false;
        // Texts count from 0 and the buttons from 1, so pick 0 taps Case1_Sprite. Case5_Sprite
        // confirms the choice, and it is not tapped when the first tap fails.
        return Tap(p->caseBtnParent->Find("Case" + std::to_string(pick + 1) + "_Sprite")) &&
               Tap(p->caseBtnParent->Find("Case5_Sprite"));
    }
    void TapUntilClosed() {
        // Gives up after 20 rounds without reporting it, so callers check for themselves that the
        // panel is gone. The panel is looked up again after the wait because it can close during
        // it.
        for (int i = 0; i < 20 && One<Panel_DialogeQuiz>(); ++i) {
            Run().RunSeconds(1.2);
            if (Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>()) Tap(p->scene.Bg.Get());
        }
        Run().RunSeconds(0.5);
    }
    bool Listed(const std::string& key) const {
        const auto& list = tables->incorrectQuizList;
        return std::find(list.begin(), list.end(), key) != list.end();
    }

    std::string chapterTalk;
};

// ---- The browser ----

TEST_F(DevStoryTools, TheBrowserListsSixtyStartCellsAndATapOpensThatQuizInDeveloperMode) {
    ASSERT_TRUE(lobby->Click("Dev/Cheat_QuizIcon"));
    Run().RunSeconds(0.5);
    QuizCheatListPopup* popup = One<QuizCheatListPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), popup->GetGameObject());
    EXPECT_FALSE(popup->noneBack->ActiveSelf());
    auto* item = popup->mQuizListObj->GetComponent<QuizCheatItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->data.size(), 60u);
    EXPECT_EQ(item->QuizGrid->ItemCount(), 60);
    // Cells run chapter by chapter, ten episodes each: chapter 2 episode 1 is at (2 - 1) * 10 + 1
    // - 1 = 10, and chapter 6 episode 10 at 59.
    for (int ch = 1; ch <= 6; ++ch)
        for (int ep = 1; ep <= 10; ++ep) {
            const QuizCheatBannerData& d = item->data[static_cast<size_t>((ch - 1) * 10 + ep - 1)];
            EXPECT_EQ(d.qKey, std::to_string(ch) + "_" + std::to_string(ep) + "_1");
            EXPECT_EQ(d.chNum, ch);
            EXPECT_EQ(d.epNum, ep);
        }
    // Every cell reads "Start", down to the last (no wait on any).
    for (int at : {0, 10, 59}) {
        // The list is scrolled and given two frames before its cell is asked for. The chapter name
        // comes from the position: 59 / 10 + 1 gives chapter 6.
        item->QuizGrid->ScrollTo(at);
        Run()->RunFrames(2);
        GameObject* cell = item->QuizGrid->CellFor(at);
        ASSERT_NE(cell, nullptr) << at;
        auto* banner = cell->GetComponent<QuizCheatBanner>();
        EXPECT_EQ(banner->btnLabel->Text(), "Start") << at;
        EXPECT_EQ(banner->itemStr, item->data[static_cast<size_t>(at)].qKey);
        EXPECT_EQ(banner->ch_Label->Text(), LM::GetMsg("ChapterName_" + std::to_string(at / 10 + 1)));
    }
    // A tap on chapter 2 episode 1: the browser goes and that quiz opens over the lobby.
    engine::LogCapture log;
    item->QuizGrid->ScrollTo(10);
    Run()->RunFrames(2);
    ASSERT_TRUE(Tap(item->QuizGrid->CellFor(10)));
    Run().RunSeconds(0.5);
    EXPECT_EQ(One<QuizCheatListPopup>(), nullptr);
    // The capture began after the cell checks, so this key was logged by the tap or by what
    // followed it.
    EXPECT_TRUE(log.Contains("2_1_1"));
    Panel_DialogeQuiz* quiz = One<Panel_DialogeQuiz>();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), quiz->GetGameObject());
    EXPECT_TRUE(quiz->cheatKey);
    // Only the chapter and episode parts of "2_1_1" are kept here, as text.
    EXPECT_EQ(quiz->cheatStr, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(quiz->HeaderChapter(), 2);
    EXPECT_EQ(quiz->HeaderEpisode(), 1);
    EXPECT_EQ(quiz->quizCount, 1);
    ASSERT_FALSE(quiz->talkData.empty());
    // The loaded talk and the story position part ways here: the table holds chapter 2 while the
    // chapter number stays 1. Closing the quiz therefore has to load chapter 1's talk again, which
    // the developer quiz test checks.
    EXPECT_NE(FirstTalkLine(), chapterTalk) << "chapter 2's quiz talk is loaded while it plays";
    EXPECT_EQ(gm->Int_ChapterNumber(), 1) << "the story position stays";
}

TEST_F(DevStoryTools, TheBrowserClosesByItsButtonAndTheBackKey) {
    // Both ways out must end alike, with the popup gone and the focus back on the lobby, so one
    // body runs for each.
    for (bool back : {false, true}) {
        gm->ShowQuizCheatListPopup();
        Run().RunSeconds(0.5);
        QuizCheatListPopup* popup = One<QuizCheatListPopup>();
        ASSERT_NE(popup, nullptr);
        if (back)
            Run()->PressBackKey();
        else
            Tap(popup->closeBtn.Get());
        Run().RunSeconds(0.6);
        EXPECT_EQ(One<QuizCheatListPopup>(), nullptr) << back;
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject()) << back;
    }
}

// ---- The developer quiz ----

TEST_F(DevStoryTools, AnAnswerInTheDeveloperQuizPaysAndListsButLeavesTheResultFlag) {
    struct Case {
        bool right;
        int coins;  // paid
        bool listed;
    };
    for (const Case& c : {Case{true, 150, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(c.right ? "right" : "wrong");
        // Everything the answer can change is reset on each pass, since the right answer leaves
        // 1150 coins behind and the wrong one leaves the key listed.
        tables->incorrectQuizList.clear();
        gm->SetInt_ExistResult(0);
        gm->SetiCoin(1000);
        gm->ShowPanel_DialogCheatQuiz(false, "2_1_1");
        Run()->RunFrames(2);
        ASSERT_NE(One<Panel_DialogeQuiz>(), nullptr);
        ASSERT_TRUE(Answer(c.right));
        // Coins and list are checked as soon as the answer is confirmed, while the panel may still
        // be up. The list is checked again after closing, so that closing neither adds the key nor
        // drops it.
        EXPECT_EQ(gm->iCoin(), 1000 + c.coins);
        EXPECT_EQ(Listed("2_1_1"), c.listed);
        TapUntilClosed();
        EXPECT_EQ(One<Panel_DialogeQuiz>(), nullptr);
        // Set to 0 before the quiz opened and still 0 after it closed, for a right and a wrong
        // answer alike.
        EXPECT_EQ(gm->Int_ExistResult(), 0);
        EXPECT_EQ(Listed("2_1_1"), c.listed);
        EXPECT_EQ(FirstTalkLine(), chapterTalk) << "the current chapter's quiz talk is back";
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
    }
}

TEST_F(DevStoryTools, KeysThatCannotOpenLogAndLeaveTheTalkAsItWas) {
    struct Case {
        const char* key;
        const char* logged;
    };
    // The first key is well formed but its chapter has no talk, the second has two parts where
    // three are needed, and the third has a letter for its chapter.
    const Case cases[] = {
        {"4_1_1", "chapter 4 has no quiz talk"},
        {"2_1", "\"2_1\" is no question key"},
        {"a_1_1", "is no question key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::LogCapture log;
        gm->ShowPanel_DialogCheatQuiz(false, c.key);
        Run()->RunFrames(2);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(One<Panel_DialogeQuiz>(), nullptr);
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
        // A refused key must not leave another chapter's talk, or an empty table, in place of the
        // current one.
        EXPECT_EQ(FirstTalkLine(), chapterTalk);
    }
}

// ---- The story controller ----

TEST_F(DevStoryTools, TheLobbyKeepsOneControllerAcrossScenes) {
    EpContoller* controller = EpContoller::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(lobby->Reenter());
    // A second controller made on the way back in would show either as a different instance here
    // or as a count of two below.
    EXPECT_EQ(EpContoller::Instance(), controller);
    EXPECT_EQ(GameObject::FindObjectsOfType<EpContoller>().size(), 1u);
}

TEST_F(DevStoryTools, ChangeEpJumpsOnlyWhenArmedWithAChapterAndAnEpisode) {
    EpContoller* c = EpContoller::Instance();
    ASSERT_NE(c, nullptr);
    // Starts at 1 because an accepted jump sets it to 0, so a refused call that still touched it
    // would show.
    gm->SetInt_EpFirstLook(1);
    // The Ref turns null when the lobby object is destroyed, which is how the end of the test
    // proves that the scene was loaded again.
    engine::Ref<LobbyUI> before(lobby->Lobby());
    struct Refused {
        bool armed;
        int ch, ep;
        const char* logged;
    };
    // A missing chapter or episode (0), or an unarmed controller, gives "No Action". Chapter 9 and
    // episode 11 are filled in but do not exist, and they are refused with a different message.
    for (const Refused& r :
         {Refused{true, 2, 0, "EpController No Action"}, Refused{true, 0, 3, "EpController No Action"},
          Refused{false, 2, 3, "EpController No Action"}, Refused{true, 9, 3, "the story stays where it is"},
          Refused{true, 2, 11, "the story stays where it is"}}) {
        engine::LogCapture log;
        c->activateController = r.armed;
        c->chNum = r.ch;
        c->epNum = r.ep;
        c->ChangeEp();
        // Two seconds leave time for a lobby load to show. Checked at once, the lobby would look
        // unchanged even if a load had been started.
        Run().RunSeconds(2);
        EXPECT_TRUE(log.Contains(r.logged)) << r.ch << " " << r.ep;
        EXPECT_EQ(gm->Int_ChapterNumber(), 1);
        EXPECT_EQ(gm->Int_EpisodeNumber(), 1);
        EXPECT_EQ(gm->Int_EpFirstLook(), 1);
        EXPECT_EQ(lobby->Lobby(), before.Get()) << "no lobby load";
    }
    c->activateController = true;
    c->chNum = 2;
    c->epNum = 3;
    c->ChangeEp();
    // The story position, the flag and the talk change within the call itself. Only the new lobby
    // needs the frames run further down.
    EXPECT_EQ(gm->Int_ChapterNumber(), 2);
    EXPECT_EQ(gm->Int_EpisodeNumber(), 3);
    EXPECT_EQ(gm->Int_EpFirstLook(), 0);
    EXPECT_NE(FirstTalkLine(), chapterTalk) << "chapter 2's quiz talk";
    Run()->RunFrames(2);
    ASSERT_TRUE(lobby->InLobby());
    EXPECT_EQ(before.Get(), nullptr) << "the lobby loaded again";
}

TEST_F(DevStoryTools, ClearStageMarksTheClearedStageOrEntersOne) {
    EpContoller* c = EpContoller::Instance();
    ASSERT_NE(c, nullptr);
    c->activateClearController = true;
    // Stages 0 and miMaxStageNo + 1 lie just outside the valid range on either side, and both
    // leave the clear level at 0.
    c->stageNum = 0;
    c->ClearStage();
    EXPECT_EQ(gm->iClearLevel(), 0);
    c->stageNum = gm->miMaxStageNo + 1;
    c->ClearStage();
    EXPECT_EQ(gm->iClearLevel(), 0);
    c->stageNum = 30;
    c->ClearStage();
    EXPECT_EQ(gm->iClearLevel(), 30);
    EXPECT_EQ(gm->miStageNo, 30);
    Run()->RunFrames(2);
    ASSERT_TRUE(lobby->InLobby());
    // Unarmed: goStageNum is entered, the popup on top closed first.
    c->activateClearController = false;
    c->stageNum = 0;
    c->goStageNum = 12;
    // Gives the unarmed call a popup to close. That call moves miStageNo to 12 but leaves the
    // clear level at the 30 set earlier.
    gm->ShowQuizCheatListPopup();
    Run().RunSeconds(0.5);
    c->ClearStage();
    EXPECT_EQ(gm->miStageNo, 12);
    EXPECT_EQ(gm->iClearLevel(), 30);
    ASSERT_TRUE(Run()->RunUntil([this] { return gm->mSceneType == SceneType::Game; }, 60 * 20));
    EXPECT_EQ(One<QuizCheatListPopup>(), nullptr);
}

TEST_F(DevStoryTools, GetCoinStarAddsAndCoinsNeverGoBelowZero) {
    EpContoller* c = EpContoller::Instance();
    ASSERT_NE(c, nullptr);
    struct Case {
        int coins, minus, get, expected;
    };
    // The floor applies to the final sum, not to the subtraction: 50 - 80 + 100 gives 70, where
    // stopping at 0 first would give 100. With nothing to add, 50 - 80 = -30 becomes 0.
    for (const Case& k : {Case{50, 80, 0, 0}, Case{50, 80, 100, 70}, Case{10, 0, 25, 35}}) {
        gm->SetiCoin(k.coins);
        c->minusCoin = k.minus;
        c->getCoin = k.get;
        c->getStar = 0;
        c->getEpReward = 0;
        c->GetCoin_Star();
        EXPECT_EQ(gm->iCoin(), k.expected) << k.coins << " - " << k.minus << " + " << k.get;
    }
    // Stars and rewards are compared with what the run already had, and the coin fields are zeroed
    // so that only these two move.
    const int stars = gm->StarBoxCount(), rewards = gm->IsEpReward();
    c->minusCoin = c->getCoin = 0;
    c->getStar = 4;
    c->getEpReward = 2;
    c->GetCoin_Star();
    EXPECT_EQ(gm->StarBoxCount(), stars + 4);
    EXPECT_EQ(gm->IsEpReward(), rewards + 2);
}

TEST_F(DevStoryTools, ChangeLanguageTakesOneFlagACallKoreanFirst) {
    EpContoller* c = EpContoller::Instance();
    ASSERT_NE(c, nullptr);
    gm->SetLanguage(LanguageType::English);
    // The tables are read again so that the line kept next is English text, which the Korean line
    // is compared with below.
    tables->DevReloadLanguageTables();
    const std::string english = FirstTalkLine();
    // Two flags at once show the order. The first call takes Korean and clears only that flag, the
    // second takes Japanese, and the third finds none set and changes nothing.
    c->Korean = c->Japanese = true;
    c->English = false;
    c->Change_Language();
    EXPECT_EQ(gm->meCurLanguageType, LanguageType::Korean);
    EXPECT_EQ(gm->mCountryStr, LM::GetLanguageTypeStr(LanguageType::Korean));
    EXPECT_FALSE(c->Korean);
    EXPECT_TRUE(c->Japanese);
    EXPECT_NE(FirstTalkLine(), english) << "the quiz talk read again in Korean";
    // The lobby already on screen must have its labels set again, not just the tables reloaded.
    EXPECT_EQ(lobby->Lobby()->msStageBtn->Text(), LM::GetMsg("Lobby_Start_Button"));
    c->Change_Language();
    EXPECT_EQ(gm->meCurLanguageType, LanguageType::Japanese);
    EXPECT_FALSE(c->Japanese);
    engine::LogCapture log;
    c->Change_Language();
    EXPECT_TRUE(log.Contains("No Action"));
    EXPECT_EQ(gm->meCurLanguageType, LanguageType::Japanese);
}

}  // namespace
#endif
