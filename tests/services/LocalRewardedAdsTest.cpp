/*
 * Plays simulated rewarded videos by moving a countdown forward with Update instead of waiting in
 * real time. Events are only queued by Load, Update and CloseEarly, and reach the recorder when
 * DispatchCompleted runs. The tests compare the recorded order, above all that a reward comes
 * before the close and only after a full countdown.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "services/LocalRewardedAds.h"
#include "support/ScopedSettings.h"

using services::LocalRewardedAds;

namespace {

// Records the events in order, and the thread each ran on.
struct Recorder {
    std::vector<std::string> events;
    bool offMainThread = false;
    // Taken when the recorder is built, so it must be created on the thread that later dispatches.
    std::thread::id main = std::this_thread::get_id();
    services::AdEvents Events() {
        // The handlers keep a pointer to this recorder, so it must stay in place as long as events
        // can arrive.
        auto note = [this](const std::string& e) {
            events.push_back(e);
            if (std::this_thread::get_id() != main) offMainThread = true;
        };
        return {[=] { note("loaded"); }, [=](const std::string& m) { note("failed: " + m); },
                [=] { note("rewarded"); }, [=] { note("closed"); }, [=] { note("left"); }};
    }
};

}  // namespace

TEST(LocalRewardedAds, CountdownThenRewardThenCloseOnTheMainLoop) {
    testsupport::ScopedSettings settings(
        nlohmann::json{{"ads", {{"countdownSeconds", 3}, {"failLoad", false}}}});
    LocalRewardedAds ads;
    Recorder rec;
    ads.SetEvents(rec.Events());
    ads.Initialize("app");
    ads.SetAppVolume(0.5f);
    EXPECT_FLOAT_EQ(ads.AppVolume(), 0.5f);
    ads.Load("unit", {"SIMULATOR", "ABC"});
    EXPECT_TRUE(rec.events.empty());
    ads.DispatchCompleted();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(ads.IsLoaded());
    EXPECT_EQ(ads.LoadedUnit(), "unit");

    ads.Show();
    EXPECT_TRUE(ads.IsShowing());
    // Showing uses up the loaded video; another one needs a new Load.
    EXPECT_FALSE(ads.IsLoaded());
    EXPECT_DOUBLE_EQ(ads.CountdownRemaining(), 3.0);
    ads.Update(1.0);
    EXPECT_DOUBLE_EQ(ads.CountdownRemaining(), 2.0);
    ads.DispatchCompleted();
    EXPECT_EQ(rec.events.size(), 1u);
    // 2.0 seconds were left, so 2.5 runs past the end. The remaining time stops at 0 and does not
    // go negative.
    ads.Update(2.5);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_DOUBLE_EQ(ads.CountdownRemaining(), 0.0);
    // Raised, but handed over only when the main loop dispatches.
    EXPECT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(ads.DispatchCompleted(), 2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
    EXPECT_FALSE(rec.offMainThread);
    // One video, one reward.
    ads.Update(10.0);
    EXPECT_EQ(ads.DispatchCompleted(), 0);
    EXPECT_FALSE(ads.IsLoaded());
}

TEST(LocalRewardedAds, ClosedEarlyGivesNoReward) {
    testsupport::ScopedSettings settings(
        nlohmann::json{{"ads", {{"countdownSeconds", 3}, {"failLoad", false}}}});
    LocalRewardedAds ads;
    Recorder rec;
    ads.SetEvents(rec.Events());
    ads.Initialize("app");
    ads.Load("unit");
    // No dispatch is needed between Load and Show: the video is ready at once, and only its loaded
    // event waits in the queue.
    ads.Show();
    ads.Update(1.0);
    ads.CloseEarly();
    // With the 1.0 before it this passes the 3 seconds, so a countdown still running after the
    // close would give a reward here.
    ads.Update(5.0);
    ads.DispatchCompleted();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "closed"}));
}

TEST(LocalRewardedAds, LoadFailuresAndShowWithoutVideo) {
    testsupport::ScopedSettings settings(nlohmann::json{{"ads", {{"failLoad", true}}}});
    LocalRewardedAds ads;
    Recorder rec;
    ads.SetEvents(rec.Events());
    ads.Initialize("app");
    ads.Load("unit");
    ads.DispatchCompleted();
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].rfind("failed: ", 0), 0u);
    EXPECT_FALSE(ads.IsLoaded());
    engine::LogCapture log;
    ads.Show();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(log.Contains("without a loaded video"));
    // The refused Show must not have started a countdown, so even a long update raises nothing.
    ads.Update(10.0);
    EXPECT_EQ(ads.DispatchCompleted(), 0);
}
