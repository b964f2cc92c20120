// The stage tutorials in the whole game: the trigger and its seen flags (TutorialTrigger), the popup's
// show, loop and close (TutorialPopup), and the special-block demonstrations at fixed moments of a
// pass (TutorialSpecials), each of which writes a picture to build/shots/tutorial_N.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/HideEffect.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "game/tutorial/TutorialScripts.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"
#include "support/SoundTap.h"
#include "tween/TweenManager.h"
#include "ui/UISprite.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds a flag text of twenty comma-separated entries, all "1" except the one at `index`, which
// becomes `first`. Twenty("0", 3) gives "1,1,1,0,1,..."; with the default index of -1 no entry
// matches, so `first` goes unused and Twenty("1") is all ones.
std::string Twenty(const std::string& first, int index = -1) {
    std::string out;
    for (int i = 0; i < 20; ++i) {
        if (i > 0) out += ',';
        out += i == index ? first : "1";
    }
    return out;
}

// The folder sits beside the assets folder, not inside it. It is created on each call, which does
// nothing once it exists, so a caller can save to the returned path straight away.
std::string Shot(const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    return (shots / name).string();
}

// Reads the store itself rather than through GameManager, so a test can tell what was written from
// what the manager merely holds.
platform::PreferenceStore& Raw() {
    return platform::PreferenceStore::Shared();
}

// "?" means the widget has no image component; an empty string means it has one showing no sprite.
// Occupied relies on the difference, as only the empty name counts as a cleared widget.
std::string Picture(const TutorialPopupUI::strBlock& b) {
    return b.imgBlock ? b.imgBlock->SpriteName() : "?";
}

// A stage screen on a shipped stage with no tutorial of its own, the tutorial of `tutorialStage`
// shown on it as the trigger shows one.
struct TutorialOn {
    StageRun stage{5};
    // Both pointers are borrowed from the running stage and stay null until Open finds the popup.
    // The helpers below use `ui` unchecked, so a test must assert that Open returned true first.
    TutorialPopupUI* ui = nullptr;
    GameObject* popup = nullptr;
    int64_t shownAt = 0;

    // Brings stage 5 to play before the stage number is touched, so the board below is stage 5's
    // while the popup plays another stage's tutorial. Returns false if the stage does not start,
    // does not reach play or has no tutorial popup.
    bool Open(int tutorialStage) {
        if (!stage.Start() || !stage.ToPlay()) return false;
        GameManager& gm = *stage.Hub();
        popup = gm.mTutorialPopUp.Get();
        ui = popup ? popup->GetComponent<TutorialPopupUI>() : nullptr;
        if (!ui) return false;
        // Has to come before Show, because StartTutorial is given no stage and this number is what
        // tells the demonstrations apart.
        gm.miStageNo = tutorialStage;
        Show();
        return true;
    }
    void Show() {
        stage.Hub()->StartTutorial();
        shownAt = stage.run->FrameCount();
    }
    // Frames from the show to the start of pass n.
    int64_t ToPass(int n) {
        // Counting starts at this call. Called right after Show it gives the delay before a pass;
        // called again at the start of pass 1 it gives the length of that pass. The wait gives up
        // after 1200 frames, 20 seconds at 60 a second.
        const int64_t before = stage.run->FrameCount();
        stage.run->RunUntil([&] { return ui->Passes() >= n; }, 60 * 20);
        return stage.run->FrameCount() - before;
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
    TutorialPopupUI::strBlock& Block(int i) { return ui->mListBlock[size_t(i)]; }
    Vector3 CellLocal(int c) { return ui->mListCell[size_t(c)].obj->LocalPosition(); }
    Vector3 CellWorld(int c) { return ui->mListCell[size_t(c)].obj->WorldPosition(); }
    // The board cell a widget stands on (-1: none).
    int CellOf(const TutorialPopupUI::strBlock& b) {
        // Compares local positions, which works as long as widgets and cells are placed in the
        // same parent space. The margin of one unit absorbs rounding after a tween, while a widget
        // still moving between cells matches none and gives -1.
        const Vector3 p = b.obj->LocalPosition();
        for (int c = 0; c < 25; ++c)
            if ((CellLocal(c) - p).Magnitude() < 1.0f) return c;
        return -1;
    }
    // Each board cell: does a widget with a picture stand on it?
    std::vector<bool> Occupied() {
        // Looks at the original blocks and at the new ones that drop in, since either may fill a
        // cell. A widget counts as cleared when it is inactive, shows no sprite or has left the
        // cells, so a demonstration may clear it in any of these ways.
        std::vector<bool> out(25, false);
        for (auto* list : {&ui->mListBlock, &ui->mListNewBlock})
            for (auto& b : *list)
                if (int c = CellOf(b); c >= 0 && b.obj->ActiveSelf() && !Picture(b).empty())
                    out[size_t(c)] = true;
        return out;
    }
};

}  // namespace

// --- The trigger -------------------------------------------------------------------------------------

TEST(TutorialTrigger, StageOneOnAFreshProfileShowsItsTutorialInsteadOfTheIntroAndOkHandsBack) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    // The flag is spent as the stage starts, before anything shows.
    EXPECT_EQ(gm.TutorialLook(), Twenty("0", 0));
    EXPECT_EQ(Raw().GetString("TutorialLook"), Twenty("0", 0));
    EXPECT_FALSE(field.bShowMission);
    GameObject* popup = gm.mTutorialPopUp.Get();
    ASSERT_NE(popup, nullptr);
    // Start of the popup's delay, taken as soon as the stage is reached. The check below wants 0.5
    // s give or take 0.04 s, which at 60 frames a second means 28 to 32 frames.
    const int64_t built = stage.run->FrameCount();
    ASSERT_TRUE(stage.run->RunUntil([&] { return popup->ActiveSelf(); }, 60));
    EXPECT_NEAR(static_cast<double>(stage.run->FrameCount() - built) / 60.0, 0.5, 0.04);
    EXPECT_FALSE(field.bShowMission);
    EXPECT_TRUE(gm.isTutorialProgress);
    EXPECT_EQ(gm.PeekUIFocus(), popup);
    // The board does not take a swap while the tutorial shows.
    EXPECT_FALSE(gm.IsSwapInputOpen());
    stage.run.RunSeconds(1.0);
    ASSERT_TRUE(stage.run->Click(popup->Find("Popup/BtnCheck")));
    stage.run->RunFrames(2);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(gm.isTutorialProgress);
    EXPECT_TRUE(field.bShowMission);  // the intro at once
    // The intro has to run to its end before the board takes swaps, hence the long limit of 20
    // seconds.
    ASSERT_TRUE(stage.run->RunUntil([&] { return gm.IsSwapInputOpen(); }, 60 * 20));
    // A restart of the stage shows the intro and stores nothing.
    field.StartStage();
    EXPECT_TRUE(field.bShowMission);
    // Twice the popup's half-second delay, so a tutorial wrongly scheduled by the restart would be
    // showing by now.
    stage.run.RunSeconds(1.0);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(Raw().GetString("TutorialLook"), Twenty("0", 0));
}

TEST(TutorialTrigger, AStageWithoutATutorialStoresNothing) {
    StageRun stage(5);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    EXPECT_TRUE(stage.Field()->bShowMission);
    // HasKey rather than GetString, because an empty stored text would read the same as no text at
    // all. The direct CheckTutorial call below must leave the key absent too.
    EXPECT_FALSE(Raw().HasKey("TutorialLook"));
    EXPECT_FALSE(stage.Hub()->CheckTutorial());
    EXPECT_FALSE(Raw().HasKey("TutorialLook"));
}

TEST(TutorialTrigger, AnyStoredFormIsReadAsTwentyEntriesAMissingOneCountingAsShown) {
    StageRun stage(5);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    GameManager& gm = *stage.Hub();
    // Fills entries 5 to 19 when a text of five entries is written back as twenty: the entries it
    // lacked are stored as shown.
    const std::string zeros15 = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // Each case pairs a stored text with a stage whose flag has a fixed place in it: stages 2, 3,
    // 4, 8, 9 and 273 use entries 1, 2, 3, 4, 5 and 19, counted from 0. The text is rewritten only
    // when the tutorial shows. For "1,x,1" at stage 3, entry 2 is spent and the rest padded, while
    // "x" is kept as it was; at stage 2 the "x" itself counts as shown and nothing changes.
    struct Case {
        const char* what;
        std::string stored;
        int stage;
        bool shows;
        std::string after;  // the stored text afterwards
    } cases[] = {
        {"twenty entries, the last stage", Twenty("1"), 273, true, Twenty("0", 19)},
        {"twenty entries, a spent flag", Twenty("0", 3), 4, false, Twenty("0", 3)},
        {"empty (a failed check)", "", 1, false, ""},
        {"five entries, one present", "1,1,1,1,1", 8, true, "1,1,1,1,0" + zeros15},
        {"five entries, one missing", "1,1,1,1,1", 9, false, "1,1,1,1,1"},
        {"twenty-five entries", Twenty("1") + ",1,1,1,1,1", 273, true, Twenty("0", 19)},
        {"a malformed entry", "1,x,1", 2, false, "1,x,1"},
        {"beside a malformed entry", "1,x,1", 3, true, "1,x,0,0,0" + zeros15},
        {"a trailing comma", "1,1,", 3, false, "1,1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case replaces the text left by the one before, so the cases do not depend on their
        // order.
        gm.SetTutorialLook(c.stored);
        gm.miStageNo = c.stage;
        EXPECT_EQ(gm.CheckTutorial(), c.shows);
        EXPECT_EQ(gm.TutorialLook(), c.after);
        EXPECT_EQ(Raw().GetString("TutorialLook"), c.after);
        // The parsed list has twenty entries even where the text has one, five or twenty-five.
        EXPECT_EQ(gm.TutorialLookEntries().size(), 20u);
    }
}

TEST(TutorialTrigger, TheAutoplayRunClosesTheTutorialThroughItsOkAndPlaysOnToAResult) {
    // Created before the stage so that no log line of the run is missed.
    engine::LogCapture capture;
    StageRun stage(1, 7, nlohmann::json::object(), true);
    ASSERT_TRUE(stage.Start());
    // Either result will do: the test asks only that the run gets past the tutorial and finishes.
    // The limit is 36000 frames, ten minutes of play at 60 a second.
    ASSERT_TRUE(stage.run->RunUntil(
        [&] { return capture.Contains("Stage 1 cleared: ") || capture.Contains("Stage 1 failed: "); },
        60 * 60 * 10));
    EXPECT_TRUE(capture.Contains("Autoplay: the stage tutorial closed with OK"));
    GameManager& gm = *stage.Hub();
    EXPECT_FALSE(gm.isTutorialProgress);
}

// --- The popup ---------------------------------------------------------------------------------------

TEST(TutorialPopup, TheFirstPassStartsAfterAThirdOfASecondAndEachNextOneAFrameAfterTheLastStep) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(1));
    EXPECT_EQ(t.ui->Passes(), 0);
    // The first set-up shows at once: stage 1's board and finger.
    EXPECT_EQ(Picture(t.Block(12)), "Yellow");
    EXPECT_TRUE(t.Block(12).finger->ActiveSelf());
    EXPECT_EQ(t.ui->mListCell[11].backTile->SpriteName(), "BSlateLv1");
    // A third of a second is 20 frames; 18 to 20 are accepted because the frame of the show may or
    // may not count towards the delay.
    const int64_t first = t.ToPass(1);
    EXPECT_GE(first, 18);
    EXPECT_LE(first, 20);
    const int64_t second = t.ToPass(2);
    // The steps last 2.85 s, which is 171 frames. Rounding matters, as a product a hair under 171
    // would be cut to 170 by the cast alone. Up to 173 are accepted, leaving room for the frame
    // between two passes.
    const int64_t length = static_cast<int64_t>(std::lround(2.85 * 60));
    EXPECT_GE(second, length);
    EXPECT_LE(second, length + 2);
    // Each pass starts on the reset board.
    EXPECT_EQ(t.Block(12).obj->LocalPosition(), t.Block(12).originPos);
    EXPECT_EQ(Picture(t.Block(11)), "Red");
}

TEST(TutorialPopup, TheVoicePlaysOncePerShow) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(2));
    VoiceManager* voice = VoiceManager::Instance();
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(voice->oAudioSource);
    ASSERT_TRUE(voice->oAudioSource->Clip());
    EXPECT_NE(voice->oAudioSource->Clip()->Path().find("Tutorial_2"), std::string::npos)
        << voice->oAudioSource->Clip()->Path();
    // Emptying the clip turns it into a detector: if a later pass played the voice again, a clip
    // would be back on the source.
    voice->oAudioSource->SetClip(nullptr);
    t.ToPass(3);
    EXPECT_FALSE(voice->oAudioSource->Clip());  // not again on the later passes
    t.ui->ClickCloseButton();
    t.Show();
    EXPECT_TRUE(voice->oAudioSource->Clip());  // again on the next show
}

TEST(TutorialPopup, EscapeClosesAsOkDoesAndBothInOneFrameCloseOnce) {
    struct Case {
        const char* what;
        bool ok, back;
    } cases[] = {{"OK", true, false}, {"Escape", false, true}, {"OK and Escape", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialOn t;
        ASSERT_TRUE(t.Open(3));
        t.ToPass(1);
        GameManager& gm = *t.stage.Hub();
        FieldUI& field = *t.stage.Field();
        // Cleared by hand so that a true value further down can only come from this close.
        field.bShowMission = false;
        int intros = 0;
        auto* banner = field.GoalPushFade.Get();
        ASSERT_NE(banner, nullptr);
        const int depth = gm.GetCountUIFocusStack();
        EXPECT_EQ(gm.PeekUIFocus(), t.popup);
        // Set up after the popup is open, so the counts cover the close alone.
        SoundTap sounds(t.stage.run->Engine(), {"Effect_ButtonNormal", "Effect_ButtonCancel"});
        if (c.ok) {
            ASSERT_TRUE(t.stage.run->Click(t.popup->Find("Popup/BtnCheck")));
        }
        // No RunFrames call stands between the click and this key, so in the third case the popup
        // gets both for the same close.
        if (c.back) t.stage.run->PressBackKey();
        t.stage.run->RunFrames(1);
        // Read after one frame, ahead of the two further ones, so an intro that starts late fails
        // the count.
        if (field.bShowMission) ++intros;
        t.stage.run->RunFrames(2);
        EXPECT_FALSE(t.popup->ActiveSelf());
        EXPECT_TRUE(t.ui->Closed());
        EXPECT_EQ(intros, 1);
        // Only the field is left on the focus stack. A second close would have popped the field as
        // well.
        EXPECT_EQ(gm.GetCountUIFocusStack(), 1);
        EXPECT_LE(gm.GetCountUIFocusStack(), depth);
        EXPECT_EQ(gm.PeekUIFocus(), field.GetGameObject());
        EXPECT_FALSE(gm.isTutorialProgress);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // OK sounds its tap and the close; the back key the close only.
        if (c.ok != c.back) {
            EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), c.ok ? 1 : 0);
        }
        // With both inputs the tap sound depends on which is handled first, so it may play once or
        // not at all; the close sound must play exactly once either way.
        EXPECT_LE(sounds.Played("Effect_ButtonNormal"), 1);
        EXPECT_EQ(sounds.Played("Effect_ButtonCancel"), 1);
        // Later taps and back keys reach a closed tutorial: no second close, no second intro.
        field.bShowMission = false;
        t.ui->OnClick(t.popup->Find("Popup/BtnCheck"));
        t.ui->OnBackKey();
        t.ui->ClosePopup(nullptr);
        EXPECT_FALSE(field.bShowMission);
        EXPECT_EQ(gm.GetCountUIFocusStack(), 1);
        EXPECT_EQ(gm.PeekUIFocus(), field.GetGameObject());
    }
}

TEST(TutorialPopup, ACloseMidPassStopsItsStepsOnlyAndTheNextShowStartsClean) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(1));
    t.ToPass(1);
    GameManager& gm = *t.stage.Hub();
    bool stageCall = false, appCall = false;
    gm.mStageTimers.DelayedCall(0.5f, t.stage.Field(), [&] { stageCall = true; });
    engine::tween::TweenManager::Instance().DelayedCall(0.5f, [&] { appCall = true; });
    t.Seconds(0.6);  // mid swap
    // Taken just before the close, while the block is between cells. Finding the same value a
    // second later proves that its tween was stopped rather than run to the end.
    const Vector3 at = t.Block(12).obj->LocalPosition();
    t.ui->ClickCloseButton();
    EXPECT_FALSE(gm.isTutorialProgress);
    t.Seconds(1.0);
    EXPECT_TRUE(stageCall);
    EXPECT_TRUE(appCall);
    // Nothing of the pass ran on: block 12 stands where the close found it, block 11 kept its picture.
    EXPECT_EQ(t.Block(12).obj->LocalPosition(), at);
    EXPECT_EQ(Picture(t.Block(11)), "Red");
    t.Show();
    EXPECT_EQ(t.Block(12).obj->LocalPosition(), t.Block(12).originPos);
    EXPECT_TRUE(t.Block(12).finger->ActiveSelf());
    // The pass count starts over with the show, so the ToPass(1) below waits for a new pass and
    // measures the full delay again.
    EXPECT_EQ(t.ui->Passes(), 0);
    EXPECT_GE(t.ToPass(1), 18);
}

TEST(TutorialPopup, AStageWithoutAScriptShowsTheResetBoardWithoutVoice) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(8));
    t.ToPass(1);
    t.Seconds(1.0);
    // Stage 8 has a seen flag but no steps, so after a full second every widget must still be at
    // its starting place with its finger hidden, and the popup stays up until it is closed.
    EXPECT_FALSE(t.ui->VoiceOneShot);
    for (auto& b : t.ui->mListBlock) {
        EXPECT_EQ(b.obj->LocalPosition(), b.originPos);
        EXPECT_FALSE(b.finger->ActiveSelf());
    }
    EXPECT_TRUE(t.popup->ActiveSelf());
}

// --- The special-block demonstrations ----------------------------------------------------------------

TEST(TutorialSpecials, StageOneClearsTheSlatesOfCellsElevenToThirteenAndDropsTheNewBlocks) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(1));
    t.ToPass(1);
    t.Seconds(0.9);
    // An empty sprite name on the back tile means that the slate is gone.
    for (int c : {11, 12, 13}) EXPECT_EQ(t.ui->mListCell[size_t(c)].backTile->SpriteName(), "");
    // Three red bursts at blocks 11, 13 and 17 (now on cell 12), then the slates' on cells 11 to 13.
    const auto& effects = t.ui->m_listHideEffect;
    // The order in the list is checked too: the loop below matches each effect to the cell at the
    // same index in `at`.
    ASSERT_EQ(effects.size(), 6u);
    const int at[] = {11, 13, 12, 11, 12, 13};
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(effects[i]) << i;
        EXPECT_TRUE(effects[i]->GetGameObject()->ActiveSelf()) << i;
        EXPECT_LT((effects[i]->GetGameObject()->WorldPosition() - t.CellWorld(at[i])).Magnitude(), 0.01f)
            << i;
    }
    t.Seconds(0.6);
    // New blocks 21, 22 and 23 land on cells 1, 2 and 3, in row 0, hence n - 20.
    for (int n : {21, 22, 23})
        EXPECT_LT((t.ui->mListNewBlock[size_t(n)].obj->WorldPosition() - t.CellWorld(n - 20)).Magnitude(),
                  0.01f);
    ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_1.png")));
    // The close hides the pass's effects at once.
    t.ToPass(2);
    t.Seconds(0.9);
    // A copy, because the close empties the popup's own list and the effects could no longer be
    // reached through it.
    std::vector<engine::Ref<HideEffect>> shown = t.ui->m_listHideEffect;
    ASSERT_FALSE(shown.empty());
    t.ui->ClickCloseButton();
    EXPECT_TRUE(t.ui->m_listHideEffect.empty());
    for (auto& e : shown) {
        // An effect that has been destroyed is as good as a hidden one, so a null reference
        // passes.
        if (e) {
            EXPECT_FALSE(e->GetGameObject()->ActiveSelf());
        }
    }
}

TEST(TutorialSpecials, StageTwosLineBombFiresItsProjectilesUpAndDown) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(2));
    t.ToPass(1);
    t.Seconds(2.6);  // 0.4 s into the 0.8 s flight
    // Block 7 has been swapped to cell 17 by now, and the projectiles are measured from where it
    // stands, not from cell 7.
    const Vector3 from = t.Block(7).obj->LocalPosition();
    EXPECT_EQ(t.ui->mListBlock[7].obj->LocalPosition(), t.CellLocal(17));
    auto& up = t.ui->mListPangBlock[0];
    auto& down = t.ui->mListPangBlock[1];
    EXPECT_TRUE(up.obj->ActiveSelf());
    EXPECT_EQ(Picture(up), "BlueVertical");
    // 400 units in 0.4 s is an average of 1000 a second, so the margin of 25 units allows about
    // one and a half frames of drift.
    EXPECT_NEAR(up.obj->LocalPosition().y - from.y, 400.0f, 25.0f);
    EXPECT_NEAR(down.obj->LocalPosition().y - from.y, -400.0f, 25.0f);
    EXPECT_NEAR(up.obj->LocalPosition().x, from.x, 0.01f);
    ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_2.png")));
    // Now 3.2 s into the pass; the flight that began at 2.2 s ended at 3.0 s.
    t.Seconds(0.6);
    EXPECT_FALSE(up.obj->ActiveSelf());
    EXPECT_FALSE(down.obj->ActiveSelf());
}

TEST(TutorialSpecials, StageThreesBombClearsTheCellsWithinDistanceTwoOfCellSeventeen) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(3));
    t.ToPass(1);
    t.Seconds(2.4);
    EXPECT_TRUE(t.ui->mBombBlast->ActiveSelf());
    ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_3.png")));
    const std::vector<bool> occupied = t.Occupied();
    for (int c = 0; c < 25; ++c) {
        // Steps along rows plus steps along columns from cell 17, which is row 3, column 2 of the
        // 5 by 5 board. Cell 7 (row 1, column 2) is at 2 and cleared; cell 6 (row 1, column 1) is
        // at 3 and keeps its block.
        const int d = std::abs(c / 5 - 3) + std::abs(c % 5 - 2);
        EXPECT_EQ(occupied[size_t(c)], d > 2) << "cell " << c;
    }
    // The blast is a short one: visible at 2.4 s, it must be hidden by 2.6 s.
    t.Seconds(0.2);
    EXPECT_FALSE(t.ui->mBombBlast->ActiveSelf());
}

TEST(TutorialSpecials, StageFoursBeamWaitsShrinkAndACloseDuringTheChainStopsIt) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(4));
    t.ToPass(1);
    const int64_t start = t.stage.run->FrameCount();
    // Frame at which each beam was first seen, counted from the start of the pass. -1 marks a beam
    // not seen yet, and would also fail the time check below.
    std::vector<int64_t> shown(7, -1);
    while (t.stage.run->FrameCount() - start < 5 * 60) {
        t.stage.run->RunFrames(1);
        for (size_t k = 0; k < 7; ++k)
            if (shown[k] < 0 && t.ui->mListColorBombBeam[k]->ActiveSelf())
                shown[k] = t.stage.run->FrameCount() - start;
        // 3.5 s into the pass, when four of the seven beams are out.
        if (t.stage.run->FrameCount() - start == 3 * 60 + 30) {
            ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_4.png")));
        }
    }
    // The chain begins at 2.4 s and each wait is nine tenths of the one before: 0.3, 0.27, 0.243
    // and so on. That puts the beams at 2.7, 2.97 and 3.213 s, with the last near 3.97 s.
    double wait = 0.3, at = 2.4;
    for (size_t k = 0; k < 7; ++k) {
        at += wait;
        EXPECT_NEAR(static_cast<double>(shown[k]) / 60.0, at, 2.5 / 60.0) << "beam " << k;
        wait *= 0.9;
    }
    EXPECT_TRUE(t.ui->mColorBombSpriteAni->ActiveSelf());
    // The loop above stopped at 5.0 s, so this moves on to 5.65 s of the same pass.
    t.Seconds(5.65 - 5.0);
    for (auto& beam : t.ui->mListColorBombBeam) EXPECT_FALSE(beam->ActiveSelf());
    EXPECT_FALSE(t.ui->mColorBombSpriteAni->ActiveSelf());
    // A close during the chain stops it; the next show starts it again from the first beam.
    t.ui->ClickCloseButton();
    t.Show();
    t.ToPass(1);
    // 3.07 s, after the second beam at 2.97 s and before the third at 3.213 s, so the chain is
    // still waiting when the close comes.
    t.Seconds(2.4 + 0.3 + 0.27 + 0.1);  // two beams out
    t.ui->ClickCloseButton();
    t.popup->SetActive(true);  // looked at while hidden: nothing more may show
    // The other five beams would all have come within 0.9 s, so 1.5 s is enough to catch a chain
    // that kept running.
    t.Seconds(1.5);
    int out = 0;
    // Counts the two beams already out as well, so the close must hide those besides holding back
    // the rest.
    for (auto& beam : t.ui->mListColorBombBeam) out += beam->ActiveSelf();
    EXPECT_EQ(out, 0);
    t.popup->SetActive(false);
}

TEST(TutorialSpecials, StageNineAndTenFireTheirPairsProjectiles) {
    {
        // A block of its own, so the game for stage 9 is torn down before the one for stage 10
        // starts.
        TutorialOn t;
        ASSERT_TRUE(t.Open(9));
        t.ToPass(1);
        t.Seconds(1.2);
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(t.ui->mListPangBlock[size_t(k)].obj->ActiveSelf()) << k;
        ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_9.png")));
        const std::vector<bool> occupied = t.Occupied();
        // Cells 2, 7, 17 and 22 lie in column 2, and 10, 13 and 14 in row 2: the two lines that
        // cross at cell 12.
        for (int c : {2, 7, 10, 13, 14, 17, 22}) EXPECT_FALSE(occupied[size_t(c)]) << c;
    }
    {
        TutorialOn t;
        ASSERT_TRUE(t.Open(10));
        t.ToPass(1);
        t.Seconds(1.8);
        EXPECT_TRUE(t.ui->mListPangBlock2[0].obj->ActiveSelf());
        EXPECT_NEAR(t.ui->mListPangBlock2[0].obj->LocalScale().x, 1.5f, 0.01f);
        ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_10.png")));
        // 3.3 s into the pass, by which time the three rows and three columns must be empty.
        t.Seconds(1.5);
        const std::vector<bool> occupied = t.Occupied();
        for (int c = 0; c < 25; ++c) {
            // Rows 1 to 3 and columns 1 to 3 are cleared across the whole board. Cell 2 is in row
            // 0 but column 2, so it goes; cell 4 is in row 0 and column 4, so it stays. Only the
            // four corners are left.
            const bool inRows = c / 5 >= 1 && c / 5 <= 3;
            const bool inCols = c % 5 >= 1 && c % 5 <= 3;
            EXPECT_EQ(occupied[size_t(c)], !(inRows || inCols)) << "cell " << c;
        }
    }
}

TEST(TutorialSpecials, StageFiftyFoursBlastClearsAllButTheCorners) {
    TutorialOn t;
    ASSERT_TRUE(t.Open(54));
    t.ToPass(1);
    t.Seconds(0.9);
    EXPECT_TRUE(t.ui->mBombBlast2->ActiveSelf());
    ASSERT_TRUE(t.stage.run->SaveScreenshot(Shot("tutorial_54.png")));
    const std::vector<bool> occupied = t.Occupied();
    // Cells 0, 4, 20 and 24 are the corners of the 5 by 5 board. Both directions are checked: the
    // corners must keep their blocks and every other cell must be empty.
    for (int c = 0; c < 25; ++c) EXPECT_EQ(occupied[size_t(c)], c == 0 || c == 4 || c == 20 || c == 24) << c;
}
