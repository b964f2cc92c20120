// The skill and boost shops through the running game: exactly the price, one coin short (the coin shop,
// nothing changed), a boost selected in the open start popup, and the bought skill armed by the
// message's OK only while the board waits for a move.
#include <gtest/gtest.h>

#include <string>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/ingame/BtnSkill.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/StartPopupUI.h"
#include "game/lobby/BoostShopPopupUI.h"
#include "game/lobby/CoinShopPopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/SkillShopPopupUI.h"
#include "support/SoundTap.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

// Runs purchases with a coin count set by hand and follows the coins, the item counts and the
// popup on top of the focus stack, whose name is empty when the stack is. The skill shop is tested
// on a running stage, which has to be opened first; the boost shop is tested in the lobby, reached
// by the fixture's SetUp. Half a second is run after each opening or click, so that popups can
// settle before the next look at the stack.
std::string TopName(GameManager* gm) {
    GameObject* top = gm->PeekUIFocus();
    return top ? top->Name() : "";
}

// The two pointers stay null until Open has got through the start and into play, so a test must
// assert Open before using them.
struct ShopStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open() {
        if (!stage.Start() || !stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        return stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    // The path is looked up in whatever popup is on top, so a click cannot reach one underneath.
    // It gives false for an empty stack, an unknown path or a click that was not taken.
    bool Click(const std::string& path) {
        GameObject* top = gm->PeekUIFocus();
        GameObject* o = top ? top->Find(path) : nullptr;
        if (!o || !stage.run->Click(o)) return false;
        stage.run.RunSeconds(0.5);
        return true;
    }
};

TEST(SkillShop, ExactlyThePriceLeavesNoCoinsAndOneShortOpensTheCoinShop) {
    ShopStage s;
    ASSERT_TRUE(s.Open());
    // Both rounds share one stage. With 300 coins the purchase leaves 300 - 300 = 0 coins and 0 +
    // 3 = 3 items; with 299 both numbers stay as they were.
    for (int coins : {300, 299}) {
        SCOPED_TRACE(coins);
        s.gm->SetiCoin(coins);
        s.gm->SetItemNum(0, 0);
        s.gm->ShowSkillShopPopup(BtnSkill::Item1, 300, 3);
        s.stage.run.RunSeconds(0.5);
        ASSERT_EQ(TopName(s.gm), "SkillShopPopup");
        auto* shop = s.gm->PeekUIFocus()->GetComponent<SkillShopPopupUI>();
        EXPECT_EQ(shop->priceLabel->Text(), "300");
        EXPECT_EQ(shop->sName->Text(), LM::GetMsg("Game_SkillItem_01_Name"));
        EXPECT_EQ(shop->coinLabel->Text(), std::to_string(coins));
        EXPECT_TRUE(shop->Icon[0]->ActiveSelf());
        EXPECT_FALSE(shop->Icon[1]->ActiveSelf());
        // A new tap for each round, so the second round's count does not include the first round's
        // purchase.
        SoundTap sounds(s.stage.run->Engine(), {"Effect_SuccessPurchase"});
        ASSERT_TRUE(s.Click("Popup/Button/BtnBuy"));
        if (coins == 300) {
            EXPECT_EQ(s.gm->iCoin(), 0);
            EXPECT_EQ(s.gm->GetItemNum(0), 3);
            EXPECT_EQ(sounds.Played("Effect_SuccessPurchase"), 1);
            EXPECT_EQ(TopName(s.gm), "MsgPopup");
        } else {
            EXPECT_EQ(s.gm->iCoin(), 299);
            EXPECT_EQ(s.gm->GetItemNum(0), 0);
            EXPECT_EQ(sounds.Played("Effect_SuccessPurchase"), 0);
            EXPECT_EQ(TopName(s.gm), "CoinShopPopup");
            ASSERT_NE(s.gm->mCoinShopPopupUI.Get(), nullptr);
            EXPECT_FALSE(s.gm->mCoinShopPopupUI->mbLobbyLayout) << "the game layout";
        }
        while (s.gm->PeekUIFocus() && TopName(s.gm) != "FieldUI") s.gm->HidePopup(s.gm->PeekUIFocus());
        s.stage.run.RunSeconds(0.5);
    }
}

TEST(SkillShop, TheMessagesOkArmsTheSkillOnlyWhileTheBoardWaitsForAMove) {
    for (bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "waiting" : "busy");
        ShopStage s;
        ASSERT_TRUE(s.Open());
        s.gm->SetiCoin(1000);
        s.gm->ShowSkillShopPopup(BtnSkill::Item2, 500, 3);
        s.stage.run.RunSeconds(0.5);
        // The item count is not set beforehand here, so the purchase is measured against what the
        // stage started with.
        const int before = s.gm->GetItemNum(1);
        ASSERT_TRUE(s.Click("Popup/Button/BtnBuy"));
        ASSERT_EQ(TopName(s.gm), "MsgPopup");
        EXPECT_EQ(s.gm->GetItemNum(1), before + 3);
        // The state changes after the purchase but before OK, so the items are already counted and
        // only the arming depends on the state at the moment of the answer.
        if (!waiting) s.gm->ChangeGameState(GameState::BlockWait);
        ASSERT_TRUE(s.Click("Popup/Bottom/BtnOK"));
        EXPECT_EQ(s.field->mabSK_Enable[1], waiting);
    }
}

struct LobbyShops : ::testing::Test {
    testsupport::GameRun run{nlohmann::json::object(), 7, "", std::nullopt, false, true};
    GameManager* gm = nullptr;
    void SetUp() override {
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run->RunUntil(
            [this] {
                // Looked up again on every try, since the manager may not be registered yet. The
                // lobby counts as reached only when its entry is over and it has the focus.
                gm = engine::Registered<GameManager>::Get();
                return gm && gm->mLobbyUI && gm->mSceneType == SceneType::Lobby &&
                       !gm->mLobbyUI->EntryWaiting() && gm->HasUIFocus(gm->mLobbyUI->GetGameObject());
            },
            60 * 40));
    }
};
using BoostShop = LobbyShops;

TEST_F(BoostShop, ABoostBoughtFromTheStartPopupIsSelectedThere) {
    gm->SetiCoin(300);
    gm->SetBoostNum(0, 0);
    // The start popup has to be open under the shop, as the purchase selects the boost in it.
    StartPopupUI* start = gm->ShowStartPopup(1);
    ASSERT_NE(start, nullptr);
    run.RunSeconds(0.5);
    gm->ShowBoostShopPopup(0);
    run.RunSeconds(0.5);
    ASSERT_EQ(TopName(gm), "BoostShopPopup");
    auto* shop = gm->PeekUIFocus()->GetComponent<BoostShopPopupUI>();
    EXPECT_EQ(shop->BoostCount->Text(), "300");
    EXPECT_EQ(shop->BoostIcon->SpriteName(), "NoneHorizontal");
    EXPECT_EQ(shop->BoostName->Text(), LM::GetMsg("Popup_BoostShopPopup_Center_LineBomb"));
    ASSERT_TRUE(run->Click(shop->BuyBoost.Get()));
    run.RunSeconds(0.5);
    EXPECT_EQ(gm->iCoin(), 0) << "exactly the price";
    EXPECT_EQ(gm->GetBoostNum(0), 3);
    EXPECT_TRUE(start->Boost[0]) << "selected in the start popup";
    // The boost shop closes itself after the purchase and no message follows, unlike in the skill
    // shop.
    EXPECT_EQ(gm->PeekUIFocus(), start->GetGameObject());
}

TEST_F(BoostShop, OneCoinShortOpensTheCoinShopWithoutTheBarAndNothingOpenOnlyCounts) {
    // One less than the price of 200, which the second purchase below pays exactly.
    gm->SetiCoin(199);
    gm->SetBoostNum(1, 0);
    gm->ShowBoostShopPopup(1);
    run.RunSeconds(0.5);
    auto* shop = gm->PeekUIFocus()->GetComponent<BoostShopPopupUI>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(run->Click(shop->BuyBoost.Get()));
    run.RunSeconds(0.5);
    EXPECT_EQ(gm->iCoin(), 199);
    EXPECT_EQ(gm->GetBoostNum(1), 0);
    ASSERT_NE(gm->mCoinShopPopupUI.Get(), nullptr);
    EXPECT_TRUE(gm->mCoinShopPopupUI->mbNoBottom);
    gm->HidePopup(gm->PeekUIFocus());
    run.RunSeconds(0.5);
    // With no start or result popup open, a purchase only counts.
    gm->SetiCoin(200);
    gm->ShowBoostShopPopup(1);
    run.RunSeconds(0.5);
    // The shop was opened anew, so the component is fetched again; the earlier pointer belongs to
    // the first popup.
    shop = gm->PeekUIFocus()->GetComponent<BoostShopPopupUI>();
    ASSERT_TRUE(run->Click(shop->BuyBoost.Get()));
    run.RunSeconds(0.5);
    EXPECT_EQ(gm->iCoin(), 0);
    EXPECT_EQ(gm->GetBoostNum(1), 3);
    EXPECT_EQ(gm->PeekUIFocus(), gm->mLobbyUI->GetGameObject());
}

}  // namespace
