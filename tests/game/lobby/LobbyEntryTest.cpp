// The lobby's entry through the running game on a manual clock: the first start as a player meets it,
// the entry decision by the stored profile, the mended soft-lock and double advance, and the timelines
// of the episode-unlock sequence on assets with more chapters.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EntryRun.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/lobby/AttendPopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/PreReservePopup.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "support/ScopedAssets.h"

namespace {

using Strings = std::vector<std::string>;

// Clicks an object of the popup on top and gives false when nothing is on top or the path is not
// there. The target is looked up before the wait, so the popup has to stay open through that half
// second.
bool ClickIn(EntryRun& e, const std::string& path) {
    engine::GameObject* top = e.Top();
    if (!top) return false;
    engine::GameObject* target = top->Find(path);
    if (!target) return false;
    e.RunSeconds(0.5);  // the popup takes clicks once it holds the focus
    const bool ok = e.Run().Click(target);
    e.RunSeconds(0.2);
    return ok;
}

TEST(LobbyEntry, TheFirstStartMeetsTheStoryThenTheGiftThenAttendanceThenTheGreeting) {
    EntryRun e;
    // The capture starts before the game does, so an opener reached during the start is in it too.
    engine::LogCapture log;
    ASSERT_TRUE(e.Start());
    GameManager& gm = *e.Hub();
    e.RunSeconds(1);
    EXPECT_TRUE(OpenerReached(log, "ShowPanel_Dialog")) << "the opening story first";
    EXPECT_EQ(gm.Int_IsPreReserveReward(), 0) << "no gift under the story";
    // The story's close opens the gift.
    ASSERT_TRUE(e.PastOpeningScene());
    ASSERT_EQ(e.TopName(), "PreReserve_Popup");
    EXPECT_EQ(gm.Int_IsPreReserveReward(), 1);
    // A new profile's 500 coins, one of each boost and item, and the gift.
    EXPECT_EQ(gm.iCoin(), 500 + 3000);
    for (int boost : {0, 1, 2}) EXPECT_EQ(gm.GetBoostNum(boost), 1 + 3) << boost;
    EXPECT_EQ(gm.GetItemNum(0), 1 + 3);
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("AttendTime")) << "no attendance under the gift";
    EXPECT_EQ(e.talk.calls, Strings{"ResetLobbyDialogData"});
    ASSERT_TRUE(ClickIn(e, "Popup/BtnClose"));
    // The lobby holds taps for a while after the gift closes; 2.5 s covers that hold, the
    // attendance step and the greeting.
    e.RunSeconds(2.5);
    // The first day stores the moment and rewards nothing; then the greeting.
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("AttendTime"));
    EXPECT_EQ(e.talk.calls, (Strings{"ResetLobbyDialogData", "StartLobby", "greeting"}));
    EXPECT_TRUE(e.Rested());
    EXPECT_TRUE(gm.isDialog);

    // The next day's start: no story, no second gift, the attendance popup, then the greeting.
    e.clock.Advance(86400);
    // A capture of its own: the first one already holds the story's opener and would make the
    // check below fail.
    engine::LogCapture second;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(1);
    GameManager& again = *e.Hub();
    EXPECT_FALSE(OpenerReached(second, "ShowPanel_Dialog"));
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<PreReservePopup>().empty());
    // Still the 1 + 3 of the first day; a second gift would make it 7.
    EXPECT_EQ(again.GetBoostNum(0), 4) << "no second gift";
    EXPECT_EQ(again.GetBoostNum(2), 4);
    ASSERT_EQ(e.TopName(), "AttendPopup");
    // The list holds this start's calls only, and the talk has not gone past the reset while the
    // attendance popup is open.
    EXPECT_EQ(e.talk.calls, Strings{"ResetLobbyDialogData"});
    ASSERT_TRUE(ClickIn(e, "Popup/Bottom/BtnCheck"));
    e.RunSeconds(1);
    EXPECT_EQ(e.talk.calls, (Strings{"ResetLobbyDialogData", "StartLobby", "greeting"}));
    EXPECT_TRUE(e.Rested());
}

// One stored profile and what the entry has to make of it. story and comic say whether that opener
// shows up in the log; talk is the exact list of calls once the entry has come to its end.
struct EntryCase {
    const char* name;
    std::function<void(GameManager&)> profile;
    bool story;
    bool comic;
    Strings talk;
    int episode;  // after the entry
    int firstLook;
};

// Writes the same set of values for each case, so that what one entry left behind can't decide the
// next. AttendTime is set to now to keep the attendance popup out of the way. The six ints are
// told apart by position only: first access, gift, first look, result, clear level, episode.
void Profile(GameManager& gm, int firstAccess, int gift, int firstLook, int result, int clear, int episode) {
    gm.SetFirstAccess(firstAccess);
    gm.SetInt_IsPreReserveReward(gift);
    gm.SetInt_EpFirstLook(firstLook);
    gm.SetInt_ExistResult(result);
    gm.SetiClearLevel(clear);
    gm.SetInt_ChapterNumber(1);
    gm.SetInt_EpisodeNumber(episode);
    gm.SetAttendTime(DateTime::Now());
}

TEST(LobbyEntry, TheStoredProfileDecidesTheEntry) {
    const Strings greeted{"ResetLobbyDialogData", "StartLobby", "greeting"};
    const Strings cleared{"ResetLobbyDialogData", "StartLobby", "greeting: episode cleared"};
    // Episode 3 of chapter 1 ends with stage 30. With a first look of 1, a clear level of 30 or 34
    // therefore moves the episode to 4, while 27 leaves it at 3. A stored quiz result skips the
    // comic but not the advance.
    const std::vector<EntryCase> cases = {
        {"first access, gift not given",
         [](GameManager& gm) { Profile(gm, 1, 0, 0, 0, 0, 1); },
         true,
         false,
         {"ResetLobbyDialogData"},
         1,
         0},
        {"first access, gift given", [](GameManager& gm) { Profile(gm, 1, 1, 0, 0, 0, 1); }, false, false,
         greeted, 1, 0},
        {"first look 0", [](GameManager& gm) { Profile(gm, 0, 1, 0, 0, 25, 3); }, false, false, greeted, 3,
         0},
        {"first look 1, the episode's last stage cleared: the comic",
         [](GameManager& gm) { Profile(gm, 0, 1, 1, 0, 30, 3); }, false, true, cleared, 4, 0},
        {"a quiz result stored", [](GameManager& gm) { Profile(gm, 0, 1, 1, 1, 30, 3); }, false, false,
         cleared, 4, 0},
        // Stages cleared past the episode before coming back: the comic opens and the story moves on.
        {"the former soft-lock", [](GameManager& gm) { Profile(gm, 0, 1, 1, 0, 34, 3); }, false, true,
         cleared, 4, 0},
        // A first look whose episode is not cleared ends without an advance.
        {"a stale first look", [](GameManager& gm) { Profile(gm, 0, 1, 1, 0, 27, 3); }, false, false, greeted,
         3, 0},
    };
    // One run serves all the cases; Reenter applies a case's profile and goes through the entry
    // again.
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so an opener reached by an earlier entry doesn't count here.
        engine::LogCapture log;
        ASSERT_TRUE(e.Reenter(c.profile));
        e.RunSeconds(2);
        GameManager& gm = *e.Hub();
        if (c.comic) {
            // The comic holds the entry; its close opens the episode's quiz, whose close goes on with it.
            ASSERT_EQ(e.TopName(), "Panel_Episode");
            EXPECT_EQ(e.talk.calls, Strings{"ResetLobbyDialogData"});
            e.Run().PressBackKey();
            e.RunSeconds(0.2);
            ASSERT_EQ(e.TopName(), "Panel_Dialogue_Quiz");
            e.Top()->GetComponent<Panel_DialogeQuiz>()->OnClickCheckBtn();
            e.RunSeconds(2);
        }
        EXPECT_EQ(OpenerReached(log, "ShowPanel_Dialog"), c.story);
        EXPECT_EQ(OpenerReached(log, "ShowEpisodePanel"), c.comic);
        EXPECT_EQ(e.talk.calls, c.talk);
        EXPECT_EQ(gm.Int_EpisodeNumber(), c.episode);
        // The first look and the quiz result are both used up by the entry: whatever the profile
        // stored, they end at 0.
        EXPECT_EQ(gm.Int_EpFirstLook(), c.firstLook);
        EXPECT_EQ(gm.Int_ExistResult(), 0);
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<AttendPopupUI>().empty())
            << "attendance was taken today";
        // Only this case ends with popups open. The story and the gift are closed here so that the
        // next case enters from a lobby at rest.
        if (c.story) {
            EXPECT_TRUE(e.PastOpeningScene());
            EXPECT_EQ(e.TopName(), "PreReserve_Popup");
            e.Hub()->HidePopup(e.Top());
            e.RunSeconds(1);
        } else {
            EXPECT_TRUE(e.Rested());
        }
    }
}

TEST(LobbyEntry, AnAppKilledRightAfterTheAdvanceAdvancesOnce) {
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    // The stored result of 1 skips the comic, so the advance from 3 to 4 comes without any input.
    ASSERT_TRUE(e.Reenter([](GameManager& gm) { Profile(gm, 0, 1, 1, 1, 30, 3); }));
    e.RunSeconds(0.3);
    ASSERT_EQ(e.Hub()->Int_EpisodeNumber(), 4) << "advanced";
    // Killed before the greeting: everything set so far is stored.
    ASSERT_TRUE(e.Start());
    e.RunSeconds(2);
    // A second advance would make this 5. The first look of 0, stored along with the advance, is
    // what marks it as done.
    EXPECT_EQ(e.Hub()->Int_EpisodeNumber(), 4);
    EXPECT_EQ(e.Hub()->Int_EpFirstLook(), 0);
    EXPECT_EQ(e.talk.calls, (Strings{"ResetLobbyDialogData", "StartLobby", "greeting"}))
        << "the episode-clear talk is not due twice";
    EXPECT_TRUE(e.Rested());
}

// The profile's chapter and clear level, then the toasts and stored values expected after the
// sequence.
struct UnlockCase {
    const char* name;
    int chapter;
    int clear;
    Strings toasts;  // in order, 2 s apart
    int chapterAfter;
    int music;
    int allEnd;
};

TEST(LobbyEntry, TheUnlockSequenceOfAChapterEnd) {
    // Declared before the run, so the six chapters are in place when the game starts and outlive
    // it.
    testsupport::ScopedAssets assets;
    assets.ShipChapters(6);
    // A chapter has 100 stages, so chapter 2 ends at 200 and chapter 6 at 600. The music comes
    // with chapter 2 but not with 6, which is even too: as the last one it sets the all-clear mark
    // instead and the chapter stays.
    const std::vector<UnlockCase> cases = {
        {"stage 100: odd chapter, no music",
         1,
         100,
         {"ShowUnlockDarumaPopup", "ShowUnlockEpisodePopup"},
         2,
         0,
         0},
        {"stage 200: the music too",
         2,
         200,
         {"ShowUnlockDarumaPopup", "ShowUnlockEpisodePopup", "ShowUnlockBGMPopup"},
         3,
         1,
         0},
        {"the last chapter: all clear", 6, 600, {"ShowUnlockDarumaPopup", "ShowUnlockEpisodePopup"}, 6, 0, 1},
    };
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        GameManager& hub = *e.Hub();
        Profile(hub, 0, 1, 1, 1, c.clear, 10);
        // Has to follow Profile, which sets the chapter to 1. The unlock marks are cleared as
        // well, so the values checked at the end come from this round.
        hub.SetInt_ChapterNumber(c.chapter);
        hub.SetInt_MusicUnlock(0);
        hub.SetInt_EpUnlock(0);
        hub.SetInt_IsEpAllEnd(0);
        hub.SetIsRewarding(1);
        // LoadLobby is called directly here, so the calls of the round before are dropped by hand.
        e.talk.calls.clear();
        hub.LoadLobby();
        // Frame by frame: when each toast's opener was first reached.
        std::vector<int64_t> at(c.toasts.size(), -1);
        // 60 frames a second for 14 s, 840 in all. The log keeps a line once it is there, so only
        // an entry still at -1 is set; that leaves the first frame and not the last.
        for (int frame = 0; frame < 60 * 14; ++frame) {
            e.Run().RunFrames(1);
            for (size_t i = 0; i < c.toasts.size(); ++i)
                if (at[i] < 0 && OpenerReached(log, c.toasts[i])) at[i] = frame;
        }
        for (size_t i = 0; i < c.toasts.size(); ++i) {
            ASSERT_GE(at[i], 0) << c.toasts[i];
            if (i > 0) {
                // 2 s are 120 frames, with two to spare: if one toast comes at frame 200, the next
                // may come from 318 to 322.
                EXPECT_NEAR(static_cast<double>(at[i] - at[i - 1]), 120.0, 2.0) << c.toasts[i];
            }
        }
        GameManager& gm = *e.Hub();
        // The loop above looks only for the toasts a case lists, so the absence of the music toast
        // needs its own check.
        if (c.toasts.size() == 2) {
            EXPECT_FALSE(OpenerReached(log, "ShowUnlockBGMPopup"));
        }
        EXPECT_EQ(gm.Int_ChapterNumber(), c.chapterAfter);
        // A new chapter begins at episode 1; the last chapter has no next one and stays at episode
        // 10.
        EXPECT_EQ(gm.Int_EpisodeNumber(), c.chapterAfter == c.chapter ? 10 : 1);
        EXPECT_EQ(gm.Int_EpFirstLook(), 0);
        EXPECT_EQ(gm.Int_EpUnlock(), 1);
        EXPECT_EQ(gm.Int_MusicUnlock(), c.music);
        EXPECT_EQ(gm.Int_IsEpAllEnd(), c.allEnd);
        EXPECT_EQ(gm.IsRewarding(), 0);
        EXPECT_EQ(gm.Int_ExistResult(), 0);
        EXPECT_TRUE(e.Lobby()->recolNewLabel->ActiveSelf());
        EXPECT_EQ(e.talk.calls.back(), "greeting: episode cleared");
    }
}

TEST(LobbyEntry, AClearedChapterLoadsTheNextChaptersTables) {
    // Chapter 2 has its episode table but no quiz talk: its failed load names it.
    testsupport::ScopedAssets assets;
    assets.LinkAll();
    // Done for all three languages, so the result doesn't hang on the one the game runs in.
    for (const std::string language : {"Kor", "Jpn", "Eng"}) {
        assets.Link("Table/Dialog/GameTable_Ch1_" + language + ".bin",
                    "Table/Dialog/GameTable_Ch2_" + language + ".bin");
        // remove takes away the entry itself and doesn't follow a symbolic link; where there is no
        // such file it just returns false.
        std::filesystem::remove(assets.Path() / ("Table/Dialog_Quiz/GameTableQuiz2_" + language + ".bin"));
    }
    // Anything cached by an earlier test would be served without a load, and then no failed load
    // would be logged.
    engine::Resources::ClearCache();
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    engine::LogCapture log;
    // Stage 100 with episode 10 is the end of chapter 1, and the stored result lets the entry
    // advance without the comic.
    ASSERT_TRUE(e.Reenter([](GameManager& gm) { Profile(gm, 0, 1, 1, 1, 100, 10); }));
    e.RunSeconds(6);
    EXPECT_EQ(e.Hub()->Int_ChapterNumber(), 2);
    EXPECT_TRUE(log.Contains("GameTableQuiz2")) << "the chapter's quiz talk was asked for";
}

}  // namespace
