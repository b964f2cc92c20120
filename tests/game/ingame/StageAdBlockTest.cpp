// The stage screen's rewarded-advertisement special block through the running game: "BtnAD" shows a
// video of the stand-in (its settings decide the outcome), and the reward lands at the next InputWait of
// the same stage, or is dropped once that stage has its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/lobby/AdmobManager.h"

using engine::GameObject;

namespace {

// Watches the offered video on a running stage and counts the colour bombs on the 81 cells before
// and after, skipping cells without a block. Each case starts a new stage with its own
// advertisement settings, clicks the offer and polls for the reward flag. The game state is
// switched just before the frame that handles the reward, which decides whether it lands at once,
// waits in the queue or is dropped.
int CountSType(GameManager& gm, SBlockType kind) {
    int n = 0;
    for (int idx = 0; idx < 81; ++idx)
        if (BlockData* b = gm.GetBlockData(idx); b && b->mSType == kind) ++n;
    return n;
}

TEST(StageSkills, TheAdvertisementBlockLandsAtTheNextInputWaitOfItsStage) {
    enum class Then { Busy, Result, Nothing };
    struct Case {
        const char* name;
        nlohmann::json ads;
        Then then;
        // How many colour bombs the board must gain; a null log text means that no message is
        // checked.
        int made;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"watched during a move: lands once the board is idle",
         {{"countdownSeconds", 0.5}},
         Then::Busy,
         1,
         nullptr},
        {"watched while idle", {{"countdownSeconds", 0.5}}, Then::Nothing, 1, nullptr},
        {"after the result: dropped", {{"countdownSeconds", 0.5}}, Then::Result, 0, "dropped"},
        {"no fill: nothing shows", {{"failLoad", true}}, Then::Nothing, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageRun stage{1, 7, {{"ads", c.ads}}};
        ASSERT_TRUE(stage.Start() && stage.ToPlay());
        GameManager& gm = *stage.Hub();
        FieldUI& field = *stage.Field();
        app::Runtime& run = stage.run.Runtime();
        ASSERT_TRUE(run.RunUntil([&] { return gm.mGameState == GameState::InputWait; }, 60 * 20));
        // The offered kind is fixed, so that the count taken next is of the kind the reward will
        // make.
        field.m_AD_SBlockType = SBlockType::ColorBomb;
        const int bombs = CountSType(gm, SBlockType::ColorBomb);
        GameObject* button = field.m_AD_Btn.Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy()) << "the offer shows from the stage start";
        // A loaded video is a moment away.
        run.RunFrames(30);
        engine::LogCapture log;
        ASSERT_TRUE(run.Click(button));
        // Until the reward's hand-over.
        bool handedOver = false;
        // The flag is looked at before each frame, so a state set here is already in force when
        // the next frame hands the reward over. After 120 frames without a reward the loop gives
        // up.
        for (int i = 0; i < 120 && !handedOver; ++i) {
            if (gm.mAdReward.isRewarded) {
                if (c.then == Then::Busy) gm.ChangeGameState(GameState::BlockWait);
                if (c.then == Then::Result) gm.ChangeGameState(GameState::ResultFail);
                run.RunFrame();
                handedOver = true;
                break;
            }
            run.RunFrame();
        }
        // Only the no-fill case has neither a block nor a message; it ends here, since there is no
        // reward to follow.
        if (c.made == 0 && !c.logged) {
            EXPECT_FALSE(handedOver) << "no video, no reward";
            EXPECT_EQ(CountSType(gm, SBlockType::ColorBomb), bombs);
            continue;
        }
        ASSERT_TRUE(handedOver);
        if (c.then == Then::Busy) {
            EXPECT_TRUE(field.m_bADRewardQueued) << "held while the board moves";
            EXPECT_EQ(CountSType(gm, SBlockType::ColorBomb), bombs);
        }
        // A stage with its result does not come back to InputWait, so waiting for it would only
        // run into the limit.
        if (c.then != Then::Result) {
            ASSERT_TRUE(run.RunUntil([&] { return gm.mGameState == GameState::InputWait; }, 60 * 20));
        }
        run.RunFrames(2);
        EXPECT_FALSE(field.m_bADRewardQueued);
        EXPECT_EQ(CountSType(gm, SBlockType::ColorBomb), bombs + c.made);
        if (c.made == 1) {
            EXPECT_FALSE(button->ActiveSelf()) << "one reward per stage";
            // The special kind alone is not enough: the block's own type must have changed to
            // Bomb01 as well.
            int made37 = 0;
            for (int idx = 0; idx < 81; ++idx)
                if (BlockData* b = gm.GetBlockData(idx);
                    b && b->mSType == SBlockType::ColorBomb && b->mType == BlockType::Bomb01)
                    ++made37;
            EXPECT_GE(made37, 1) << "the colour-bomb offer makes a colour bomb (type 37)";
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

}  // namespace
