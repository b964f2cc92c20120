// The rewarded-advertisement manager through the running game, on the stand-in GameRun installs: each
// stand-in script against how often the caller's action ran and in which frame, the reload after a
// close, the test devices, the lobby's coin reward, the cool-down flag and the social activations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/FacebookManager.h"
#include "platform/Device.h"
#include "services/LocalRewardedAds.h"
#include "services/LocalSocialSdk.h"
#include "services/Services.h"

namespace {

using Script = services::LocalRewardedAds::Script;

// The cast is to a reference, so it throws std::bad_cast if some other service is installed, and
// the test fails there instead of using a wrong object.
services::LocalRewardedAds& StandIn() {
    return dynamic_cast<services::LocalRewardedAds&>(services::Services::Ads());
}

// Half a second of countdown lets a run of one second cover a whole video. The nested braces
// become JSON objects because each inner list is a pair that starts with a string.
nlohmann::json ShortVideos(bool test = false) {
    return {{"ads", {{"countdownSeconds", 0.5}, {"isTest", test}}}};
}

// The action's runs, with the frame of each and the frame the reward was stored in.
struct Runs {
    std::vector<std::string> ran;
    std::vector<int64_t> frames;
    // Stays at -1 until Run first sees a stored reward, and later rewards do not overwrite it.
    int64_t storedAt = -1;
    // The callback keeps a pointer to this Runs, so the object must stay in place for as long as a
    // show may still call it. Name and frame are pushed together, which keeps the two vectors in
    // step.
    AdmobManager::RewardCloseCallBack Action(std::string name) {
        return [this, name] {
            ran.push_back(name);
            frames.push_back(engine::Time::FrameCount());
        };
    }
    // Frames one by one, noting when the hub's record was filled.
    void Run(LobbyRun& lobby, int frames) {
        // The hub's record is emptied again once the action has run, so it has to be looked at
        // after every single frame. The frame number comes from the record itself, not from the
        // moment of looking.
        for (int i = 0; i < frames; ++i) {
            lobby.run->RunFrames(1);
            const GameManager* gm = lobby.Hub();
            if (gm->mAdReward.isRewarded && storedAt < 0) storedAt = gm->mAdReward.rewardedFrame;
        }
    }
};

enum class Step { Show, ShowSecond, CloseEarly, DestroyOwner, Reload };

// The steps are carried out in order, with frames run after each, and ran lists the names of the
// actions expected to have run by the end.
struct AdCase {
    const char* name;
    Script script;
    std::vector<Step> steps;
    std::vector<std::string> ran;
};

TEST(AdmobManager, EachStandInScriptRunsTheLatestActionAtMostOnceInALaterFrame) {
    const std::vector<AdCase> cases = {
        {"reward then close", Script::RewardThenClose, {Step::Show}, {"first"}},
        {"close early", Script::RewardThenClose, {Step::Show, Step::CloseEarly}, {}},
        {"close then a late reward", Script::CloseThenLateReward, {Step::Show}, {"first"}},
        {"a reward raised on a worker thread", Script::RewardFromWorker, {Step::Show}, {"first"}},
        // The first video is closed early, the second is watched: only the second action runs.
        {"two shows", Script::RewardThenClose, {Step::Show, Step::CloseEarly, Step::ShowSecond}, {"second"}},
        // A second show while the first video is on screen replaces the action; that video's reward
        // runs the second one.
        {"two shows over one video", Script::RewardThenClose, {Step::Show, Step::ShowSecond}, {"second"}},
        {"the owner destroyed before the reward",
         Script::RewardThenClose,
         {Step::Show, Step::DestroyOwner},
         {}},
        {"no fill", Script::NoFill, {Step::Reload, Step::Show}, {}},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        LobbyRun lobby("", ShortVideos());
        ASSERT_TRUE(lobby.Start());
        AdmobManager* ads = AdmobManager::Instance();
        ASSERT_NE(ads, nullptr);
        // The manager has already loaded one video during Start, before this script is set. That
        // is why the no-fill case begins with a Reload: its Show would otherwise find the first
        // video ready.
        StandIn().SetScript(c.script);
        engine::GameObject* owner = engine::GameObject::Create("RewardOwner");
        Runs runs;
        for (Step step : c.steps) {
            switch (step) {
                case Step::Show:
                    ads->ShowRewardAD(runs.Action("first"), owner);
                    break;
                case Step::ShowSecond:
                    ads->ShowRewardAD(runs.Action("second"), owner);
                    break;
                case Step::CloseEarly:
                    StandIn().CloseEarly();
                    break;
                case Step::DestroyOwner:
                    engine::GameObject::Destroy(owner);
                    // Cleared so that no later step can pass on a pointer to the destroyed object.
                    owner = nullptr;
                    break;
                case Step::Reload:
                    ads->LoadRewardAD();
                    break;
            }
            // Three frames let the step take effect but end well before the countdown does, so the
            // next step still meets the video on screen and can close it, replace its action or
            // destroy its owner.
            runs.Run(lobby, 3);
        }
        // Long enough for the countdown to end and for a late reward or one from the worker thread
        // to arrive.
        runs.Run(lobby, 90);
        EXPECT_EQ(runs.ran, c.ran);
        for (int64_t frame : runs.frames) EXPECT_GT(frame, runs.storedAt) << "runs in a later frame";
        // The record must be empty in the cases where nothing ran as well: a reward whose owner is
        // gone is dropped, not kept for the next show.
        EXPECT_FALSE(lobby.Hub()->mAdReward.isRewarded);
        if (c.script == Script::NoFill) {
            EXPECT_FALSE(ads->IsLoadedRewardAD());
            EXPECT_TRUE(log.Contains("dd : no fill"));
        }
        // A stray reward event afterwards finds no show waiting and runs nothing.
        StandIn().SetScript(Script::RewardThenClose);
        // Loaded again so that a video is ready even after the no-fill case.
        ads->LoadRewardAD();
        runs.Run(lobby, 3);
        const size_t before = runs.ran.size();
        // Shown through the service and not through the manager, so a reward arrives with no
        // action registered for it.
        services::Services::Ads().Show();
        runs.Run(lobby, 90);
        EXPECT_EQ(runs.ran.size(), before) << "a video no caller asked for rewards nothing";
    }
}

TEST(AdmobManager, EveryCloseAsksForTheNextVideoAndTestDevicesGoOnlyWithTheTestUnit) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test ? "test mode" : "live");
        engine::LogCapture log;
        LobbyRun lobby("", ShortVideos(test));
        ASSERT_TRUE(lobby.Start());
        AdmobManager* ads = AdmobManager::Instance();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(StandIn().LoadCount(), 1) << "one load at initialisation";
        EXPECT_FLOAT_EQ(StandIn().AppVolume(), 0.5f);
        std::string id = platform::Device::DeviceId();
        // The parameter is an unsigned char because std::toupper is undefined for negative values,
        // which a plain char may hold.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_EQ(ads->deviceID, id);
        if (test) {
            EXPECT_EQ(StandIn().LastUnit(), "tq-ads-reward-test");
            EXPECT_EQ(StandIn().LastTestDevices(), (std::vector<std::string>{"SIMULATOR", id}));
        } else {
            EXPECT_EQ(StandIn().LastUnit(), "tq-ads-reward-0001");
            EXPECT_TRUE(StandIn().LastTestDevices().empty());
        }
        // A null action is allowed: the video plays to its end and the next load still follows.
        // The load count goes from 1 at initialisation to 2 here and to 3 after the early close.
        ads->ShowRewardAD(nullptr);
        lobby.run.RunSeconds(1);
        EXPECT_EQ(StandIn().LoadCount(), 2) << "a watched video is followed by a load";
        ads->ShowRewardAD(nullptr);
        StandIn().CloseEarly();
        lobby.run->RunFrames(3);
        EXPECT_EQ(StandIn().LoadCount(), 3) << "a video closed early too";
        EXPECT_TRUE(ads->IsLoadedRewardAD());
        for (const auto& line : log.Lines()) {
            // The id is in capitals, so each line is raised to capitals too and the id is found in
            // whatever case it was written. The capture began before the lobby started, so the
            // start is covered as well.
            std::string upper = line;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char ch) { return std::toupper(ch); });
            EXPECT_EQ(upper.find(id), std::string::npos) << "the device id is never logged: " << line;
        }
    }
}

TEST(AdmobManager, TheLobbyAdvertisementButtonPaysOneHundredCoinsAfterTheVideo) {
    LobbyRun lobby("", ShortVideos());
    ASSERT_TRUE(lobby.Start());
    GameManager& gm = *lobby.Hub();
    const int coins = gm.iCoin();
    ASSERT_TRUE(lobby.Click("Left/BtnAd"));
    engine::GameObject* msg = gm.PeekUIFocus();
    ASSERT_NE(msg, nullptr);
    ASSERT_EQ(msg->Name(), "MsgPopup");
    lobby.run->RunFrames(30);
    ASSERT_TRUE(lobby.run->Click(msg->Find("Popup/Bottom/BtnYes")));
    lobby.run->RunFrames(2);
    // Two frames after the click the half-second video is still playing, which makes the coin
    // check below a check of the time before the reward.
    EXPECT_TRUE(StandIn().IsShowing());
    EXPECT_EQ(gm.iCoin(), coins) << "nothing before the video's end";
    lobby.run.RunSeconds(1);
    EXPECT_EQ(gm.iCoin(), coins + 100);
    // The reward also records the time of the advertisement.
    EXPECT_GT(gm.iAdTime, 0);
    lobby.run.RunSeconds(1);
    EXPECT_EQ(gm.iCoin(), coins + 100) << "once";
}

TEST(AdmobManager, TheCoolDownFlagIsKeptThroughTheTitleAndThroughADirectStart) {
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "straight into the lobby" : "through the title");
        nlohmann::json settings = ShortVideos();
        // Indexing a missing key creates it, so this adds an engine section beside the ads
        // settings.
        if (direct) settings["engine"]["firstScene"] = "Lobby";
        testsupport::GameRun run(settings);
        ASSERT_TRUE(run.Start());
        run.RunSeconds(3);
        GameManager* gm = engine::Registered<GameManager>::Get();
        ASSERT_NE(gm, nullptr);
        EXPECT_FALSE(gm->bAdCooldownState) << "no advertisement in the last 180 s: the badges show";
        // Marks an advertisement as just watched. The second that follows gives the flag time to
        // change.
        gm->SetiAdTime();
        run.RunSeconds(1);
        EXPECT_TRUE(gm->bAdCooldownState);
    }
}

TEST(AdmobManager, TheSocialSdkIsActivatedOnceAtStartAndOncePerResume) {
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    auto& social = dynamic_cast<services::LocalSocialSdk&>(services::Services::Social());
    ASSERT_NE(FacebookManager::instance(), nullptr);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    lobby.run->Engine().SetApplicationPaused(true);
    lobby.run->RunFrames(3);
    EXPECT_EQ(social.Activations(), 1) << "none on pause";
    lobby.run->Engine().SetApplicationPaused(false);
    lobby.run->RunFrames(3);
    EXPECT_EQ(social.Activations(), 2);
    // A second pause and resume shows that the count grows with every resume, not only with the
    // first.
    lobby.run->Engine().SetApplicationPaused(true);
    lobby.run->RunFrames(3);
    lobby.run->Engine().SetApplicationPaused(false);
    lobby.run->RunFrames(3);
    EXPECT_EQ(social.Activations(), 3);
    // The title loaded again brings no second manager.
    lobby.Hub()->LoadTitle();
    lobby.run.RunSeconds(5);
    // A second manager would have activated the SDK again, so the count is checked along with the
    // number of objects.
    EXPECT_EQ(social.Activations(), 3);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<FacebookManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdmobManager>().size(), 1u);
}

}  // namespace
