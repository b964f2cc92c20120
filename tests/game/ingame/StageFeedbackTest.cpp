// The stage screen's feedback on a shipped stage: the combo text by the chain, its place, a combo
// hidden by the talk; the board shake on the big explosion sounds; the idle shine and a touch.
#include <gtest/gtest.h>

#include "StageRun.h"
#include "game/blocks/BlockData.h"
#include "game/core/SoundManager.h"

namespace {

struct FeedbackStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open() {
        if (!stage.Start() || !stage.ToPlay()) return false;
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

}  // namespace
