// The quit, message and exit popups from their shipped templates, through real clicks and the back key.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/Log.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "support/SoundTap.h"

using engine::GameObject;

namespace {

// Opens message, exit and quit popups through the GameManager and checks what each answer does to
// the callback counters, the UI focus stack, the popup sounds, the shared fade and the game clock.
// The usual path is to open a popup, settle it so that its buttons are bound, click or press the
// back key, run a frame for the answer, then wait until the closing popup is destroyed. The
// counters belong to the fixture, so a test that loops over cases sets the ones it uses back to
// zero for each case.
struct Popups : PopupFixture {
    int ok = 0, cancel = 0, quit = 0;
    MsgPopupUI* Msg(MsgPopupType type, bool isAd = false, const std::string& text = "Hello") {
        return gm->ShowMsgPopup(
            type, text, [this] { ++ok; }, [this] { ++cancel; }, isAd);
    }
    // Opened and settled: the buttons are bound on the first frame, the open animation is over.
    void Settle() { Seconds(0.5); }
    // A missing path is reported with its name but does not end the test; the null goes back to
    // the caller.
    static GameObject* Button(UIContainer* popup, const char* path) {
        GameObject* o = popup->GetGameObject()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The tap counts over the whole test, so the looping tests note the count before a case and
    // compare with that.
    SoundTap sounds{eng, {"Effect_OpenPopup", "Effect_ButtonCancel", "Effect_ButtonNormal"}};
    int Played(const std::string& key) { return sounds.Played(key); }
};

TEST_F(Popups, TheMessagePopupShowsItsTextAndTheButtonsOfItsType) {
    MsgPopupUI* yesNo = Msg(MsgPopupType::OKCancel, false, "[ff0000]Sure?[-]");
    ASSERT_NE(yesNo, nullptr);
    GameObject* root = yesNo->GetGameObject();
    EXPECT_EQ(root->Parent(), popupRoot);
    EXPECT_EQ(gm->PeekUIFocus(), root);
    EXPECT_TRUE(popupFade->ActiveSelf());
    EXPECT_EQ(LabelText(root, "Popup/Center/Msg/Label"), "[ff0000]Sure?[-]");  // as given
    EXPECT_EQ(LabelText(root, "Popup/Ribbon/Title"), "Notice");
    EXPECT_EQ(LabelText(root, "Popup/Bottom/BtnYes/Label"), "Yes");
    EXPECT_EQ(LabelText(root, "Popup/Bottom/BtnNo/Label"), "No");
    // The buttons a type does not use stay in the popup, switched off, so Find has to return
    // inactive children as well.
    EXPECT_FALSE(root->Find("Popup/Bottom/BtnOK")->ActiveSelf());
    EXPECT_TRUE(root->Find("Popup/Bottom/BtnYes")->ActiveSelf());
    EXPECT_TRUE(root->Find("Popup/Bottom/BtnNo")->ActiveSelf());
    EXPECT_EQ(Played("Effect_OpenPopup"), 1);

    MsgPopupUI* single = Msg(MsgPopupType::OK);
    GameObject* r2 = single->GetGameObject();
    EXPECT_EQ(LabelText(r2, "Popup/Bottom/BtnOK/Label"), "OK");
    EXPECT_TRUE(r2->Find("Popup/Bottom/BtnOK")->ActiveSelf());
    EXPECT_FALSE(r2->Find("Popup/Bottom/BtnYes")->ActiveSelf());
    EXPECT_FALSE(r2->Find("Popup/Bottom/BtnNo")->ActiveSelf());
    // The second goes over the first.
    EXPECT_GT(PanelDepth(r2), PanelDepth(root));
    // The second popup's back sprite must lie above the first popup too, or the first would be
    // drawn over it.
    EXPECT_GT(PanelDepth(r2->Find("BackSprite")), PanelDepth(root));
}

// Clicks each button three times over two frames and expects one answer, given when the popup is
// no longer the top of the focus stack.
TEST_F(Popups, ButtonsAnswerOnceAndTheAnswerComesAfterThePopupLeftTheStack) {
    struct Case {
        MsgPopupType type;
        const char* button;
        int ok, cancel;
    };
    // The close button counts as cancel for both types, even for OK, which has no No button. The
    // back key differs there: it answers an OK popup with ok.
    const Case cases[] = {
        {MsgPopupType::OK, "Popup/Bottom/BtnOK", 1, 0},
        {MsgPopupType::OKCancel, "Popup/Bottom/BtnYes", 1, 0},
        {MsgPopupType::OKCancel, "Popup/Bottom/BtnNo", 0, 1},
        {MsgPopupType::OKCancel, "Popup/Bottom/BtnClose", 0, 1},
        {MsgPopupType::OK, "Popup/Bottom/BtnClose", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ok = cancel = 0;
        const int cancelSounds = Played("Effect_ButtonCancel");
        // A known screen under the popup makes the order visible: if the callback finds this
        // object on top, the popup had already been taken off the stack.
        GameObject* below = GameObject::Create("Screen");
        gm->PushUIFocus(below);
        bool offStackWhenAnswered = false;
        MsgPopupUI* popup = gm->ShowMsgPopup(
            c.type, "?", [&] { ++ok, offStackWhenAnswered = gm->PeekUIFocus() == below; },
            [&] { ++cancel, offStackWhenAnswered = gm->PeekUIFocus() == below; }, false);
        // The handle turns false once the object is destroyed, so the end of the popup can be
        // checked without touching the raw pointer.
        engine::Ref<GameObject> ref(popup->GetGameObject());
        Settle();
        GameObject* button = Button(popup, c.button);
        // A double tap: two clicks in one frame, then one more in the next.
        ASSERT_TRUE(ui.ClickObject(button));
        ASSERT_TRUE(ui.ClickObject(button));
        Frames();
        // The result is left unchecked, because a popup that has answered may no longer take
        // clicks; only the counts below matter.
        ui.ClickObject(button);
        Frames();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_TRUE(offStackWhenAnswered);
        EXPECT_EQ(Played("Effect_ButtonCancel"), cancelSounds + 1);  // the close callback's sound
        // The answer comes before the popup object is gone, so its closing needs this extra time.
        Seconds(0.3);
        EXPECT_FALSE(ref);
        // The stack is emptied before the screen is destroyed, so that it keeps no entry for a
        // dead object and the next case starts from nothing.
        gm->ClearUIFocusStack();
        GameObject::Destroy(below);
        Frames();
    }
}

TEST_F(Popups, TheBackKeyAnswersAsTheTypeAndTheFlagSay) {
    struct Case {
        MsgPopupType type;
        bool isAd;
        int ok, cancel;
        bool staysOpen;
    };
    // The flag matters only for OKCancel: without it the key gives no answer and the popup stays,
    // with it the key means cancel. An OK popup answers ok either way.
    const Case cases[] = {
        {MsgPopupType::OK, false, 1, 0, false},
        {MsgPopupType::OK, true, 1, 0, false},
        {MsgPopupType::OKCancel, false, 0, 0, true},  // the question waits for an answer
        {MsgPopupType::OKCancel, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.isAd ? " ad" : ""));
        ok = cancel = 0;
        const int cancelSounds = Played("Effect_ButtonCancel");
        MsgPopupUI* popup = Msg(c.type, c.isAd);
        Settle();
        PressBackKey();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(gm->PeekUIFocus() == popup->GetGameObject(), c.staysOpen);
        // The sound is expected even in the case where the popup stays open, so it tells only that
        // the key was handled, not that anything closed.
        EXPECT_GE(Played("Effect_ButtonCancel"), cancelSounds + 1);
        Seconds(0.3);
        gm->ClearUIFocusStack();
        // A popup that stayed open does not destroy itself, so it is removed by hand or it would
        // still be there in the next case.
        if (c.staysOpen) GameObject::Destroy(popup->GetGameObject());
        Frames();
    }
}

// The last argument is false, yet isADtrue ends up set. With an OKCancel popup this gives the last
// row of the table above: the back key cancels.
TEST_F(Popups, TheMusicRoomMessageAlwaysLetsTheBackKeyAnswerNo) {
    MsgPopupUI* popup = gm->CB_MsgPopupDIY(
        MsgPopupType::OKCancel, "Change?", [this] { ++ok; }, [this] { ++cancel; }, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isADtrue);
    Settle();
    PressBackKey();
    EXPECT_EQ(cancel, 1);
}

TEST_F(Popups, AButtonAnswerRunsTheGameClockAgainButTheBackKeyDoesNot) {
    Msg(MsgPopupType::OK);
    Settle();
    // The clock is stopped only after the popup has settled, so the answer below has to arrive
    // while game time stands still.
    engine::Time::SetTimeScale(0.0f);
    PressBackKey();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Seconds(0.3);

    MsgPopupUI* question = Msg(MsgPopupType::OKCancel);
    Settle();  // the popups animate on real time
    ASSERT_TRUE(Click(Button(question, "Popup/Bottom/BtnNo")));
    EXPECT_EQ(cancel, 1);
    // The scale was still 0 when the question opened, so the 1 here comes from the button's
    // answer.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Yes of a question whose callback opens the next popup: the new popup is the top, the old one goes.
TEST_F(Popups, AnAnswerThatOpensTheNextPopupLeavesItOnTop) {
    // Filled by the callback while the first popup's click is handled, so it is still null if Yes
    // did not run it.
    MsgPopupUI* next = nullptr;
    MsgPopupUI* first = gm->ShowMsgPopup(
        MsgPopupType::OKCancel, "First?",
        [&] { next = gm->ShowMsgPopup(MsgPopupType::OK, "Second", nullptr, nullptr, false); }, nullptr,
        false);
    engine::Ref<GameObject> firstRef(first->GetGameObject());
    Settle();
    ASSERT_TRUE(Click(Button(first, "Popup/Bottom/BtnYes")));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), next->GetGameObject());
    // The first popup leaves the stack before its callback runs, so the new one is the only entry
    // and not the second of two.
    EXPECT_EQ(gm->GetCountUIFocusStack(), 1);
    Seconds(0.3);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(gm->PeekUIFocus(), next->GetGameObject());
    // Both popups share one fade. The first finishes closing after the second has opened, and must
    // not switch the fade off under it.
    EXPECT_TRUE(popupFade->ActiveSelf());  // the second is dimmed too
    Settle();
    ASSERT_TRUE(Click(Button(next, "Popup/Bottom/BtnOK")));
    Seconds(0.3);
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    EXPECT_FALSE(popupFade->ActiveSelf());
}

// The exit popup closes by playing its opening back. Its Yes runs the callback first; a popup that
// callback opens must stay when the exit popup has finished closing.
TEST_F(Popups, ThePopupThatClosesSlowlyHidesItselfNotTheOneOpenedMeanwhile) {
    MsgPopupUI* notice = nullptr;
    ExitPopupUI* exit = gm->ShowExitPopup(
        [&] { notice = gm->ShowMsgPopup(MsgPopupType::OK, "Bye", nullptr, nullptr, false); }, nullptr);
    ASSERT_NE(exit, nullptr);
    engine::Ref<GameObject> exitRef(exit->GetGameObject());
    Settle();
    ASSERT_TRUE(Click(Button(exit, "Popup/Bottom/BtnYes")));
    ASSERT_NE(notice, nullptr);
    // Yes runs the callback while the exit popup is still on the stack, so the notice is pushed
    // above it.
    EXPECT_EQ(gm->PeekUIFocus(), notice->GetGameObject());
    Seconds(0.5);
    EXPECT_FALSE(exitRef);
    EXPECT_EQ(gm->PeekUIFocus(), notice->GetGameObject());
    // The exit popup's entry has to be removed from below the notice. Taking off whatever is on
    // top would remove the notice and leave the wrong popup.
    EXPECT_EQ(gm->GetCountUIFocusStack(), 1);
    EXPECT_TRUE(popupFade->ActiveSelf());
}

// The order is the reverse of the message popup's: the callback finds the exit popup still on top
// of the stack, and the closing follows.
TEST_F(Popups, TheExitPopupAnswersCallbackFirstAndNoOrTheBackKeyOnlyClose) {
    struct Case {
        const char* button;  // nullptr: the back key
        int ok, cancel;
    };
    const Case cases[] = {{"Popup/Bottom/BtnYes", 1, 0},
                          {"Popup/Bottom/BtnNo", 0, 1},
                          {"Popup/Bottom/BtnClose", 0, 1},
                          {nullptr, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        ok = cancel = 0;
        bool onStackAtAnswer = false;
        // Declared before the call because the lambdas hold it by reference and read it only when
        // the answer comes, after the assignment.
        ExitPopupUI* popup = nullptr;
        popup = gm->ShowExitPopup(
            [&] { ++ok, onStackAtAnswer = gm->PeekUIFocus() == popup->GetGameObject(); },
            [&] { ++cancel, onStackAtAnswer = gm->PeekUIFocus() == popup->GetGameObject(); });
        engine::Ref<GameObject> ref(popup->GetGameObject());
        EXPECT_EQ(LabelText(popup->GetGameObject(), "Popup/Ribbon/Title"), "Quit Game");
        EXPECT_EQ(LabelText(popup->GetGameObject(), "Popup/Bottom/BtnNo/Label"), "Keep Playing");
        Settle();
        if (c.button) {
            GameObject* b = Button(popup, c.button);
            ASSERT_TRUE(ui.ClickObject(b));
            ASSERT_TRUE(ui.ClickObject(b));
            Frames();
        } else {
            PressBackKey();
            // The second press falls into the closing animation and must not give a second cancel.
            PressBackKey();
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_TRUE(onStackAtAnswer);
        Seconds(0.5);
        EXPECT_FALSE(ref);
        EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    }
}

TEST_F(Popups, TheLobbysExitPopupEndsTheApplication) {
    // The test passes the callback itself, so it shows that Yes runs it and that OnApplicationEnd
    // leaves a quit request on the engine.
    gm->ShowExitPopup([] { GameManager::Instance()->OnApplicationEnd(); }, nullptr);
    Settle();
    ASSERT_TRUE(Click(gm->PeekUIFocus()->Find("Popup/Bottom/BtnYes")));
    EXPECT_TRUE(eng.QuitRequested());
}

TEST_F(Popups, TheQuitPopupGivesUpOrPlaysOn) {
    struct Case {
        const char* button;  // nullptr: the back key
        int quits;
        const char* sound;
    };
    // The sound does not tell the outcome: the back key plays the cancel sound, as giving up does,
    // but the player stays in the game. The close button sits directly under Popup here, not under
    // Bottom.
    const Case cases[] = {{"Popup/Bottom/BtnQuit", 1, "Effect_ButtonCancel"},
                          {"Popup/Bottom/BtnPlayon", 0, "Effect_ButtonNormal"},
                          {"Popup/BtnClose", 0, "Effect_ButtonNormal"},
                          {nullptr, 0, "Effect_ButtonCancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        quit = 0;
        const int sounds = Played(c.sound);
        bool offStack = false;
        // There is only one callback, for giving up; playing on calls nothing. An empty stack
        // inside it proves that the popup was taken off first.
        QuitPopupUI* popup = gm->ShowQuitPopup([&] { ++quit, offStack = gm->GetCountUIFocusStack() == 0; });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(gm->mQuitPopupUI.Get(), popup);
        engine::Ref<GameObject> ref(popup->GetGameObject());
        GameObject* root = popup->GetGameObject();
        EXPECT_EQ(LabelText(root, "Popup/Ribbon/Title"), "Give Up?");
        EXPECT_EQ(LabelText(root, "Popup/Center/Label"),
                  "Leaving now counts as a loss.\nGo back to the lobby?");
        EXPECT_EQ(LabelText(root, "Popup/Bottom/BtnQuit/Label"), "Give Up");
        EXPECT_EQ(LabelText(root, "Popup/Bottom/BtnPlayon/Label"), "Keep Playing");
        Settle();
        if (c.button) {
            GameObject* b = root->Find(c.button);
            ASSERT_TRUE(ui.ClickObject(b));
            ASSERT_TRUE(ui.ClickObject(b));
            Frames();
        } else {
            PressBackKey();
        }
        EXPECT_EQ(quit, c.quits);
        // The flag is set only inside the callback, so it means nothing in the cases that play on.
        if (c.quits) {
            EXPECT_TRUE(offStack);
        }
        // Exactly one more, though the button was clicked twice.
        EXPECT_EQ(Played(c.sound), sounds + 1);
        Seconds(0.3);
        EXPECT_FALSE(ref);
        EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    }
}

TEST_F(Popups, TextsFollowTheLanguage) {
    struct Case {
        const char* country;
        const char* title;
        const char* yes;
    };
    for (const Case& c :
         {Case{"Kr", "알림", "예"}, Case{"En", "Notice", "Yes"}, Case{"Jp", "お知らせ", "はい"}}) {
        // The tables are loaded before the popups open, because the labels are read right after
        // opening, with no frame in between.
        LoadMessages(c.country);
        // Nothing is closed between the languages, so popups pile up; each check reads its own
        // popup's root and is not affected.
        MsgPopupUI* popup = Msg(MsgPopupType::OKCancel);
        EXPECT_EQ(LabelText(popup->GetGameObject(), "Popup/Ribbon/Title"), c.title);
        EXPECT_EQ(LabelText(popup->GetGameObject(), "Popup/Bottom/BtnYes/Label"), c.yes);
        QuitPopupUI* q = gm->ShowQuitPopup(nullptr);
        EXPECT_FALSE(LabelText(q->GetGameObject(), "Popup/Ribbon/Title").empty()) << c.country;
    }
}

}  // namespace
