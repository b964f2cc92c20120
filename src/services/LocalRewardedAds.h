#pragma once
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "services/RewardedAds.h"

namespace services {

// Rewarded videos stood in by a full-screen countdown that the game draws from CountdownRemaining():
// when it runs out the reward is earned and the video closes. Settings: "ads.failLoad" makes every
// load fail, "ads.countdownSeconds" (default 5) is the length of a video. Like the real SDK it
// raises its events off the main loop; they reach the game through DispatchCompleted. A script picks
// what the end of a video raises; it records the loads so tests can check them.
class LocalRewardedAds : public RewardedAds {
  public:
    enum class Script {
        RewardThenClose,      // the reward, then the close
        CloseWithoutReward,   // the close only
        CloseThenLateReward,  // the close, then the reward
        RewardFromWorker,     // the reward and the close posted later by a thread of their own
        NoFill,               // every load fails with "no fill"
    };
    ~LocalRewardedAds() override;
    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override;
    void SetAppVolume(float volume) override;
    void SetEvents(AdEvents events) override;
    void Load(const std::string& unitId, const std::vector<std::string>& testDevices = {}) override;
    bool IsLoaded() const override;
    void Show() override;
    void Update(double realSeconds) override;
    int DispatchCompleted() override { return queue_.DispatchCompleted(); }

    bool IsShowing() const;
    // Seconds left of the video on screen; 0 when none shows.
    double CountdownRemaining() const;
    // The player closes the video before its end: closed, no reward.
    void CloseEarly();
    float AppVolume() const;
    const std::string& LoadedUnit() const { return unit_; }
    void SetScript(Script script);
    // Loads asked so far, and the unit and test devices of the last one.
    int LoadCount() const;
    std::string LastUnit() const;
    std::vector<std::string> LastTestDevices() const;

  private:
    enum class Event { Loaded, LoadFailed, Rewarded, Closed };
    void Raise(Event event, std::string message = {});
    void Post(Event event, std::string message);
    void EndVideo();
    void JoinWorker();

    mutable std::mutex mutex_;
    platform::MainThreadQueue queue_;
    AdEvents events_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    double remaining_ = 0.0;
    float volume_ = 1.0f;
    std::string unit_;
    Script script_ = Script::RewardThenClose;
    int loads_ = 0;
    std::string lastUnit_;
    std::vector<std::string> lastTestDevices_;
    std::thread worker_;
};

}  // namespace services
