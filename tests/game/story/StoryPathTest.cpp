// The story end to end through the running game: the stage that ends an episode cleared through its
// result, the next lobby entry's comic, its quiz and reward, and the lobby's talk after it; after the
// tenth episode the unlock toasts and the chapter open in the recollection room, whose replay pages
// through the chapter's ten episodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EntryRun.h"
#include "TalkLog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/DateTime.h"
#include "game/core/VoiceManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/ingame/StartPopupUI.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/Panel_Episode.h"
#include "game/story/Panel_Recollection.h"
#include "game/story/Recollection_Epsode.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;

template <class T>
T* One() {
    auto all = GameObject::FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->ActiveSelf();
}

class StoryPath : public ::testing::Test {
  protected:
    EntryRun e;
    GameManager* gm = nullptr;

    // A profile past its first visit in the lobby, the game's own talk manager talking, its greeting
    // over; the day's attendance taken, voices off.
    void SetUp() override {
        e.fakeTalk = false;
        ASSERT_TRUE(e.Start([](GameManager& hub) {
            hub.SetFirstAccess(0);
            hub.SetInt_IsPreReserveReward(1);
            hub.SetAttendTime(DateTime::Now());
        }));
        gm = e.Hub();
        if (VoiceManager* voice = VoiceManager::Instance()) voice->SetVoiceOff(1);
        e.RunSeconds(12);
        ASSERT_TRUE(e.Rested()) << e.TopName();
    }

    bool Tap(GameObject* object, double seconds = 0.05) {
        const bool ok = object && e.Run().Click(object);
        e.RunSeconds(seconds);
        return ok;
    }

    // The story on `episode` of `chapter` with the stage before its last one cleared; the last one
    // started from the lobby's start popup, won, and left by its result's Episode button.
    void ClearEpisodeThroughItsResult(int chapter, int episode) {
        const int last = LobbyUI::EpisodeLastStage(chapter, episode);
        gm->SetInt_ChapterNumber(chapter);
        gm->SetInt_EpisodeNumber(episode);
        gm->SetiClearLevel(last - 1);
        gm->SetInt_EpFirstLook(0);
        gm->SetInt_ExistResult(0);
        gm->SetInt_admission(5);
        TableReader* tables = TableReader::Instance();
        tables->ReadEpTable(chapter);
        tables->ReadQuizDialogTable(chapter);

        StartPopupUI* start = gm->ShowStartPopup(last);
        ASSERT_NE(start, nullptr);
        e.RunSeconds(0.5);
        ASSERT_TRUE(Tap(start->GetGameObject()->Find("Popup/StartBtn")));
        ASSERT_TRUE(e.Run().RunUntil(
            [&] {
                if (GameObject* t = gm->mTutorialPopUp.Get(); t && t->ActiveInHierarchy())
                    if (auto* ui = t->GetComponent<TutorialPopupUI>(); ui && ui->Passes() >= 1 && !ui->Closed())
                        e.Run().Click(t->Find("Popup/BtnCheck"));
                return gm->mSceneType == SceneType::Game && e.CurtainDown() && gm->mFieldUI &&
                       !gm->mFieldUI->bShowMission && gm->IsSwapInputOpen();
            },
            60 * 40))
            << "stage " << last;
        ASSERT_EQ(gm->miStageNo, last);

        // The turn loop's clear: the cleared stage stored, then the result.
        gm->miStageScore = gm->GetScoreCount(true) + 1;
        gm->ChangeGameState(GameState::ResultClear);
        gm->SetiClearLevel(last);
        gm->ShowResultPopup([] { GameManager::Instance()->CB_ResultUI_Retry(); },
                            [] { GameManager::Instance()->CB_ResultUI_Next(); },
                            [] { GameManager::Instance()->CB_ResultUI_GoLobby(); });
        e.RunSeconds(1.5);
        ResultPopupUI* result = gm->mResultPopupUI.Get();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(gm->Int_EpFirstLook(), 1) << "the result marks the episode's first viewing";
        GameObject* episodeBtn = result->GetGameObject()->Find("Popup/Button/BtnEpisode");
        ASSERT_TRUE(episodeBtn && episodeBtn->ActiveInHierarchy());
        ASSERT_TRUE(Tap(episodeBtn));
        ASSERT_TRUE(e.EnteredLobby());
    }

    // Taps the comic on until its page is told (every cut up with its caption whole); the cuts shown.
    int TapThroughPage(Panel_Episode* comic) {
        engine::Ref<Panel_Episode> kept(comic);
        for (int i = 0; i < 40 && kept && !kept->EpisodeOver(); ++i) Tap(kept->bgObj.Get(), 0.4);
        if (!kept) return -1;
        int shown = 0;
        for (int slot = 0; slot < kept->SlotCount(); ++slot) {
            GameObject* cut = kept->CutList[static_cast<size_t>(slot)].Get();
            if (!cut || !cut->ActiveSelf()) continue;
            ++shown;
            EXPECT_NE(cut->Child(0)->GetComponent<engine::ui::UITexture>()->TexturePath().find("episode_img/"),
                      std::string::npos)
                << "cut " << slot;
            EXPECT_FALSE(cut->Child(1)->GetComponent<engine::ui::UILabel>()->Text().empty()) << "cut " << slot;
        }
        return shown;
    }

    // The first viewing: the comic on top, its four cuts tapped through, and the tap that closes it;
    // the quiz it opens.
    Panel_DialogeQuiz* WatchComic(int episode) {
        EXPECT_TRUE(e.Run().RunUntil([&] { return e.TopName() == "Panel_Episode"; }, 60 * 5)) << e.TopName();
        Panel_Episode* comic = One<Panel_Episode>();
        if (!comic) return nullptr;
        EXPECT_EQ(gm->Int_EpisodeNumber(), episode);
        e.RunSeconds(0.2);
        EXPECT_EQ(TapThroughPage(comic), 4);
        Tap(comic->bgObj.Get(), 0.8);
        EXPECT_EQ(One<Panel_Episode>(), nullptr) << "the last tap closes the comic";
        EXPECT_EQ(e.TopName(), "Panel_Dialogue_Quiz");
        return One<Panel_DialogeQuiz>();
    }

    // Taps the quiz on to its question, confirms the right answer and taps on until it closes.
    void AnswerRight() {
        e.RunSeconds(4.5);
        for (int i = 0; i < 12; ++i) {
            Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
            ASSERT_NE(p, nullptr);
            if (p->isQuizOn) break;
            Tap(p->scene.Bg.Get());
        }
        ASSERT_TRUE(e.Run().RunUntil(
            [] {
                Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
                return p && p->caseBtnParent->ActiveSelf() && !p->isSettingCaseLabel;
            },
            60 * 12));
        Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>();
        int right = -1;
        for (int i = 0; i < 4; ++i)
            if (p->caseTexts[static_cast<size_t>(i)] == TableText(p->tableQuizData->Answer())) right = i;
        ASSERT_GE(right, 0);
        ASSERT_TRUE(Tap(p->caseBtnParent->Find("Case" + std::to_string(right + 1) + "_Sprite")));
        ASSERT_TRUE(Tap(p->caseBtnParent->Find("Case5_Sprite")));
    }
    void TapQuizClosed() {
        for (int i = 0; i < 20 && One<Panel_DialogeQuiz>(); ++i) {
            e.RunSeconds(1.2);
            if (Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>()) Tap(p->scene.Bg.Get());
        }
    }
    static bool Said(const engine::LogCapture& log, const std::string& id) {
        for (const std::string& line : talklog::Lines(log))
            if (line.rfind(id, 0) == 0) return true;
        return false;
    }
};

TEST_F(StoryPath, TheFirstEpisodeFromItsLastStageToTheLobbysGreeting) {
    ClearEpisodeThroughItsResult(1, 1);
    if (HasFatalFailure()) return;
    const int coins = gm->iCoin();
    Panel_DialogeQuiz* quiz = WatchComic(1);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->quizCount, 1);
    AnswerRight();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gm->iCoin(), coins + 100) << "question 1_1_1 pays 100 coins";
    engine::LogCapture log;
    TapQuizClosed();
    ASSERT_EQ(One<Panel_DialogeQuiz>(), nullptr);
    // The quiz's close goes on with the lobby: the story moves to episode 2 and the greeting speaks of
    // the episode cleared.
    e.RunSeconds(8);
    EXPECT_TRUE(Said(log, "m_Lobby_In_ClearEp")) << testing::PrintToString(talklog::Lines(log));
    EXPECT_EQ(gm->Int_ChapterNumber(), 1);
    EXPECT_EQ(gm->Int_EpisodeNumber(), 2);
    EXPECT_EQ(gm->Int_EpFirstLook(), 0);
    EXPECT_EQ(gm->Int_ExistResult(), 0);
    EXPECT_TRUE(e.Rested()) << e.TopName();
}

TEST_F(StoryPath, TheTenthEpisodeEndsInTheUnlockToastsAndItsChapterOpenInTheRoom) {
    struct Case {
        int chapter;
        int coins;  // the tenth question's reward
        std::vector<std::string> toasts;
    };
    // The music toast follows an even chapter's end only.
    const Case cases[] = {
        {1, 300, {"Panel_UnlockDaruma", "Panel_UnlockEpisode"}},
        {2, 300, {"Panel_UnlockDaruma", "Panel_UnlockEpisode", "Panel_UnlockBGM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        gm->SetInt_EpUnlock(0);
        ClearEpisodeThroughItsResult(c.chapter, 10);
        if (HasFatalFailure()) return;
        const int coins = gm->iCoin();
        ASSERT_NE(WatchComic(10), nullptr);
        AnswerRight();
        if (HasFatalFailure()) return;
        EXPECT_EQ(gm->iCoin(), coins + c.coins);
        // The quiz tapped on to its close, then the toasts on top one after another.
        std::vector<std::string> toasts;
        int64_t closedAt = -1;
        for (int64_t frame = 0; frame < 60 * 40 && (closedAt < 0 || frame - closedAt < 60 * 12); ++frame) {
            if (Panel_DialogeQuiz* p = One<Panel_DialogeQuiz>(); p && frame % 72 == 71 && !p->mbClose)
                e.Run().Click(p->scene.Bg.Get());
            e.Run().RunFrames(1);
            if (closedAt < 0 && !One<Panel_DialogeQuiz>()) closedAt = frame;
            const std::string top = e.TopName();
            if (top.rfind("Panel_Unlock", 0) == 0 && (toasts.empty() || toasts.back() != top))
                toasts.push_back(top);
        }
        ASSERT_GE(closedAt, 0) << "the quiz closed";
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(gm->Int_ChapterNumber(), c.chapter + 1);
        EXPECT_EQ(gm->Int_EpisodeNumber(), 1);
        EXPECT_EQ(gm->Int_EpUnlock(), 1);
        ASSERT_TRUE(e.Run().RunUntil([&] { return e.Rested(); }, 60 * 10)) << e.TopName();

        // The room: the finished chapter open, its new mark seen.
        gm->SetInt_Tutorial_Recollection(1);
        gm->ShowPanel_Recollection();
        e.RunSeconds(0.5);
        Panel_Recollection* room = One<Panel_Recollection>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->ClearEpsode, c.chapter);
        EXPECT_EQ(gm->Int_EpUnlock(), 0);
        Recollection_Epsode* entry = room->Entry(c.chapter - 1);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->Epsode_Clear);
        ASSERT_TRUE(Tap(entry->GetGameObject(), 0.2));
        ASSERT_TRUE(Tap(entry->GetGameObject(), 0.5));
        EXPECT_EQ(gm->Int_EpisodeReplay(), 1);
        ASSERT_EQ(e.TopName(), "Panel_Episode");
        Panel_Episode* comic = One<Panel_Episode>();
        // Its replay: every page told, then on to the next; the tenth closes.
        for (int episode = 1; episode <= 10; ++episode) {
            SCOPED_TRACE("episode " + std::to_string(episode));
            ASSERT_EQ(comic->reviewEpCount, episode);
            EXPECT_EQ(TapThroughPage(comic), 4);
            Tap(comic->bgObj.Get(), 0.1);
            EXPECT_EQ(comic->PageText(), std::to_string(episode) + " / 10");
            if (episode < 10) {
                ASSERT_TRUE(Shown(comic->nextEpBtn));
                EXPECT_EQ(Shown(comic->prevEpBtn), episode >= 2);
                ASSERT_TRUE(Tap(comic->nextEpBtn.Get(), 0.3));
            } else {
                EXPECT_TRUE(Shown(comic->closeBtn));
                EXPECT_TRUE(Shown(comic->prevEpBtn));
                ASSERT_TRUE(Tap(comic->closeBtn.Get(), 0.5));
            }
        }
        EXPECT_EQ(One<Panel_Episode>(), nullptr);
        EXPECT_EQ(gm->Int_EpisodeReplay(), 0);
        EXPECT_EQ(e.Top(), room->GetGameObject()) << "back in the room";
        for (const auto& cut : TableReader::Instance()->GetEpAll())
            EXPECT_EQ(cut->ChapterCount(), c.chapter + 1) << "the current chapter's comic table is back";
        gm->HidePopup(room->GetGameObject());
        e.RunSeconds(0.5);
    }
}

}  // namespace
