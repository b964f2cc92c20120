#include <gtest/gtest.h>

#include "engine/ObjectBuilder.h"
#include "services/LocalGamesService.h"
#include "services/LocalRewardedAds.h"
#include "services/Services.h"
#include "services/ui/ServiceOverlay.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"
#include "ui/UIFixture.h"

using services::Services;

namespace {

struct ServiceOverlayTest : UIFixture {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings{nlohmann::json{
        {"ads", {{"countdownSeconds", 3}, {"failLoad", false}}},
        {"gamesService",
         {{"mode", "online"}, {"achievements", {{"Gold", "tq_ach_gold"}, {"Quiz", "tq_ach_quiz"}}}}}}};
    services::ServiceOverlay* overlay = nullptr;

    ServiceOverlayTest() {
        Services::InstallStandIns();
        // Frames() advances the services through this hook; unscaled time keeps the countdown
        // independent of the game's time scale.
        eng.AddFrameHook(engine::FramePhase::Input,
                         [] { Services::Update(engine::Time::UnscaledDeltaTime()); });
        overlay = services::ServiceOverlay::Create()->GetComponent<services::ServiceOverlay>();
    }
    ~ServiceOverlayTest() override { Services::InstallStandIns(); }
    // A reference cast throws when another implementation is installed, where a pointer cast would
    // give null.
    services::LocalRewardedAds& Ads() { return dynamic_cast<services::LocalRewardedAds&>(Services::Ads()); }
    services::LocalGamesService& Games() {
        return dynamic_cast<services::LocalGamesService&>(Services::Games());
    }
};

}  // namespace

TEST_F(ServiceOverlayTest, TemplatesLoad) {
    for (const char* path :
         {"Prefabs/Services/AdCountdown", "Prefabs/Services/ServiceList", "Prefabs/Services/ServiceListRow"})
        EXPECT_TRUE(engine::ObjectBuilder::Validate(path).empty()) << path;
}

TEST_F(ServiceOverlayTest, VideoCountdownIsDrawnUntilTheReward) {
    int rewards = 0;
    Ads().SetEvents({{}, {}, [&] { ++rewards; }, {}, {}});
    Ads().Initialize("app");
    Ads().Load("unit");
    Frames();
    EXPECT_EQ(overlay->AdPopup(), nullptr);
    Ads().Show();
    Frames();
    ASSERT_NE(overlay->AdPopup(), nullptr);
    EXPECT_NE(renderer.FindText("3"), nullptr);
    EXPECT_NE(renderer.FindText("Advertisement"), nullptr);
    Frames(70);
    // More than one second and less than two have gone by, so the count from 3 reads 2.
    EXPECT_NE(renderer.FindText("2"), nullptr);
    // The full-screen layer takes every touch meanwhile.
    EXPECT_EQ(ui.HitTest({0, -300})->Name(), "BackSprite");
    Frames(130);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(overlay->AdPopup(), nullptr);
    // The overlay has already let go of the popup; one more frame is drawn before looking for its
    // text.
    Frames();
    EXPECT_EQ(renderer.FindText("Advertisement"), nullptr);
}

TEST_F(ServiceOverlayTest, ClosingTheVideoEarlyGivesNoReward) {
    int rewards = 0, closes = 0;
    Ads().SetEvents({{}, {}, [&] { ++rewards; }, [&] { ++closes; }, {}});
    Ads().Initialize("app");
    Ads().Load("unit");
    Ads().Show();
    Frames(2);
    ASSERT_NE(overlay->AdPopup(), nullptr);
    ASSERT_TRUE(ui.ClickObject(overlay->AdPopup()->Find("BtnClose")));
    Frames(3);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(overlay->AdPopup(), nullptr);
    // Longer than the 200 or so frames that earn the reward in the test above, so a countdown left
    // running would show up here.
    Frames(300);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(ServiceOverlayTest, AchievementAndLeaderboardListsShowAndClose) {
    Games().Activate();
    Games().SignIn(false, {});
    Frames();
    Games().ReportProgress("tq_ach_gold", 100);
    Games().ShowAchievements();
    Frames();
    ASSERT_NE(overlay->ListPopup(), nullptr);
    EXPECT_NE(renderer.FindText("Achievements"), nullptr);
    EXPECT_NE(renderer.FindText("Gold"), nullptr);
    EXPECT_NE(renderer.FindText("Unlocked"), nullptr);
    EXPECT_NE(renderer.FindText("0%"), nullptr);
    // One row for each configured achievement: Gold was reported at 100 and reads Unlocked, Quiz
    // was not reported and reads 0%.
    EXPECT_EQ(overlay->ListPopup()->Find("Popup/Rows")->ChildCount(), 2u);

    Games().SubmitScore("tq_lb_cleared_level", 57);
    // The achievement list is still open here, so the leaderboard has to take its place.
    Games().ShowLeaderboard("tq_lb_cleared_level");
    Frames(2);
    EXPECT_NE(renderer.FindText("Leaderboard"), nullptr);
    EXPECT_NE(renderer.FindText("57"), nullptr);
    EXPECT_EQ(renderer.FindText("Achievements"), nullptr);

    ASSERT_TRUE(ui.ClickObject(overlay->ListPopup()->Find("Popup/BtnClose")));
    Frames(2);
    EXPECT_EQ(Games().Shown().kind, services::ShownList::Kind::None);
    EXPECT_EQ(overlay->ListPopup(), nullptr);
    Frames();
    EXPECT_EQ(renderer.FindText("Leaderboard"), nullptr);
}
