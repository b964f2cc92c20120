#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "services/LocalGamesService.h"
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
    // The callback activates the app itself, which counts only if the SDK already reports itself
    // initialised when it calls back.
    social.Initialize([&] {
        ready = true;
        social.ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    social.DispatchCompleted();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(social.IsInitialized());
    // One and not two: the activation tried before initialisation was dropped, not kept for later.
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
    // 0.5 + 0.6 = 1.1 seconds since Show(), past the 1 second countdown; at 0.5 the reward was
    // still due.
    services::Services::Update(0.6);
    EXPECT_EQ(rewards, 1);

    bool signedIn = false;
    services::Services::Games().Activate();
    services::Services::Games().SignIn(
        false, [&](services::ServiceStatus s) { signedIn = s == services::ServiceStatus::Ok; });
    services::Services::Update(0.016);
    EXPECT_TRUE(signedIn);

    // The new object is built while the old one still exists, so their addresses must differ. From
    // here on ads is only compared, not used, since the service it points to has been replaced.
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
        // Waiting for the request to finish does not deliver its answer: the count stays 0 until
        // Update() runs the callback on the calling thread.
        ASSERT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(answers, 0);
    services::Services::Update(0.016);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(error, platform::HttpError::Refused);
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(Services, ADestroyedHttpClientIsNoLongerCurrent) {
    // Taken before the local client is set, so the address can be compared after that client is
    // gone.
    platform::HttpClient* fallback = &platform::HttpClient::Current();
    {
        platform::HttpClient client;
        platform::HttpClient::SetCurrent(&client);
    }
    EXPECT_EQ(&platform::HttpClient::Current(), fallback);
    // The update also reaches for the current client, so it must not touch the destroyed one.
    services::Services::Update(0.016);
}

// The identifiers the services are called with live in the shipped settings, and the games
// stand-in takes each of them.
TEST(Services, ShippedSettingsNameEveryIdentifier) {
    // Load() fills the global settings; this scope is opened first to confine the change to this
    // test.
    testsupport::ScopedSettings keep(nlohmann::json::object());
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    for (const char* key : {"ads.appId", "ads.rewardUnitId", "ads.rewardUnitIdTest", "social.appId",
                            "gamesService.leaderboardId", "backend.endpoint"})
        EXPECT_FALSE(engine::Settings::GetString(key).empty()) << key;
    const auto achievements = engine::Settings::Json()["gamesService"]["achievements"];
    ASSERT_TRUE(achievements.is_object());
    EXPECT_FALSE(achievements.empty());

    testsupport::ScopedDataDir data;
    services::LocalGamesService games;
    games.Activate();
    // Runs one call to its end: hands it a callback, dispatches, and returns the status received.
    // It starts at Failed, so a callback that is not run counts as a failure. The callback refers
    // to a local, so it has to run before the lambda returns.
    auto await = [&](auto call) {
        auto status = services::ServiceStatus::Failed;
        call([&](services::ServiceStatus s) { status = s; });
        games.DispatchCompleted();
        return status;
    };
    // Signing in comes first, and the test stops if it fails, because the calls below are made as
    // a signed-in player.
    ASSERT_EQ(await([&](auto done) { games.SignIn(false, done); }), services::ServiceStatus::Ok);
    for (const auto& [name, id] : achievements.items())
        EXPECT_EQ(await([&](auto done) { games.ReportProgress(id.get<std::string>(), 100, done); }),
                  services::ServiceStatus::Ok)
            << name;
    const std::string board = engine::Settings::GetString("gamesService.leaderboardId");
    EXPECT_EQ(await([&](auto done) { games.SubmitScore(board, 12, done); }), services::ServiceStatus::Ok);
}
