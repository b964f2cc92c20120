// The focus stack: the back key and clicks reach the top popup only, focus moves between frames,
// entries are handles, HidePopup takes the popup that asked, and the shared dim layer follows the
// dimmed popups.
#include <gtest/gtest.h>

#include "ProbeUI.h"
#include "engine/Log.h"
#include "engine/Screen.h"

using engine::GameObject;

namespace {

using FocusStack = ProbeFixture;

TEST_F(FocusStack, PushPopPeekCountAndClear) {
    EXPECT_EQ(gm->PeekUIFocus(), nullptr);
    gm->PopUIFocus();  // nothing to pop
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    gm->PushUIFocus(a);
    gm->PushUIFocus(b);
    gm->PushUIFocus(nullptr);  // ignored
    EXPECT_EQ(gm->GetCountUIFocusStack(), 2);
    EXPECT_EQ(gm->PeekUIFocus(), b);
    gm->PopUIFocus();
    EXPECT_EQ(gm->PeekUIFocus(), a);
    gm->ClearUIFocusStack();
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    EXPECT_EQ(gm->PeekUIFocus(), nullptr);
}

TEST_F(FocusStack, APopupDestroyedByOtherMeansLeavesTheStack) {
    GameObject* screen = GameObject::Create("Screen");
    GameObject* popup = GameObject::Create("Popup");
    gm->PushUIFocus(screen);
    gm->PushUIFocus(popup);
    GameObject::Destroy(popup);
    Frames();
    EXPECT_EQ(gm->GetCountUIFocusStack(), 1);
    EXPECT_EQ(gm->PeekUIFocus(), screen);
    gm->HidePopup();  // hides the screen, the live top
    Frames();
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    gm->HidePopup();  // empty: nothing
}

// Two popups, one press: whatever order the engine updates them in, and whether or not the upper one
// leaves the stack while answering, only the upper one answers, and it skips its refresh that frame.
TEST_F(FocusStack, OneBackKeyPressReachesOnlyTheTopPopup) {
    for (bool upperFirstInTree : {true, false}) {
        for (bool upperLeavesStack : {false, true}) {
            SCOPED_TRACE(std::string(upperFirstInTree ? "upper first" : "lower first") +
                         (upperLeavesStack ? ", upper pops itself" : ""));
            gm->ClearUIFocusStack();
            Probe upper, lower;
            if (upperFirstInTree) {
                upper = MakeProbe("Upper");
                lower = MakeProbe("Lower");
            } else {
                lower = MakeProbe("Lower");
                upper = MakeProbe("Upper");
            }
            gm->PushUIFocus(lower.obj);
            gm->PushUIFocus(upper.obj);
            if (upperLeavesStack) upper.ui->onBack = [this] { gm->PopUIFocus(); };
            Frames(2);
            upper.ui->ResetCounts();
            lower.ui->ResetCounts();

            PressBackKey();
            EXPECT_EQ(upper.ui->backKeys, 1);
            EXPECT_EQ(upper.ui->updates, 0);
            EXPECT_EQ(upper.ui->loops, 0);
            EXPECT_EQ(lower.ui->backKeys, 0);
            EXPECT_EQ(lower.ui->updates, 1);
            EXPECT_EQ(lower.ui->loops, 1);

            // The next frame has no press: both refresh.
            Frames();
            EXPECT_EQ(upper.ui->updates, 1);
            EXPECT_EQ(lower.ui->updates, 2);
            GameObject::Destroy(upper.obj);
            GameObject::Destroy(lower.obj);
            Frames();
        }
    }
}

// The press is taken by the first container that answers it, even when two sit on the top object.
TEST_F(FocusStack, OnePressIsAnsweredOnce) {
    Probe p = OpenProbe("P");
    auto* second = p.obj->AddComponent<ProbeUI>();
    Frames(2);
    PressBackKey();
    EXPECT_EQ(p.ui->backKeys + second->backKeys, 1);
    EXPECT_FALSE(gm->GetBackKeyDown(p.obj));  // asked again in the same frame
}

TEST_F(FocusStack, TheBackKeySwitchTurnsTheKeyOffForEveryPopup) {
    Probe p = OpenProbe("P");
    Frames(2);
    UIContainer::mbEnableBackKey = false;
    PressBackKey();
    EXPECT_EQ(p.ui->backKeys, 0);
    EXPECT_EQ(p.ui->updates, 3);  // refreshes as in any frame
    UIContainer::mbEnableBackKey = true;
    PressBackKey();
    EXPECT_EQ(p.ui->backKeys, 1);
}

// Focus moves between frames: a popup opened during a frame takes no input before the next one; the
// popup below loses it at once.
TEST_F(FocusStack, APopupOpenedDuringAFrameTakesInputFromTheNextFrame) {
    Probe lower = OpenProbe("Lower", {.backdrop = false, .buttonX = -200});
    Probe upper = MakeProbe("Upper", {.depth = 30, .backdrop = false, .buttonX = 200});
    lower.ui->onClick = [&](GameObject*) { gm->PushUIFocus(upper.obj); };
    Frames(2);

    // One frame: the lower button (opens the upper one), then the upper button, then the lower again.
    ASSERT_TRUE(ui.ClickObject(lower.btn));
    ASSERT_TRUE(ui.ClickObject(upper.btn));
    ASSERT_TRUE(ui.ClickObject(lower.btn));
    Frames();
    EXPECT_EQ(lower.ui->clicks, std::vector<std::string>{"Btn"});
    EXPECT_TRUE(upper.ui->clicks.empty());

    ASSERT_TRUE(Click(upper.btn));
    ASSERT_TRUE(Click(lower.btn));
    EXPECT_EQ(upper.ui->clicks, std::vector<std::string>{"Btn"});
    EXPECT_EQ(lower.ui->clicks.size(), 1u);
}

TEST_F(FocusStack, ClicksOnTheLowerPopupAreDroppedAndItsBackdropSwallowsTouches) {
    Probe lower = OpenProbe("Lower");
    Probe upper = OpenProbe("Upper", {.buttonX = 250});
    Frames(2);
    // The lower button is under the upper popup's backdrop.
    EXPECT_EQ(ui.HitTest({0, 0}), upper.back);
    ui.Input().Click({0, 0});
    Frames();
    // Even a click that reaches the lower popup's handler is dropped.
    lower.ui->_OnClick(lower.btn);
    EXPECT_TRUE(lower.ui->clicks.empty());
    ASSERT_TRUE(Click(upper.btn));
    EXPECT_EQ(upper.ui->clicks.size(), 1u);
}

// HidePopup of a popup takes that very popup, wherever it stands; the top stays the top.
TEST_F(FocusStack, HidePopupFromAPopupNotOnTopHidesThatPopup) {
    Probe bottom = OpenProbe("Bottom");
    Probe middle = OpenProbe("Middle");
    Probe top = OpenProbe("Top");
    engine::Ref<GameObject> middleRef(middle.obj);
    gm->HidePopup(middle.obj);
    EXPECT_EQ(gm->PeekUIFocus(), top.obj);
    EXPECT_EQ(gm->GetCountUIFocusStack(), 2);
    Frames();
    EXPECT_FALSE(middleRef);
    EXPECT_EQ(gm->PeekUIFocus(), top.obj);
    gm->HidePopup();
    EXPECT_EQ(gm->PeekUIFocus(), bottom.obj);
}

TEST_F(FocusStack, AnAnimatedPopupLeavesAtOnceAndGoesAfterAFifthOfASecondWithTheBackKeyOff) {
    Probe below = OpenProbe("Below");
    Probe popup = OpenProbe("Animated", {.closing = Closing::Animator});
    engine::Ref<GameObject> ref(popup.obj);
    Frames(2);
    int runs = 0;
    popup.ui->Close(Hide(popup, runs));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gm->PeekUIFocus(), below.obj);
    EXPECT_FALSE(UIContainer::mbEnableBackKey);
    EXPECT_EQ(popup.obj->GetComponent<engine::ui::UIAnimator>()->CurrentState(), "Close");

    PressBackKey();  // ignored by the popup below while the animated one goes
    EXPECT_EQ(below.ui->backKeys, 0);
    Frames(8);
    ASSERT_TRUE(ref);  // still drawn after 9 frames
    Frames(5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
    PressBackKey();
    EXPECT_EQ(below.ui->backKeys, 1);
}

// The animated hide waits real time, so it ends while the game is paused.
TEST_F(FocusStack, TheAnimatedHideEndsAtTimeScaleZero) {
    Probe popup = OpenProbe("Animated", {.closing = Closing::Animator});
    engine::Ref<GameObject> ref(popup.obj);
    engine::Time::SetTimeScale(0.0f);
    int runs = 0;
    popup.ui->Close(Hide(popup, runs));
    Seconds(0.3);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

TEST_F(FocusStack, TheDimLayerStaysOnUntilTheLastDimmedPopupCloses) {
    Probe screen = MakeProbe("Screen");
    screen.ui->ShowInit(0, true);  // a full-screen panel: no dim
    gm->PushUIFocus(screen.obj);
    EXPECT_FALSE(popupFade->ActiveSelf());
    Probe first = OpenProbe("First");
    EXPECT_TRUE(popupFade->ActiveSelf());
    OpenProbe("Second");
    Probe panel = MakeProbe("Panel");
    panel.ui->ShowInit(0, true);
    gm->PushUIFocus(panel.obj);

    gm->HidePopup(panel.obj);
    EXPECT_TRUE(popupFade->ActiveSelf());
    gm->HidePopup();  // the top, "Second"
    EXPECT_TRUE(popupFade->ActiveSelf());
    gm->HidePopup(first.obj);
    EXPECT_FALSE(popupFade->ActiveSelf());
    EXPECT_EQ(gm->PeekUIFocus(), screen.obj);
    // A new dimmed popup switches it on again.
    OpenProbe("Third");
    EXPECT_TRUE(popupFade->ActiveSelf());
}

TEST_F(FocusStack, WithoutTheLayersPopupsStillOpenAndCloseAndAWarningIsLoggedOnce) {
    engine::LogCapture log;
    GameObject::Destroy(popupFade->Parent()->Parent());  // "Loading Root"
    Frames();
    gm->mLoadingRoot.Reset();
    OpenProbe("A");
    OpenProbe("B");
    gm->HidePopup();
    gm->HidePopup();
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    EXPECT_EQ(log.Count("no layer \"Loading Root/Fade/PopupFade\""), 1u);
}

TEST_F(FocusStack, AFadeInRunsOnRealTimeToItsDepthAndHoldsTheBackKeyUntilItEnds) {
    auto* sprite = screenFade->GetComponent<engine::ui::UISprite>();
    engine::Time::SetTimeScale(0.0f);
    gm->ActivateFadeIn(0.5f, 128.0f);
    EXPECT_TRUE(screenFade->ActiveSelf());
    EXPECT_FALSE(gm->fadeInEnd);
    EXPECT_FALSE(UIContainer::mbEnableBackKey);
    Seconds(0.25);
    EXPECT_NEAR(sprite->Alpha(), 0.25f, 0.03f);
    EXPECT_FALSE(gm->fadeInEnd);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
    EXPECT_TRUE(gm->fadeInEnd);
    EXPECT_TRUE(UIContainer::mbEnableBackKey);

    gm->ActivateFadeOut(0.4f);
    EXPECT_FALSE(UIContainer::mbEnableBackKey);
    EXPECT_FLOAT_EQ(sprite->width, static_cast<float>(engine::Screen::Width()));
    Seconds(0.2);
    EXPECT_NEAR(sprite->Alpha(), 0.25f, 0.03f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
    EXPECT_FALSE(screenFade->ActiveSelf());
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

TEST_F(FocusStack, AFadeStartedOverARunningOneTakesOverFromItsAlpha) {
    auto* sprite = screenFade->GetComponent<engine::ui::UISprite>();
    gm->ActivateFadeIn(1.0f, 256.0f);
    Seconds(0.5);
    const float halfway = sprite->Alpha();
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    gm->ActivateFadeOut(0.5f);
    Frames();
    EXPECT_LT(sprite->Alpha(), halfway);
    Seconds(1.0);
    // The fade-in was cancelled: it did not bring the alpha back up.
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
}

}  // namespace
