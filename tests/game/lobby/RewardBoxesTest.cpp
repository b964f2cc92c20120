// The star box, the daruma box and the daily roulette through the running game (real clicks, the
// clock through LocalClock, a seeded generator), their draws as tables over seeds, and their icons'
// flights to the lobby's start button.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ingame/StageRun.h"
#include "BoxRun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIContainer.h"
#include "game/lobby/Daruma_Box_Open.h"
#include "game/lobby/RouletteBoxPopup.h"
#include "game/lobby/StarBoxPopupUI.h"
#include "game/lobby/TestRoulette.h"
#include "game/story/RecollectionTextureLoader.h"
#include "platform/Audio.h"
#include "ui/SpriteAtlas.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

using engine::GameObject;
using Kind = StarboxRewardType;

namespace {

// Everything a reward can credit.
struct Wallet {
    int coins = 0;
    // Indexed by item number, the index that RewardStep::ItemIndex gives for a reward kind. Plus
    // never touches boosts; among these tests only roulette slots credit them.
    std::array<int, 4> items{};
    std::array<int, 3> boosts{};
    // Copies the numbers out of the hub, so a wallet taken earlier stays as it was while the game
    // credits rewards, and even after a restart replaces the hub.
    static Wallet Of(const GameManager& gm) {
        Wallet w;
        w.coins = gm.iCoin();
        for (int i = 0; i < 4; ++i) w.items[static_cast<size_t>(i)] = gm.GetItemNum(i);
        for (int i = 0; i < 3; ++i) w.boosts[static_cast<size_t>(i)] = gm.GetBoostNum(i);
        return w;
    }
    // What one reward adds.
    Wallet Plus(Kind kind, int amount) const {
        // Works on a copy, so before.Plus(a).Plus(b) adds two rewards and leaves before unchanged.
        // Every kind other than Coin must have an item index from 0 to 3.
        Wallet w = *this;
        if (kind == Kind::Coin)
            w.coins += amount;
        else
            w.items[static_cast<size_t>(RewardStep::ItemIndex(kind))] += amount;
        return w;
    }
    // The defaulted comparison takes in all members, so a credit to the wrong item or boost fails
    // a test just as a missing one does.
    bool operator==(const Wallet&) const = default;
};
// gtest prints both wallets through this when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    os << "coins " << w.coins << " items";
    for (int i : w.items) os << ' ' << i;
    os << " boosts";
    for (int b : w.boosts) os << ' ' << b;
    return os;
}

// ---- The draws, over seeds ----

TEST(StarBox, TheDrawFallsOnTheThresholdsAndTheKindsAlwaysDiffer) {
    // Both ends of each range, so a threshold moved by one is caught.
    const std::vector<std::pair<int, Kind>> bounds = {{0, Kind::Coin},           {25, Kind::Coin},
                                                      {26, Kind::SwapChance},    {45, Kind::SwapChance},
                                                      {46, Kind::CrossChance},   {65, Kind::CrossChance},
                                                      {66, Kind::HammerChance},  {85, Kind::HammerChance},
                                                      {86, Kind::RainBowChance}, {100, Kind::RainBowChance}};
    for (const auto& [r, kind] : bounds) EXPECT_EQ(StarBoxPopupUI::KindOf(r), kind) << r;
    // The first draw's shares are 26/20/20/20/14 of 100.
    std::map<Kind, int> share;
    // Counts 0 to 99 only. The last range then holds 86 to 99, which is 14 values, although KindOf
    // also accepts 100.
    for (int r = 0; r < 100; ++r) ++share[StarBoxPopupUI::KindOf(r)];
    EXPECT_EQ(share, (std::map<Kind, int>{{Kind::Coin, 26},
                                          {Kind::RainBowChance, 14},
                                          {Kind::CrossChance, 20},
                                          {Kind::HammerChance, 20},
                                          {Kind::SwapChance, 20}}));
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // Seeding anew for each round makes a failure repeatable from the seed printed with it.
        engine::Random::InitState(seed);
        const auto [a, b] = StarBoxPopupUI::TestRandom();
        EXPECT_NE(a, b) << seed;
        for (Kind k : {a, b}) {
            const auto [sprite, amount] = StarBoxPopupUI::GetItemSetting(k);
            EXPECT_EQ(sprite, RewardStep::SpriteOf(k));
            if (k == Kind::Coin)
                EXPECT_TRUE(amount == 100 || amount == 200) << amount;
            else if (k == Kind::RainBowChance)
                EXPECT_EQ(amount, 1);
            else
                EXPECT_TRUE(amount >= 1 && amount <= 3) << amount;
        }
    }
    // A number that KindOf never yields gives no sprite name and an amount of 0, not some default
    // reward.
    EXPECT_EQ(StarBoxPopupUI::GetItemSetting(static_cast<Kind>(7)), (std::pair<std::string, int>{"", 0}));
    // The amounts' shares: coins 200 one time in five; other items 3, 2, 1 at 15, 35 and 50 of 100.
    std::map<int, int> coins, items;
    // With a fixed seed the counts are the same on each run, so the tolerances below cannot fail
    // by chance.
    engine::Random::InitState(11);
    for (int i = 0; i < 4000; ++i) {
        ++coins[StarBoxPopupUI::GetItemSetting(Kind::Coin).second];
        ++items[StarBoxPopupUI::GetItemSetting(Kind::SwapChance).second];
    }
    // About 800 of 4000 draws are expected, and 680 to 920 pass. A margin of 0.03 is at least
    // three standard deviations for each of these shares.
    EXPECT_NEAR(coins[200] / 4000.0, 0.20, 0.03);
    EXPECT_NEAR(items[3] / 4000.0, 0.15, 0.03);
    EXPECT_NEAR(items[2] / 4000.0, 0.35, 0.03);
    EXPECT_NEAR(items[1] / 4000.0, 0.50, 0.03);
}

TEST(DarumaBox, TheDrawGivesTwoDifferentItemsAndTheAmountsStayInTheirSets) {
    // Coins have no range here, since the daruma box adds them as a fixed third reward. The four
    // ranges hold 26, 25, 25 and 24 of the 100 values.
    const std::vector<std::pair<int, Kind>> bounds = {{0, Kind::RainBowChance}, {25, Kind::RainBowChance},
                                                      {26, Kind::SwapChance},   {50, Kind::SwapChance},
                                                      {51, Kind::CrossChance},  {75, Kind::CrossChance},
                                                      {76, Kind::HammerChance}, {99, Kind::HammerChance}};
    for (const auto& [r, kind] : bounds) EXPECT_EQ(Daruma_Box_Open::KindOf(r), kind) << r;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const auto [a, b] = Daruma_Box_Open::TestRandom();
        EXPECT_NE(a, b) << seed;
        EXPECT_NE(a, Kind::Coin);
        EXPECT_NE(b, Kind::Coin);
        const int coins = Daruma_Box_Open::GetItemSetting(Kind::Coin).second;
        EXPECT_TRUE(coins == 100 || coins == 200) << coins;
        for (Kind k : {a, b}) {
            const int amount = Daruma_Box_Open::GetItemSetting(k).second;
            if (k == Kind::RainBowChance)
                EXPECT_EQ(amount, 1);
            else
                EXPECT_TRUE(amount >= 1 && amount <= 3) << amount;
        }
    }
    std::map<int, int> coins, items;
    // A fixed seed again, so the measured shares do not change from run to run.
    engine::Random::InitState(12);
    for (int i = 0; i < 4000; ++i) {
        ++coins[Daruma_Box_Open::GetItemSetting(Kind::Coin).second];
        ++items[Daruma_Box_Open::GetItemSetting(Kind::HammerChance).second];
    }
    EXPECT_NEAR(coins[200] / 4000.0, 0.20, 0.03);
    // The threes and twos are checked at 20 and 40 of 100. The ones are the remaining 40, since
    // the loop above allows no other amount.
    EXPECT_NEAR(items[3] / 4000.0, 0.20, 0.03);
    EXPECT_NEAR(items[2] / 4000.0, 0.40, 0.03);
}

// ---- Star box ----

// The scenario as a player plays it: 10 stars, the lobby's star button, the open button, the claim.
TEST(StarBox, TheFirstBoxOpensCreditsBothRewardsAndTheLobbyReadsTheNextGoal) {
    BoxRun r;
    // Ten stars are exactly the first goal, so the count ends at 0 and the next goal is out of
    // reach.
    ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetStarBoxCount(10); }));
    GameManager& gm = *r.Hub();
    // Every icon the boxes set is in the atlases.
    for (Kind k : {Kind::Coin, Kind::RainBowChance, Kind::CrossChance, Kind::HammerChance, Kind::SwapChance})
        EXPECT_NE(engine::ui::SpriteAtlas::Find(RewardStep::SpriteOf(k)), nullptr) << RewardStep::SpriteOf(k);
    const Wallet before = Wallet::Of(gm);
    ASSERT_TRUE(r.TapLobby("Left/Collection_Star"));
    ASSERT_EQ(r.TopName(), "StarBoxPopup");
    EXPECT_FALSE(r.Shows("Popup/Button/Get_Btn")) << "the open button waits 0.2 s";
    r.RunSeconds(0.25);
    ASSERT_TRUE(r.Shows("Popup/Button/Get_Btn"));
    ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
    auto* box = r.Top()->GetComponent<StarBoxPopupUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isOpen);
    // Two different kinds, so the box never shows the same item in both slots.
    EXPECT_NE(box->Reward1.first, box->Reward2.first);
    // The back key is ignored while the box opens.
    r.RunSeconds(0.3);
    // Pressed about 0.3 s into the opening, well before the rewards are out.
    r.Run().PressBackKey();
    r.RunSeconds(0.1);
    ASSERT_EQ(r.TopName(), "StarBoxPopup");
    // The draw is already made, but nothing is credited until the claim.
    EXPECT_EQ(Wallet::Of(gm), before);
    // Brings the time since the open tap to 1.2 s, the wait that the other tests use for an
    // opening to finish.
    r.RunSeconds(0.8);
    EXPECT_FALSE(box->isOpen);
    ASSERT_TRUE(r.Shows("Popup/Button/Reward_Btn"));
    EXPECT_EQ(r.Text("Popup/Reward1/Label"), "X" + std::to_string(box->Reward1.second));
    EXPECT_NEAR(r.In("Popup/Reward1")->LocalPosition().x, 150, 1e-3);
    EXPECT_NEAR(r.In("Popup/Reward2")->LocalPosition().y, 171, 1e-3);
    // Copied now, because claiming closes the popup and box must not be read after that.
    const auto rewards = std::make_pair(box->Reward1, box->Reward2);
    ASSERT_TRUE(r.Tap("Popup/Button/Reward_Btn"));
    EXPECT_EQ(Wallet::Of(gm), before.Plus(rewards.first.first, rewards.first.second)
                                  .Plus(rewards.second.first, rewards.second.second));
    EXPECT_EQ(gm.StarBoxCount(), 0);
    // The stored key marks the first box as taken, and with it the goal moves from 10 to 30.
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("FirstStarBoxCount"));
    EXPECT_EQ(gm.GetStarBoxGoalCount(), 30);
    LobbyUI* lobby = r.Lobby();
    EXPECT_EQ(lobby->StarBoxCountLabel->Text(), "0/30");
    // The button's tweens call for attention while a box can be opened; at 0 of 30 stars they must
    // be off.
    for (auto* wobble : lobby->StarBoxBtn->GetComponents<engine::ui::UITweener>())
        EXPECT_FALSE(wobble->Enabled());
    // The flag is up right after the claim and down again once the 0.8 s below have passed.
    EXPECT_TRUE(lobby->isPlayingItemEffect);
    r.RunSeconds(0.8);
    EXPECT_FALSE(lobby->isPlayingItemEffect);
    EXPECT_EQ(r.TopName(), "LobbyUI");
    // Credited once: the cloud has it, and nothing more arrives.
    r.RunSeconds(2);
    EXPECT_EQ(Wallet::Of(gm), before.Plus(rewards.first.first, rewards.first.second)
                                  .Plus(rewards.second.first, rewards.second.second));
}

TEST(StarBox, TheGoalsAre10Then30Then50AndTheCountStopsAt300) {
    BoxRun r;
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    // The setter caps the value, so 350 is stored as 300.
    gm.SetStarBoxCount(350);
    EXPECT_EQ(gm.StarBoxCount(), 300);
    // The count goes 300, 290, 260, 210, 160. The last goal is repeated, since it stays at 50 from
    // the third box on.
    for (int goal : {10, 30, 50, 50}) {
        SCOPED_TRACE(goal);
        EXPECT_EQ(gm.GetStarBoxGoalCount(), goal);
        // Read before the claim, so each round is checked by the difference and does not depend on
        // the rounds before it.
        const int count = gm.StarBoxCount();
        gm.ShowStarBoxPopup();
        r.RunSeconds(0.3);
        ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
        r.RunSeconds(1.2);
        // "BtnClose" once the rewards show claims them, once.
        ASSERT_TRUE(r.Tap("Popup/Button/BtnClose"));
        EXPECT_EQ(gm.StarBoxCount(), count - goal);
        r.RunSeconds(1);
        EXPECT_EQ(r.TopName(), "LobbyUI");
    }
}

TEST(StarBox, NineStarsOpenTheNoticeInTheLobby) {
    BoxRun r;
    // One star below the first goal: the same button leads to the notice instead of the box.
    ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetStarBoxCount(9); }));
    ASSERT_TRUE(r.TapLobby("Left/Collection_Star"));
    ASSERT_EQ(r.TopName(), "StarBoxPopup_Warning");
    EXPECT_EQ(r.Text("Popup/Count"), "10");
    r.RunSeconds(0.5);
    r.Run().PressBackKey();
    r.RunSeconds(0.5);
    EXPECT_EQ(r.TopName(), "LobbyUI");
    // Reading the notice costs nothing.
    EXPECT_EQ(r.Hub()->StarBoxCount(), 9);
}

// Two items fly from their own slots, one item from the midpoint, coins never.
TEST(StarBox, TheItemIconsFlyToTheStartButtonByTheRules) {
    struct Case {
        Kind first, second;
        std::vector<std::string> sprites;
        bool fromMidpoint;
    };
    // Sprite names stand in ascending order, the order the comparison with FlyingSprites needs. In
    // the row with two items, the first name belongs to the first reward, which the start check
    // relies on.
    const std::vector<Case> cases = {
        {Kind::HammerChance, Kind::SwapChance, {"bottom_btn_01", "bottom_btn_04"}, false},
        {Kind::Coin, Kind::CrossChance, {"bottom_btn_02"}, true},
        {Kind::RainBowChance, Kind::Coin, {"bottom_btn_03"}, true},
    };
    BoxRun r;
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites.front());
        // Each claim spends stars and raises the goal, up to 50 by the third round, so the count
        // is filled up to 50 every time.
        gm.SetStarBoxCount(50);
        gm.ShowStarBoxPopup();
        r.RunSeconds(0.3);
        ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
        r.RunSeconds(1.2);
        auto* box = r.Top()->GetComponent<StarBoxPopupUI>();
        ASSERT_NE(box, nullptr);
        // The draw replaced, as a seed would give it: kinds and icons.
        box->Reward1 = {c.first, 1};
        box->Reward2 = {c.second, 1};
        // The icons are replaced along with the rewards, so that what the popup shows agrees with
        // what it will credit.
        box->Reward_1_Icon->SetSpriteName(RewardStep::SpriteOf(c.first));
        box->Reward_2_Icon->SetSpriteName(RewardStep::SpriteOf(c.second));
        // Both positions are read before the claim, which closes the popup.
        const engine::Vector3 s1 = box->Reward_1_Obj->WorldPosition();
        const engine::Vector3 s2 = box->Reward_2_Obj->WorldPosition();
        ASSERT_TRUE(r.Tap("Popup/Button/Reward_Btn"));
        EXPECT_EQ(BoxRun::FlyingSprites(), c.sprites);
        // Where they started, in the pool's space.
        for (ItemEffect* e : BoxRun::Flying()) {
            // The flight's end points are in the space of the icon's parent, so world positions
            // are converted into that space before they are compared.
            const GameObject* holder = e->GetGameObject()->Parent();
            const engine::Vector3 mid = holder->InverseTransformPoint(RewardStep::Midway(s1, s2));
            if (c.fromMidpoint) {
                EXPECT_NEAR(e->tweenPositionFrom.x, mid.x, 0.5f);
            } else {
                // With two items in flight, the sprite tells them apart: the first name must start
                // from the first slot, the other from the second.
                const engine::Vector3 own =
                    holder->InverseTransformPoint(e->mySprite->SpriteName() == c.sprites[0] ? s1 : s2);
                EXPECT_NEAR(e->tweenPositionFrom.x, own.x, 0.5f);
            }
            // Every icon ends at the start button, wherever it came from.
            const engine::Vector3 start =
                holder->InverseTransformPoint(r.Lobby()->stageStartBtn->WorldPosition());
            EXPECT_NEAR(e->tweenPositionTo.x, start.x, 0.5f);
            EXPECT_NEAR(e->tweenPositionTo.y, start.y, 0.5f);
        }
        r.RunSeconds(2);
        EXPECT_TRUE(BoxRun::Flying().empty()) << "landed";
    }
}

TEST(StarBox, AClosedBoxSpendsNothingAndLeavesNoIdleLoop) {
    BoxRun r;
    ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetStarBoxCount(10); }));
    GameManager& gm = *r.Hub();
    const Wallet before = Wallet::Of(gm);
    // One close comes before the open button appears at 0.2 s and one after it, since the box is
    // in a different step each time.
    for (double wait : {0.05, 0.5}) {
        SCOPED_TRACE(wait);
        gm.ShowStarBoxPopup();
        r.RunSeconds(wait);
        ASSERT_TRUE(r.Tap("Popup/Button/BtnClose"));
        r.RunSeconds(0.5);
        EXPECT_EQ(r.TopName(), "LobbyUI");
        // The hub must let go of the popup, so that a later ShowStarBoxPopup does not meet a
        // closed one.
        EXPECT_EQ(gm.mStarBoxPopupUI.Get(), nullptr);
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        // A missing loop source passes too; what matters is that no loop is sounding.
        EXPECT_FALSE(sound->mLoopEffectSource && sound->mLoopEffectSource->IsPlaying())
            << "no idle loop after the close";
    }
    EXPECT_EQ(Wallet::Of(gm), before);
    EXPECT_EQ(gm.StarBoxCount(), 10);
}

// Opened from the stage's result, claimed, and the scene changes within the lobby's 0.7 s: credited, and
// nothing reaches for a lobby.
TEST(StarBox, ClaimedInTheGameSceneThenTheSceneChangesCreditedWithoutALobby) {
    StageRun stage{1};
    ASSERT_TRUE(stage.Start() && stage.ToPlay());
    GameManager& gm = *stage.Hub();
    ASSERT_EQ(gm.mSceneType, SceneType::Game);
    // The precondition of this test: the hub has no lobby, so the claim has to work without one.
    EXPECT_EQ(gm.mLobbyUI.Get(), nullptr);
    // The first goal of 10 leaves 2 of the 12 stars, which tells spending the goal from clearing
    // the count.
    gm.SetStarBoxCount(12);
    const Wallet before = Wallet::Of(gm);
    gm.ShowStarBoxPopup();
    stage.run.RunSeconds(0.3);
    GameObject* popup = gm.PeekUIFocus();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Name(), "StarBoxPopup");
    ASSERT_TRUE(stage.run->Click(popup->Find("Popup/Button/Get_Btn")));
    stage.run.RunSeconds(1.2);
    auto* box = popup->GetComponent<StarBoxPopupUI>();
    // Copied before the claim closes the popup and the scene change removes what is left of it.
    const auto r1 = box->Reward1, r2 = box->Reward2;
    ASSERT_TRUE(stage.run->Click(popup->Find("Popup/Button/Reward_Btn")));
    stage.run->RunFrames(1);
    EXPECT_EQ(Wallet::Of(gm), before.Plus(r1.first, r1.second).Plus(r2.first, r2.second));
    EXPECT_EQ(gm.StarBoxCount(), 2);
    EXPECT_TRUE(BoxRun::Flying().empty()) << "nothing flies outside the lobby";
    // Called one frame after the claim, so whatever the claim put off falls into the change of
    // scene.
    gm.LoadLobby();
    stage.run.RunSeconds(0.3);
    // Long enough for the lobby to come up and for any late step to run; the wallet must then
    // still hold one credit.
    stage.run.RunSeconds(5);
    EXPECT_EQ(Wallet::Of(gm), before.Plus(r1.first, r1.second).Plus(r2.first, r2.second));
    EXPECT_EQ(gm.mSceneType, SceneType::Lobby);
}

// ---- Daruma box ----

TEST(DarumaBox, NoBoxOpensTheNoticeWithTheChapter) {
    BoxRun r;
    ASSERT_TRUE(r.Open([](GameManager& gm) {
        // No box is waiting, so the tap leads to the notice; the chapter set here is the number it
        // shows.
        gm.SetIsEpReward(0);
        gm.SetNowRewardChapter(3);
    }));
    ASSERT_TRUE(r.TapLobby("Left/Daruma_Box"));
    ASSERT_EQ(r.TopName(), "DarumaBoxPopup_Warning");
    EXPECT_EQ(r.Text("Popup/Count"), "3");
    // On the notice this button only closes it.
    ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
    r.RunSeconds(0.5);
    EXPECT_EQ(r.TopName(), "LobbyUI");
}

TEST(DarumaBox, OneClaimOfTwoBoxesLeavesOneAndTheBadge) {
    BoxRun r;
    ASSERT_TRUE(r.Open([](GameManager& gm) {
        // Two boxes, so that one claim can be told from clearing them all.
        gm.SetIsEpReward(2);
        gm.SetNowRewardChapter(2);
    }));
    GameManager& gm = *r.Hub();
    const Wallet before = Wallet::Of(gm);
    ASSERT_TRUE(r.TapLobby("Left/Daruma_Box"));
    ASSERT_EQ(r.TopName(), "DarumaBoxPopup");
    r.RunSeconds(0.3);
    ASSERT_TRUE(r.Tap("DarumaBox/Button/Get_Btn"));
    EXPECT_EQ(gm.IsEpReward(), 2) << "spent at the claim, not at the open";
    // Clicks during the opening do nothing, "BtnClose" included.
    r.RunSeconds(0.5);
    // The results of these taps are ignored on purpose: the buttons may be hidden or disabled now,
    // and only the lack of an effect counts.
    r.Tap("DarumaBox/Button/BtnClose");
    r.Tap("DarumaBox/Button/Reward_Btn");
    ASSERT_EQ(r.TopName(), "DarumaBoxPopup");
    EXPECT_EQ(Wallet::Of(gm), before);
    r.RunSeconds(0.7);
    auto* box = r.Top()->GetComponent<Daruma_Box_Open>();
    ASSERT_NE(box, nullptr);
    // Both items are drawn and must differ; the third reward is the fixed coins.
    EXPECT_NE(box->Reward1.first, box->Reward2.first);
    EXPECT_NE(box->Reward1.first, Kind::Coin);
    EXPECT_NE(box->Reward2.first, Kind::Coin);
    EXPECT_EQ(box->Reward3.first, Kind::Coin);
    EXPECT_TRUE(box->Reward3.second == 100 || box->Reward3.second == 200);
    // Worked out before the claim, while box can still be read.
    const Wallet expected = before.Plus(box->Reward1.first, box->Reward1.second)
                                .Plus(box->Reward2.first, box->Reward2.second)
                                .Plus(Kind::Coin, box->Reward3.second);
    // Sorted to match FlyingSprites, because the two drawn kinds can come in either order. The
    // coins are left out, as they do not fly.
    const std::vector<std::string> sprites = [&] {
        std::vector<std::string> s{RewardStep::SpriteOf(box->Reward1.first),
                                   RewardStep::SpriteOf(box->Reward2.first)};
        std::sort(s.begin(), s.end());
        return s;
    }();
    ASSERT_TRUE(r.Tap("DarumaBox/Button/Reward_Btn"));
    EXPECT_EQ(Wallet::Of(gm), expected);
    EXPECT_EQ(gm.IsEpReward(), 1);
    // A claim also moves the reward chapter on by one, from 2 to 3, which the lobby's label shows
    // below.
    EXPECT_EQ(gm.NowRewardChapter(), 3);
    EXPECT_EQ(BoxRun::FlyingSprites(), sprites) << "the two items fly, the coins do not";
    r.RunSeconds(1);
    EXPECT_EQ(r.TopName(), "LobbyUI");
    EXPECT_TRUE(r.Lobby()->darumaNewLabel->ActiveSelf()) << "one box is left";
    EXPECT_EQ(r.Lobby()->epRewardLabel->Text(), "3");
    // The second box opens at once; closing it when ready spends nothing.
    ASSERT_TRUE(r.TapLobby("Left/Daruma_Box"));
    ASSERT_EQ(r.TopName(), "DarumaBoxPopup");
    r.RunSeconds(0.3);
    ASSERT_TRUE(r.Tap("DarumaBox/Button/BtnClose"));
    r.RunSeconds(0.5);
    EXPECT_EQ(gm.IsEpReward(), 1);
    EXPECT_EQ(Wallet::Of(gm), expected);
}

TEST(DarumaBox, ARestartBetweenTheOpenAndTheClaimKeepsTheBox) {
    BoxRun r;
    ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetIsEpReward(1); }));
    // A copy of the numbers, so it can still be compared after the restart has replaced the hub.
    const Wallet before = Wallet::Of(*r.Hub());
    r.Hub()->ShowPanel_Daruma_Box();
    r.RunSeconds(0.3);
    ASSERT_TRUE(r.Tap("DarumaBox/Button/Get_Btn"));
    r.RunSeconds(1.2);
    ASSERT_TRUE(r.Shows("DarumaBox/Button/Reward_Btn"));
    // Killed here: the app starts again on the same data.
    ASSERT_TRUE(r.Open());
    // Hub() is asked again, since the earlier GameManager went with the first run. Opening alone
    // must have stored neither the spent box nor the drawn rewards.
    EXPECT_EQ(r.Hub()->IsEpReward(), 1);
    EXPECT_EQ(Wallet::Of(*r.Hub()), before);
}

// ---- Roulette ----

struct RouletteRun : BoxRun {
    // The slot drawn at show replaced, as a seed would give it.
    RouletteBoxPopup* Show(int slot = -1) {
        // A slot of -1 keeps the popup's own draw. Any other is written after the popup has
        // started and before the spin is tapped, so the spin goes to it. Returns null if the
        // roulette is not on top.
        Hub()->ShowRoulettePopup();
        runtime->RunFrames(2);
        auto* popup = Top() ? Top()->GetComponent<RouletteBoxPopup>() : nullptr;
        if (popup && slot >= 0) popup->SlotIndex = slot;
        return popup;
    }
};

TEST(Roulette, ThePlateEndsOnTheDrawnSlotAtEveryFrameRate) {
    for (double fps : {30.0, 60.0, 144.0}) {
        for (int slot : {0, 5, 3}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, slot " + std::to_string(slot));
            // The order of these locals matters: they are destroyed in reverse, so the game stops
            // before its data folder, the installed clock and the time zone go away.
            testsupport::ScopedTimeZone zone{"UTC0"};
            testsupport::ManualClock clock;
            clock.SetLocal(2024, 6, 1, 10, 0, 0);
            testsupport::ScopedLocalClock installed{clock};
            testsupport::TempDir data;
            app::RuntimeOptions o = testsupport::GameRun::Options(
                data, nlohmann::json::object(), 7, "", std::nullopt, false, true, "ShowRoulettePopup");
            // Sets the time of one frame, so the same spin is cut into 30, 60 or 144 steps a
            // second.
            o.frameStep = 1.0 / fps;
            app::Runtime run(o);
            ASSERT_TRUE(run.Start());
            // Turns seconds into whole frames, rounded: 0.3 s at 144 frames a second is 43.2, so
            // 43 frames.
            auto seconds = [&](double s) { run.RunFrames(static_cast<int64_t>(s * fps + 0.5)); };
            GameManager* gm = nullptr;
            ASSERT_TRUE(run.RunUntil(
                [&] {
                    gm = engine::Registered<GameManager>::Get();
                    GameObject* top = gm ? gm->PeekUIFocus() : nullptr;
                    return top && top->Name() == "RouletteBoxPopup";
                },
                static_cast<int64_t>(60 * fps)));
            auto* popup = gm->PeekUIFocus()->GetComponent<RouletteBoxPopup>();
            // Set before the button is clicked, because the spin heads for the slot held here.
            popup->SlotIndex = slot;
            seconds(0.3);
            ASSERT_TRUE(run.Click(popup->RollBtn.Get()));
            seconds(2.0);
            EXPECT_TRUE(popup->spinNow);
            // Six seconds in all, past the 5.48 s that the spin takes.
            seconds(4.0);
            EXPECT_FALSE(popup->spinNow);
            // Four full turns plus 60 degrees per slot: slot 3 ends at 1440 + 180 = 1620.
            EXPECT_FLOAT_EQ(popup->RoulettePlate->LocalRotation().z, 1440.0f + 60.0f * slot);
            // The credited slot is the one under the pointer: the highest of the six.
            int top = -1;
            // An independent check from the drawn positions: a wrong turning direction would pass
            // the angle test and fail here.
            float best = -1e9f;
            for (int i = 0; i < RouletteBoxPopup::kSlotCount; ++i) {
                const float y = popup->SloatItem[static_cast<size_t>(i)]->WorldPosition().y;
                if (y > best) {
                    best = y;
                    top = i;
                }
            }
            EXPECT_EQ(top, slot);
        }
    }
}

TEST(Roulette, TheSpinProfileTurnsByTimeAndEndsExactly) {
    for (int slot = 0; slot < RouletteBoxPopup::kSlotCount; ++slot) {
        float last = 0.0f;
        // Sampled every 0.01 s and a little past the end at 5.48 s, so the hold after the stop is
        // covered too.
        for (float t = 0.0f; t < 5.6f; t += 0.01f) {
            const float a = RouletteBoxPopup::SpinAngle(slot, t);
            // The small margin allows for float rounding between neighbouring samples.
            EXPECT_GE(a + 1e-3f, last) << "never turns back";
            last = a;
        }
        // The last angle must be exact, since the plate rests there and shows the credited slot.
        EXPECT_FLOAT_EQ(RouletteBoxPopup::SpinAngle(slot, 5.48f), RouletteBoxPopup::FinalAngle(slot));
    }
    EXPECT_FLOAT_EQ(RouletteBoxPopup::FinalAngle(0), 1440.0f);
    // 1440 + 5 * 60 = 1740.
    EXPECT_FLOAT_EQ(RouletteBoxPopup::FinalAngle(5), 1740.0f);
    // The seconds are dropped and not rounded: 7 h 5 min 59 s still reads "07 : 05".
    EXPECT_EQ(RouletteBoxPopup::CountdownText(7 * 3600 + 5 * 60 + 59), "07 : 05");
    EXPECT_EQ(RouletteBoxPopup::CountdownText(0), "00 : 00");
}

TEST(Roulette, SlotsCreditTheirRewardAndOnlyItemsFly) {
    struct Case {
        int slot;
        // Takes the wallet by value and returns what it should become, so one row can describe
        // coins, an item or a boost.
        Wallet (*credit)(Wallet);
        std::vector<std::string> flies;
    };
    // Slot 0 gives coins and flies nothing; slots 1 and 5 give boosts; slots 2, 3 and 4 give items
    // 0, 3 and 1. The item numbers do not follow the slot order.
    const std::vector<Case> cases = {
        {0,
         [](Wallet w) {
             w.coins += 100;
             return w;
         },
         {}},
        {1,
         [](Wallet w) {
             ++w.boosts[0];
             return w;
         },
         {"BlueHorizontal"}},
        {2,
         [](Wallet w) {
             ++w.items[0];
             return w;
         },
         {"bottom_btn_01"}},
        {3,
         [](Wallet w) {
             ++w.items[3];
             return w;
         },
         {"bottom_btn_04"}},
        {4,
         [](Wallet w) {
             ++w.items[1];
             return w;
         },
         {"bottom_btn_02"}},
        {5,
         [](Wallet w) {
             ++w.boosts[1];
             return w;
         },
         {"BlueFrame"}},
    };
    RouletteRun r;
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // The round before used up the day's spin, so it is given back here.
        gm.SetisUseSpin(false);
        const Wallet before = Wallet::Of(gm);
        RouletteBoxPopup* popup = r.Show(c.slot);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
        // Well inside the 5.48 s spin, so the input below arrives while the plate turns.
        r.RunSeconds(3);
        // Clicks and the back key wait for the spin.
        r.Tap("Popup/Button/BtnClose");
        r.Run().PressBackKey();
        r.RunSeconds(0.1);
        ASSERT_EQ(r.TopName(), "RouletteBoxPopup");
        EXPECT_EQ(Wallet::Of(gm), before);
        // Brings the spin to 3 + 0.1 + 2.6 = 5.7 s, just past its end.
        r.RunSeconds(2.6);
        EXPECT_EQ(Wallet::Of(gm), c.credit(before)) << "credited at the spin's end";
        // The spin is marked as used along with the credit, before the popup is closed.
        EXPECT_TRUE(gm.isUseSpin());
        ASSERT_TRUE(r.Tap("Popup/Button/CloseBtn"));
        // The icons start only when the popup closes, although the reward is already in the
        // wallet.
        EXPECT_EQ(BoxRun::FlyingSprites(), c.flies);
        r.RunSeconds(1.5);
        EXPECT_EQ(r.TopName(), "LobbyUI");
        EXPECT_EQ(Wallet::Of(gm), c.credit(before)) << "once";
    }
}

TEST(Roulette, UsedTodayShowsTheCountdownAndCreditsNothing) {
    RouletteRun r;
    ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetisUseSpin(true); }));
    // Midnight is 7 h 6 min away, so the hour shown is 07 even if the 31 s below are counted.
    r.clock.SetLocal(2024, 6, 1, 16, 54, 0);
    // Time for the hub to take in the changed clock; the midnight test waits as long before it
    // looks at the flag.
    r.RunSeconds(31);
    GameManager& gm = *r.Hub();
    const Wallet before = Wallet::Of(gm);
    engine::LogCapture log;
    RouletteBoxPopup* popup = r.Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(r.Shows("Popup/Button/Get_Btn"));
    EXPECT_TRUE(r.Shows("Popup/Button/CloseBtn"));
    EXPECT_EQ(r.Text("Popup/Button/CloseBtn/Label"), RouletteBoxPopup::CountdownText(gm.SpinTimeCount()));
    EXPECT_EQ(r.Text("Popup/Button/CloseBtn/Label").substr(0, 4), "07 :");
    EXPECT_EQ(popup->Center_Texture->TexturePath(),
              RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture("GoBack"));
    // One second per light step, the slow pace of a used spin that the lights test measures.
    EXPECT_FLOAT_EQ(popup->EffectTime, 1.0f);
    ASSERT_TRUE(r.Tap("Popup/Button/CloseBtn"));
    r.RunSeconds(1);
    EXPECT_EQ(r.TopName(), "LobbyUI");
    EXPECT_EQ(Wallet::Of(gm), before);
    EXPECT_TRUE(BoxRun::Flying().empty());
}

TEST(Roulette, ARestartRightAfterTheSpinsEndIsCreditedOnce) {
    RouletteRun r;
    ASSERT_TRUE(r.Open());
    // Taken as a copy before the spin, so it outlives the first run.
    const Wallet before = Wallet::Of(*r.Hub());
    // Slot 2 gives one of item 0, the only change expected after the restart.
    ASSERT_NE(r.Show(2), nullptr);
    ASSERT_TRUE(r.Tap("Popup/Button/Get_Btn"));
    // Just past the 5.48 s spin: the reward is credited, but the popup has not been closed.
    r.RunSeconds(5.6);
    ASSERT_TRUE(r.Shows("Popup/Button/CloseBtn"));
    // Killed before the close.
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    Wallet once = before;
    ++once.items[0];
    // Checks both sides: the credit was saved before the close, and starting again does not add it
    // once more.
    EXPECT_EQ(Wallet::Of(gm), once);
    EXPECT_TRUE(gm.isUseSpin());
    ASSERT_NE(r.Show(), nullptr);
    EXPECT_FALSE(r.Shows("Popup/Button/Get_Btn")) << "today's spin is used";
    r.Run().PressBackKey();
    r.RunSeconds(1);
    EXPECT_EQ(Wallet::Of(gm), once);
}

TEST(Roulette, TheSpinComesBackAfterMidnightAndAcrossAMonthEnd) {
    struct Case {
        int month, day;
        int nextMonth, nextDay;
    };
    // A plain day, a month end and a year end. At the last two the day number falls from 31 to 1,
    // so a check for a larger day would miss the change.
    for (const Case& c : {Case{6, 1, 6, 2}, Case{1, 31, 2, 1}, Case{12, 31, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        RouletteRun r;
        // Set before the game opens, so the spin is marked as used on this day.
        r.clock.SetLocal(2024, c.month, c.day, 23, 58, 0);
        ASSERT_TRUE(r.Open([](GameManager& gm) { gm.SetisUseSpin(true); }));
        // From 23:58 this stays short of midnight, so the flag must hold.
        r.RunSeconds(31);
        EXPECT_TRUE(r.Hub()->isUseSpin()) << "the same day";
        // Only the step from December to January moves to 2025; 30 s past midnight is already the
        // new day.
        r.clock.SetLocal(c.nextMonth == 1 && c.month == 12 ? 2025 : 2024, c.nextMonth, c.nextDay, 0, 0, 30);
        r.RunSeconds(31);
        EXPECT_FALSE(r.Hub()->isUseSpin());
        ASSERT_NE(r.Show(), nullptr);
        EXPECT_TRUE(r.Shows("Popup/Button/Get_Btn"));
    }
}

TEST(Roulette, EightLightsAlternateEveryTenthOrEverySecond) {
    for (bool used : {false, true}) {
        SCOPED_TRACE(used ? "used" : "available");
        RouletteRun r;
        ASSERT_TRUE(r.Open([used](GameManager& gm) { gm.SetisUseSpin(used); }));
        RouletteBoxPopup* popup = r.Show();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->LightObj.size(), 8u);
        const std::string on = RecollectionTextureLoader::EffectLight_PanelSpin("on");
        const std::string off = RecollectionTextureLoader::EffectLight_PanelSpin("off");
        // If both pictures had the same path, every light would read as lit and the pattern would
        // say nothing.
        ASSERT_NE(on, off);
        auto lit = [&] {
            std::string s;
            // One character per light in list order, so an alternating row reads "10101010" or
            // "01010101".
            for (auto& light : popup->LightObj) s += light->TexturePath() == on ? '1' : '0';
            return s;
        };
        // Show has already run two frames, so the first wait is half a step less 2/60 s. For 0.1 s
        // steps that is 0.05 - 0.033, about one frame.
        const double period = used ? 1.0 : 0.1;
        // Sampled in the middle of each step.
        r.RunSeconds(period * 0.5 - 2.0 / 60);
        const std::string first = lit();
        EXPECT_TRUE(first == "10101010" || first == "01010101") << first;
        // One step on, each light must have changed; another step on, the first pattern returns.
        r.RunSeconds(period);
        EXPECT_EQ(lit(), first == "10101010" ? "01010101" : "10101010");
        r.RunSeconds(period);
        EXPECT_EQ(lit(), first);
    }
}

// The stand-alone wheel: after its spin eases to a stop, the slot icon nearest the needle gives its
// picture to the result icon; with no slot near, it says so and leaves the result as it was.
TEST(Roulette, TheStandAloneWheelShowsTheSlotNearestTheNeedle) {
    BoxRun r;
    // The wheel is built by hand, but it needs the running game for its frames.
    ASSERT_TRUE(r.Open());
    GameObject* root = GameObject::Create("Wheel");
    GameObject* plate = GameObject::Create("Plate");
    plate->SetParent(root);
    GameObject* needle = GameObject::Create("Needle");
    needle->SetParent(root);
    needle->SetLocalPosition({0, 100, 0});
    auto* wheel = root->AddComponent<TestRoulette>();
    wheel->RoulettePlate = plate;
    wheel->Needle = needle;
    const char* names[] = {"gold_icon",     "bottom_btn_01", "bottom_btn_02",
                           "bottom_btn_03", "bottom_btn_04", "BlueFrame"};
    // Six slots on a circle of radius 90, clockwise from the top, 60 degrees apart: slot 0 is at
    // (0, 90) and slot 1 at about (78, 45). The needle at (0, 100) lies just outside the circle.
    for (int i = 0; i < 6; ++i) {
        GameObject* slot = GameObject::Create(std::string("Slot") + std::to_string(i));
        slot->SetParent(plate);
        const float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
        slot->SetLocalPosition({90.0f * std::sin(a), 90.0f * std::cos(a), 0});
        auto* icon = slot->AddComponent<engine::ui::UISprite>();
        icon->SetSpriteName(names[i]);
        wheel->DisPlayItemSlot.emplace_back(icon);
    }
    GameObject* result = GameObject::Create("Result");
    result->SetParent(root);
    auto* shown = result->AddComponent<engine::ui::UISprite>();
    shown->SetSpriteName("none yet");
    // The result icon goes in last, after the six slots, since the wheel keeps both kinds in one
    // list.
    wheel->DisPlayItemSlot.emplace_back(shown);
    wheel->RollRoulette();
    wheel->RollRoulette();  // ignored while it turns
    EXPECT_TRUE(wheel->isStart);
    r.RunSeconds(2.5);
    EXPECT_NE(plate->LocalRotation().z, 0.0f) << "it turns after 2 s";
    // 17.5 s in all, by which time the wheel must have eased to a stop whatever turn it drew.
    r.RunSeconds(15);
    EXPECT_FALSE(wheel->isStart);
    std::string nearest;
    float best = 1e9f;
    // The nearest slot is worked out again here from world positions, because the stop is not
    // fixed by the test. Only the six slots are looked at, not the result icon.
    for (int i = 0; i < 6; ++i) {
        const engine::Vector3 p =
            wheel->DisPlayItemSlot[static_cast<size_t>(i)]->GetGameObject()->WorldPosition();
        const engine::Vector3 n = needle->WorldPosition();
        const float d = std::hypot(p.x - n.x, p.y - n.y);
        if (d < best) {
            best = d;
            nearest = names[i];
        }
    }
    EXPECT_EQ(shown->SpriteName(), nearest);
    // Nothing within 500 units of the needle.
    needle->SetLocalPosition({0, 5000, 0});
    // A marker that no slot carries, so any overwrite of the result would show.
    shown->SetSpriteName("kept");
    engine::LogCapture log;
    EXPECT_FALSE(wheel->DistanceCharge());
    EXPECT_EQ(shown->SpriteName(), "kept");
    EXPECT_TRUE(log.Contains("Something is wrong!"));
    // The wheel is no part of the game's own screens, so the test removes what it built.
    GameObject::Destroy(root);
}

}  // namespace
