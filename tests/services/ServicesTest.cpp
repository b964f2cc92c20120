#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "services/LocalRewardedAds.h"
#include "services/LocalSocialSdk.h"
#include "services/Services.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"

TEST(LocalSocialSdk, ActivatesOnlyOnceInitialised) {
    services::LocalSocialSdk social;
    engine::LogCapture log;
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 0);
    bool ready = false;
    social.Initialize([&] {
        ready = true;
        social.ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    social.DispatchCompleted();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    social.LogAppEvent("StageClear", {{"Stage", 3}});
    EXPECT_TRUE(log.Contains("social: app activated"));
    EXPECT_TRUE(log.Contains("social: app event StageClear"));
}

TEST(Services, StandInsUntilReplacedAndOneUpdatePerFrame) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(
        nlohmann::json{{"ads", {{"countdownSeconds", 1}, {"failLoad", false}}}});
    services::Services::InstallStandIns();
    auto* ads = dynamic_cast<services::LocalRewardedAds*>(&services::Services::Ads());
    ASSERT_NE(ads, nullptr);
    int rewards = 0;
    ads->SetEvents({{}, {}, [&] { ++rewards; }, {}, {}});
    ads->Initialize("app");
    ads->Load("unit");
    services::Services::Update(0.016);
    ads->Show();
    services::Services::Update(0.5);
    EXPECT_EQ(rewards, 0);
    services::Services::Update(0.6);
    EXPECT_EQ(rewards, 1);

    bool signedIn = false;
    services::Services::Games().Activate();
    services::Services::Games().SignIn(
        false, [&](services::ServiceStatus s) { signedIn = s == services::ServiceStatus::Ok; });
    services::Services::Update(0.016);
    EXPECT_TRUE(signedIn);

    services::Services::Install(std::make_unique<services::LocalRewardedAds>());
    EXPECT_NE(&services::Services::Ads(), ads);
    services::Services::InstallStandIns();
}

TEST(Services, TheFrameUpdateHandsHttpAnswersToTheMainLoop) {
    platform::HttpClient client;
    platform::HttpClient::SetCurrent(&client);
    EXPECT_EQ(&platform::HttpClient::Current(), &client);
    int answers = 0;
    platform::HttpError error = platform::HttpError::None;
    {
        engine::LogCapture quiet;
        // Refused at once, without a server: only the hand-over is under test here.
        platform::HttpClient::Current().PostJson("file:///config", {{"n", 1}},
                                                 [&](const platform::HttpResponse& r) {
                                                     ++answers;
                                                     error = r.error;
                                                 });
        ASSERT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(answers, 0);
    services::Services::Update(0.016);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(error, platform::HttpError::Refused);
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(Services, ADestroyedHttpClientIsNoLongerCurrent) {
    platform::HttpClient* fallback = &platform::HttpClient::Current();
    {
        platform::HttpClient client;
        platform::HttpClient::SetCurrent(&client);
    }
    EXPECT_EQ(&platform::HttpClient::Current(), fallback);
    services::Services::Update(0.016);
}
