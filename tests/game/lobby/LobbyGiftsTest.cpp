// The pre-registration gift and the push coin reward through the running game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EntryRun.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/lobby/PreReservePopup.h"
#include "ui/UILabel.h"

namespace {

using Strings = std::vector<std::string>;

// Null for a missing root, object or label. The callers read Text() straight from the result, so
// their paths have to exist.
engine::ui::UILabel* LabelAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
}

TEST(PreReserve, TheGiftIsGivenOnceAndTheBackKeyActsAsOk) {
    EntryRun e;
    ASSERT_TRUE(e.Start());
    e.RunSeconds(1);
    GameManager& gm = *e.Hub();
    ASSERT_TRUE(e.PastOpeningScene());
    ASSERT_EQ(e.TopName(), "PreReserve_Popup");
    engine::GameObject* popup = e.Top();
    EXPECT_EQ(LabelAt(popup, "Popup/Rewards/Reward1/Label")->Text(), "X3");
    EXPECT_EQ(LabelAt(popup, "Popup/Rewards/Reward2/Label")->Text(), "X3");
    EXPECT_EQ(LabelAt(popup, "Popup/Rewards/Reward3/Label")->Text(), "3000");
    EXPECT_TRUE(popup->Find("Popup/BtnClose")->ActiveSelf());
    // Read while the popup is open, when the gift is already credited. The same number after the
    // close shows that closing adds nothing.
    const int coins = gm.iCoin();
    e.RunSeconds(0.5);
    e.Run().PressBackKey();
    e.RunSeconds(0.2);
    EXPECT_NE(e.TopName(), "PreReserve_Popup") << "the back key closes it";
    EXPECT_TRUE(e.Lobby()->isPlayingItemEffect) << "the lobby holds taps while the icons would fly";
    e.RunSeconds(2.5);
    EXPECT_FALSE(e.Lobby()->isPlayingItemEffect);
    EXPECT_EQ(e.talk.calls, (Strings{"ResetLobbyDialogData", "StartLobby", "greeting"}))
        << "the entry goes on after the gift";
    EXPECT_EQ(gm.iCoin(), coins);

    // Later entries of this start and the next start show neither the story nor the gift.
    engine::LogCapture log;
    ASSERT_TRUE(e.Reenter());
    e.RunSeconds(1);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<PreReservePopup>().empty());
    ASSERT_TRUE(e.Start());
    e.RunSeconds(1);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<PreReservePopup>().empty());
    EXPECT_FALSE(OpenerReached(log, "ShowPanel_Dialog"));
    EXPECT_EQ(e.Hub()->iCoin(), coins);
    EXPECT_TRUE(e.Rested());
}

TEST(PushReward, OnlyADecimalAmountInRangeIsCreditedAndOnlyOnce) {
    // credited is the amount in coins; 0 means the data has to be turned down.
    struct Case {
        const char* name;
        std::map<std::string, std::string> data;
        int credited;
    };
    // 99999999999 doesn't fit a 32-bit int, whose largest value is 2147483647, so it has to be
    // refused and not cut down to some other number.
    const std::vector<Case> cases = {
        {"500", {{"gold", "500"}}, 500},
        {"not a number", {{"gold", "abc"}}, 0},
        {"negative", {{"gold", "-5"}}, 0},
        {"huge", {{"gold", "99999999999"}}, 0},
        {"above the setting", {{"gold", "10001"}}, 0},
        {"zero", {{"gold", "0"}}, 0},
        {"empty", {{"gold", ""}}, 0},
        {"missing key", {{"silver", "500"}}, 0},
    };
    EntryRun e;
    // First access off and the gift marked as given: neither the story nor the gift popup stands
    // in the way of the reward popup.
    ASSERT_TRUE(e.Start([](GameManager& gm) {
        gm.SetFirstAccess(0);
        gm.SetInt_IsPreReserveReward(1);
    }));
    e.RunSeconds(3);
    GameManager& gm = *e.Hub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int coins = gm.iCoin();
        EXPECT_EQ(gm.AcceptPushReward(c.data), c.credited > 0);
        // Called for refused data too, which shows that nothing of it was kept for the popup.
        gm.ShowPushRewardPopup();
        e.RunSeconds(0.5);
        if (c.credited == 0) {
            EXPECT_NE(e.TopName(), "PushRewardPopup") << "nothing opens";
            EXPECT_EQ(gm.iCoin(), coins);
            continue;
        }
        ASSERT_EQ(e.TopName(), "PushRewardPopup");
        engine::GameObject* popup = e.Top();
        // The 500 here and below belongs to the one row that is credited; another accepted amount
        // in the table would need c.credited in its place.
        EXPECT_EQ(LabelAt(popup, "Center/Reward/Label")->Text(), "500");
        EXPECT_EQ(gm.iCoin(), coins) << "credited at the close";
        ASSERT_TRUE(e.Run().Click(popup->Find("Bottom/BtnCheck")));
        e.RunSeconds(1);
        EXPECT_EQ(gm.iCoin(), coins + 500);
        // The close empties the stored data along with the credit, so the same push can't pay
        // twice.
        EXPECT_TRUE(gm.PushRewardDic.empty());
        // A second opening shows nothing and credits nothing.
        gm.ShowPushRewardPopup();
        e.RunSeconds(0.5);
        EXPECT_NE(e.TopName(), "PushRewardPopup");
        EXPECT_EQ(gm.iCoin(), coins + 500);
    }
}

// 2147483000 + 9000 is 2147492000, past the largest int. Only 647 coins still fit, so the total
// has to stop at 2147483647 instead of overflowing.
TEST(PushReward, TheCreditSaturates) {
    EntryRun e;
    ASSERT_TRUE(e.Start([](GameManager& gm) {
        gm.SetFirstAccess(0);
        gm.SetInt_IsPreReserveReward(1);
    }));
    e.RunSeconds(3);
    GameManager& gm = *e.Hub();
    gm.SetiCoin(2147483000);
    ASSERT_TRUE(gm.AcceptPushReward({{"gold", "9000"}}));
    gm.ShowPushRewardPopup();
    e.RunSeconds(0.5);
    ASSERT_EQ(e.TopName(), "PushRewardPopup");
    // The back key closes this popup with the credit, just as the button does in the test above.
    e.Run().PressBackKey();
    e.RunSeconds(1);
    EXPECT_EQ(gm.iCoin(), 2147483647);
}

}  // namespace
