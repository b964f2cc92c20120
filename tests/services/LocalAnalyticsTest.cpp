/*
 * Logs events through the local analytics service and reads them back from its events file, where
 * each line is one JSON object. Push tokens and injected messages take another path: they are
 * queued and reach their callbacks only when DispatchCompleted runs. Each test has its own data
 * folder, so an events file never carries over.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "services/LocalAnalytics.h"
#include "support/TempDir.h"

using services::LocalAnalytics;

namespace {

std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    // A missing file reads as no lines. A line that is not valid JSON throws in parse and fails
    // the test.
    std::istringstream in(platform::Files::Read(LocalAnalytics::kEventsFile).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST(LocalAnalytics, EventsBecomeJsonLines) {
    testsupport::ScopedDataDir data;
    LocalAnalytics analytics;
    analytics.LogEvent("StageClear", {{"Stage", 12}, {"Score", 34560}, {"Star", "3"}});
    analytics.LogEvent("ScoreMoveLog", {{"Moves", 4}, {"Hint", true}});
    analytics.LogEvent("StageFail");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "StageClear");
    EXPECT_EQ(lines[0]["params"]["Stage"], 12);
    EXPECT_EQ(lines[0]["params"]["Star"], "3");
    EXPECT_TRUE(lines[1]["params"]["Hint"].get<bool>());
    // An event logged without parameters still gets a params entry, so readers need not check for
    // it.
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_GT(lines[2]["time"].get<int64_t>(), 0);
}

TEST(LocalAnalytics, MalformedEventsAreLoggedAndDropped) {
    testsupport::ScopedDataDir data;
    LocalAnalytics analytics;
    // Covers names that are empty, start with a digit, hold a space or run to 41 characters, then
    // parameters that are no object, have a bad key or nest. The name with a line break would
    // otherwise add a second, made-up record to the file.
    const std::vector<std::pair<std::string, nlohmann::json>> bad = {
        {"", nlohmann::json::object()},
        {"1Stage", nlohmann::json::object()},
        {"Stage Clear", nlohmann::json::object()},
        {std::string(41, 'a'), nlohmann::json::object()},
        {"StageClear\n{\"forged\":1}", nlohmann::json::object()},
        {"StageClear", nlohmann::json::array({1, 2})},
        {"StageClear", {{"bad key", 1}}},
        {"StageClear", {{"Nested", {{"a", 1}}}}},
    };
    for (const auto& [name, params] : bad) {
        // A new capture for each case, so every bad event has to log its own error.
        engine::LogCapture log;
        analytics.LogEvent(name, params);
        EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty()) << name;
    }
    // Not even an empty file may be left after all the refused events.
    EXPECT_FALSE(platform::Files::Exists(LocalAnalytics::kEventsFile));
}

TEST(LocalAnalytics, AnUnwritableEventsFileIsLoggedAndTheGameGoesOn) {
    testsupport::ScopedDataDir data;
    // A folder where the file should be: every append fails.
    std::filesystem::create_directories(data.Path() / LocalAnalytics::kEventsFile);
    LocalAnalytics analytics;
    engine::LogCapture log;
    analytics.LogEvent("StageClear", {{"Stage", 1}});
    EXPECT_TRUE(log.Contains("cannot append"));
    // The failed append must not block the rest of the service: the token still arrives.
    std::string token;
    analytics.RequestPushToken([&](const std::string& t) { token = t; });
    analytics.DispatchCompleted();
    EXPECT_FALSE(token.empty());
}

TEST(LocalAnalytics, PushTokenAndInjectedMessagesReachTheMainLoop) {
    testsupport::ScopedDataDir data;
    LocalAnalytics analytics;
    std::string token;
    analytics.RequestPushToken([&](const std::string& t) { token = t; });
    EXPECT_EQ(token, "");
    analytics.DispatchCompleted();
    EXPECT_EQ(token, "local-" + platform::Device::DeviceId());

    std::thread pusher([&] { analytics.InjectMessage({"backend", "Bonus", "Coins for you", {{"gold", "500"}}}); });
    // Joining first makes sure the message is queued before the dispatch below.
    pusher.join();
    analytics.DispatchCompleted();  // no handler yet: the message waits
    std::vector<services::PushMessage> got;
    analytics.SetMessageHandler([&](const services::PushMessage& m) { got.push_back(m); });
    EXPECT_TRUE(got.empty());
    // The return value counts what was delivered: the waiting message once, then 0, as it is not
    // repeated. Setting the handler alone delivers nothing.
    EXPECT_EQ(analytics.DispatchCompleted(), 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data.at("gold"), "500");
    EXPECT_EQ(analytics.DispatchCompleted(), 0);
    EXPECT_EQ(got.size(), 1u);
}
