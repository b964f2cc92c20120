// The coin shop through the running game: paid packs through the test store (only an approved purchase
// credits, once per transaction, also across a kill), the free coins and their countdown, the refusals,
// the reopened no-moves popup, the lobby layout's badges and stage list, and closing another panel into
// the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryRun.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/data/LM.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/CoinShopPopupUI.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/Lobby_ScrollView.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "services/LocalStore.h"
#include "services/Services.h"
#include "support/ScopedSettings.h"
#include "support/SoundTap.h"
#include "ui/BoxCollider.h"
#include "ui/UIAnimator.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

// A null label reads as "(none)", so a test comparing texts fails with a readable value instead of
// crashing on the missing label.
std::string Text(const engine::Ref<engine::ui::UILabel>& label) {
    return label ? label->Text() : std::string("(none)");
}

// Each test starts from a fresh game resting in the lobby. gm is a plain pointer into that run, so
// it must not be used after the run is stopped.
struct CoinShop : ::testing::Test {
    EntryRun e;
    GameManager* gm = nullptr;

    void SetUp() override { ASSERT_TRUE(Enter()); }
    // The three seconds give the entry's popups time to arrive before CloseAll hides them. gm is
    // fetched after the start because each start builds a new runtime.
    bool Enter() {
        if (!e.Start()) return false;
        e.RunSeconds(3);
        CloseAll();
        gm = e.Hub();
        return true;
    }
    void CloseAll() { e.CloseToLobby(); }
    // The two frames let the popup settle before a test reads its labels. The result is null when
    // the manager holds no shop.
    CoinShopPopupUI* Open(bool forMoves = false, bool noBottom = false) {
        gm->ShowCoinShopPopup(forMoves, -1, noBottom);
        e.Run().RunFrames(2);
        return gm->mCoinShopPopupUI.Get();
    }
    // The cast to a reference throws when the running store is not the local one, so a wrong setup
    // stops the test at once.
    services::LocalStore& Store() {
        return dynamic_cast<services::LocalStore&>(services::Services::Purchases());
    }
    // The path is looked up below the shop's own object. A missing child and an unanswered click
    // both give false; after a click three frames run, so its results can be read.
    bool Click(CoinShopPopupUI* shop, const std::string& path) {
        GameObject* o = shop->GetGameObject()->Find(path);
        if (!o || !e.Run().Click(o)) return false;
        e.Run().RunFrames(3);
        return true;
    }
    // Another popup on top, or none, gives an empty string, so a message counts as shown just when
    // its popup holds the focus.
    std::string TopMessage() {
        GameObject* top = e.Top();
        if (!top || top->Name() != "MsgPopup") return "";
        GameObject* label = top->Find("Popup/Center/Msg/Label");
        auto* l = label ? label->GetComponent<engine::ui::UILabel>() : nullptr;
        return l ? l->Text() : "";
    }
};

// Three purchases of the same pack differ in the store's answer. From 500 coins the approved one
// ends at 500 + 7000 = 7500, and the cancelled and failed ones stay at 500.
TEST_F(CoinShop, APackCreditsOnlyWhenTheStoreApprovesAndOnlyOnce) {
    struct Case {
        const char* mode;
        int credited;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"approve", 7000, "Popup_Msg_ShopBuy"},
        {"cancel", 0, "Popup_Msg_ShopCancel"},
        {"fail", 0, "Popup_Msg_ShopFail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode lasts for one pass of the loop, so the next case starts from the ordinary
        // settings.
        testsupport::ScopedSettings mode(nlohmann::json{{"store", {{"mode", c.mode}}}});
        gm->SetiCoin(500);
        // Both values start at 500, so a roll heard or seen below comes from this purchase and not
        // from the case before.
        gm->SetiCoinDiff(500);
        CoinShopPopupUI* shop = Open();
        ASSERT_NE(shop, nullptr);
        // The sound tap and the log capture must exist before the click, since they are to hold
        // what the purchase itself sets off.
        SoundTap sounds(e.Run().Engine(), {"Effect_GoldIncrease"});
        engine::LogCapture log;
        ASSERT_TRUE(Click(shop, "Popup/ProductList_Lobby/Grid/BtnBuy5_Lobby"));
        EXPECT_EQ(gm->iCoin(), 500 + c.credited);
        // The stored value is checked beside the one in memory: a credit held in memory alone
        // would be lost in a kill.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("iCoin"), 500 + c.credited);
        EXPECT_EQ(TopMessage(), LM::GetMsg(c.message));
        EXPECT_TRUE(Store().Unconsumed().empty()) << "consumed once credited";
        EXPECT_EQ(log.Contains("Start Saving"), c.credited > 0);
        // The label counts up over time, so it is compared after four seconds and not right after
        // the click.
        e.RunSeconds(4);
        EXPECT_EQ(sounds.Played("Effect_GoldIncrease") > 0, c.credited > 0) << "the coins roll";
        EXPECT_EQ(Text(shop->UICoinLabelText), std::to_string(500 + c.credited));
        // The same transaction delivered again credits nothing.
        if (c.credited) {
            // The approved case comes first on a fresh data folder, and its transaction is
            // "local-1". A repeat under that id must return 0 although the product is a valid one.
            EXPECT_EQ(gm->DeliverStorePurchase("local-1", "tq.coins.7000"), 0);
        }
        EXPECT_EQ(gm->iCoin(), 500 + c.credited);
        CloseAll();
    }
}

TEST_F(CoinShop, APurchaseLeftUncreditedByAKillIsCreditedOnceAtTheNextStart) {
    // The fixture's run has to end first, because the manager is reached through one registration
    // shared by the process. The local e below hides the fixture's, and the fixture's gm is dead
    // from here on.
    CoinShop::e.Stop();
    // Offline: no cloud copy comes back at the title to mix with the local coins.
    EntryRun e(nlohmann::json{{"gamesService", {{"mode", "offline"}}}, {"store", {{"mode", "approve"}}}});
    ASSERT_TRUE(e.Start());
    GameManager* hub = e.Hub();
    auto& store = dynamic_cast<services::LocalStore&>(services::Services::Purchases());
    hub->SetiCoin(100);
    // Approved, then the app dies before the event reaches the game.
    store.Purchase("tq.coins.800");
    // No frame has run since the purchase, so the game has had no chance to handle it and it still
    // waits in the store.
    ASSERT_EQ(store.Unconsumed().size(), 1u);
    // And one credited whose consumption was lost.
    store.Purchase("tq.coins.1700");
    // The second purchase carries the id "local-2". Crediting it directly on the manager leaves
    // the store's side open, so the next start meets a transaction that is already paid out.
    ASSERT_EQ(hub->CreditStorePurchase("local-2", 1700), 1700);
    // The coins as the title shows them, before the lobby's own entry gifts.
    int atTitle = 0;
    // Start runs this before it presses the title's button, so it sees the recovered coins without
    // anything the lobby adds.
    auto title = [&](GameManager& g) { atTitle = g.iCoin(); };
    e.Stop();
    ASSERT_TRUE(e.Start(title));
    // 100 + 800 + 1700 = 2600. A second credit of "local-2" would show here as 4300.
    EXPECT_EQ(atTitle, 100 + 800 + 1700);
    // The store is fetched anew, because the reference above belongs to the runtime that was
    // stopped.
    EXPECT_TRUE(dynamic_cast<services::LocalStore&>(services::Services::Purchases()).Unconsumed().empty());
    // This reading does include the lobby's gifts. The next title must show the same number, which
    // proves that the second restart recovers nothing more.
    const int after = e.Hub()->iCoin();
    e.Stop();
    ASSERT_TRUE(e.Start(title));
    EXPECT_EQ(atTitle, after) << "exactly once";
}

TEST_F(CoinShop, TheFreeCoinsCountDownToMidnightAndComeBackAfterIt) {
    // From 21:35:30 to midnight are 2 h 24 min 30 s, or 7200 + 1440 + 30 = 8670 seconds. The
    // manual clock stands still while frames run, so the number stays exact.
    e.clock.SetLocal(2024, 6, 1, 21, 35, 30);
    e.RunSeconds(31);  // the daily reset's next pass
    ASSERT_EQ(gm->SpinTimeCount(), 8670);
    gm->SetCheckFreeCoin(1);
    CoinShopPopupUI* shop = Open();
    // The seconds are dropped: 8670 / 3600 gives 2 hours, the remaining 1470 seconds give 24
    // minutes, and the last 30 are not shown.
    EXPECT_EQ(CoinShopPopupUI::CountdownText(8670), "02H  24M");
    EXPECT_EQ(Text(shop->sShowAd_Lobby), "02H  24M");
    EXPECT_EQ(Text(shop->sShowAd_Game), "02H  24M");
    EXPECT_FALSE(shop->BtnAd->GetComponent<engine::ui::BoxCollider>()->Enabled());
    e.clock.SetLocal(2024, 6, 2, 0, 0, 10);
    // The shop stays open across midnight, so the reset has to reach the labels and the button of
    // a popup already on screen. The 61 seconds leave room for the reset's next pass.
    e.RunSeconds(61);
    EXPECT_EQ(gm->CheckFreeCoin(), 0);
    EXPECT_EQ(Text(shop->sShowAd_Lobby), LM::GetMsg("Popup_Coinshop_AD"));
    EXPECT_TRUE(shop->BtnAd->GetComponent<engine::ui::BoxCollider>()->Enabled());
}

// Each case breaks one condition and keeps the other two good, so the message can be traced to
// that condition.
TEST_F(CoinShop, FreeCoinsRefuseWithAMessageAndCreditNothing) {
    struct Case {
        const char* name;
        int taken;
        bool online;
        bool adLoaded;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"already taken today", 1, true, true, "Popup_Msg_AD_Center_NoAds"},
        {"offline", 0, false, true, "Msg_BadNetwork_Center"},
        {"no video loaded", 0, true, false, "Popup_Msg_AD_Center_NoAds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedSettings device(nlohmann::json{{"device", {{"networkReachable", c.online}}},
                                                          {"ads", {{"failLoad", !c.adLoaded}}}});
        if (!c.adLoaded) {
            // The failing setting acts on a load, so a new one is requested under it and given a
            // second to fail.
            AdmobManager::Instance()->LoadRewardAD();
            e.RunSeconds(1);
        }
        gm->SetCheckFreeCoin(c.taken);
        const int coins = gm->iCoin();
        CoinShopPopupUI* shop = Open();
        // A taken button takes no taps; its click is what a tap would do.
        shop->OnClick(shop->BtnAd.Get());
        e.Run().RunFrames(2);
        EXPECT_EQ(TopMessage(), LM::GetMsg(c.message));
        EXPECT_EQ(gm->iCoin(), coins);
        // A refusal must not use up the day's coins: offline and without a video the flag stays 0,
        // and the player can try again.
        EXPECT_EQ(gm->CheckFreeCoin(), c.taken);
        CloseAll();
    }
}

TEST_F(CoinShop, OpenedForMovesTheNoMovesPopupIsBackAFifthOfASecondAfterTheClose) {
    CoinShopPopupUI* shop = Open(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Click(shop, "top_Lobby/BtnClose"));
    // Click has run three frames, 0.05 seconds, so the shop is gone but the wait of 0.2 seconds is
    // not over. The 0.3 seconds below bring the total to 21 frames, or 0.35 seconds.
    EXPECT_EQ(gm->mCoinShopPopupUI.Get(), nullptr);
    EXPECT_NE(e.TopName(), "NoMovesPopup");
    e.RunSeconds(0.3);
    EXPECT_EQ(e.TopName(), "NoMovesPopup");
}

TEST_F(CoinShop, TheLobbyLayoutShowsTheBarWithItsBadgesAndClosesAnOpenStageList) {
    // Opposite values for the two unlocks show that each badge follows its own flag: music lit,
    // the other dark.
    gm->SetInt_MusicUnlock(1);
    gm->SetInt_EpUnlock(0);
    auto* lists = e.Lobby()->mListObj->GetComponent<Lobby_ScrollView>();
    lists->Show_ChapterList();
    lists->Show_StageList(1);
    e.Run().RunFrames(2);
    // The list must really be open here, or the check after the shop opens would pass without
    // anything having been closed.
    ASSERT_TRUE(e.Lobby()->mListObj->FindChild("StageList")->ActiveSelf());
    CoinShopPopupUI* shop = Open();
    e.RunSeconds(0.5);
    EXPECT_FALSE(e.Lobby()->mListObj->FindChild("StageList")->ActiveSelf());
    LobbyBottomBar* bar = shop->Bar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(shop->BackG->ActiveSelf());
    EXPECT_TRUE(bar->NewIconMusic->ActiveSelf());
    EXPECT_FALSE(bar->NewIconReColl->ActiveSelf());
    // These two badges are compared with the manager's state and not with fixed values, because
    // the test does not set that state itself.
    EXPECT_EQ(bar->NewIconGallery->ActiveSelf(), gm->NoGetGelleryReward());
    EXPECT_EQ(bar->NewIconCoinShopAd->ActiveSelf(), !gm->bAdCooldownState);
    EXPECT_TRUE(shop->ProductListLobby->ActiveSelf());
    EXPECT_FALSE(shop->ProductListGame->ActiveSelf());
    CloseAll();
    // Without the bar: the game's title bar over the lobby's list.
    shop = Open(false, true);
    // Leaving out the bar changes the title area alone: the product list is still the lobby's,
    // since forMoves is false in both openings.
    EXPECT_FALSE(shop->Bar->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(shop->GetGameObject()->Find("top_Game")->ActiveSelf());
    EXPECT_TRUE(shop->ProductListLobby->ActiveSelf());
}

TEST_F(CoinShop, ClosingTheGalleryIntoTheShopLeavesTheShopOpen) {
    gm->SetInt_Tutorial_Gallery(1);
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with an animation controller" : "without one");
        gm->ShowPanel_Gallery();
        Panel_GalleryUI* g = gm->OpenPicture.Get();
        ASSERT_NE(g, nullptr);
        // The component is removed before the second of frames, so the gallery is without it when
        // the close begins.
        if (!animated) GameObject::Destroy(g->GetComponent<engine::ui::UIAnimator>());
        e.RunSeconds(1);
        // The lock must be off before the tap, as the gallery holds it while its charging runs.
        ASSERT_FALSE(g->BackKeyLock);
        ASSERT_TRUE(e.Run().Click(g->GetGameObject()->Find("Bar/Bottom/store")));
        e.RunSeconds(1);
        CoinShopPopupUI* shop = gm->mCoinShopPopupUI.Get();
        ASSERT_NE(shop, nullptr);
        // The gallery closes while the shop opens. The focus must end on the shop, and a late end
        // of the gallery's close must not take the shop away.
        EXPECT_EQ(gm->PeekUIFocus(), shop->GetGameObject());
        EXPECT_EQ(gm->OpenPicture.Get(), nullptr);
        EXPECT_EQ(GameObject::FindByName("Panel_Gallery"), nullptr);
        CloseAll();
    }
}

TEST_F(CoinShop, AScenarioWithRealClicks) {
    testsupport::ScopedSettings mode(nlohmann::json{{"store", {{"mode", "ask"}}}});
    gm->SetiCoin(250);
    gm->SetiCoinDiff(250);
    ASSERT_TRUE(e.Run().Click(e.Lobby()->GetGameObject()->Find("Bottom/store")));
    e.RunSeconds(0.5);
    CoinShopPopupUI* shop = gm->mCoinShopPopupUI.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Click(shop, "Popup/ProductList_Lobby/Grid/BtnBuy2_Lobby"));
    EXPECT_EQ(gm->iCoin(), 250) << "nothing before the test store's Buy";
    // The panel is looked up by name in the whole scene, because it belongs to the store and not
    // to the shop popup.
    GameObject* panel = GameObject::FindByName("StorePurchase");
    ASSERT_NE(panel, nullptr) << "the test store's panel";
    ASSERT_TRUE(e.Run().Click(panel->Find("Popup/BtnBuy")));
    e.Run().RunFrames(3);
    // 250 + 1700 = 1950. The balance jumps at once while the label is still rolling towards it.
    EXPECT_EQ(gm->iCoin(), 1950);
    e.Run().RunFrames(20);
    const std::string rolling = Text(shop->UICoinLabelText);
    // After 20 frames the label may stand anywhere on its way, so only the bounds are checked. A
    // missing label would make stoi throw.
    EXPECT_GE(std::stoi(rolling), 250);
    EXPECT_LE(std::stoi(rolling), 1950);
    e.RunSeconds(4);
    EXPECT_EQ(Text(shop->UICoinLabelText), "1950");
}

}  // namespace
