// The music room through the running game: the locks by stages cleared and chapters, track 1's first
// tap, previewing and choosing the stages' tune, muted music, and names that are no track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryRun.h"
#include "game/core/BgmLoader.h"
#include "game/core/LobbyBgmChoice.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/MusicObject.h"
#include "game/lobby/MusicRoom.h"
#include "platform/Audio.h"
#include "support/SoundTap.h"
#include "ui/TweenRotation.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

// Each test begins from the same lobby: SetUp starts the game, runs 3 s, closes whatever lies over
// the lobby and marks the music talk as seen. The fixture borrows gm from the running game in e
// and never deletes it.
struct MusicRoomRun : ::testing::Test {
    EntryRun e;
    GameManager* gm = nullptr;
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on with a null
        // gm.
        ASSERT_TRUE(e.Start());
        e.RunSeconds(3);
        e.CloseToLobby();
        gm = e.Hub();
        gm->SetInt_Tutorial_Music(1);  // its first-visit talk seen
    }
    // The room is taken from the top of the focus stack, so null means that nothing has the focus
    // or that something other than the music room is on top.
    MusicRoom* Open() {
        gm->ShowPanel_music();
        e.RunSeconds(0.5);
        GameObject* top = gm->PeekUIFocus();
        return top ? top->GetComponent<MusicRoom>() : nullptr;
    }
    // Gives the path of the clip that is sounding now. A missing manager, source or clip, or a
    // stopped source, gives the empty string, so a clip that is merely loaded does not count.
    std::string Playing() {
        SoundManager* sound = SoundManager::Instance();
        // The other branch is nullptr, so the conditional yields a temporary; binding it to a
        // const reference keeps it alive to the end of the function.
        const auto& clip = sound && sound->mBGMAudioSource ? sound->mBGMAudioSource->Clip() : nullptr;
        return clip && sound->mBGMAudioSource->IsPlaying() ? clip->Path() : "";
    }
    // With at() an unknown key throws, so a mistyped key cannot match the empty string that
    // Playing() returns for silence.
    static std::string PathOf(const std::string& key) { return BgmLoader::Test_BgmClip().at(key); }
    // The ASSERT leaves only this helper; the calling test goes on, and its own checks then show
    // what the missed tap did not do.
    void TapTrack(MusicRoom* room, int i) {
        ASSERT_TRUE(e.Run().Click(room->Track(i)->GetGameObject()));
        e.RunSeconds(0.5);
    }
};
using MusicRoomTest = MusicRoomRun;

}  // namespace

// LockOf is called without a running game. Its arguments are the track, the stages cleared, the
// flag that opens track 1 and the number of chapters.
TEST(MusicRoom, TheLocksByStagesClearedAndChapters) {
    struct Case {
        int cleared, chapters;
        // Per track 2..5: 'o' open, a digit: locked with that chapter, 'u' not ready.
        const char* tracks;
    };
    // The rows sit on both sides of each step: with 6 chapters, track 2 is locked at 199 and open
    // at 200, and track 3 is locked at 399 and open at 400. With 1 chapter the locked tracks name
    // no chapter and read as not ready.
    const std::vector<Case> cases = {
        {0, 6, "24uu"},   {199, 6, "24uu"}, {200, 6, "o4uu"}, {399, 6, "o4uu"},
        {400, 6, "oouu"}, {900, 6, "oouu"}, {0, 1, "uuuu"},   {200, 1, "ouuu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cleared) + " cleared, " + std::to_string(c.chapters) + " chapters");
        // Track 0 is open in every row. Track 1 follows the third argument alone: 0 locks it and 1
        // opens it, whatever the stages and chapters are.
        EXPECT_FALSE(MusicRoom::LockOf(0, c.cleared, 0, c.chapters).locked);
        EXPECT_TRUE(MusicRoom::LockOf(1, c.cleared, 0, c.chapters).locked);
        EXPECT_FALSE(MusicRoom::LockOf(1, c.cleared, 1, c.chapters).locked);
        EXPECT_STREQ(MusicRoom::LockOf(1, c.cleared, 0, c.chapters).textId, "Popup_PreReserve_Title");
        for (int t = 2; t < 6; ++t) {
            const MusicRoom::TrackLock lock = MusicRoom::LockOf(t, c.cleared, 0, c.chapters);
            // The string begins at track 2, hence the offset: in "24uu", t = 3 reads index 1, the
            // '4'.
            const char want = c.tracks[t - 2];
            EXPECT_EQ(lock.locked, want != 'o') << "track " << t;
            if (want == 'u') {
                EXPECT_STREQ(lock.textId, "Panel_Music_Lock_UnReady") << "track " << t;
            }
            if (want >= '0' && want <= '9') {
                EXPECT_STREQ(lock.textId, "Panel_Music_Lock");
                EXPECT_EQ(lock.chapter, want - '0') << "track " << t;
            }
        }
    }
}

// A track name is the prefix plus a whole number below the count, here 6. Trailing letters, a
// missing number, a negative one and one too large for a 32-bit int all give no track.
TEST(MusicRoom, OnlyAWellFormedTrackNameIsATrack) {
    struct Name {
        const char* name;
        int track;  // -1: none
    };
    for (const Name& n : std::vector<Name>{{"Track_0", 0},
                                           {"Track_5", 5},
                                           {"Track_6", -1},
                                           {"Track_-1", -1},
                                           {"Track_", -1},
                                           {"Track", -1},
                                           {"Track_2x", -1},
                                           {"dummy_sprite", -1},
                                           {"Track_99999999999", -1}}) {
        SCOPED_TRACE(n.name);
        const auto t = MusicRoom::TrackOfName(n.name, 6);
        EXPECT_EQ(t.value_or(-1), n.track);
    }
}

TEST_F(MusicRoomTest, TheRoomShowsItsLocksAndPlaysTheChosenTuneAfterTheNeedle) {
    // 250 lies between the 200 that track 2 needs and the 400 that track 3 needs, so one is open
    // and the other is still locked.
    gm->SetiClearLevel(250);
    gm->SetInt_GetPreMusic(0);
    // Raised before the room opens, so the 0 read further down shows that opening it cleared the
    // badge.
    gm->SetInt_MusicUnlock(1);
    MusicRoom* room = Open();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GameOpject_Music_Bgm.size(), 6u);
    EXPECT_FALSE(room->Track(0)->isLock_Music());
    EXPECT_TRUE(room->Track(1)->isLock_Music());
    EXPECT_FALSE(room->Track(2)->isLock_Music());
    EXPECT_TRUE(room->Track(3)->isLock_Music());
    auto label = [&](int t) {
        return room->Track(t)->Lock->FindChild("Label")->GetComponent<engine::ui::UILabel>()->Text();
    };
    EXPECT_EQ(label(1), LM::GetMsg("Popup_PreReserve_Title"));
    // Three chapters ship: no track past the progress ones opens by a chapter yet.
    EXPECT_EQ(label(3), LM::GetMsg("Panel_Music_Lock_UnReady"));
    EXPECT_EQ(gm->Int_MusicUnlock(), 0) << "the badge is seen";
    // Tracks count from 0 and the stage tunes from 1: a LobbyAudioInt of 0 stands for
    // "BGM_InGame_1".
    EXPECT_EQ(Playing(), PathOf("BGM_InGame_" + std::to_string(BgmLoader::Instance()->LobbyAudioInt + 1)));
}

TEST_F(MusicRoomTest, TheFirstTapOnTrackOneOpensItForGood) {
    gm->SetInt_GetPreMusic(0);
    MusicRoom* room = Open();
    // Created after Open, so the saving message looked for below is not one from opening the room.
    engine::LogCapture log;
    TapTrack(room, 1);
    // One tap has two results: the unlock is stored in the hub, and the track becomes the preview
    // without a second tap.
    EXPECT_EQ(gm->Int_GetPreMusic(), 1);
    EXPECT_FALSE(room->Track(1)->isLock_Music());
    EXPECT_EQ(room->CopyMusicIndex, 1) << "and it previews";
    EXPECT_TRUE(log.Contains("Start Saving"));
    EXPECT_EQ(Playing(), PathOf("BGM_InGame_2"));
}

TEST_F(MusicRoomTest, TapTapAgainAndConfirmChoosesTheTuneAndAThirdTapAsksNothing) {
    gm->SetiClearLevel(250);
    MusicRoom* room = Open();
    // The precondition for the popup: if track 2 were already the chosen tune, the second tap
    // would ask nothing, as the last tap on it shows.
    ASSERT_NE(BgmLoader::Instance()->LobbyAudioInt, 2);
    TapTrack(room, 2);
    EXPECT_EQ(Playing(), PathOf("BGM_InGame_3"));
    EXPECT_EQ(room->CopyMusicIndex, 2);
    TapTrack(room, 2);
    ASSERT_EQ(e.TopName(), "MsgPopup");
    ASSERT_TRUE(e.Run().Click(e.Top()->Find("Popup/Bottom/BtnYes")));
    e.RunSeconds(0.5);
    EXPECT_EQ(BgmLoader::Instance()->LobbyAudioInt, 2);
    // The choice is held twice, in the running BgmLoader and in what LobbyBgmChoice reads back;
    // confirming has to update both.
    ASSERT_TRUE(LobbyBgmChoice::Read().has_value());
    EXPECT_EQ(LobbyBgmChoice::Read()->number, 2);
    EXPECT_EQ(room->Change_index, MusicRoom::kNone);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
    TapTrack(room, 2);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject()) << "the chosen tune asks nothing";
    // A locked track only clicks.
    SoundTap sounds(e.Run().Engine(), {"Effect_ButtonNormal"});
    // This drops below the 200 that track 2 needs while the room is still open, so no reopening
    // refreshes the locks before the tap.
    gm->SetiClearLevel(0);
    TapTrack(room, 2);
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 1);
}

TEST_F(MusicRoomTest, MutedTheNeedleMovesAndNothingPlays) {
    // Muted before the room opens, so its opening tune is already covered by the mute.
    SoundManager::Instance()->SetBGMMute(1);
    MusicRoom* room = Open();
    auto* needle = room->LpNeedle_Obj.Get();
    ASSERT_NE(needle, nullptr);
    EXPECT_GT(needle->Factor(), 0.0f) << "the needle went down";
    EXPECT_TRUE(SoundManager::Instance()->mBGMAudioSource->Mute());
    // Previewing another track must not lift the mute either.
    TapTrack(room, 0);
    EXPECT_TRUE(SoundManager::Instance()->mBGMAudioSource->Mute());
}

TEST_F(MusicRoomTest, NamesThatAreNoTrackAreIgnored) {
    MusicRoom* room = Open();
    const int preview = room->CopyMusicIndex;
    SoundTap sounds(e.Run().Engine(), {"Effect_ButtonNormal"});
    // The strays are handed straight to OnClick. They cover a number past the last track, a
    // missing number, letters, a negative number and another object's name.
    for (const char* name : {"Track_9", "Track", "Track_x", "Track_-3", "Bubble_1_"}) {
        GameObject* stray = GameObject::Create(name, room->GetGameObject());
        room->OnClick(stray);
        GameObject::Destroy(stray);
    }
    e.RunSeconds(0.2);
    EXPECT_EQ(room->CopyMusicIndex, preview);
    // Not even the click sound that a locked track gives.
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 0);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
}

TEST_F(MusicRoomTest, AScenarioWithRealClicks) {
    // 450 is above the 400 that opens track 3, so the taps below preview it and then ask.
    gm->SetiClearLevel(450);
    ASSERT_TRUE(e.Run().Click(e.Lobby()->GetGameObject()->Find("Bottom/Music")));
    e.RunSeconds(0.5);
    MusicRoom* room = gm->PeekUIFocus()->GetComponent<MusicRoom>();
    ASSERT_NE(room, nullptr);
    TapTrack(room, 3);
    TapTrack(room, 3);
    ASSERT_EQ(e.TopName(), "MsgPopup");
    ASSERT_TRUE(e.Run().Click(e.Top()->Find("Popup/Bottom/BtnYes")));
    e.RunSeconds(0.5);
    ASSERT_TRUE(e.Run().Click(room->GetGameObject()->Find("Bar/Bottom/home")));
    e.RunSeconds(0.5);
    EXPECT_EQ(gm->PeekUIFocus(), e.Lobby()->GetGameObject());
    EXPECT_EQ(Playing(), PathOf("BGM_Lobby")) << "the lobby's tune again";
    // The chosen tune and the playing one are separate: LobbyAudio keeps the stages' tune while
    // the lobby plays its own. Track 3 is "BGM_InGame_4", and the stored number stays 3.
    EXPECT_EQ(BgmLoader::Instance()->LobbyAudio, PathOf("BGM_InGame_4"))
        << "the stages' tune is the chosen one";
    EXPECT_EQ(LobbyBgmChoice::Read()->number, 3);
}
