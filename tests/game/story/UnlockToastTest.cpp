// The unlock toasts: each closes itself after 2 s of game time whatever is tapped or pressed, the
// chapter end's sequence hands the focus stack back as it found it, and the daruma box counts once a
// reward cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../lobby/EntryRun.h"
#include "../lobby/LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/data/LM.h"
#include "game/story/Panel_Unlock.h"
#include "support/SoundTap.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

// Counts by the shared component type, so a toast on its way out and the next one coming in count
// as two.
size_t ToastCount() {
    return GameObject::FindObjectsOfType<Panel_UnlockToast>().size();
}

TEST(UnlockToast, TheChapterEndsSequenceOpensThreeToastsTwoSecondsApartAndLeavesTheStackAsItWas) {
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    GameManager& hub = *e.Hub();
    // The whole state is set before LoadLobby, because the sequence under test starts from that
    // load.
    hub.SetFirstAccess(0);
    hub.SetInt_IsPreReserveReward(1);
    hub.SetInt_EpFirstLook(1);
    hub.SetInt_ExistResult(1);
    hub.SetiClearLevel(200);
    hub.SetInt_ChapterNumber(2);
    hub.SetInt_EpisodeNumber(10);
    hub.SetAttendTime(DateTime::Now());
    hub.SetIsRewarding(0);
    // The baseline for the box count, read before the load so that the one box added by the
    // sequence shows as a difference.
    const int boxes = hub.IsEpReward();
    // Listening starts before the load so that the first toast's sound is counted too.
    SoundTap sounds(e.Run().Engine(), {"Effect_UnlockPopup"});
    hub.LoadLobby();

    // Frame by frame from the lobby's load: when each toast came on top, the stack under it, and how
    // many toasts were alive at once.
    const std::vector<std::string> names = {"Panel_UnlockDaruma", "Panel_UnlockEpisode", "Panel_UnlockBGM"};
    // -1 means not seen yet. Frame 0 is a valid sighting, so the checks compare with zero rather
    // than test for nonzero.
    std::vector<int64_t> onTop(names.size(), -1);
    std::vector<int> depth(names.size(), 0);
    size_t most = 0;
    // 16 s at 60 frames a second, which leaves ample room after three toasts of 2 s each for the
    // last one to go.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        e.Run().RunFrames(1);
        most = std::max(most, ToastCount());
        const std::string top = e.TopName();
        for (size_t i = 0; i < names.size(); ++i)
            if (onTop[i] < 0 && top == names[i]) {
                // Only the first sighting is recorded, and the depth in the same frame, before a
                // later toast can alter the stack.
                onTop[i] = frame;
                depth[i] = e.Hub()->GetCountUIFocusStack();
            }
    }
    const int stackBefore = 1;  // the lobby alone
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(depth[i], stackBefore + 1) << names[i];
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_GE(onTop[i], 0) << names[i];
        if (i > 0) {
            // Two seconds are 120 frames, so a gap of 118 to 122 frames passes.
            EXPECT_NEAR(static_cast<double>(onTop[i] - onTop[i - 1]), 120.0, 2.0) << names[i];
        }
    }
    EXPECT_LE(most, 2u) << "a toast closing as the next opens";
    EXPECT_EQ(ToastCount(), 0u);
    EXPECT_EQ(e.Hub()->GetCountUIFocusStack(), stackBefore);
    EXPECT_EQ(e.TopName(), "LobbyUI");
    EXPECT_EQ(sounds.Played("Effect_UnlockPopup"), 3);
    EXPECT_EQ(e.Hub()->IsEpReward(), boxes + 1);
    EXPECT_EQ(e.Hub()->IsRewarding(), 0) << "the sequence ends the reward cycle";
}

class UnlockToastOpen : public ::testing::Test {
  protected:
    LobbyRun lobby;
    GameManager* gm = nullptr;
    void SetUp() override {
        ASSERT_TRUE(lobby.Start());
        gm = lobby.Hub();
    }
    // Null both for an empty focus stack and for a top object that is no toast, so callers assert
    // before touching the label.
    Panel_UnlockToast* Top() const {
        GameObject* top = gm->PeekUIFocus();
        return top ? top->GetComponent<Panel_UnlockToast>() : nullptr;
    }
};

TEST_F(UnlockToastOpen, TheDarumaBoxCountsOnceACycle) {
    struct Case {
        const char* name;
        int rewarding;
        int opens;
        int added;
    };
    // Starting from 0, the first opening adds a box and sets the flag to 1, so the second adds
    // none: one in total. Starting from 1, even the first opening adds none.
    const std::vector<Case> cases = {
        {"twice in one cycle", 0, 2, 1},
        {"a cycle already counted", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->SetIsRewarding(c.rewarding);
        const int before = gm->IsEpReward();
        for (int i = 0; i < c.opens; ++i) {
            gm->ShowUnlockDarumaPopup();
            ASSERT_NE(Top(), nullptr);
            EXPECT_EQ(Top()->label->Text(), LM::GetMsg("UnLockDarumaBox"));
            // Longer than the 2 s a toast lives, so the next opening starts with none showing.
            lobby.run.RunSeconds(2.5);
        }
        EXPECT_EQ(gm->IsEpReward(), before + c.added);
        // The flag stays at 1 after a single toast, unlike after the chapter end's sequence, so
        // each case sets its own starting value.
        EXPECT_EQ(gm->IsRewarding(), 1);
        EXPECT_EQ(ToastCount(), 0u);
    }
}

TEST_F(UnlockToastOpen, TapsAndTheBackKeyDoNothingAndEachToastStillClosesAtTwoSeconds) {
    struct Case {
        const char* name;
        void (PopupState::*open)();
        const char* message;
    };
    const std::vector<Case> cases = {
        {"daruma", &PopupState::ShowUnlockDarumaPopup, "UnLockDarumaBox"},
        {"episode", &PopupState::ShowUnlockEpisodePopup, "UnlockEpisode"},
        {"music", &PopupState::ShowUnlockBGMPopup, "UnlockBGM"},
    };
    // One tap spans all three toasts, so the zero at the end covers each tap and key press.
    SoundTap sounds(lobby.run->Engine(), {"Effect_ButtonNormal", "Effect_ButtonCancel"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (gm->*c.open)();
        Panel_UnlockToast* toast = Top();
        ASSERT_NE(toast, nullptr);
        // Turns false once the toast is destroyed, which the raw pointer cannot show; after the
        // closing time only this reference is asked.
        engine::Ref<Panel_UnlockToast> kept(toast);
        EXPECT_EQ(toast->label->Text(), LM::GetMsg(c.message));
        EXPECT_TRUE(toast->ShownDimmed());
        lobby.run.RunSeconds(0.5);
        lobby.run->PressBackKey();
        lobby.run->RunFrames(2);
        lobby.run->Click(toast->GetGameObject()->Find("BackSprite"));
        lobby.run->RunFrames(2);
        // Still the very same toast, so neither input closed it or put anything over it.
        EXPECT_EQ(Top(), toast);
        // 0.5 s, four frames (about 0.07 s) and 1.3 s make nearly 1.9 s, just short of the closing
        // time.
        lobby.run.RunSeconds(1.3);  // 1.9 s
        EXPECT_TRUE(kept);
        lobby.run.RunSeconds(0.5);  // 2.4 s: closed and gone
        EXPECT_FALSE(kept);
        // The lobby is on top again, which also gives the next case a clean start.
        EXPECT_EQ(gm->PeekUIFocus(), lobby.Lobby()->GetGameObject());
    }
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal") + sounds.Played("Effect_ButtonCancel"), 0);
}

// A language change while a toast shows: its line follows.
TEST_F(UnlockToastOpen, TheLineFollowsTheLanguage) {
    gm->ShowUnlockEpisodePopup();
    Panel_UnlockToast* toast = Top();
    ASSERT_NE(toast, nullptr);
    const std::string before = toast->label->Text();
    // Picks whichever of the two languages is not current, so the text has to change from either
    // starting language.
    gm->SetLanguage(gm->meCurLanguageType == LanguageType::Korean ? LanguageType::English
                                                                  : LanguageType::Korean);
    toast->ChangeLanguage();
    EXPECT_EQ(toast->label->Text(), LM::GetMsg("UnlockEpisode"));
    // Needed beside the check above: if the language had not changed, an old label would still
    // equal the message.
    EXPECT_NE(toast->label->Text(), before);
}

}  // namespace
