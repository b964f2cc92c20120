#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/MainThreadQueue.h"
#include "services/Analytics.h"

namespace services {

// Analytics kept as JSON lines in "analytics/events.jsonl" of the data folder, one event a line
// ({"time": ms since 1970, "event": name, "params": {...}}). The push token is made from the device
// id; InjectMessage stands for a message pushed to the device.
class LocalAnalytics : public Analytics {
  public:
    static constexpr const char* kEventsFile = "analytics/events.jsonl";

    void LogEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object()) override;
    // Answers the setting "analytics.pushDependencies": "available" (the default) or "missing".
    void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) override;
    void RequestPushToken(std::function<void(const std::string& token)> done) override;
    void SetMessageHandler(std::function<void(const PushMessage&)> handler) override;
    int DispatchCompleted() override;

    // Safe from any thread; delivered on the next dispatch once a handler is set.
    void InjectMessage(PushMessage message);
    static bool IsEventName(const std::string& name);

  private:
    platform::MainThreadQueue queue_;
    std::mutex mutex_;
    std::deque<PushMessage> inbox_;
    // The inbox's size, written under the lock: a frame with no message takes no lock.
    std::atomic<size_t> inboxed_{0};
    std::function<void(const PushMessage&)> handler_;
};

}  // namespace services
