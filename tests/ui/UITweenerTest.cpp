/*
 * Steps tweens and other timed components through a known number of frames and checks their values
 * midway, at the end and after it. Frames(n) moves the clock by n sixtieths of a second, so each
 * frame count stands for a time. Components write their results into the object's transform,
 * sprite or label, where the tests read them. Midway values get a tolerance of about one frame's
 * movement, while finished ones must match the target.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenColor.h"
#include "ui/TweenPosition.h"
#include "ui/TweenScale.h"
#include "ui/UIAnimator.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UIMessageReceiver.h"
#include "ui/UIParticleBurst.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UITypewriter.h"

using namespace engine;
using namespace engine::ui;
using UITweeners = UIFixture;

TEST_F(UITweeners, PositionOnceReachesTheEndAndReportsOnce) {
    auto* o = Make("Banner");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {0, -60, 0};
    t->duration = 0.5f;
    int done = 0;
    t->SetOnFinished([&] { ++done; });
    Frames(15);  // 0.25 s
    // Half of 0.5 s gives y = -30. One frame moves 60 / 30 = 2 units, so the tolerance allows a
    // single frame of offset.
    EXPECT_NEAR(o->LocalPosition().y, -30.0f, 2.5f);
    // Only 15 more frames are needed. The spare ones show that the callback does not repeat once
    // the tween has disabled itself.
    Frames(30);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, -60.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t->Enabled());
    // Starts the disabled tween again from its end value, and arriving back at the start counts as
    // a second finish.
    t->PlayReverse();
    Frames(40);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(UITweeners, StylesLoopAndPingPong) {
    struct Case {
        UITweener::Style style;
        int frames;
        float expected;
    };
    // Linear 0 -> 1 over 1 s (60 frames).
    const Case cases[] = {{UITweener::Style::Loop, 75, 0.25f},
                          {UITweener::Style::PingPong, 75, 0.75f},
                          {UITweener::Style::PingPong, 135, 0.25f}};
    // 75 frames are 1.25 s: Loop has wrapped to 0.25, while PingPong is on its way back at 1 -
    // 0.25 = 0.75. After 135 frames, 2.25 s, PingPong is on its third leg and rising again, at
    // 0.25. The tween's duration is left at its default, which these numbers depend on.
    for (const auto& c : cases) {
        auto* o = Make("Pulse");
        auto* s = o->AddComponent<UISprite>();
        s->SetSpriteName("white");
        auto* t = o->AddComponent<TweenAlpha>();
        t->from = 0;
        t->to = 1;
        t->style = c.style;
        Frames(c.frames);
        EXPECT_NEAR(s->color.a, c.expected, 0.02f) << static_cast<int>(c.style) << " " << c.frames;
        EXPECT_TRUE(t->Enabled());
        GameObject::Destroy(o);
        Frames();
    }
}

TEST_F(UITweeners, ScaledTimeStopsWhenTheGameIsPausedRealTimeDoesNot) {
    auto* a = Make("A");
    auto* ta = a->AddComponent<TweenScale>();
    ta->from = {0, 0, 0};
    ta->to = {1, 1, 1};
    ta->ignoreTimeScale = false;
    auto* b = Make("B");
    // This tween keeps the default ignoreTimeScale, which is what lets it run on while the game is
    // paused.
    auto* tb = b->AddComponent<TweenScale>();
    tb->from = {0, 0, 0};
    tb->to = {1, 1, 1};
    Time::SetTimeScale(0);
    Frames(30);
    // The time scale is static state, so it has to be restored or later tests would run with a
    // stopped clock.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(a->LocalScale().x, 0.0f);
    EXPECT_NEAR(b->LocalScale().x, 0.5f, 0.02f);
}

TEST_F(UITweeners, DelayAndCurve) {
    auto* o = Make("Pop");
    auto* t = o->AddComponent<TweenScale>();
    t->from = {0.8f, 0.8f, 1};
    t->to = {1, 1, 1};
    t->duration = 0.2f;
    t->delay = 0.5f;
    t->curve = tween::Ease::OutBack;
    // The delay lasts 30 frames and the tween 12. At frame 29 the start value is already applied
    // although the tween is still waiting. Frame 33 is 3 frames in, frame 37 is 7 frames in and
    // past the target, and frame 47 is beyond the end.
    Frames(29);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 0.8f);
    Frames(4);
    EXPECT_GT(o->LocalScale().x, 0.8f);
    Frames(4);
    EXPECT_GT(o->LocalScale().x, 1.0f);  // the curve overshoots
    Frames(10);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1.0f);
}

namespace {
struct Container : Component, UIMessageReceiver {
    int closes = 0;
    bool OnUIMessage(std::string_view m) override {
        if (m != "ClosePopUI") return false;
        ++closes;
        return true;
    }
};
}  // namespace

TEST_F(UITweeners, AnimatorPlaysTheNamedGroupAndFinishMessagesReachTheContainer) {
    auto* popupRoot = Make("QuitPopup");
    auto* container = popupRoot->AddComponent<Container>();
    auto* popup = Make("Popup", popupRoot);
    auto* open = popup->AddComponent<TweenScale>();
    open->from = {0.5f, 0.5f, 1};
    open->to = {1, 1, 1};
    open->duration = 0.1f;
    // The message is sent from Popup but received by the component on its parent, QuitPopup.
    open->finishMessages = {"ClosePopUI"};
    auto* close = popup->AddComponent<TweenAlpha>();
    close->tweenGroup = 1;
    close->from = 1;
    close->to = 0;
    close->duration = 0.1f;
    // An enabled tween plays by itself, so without this the fade would run together with the
    // opening one.
    close->SetEnabled(false);
    auto* s = popup->AddComponent<UISprite>();
    s->SetSpriteName("panel");
    auto* anim = popupRoot->AddComponent<UIAnimator>();
    // Each state name maps to a tween group. The opening tween keeps its default group, 0.
    anim->states = {{"Open", 0}, {"Close", 1}};
    Frames(10);
    EXPECT_EQ(container->closes, 1);  // the open tween's end
    EXPECT_FLOAT_EQ(s->color.a, 1.0f);
    EXPECT_TRUE(anim->Play("Close"));
    EXPECT_TRUE(anim->IsPlaying());
    Frames(10);
    EXPECT_FLOAT_EQ(s->color.a, 0.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(UITweeners, ColoursTweenThroughGetterAndSetterChannelByChannel) {
    Color c{1, 0, 0, 1};
    // The lambdas refer to the local c, so the tween must end before c does: 35 frames are run for
    // a tween of 30.
    tween::TweenManager::Instance()
        .To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{0, 0, 1, 0.5f}, 0.5f)
        ->SetEase(tween::Ease::Linear);
    Frames(15);
    EXPECT_NEAR(c.r, 0.5f, 0.04f);
    EXPECT_NEAR(c.g, 0.0f, 1e-6f);
    EXPECT_NEAR(c.b, 0.5f, 0.04f);
    EXPECT_NEAR(c.a, 0.75f, 0.02f);
    Frames(20);
    EXPECT_EQ(c, (Color{0, 0, 1, 0.5f}));
}

TEST_F(UITweeners, BeginTweensFromTheCurrentValue) {
    auto* o = Make("Fade");
    auto* s = o->AddComponent<UISprite>();
    s->SetSpriteName("dim");
    s->color.a = 0.2f;
    TweenAlpha::Begin(o, 0.5f, 0.6f);
    Frames(15);
    EXPECT_NEAR(s->color.a, 0.4f, 0.02f);
    Frames(20);
    EXPECT_FLOAT_EQ(s->color.a, 0.6f);
    // A zero duration reaches its target in the next frame and replaces the whole colour, alpha
    // included.
    TweenColor::Begin(o, 0.0f, Color{1, 0, 0, 1});
    Frames();
    EXPECT_EQ(s->color, (Color{1, 0, 0, 1}));
}

TEST_F(UITweeners, TypewriterRevealsCharactersKeepsTagsAndFinishes) {
    auto* o = Make("Talk");
    auto* l = o->AddComponent<UILabel>();
    l->SetText("[ff0000]こんにちは[-] ok");
    auto* tw = o->AddComponent<UITypewriter>();
    tw->charsPerSecond = 60;  // one per frame
    int finished = 0;
    tw->onFinished = [&] { ++finished; };
    tw->Restart();
    Frames(3);
    // Tags use up no reveal time, and a tag still open at the cut is closed so that the partial
    // text stays valid markup.
    EXPECT_EQ(l->Text(), "[ff0000]こんに[-]");
    tw->Finish();
    EXPECT_EQ(l->Text(), "[ff0000]こんにちは[-] ok");
    EXPECT_EQ(finished, 1);
    Frames(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweeners, SpriteAnimationStepsFramesAndStopsWithoutLoop) {
    auto* o = Make("Count");
    auto* s = o->AddComponent<UISprite>();
    auto* a = o->AddComponent<UISpriteAnimation>();
    a->namePrefix = "num_";
    a->framesPerSecond = 30;
    a->loop = false;
    Frames();  // Start picks the frames
    EXPECT_EQ(a->frames.size(), 10u);
    EXPECT_EQ(s->SpriteName(), "num_0");
    // 6 frames are 0.1 s, which at 30 pictures a second is 3 steps.
    Frames(6);
    EXPECT_EQ(s->SpriteName(), "num_3");
    Frames(60);
    EXPECT_EQ(s->SpriteName(), "num_9");
    EXPECT_FALSE(a->IsPlaying());
    a->ResetToBeginning();
    EXPECT_EQ(s->SpriteName(), "num_0");
    // A jump to a frame, kept within the frames, so two animations can run in step.
    a->SetFrame(4);
    EXPECT_EQ(a->Frame(), 4);
    EXPECT_EQ(s->SpriteName(), "num_4");
    a->SetFrame(25);
    EXPECT_EQ(s->SpriteName(), "num_9");
    a->SetFrame(-3);
    EXPECT_EQ(a->Frame(), 0);
}

TEST_F(UITweeners, GridLaysOutActiveChildren) {
    auto* g = Make("Grid");
    for (int i = 0; i < 5; ++i) Make("Cell", g);
    g->Child(1)->SetActive(false);
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 80;
    grid->cellHeight = 60;
    grid->maxPerLine = 3;
    grid->Reposition();
    // The inactive child takes no cell, so child 2 moves up into the second column and child 4,
    // the fourth active one, starts a new row.
    EXPECT_EQ(g->Child(0)->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(g->Child(2)->LocalPosition(), (Vector3{80, 0, 0}));
    EXPECT_EQ(g->Child(3)->LocalPosition(), (Vector3{160, 0, 0}));
    EXPECT_EQ(g->Child(4)->LocalPosition(), (Vector3{0, -60, 0}));
    grid->centered = true;
    grid->Reposition();
    // Three columns span 160 between cell centres and two rows span 60, so centring shifts the
    // first cell by half of each: 80 left and 30 up.
    EXPECT_EQ(g->Child(0)->LocalPosition(), (Vector3{-80, 30, 0}));
}

TEST_F(UITweeners, ParticleBurstLivesItsLifetime) {
    auto* o = Make("Sparks");
    auto* p = o->AddComponent<UIParticleBurst>();
    p->count = 12;
    p->lifetime = 0.5f;
    p->Emit();
    Frames(10);
    EXPECT_EQ(p->Alive(), 12);
    EXPECT_EQ(renderer.LastFrame().size(), 12u);
    Frames(30);
    EXPECT_EQ(p->Alive(), 0);
    EXPECT_TRUE(renderer.LastFrame().empty());
}
