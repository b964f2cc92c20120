// The lobby screen and its lists through the real lobby scene: the tap table and its gates, the
// labels, the chapter totals, the gauge, the countdown text and the coin roll; the stage grid's cells,
// its scroll and the chapter list's scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/StageTable.h"
#include "game/data/TableReader.h"
#include "game/lobby/ChapterScrollView.h"
#include "game/lobby/DropDownMenuUI.h"
#include "game/lobby/EpisodeBennerVer.h"
#include "game/lobby/LobbyTalk.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/Lobby_ScrollView.h"
#include "game/lobby/ScrollObject.h"
#include "game/lobby/StageItem.h"
#include "game/lobby/StageSellect.h"
#include "game/lobby/StageisOneHundred.h"
#include "game/lobby/TestItem.h"
#include "game/story/ChMotionController.h"
#include "support/SoundTap.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

namespace {

using engine::GameObject;

// Plain substring search over the captured lines of all levels, so a caller can pass just the
// stable part of a message.
bool Logged(const engine::LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Stands in for the lobby's talk manager. It writes down the calls in the order they come, with
// their arguments where there are any, and the tests steer the lobby's answers through wait and
// leftOwns.
struct FakeTalk : LobbyTalk {
    bool wait = false;
    bool leftOwns = true;
    std::vector<std::string> calls;
    void ResetWaitTime() override { calls.push_back("ResetWaitTime"); }
    void StopWaitDialog() override { calls.push_back("StopWaitDialog"); }
    void LeftClickCheck() override { calls.push_back("LeftClickCheck"); }
    void RightClickCheck() override { calls.push_back("RightClickCheck"); }
    void ActionSpecialTalk(bool left, int index) override {
        calls.push_back(std::string("ActionSpecialTalk ") + (left ? "left " : "right ") +
                        std::to_string(index));
    }
    bool touchLeftClick() const override { return leftOwns; }
    // A fixed index that the bubble test finds again in its recorded calls, as in
    // "ActionSpecialTalk left 4".
    int activeIndex() const override { return 4; }
    bool waitEpFirstLookSetting() const override { return wait; }
    void SetwaitEpFirstLookSetting(bool value) override { wait = value; }
    void ResetLobbyDialogData() override { calls.push_back("ResetLobbyDialogData"); }
    void StartLobby() override { calls.push_back("StartLobby"); }
};

// Starts a whole game for each test and swaps the talk manager for the fake one. gm and ui point
// into that running game and stay null if the start fails.
struct Lobby : ::testing::Test {
    LobbyRun lobby;
    GameManager* gm = nullptr;
    LobbyUI* ui = nullptr;
    FakeTalk talk;
    void SetUp() override {
        ASSERT_TRUE(lobby.Start());
        gm = lobby.Hub();
        ui = lobby.Lobby();
        // Comes after the start, so the calls made while the lobby comes up are not in the fake's
        // list.
        gm->UseLobbyTalk(&talk);
    }
    void TearDown() override {
        // The fake is declared after the run and so is destroyed before it; the manager must let
        // go of it first. gm is null when SetUp stopped at its assertion, because googletest calls
        // TearDown even then.
        if (gm) gm->UseLobbyTalk(nullptr);
    }
    // Closes what a tap opened, so the lobby holds the focus again.
    void BackToLobby() {
        // Popups can lie on top of each other, so they are hidden one at a time, with 20 frames
        // for each to go. The loop also ends when nothing holds the focus.
        while (gm->PeekUIFocus() && gm->PeekUIFocus() != ui->GetGameObject()) {
            gm->HidePopup();
            lobby.run->RunFrames(20);
        }
        lobby.run->RunFrames(2);
    }
    engine::ui::UIProgressBar* Bar() {
        return lobby.Find("Gauge/Gauge")->GetComponent<engine::ui::UIProgressBar>();
    }
};

// The drop-down menu unfolded at once, so its buttons take taps.
void UnfoldMenu(GameManager& gm) {
    // PlayDown has to come first: it sets the menu's tweens going, and the walk then jumps just
    // the enabled ones to their end. No frames need to pass before the buttons can be tapped.
    auto* menu = gm.mLobbyUI.Get()->DropDownList.Get()->GetComponent<DropDownMenuUI>();
    menu->PlayDown();
    menu->GetGameObject()->Walk([](GameObject* o) {
        for (auto* tween : o->GetComponents<engine::ui::UITweener>())
            if (tween->Enabled()) tween->Finish();
    });
}

TEST_F(Lobby, EveryNameOfTheTapTableReachesItsAction) {
    // One tap and what must follow from it. Besides the forms named at reached, a leading "@"
    // stands for the one call expected on the fake talk, and a null means that the lobby keeps the
    // focus. The same path may appear twice with different profiles, such as the star box with 0
    // and with 12.
    struct Row {
        const char* path;
        void (*profile)(GameManager&);
        const char* reached;  // a log part of the opener, or a popup on top ("=Name"), or none
        const char* sound;
    };
    const auto none = [](GameManager&) {};
    const Row rows[] = {
        {"Bottom/Btn_Start", none, "=StartPopup", "Effect_ButtonNormal"},
        {"Bottom/collection", none, "=Panel_Gallery", "Effect_ButtonNormal"},
        {"Bottom/Music", [](GameManager& g) { g.SetInt_MusicUnlock(1); }, "=Panel_Music",
         "Effect_ButtonNormal"},
        {"Bottom/Recollection", none, "=Panel_ReCollection", "Effect_ButtonNormal"},
        {"Left/Collection_Star", [](GameManager& g) { g.SetStarBoxCount(0); },
         "=StarBoxPopup_Warning", "Effect_ButtonNormal"},
        {"Left/Collection_Star", [](GameManager& g) { g.SetStarBoxCount(12); },
         "=StarBoxPopup", "Effect_ButtonNormal"},
        {"Left/Daruma_Box", [](GameManager& g) { g.SetIsEpReward(0); },
         "=DarumaBoxPopup_Warning", "Effect_ButtonNormal"},
        {"Left/Daruma_Box", [](GameManager& g) { g.SetIsEpReward(1); },
         "=DarumaBoxPopup", "Effect_ButtonNormal"},
        {"Left/RouletteBtn", none, "=RouletteBoxPopup", "Effect_ButtonNormal"},
        {"Right/DropDownList/QuizList", UnfoldMenu, "ShowQuizListPopup:", "Effect_ButtonNormal"},
        {"Top/BtnOption", none, "=OptionPopup", "Effect_ButtonNormal"},
        {"Top/Coin/gold_add", none, "=CoinShopPopup", "Effect_ButtonNormal"},
        {"Bottom/store", none, "=CoinShopPopup", "Effect_ButtonNormal"},
        {"Top/Ticket/flower_add", none, "=NoFlowerPopup", "Effect_ButtonNormal"},
        {"Left/BtnAd", none, "=MsgPopup", "Effect_ButtonNormal"},
        {"Bottom/home", none, nullptr, "Effect_ButtonNormal"},
        {"Characters/player_left", none, "@LeftClickCheck", "Effect_ButtonNormal"},
        {"Characters/player_right", none, "@RightClickCheck", "Effect_ButtonNormal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Runs before the sound tap and the log capture are set up, so that what the preparation
        // itself causes, such as unfolding the menu, is not counted as an effect of the tap.
        row.profile(*gm);
        SoundTap sounds(lobby.run->Engine(), {"Effect_ButtonNormal", "Effect_ButtonCancel"});
        talk.calls.clear();
        engine::LogCapture log;
        ASSERT_TRUE(lobby.Click(row.path));
        // Exactly one: a tap that played its sound twice would fail as well.
        EXPECT_EQ(sounds.Played(row.sound), 1);
        if (!row.reached) {
            EXPECT_EQ(gm->PeekUIFocus(), ui->GetGameObject());
        } else if (row.reached[0] == '=') {
            ASSERT_NE(gm->PeekUIFocus(), nullptr);
            EXPECT_EQ(gm->PeekUIFocus()->Name(), row.reached + 1);
        } else if (row.reached[0] == '@') {
            // The whole list is compared, so a further call on the talk fails too. The + 1 skips
            // the marker character.
            EXPECT_EQ(talk.calls, std::vector<std::string>{row.reached + 1});
        } else {
            EXPECT_TRUE(Logged(log, row.reached));
        }
        // The next row's button can only be tapped once the popup of this one is gone.
        BackToLobby();
    }
    // The start button also starts the talk's wait again and leaves the first visit behind.
    talk.calls.clear();
    ASSERT_TRUE(lobby.Click("Bottom/Btn_Start"));
    EXPECT_EQ(talk.calls, (std::vector<std::string>{"ResetWaitTime", "StopWaitDialog"}));
    EXPECT_EQ(gm->FirstAccess(), 0);
    EXPECT_EQ(gm->FirstLobby(), 0);
}

TEST_F(Lobby, TheSpecialTalkBubblesAnswerOnlyForTheSideThatOwnsTheTalk) {
    // No special talk is running, so the test switches the boxes on itself, and then their
    // colliders, or the taps would hit nothing.
    lobby.Find("Characters/LeftTalkBox")->SetActive(true);
    lobby.Find("Characters/RightTalkBox")->SetActive(true);
    // Tappable, as a special talk makes them.
    for (const char* area :
         {"Characters/LeftTalkBox/LobbyIn_Texture", "Characters/RightTalkBox/LobbyInRight_Texture"})
        lobby.Find(area)->GetComponent<engine::ui::BoxCollider>()->SetEnabled(true);
    lobby.run->RunFrames(1);
    // Both bubbles are tapped in both rounds, but just one call may be recorded. With leftOwns
    // true the tap on the right bubble must add nothing, and the other way round.
    for (bool leftOwns : {true, false}) {
        talk.leftOwns = leftOwns;
        talk.calls.clear();
        ASSERT_TRUE(lobby.Click("Characters/LeftTalkBox/LobbyIn_Texture"));
        ASSERT_TRUE(lobby.Click("Characters/RightTalkBox/LobbyInRight_Texture"));
        EXPECT_EQ(talk.calls, std::vector<std::string>{leftOwns ? "ActionSpecialTalk left 4"
                                                                : "ActionSpecialTalk right 4"});
    }
}

TEST_F(Lobby, TapsDuringTheCurtainTheIconFlightOrTheUnlockWaitPlayAndDoNothing) {
    FakeLoading* curtain = FakeLoading::Instance();
    ASSERT_NE(curtain, nullptr);
    struct Gate {
        const char* why;
        // Plain function pointers cannot capture, so the fixture is handed in as an argument.
        void (*set)(Lobby&, bool);
    };
    const Gate gates[] = {
        {"curtain", [](Lobby&, bool on) { FakeLoading::Instance()->isLoading = on; }},
        {"item effect", [](Lobby& t, bool on) { t.ui->isPlayingItemEffect = on; }},
        {"unlock wait", [](Lobby& t, bool on) { t.talk.wait = on; }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.why);
        SoundTap sounds(lobby.run->Engine(), {"Effect_ButtonNormal"});
        engine::LogCapture log;
        gate.set(*this, true);
        // The result of Click is left unchecked: whether the hit test takes the tap does not
        // matter here, only that no sound, no popup opener and no chapter list follow.
        lobby.run->Click(LobbyRun::Path("Bottom/Btn_Start"));
        lobby.run->Click(LobbyRun::Path("Bottom/StageListBtn"));
        // The frames run while the gate is still up, so a tap that is handled a frame later meets
        // it as well. The gate is lifted afterwards, or it would also hold during the next round.
        lobby.run->RunFrames(2);
        gate.set(*this, false);
        EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 0);
        EXPECT_FALSE(Logged(log, "ShowStartPopup"));
        EXPECT_FALSE(lobby.Find("ListObj/ChapterList")->ActiveSelf());
    }
}

TEST_F(Lobby, TheDeveloperButtonsLiveOnlyInADeveloperBuild) {
#ifdef TQ_DEV_BUILD
    ASSERT_TRUE(lobby.Click("Dev/DeleteBtn"));
    ASSERT_NE(gm->PeekUIFocus(), nullptr);
    EXPECT_EQ(gm->PeekUIFocus()->Name(), "MsgPopup") << "the cloud slot goes only after a yes";
#else
    // Without the developer build the whole Dev branch is absent from the lobby, not merely
    // hidden: Find would return an inactive object too.
    EXPECT_EQ(lobby.Find("Dev"), nullptr);
    EXPECT_FALSE(lobby.run->Click(LobbyRun::Path("Dev/DeleteBtn")));
    EXPECT_FALSE(lobby.run->Click(LobbyRun::Path("Dev/Cheat_QuizIcon")));
#endif
}

TEST_F(Lobby, TheStartButtonStopsAtTheLastStage) {
    const int last = gm->miMaxStageNo;
    ASSERT_GT(last, 1);
    // The three levels cover both ends: 0 gives stage 1, last - 1 gives last, and last itself
    // gives last again instead of last + 1.
    for (int clear : {0, last - 1, last}) {
        gm->SetiClearLevel(clear);
        // Writes the label anew from the clear level just set, which spares a reload of the lobby
        // for each case.
        ui->Localizing_Funtion();
        const int expected = clear < last ? clear + 1 : last;
        EXPECT_EQ(ui->NextStage(), expected);
        EXPECT_EQ(ui->nowStageLabel->Text(),
                  LM::GetMsg("Lobby_Start_Button") + " " + std::to_string(expected));
    }
}

TEST_F(Lobby, TheChapterTotalsSumTheStoredStarsUpToTheClearedStage) {
    StageProgressStore& stars = gm->StoredStageProgress();
    // Stars are stored up to stage 150 whatever the case, so a total that ignored the clear level
    // would come out too high.
    for (int s = 1; s <= 150; ++s) stars.SetStars(s, s % 4);  // 0,1,2,3 in turn; 0 counts as none
    // The expected total, computed from the same pattern. Four stages in a row give 6, so stages 1
    // to 100 give 150; 1 to 37 give 9 * 6 + 1 = 55, and 101 to 150 give 12 * 6 + 1 + 2 = 75.
    auto sum = [](int from, int to) {
        int n = 0;
        for (int s = from; s <= to; ++s) n += s % 4;
        return n;
    };
    struct Case {
        int clear, chapter1, chapter2;
    };
    // The order matters: going from 150 back to 37 must lower the first total from 150 to 55 and
    // the second from 75 to 0. Totals that were added to, or left standing from the call before,
    // would fail here.
    for (const Case c : {Case{0, 0, 0}, Case{100, sum(1, 100), 0}, Case{150, sum(1, 100), sum(101, 150)},
                         Case{37, sum(1, 37), 0}}) {
        SCOPED_TRACE(c.clear);
        gm->SetiClearLevel(c.clear);
        ui->StarTotal100();
        EXPECT_EQ(gm->StarTotal_100Stage[0], c.chapter1);
        EXPECT_EQ(gm->StarTotal_100Stage[1], c.chapter2);
        EXPECT_EQ(gm->StarTotal_100Stage[2], 0);
    }
}

TEST_F(Lobby, AFinishedEpisodeFillsTheGaugeThenEmptiesItAfterSevenTenths) {
    // Stage 20 closes an episode of ten, while the stored progress still says 7. The bar therefore
    // has to run from 0.7 up to full before it can empty.
    gm->SetEpProgressValue(7);
    gm->SetiClearLevel(20);
    Bar()->SetValue(0.7f);
    ui->UpdateEpProgressBar();
    ASSERT_TRUE(lobby.run->RunUntil([&] { return Bar()->Value() >= 0.999f; }, 120));
    lobby.run->RunFrames(1);
    // The stored progress is already 0 while the bar still shows full; only the bar waits.
    EXPECT_EQ(gm->EpProgressValue(), 0);
    // The two waits lie on either side of the 0.7 seconds: after 0.5 the bar is still full, after
    // 0.8 it is empty.
    lobby.run.RunSeconds(0.5);
    EXPECT_GE(Bar()->Value(), 0.999f) << "full for 0.7 s";
    lobby.run.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Bar()->Value(), 0.0f);
    EXPECT_EQ(gm->EpProgressValue(), 0);
}

TEST_F(Lobby, AtTheLastStageTheFullGaugeStays) {
    gm->SetiClearLevel(gm->miMaxStageNo);
    // The case needs a last stage that closes an episode. With any other number the gauge would
    // have no reason to fill up.
    ASSERT_EQ(gm->miMaxStageNo % 10, 0);
    gm->SetEpProgressValue(7);
    Bar()->SetValue(0.7f);
    ui->UpdateEpProgressBar();
    // Far longer than the 0.7 seconds after which a finished episode empties the bar, so a bar
    // still full now is one that stays.
    lobby.run.RunSeconds(3);
    EXPECT_GE(Bar()->Value(), 0.999f);
    // At the last stage the stored progress ends at 1, where an episode finished earlier leaves 0.
    EXPECT_EQ(gm->EpProgressValue(), 1);
}

TEST_F(Lobby, ABarAboveItsTargetDoesNotFall) {
    gm->SetiClearLevel(3);
    gm->SetEpProgressValue(9);
    ui->UpdateEpProgressBar();  // the bar starts at 0.9, its target is 0.3
    lobby.run.RunSeconds(1);
    // Only the bar keeps its old height. The stored progress and the label do move to the three
    // stages cleared of ten.
    EXPECT_NEAR(Bar()->Value(), 0.9f, 1e-4);
    EXPECT_EQ(gm->EpProgressValue(), 3);
    EXPECT_EQ(ui->gauge_ProgressLabel->Text(), "3 / 10");
}

TEST(LobbyTexts, TheSpinCountdownReadsHoursAndMinutes) {
    // 3725 seconds are one hour, two minutes and five seconds; the rest below a minute is dropped.
    // In the same way 86399 stays at 23 hours and 59 minutes and is not rounded up to a full day.
    EXPECT_EQ(LobbyUI::SpinTimeText(3725), "01H  02M");
    EXPECT_EQ(LobbyUI::SpinTimeText(86399), "23H  59M");
    EXPECT_EQ(LobbyUI::SpinTimeText(0), "00H  00M");
}

TEST(LobbyTexts, TheCoinRollDrawsBetweenOrderedBoundsAndShowsEqualOnes) {
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    engine::Random::InitState(11);
    // Equal bounds leave nothing to draw between, and the value itself comes back.
    EXPECT_EQ(LobbyUI::RollValue(250, 250), 250);
    for (int i = 0; i < 200; ++i) {
        // The larger bound may come first: both calls draw from 100 up to 139, as the upper bound
        // is left out.
        const int up = LobbyUI::RollValue(100, 140), down = LobbyUI::RollValue(140, 100);
        EXPECT_GE(up, 100);
        EXPECT_LT(up, 140);
        EXPECT_GE(down, 100);
        EXPECT_LT(down, 140);
    }
}

TEST_F(Lobby, TheCoinLabelRollsUpToTheBalanceAndEndsOnIt) {
    // The rolled value starts out level with the balance. The checks below read iCoin again after
    // the call, so they hold whatever amount the call adds.
    gm->SetiCoinDiff(gm->iCoin());
    ui->AddGoldAfterADs();
    EXPECT_EQ(gm->iCoinDiff(), gm->iCoin());
    lobby.run.RunSeconds(2);
    EXPECT_EQ(ui->sCoin->Text(), std::to_string(gm->iCoin()));
    EXPECT_GT(gm->iAdTime, 0);
}

// ---- The stage grid ----

StageItem* CellOf(int stage) {
    // Returns null when the stage is scrolled out of view or belongs to another chapter, so
    // callers check the result before they use the cell.
    for (StageItem* item : GameObject::FindObjectsOfType<StageItem>())
        if (item->GetGameObject()->ActiveInHierarchy() && item->mStageItemData.miNo == stage) return item;
    return nullptr;
}

TEST_F(Lobby, TheGridShowsTheNextStageWithItsPictureAndLockedPicturesBeyond) {
    // Stage 9 is cleared and 10 is next, which puts the three kinds of cell on one screen:
    // cleared, current and locked. Stages 10 and 20 are also multiples of ten, and those carry a
    // picture.
    gm->SetiClearLevel(9);
    gm->SetRecentStageNum(10);
    Lobby_ScrollView* lists = ui->mListObj->GetComponent<Lobby_ScrollView>();
    // Opens the lists by direct calls, in the order in which a player would pass through them.
    lists->Show_ChapterList();
    lists->Show_StageList(1);
    lobby.run->RunFrames(2);
    StageItem* ten = CellOf(10);
    StageItem* eleven = CellOf(11);
    StageItem* twenty = CellOf(20);
    ASSERT_TRUE(ten && eleven && twenty);
    EXPECT_EQ(ten->mImg_Lock->SpriteName(), "StageItem_Now");
    EXPECT_TRUE(ten->mImg_Episode_Lock->GetGameObject()->ActiveSelf());
    // The picture's name holds the stage number padded to four digits, and a stage still locked
    // adds "_lock", as stage 20 shows below. A cell with a picture hides its number label.
    EXPECT_EQ(ten->mImg_Episode_Lock->SpriteName(), "Stage_0010");
    EXPECT_FALSE(ten->mLab_No->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(eleven->mStageItemData.mbLock);
    EXPECT_EQ(eleven->mImg_Lock->SpriteName(), "StageItem_Lock");
    EXPECT_TRUE(eleven->mLab_No_Lock->GetGameObject()->ActiveSelf());
    EXPECT_EQ(twenty->mImg_Episode_Lock->SpriteName(), "Stage_0020_lock");
    EXPECT_FALSE(twenty->mLab_No_Lock->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CellOf(9)->mImg_Lock->SpriteName(), "StageItem_Icon");
}

TEST(LobbyGrid, TheGridScrollsToTheRowOfTheRecentStage) {
    struct Case {
        int recent, index, position, scrollTo;
    };
    // The position is the recent stage's place in the hundred that ends at index, less 2: 57 gives
    // 55, and 150 in the hundred ending at 200 gives 48. A stage before that hundred gives 0, its
    // last stage or a later one gives 100. The scroll target lies 10 lower, but 3 stays 3.
    for (const Case c : {Case{57, 100, 55, 45}, Case{5, 100, 3, 3}, Case{100, 100, 100, 90},
                         Case{250, 100, 100, 90}, Case{50, 300, 0, 0}, Case{150, 200, 48, 38}}) {
        SCOPED_TRACE(c.recent);
        const auto s = StageisOneHundred::ScrollFor(c.recent, c.index);
        EXPECT_EQ(s.stagePosition, c.position);
        EXPECT_EQ(s.scrollTo, c.scrollTo);
    }
}

TEST(LobbyGrid, TheChapterListScrollsAtMostToItsLastFourRows) {
    struct Case {
        int recent, chapters;
        float y;
    };
    // One row is 285 high and the rows above the recent chapter scroll away. Stage 450 is in
    // chapter 5, so four rows make 1140; with 6 chapters the limit is (6 - 4) * 285 = 570. Stage
    // 100 still belongs to chapter 1 and gives 0, and lists of four rows or fewer do not scroll.
    for (const Case c : {Case{450, 6, 570}, Case{450, 8, 1140}, Case{750, 8, 1140}, Case{450, 4, 0},
                         Case{150, 6, 285}, Case{100, 6, 0}, Case{200, 8, 285}, Case{1, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.recent) + " of " + std::to_string(c.chapters));
        EXPECT_FLOAT_EQ(ChapterScrollView::ScrollY(c.recent, c.chapters), c.y);
    }
}

TEST(LobbyGrid, TheBannersFocusTheChapterBeforeTheRecentStage) {
    // Banners count from 0. Stage 250 lies in the third chapter, so the one before it is banner 1;
    // stage 50 has no chapter before it and stays at 0.
    EXPECT_EQ(TestItem::FocusBanner(50), 0);
    EXPECT_EQ(TestItem::FocusBanner(150), 0);
    EXPECT_EQ(TestItem::FocusBanner(250), 1);
}

TEST(LobbyGrid, OnlyRowsNamedWordAndNumberPickAChapter) {
    struct Case {
        const char* name;
        int chapter;
    };
    // 0 stands for a row that picks no chapter. A name needs a word, one underscore and a bare
    // number: "_3" lacks the word, "a_3_4" has a second underscore and "Chapter_-2" a sign.
    for (const Case c :
         {Case{"Chapter_3", 3}, Case{"Row_12", 12}, Case{"Chapter_x", 0}, Case{"Chapter", 0}, Case{"_3", 0},
          Case{"a_3_4", 0}, Case{"Chapter_", 0}, Case{"Chapter_-2", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lobby_ScrollView::ChapterOfRow(c.name), c.chapter);
    }
}

TEST_F(Lobby, AReusedCellThatShowedAPictureShowsTheNextNumberWithout) {
    Lobby_ScrollView* lists = ui->mListObj->GetComponent<Lobby_ScrollView>();
    lists->Show_ChapterList();
    lists->Show_StageList(1);
    lobby.run->RunFrames(2);
    StageItem* cell = CellOf(1);
    ASSERT_NE(cell, nullptr);
    // The values are the zero-based position, the lock, the stage number and the stars. Stage 10
    // brings up the picture and three stars, which the data for stage 15 then has to clear away
    // from the same cell.
    cell->UpdateData({9, false, 10, 3});
    ASSERT_TRUE(cell->mImg_Episode_Lock->GetGameObject()->ActiveSelf());
    cell->UpdateData({14, false, 15, 1});
    EXPECT_FALSE(cell->mImg_Episode_Lock->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cell->mLab_No->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cell->mLab_No->Text(), "15");
    // Counts the stars left on: two of the three from the previous data must have been switched
    // off again.
    int shownStars = 0;
    for (auto& star : cell->mStars) shownStars += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownStars, 1);
}

TEST_F(Lobby, CellsPastTheLastShippedStageShowLockedAndNeverOpen) {
    const int last = gm->miMaxStageNo;
    // The grid of the chapter the next stage would belong to: the last shipped chapter's when it is
    // still being filled, else the one after it.
    const int chapter = last / 100 + 1;
    const int inChapter = last - (chapter - 1) * 100;
    gm->SetiClearLevel(last);
    gm->SetRecentStageNum(last);
    Lobby_ScrollView* lists = ui->mListObj->GetComponent<Lobby_ScrollView>();
    lists->Show_ChapterList();
    lists->Show_StageList(chapter);
    StageisOneHundred* grid = lobby.Find("ListObj/StageList")->GetComponent<StageisOneHundred>();
    // Guards the index below. inChapter is also the zero-based place of the first stage past the
    // end: 50 means row 10, column 0, which is stage 251 in the third chapter.
    ASSERT_GT(grid->mRows.size(), static_cast<size_t>(inChapter / 5));
    const StageItemData& beyond =
        grid->mRows[static_cast<size_t>(inChapter / 5)].stageItemDatas[static_cast<size_t>(inChapter % 5)];
    EXPECT_EQ(beyond.miNo, last + 1);
    EXPECT_TRUE(beyond.mbLock);
    EXPECT_EQ(gm->mStageTable->Get(last + 1), nullptr) << "no row made for it";
    // No cell shows the last stage when it belongs to the chapter before this grid, or when it is
    // scrolled out of view. Any cell will do then, since it is given new data next.
    StageItem* cell = CellOf(last);
    if (!cell && !GameObject::FindObjectsOfType<StageItem>().empty())
        cell =
            GameObject::FindObjectsOfType<StageItem>().front();  // a cell of the grid, to show the next stage
    ASSERT_NE(cell, nullptr);
    // The cell gets its data and its click by direct calls, so the result depends neither on the
    // scroll position nor on the hit test.
    cell->UpdateData(beyond);
    engine::LogCapture log;
    cell->ClickItem();
    lobby.run->RunFrames(2);
    EXPECT_FALSE(Logged(log, "ShowStartPopup"));
}

TEST_F(Lobby, TheBannerSelectorLeadsFromAChapterBannerToItsGridAndBack) {
    StageSellect* selector = ui->mListObj->GetComponent<StageSellect>();
    ASSERT_NE(selector, nullptr);
    gm->SetiClearLevel(3);
    ui->StarTotal100();
    selector->OnEpisodeClick();
    lobby.run->RunFrames(2);
    EXPECT_TRUE(selector->PanelAtive());
    TestItem* banners = lobby.Find("ListObj/EpisodeSellect")->GetComponent<TestItem>();
    // Rounds up to whole hundreds: 250 stages give 3 banners, and so do 300.
    ASSERT_EQ(banners->Stage100, (gm->miMaxStageNo + 99) / 100) << "a banner for each chapter begun";
    EpisodeBennerVer* banner = GameObject::FindObjectOfType<EpisodeBennerVer>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->EpisodeIndex, 1);
    banner->UpdateData({31});  // past the 30 totals: no read outside them
    EXPECT_EQ(banner->StarLabel->Text(), " X 0");
    // Puts the banner back on the first chapter, so that the click leads to a grid that exists.
    banner->UpdateData({1});
    banner->Click();
    EXPECT_TRUE(lobby.Find("ListObj/StageList")->ActiveSelf());
    EXPECT_FALSE(lobby.Find("ListObj/EpisodeSellect")->ActiveSelf());
    // The selector's back key answers false when it had something to close and true when nothing
    // was open. Each call goes one level back: from the grid to the banners, then to the closed
    // selector.
    EXPECT_FALSE(selector->OnBackKey_StageSellect());  // back to the banners
    EXPECT_TRUE(lobby.Find("ListObj/EpisodeSellect")->ActiveSelf());
    EXPECT_FALSE(selector->OnBackKey_StageSellect());  // banners and backdrop closed
    EXPECT_FALSE(selector->PanelAtive());
    EXPECT_TRUE(selector->OnBackKey_StageSellect()) << "nothing was open";
}

TEST_F(Lobby, TheCharactersAreFiveLayersThatTheirControllersDrive) {
    const std::string dir = "tarsel_texture/character_illust/illust_motion/";
    struct Side {
        GameObject* object;
        const char* character;
    } sides[] = {{ui->lobbyPlayerLeft.Get(), "tavrin"}, {ui->lobbyPlayerRight.Get(), "nerel"}};
    // The layers of a picture: each texture's name, "-" before a hidden layer.
    auto look = [&](ChMotionController& c) {
        std::string out;
        for (const auto& part : c.parts) {
            auto* texture = part.Get() ? part->GetComponent<engine::ui::UITexture>() : nullptr;
            if (!texture) return std::string("no texture widget");
            const std::string& path = texture->TexturePath();
            out += (out.empty() ? "" : " ") + std::string(part->ActiveSelf() ? "" : "-") +
                   (path.rfind(dir, 0) == 0 ? path.substr(dir.size()) : path);
        }
        return out;
    };
    // The steps build on each other and must keep their order. The last reset hides the right
    // character's fifth layer but leaves it with the texture that "Shy" gave it, hence "-red_02"
    // where the first look had "-red_01".
    const struct {
        int side;
        const char* motion;  // none: the reset
        const char* look;
    } steps[] = {
        {0, nullptr, "tavrin_body_01 tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -tavrin_sweat_01"},
        {1, nullptr, "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 -red_01"},
        {0, "Laugh", "tavrin_body_02 tavrin_hand_05 tavrin_mouse_03 tavrin_eye_06 -tavrin_sweat_01"},
        {0, "Worry", "tavrin_body_01 tavrin_hand_01 tavrin_mouse_05 tavrin_eye_04 tavrin_sweat_01"},
        {1, "Shy", "nerel_body_01 nerel_hand_00 nerel_mouse_02 nerel_eye_07 red_02"},
        // A portrait motion is the stage's: the lobby picture keeps its look.
        {1, "sd_Laugh", "nerel_body_01 nerel_hand_00 nerel_mouse_02 nerel_eye_07 red_02"},
        {0, nullptr, "tavrin_body_01 tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -tavrin_sweat_01"},
        {1, nullptr, "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 -red_02"},
    };
    for (const auto& step : steps) {
        const Side& side = sides[step.side];
        ASSERT_NE(side.object, nullptr);
        auto* controller = side.object->GetComponent<ChMotionController>();
        ASSERT_NE(controller, nullptr) << side.character;
        for (const auto& part : controller->parts) {
            ASSERT_NE(part.Get(), nullptr) << side.character;
            // A layer must hang directly below its own character, which catches a controller wired
            // to the other side's parts.
            EXPECT_EQ(part->Parent(), side.object) << side.character;
        }
        if (step.motion)
            controller->ChangeMotion(side.character, step.motion);
        else if (&step != &steps[0] && &step != &steps[1])
            controller->ResetMotion(side.character);
        EXPECT_EQ(look(*controller), step.look)
            << side.character << " " << (step.motion ? step.motion : "reset");
        // What the layers hold is what is drawn.
        lobby.run->RunFrames(1);
        for (const auto& part : controller->parts) {
            if (!part->ActiveSelf()) continue;
            EXPECT_GE(lobby.run.CountDrawn(part->GetComponent<engine::ui::UITexture>()->TexturePath()), 1u)
                << side.character << " " << (step.motion ? step.motion : "reset");
        }
    }
    // A tap anywhere on a character still reaches the talk manager.
    ASSERT_TRUE(lobby.Click("Characters/player_right"));
    EXPECT_EQ(talk.calls, std::vector<std::string>{"RightClickCheck"});
}

// The story ships three chapters: once the third is reached the list opens all three by name and keeps
// the rows of chapters 4 to 6 shut.
TEST_F(Lobby, TheChapterListOpensTheThreeChaptersOfTheStory) {
    ASSERT_NE(TableReader::Instance(), nullptr);
    EXPECT_EQ(TableReader::Instance()->TotalChapterNum(), 3);
    // Only the chapter number is raised, not the clear level: it is the number that opens the rows
    // here.
    gm->SetInt_ChapterNumber(3);
    ui->mListObj->GetComponent<Lobby_ScrollView>()->Show_ChapterList();
    lobby.run->RunFrames(2);
    std::vector<ScrollObject*> rows = GameObject::FindObjectsOfType<ScrollObject>();
    // The list has six rows although the story has three chapters, so the loop meets both kinds.
    ASSERT_EQ(rows.size(), 6u);
    for (ScrollObject* row : rows) {
        const int c = row->indexNo;
        const bool open = c >= 1 && c <= 3;
        // A shut row shows question marks in place of its name, and exactly one of its two images
        // is on.
        EXPECT_EQ(row->ChapterName_Label->Text(),
                  open ? LM::GetMsg("ChapterName_" + std::to_string(c)) : " ? ? ? ")
            << c;
        EXPECT_EQ(row->ChapterImg_On->ActiveSelf(), open) << c;
        EXPECT_EQ(row->ChapterImg_Off->ActiveSelf(), !open) << c;
    }
}

}  // namespace
