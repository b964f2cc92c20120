// The gallery and the picture viewer through the running game: the charging of a stored backlog (one
// block a frame, or all at once after the skip catcher), the chapter gate and its catch-up, the top
// level, short lists, the lines' taps, and the viewer's typing, reward and close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EntryRun.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/lobby/GalleryItem.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "game/lobby/Panel_Picture.h"
#include "support/SoundTap.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {

using engine::GameObject;

// A missing label gives a text that no expected value matches, so the test reports it and goes on.
std::string Text(const engine::Ref<engine::ui::UILabel>& label) {
    return label ? label->Text() : std::string("(none)");
}

// A null reference counts as hidden. The object's own flag is read, so a hidden parent does not
// change the answer.
bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->ActiveSelf();
}

// The gallery tests share this profile setup. gm and the panels are plain pointers into the
// current run and must be fetched again after a restart.
struct GalleryRun : ::testing::Test {
    EntryRun e;
    GameManager* gm = nullptr;

    void SetUp() override {
        ASSERT_TRUE(e.Start());
        e.RunSeconds(3);
        CloseAll();
        gm = e.Hub();
        gm->SetInt_Tutorial_Gallery(1);  // its first-visit talk seen
    }
    void CloseAll() { e.CloseToLobby(); }
    // Counts 10 and 30 for levels 1 and 2, 5 after; every picture in chapter 1 unless a case says.
    void Profile(int now, int past, int pastBlock, int plus, int chapter = 1) {
        for (int k = 0; k < 18; ++k) {
            // LevelToCount is indexed by the level itself, which starts at 1, while the chapter
            // table is indexed by the picture, which starts at 0. Level 1 therefore belongs to
            // picture 0.
            gm->LevelToCount[k] = k == 1 ? 10 : k == 2 ? 30 : 5;
            gm->Picture_Chapter[k] = 1;
        }
        gm->SetInt_ChapterNumber(chapter);
        gm->NowLevel = now;
        // A picture index is one below its level, here and for the past pair. The two must be set
        // together, or the gallery would start from a state that play does not produce.
        gm->PictureLevel = now - 1;
        gm->PastLevel = past;
        gm->PicturePastLevel = past - 1;
        gm->DisBlockPastBlock = pastBlock;
        gm->Plus_DisBlock = plus;
        // The fields above were written directly, so they are stored here one by one. The stored
        // values then agree with memory when a test reads the preferences.
        gm->SaveDisBlockNowLevel();
        gm->SavePictureLevel();
        gm->SaveDisBlockPastLevell();
        gm->SavePicturePastLevel();
        gm->SaveDisBlockPastBlock();
        gm->SavePlusDisBlock();
    }
    // No frame runs here. The caller gets the panel right after its opening step and can watch the
    // charging from its first frame.
    Panel_GalleryUI* Open() {
        gm->ShowPanel_Gallery();
        return gm->OpenPicture.Get();
    }
    // Frames until the charging lets the panel go.
    int Charge(Panel_GalleryUI* g, int max = 4000) {
        int frames = 0;
        // A null panel gives 0 frames. The bound of 4000 ends the loop when the lock is never
        // released, so the caller fails on its own checks instead of hanging.
        while (g && g->BackKeyLock && frames < max) {
            e.Run().RunFrames(1);
            ++frames;
        }
        return frames;
    }
    // A missing line gives false, the same as an open one, so tests that expect open lines also
    // check that the lines exist.
    bool Locked(Panel_GalleryUI* g, int i) {
        GalleryItem* line = g->Line(i);
        return line && Shown(line->Lock);
    }
    bool NewMark(Panel_GalleryUI* g, int i) {
        GalleryItem* line = g->Line(i);
        return line && Shown(line->NewLabel);
    }
};

struct Gallery : GalleryRun {};
struct PictureViewer : GalleryRun {
    // The focus is read right after the call and the frame runs afterwards. The result is null
    // when something other than a picture panel is on top.
    Panel_Picture* View(int picture) {
        gm->ShowPanel_Picture(picture, false);
        GameObject* top = gm->PeekUIFocus();
        e.Run().RunFrames(1);
        return top ? top->GetComponent<Panel_Picture>() : nullptr;
    }
    // The same collider finishes a text, hides the reward popup or closes the viewer, depending on
    // what is on screen. A failed assertion leaves this helper and not the calling test.
    void Tap(Panel_Picture* v) {
        ASSERT_TRUE(e.Run().Click(v->CloseColl.Get()));
        e.Run().RunFrames(2);
    }
};

TEST_F(Gallery, ChargingCases) {
    // The now values follow what has been earned and the past values what has been unveiled. The
    // ranges of frames tell charging block by block from a skip that finishes at once.
    struct Case {
        const char* name;
        int now, past, pastBlock, plus;
        int skipAfter;  // phase-B steps before a tap on the skip catcher; -1: none
        int endNow, endPast, endBlock;
        int levelUpSounds;
        int minFrames, maxFrames;
        const char* nowLabel;
        const char* countLabel;
        float fill;
    };
    // With 25 pending, level 1 takes 10 and 15 of 30 remain at level 2, so the gauge stands at
    // 0.5. In the four-level case 4 + 50 = 54 blocks lose 10, 30, 5 and 5, which leaves 4 of 5 at
    // level 5, or 0.8.
    const std::vector<Case> cases = {
        {"the first visit", 1, 1, 0, 0, -1, 1, 1, 0, 0, 0, 2, "0", "10", 0.0f},
        {"25 pending, counts 10 and 30", 1, 1, 0, 25, -1, 2, 2, 15, 1, 25, 27, "15", "30", 0.5f},
        {"the same backlog skipped after one step", 1, 1, 0, 25, 1, 2, 2, 15, 0, 2, 6, "15", "30", 0.5f},
        {"a backlog over four levels skipped", 1, 1, 4, 50, 0, 5, 5, 4, 0, 1, 5, "4", "5", 0.8f},
        {"the top level drops what is pending", 18, 18, 3, 40, -1, 18, 18, 0, 0, 0, 2, "Max", "Max", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile(c.now, c.past, c.pastBlock, c.plus);
        // Pictures up to the present level start with their new flag set and the rest without. A
        // flag found later on a higher picture was therefore set by this charging.
        for (int k = 0; k < 18; ++k) gm->SavePictureIsNewData(k < c.now ? 1 : 0, k);
        SoundTap sounds(e.Run().Engine(), {"Effect_Gallery_LevelUp", "Effect_ButtonNormal"});
        engine::LogCapture log;
        Panel_GalleryUI* g = Open();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->LinePr.size(), 18u);
        int frames = 0;
        // The lock is asserted before the tap, because a skip after the charging has ended would
        // prove nothing. The frames already run count towards the total.
        if (c.skipAfter >= 0) {
            e.Run().RunFrames(c.skipAfter);
            frames += c.skipAfter;
            ASSERT_TRUE(g->BackKeyLock);
            EXPECT_TRUE(Shown(g->SkipColl));
            ASSERT_TRUE(e.Run().Click(g->SkipColl.Get()));
        }
        frames += Charge(g);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        e.RunSeconds(1);  // the unveils' fades
        EXPECT_EQ(gm->NowLevel, c.endNow);
        EXPECT_EQ(gm->PictureLevel, c.endNow - 1);
        EXPECT_EQ(gm->PastLevel, c.endPast);
        EXPECT_EQ(gm->DisBlockPastBlock, c.endBlock);
        EXPECT_EQ(gm->Plus_DisBlock, 0);
        // The stored level, block and pending count must match memory; a pending count left in
        // storage would be charged a second time after a restart.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("DisBlockNowLevel"), c.endNow);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("DisBlockPastBlock"), c.endBlock);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Plus_DisBlockSave"), 0);
        // Charging plays the sound when it passes a level. A skip reaches the same end without it,
        // hence 1 for the full run and 0 for the skipped ones.
        EXPECT_EQ(sounds.Played("Effect_Gallery_LevelUp"), c.levelUpSounds);
        EXPECT_EQ(Text(g->NowCount), c.nowLabel);
        EXPECT_EQ(Text(g->LevelUpCount), c.countLabel);
        EXPECT_EQ(Text(g->LevelNumber), std::to_string(c.endNow));
        EXPECT_FLOAT_EQ(g->GageSprite->fillAmount, c.fill);
        EXPECT_FALSE(Shown(g->SkipColl));
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(Locked(g, i), i >= c.endPast) << "line " << i;
            EXPECT_EQ(NewMark(g, i), i < c.endPast) << "line " << i;
            EXPECT_EQ(gm->PictureA[i], i < c.endNow ? 1 : 0) << "picture " << i;
        }
        EXPECT_TRUE(log.Contains("Start Saving")) << "every opening ends with a cloud save";
        // Each case closes its panel, so the next one opens a new gallery on the profile it has
        // just written.
        g->OnClickCloseBtn();
        e.RunSeconds(0.5);
        EXPECT_EQ(gm->OpenPicture.Get(), nullptr);
    }
}

TEST_F(Gallery, AGatedPictureIsEarnedBehindItsLockAndUnveiledOnePerFrameOnceTheChapterRises) {
    Profile(1, 1, 0, 12);
    // Picture 0 stays in chapter 1 and the others need chapter 2, while the profile is at chapter
    // 1. Level 2 can thus be earned but not unveiled.
    for (int k = 1; k < 18; ++k) gm->Picture_Chapter[k] = 2;
    // A copy of the text is taken before the picture is earned, so the check below can show that
    // the date was written by the charging.
    const std::string unset = gm->SaveJsonData()[1];
    Panel_GalleryUI* g = Open();
    Charge(g);
    e.RunSeconds(1);
    // Of the 12 blocks 10 finish level 1 and 2 carry over. The earned level rises to 2 while the
    // unveiled one waits at 1 for the chapter.
    EXPECT_EQ(gm->NowLevel, 2);
    EXPECT_EQ(gm->PastLevel, 1);
    EXPECT_EQ(gm->DisBlockPastBlock, 2);
    EXPECT_EQ(gm->PictureA[1], 1) << "earned: its new mark";
    // The date comes from the manual clock, which EntryRun sets to 1 June 2024.
    EXPECT_EQ(gm->SaveJsonData()[1], "2024. 06. 01");
    EXPECT_NE(unset, gm->SaveJsonData()[1]);
    // Behind the gate the line keeps its lock and hides its new mark, although the picture's flag
    // is already set.
    EXPECT_TRUE(Locked(g, 1));
    EXPECT_FALSE(NewMark(g, 1));
    EXPECT_TRUE(g->Line(1)->BoxLock->ActiveSelf()) << "the chapter tag shows";
    g->OnClickCloseBtn();
    e.RunSeconds(0.5);

    // Four more levels behind the gate, then the chapter is reached: one unveil an end of frame.
    Profile(6, 1, 0, 0, 2);
    // Profile has put every picture back into chapter 1, so the gate has to be set again after
    // each call.
    for (int k = 1; k < 18; ++k) gm->Picture_Chapter[k] = 2;
    for (int k = 0; k < 6; ++k) gm->SavePictureIsNewData(1, k);
    g = Open();
    EXPECT_EQ(gm->PastLevel, 2) << "the first step runs as the panel opens";
    std::vector<int> past;
    // The level is noted after each frame. Opening has moved it from 1 to 2, four frames bring 3,
    // 4, 5 and 6, and the fifth finds nothing left and releases the lock, which is why 6 appears
    // twice.
    while (g->BackKeyLock) {
        e.Run().RunFrames(1);
        past.push_back(gm->PastLevel);
    }
    EXPECT_EQ(past, (std::vector<int>{3, 4, 5, 6, 6}));
    e.RunSeconds(1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Locked(g, i)) << i;
    EXPECT_TRUE(Locked(g, 6));
    EXPECT_EQ(gm->LookPicture[5], 1) << "the newest replayed its unveil";
}

TEST_F(Gallery, TapsOnLockedOrChargingLinesOnlyPlayTheSound) {
    // Seven levels earned and one unveiled give a catch-up of several frames, long enough for a
    // tap to land while it runs.
    Profile(7, 1, 0, 0, 2);
    for (int k = 1; k < 18; ++k) gm->Picture_Chapter[k] = 2;
    for (int k = 0; k < 7; ++k) gm->SavePictureIsNewData(1, k);
    SoundTap sounds(e.Run().Engine(), {"Effect_ButtonNormal"});
    Panel_GalleryUI* g = Open();
    e.Run().RunFrames(1);
    ASSERT_TRUE(g->BackKeyLock) << "the catch-up still runs";
    ASSERT_TRUE(e.Run().Click(g->Line(0)->GetGameObject()));
    e.Run().RunFrames(1);
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 1);
    EXPECT_EQ(gm->PeekUIFocus(), g->GetGameObject());
    Charge(g);
    e.RunSeconds(1);
    ASSERT_TRUE(Locked(g, 9));
    ASSERT_TRUE(e.Run().Click(g->Line(9)->GetGameObject()));
    e.Run().RunFrames(2);
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 2);
    EXPECT_EQ(gm->PeekUIFocus(), g->GetGameObject());
    // The back key waits for the charging too; then it closes.
    ASSERT_TRUE(e.Run().Click(g->Line(2)->GetGameObject()));
    e.Run().RunFrames(2);
    ASSERT_NE(gm->PeekUIFocus(), nullptr);
    EXPECT_EQ(gm->PeekUIFocus()->Name(), "Panel_Picture");
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 3);
}

TEST_F(Gallery, ShortOrMissingDateFilesAndARefusedCountStillShowEighteenLines) {
    const std::filesystem::path dir = e.data.Path();
    { std::ofstream(dir / "PictureUnLockDateData.json") << R"(["2024. 05. 01", "x"])"; }
    // One date file is now too short and holds a text that is no date, and the other is gone. The
    // restart has to bring both lists to 18 entries all the same.
    std::filesystem::remove(dir / "PictureGetRewardDateData.json");
    e.Stop();
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    CloseAll();
    // The old manager ended with the stopped run, so the pointer has to be renewed before the
    // profile is written.
    gm = e.Hub();
    ASSERT_EQ(gm->SaveJsonData().size(), 18u);
    ASSERT_EQ(gm->SaveJsonReword().size(), 18u);
    // Profile fills LevelToCount, so it must run before the count is set to 0 below.
    Profile(1, 1, 0, 3);
    gm->LevelToCount[1] = 0;  // as a refused row leaves a table: the gallery guards its division anyway
    Panel_GalleryUI* g = Open();
    ASSERT_NE(g, nullptr);
    Charge(g);
    e.RunSeconds(1);
    EXPECT_EQ(g->LinePr.size(), 18u);
    for (int i = 0; i < 18; ++i) ASSERT_NE(g->Line(i), nullptr) << i;
    EXPECT_EQ(g->Line(17)->GetGameObject()->Name(), "PictureLine_17");
    EXPECT_EQ(gm->NowLevel, 2) << "a count below 1 takes one block";
    // Level 1 takes a single block instead of dividing by zero, so 3 - 1 = 2 blocks remain at
    // level 2.
    EXPECT_EQ(gm->DisBlockPastBlock, 2);
}

TEST_F(PictureViewer, TheFirstViewTypesTheThreeTextsAndEachTapCompletesOnlyTheCurrentOne) {
    Profile(1, 1, 0, 0);
    gm->SavePictureIsLookData(1, 0);
    Panel_GalleryUI* g = Open();
    Charge(g);
    e.RunSeconds(1);
    // The flag is set again just before the viewer opens, so the test does not depend on what the
    // gallery's own opening did with it.
    gm->SavePictureIsLookData(1, 0);
    Panel_Picture* v = View(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gm->LookPicture[0], 0) << "spent at opening";
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("PictureIsLookData_00"), 0);
    const std::string date = gm->SaveJsonData()[0];
    // Four frames are enough for the typing to be under way and too few for the whole date.
    e.Run().RunFrames(4);
    const std::string partial = Text(v->Time_Date);
    EXPECT_LT(partial.size(), date.size());
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix. An empty text would pass as well.
    EXPECT_EQ(date.rfind(partial, 0), 0u) << "a prefix of the date";
    Tap(v);
    EXPECT_EQ(Text(v->Time_Date), date);
    // The tap that completes the date must not complete the caption too, so the caption is still
    // shorter than its full text.
    EXPECT_LT(Text(v->Ment_Data).size(), v->MentString.size()) << "the caption types from its start";
    Tap(v);
    EXPECT_EQ(Text(v->Ment_Data), v->MentString);
    // The flag is still 1 while the interview types. The third tap completes that text and brings
    // it to 0, after which a tap closes the viewer.
    EXPECT_EQ(v->NowSKipboolActive, 1);
    Tap(v);
    EXPECT_EQ(Text(v->Interview_Data), v->InterviewString);
    EXPECT_EQ(v->NowSKipboolActive, 0);
    EXPECT_EQ(gm->PeekUIFocus(), v->GetGameObject());
    Tap(v);
    e.RunSeconds(0.5);
    EXPECT_EQ(gm->PeekUIFocus(), g->GetGameObject()) << "the fourth tap closes";

    // The second view shows everything at once; one tap closes.
    v = View(0);
    // The first view has spent the flag, so nothing is typed this time and two frames are enough
    // to read the full texts.
    e.Run().RunFrames(2);
    EXPECT_EQ(Text(v->Time_Date), date);
    EXPECT_EQ(Text(v->Ment_Data), v->MentString);
    EXPECT_EQ(Text(v->Interview_Data), v->InterviewString);
    Tap(v);
    e.RunSeconds(0.5);
    EXPECT_EQ(gm->PeekUIFocus(), g->GetGameObject());
}

TEST_F(PictureViewer, TheInterviewJoinsSpeakersAndLinesAndAShortCommentTableShowsNone) {
    ASSERT_GE(gm->GalleryMentData.size(), 1u);
    const std::string text = Panel_Picture::InterviewText(0);
    const auto& row = gm->GalleryMentData[0];
    // The interview must begin with the first speaker and line followed by an empty line; the
    // second pair is searched for anywhere in the text.
    EXPECT_EQ(text.rfind(TableText(row->Who01()) + TableText(row->Ment01()) + "\n\n", 0), 0u);
    EXPECT_NE(text.find(TableText(row->Who02()) + TableText(row->Ment02())), std::string::npos);
    // Two rows are left, so picture 5 has no comment row. Its interview must come out empty
    // instead of reading past the end of the table.
    gm->GalleryMentData.resize(2);
    Profile(6, 6, 0, 0);
    Panel_Picture* v = View(5);
    ASSERT_NE(v, nullptr);
    e.RunSeconds(1);
    EXPECT_EQ(v->InterviewString, "");
    EXPECT_EQ(Text(v->Interview_Data), "");
    // The caption comes from another table, so it is shown in full even without an interview.
    EXPECT_EQ(Text(v->Ment_Data), gm->Picture_Ment[5]);
}

TEST_F(PictureViewer, CollectingCreditsTheRewardOnceAndARestartKeepsItCollected) {
    Profile(1, 1, 0, 0);
    gm->SavePictureIsNewData(1, 0);
    // With the look flag at 0 the texts stand at once, so the tap after collecting meets the
    // reward popup and not a text being typed.
    gm->SavePictureIsLookData(0, 0);
    gm->RewardGold[0] = 100;
    Panel_GalleryUI* g = Open();
    Charge(g);
    e.RunSeconds(1);
    // The balance is read after the charging and right before the viewer opens, so the difference
    // below is the reward alone.
    const int coins = gm->iCoin();
    {
        SoundTap sounds(e.Run().Engine(), {"Effect_Picture_GetReward"});
        Panel_Picture* v = View(0);
        ASSERT_TRUE(Shown(v->GetReward));
        EXPECT_EQ(Text(v->BtnGoldCnt_Label), "100");
        ASSERT_TRUE(e.Run().Click(v->GetReward.Get()));
        e.Run().RunFrames(2);
        EXPECT_EQ(gm->iCoin(), coins + 100);
        EXPECT_EQ(sounds.Played("Effect_Picture_GetReward"), 1);
        EXPECT_FALSE(Shown(v->GetReward));
        EXPECT_TRUE(Shown(v->RewardPopupObj));
        EXPECT_EQ(Text(v->RewardPopupCnt_Label), "100");
        EXPECT_EQ(gm->PictureA[0], 0);
        // The entry "false" records that this picture's reward is taken. It has to change together
        // with the new flag, since both are read again after the restart.
        EXPECT_EQ(gm->SaveJsonReword()[0], "false");
        EXPECT_FALSE(NewMark(g, 0));
        // The next tap only hides the reward popup.
        Tap(v);
        EXPECT_FALSE(Shown(v->RewardPopupObj));
        EXPECT_EQ(gm->PeekUIFocus(), v->GetGameObject());
        // A direct second call gets past the hidden button and must still return 0, so it is the
        // manager that guards against paying twice.
        EXPECT_EQ(gm->GalleryCollectReward(0), 0) << "once";
        EXPECT_EQ(gm->iCoin(), coins + 100);
        EXPECT_EQ(gm->CreateJson()["PictureReward"][0], "false") << "the cloud copy";
    }

    // From here on the gallery and viewer pointers are dead; the manager and the viewer are
    // fetched again from the new run.
    e.Stop();
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    CloseAll();
    gm = e.Hub();
    EXPECT_EQ(gm->SaveJsonReword()[0], "false");
    EXPECT_EQ(gm->PictureA[0], 0);
    // The balance is neither lost nor raised by the restart, so the reward was stored and is not
    // paid again.
    EXPECT_EQ(gm->iCoin(), coins + 100);
    Panel_Picture* v = View(0);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(Shown(v->GetReward)) << "a collected picture has no reward button";
}

TEST_F(Gallery, AScenarioWithRealClicks) {
    Profile(1, 1, 0, 12);
    // Picture 0 is set up as already collected, in its flag and in the reward list. Picture 1,
    // earned with the 12 blocks, is then the only reward waiting.
    gm->SavePictureIsNewData(0, 0);
    gm->SaveJsonReword()[0] = "false";
    // The entry above was changed in memory through the returned reference, so the list is written
    // to its file separately.
    gm->SaveJsonDataRewordFile();
    gm->RewardGold[1] = 100;
    const int coins = gm->iCoin();
    LobbyUI* lobby = e.Lobby();
    ASSERT_TRUE(e.Run().Click(lobby->GetGameObject()->Find("Bottom/collection")));
    e.Run().RunFrames(2);
    Panel_GalleryUI* g = gm->OpenPicture.Get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), g->GetGameObject());
    Charge(g);
    e.RunSeconds(1);
    ASSERT_FALSE(Locked(g, 1));
    ASSERT_TRUE(e.Run().Click(g->Line(1)->GetGameObject()));
    e.Run().RunFrames(2);
    Panel_Picture* v = gm->PeekUIFocus()->GetComponent<Panel_Picture>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Pictureindex, 1);
    ASSERT_TRUE(e.Run().Click(v->GetReward.Get()));
    e.Run().RunFrames(2);
    EXPECT_EQ(gm->iCoin(), coins + 100);
    // The taps may have to hide the reward popup, complete up to three texts and close the viewer,
    // which makes five. The limit of 8 keeps a viewer that does not close from looping forever.
    for (int tap = 0; tap < 8 && gm->PeekUIFocus() == v->GetGameObject(); ++tap) {
        ASSERT_TRUE(e.Run().Click(v->CloseColl.Get()));
        e.Run().RunFrames(3);
    }
    ASSERT_EQ(gm->PeekUIFocus(), g->GetGameObject());
    e.RunSeconds(3);  // the gallery's coin label rolls up
    // The gallery stayed open beneath the viewer, so its own label has to pick up the coins
    // collected there.
    EXPECT_EQ(Text(g->UICoinLabelText), std::to_string(coins + 100));
    ASSERT_TRUE(e.Run().Click(g->GetGameObject()->Find("Bar/Bottom/home")));
    e.RunSeconds(0.5);
    EXPECT_EQ(gm->PeekUIFocus(), lobby->GetGameObject());
    EXPECT_EQ(gm->OpenPicture.Get(), nullptr);
    // The one waiting reward was collected above, so the lobby's badge must have gone out by the
    // time the gallery is left.
    EXPECT_FALSE(lobby->GalleryNewLabel->ActiveSelf()) << "no reward waits";
}

}  // namespace
