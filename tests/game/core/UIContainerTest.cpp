// The popup base: the show step and its depth rule, the three ways of closing, input bindings, and the
// ticket and coin displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "ProbeUI.h"
#include "SpyGamesService.h"
#include "engine/Log.h"
#include "services/Services.h"
#include "support/SoundTap.h"
#include "ui/UIEventListener.h"

using engine::GameObject;

namespace {

using Container = ProbeFixture;

// The coin displays with their sound counted and the games service watched for the gold reports.
struct Coins : ProbeFixture {
    SoundTap sounds{eng, {"Effect_GoldIncrease"}};
    testsupport::SpyGamesService* spy = nullptr;
    Coins() {
        auto s = std::make_unique<testsupport::SpyGamesService>();
        spy = s.get();
        services::Services::Install(std::move(s));
    }
    ~Coins() override { services::Services::InstallStandIns(); }
    int GoldReports() const {
        return static_cast<int>(
            std::count(spy->reported.begin(), spy->reported.end(), GameManager::AchievementId(1, 0)));
    }
};

TEST_F(Container, ShowInitPutsThePopupUnderThePopupRootAtTheOriginAndDimsOnlyWhenAsked) {
    Probe p = MakeProbe("P");
    p.obj->SetParent(uiRoot);
    p.obj->SetLocalPosition({40, -30, 0});
    p.obj->SetLocalScale({0.5f, 0.5f, 1});
    p.ui->ShowInit(0, false);  // neither moved nor dimmed
    EXPECT_EQ(p.obj->Parent(), uiRoot);
    EXPECT_FALSE(popupFade->ActiveSelf());
    p.ui->ShowInit(150, true);
    EXPECT_EQ(p.obj->Parent(), popupRoot);
    EXPECT_EQ(p.obj->LocalPosition().x, 0);
    EXPECT_EQ(p.obj->LocalPosition().y, 0);
    EXPECT_EQ(p.obj->LocalScale().x, 1);
    EXPECT_TRUE(popupFade->ActiveSelf());
    EXPECT_TRUE(p.ui->ShownDimmed());
}

// Over a popup deeper than 10 the new popup goes to that depth + the entries + 5 and its backdrop to
// that depth + 3; over a shallow screen, or alone, the template's depths stay.
TEST_F(Container, ShowInitDepthRule) {
    struct Case {
        int topDepth;  // -1: empty stack
        int entries;
        int ownDepth, fadeDepth;
    };
    const Case cases[] = {
        {12, 3, 20, 15}, {10, 3, 7, 5}, {11, 1, 17, 14}, {40, 2, 47, 43}, {-1, 0, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topDepth);
        gm->ClearUIFocusStack();
        for (int i = 0; i + 1 < c.entries; ++i) gm->PushUIFocus(GameObject::Create("Filler"));
        if (c.topDepth >= 0) gm->PushUIFocus(MakeProbe("Top", {.depth = c.topDepth}).obj);
        Probe p = MakeProbe("New", {.depth = 7});
        p.ui->ShowInit(150, true);
        EXPECT_EQ(PanelDepth(p.obj), c.ownDepth);
        EXPECT_EQ(PanelDepth(p.back), c.fadeDepth);
    }
}

TEST_F(Container, APlacedContainerWithoutAPanelGetsOne) {
    gm->PushUIFocus(MakeProbe("Top", {.depth = 12}).obj);
    auto* o = GameObject::Create("Bare");
    auto* c = o->AddComponent<ProbeUI>();
    c->ShowInit(150, true);
    EXPECT_EQ(PanelDepth(o), 18);
}

// Each way of closing runs the close action once, however often Close is asked.
TEST_F(Container, CloseRunsItsActionOnceWhicheverWayThePopupCloses) {
    for (Closing closing : {Closing::Plain, Closing::Tween, Closing::Animator}) {
        SCOPED_TRACE(static_cast<int>(closing));
        gm->ClearUIFocusStack();
        Probe p = OpenProbe("P", {.closing = closing});
        engine::Ref<GameObject> ref(p.obj);
        Seconds(0.5);  // opened
        int runs = 0;
        p.ui->Close(Hide(p, runs));
        p.ui->Close(Hide(p, runs));
        EXPECT_TRUE(p.ui->mbClose);
        EXPECT_EQ(runs, closing == Closing::Tween ? 0 : 1);
        Seconds(0.5);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(ref);
        EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
    }
}

TEST_F(Container, ClosingThroughTheTweenPlaysTheOpeningBackBeforeTheActionRuns) {
    Probe p = OpenProbe("P", {.closing = Closing::Tween});
    GameObject* body = p.obj->Find("Popup");
    Seconds(0.5);
    EXPECT_TRUE(p.ui->mbAwake);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 1.0f);
    int runs = 0;
    p.ui->Close(Hide(p, runs));
    Seconds(0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_LT(body->LocalScale().x, 1.0f);
    EXPECT_EQ(gm->PeekUIFocus(), p.obj);  // still on top while it plays back, but deaf to clicks
    p.ui->_OnClick(p.btn);
    EXPECT_TRUE(p.ui->clicks.empty());
    Seconds(0.2);
    EXPECT_EQ(runs, 1);
}

// A close asked for while the open tween still plays completes when the tween has played back from
// where it stood, instead of waiting for an end that never comes.
TEST_F(Container, ACloseRequestedWhileTheOpeningTweenRunsStillCompletes) {
    Probe p = OpenProbe("P", {.closing = Closing::Tween});
    engine::Ref<GameObject> ref(p.obj);
    Frames(3);
    ASSERT_FALSE(p.ui->mbAwake);
    int runs = 0;
    p.ui->Close(Hide(p, runs));
    Seconds(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gm->GetCountUIFocusStack(), 0);
}

TEST_F(Container, ShowInitMakesAClosedPopupClosableAgain) {
    Probe p = OpenProbe("P");
    int runs = 0;
    p.ui->Close([&] { ++runs; });
    p.ui->ShowInit(150, true);
    EXPECT_FALSE(p.ui->mbClose);
    p.ui->Close([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST_F(Container, TheBackKeyOfAClosingPopupIsIgnoredAndGoesNoFurther) {
    Probe below = OpenProbe("Below");
    Probe p = OpenProbe("P", {.closing = Closing::Tween});
    Seconds(0.5);
    int runs = 0;
    p.ui->Close(Hide(p, runs));
    PressBackKey();
    EXPECT_EQ(p.ui->backKeys, 0);
    EXPECT_EQ(below.ui->backKeys, 0);
}

TEST_F(Container, ClickPressAndDragBindingsReplaceTheHandlerAndOnlyClicksAreFocusTested) {
    Probe lower = OpenProbe("Lower", {.backdrop = false, .buttonX = -200});
    Probe upper = OpenProbe("Upper", {.backdrop = false, .buttonX = 200});
    lower.ui->SetBtnObjectDrag(lower.btn);
    lower.ui->SetBtnObjectPress(nullptr);  // ignored
    lower.ui->SetBtnObjectDrag(nullptr);
    lower.ui->SetBtnObject(nullptr);
    // Binding the click again replaces the old handler: one click, one call.
    lower.ui->SetBtnObject(lower.btn);
    upper.ui->SetBtnObject(upper.btn);
    upper.ui->SetBtnObject(upper.btn);
    Frames(2);

    ASSERT_TRUE(Click(upper.btn));
    EXPECT_EQ(upper.ui->clicks.size(), 1u);
    // The lower popup is not on top: its click is dropped, its press and drag are not.
    engine::Vector2 at;
    ASSERT_TRUE(ui.ColliderCenter(lower.btn, at));
    ui.Input().PointerDown(at);
    ui.Input().PointerMove(at + engine::Vector2{40, 0});
    ui.Input().PointerUp(at + engine::Vector2{40, 0});
    Frames();
    EXPECT_EQ(lower.ui->presses, (std::vector<std::string>{"Btn down", "Btn up"}));
    EXPECT_EQ(lower.ui->drags, (std::vector<std::string>{"start Btn", "drag Btn", "end Btn"}));
    ASSERT_TRUE(Click(lower.btn));
    EXPECT_TRUE(lower.ui->clicks.empty());
}

TEST_F(Container, ChildBindingsReachEveryDescendantWithAColliderAtAnyDepth) {
    Probe p = OpenProbe("P", {.backdrop = false});
    GameObject* group = GameObject::Create("Group", p.obj);
    GameObject* a = GameObject::Create("A", group);
    GameObject* inner = GameObject::Create("Inner", a);
    GameObject* b = GameObject::Create("B", inner);
    GameObject* hidden = GameObject::Create("Hidden", group);
    GameObject* plain = GameObject::Create("Plain", group);
    for (GameObject* o : {a, b, hidden}) o->AddComponent<engine::ui::BoxCollider>();
    hidden->SetActive(false);
    p.ui->SetChildBtn(group);
    p.ui->SetChildBtnPress(nullptr);
    p.ui->SetChildBtn(nullptr);
    for (GameObject* o : {a, b, hidden}) {
        auto* listener = o->GetComponent<engine::ui::UIEventListener>();
        ASSERT_NE(listener, nullptr) << o->Name();
        EXPECT_TRUE(listener->onClick);
    }
    EXPECT_EQ(plain->GetComponent<engine::ui::UIEventListener>(), nullptr);
    EXPECT_EQ(group->GetComponent<engine::ui::UIEventListener>(), nullptr);
    Frames(2);
    p.obj->GetComponent<ProbeUI>()->_OnClick(b);
    EXPECT_EQ(p.ui->clicks, std::vector<std::string>{"B"});
}

TEST_F(Container, ABindingOutlivingItsPopupDoesNothing) {
    GameObject* outside = GameObject::Create("Outside", uiRoot);
    Probe p = OpenProbe("P");
    p.ui->SetBtnObject(outside);
    GameObject::Destroy(p.obj);
    Frames();
    engine::ui::UIEventListener::Get(outside)->onClick(outside);  // no crash, nothing
}

TEST_F(Container, TheTicketDisplayRefreshesUntilTheTicketsAreFull) {
    Probe p = MakeProbe("P");
    auto* countLabel = GameObject::Create("Count", p.obj)->AddComponent<engine::ui::UILabel>();
    auto* timeLabel = GameObject::Create("Time", p.obj)->AddComponent<engine::ui::UILabel>();
    GameObject* refill = GameObject::Create("Refill", p.obj);
    p.ui->UIAddMissionLabelText = countLabel;
    p.ui->UITimeLabelText = timeLabel;
    p.ui->RefillButton = refill;

    // No tickets: the labels keep refreshing and the refill button stays.
    gm->String_YourAdmission = "0";
    gm->String_Time = "19 : 59";
    p.ui->ShowInit(150, true);
    EXPECT_EQ(countLabel->Text(), "0");
    EXPECT_EQ(timeLabel->Text(), "19 : 59");
    gm->String_YourAdmission = "0";
    gm->String_Time = "19 : 58";
    Seconds(0.55);
    EXPECT_EQ(timeLabel->Text(), "19 : 58");
    EXPECT_TRUE(refill->ActiveSelf());
    // Some tickets: the refill button hides, the display goes on.
    gm->String_YourAdmission = "3";
    gm->String_Time = "07 : 05";
    Seconds(0.55);
    EXPECT_EQ(countLabel->Text(), "3");
    EXPECT_FALSE(refill->ActiveSelf());
    EXPECT_TRUE(p.ui->IsCoroutineRunning("Admission"));
    // Full: written once more, then the display ends.
    gm->String_YourAdmission = "5";
    gm->String_Time = "MAX";
    Seconds(0.55);
    EXPECT_EQ(timeLabel->Text(), "MAX");
    EXPECT_FALSE(p.ui->IsCoroutineRunning("Admission"));
    // A close stops it.
    gm->String_YourAdmission = "2";
    gm->String_Time = "10 : 00";
    p.ui->ShowInit(150, true);
    EXPECT_TRUE(p.ui->IsCoroutineRunning("Admission"));
    p.ui->Close([] {});
    EXPECT_FALSE(p.ui->IsCoroutineRunning("Admission"));
}

TEST_F(Container, TheTicketDisplayStartsAgainOnTheFirstFrameOnlyInTheLobby) {
    for (SceneType scene : {SceneType::Lobby, SceneType::Game}) {
        gm->mSceneType = scene;
        gm->String_YourAdmission = "4";
        gm->String_Time = "01 : 00";
        auto* o = GameObject::Create("P", popupRoot);
        o->SetActive(false);
        auto* c = o->AddComponent<ProbeUI>();
        c->UITimeLabelText = GameObject::Create("Time", o)->AddComponent<engine::ui::UILabel>();
        c->UIAddMissionLabelText = GameObject::Create("Count", o)->AddComponent<engine::ui::UILabel>();
        o->SetActive(true);
        Frames();
        EXPECT_EQ(c->IsCoroutineRunning("Admission"), scene == SceneType::Lobby);
    }
}

// The coin label rolls between the shown amount and the balance, up when coins came in and down when
// they were spent, for 61 steps with a sound each, and ends on the balance.
TEST_F(Coins, TheCoinCountUpRollsBothWaysAndEndsOnTheBalance) {
    struct Case {
        int shown, balance;
    };
    for (const Case& c : {Case{100, 250}, Case{250, 40}, Case{7, 8}, Case{8, 7}}) {
        SCOPED_TRACE(std::to_string(c.shown) + " -> " + std::to_string(c.balance));
        Probe p = MakeProbe("P");
        auto* label = GameObject::Create("Coin", p.obj)->AddComponent<engine::ui::UILabel>();
        p.ui->UICoinLabelText = label;
        gm->SetiCoinDiff(c.shown);
        gm->SetiCoin(c.balance);
        const int soundsBefore = sounds.Played("Effect_GoldIncrease");
        const int reportsBefore = GoldReports();
        p.ui->UpdateCoin();
        EXPECT_EQ(gm->iCoinDiff(), c.balance);
        EXPECT_EQ(GoldReports(), reportsBefore + 1);
        std::set<int> seen;
        for (int frame = 0; frame < 70 && p.ui->IsCoroutineRunning("CoinUpdate"); ++frame) {
            const int v = std::stoi(label->Text());
            seen.insert(v);
            EXPECT_GE(v, std::min(c.shown, c.balance));
            EXPECT_LT(v, std::max(c.shown, c.balance));
            Frames();
        }
        EXPECT_FALSE(p.ui->IsCoroutineRunning("CoinUpdate"));
        EXPECT_EQ(label->Text(), std::to_string(c.balance));
        EXPECT_EQ(sounds.Played("Effect_GoldIncrease") - soundsBefore, 61);
        if (std::abs(c.balance - c.shown) > 10) {
            EXPECT_GT(seen.size(), 5u);  // it does roll
        }
        GameObject::Destroy(p.obj);
        Frames();
    }
}

TEST_F(Coins, AnUnchangedBalanceIsShownAtOnceWithoutASoundButStillReported) {
    Probe p = MakeProbe("P");
    auto* label = GameObject::Create("Coin", p.obj)->AddComponent<engine::ui::UILabel>();
    p.ui->UICoinLabelText = label;
    gm->SetiCoin(500);
    gm->SetiCoinDiff(500);
    p.ui->UpdateCoin();
    EXPECT_EQ(label->Text(), "500");
    EXPECT_EQ(sounds.Played("Effect_GoldIncrease"), 0);
    EXPECT_EQ(GoldReports(), 1);
    // ShowInit shows the balance too; without a coin label UpdateCoin does nothing.
    gm->SetiCoin(620);
    p.ui->ShowInit(150, true);
    EXPECT_EQ(label->Text(), "620");
    Probe bare = MakeProbe("Bare");
    bare.ui->UpdateCoin();
    EXPECT_EQ(GoldReports(), 1);
}

}  // namespace
