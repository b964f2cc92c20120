#pragma once
#include "platform/MainThreadQueue.h"
#include "services/SocialSdk.h"

namespace services {

// The social SDK stood in by log lines; it counts activations so tests can check them.
class LocalSocialSdk : public SocialSdk {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const nlohmann::json& params) override;
    int DispatchCompleted() override { return queue_.DispatchCompleted(); }
    int Activations() const { return activations_; }

  private:
    platform::MainThreadQueue queue_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace services
