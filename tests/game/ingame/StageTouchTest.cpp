// The stage screen's touch input in the whole game: real pointer drags on the blocks of a shipped
// stage through the runtime's UI input, the swap they ask for, the refusals, the back key and the
// finale's skip control.
#include <gtest/gtest.h>

#include <string>

#include "StageRun.h"
#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "ui/UIInput.h"
#include "ui/UILabel.h"
#include "ui/UISystem.h"

namespace {

using GS = GameState;

// Stage 1 on the stage screen, the board taking swaps.
struct TouchStage {
    StageRun stage{1};
    // Null until Open has started the stage. Block, At and the tests dereference these pointers,
    // so a test asserts Open before anything else.
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;

    // Start and ToPlay must both succeed before the hub and the field are fetched, and the wait
    // reads the hub, so the order is fixed. The result is false when a step fails or swaps are
    // still not taken within the limit of 1200.
    bool Open() {
        if (!stage.Start() || !stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        return stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    app::Runtime& Run() { return stage.run.Runtime(); }
    engine::ui::UIInput& Input() { return Run().UI().Input(); }
    // The block on cell (x, y) of the map in play.
    BlockData* Block(int x, int y) const { return gm->GetBlockData(x + 9 * y); }
    // A missing collider is reported with EXPECT because gtest's ASSERT needs a function returning
    // void. The caller then goes on with the default point, and the test is still marked as
    // failed.
    engine::Vector2 At(BlockData* b) {
        engine::Vector2 at;
        EXPECT_TRUE(Run().UI().ColliderCenter(b->GetGameObject(), at));
        return at;
    }
    // Down on a block and moved by `first`; the drag is under way, not released.
    void Press(BlockData* b, engine::Vector2 first) {
        const engine::Vector2 at = At(b);
        Input().PointerDown(at);
        Run().RunFrame();
        pointer = at + first;
        Input().PointerMove(pointer);
        Run().RunFrame();
    }
    // Moves add up from the press point: a Press with 15 to the right, then moves of 40 and -5,
    // put the pointer 15, 55 and 50 units from where it went down.
    void MoveBy(engine::Vector2 d) {
        pointer += d;
        Input().PointerMove(pointer);
        Run().RunFrame();
    }
    void Release() {
        Input().PointerUp(pointer);
        Run().RunFrame();
    }
    engine::Vector2 pointer;
};

TEST(StageTouch, ADragAsksForOneSwapOncePastFortyUnitsHorizontalFirst) {
    // At exactly 40 units nothing is asked and at 40.5 it is, so the limit itself is not enough.
    // (50, 60) is past it on both axes and goes further up than right, yet the answer is Right
    // because the horizontal takes precedence. (10, -41) falls to the vertical, as 10 is within
    // the limit.
    const struct {
        engine::Vector2 delta;
        bool request;
        Direction dir;
    } cases[] = {
        {{40.0f, 10.0f}, false, Direction::None}, {{40.5f, 0.0f}, true, Direction::Right},
        {{-40.5f, 0.0f}, true, Direction::Left},  {{50.0f, 60.0f}, true, Direction::Right},
        {{0.0f, 41.0f}, true, Direction::Up},     {{10.0f, -41.0f}, true, Direction::Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        // Each case gets its own stage: a request that is granted leaves the board in DragWait,
        // where the next case could not begin.
        TouchStage t;
        ASSERT_TRUE(t.Open());
        BlockData* b = t.Block(4, 4);
        ASSERT_NE(b, nullptr);
        t.Press(b, c.delta);
        EXPECT_EQ(t.field->mDragDir, c.dir);
        EXPECT_EQ(t.gm->mGameState == GS::DragWait, c.request);
        // One request a drag: the drag is spent whether the swap started or not.
        EXPECT_EQ(t.field->mbDrag, !c.request);
        t.Release();
        EXPECT_FALSE(t.field->mbDrag);
    }
}

TEST(StageTouch, ADirectionOnceChosenStaysAndARefusedSwapEndsTheDrag) {
    TouchStage t;
    ASSERT_TRUE(t.Open());
    // Left of the leftmost column: no cell there, the swap is refused.
    int y = 0;
    BlockData* edge = nullptr;
    // A cell of the column may hold no block, so the first one found is taken. The increment runs
    // before the condition, so y ends one past the found row; only edge is used afterwards.
    for (; y < 9 && !edge; ++y) edge = t.Block(0, y);
    ASSERT_NE(edge, nullptr);
    t.Press(edge, {-45.0f, 0.0f});
    EXPECT_EQ(t.field->mDragDir, Direction::Left);
    EXPECT_EQ(t.gm->mGameState, GS::InputWait);
    EXPECT_FALSE(t.field->mbDrag);
    // Dragged the other way, the same drag asks nothing more.
    t.MoveBy({120.0f, 0.0f});
    // The pointer now stands at -45 + 120 = 75 units right of the press point, far enough for a
    // swap to the right, so it is the spent drag that keeps the state as it was.
    EXPECT_EQ(t.gm->mGameState, GS::InputWait);
    t.Release();
}

TEST(StageTouch, ADeferredRequestIsMadeOnlyWhenTheBoardTakesASwapAgain) {
    enum class Hold { Skill, Falling, Complete };
    for (Hold hold : {Hold::Skill, Hold::Falling, Hold::Complete}) {
        SCOPED_TRACE(static_cast<int>(hold));
        TouchStage t;
        ASSERT_TRUE(t.Open());
        BlockData* b = t.Block(4, 4);
        ASSERT_NE(b, nullptr);
        t.Press(b, {15.0f, 0.0f});
        ASSERT_TRUE(t.field->mbDrag);
        switch (hold) {
            case Hold::Skill:
                t.field->mabSK_Enable[1] = true;
                break;
            case Hold::Falling:
                t.gm->mGameState = GS::BlockWait;
                break;
            case Hold::Complete:
                t.gm->mbStageComplete = true;
                break;
        }
        t.MoveBy({40.0f, 0.0f});
        // At 15 + 40 = 55 units the direction is chosen but the request is held back. Unlike a
        // refused swap, a held request does not spend the drag.
        EXPECT_EQ(t.field->mDragDir, Direction::Right);
        EXPECT_NE(t.gm->mGameState, GS::DragWait);
        EXPECT_TRUE(t.field->mbDrag) << "the drag waits to ask";
        switch (hold) {
            case Hold::Skill:
                t.field->mabSK_Enable[1] = false;
                break;
            case Hold::Falling:
                t.gm->mGameState = GS::InputWait;
                break;
            case Hold::Complete:
                break;  // a completed stage stays complete
        }
        t.MoveBy({-5.0f, 0.0f});
        // At 55 - 5 = 50 units the pointer is still past the limit, so this move lets the drag ask
        // again. Skill and Falling have been lifted and reach DragWait; Complete has not and must
        // stay out of it.
        EXPECT_EQ(t.gm->mGameState == GS::DragWait, hold != Hold::Complete);
        t.Release();
    }
}

TEST(StageTouch, NoSwapUnderThePopupsDuringTheIntroOrWithASkillArmed) {
    {
        SCOPED_TRACE("the quit popup opened by the back key");
        TouchStage t;
        ASSERT_TRUE(t.Open());
        t.Run().PressBackKey();
        t.Run().RunFrames(30);
        ASSERT_NE(t.gm->mQuitPopupUI.Get(), nullptr);
        ASSERT_FALSE(t.gm->HasUIFocus(t.field->GetGameObject()));
        t.Run().DragAt(t.At(t.Block(4, 4)), {60.0f, 0.0f}, 3);
        EXPECT_EQ(t.gm->mGameState, GS::InputWait);
        EXPECT_EQ(t.gm->miDragMove, 0);
        // And when a popup without a back sprite lets the touch through, the screen refuses it.
        t.field->OnDragStart(t.Block(4, 4)->GetGameObject());
        EXPECT_FALSE(t.field->mbDrag);
    }
    {
        SCOPED_TRACE("the mission intro");
        // TouchStage does not fit here: its Open waits until the board takes swaps, and the intro
        // has to be still on screen.
        StageRun stage(1);
        ASSERT_TRUE(stage.Start());
        stage.SeeTutorials();  // the intro, not the tutorial
        ASSERT_TRUE(stage.ToStage());
        // Both conditions are awaited together. With the curtain still up the drag could be
        // refused on its account, and the intro would go untested.
        ASSERT_TRUE(
            stage.run->RunUntil([&] { return stage.CurtainDown() && stage.Field()->bShowMission; }, 600));
        BlockData* b = stage.Hub()->GetBlockData(4 + 9 * 4);
        ASSERT_NE(b, nullptr);
        const GS before = stage.Hub()->mGameState;
        ASSERT_TRUE(stage.run->Drag(b->GetGameObject(), {60.0f, 0.0f}, 3));
        EXPECT_EQ(stage.Hub()->mGameState, before);
        EXPECT_FALSE(stage.Field()->mbDrag);
    }
    {
        SCOPED_TRACE("an armed skill, the curtain");
        TouchStage t;
        ASSERT_TRUE(t.Open());
        t.field->mabSK_Enable[0] = true;
        ASSERT_TRUE(t.Run().Drag(t.Block(4, 4)->GetGameObject(), {60.0f, 0.0f}, 3));
        EXPECT_EQ(t.gm->mGameState, GS::InputWait);
        t.field->mabSK_Enable[0] = false;
        FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
        ASSERT_NE(curtain, nullptr);
        curtain->isLoading = true;
        t.field->OnDragStart(t.Block(4, 4)->GetGameObject());
        EXPECT_FALSE(t.field->mbDrag);
        curtain->isLoading = false;
        // The tag: only a block object starts a drag.
        t.field->OnDragStart(t.field->mCenterObj.Get());
        EXPECT_FALSE(t.field->mbDrag);
        // The same call with the skill disarmed, the curtain down and a block as the object does
        // start a drag, which shows that the refusals above came from those conditions.
        t.field->OnDragStart(t.Block(4, 4)->GetGameObject());
        EXPECT_TRUE(t.field->mbDrag);
    }
}

TEST(StageTouch, AMatchingDragSwapsTwoBlocksAndTakesOneMove) {
    TouchStage t;
    ASSERT_TRUE(t.Open());
    const auto swap = app::DevAutoplay::PickSwap(*t.gm);
    ASSERT_TRUE(swap.has_value());
    const int moves = t.gm->miMoveCount;
    BlockData* b = t.gm->GetBlockData(swap->idx);
    ASSERT_NE(b, nullptr);
    // The screen's y grows upward.
    const engine::Vector2 d = swap->dir == Direction::Right  ? engine::Vector2{60.0f, 0.0f}
                              : swap->dir == Direction::Left ? engine::Vector2{-60.0f, 0.0f}
                              : swap->dir == Direction::Up   ? engine::Vector2{0.0f, 60.0f}
                                                             : engine::Vector2{0.0f, -60.0f};
    ASSERT_TRUE(t.Run().Drag(b->GetGameObject(), d, 4));
    // Waits out the swap and what follows it. A refused drag would leave the board open and end
    // the wait at once, and the move count below would then still be the old one.
    ASSERT_TRUE(t.Run().RunUntil([&] { return t.gm->IsSwapInputOpen(); }, 60 * 20));
    EXPECT_EQ(t.gm->miMoveCount, moves - 1);
    auto* label = t.field->mLab_MoveCount.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), std::to_string(moves - 1));
}

TEST(StageTouch, TheBackKeyDisarmsASkillOrAsksToQuitInInputWaitOnly) {
    enum class Case { Plain, Armed, NotInputWait, Finale };
    for (Case c : {Case::Plain, Case::Armed, Case::NotInputWait, Case::Finale}) {
        SCOPED_TRACE(static_cast<int>(c));
        TouchStage t;
        ASSERT_TRUE(t.Open());
        if (c == Case::Armed) t.field->mabSK_Enable[2] = true;
        if (c == Case::Finale) t.field->FinalStart = true;
        // Set in every case, so that its value afterwards shows whether the back key cleared it.
        // Outside InputWait it is cleared although no popup opens; in the finale it is kept.
        t.field->isSkillActive = true;
        if (c == Case::NotInputWait) {
            // No frame runs between the two writes of the state, so the game cannot act on a
            // BlockWait it did not enter itself.
            t.gm->mGameState = GS::BlockWait;
            t.field->OnBackKey();
            t.gm->mGameState = GS::InputWait;
        } else {
            t.Run().PressBackKey();
            t.Run().RunFrames(2);
        }
        EXPECT_EQ(t.gm->mQuitPopupUI.Get() != nullptr, c == Case::Plain);
        EXPECT_FALSE(t.field->mabSK_Enable[2]);
        EXPECT_EQ(t.field->isSkillActive, c == Case::Finale);
        t.field->FinalStart = false;
    }
}

TEST(StageTouch, TwoSkipTapsInTheFinaleLeaveTheClockAtTwice) {
    TouchStage t;
    ASSERT_TRUE(t.Open());
    t.field->FinalStart = true;
    t.field->SkipButten->SetActive(true);
    t.field->SkipLabel->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.Run().Click("UI Root/FieldUI/Bottom/CollSKip"));
        t.Run().RunFrame();
    }
    // Two taps that each doubled the clock would give 4, and a toggle would be back at 1.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_FALSE(t.field->SkipLabel->ActiveSelf());
    // The scale is static state and not the stage's own, so the test puts it back to 1 itself.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
