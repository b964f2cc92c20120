// The stage screen's feedback on a shipped stage: the combo text by the chain, its place, its pop and
// fade, a combo hidden by the talk; the board shake on the big explosion sounds; the idle shine and a
// touch; the shuffle banner and its steps; an effect that hides itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/MoveTrace.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/ingame/ComboTextTween.h"
#include "game/ingame/HideEffect.h"
#include "ui/UILabel.h"
#include "ui/UITweener.h"

namespace {

struct FeedbackStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open() {
        if (!stage.Start()) return false;
        stage.SeeTutorials();  // the board and its timing as the stage alone deals them
        if (!stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        return stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    int Shown() const {
        int shown = -1;
        engine::GameObject* holder = field->MentObj.Get();
        for (size_t i = 0; holder && i < holder->ChildCount(); ++i)
            if (holder->Child(i)->ActiveSelf()) shown = static_cast<int>(i);
        return shown;
    }
};

TEST(StageFeedback, TheChainPicksTheComboTextAndOneShowsAtATime) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    ASSERT_NE(f.field->MentObj.Get(), nullptr);
    const std::pair<int, int> cases[] = {{0, -1}, {1, -1}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {9, 2}};
    for (const auto& [chain, text] : cases) {
        SCOPED_TRACE(chain);
        f.field->ResetComboTween();
        f.gm->chainGimCount = chain;
        f.field->CheckCombo();
        EXPECT_EQ(f.Shown(), text);
        EXPECT_EQ(f.field->playingCombo, text >= 0);
    }
    // While one plays, another chain shows nothing and the holder stays; it goes by itself.
    const engine::Vector3 at = f.field->MentObj->LocalPosition();
    f.gm->chainGimCount = 3;
    f.field->CheckCombo();
    f.field->SettingComboPos({100.0f, 50.0f, 0.0f});
    EXPECT_EQ(f.Shown(), 2);
    EXPECT_EQ(f.field->MentObj->LocalPosition(), at);
    f.stage.run.RunSeconds(1.5);
    EXPECT_EQ(f.Shown(), -1);
    EXPECT_FALSE(f.field->playingCombo);
}

TEST(StageFeedback, TheComboTextStaysOverTheBoardAndAHiddenOneLetsTheNextShow) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    const std::pair<float, float> xs[] = {
        {-300.0f, -200.0f}, {-210.0f, -210.0f}, {225.0f, 200.0f}, {224.0f, 224.0f}};
    for (const auto& [x, placed] : xs) {
        f.field->SettingComboPos({x, 30.0f, 0.0f});
        EXPECT_FLOAT_EQ(f.field->MentObj->LocalPosition().x, placed) << x;
        EXPECT_FLOAT_EQ(f.field->MentObj->LocalPosition().y, 30.0f);
    }
    f.gm->chainGimCount = 2;
    f.field->CheckCombo();
    ASSERT_TRUE(f.field->playingCombo);
    // The talk stops a chain talk: the text goes and the next chain shows its own.
    f.field->HideComboText();
    EXPECT_EQ(f.Shown(), -1);
    f.gm->chainGimCount = 6;
    f.field->CheckCombo();
    EXPECT_EQ(f.Shown(), 2);
}

TEST(StageFeedback, TwoBombSoundsShakeTheBoardOnceAndMutedEffectsNone) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    engine::GameObject* center = f.field->mCenterObj.Get();
    const engine::Vector3 home = center->WorldPosition();
    sound->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_TRUE(f.gm->IsShake);
    EXPECT_FLOAT_EQ(f.gm->shakeDuration, 0.15f);
    f.stage.run.RunSeconds(0.1);
    const float left = f.gm->shakeDuration;
    sound->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_FLOAT_EQ(f.gm->shakeDuration, left) << "a running shake is not extended";
    bool moved = false;
    for (int i = 0; i < 30 && f.gm->IsShake; ++i) {
        f.stage.run->RunFrame();
        moved = moved || center->WorldPosition() != home;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(f.gm->IsShake);
    EXPECT_EQ(center->WorldPosition(), home);
    sound->mbEffectWaveMute = 1;
    sound->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_FALSE(f.gm->IsShake);
    sound->mbEffectWaveMute = 0;
}

TEST(StageFeedback, TheIdleBoardShinesOnceAndATouchWithinTwoSecondsStartsTheWaitAgain) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    auto shining = [&] {
        int n = 0;
        for (BlockData* b : f.gm->mBlockDataList) n += b->ShineBlock && b->ShineBlock->ActiveSelf();
        return n;
    };
    f.field->StopPopupOn();
    f.stage.run->RunFrame();
    ASSERT_TRUE(f.field->StartShineTime);
    f.stage.run.RunSeconds(1.5);
    EXPECT_EQ(shining(), 0);
    // A touch: the wait starts again from the next idle frame.
    f.field->OnDragEnd(f.field->mCenterObj.Get());
    EXPECT_FALSE(f.field->StartShineTime);
    f.stage.run.RunSeconds(1.5);
    EXPECT_EQ(shining(), 0);
    f.stage.run.RunSeconds(0.7);
    EXPECT_GT(shining(), 0);
    EXPECT_FALSE(f.field->StartShineTime);
    EXPECT_NE(f.field->isShine, 0u) << "once per idle period";
    // No shine while a skill is applied.
    f.field->StopPopupOn();
    f.field->isSkillActive = true;
    f.stage.run.RunSeconds(2.5);
    EXPECT_EQ(shining(), 0);
    f.field->isSkillActive = false;
}

// The shown combo text's label and the object its tweens play on.
struct ComboParts {
    engine::GameObject* pop = nullptr;
    engine::ui::UILabel* label = nullptr;
};
ComboParts PartsOf(FieldUI* field, int index) {
    ComboParts p;
    engine::GameObject* text = field->MentObj->Child(static_cast<size_t>(index));
    if (auto* tween = text->GetComponent<ComboTextTween>()) p.pop = tween->childObject.Get();
    if (p.pop)
        if (engine::GameObject* l = p.pop->Find("Label")) p.label = l->GetComponent<engine::ui::UILabel>();
    return p;
}

TEST(StageFeedback, AComboTextPopsHoldsAndFadesThenTheNextPlaysTheSameWay) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    ComboParts text = PartsOf(f.field, 1);
    ASSERT_NE(text.pop, nullptr);
    ASSERT_NE(text.label, nullptr);
    EXPECT_EQ(text.label->Text(), LM::GetMsg("Game_Combo_1"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.gm->chainGimCount = 4;
        f.field->CheckCombo();
        ASSERT_EQ(f.Shown(), 1);
        f.stage.run->RunFrame();
        EXPECT_LT(text.pop->LocalScale().x, 0.9f) << "it grows in";
        f.stage.run.RunSeconds(0.3);
        EXPECT_NEAR(text.pop->LocalScale().x, 1.0f, 0.01f);
        EXPECT_FLOAT_EQ(text.label->color.a, 1.0f);
        f.stage.run.RunSeconds(0.5);  // held at full strength 0.65 s after the pop
        EXPECT_FLOAT_EQ(text.label->color.a, 1.0f);
        EXPECT_TRUE(f.field->playingCombo);
        f.stage.run.RunSeconds(0.3);  // fading
        EXPECT_GT(text.label->color.a, 0.05f);
        EXPECT_LT(text.label->color.a, 0.95f);
        EXPECT_EQ(f.Shown(), 1);
        f.stage.run.RunSeconds(0.25);
        EXPECT_EQ(f.Shown(), -1);
        EXPECT_FALSE(f.field->playingCombo);
        // Back at its start for the next time.
        EXPECT_FLOAT_EQ(text.label->color.a, 1.0f);
    }
}

TEST(StageFeedback, AStageReloadEndsAComboTextHalfWay) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    f.gm->chainGimCount = 9;
    f.field->CheckCombo();
    f.stage.run.RunSeconds(0.2);
    ComboParts text = PartsOf(f.field, 2);
    ASSERT_NE(text.pop, nullptr);
    f.gm->LoadGame();  // the stage set up again 0.6 s later, the text still showing then
    ASSERT_TRUE(f.stage.run->RunUntil([&] { return f.field->bShowMission; }, 120));
    EXPECT_EQ(f.Shown(), -1);
    EXPECT_FALSE(f.field->playingCombo);
    EXPECT_FLOAT_EQ(text.pop->LocalScale().x, 0.6f) << "back at the start of its pop";
    f.gm->chainGimCount = 2;
    f.field->CheckCombo();
    EXPECT_EQ(f.Shown(), 0);
}

// The entry points the rules report, with the stage's time when each was reported.
struct Steps : MoveTrace {
    std::vector<std::pair<std::string, double>> steps;
    void Called(const char* entryPoint) override {
        steps.emplace_back(entryPoint, engine::Time::GameTimeAsDouble());
    }
    void RefillAsked(int, int) override {}
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : steps) n += s.first == name;
        return n;
    }
};

TEST(StageFeedback, TheShuffleBannerComesDealsTheBoardAndGivesTheBoardBackToTheMatchCheck) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    engine::GameObject* fade = f.field->ShuffleFade.Get();
    engine::ui::UITweener* banner = f.field->mTween_Shuffle.Get();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(fade->ActiveSelf());
    EXPECT_FALSE(banner->GetGameObject()->ActiveSelf());
    Steps trace;
    f.gm->SetMoveTrace(&trace);
    // As the mission check does when the hint search finds no move.
    f.gm->ChangeGameState(GameState::ShuffleWait);
    f.field->ShowShuffle();
    EXPECT_TRUE(fade->ActiveSelf());
    EXPECT_TRUE(banner->GetGameObject()->ActiveSelf());
    f.stage.run.RunSeconds(0.75);
    EXPECT_EQ(trace.Count("ShuffleBlock"), 0) << "the banner is still coming in";
    EXPECT_GT(banner->GetGameObject()->LocalScale().x, 0.5f);
    f.stage.run.RunSeconds(0.1);
    EXPECT_EQ(trace.Count("ShuffleBlock"), 1);
    EXPECT_NEAR(banner->GetGameObject()->LocalScale().x, 1.0f, 0.01f);
    f.stage.run.RunSeconds(0.85);  // 1.7 s after the banner began
    EXPECT_EQ(f.gm->mGameState, GameState::ShuffleWait);
    EXPECT_FALSE(f.gm->bShuffleCheck);
    f.stage.run.RunSeconds(0.15);  // 1.85 s
    EXPECT_NE(f.gm->mGameState, GameState::ShuffleWait);
    EXPECT_TRUE(f.gm->bShuffleCheck) << "the rest that follows is a shuffle's";
    EXPECT_TRUE(fade->ActiveSelf());
    f.stage.run.RunSeconds(0.4);  // 2.25 s
    EXPECT_TRUE(fade->ActiveSelf());
    f.stage.run.RunSeconds(0.15);  // 2.4 s
    EXPECT_FALSE(fade->ActiveSelf());
    f.stage.run.RunSeconds(0.5);
    EXPECT_LT(banner->GetGameObject()->LocalScale().x, 0.05f) << "played back out";
    EXPECT_EQ(trace.Count("ShuffleBlock"), 1);
    // The shuffled board may hold matches of its own: their cascade runs first.
    EXPECT_TRUE(f.stage.run->RunUntil([&] { return f.gm->mGameState == GameState::InputWait; }, 60 * 10))
        << "state " << static_cast<int>(f.gm->mGameState);
    f.gm->SetMoveTrace(nullptr);
}

TEST(StageFeedback, AStageReloadEndsTheShuffleBannerAndItsSteps) {
    for (const double at : {0.4, 1.2}) {  // before the deal, and between the deal and the match check
        SCOPED_TRACE(at);
        FeedbackStage f;
        ASSERT_TRUE(f.Open());
        Steps trace;
        f.gm->SetMoveTrace(&trace);
        f.gm->ChangeGameState(GameState::ShuffleWait);
        f.field->ShowShuffle();
        f.stage.run.RunSeconds(at);
        const int deals = trace.Count("ShuffleBlock");
        EXPECT_EQ(deals, at < 0.8 ? 0 : 1);
        f.gm->LoadGame();
        f.stage.run->RunFrame();
        EXPECT_FALSE(f.field->ShuffleFade->ActiveSelf());
        EXPECT_FALSE(f.field->mTween_Shuffle->GetGameObject()->ActiveSelf());
        f.stage.run.RunSeconds(2.5);
        EXPECT_EQ(trace.Count("ShuffleBlock"), deals);
        EXPECT_FALSE(f.gm->bShuffleCheck);
        EXPECT_FALSE(f.field->ShuffleFade->ActiveSelf());
        f.gm->SetMoveTrace(nullptr);
    }
}

TEST(StageFeedback, AnEffectHidesItselfItsTimeAfterItShowsOnTheGameClock) {
    FeedbackStage f;
    ASSERT_TRUE(f.Open());
    struct Case {
        float hideTime;  // < 0: the default
        double stillShown, gone;
    };
    const Case cases[] = {{-1.0f, 0.45, 0.55}, {0.2f, 0.15, 0.25}, {1.0f, 0.95, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hideTime);
        engine::GameObject* o = engine::GameObject::Create("Effect", f.field->GetGameObject());
        auto* hide = o->AddComponent<HideEffect>();
        if (c.hideTime >= 0.0f) hide->mf_HideTime = c.hideTime;
        o->SetActive(false);
        hide->Show();
        EXPECT_TRUE(o->ActiveSelf());
        f.stage.run.RunSeconds(c.stillShown);
        EXPECT_TRUE(o->ActiveSelf());
        f.stage.run.RunSeconds(c.gone - c.stillShown);
        EXPECT_FALSE(o->ActiveSelf());
        // Shown again it counts its time again; OffHideAni hides it at once, and nothing is pending.
        hide->Show();
        f.stage.run->RunFrame();
        EXPECT_TRUE(o->ActiveSelf());
        hide->OffHideAni();
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(hide->mfHideTime, 0.0f);
        engine::GameObject::Destroy(o);
    }
    // A stopped game clock holds it.
    engine::GameObject* o = engine::GameObject::Create("Effect", f.field->GetGameObject());
    auto* hide = o->AddComponent<HideEffect>();
    hide->Show();
    engine::Time::SetTimeScale(0.0f);
    f.stage.run.RunSeconds(1.0);
    EXPECT_TRUE(o->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    f.stage.run.RunSeconds(0.6);
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
