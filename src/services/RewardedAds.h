#pragma once
#include <functional>
#include <string>
#include <vector>

namespace services {

// What the advertisement service reports. They run on the main loop, from DispatchCompleted.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> loadFailed;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApp;
};

// One rewarded video at a time: load, check, show; events tell what happened.
class RewardedAds {
  public:
    virtual ~RewardedAds() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetAppVolume(float volume) = 0;
    virtual void SetEvents(AdEvents events) = 0;
    // testDevices: ids that get test videos (empty for a live request).
    virtual void Load(const std::string& unitId, const std::vector<std::string>& testDevices = {}) = 0;
    virtual bool IsLoaded() const = 0;
    // Nothing when no video is loaded.
    virtual void Show() = 0;
    // Once per frame with the real time passed.
    virtual void Update(double /*realSeconds*/) {}
    // Events may be raised on another thread; they are handed to the main loop here.
    virtual int DispatchCompleted() = 0;
};

}  // namespace services
