// The attendance and pre-registration popups' reward icons flying to the lobby's start button, checked
// on the effect pools' icons at fixed times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxRun.h"
#include "game/lobby/AttendPopupUI.h"
#include "game/lobby/PreReservePopup.h"

namespace {

TEST(Attendance, TheItemFliesFromTheRewardToTheStartButton) {
    BoxRun r;
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    // Popups until the draw gives an item (coins do not fly); each popup credits at once.
    for (int tries = 0; tries < 20; ++tries) {
        gm.ShowAttendPopup();
        r.RunSeconds(0.3);
        auto* popup = r.Top()->GetComponent<AttendPopupUI>();
        ASSERT_NE(popup, nullptr);
        const bool item = popup->m_Reward_Type != AttendPopupUI::AttendRewardType::Coin;
        const std::string sprite = popup->m_Reward_Type == AttendPopupUI::AttendRewardType::Boost_Bomb
                                       ? "NoneFrame"
                                       : (item ? popup->Etc_Icon->SpriteName() : "");
        ASSERT_TRUE(r.Tap("Popup/Bottom/BtnCheck"));
        if (!item) {
            EXPECT_TRUE(BoxRun::Flying().empty()) << "coins do not fly";
            r.RunSeconds(1.5);
            continue;
        }
        EXPECT_EQ(BoxRun::FlyingSprites(), std::vector<std::string>{sprite});
        EXPECT_TRUE(r.Lobby()->isPlayingItemEffect);
        r.RunSeconds(1.5);
        EXPECT_TRUE(BoxRun::Flying().empty());
        EXPECT_FALSE(r.Lobby()->isPlayingItemEffect);
        return;
    }
    ADD_FAILURE() << "no item in 20 draws";
}

TEST(PreReserve, TheFirstTwoIconsFlyToTheStartButton) {
    BoxRun r;
    ASSERT_TRUE(r.Open());
    GameManager& gm = *r.Hub();
    gm.ShowPreReservePopup();
    r.RunSeconds(0.5);
    ASSERT_EQ(r.TopName(), "PreReserve_Popup");
    auto* popup = r.Top()->GetComponent<PreReservePopup>();
    std::vector<std::string> sprites{popup->rewardSprite[0]->SpriteName(),
                                     popup->rewardSprite[1]->SpriteName()};
    std::sort(sprites.begin(), sprites.end());
    ASSERT_TRUE(r.Tap("Popup/BtnClose"));
    EXPECT_EQ(BoxRun::FlyingSprites(), sprites);
    const auto flying = BoxRun::Flying();
    ASSERT_EQ(flying.size(), 2u);
    // At a fixed time the icons are on their way: no longer at their start, not yet at the button.
    r.RunSeconds(0.2);
    for (ItemEffect* e : flying) {
        const engine::Vector3 at = e->GetGameObject()->LocalPosition();
        EXPECT_NE(at.x, e->tweenPositionFrom.x);
        EXPECT_TRUE(e->Flying());
    }
    r.RunSeconds(2);
    EXPECT_TRUE(BoxRun::Flying().empty());
}

}  // namespace
